#!/usr/bin/env bash
# The file tools on a 9,999-page book (32 cells, 22 lines, every page full): BRF and PEF
# export, BRF and PEF import (PEF, with and without --layout, against `xmllint --stream`
# on the same file), and
# tactiko-layout's time and peak memory (3222 to 4025), with farm-bench (medians).
# Goals: PEF export within 4 x the BRF export, BRF import near the export, PEF import
# within 2 x xmllint --stream, tactiko-layout's memory the same for 999 pages as for 9,999.
# Usage: bench/file_tools.sh [BUILD_DIR] [RUNS]  (default build/, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
brf="$build/tactiko-brf"
layout="$build/tactiko-layout"
[ -x "$brf" ] && [ -x "$layout" ] || { echo "build first (cmake --build --preset default)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_book() { python3 bench/make_book.py "$1" "$2"; }
make_book "$work/BOOK.BSE" 9999
make_book "$work/SMALL.BSE" 999
"$brf" export "$work/BOOK.BSE" "$work/BOOK.BRF" >/dev/null
"$brf" export --pef "$work/BOOK.BSE" "$work/BOOK.PEF" >/dev/null
ls -l "$work"/BOOK.*

# bench TITLE 'B COMMAND' A COMMAND...: A and B in turn, A/B pair by pair.
bench() {
  local title=$1 against=$2
  shift 2
  echo "== $title"
  farm-bench -n "$runs" --timeout 600 --vs "$against" -- "$@" | grep -E "^(A|B|A/B) +(wall|peak)|^A/B|exit [^0]"
}
bench "BRF export (A) against PEF export (B)" "$brf export --pef $work/BOOK.BSE $work/OUT.PEF" \
  "$brf" export "$work/BOOK.BSE" "$work/OUT.BRF"
bench "BRF import (A) against BRF export (B)" "$brf export $work/BOOK.BSE $work/OUT.BRF" \
  "$brf" import --layout 3222 "$work/BOOK.BRF" "$work/BACK.BSE"
bench "PEF import (A) against xmllint --stream (B)" "xmllint --stream --noout $work/BOOK.PEF" \
  "$brf" import --layout 3222 "$work/BOOK.PEF" "$work/BACK2.BSE"
bench "PEF import without --layout (A) against xmllint --stream (B)" "xmllint --stream --noout $work/BOOK.PEF" \
  "$brf" import "$work/BOOK.PEF" "$work/BACK3.BSE"
bench "tactiko-layout 4025 of 9,999 pages (A) against 999 pages (B)" "$layout $work/SMALL.BSE $work/S25.BSE 4025" \
  "$layout" "$work/BOOK.BSE" "$work/L25.BSE" 4025
cmp -s "$work/BOOK.BSE" "$work/BACK.BSE" && cmp -s "$work/BOOK.BSE" "$work/BACK2.BSE" &&
  cmp -s "$work/BOOK.BSE" "$work/BACK3.BSE" &&
  echo "every import gives back the BASE file byte for byte" || echo "an import differs from the BASE file"
