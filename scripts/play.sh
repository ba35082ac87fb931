#!/usr/bin/env bash
# Sets up and builds Wordmill, then starts it from its game folder
# (build/game: the program, словарь/main.txt, sound/, ReadMe.htm).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
game="${WORDMILL_BUILD_DIR:-$root/build}/game"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: start the game from a desktop session (or set DISPLAY)." >&2
  exit 1
fi
cd "$game"
exec ./wordmill
