#!/usr/bin/env bash
# Checks the Debian package that package.sh built, the way a user meets it:
#   - lintian finds no error and no warning in the binary and the source
#     package (overrides, with reasons, live in debian/); the menu entry and
#     the AppStream data validate, the menu entry without a hint;
#   - the package installs with apt;
#   - the program does not link Qt Multimedia: the sound module, installed
#     with it, brings it in;
#   - the program does not link Qt Charts either: the results window's chart
#     module, installed with it, brings it in; nor flite: the speech
#     module brings it in, and the package depends on its library;
#   - the installed game, started offscreen from /tmp with an empty home,
#     makes and fills its data folder and shows its main window with the
#     starter dictionary loaded, then loads the installed sound module;
#     started again from another folder it finds the same players; another
#     user gets a data folder of their own;
#   - removing the package leaves the data folder.
# Installs the checkers a fresh Debian 12 machine lacks. Installs and removes
# the package, so it needs root or sudo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

source "$root/scripts/packages.sh"

install_missing lintian desktop-file-utils appstream

debs=("$root"/wordmill_*_amd64.deb)
[ -f "${debs[-1]}" ] || { echo "No package: run ./scripts/package.sh first" >&2; exit 1; }
deb="${debs[-1]}"

fail() {
  echo "check-package: $*" >&2
  exit 1
}

