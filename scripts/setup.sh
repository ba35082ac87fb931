#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and play Wordmill,
# then configures and builds. Safe to run again: installed packages are skipped.
set -euo pipefail

# The fonts are those the windows are drawn in (windows/services/windowstyle.cpp): a fresh
# Debian 12 has none of them, and "DejaVu Sans Condensed" is in
# fonts-dejavu-extra only.
packages=(
  build-essential cmake
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev qt6-translations-l10n libgl-dev libfontconfig-dev zlib1g-dev
  flite1-dev pulseaudio pulseaudio-utils clang-format
  fonts-liberation fonts-urw-base35 fonts-dejavu-core fonts-dejavu-extra
  mueller7-dict
)

root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
install_missing "${packages[@]}"

[ -z "${WORDMILL_SKIP_BUILD:-}" ] || exit 0

build="${WORDMILL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
