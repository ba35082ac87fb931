#!/usr/bin/env bash
# Builds the Debian package wordmill_<version>_amd64.deb into the project's
# folder, the Debian way: debian/, debhelper with CMake, dpkg-buildpackage.
# Installs what a fresh Debian 12 machine lacks to build it (as root or with
# sudo). The build runs on a copy of the sources in build-package/, because
# dpkg-buildpackage writes its results beside the source folder; the source
# package (wordmill_<version>.dsc and .tar.xz) stays there for lintian.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
WORDMILL_SKIP_BUILD=1 "$root/scripts/setup.sh"
source "$root/scripts/packages.sh"

stage="$root/build-package"
source="$stage/wordmill"
rm -rf "$stage"
mkdir -p "$source"
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude='./*.deb' -cf - . | tar -C "$source" -xf -
cd "$source"

# The package's version and the program's own must agree.
package_version="$(dpkg-parsechangelog -S Version)"
program_version="$(sed -n 's/^project(Wordmill VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)"
if [ "$package_version" != "$program_version" ]; then
  echo "debian/changelog says $package_version, CMakeLists.txt says $program_version" >&2
  exit 1
fi

if ! dpkg-checkbuilddeps 2>/dev/null; then
  require_root "apt-get update && apt-get build-dep $source"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y "$source"
fi

dpkg-buildpackage -us -uc -j"$(nproc)"
mv -f "$stage"/wordmill_"$package_version"_*.deb "$root/"
ls "$root"/wordmill_"$package_version"_*.deb