work="$(mktemp -d)"
chmod 755 "$work"
installed=""
cleanup() {
  [ -z "$installed" ] || as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y wordmill >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

echo "== lintian $(basename "$deb")"
lintian --fail-on error,warning --info "$deb"
dscs=("$root"/build-package/wordmill_*.dsc)
[ -f "${dscs[-1]}" ] || fail "no source package in build-package/: run ./scripts/package.sh first"
echo "== lintian $(basename "${dscs[-1]}")"
lintian --fail-on error,warning --info "${dscs[-1]}"

echo "== menu entry and AppStream data, as the package holds them"
dpkg-deb -x "$deb" "$work/unpacked"
# Its hints too (two main categories put the game in two menus).
validation="$(desktop-file-validate "$work"/unpacked/usr/share/applications/*.desktop 2>&1)" \
  && [ -z "$validation" ] || fail "the menu entry does not validate cleanly:"$'\n'"$validation"
appstreamcli validate --no-net "$work"/unpacked/usr/share/metainfo/*.metainfo.xml

echo "== install"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
installed=yes
share=/usr/share/wordmill

echo "== the sound module is installed, and the program itself leaves Qt Multimedia out"
sound_module="$(dpkg -L wordmill | grep '/wordmill/libwordmill_sound\.so$')" \
  || fail "the package installs no sound module"
# Here-strings, not pipes: "grep -q" leaves at the first match, and ldd, cut
# off while still writing, would fail the pipe under pipefail.
! grep -q libQt6Multimedia <<<"$(ldd /usr/bin/wordmill)" || fail "/usr/bin/wordmill links Qt Multimedia"
grep -q libQt6Multimedia <<<"$(ldd "$sound_module")" || fail "$sound_module does not link Qt Multimedia"

echo "== the chart module, and a program that starts without Qt Charts"
module="$(grep -x '/usr/lib/.*/wordmill/libwordmill_chart\.so' <<<"$(dpkg -L wordmill)" || true)"
[ -n "$module" ] && [ -f "$module" ] || fail "the chart module is not installed in /usr/lib/<triplet>/wordmill"
grep -q 'libQt6Charts\.so' <<<"$(ldd "$module")" || fail "the chart module does not use Qt Charts"
! grep -q 'libQt6Charts' <<<"$(ldd /usr/bin/wordmill)" || fail "the program links Qt Charts"
grep -q 'libqt6charts6' <<<"$(dpkg-query -W -f='${Depends}' wordmill)" \
  || fail "the package does not depend on libqt6charts6"

# start_game HOME FOLDER [USER]: starts the installed game once in its check
# mode, with nothing of this shell's environment but a path and a locale.
start_game() {
  local home="$1" folder="$2" as=()
  [ -z "${3:-}" ] || as=(setpriv --reuid="$3" --regid="$3" --clear-groups)
  (cd "$folder" && env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    WORDMILL_CHECK_START=1 "${as[@]}" timeout 60 wordmill 2>"$work/stderr") \
    || { cat "$work/stderr" >&2; fail "the game did not end cleanly (started from $folder)"; }
}

# expect OUTPUT LINE: the game's report holds that line.
expect() {
  grep -qxF -- "$2" <<<"$1" || fail "expected \"$2\" in the game's report:"$'\n'"$1"
}

words_loaded() {
  local words
  words="$(sed -n 's/^words: //p' <<<"$1")"
  [ "${words:-0}" -gt 4 ] || fail "the starter dictionary was not loaded:"$'\n'"$1"
}

echo "== the speech module, and a program that starts without flite"
speech_module="$(grep -x '/usr/lib/.*/wordmill/libwordmill_speech\.so' <<<"$(dpkg -L wordmill)" || true)"
[ -n "$speech_module" ] && [ -f "$speech_module" ] || fail "the speech module is not installed in /usr/lib/<triplet>/wordmill"
grep -q 'libflite_cmu_us_slt\.so' <<<"$(ldd "$speech_module")" || fail "the speech module does not use flite's voice"
! grep -q 'libflite' <<<"$(ldd /usr/bin/wordmill)" || fail "the program links flite"
grep -q 'libflite1' <<<"$(dpkg-query -W -f='${Depends}' wordmill)" \
  || fail "the package does not depend on flite"
[ -f "$share/словарь/transcriptions.txt" ] && [ -f "$share/словарь/COPYING.transcriptions.txt" ] \
  && [ -f "$share/словарь/examples.txt" ] && [ -f "$share/словарь/COPYING.examples.txt" ] \
  || fail "the word tables or their notices are not installed"

echo "== first start, from /tmp, with an empty home"
home="$work/home"
mkdir "$home"
data="$home/.local/share/Wordmill"
tmp_had_players=""
[ ! -e /tmp/Players.ini ] || tmp_had_players=yes
report="$(start_game "$home" /tmp)"
echo "$report"
expect "$report" "folder: $data"
expect "$report" "main window shown: yes"
expect "$report" "players: "
expect "$report" "sound module: $sound_module"
expect "$report" "speech module: $speech_module"
expect "$report" "chart module: yes"
words_loaded "$report"
(cd "$share" && find . -type f) | while read -r file; do
  cmp -s "$share/$file" "$data/$file" || fail "$file was not copied into the data folder"
done
[ -f "$data/Players.ini" ] || fail "the first start made no Players.ini in the data folder"
[ -n "$tmp_had_players" ] || [ ! -e /tmp/Players.ini ] || fail "the game wrote Players.ini into /tmp"

echo "== second start, from /, keeps the players of the first"
# One player, in the players file's coded form: Windows-1251 text, each byte
# XORed with the coding key of core/text/coding.h.
key="$(sed -n 's/.*CodingKey = \(0x[0-9a-fA-F]*\);.*/\1/p' "$root/core/text/coding.h")"
printf '$/$/$/$/$Checker$\\$\\$\\$\\$\r\nDate:=\r\nYes:=\r\nNo:=\r\nОчки:=\r\nGameTime:=\r\n' \
  | iconv -f UTF-8 -t WINDOWS-1251 | perl -pe "s/./chr(ord(\$&) ^ $key)/gse" >"$data/Players.ini"
cp "$data/Players.ini" "$work/players-before"
report="$(start_game "$home" /)"
echo "$report"
expect "$report" "folder: $data"
expect "$report" "players: Checker"
words_loaded "$report"
cmp -s "$data/Players.ini" "$work/players-before" || fail "the second start changed Players.ini"

if [ "$(id -u)" -eq 0 ]; then
  echo "== a user who is not root gets a data folder of their own"
  user_home="$work/user-home"
  mkdir "$user_home"
  chown 65534:65534 "$user_home"
  report="$(start_game "$user_home" /tmp 65534)"
  echo "$report"
  expect "$report" "folder: $user_home/.local/share/Wordmill"
  expect "$report" "players: "
  words_loaded "$report"
fi

echo "== remove"
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y wordmill
installed=""
[ ! -e /usr/bin/wordmill ] || fail "/usr/bin/wordmill is still there after apt remove"
cmp -s "$data/Players.ini" "$work/players-before" || fail "apt remove touched the data folder"
[ -f "$data/словарь/main.txt" ] || fail "apt remove touched the data folder"
echo "check-package: all checks passed"
