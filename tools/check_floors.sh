#!/usr/bin/env bash
# Include direction: fails when a file includes one of a higher floor, or one of another
# folder on its own floor, and when a file above platform/ does file or console I/O itself. The floors, from the ground up, are those of ARCHITECTURE.md;
# a folder of sources that has no floor fails too, so that the map stays whole.
# Usage: tools/check_floors.sh [SOURCE_ROOT]
set -euo pipefail

root=${1:-"$(dirname "$0")/.."}
cd "$root"

# Folders on one floor do not include each other; the tools (tactiko-brf, tactiko-kana,
# tactiko-layout) share the floor under the start-up. A folder not yet made is passed over.
floors=("platform" "frame" "tables pagefile" "convert" "editor" "services" "brf kana layout find check" "edit" "app")
# Harnesses and build tools stand outside the house: they may include any floor, and no
# floor may include them.
outside=" bench fuzz tests tools "

declare -A floorOf
for level in "${!floors[@]}"; do
  for folder in ${floors[$level]}; do floorOf[$folder]=$level; done
done

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

# Every top-level folder that holds sources is a floor or stands outside.
while read -r folder; do
  [[ -n ${floorOf[$folder]+set} || $outside == *" $folder "* ]] && continue
  fail "$folder/: sources in a folder without a floor; give it one here and in ARCHITECTURE.md"
done < <(find . -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) -not -path './build*' -not -path './.*' |
         cut -d/ -f2 | sort -u)

for folder in "${!floorOf[@]}"; do
  [[ -d $folder ]] || continue
  own=${floorOf[$folder]}
  while IFS=: read -r file line text; do
    [[ $text =~ \"([^\"]*)\" ]] || continue
    target=${BASH_REMATCH[1]}
    [[ $target == */* ]] || continue  # a name without a folder is beside the file
    to=${target%%/*}
    if [[ -z ${floorOf[$to]+set} ]]; then
      fail "$file:$line: includes $target, which is on no floor"
    elif (( floorOf[$to] > own )); then
      fail "$file:$line: includes $target from a higher floor ($to/ stands above $folder/)"
    elif (( floorOf[$to] == own )) && [[ $to != "$folder" ]]; then
      fail "$file:$line: includes $target sideways ($to/ shares the floor of $folder/)"
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.cpp' --include='*.h' "$folder" || true)
done

# One road for files and the console: above platform/ no file opens, writes, prints or
# removes through the C or C++ library itself, so that the open guard, the replacement
# of output files and the console's encoding see every byte. A program's main file
# (main.cpp, *_main.cpp) may.
io='\b(fopen|freopen|fwrite|printf|fprintf|puts|fputs)[[:space:]]*\(|std::(cout|cerr|clog)\b|std::remove[[:space:]]*\(|std::[io]?fstream\b'
for folder in "${!floorOf[@]}"; do
  [[ -d $folder && $folder != platform ]] || continue
  while IFS=: read -r file line text; do
    fail "$file:$line: file or console I/O outside platform/: ${text#"${text%%[![:space:]]*}"}"
  done < <(grep -rnE "$io" --include='*.cpp' --include='*.h' --exclude='main.cpp' --exclude='*_main.cpp' "$folder" || true)
done

if (( failures > 0 )); then
  echo "$failures place(s) against the floors" >&2
  exit 1
fi
printf -v map '%s < ' "${floors[@]}"
echo "includes follow the floors: ${map% < }; file and console I/O only through platform/"
