#!/bin/sh
# program-arguments.sh PROGRAM VERSION
#
# The built program answers --help and --version and leaves, with no display
# to connect to and without starting the game; an argument that is none of
# its own ends it with a usage error before any window opens.
set -u
program="$1"
version="$2"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# expect_answer NAME EXPECTED_STATUS PROGRAM_ARGUMENTS...: runs the program
# with no display and keeps what it printed in $out and $err.
expect_answer() {
  name="$1" expected="$2"
  shift 2
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>"$err_file")"
  status=$?
  err="$(cat "$err_file")"
  [ "$status" -eq "$expected" ] || fail "$name: exit status $status, not $expected; stderr: $err"
}
err_file="$(mktemp)"
trap 'rm -f "$err_file"' EXIT

expect_answer "--help" 0 --help
case "$out" in "Использование: wordmill"*) ;; *) fail "--help printed: $out" ;; esac
for option in --help --version; do
  case "$out" in *"$option"*) ;; *) fail "--help does not name $option" ;; esac
done
[ -z "$err" ] || fail "--help wrote to stderr: $err"

expect_answer "-h" 0 -h
case "$out" in "Использование: wordmill"*) ;; *) fail "-h printed: $out" ;; esac

expect_answer "--version" 0 --version
[ "$out" = "Wordmill $version" ] || fail "--version printed \"$out\", not \"Wordmill $version\""

expect_answer "--version after a Qt option" 0 -platform offscreen --version
[ "$out" = "Wordmill $version" ] || fail "-platform offscreen --version printed \"$out\""

# Qt takes its own options out; an unknown one is named, and no game starts
# (a started game would wait for the player chooser until the test's timeout).
QT_QPA_PLATFORM=offscreen "$program" -platform offscreen --halp >/dev/null 2>"$err_file"
status=$?
err="$(cat "$err_file")"
[ "$status" -eq 2 ] || fail "--halp: exit status $status, not 2"
case "$err" in *"«--halp»"*"wordmill --help"*) ;; *) fail "--halp said: $err" ;; esac

[ "$failed" -eq 0 ] && echo "PASS: --help, -h, --version, an unknown option"
exit "$failed"
