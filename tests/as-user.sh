#!/bin/sh
# as-user.sh FIXTURES MODULES TEST [ARGUMENTS...]
#
# Runs a test program as nobody (uid 65534), for the cases about read-only
# files that root, who ignores permissions, cannot test. That user may reach
# neither the sources nor the build (a checkout in /root, mode 0700, is
# usual), so the test runs from a fresh folder it can read, with its own copy
# of the program, the fixtures and the optional modules, and with a home,
# settings and runtime folder of its own. The folder goes when the test ends.
set -eu
fixtures="$1"
modules="$2"
test="$3"
shift 3
user=65534

area="$(mktemp -d /tmp/wordmill-as-user.XXXXXX)"
trap 'rm -rf "$area"' EXIT
trap 'exit 1' HUP INT TERM
chmod 755 "$area"
cp "$test" "$area/"
cp -R "$fixtures" "$area/fixtures"
mkdir "$area/modules"
cp "$modules"/*.so "$area/modules/"
# The game folder's read-me, which the help's tests open.
if [ -f "$modules/ReadMe.htm" ]; then cp "$modules/ReadMe.htm" "$area/modules/"; fi
# The sanitized run names a leak suppressions file in the sources.
suppressions="$(printf '%s' "${LSAN_OPTIONS:-}" | sed -En 's/^(.*:)?suppressions=([^:]*).*/\2/p')"
if [ -n "$suppressions" ]; then
  cp "$suppressions" "$area/lsan.supp"
  LSAN_OPTIONS="$(printf '%s' "$LSAN_OPTIONS" | sed -E "s#(^|:)suppressions=[^:]*#\\1suppressions=$area/lsan.supp#")"
  export LSAN_OPTIONS
fi
chmod -R a+rX "$area"
home="$area/home"
mkdir -m 700 "$home" "$home/.config" "$home/runtime"
chown -R "$user:$user" "$home"

cd "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" \
  WORDMILL_FIXTURES_DIR="$area/fixtures" WORDMILL_MODULE_DIR="$area/modules" \
  setpriv --reuid="$user" --regid="$user" --clear-groups "$area/$(basename "$test")" "$@"
