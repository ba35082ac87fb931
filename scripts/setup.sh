#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and play Wordmill,
# then configures and builds. Safe to run again: installed packages are skipped.
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev qt6-translations-l10n libgl-dev libfontconfig-dev zlib1g-dev
  qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev flite1-dev
  pulseaudio pulseaudio-utils
  fonts-liberation fonts-urw-base35 fonts-dejavu-core
  mueller7-dict
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

[ -z "${WORDMILL_SKIP_BUILD:-}" ] || exit 0

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${WORDMILL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
