#!/usr/bin/env bash
# Remakes the word tables shown beside English words for the starter
# dictionary's English sides: assets/transcriptions.txt from the CMU
# Pronouncing Dictionary as Festival ships it (Debian festlex-cmu) and
# assets/examples.txt from WordNet 3.0's glosses (Debian wordnet-base). Prints
# how many English sides each covers. The build only copies the kept files, so
# neither package is needed to build or play.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${WORDMILL_BUILD_DIR:-$root/build}"

packages=(festlex-cmu wordnet-base)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

cmake --build "$build" --target make_word_tables
tool="$build/tools/word_tables/make_word_tables"
lexicon="$(dpkg -L festlex-cmu | grep '/cmudict-.*\.out$' | head -n 1)"
wordnet="$(dirname "$(dpkg -L wordnet-base | grep '/data\.noun$' | head -n 1)")"

"$tool" transcriptions "$root/assets/starter-dictionary.txt" "$lexicon" "$root/assets/transcriptions.txt"
"$tool" examples "$root/assets/starter-dictionary.txt" "$wordnet" "$root/assets/examples.txt"
