#!/usr/bin/env bash
# Checks that the tracked C++ sources are formatted as the committed
# .clang-format says, with the clang-format of Debian 12 (version 14: other
# versions format some lines otherwise). Prints the files that are not and
# fails; `clang-format -i FILE` formats one.
# Usage: tools/check-format.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

format=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    format="$candidate"
    break
  fi
done
[ -n "$format" ] || { echo "check-format: clang-format 14 is not installed (scripts/setup.sh installs it)" >&2; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files() { git ls-files -z '*.h' '*.cpp'; }
else
  files() { find . -path ./build\* -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0; }
fi

unformatted="$(files | xargs -0 -n 20 -P 4 "$format" --dry-run 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)"
if [ -n "$unformatted" ]; then
  echo "check-format: not formatted with .clang-format:" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "format: every source as .clang-format says"
