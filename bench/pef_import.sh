#!/usr/bin/env bash
# PEF import on one element of 10,000 to 320,000 attributes, doubling (a one-page
# document, --layout 0403), then on the 9,999-page book of bench/file_tools.sh (32 cells,
# 22 lines) with and without --layout, against `xmllint --stream` on the same file, with
# farm-bench (medians). Goal: time that grows with the document: each doubling of the
# attributes about doubles the time, 80,000 of them in well under a second.
# Usage: bench/pef_import.sh [BUILD_DIR] [RUNS]  (default build/, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
brf="$build/tactiko-brf"
[ -x "$brf" ] || { echo "build first (cmake --build --preset default)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One row of COUNT attributes in a one-page 4 x 3 document.
make_attributes() {
  python3 - "$1" "$2" <<'PY'
import sys
count, path = int(sys.argv[1]), sys.argv[2]
attributes = "".join(' a%d="x"' % i for i in range(count))
open(path, "w", encoding="utf-8").write(
    '<?xml version="1.0" encoding="UTF-8"?>\n<pef version="2008-1" xmlns="http://www.daisy.org/ns/2008/pef">'
    '<head><meta xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:format>application/x-pef+xml</dc:format>'
    '<dc:identifier>x</dc:identifier></meta></head>\n<body><volume cols="4" rows="3" rowgap="0" duplex="false">'
    '<section><page><row%s>\u2801</row></page></section></volume></body></pef>\n' % attributes)
PY
}

make_book() { python3 bench/make_book.py "$1" "$2"; }

for count in 10000 20000 40000 80000 160000 320000; do
  make_attributes "$count" "$work/A$count.PEF"
  echo "== $count attributes on one element"
  farm-bench -n "$runs" --timeout 600 -- "$brf" import --layout 0403 "$work/A$count.PEF" "$work/A$count.BSE" |
    grep -E "^A (cpu|wall|peak)|exit [^0]"
done

make_book "$work/BOOK.BSE" 9999
"$brf" export --pef "$work/BOOK.BSE" "$work/BOOK.PEF" >/dev/null
ls -l "$work/BOOK.PEF"
bench() {
  local title=$1
  shift
  echo "== $title"
  farm-bench -n "$runs" --timeout 600 --vs "xmllint --stream --noout $work/BOOK.PEF" -- "$@" |
    grep -E "^(A|B|A/B) +(wall|peak)|^A/B|exit [^0]"
}
bench "9,999 pages, --layout 3222 (A) against xmllint --stream (B)" "$brf" import --layout 3222 "$work/BOOK.PEF" "$work/BACK.BSE"
bench "9,999 pages without --layout (A) against xmllint --stream (B)" "$brf" import "$work/BOOK.PEF" "$work/BACK2.BSE"
cmp -s "$work/BOOK.BSE" "$work/BACK.BSE" && cmp -s "$work/BOOK.BSE" "$work/BACK2.BSE" &&
  echo "both imports give back the BASE file byte for byte" || echo "an import differs from the BASE file"
