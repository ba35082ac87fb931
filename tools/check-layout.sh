#!/usr/bin/env bash
# Checks that the sources keep their layout (DESIGN.md):
#   - a folder of core/ includes only its own headers and those of the
#     folders below it: text < players < words < game, import < learning <
#     session;
#     game and import know nothing of each other;
#   - windows/services/ includes nothing of the board or the windows, and
#     windows/board/ no window;
#   - no window but the board (Unit1) includes the board's header: the others
#     reach it through board/gameboard.h (forms.cpp, which makes the windows,
#     may).
# Usage: tools/check-layout.sh [SOURCE_ROOT]. Prints each include that breaks
# a rule and fails when there is one.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

declare -A rank=([text]=0 [players]=1 [words]=2 [game]=3 [import]=3 [learning]=4 [session]=5)
broken=0

# sources PATTERN...: the files of the checkout that match, or of the tree
# when it is no git checkout (a copy of the sources).
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files "$@"
  else
    local pattern
    for pattern in "$@"; do find ${pattern%%/\**} -type f -path "$pattern"; done
  fi
}

# includes FILE: the quoted includes of FILE, one a line.
includes() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

complain() {
  echo "$1 includes \"$2\": $3" >&2
  broken=1
}

for file in $(sources 'core/*.h' 'core/*.cpp'); do
  folder="$(cut -d/ -f2 <<<"$file")"
  [ -n "${rank[$folder]+set}" ] || { echo "$file: core/$folder/ has no place in the layers" >&2; broken=1; continue; }
  while read -r header; do
    [ -n "$header" ] || continue
    target="${header%%/*}"
    [ "$target" != "$folder" ] || continue
    if [ -z "${rank[$target]+set}" ]; then
      complain "$file" "$header" "not a header of core/ named with its folder"
    elif [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
      complain "$file" "$header" "$folder/ may include only the folders below it"
    fi
  done < <(includes "$file")
done

for file in $(sources 'windows/board/*' 'windows/services/*'); do
  folder="$(cut -d/ -f2 <<<"$file")"
  while read -r header; do
    [ -n "$header" ] || continue
    if [[ "$header" != */* ]] && [ -f "windows/$header" ]; then
      complain "$file" "$header" "a window's header, above $folder/"
    elif [ "$folder" = services ] && [[ "$header" == board/* ]]; then
      complain "$file" "$header" "the board is above services/"
    fi
  done < <(includes "$file")
done

for file in $(sources 'windows/*.h' 'windows/*.cpp'); do
  case "$file" in windows/Unit1.* | windows/forms.cpp | windows/*/*) continue ;; esac
  if includes "$file" | grep -qx 'Unit1.h'; then
    complain "$file" "Unit1.h" "a window asks the board through board/gameboard.h"
  fi
done

[ "$broken" -eq 0 ] && echo "layout: every include points down"
exit "$broken"
