#!/usr/bin/env bash
# The print preview of a 1,000-page book (32 cells, 22 lines, every page full): the time of
# the export, the size of the HTML, and the time Debian's headless Chromium takes to open it
# and take a screenshot of its first sheet (goal: within 10 s, the file under 40 MB).
# Usage: bench/html_preview.sh [BUILD_DIR]  (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
brf="$build/tactiko-brf"
[ -x "$brf" ] || { echo "no $brf: build first (cmake --build --preset default)" >&2; exit 1; }
command -v chromium >/dev/null || { echo "chromium is not installed (Debian's chromium package)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 bench/make_book.py "$work/BOOK.BSE" 1000

sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
flags=("${sandbox[@]}" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --window-size=1000,1200)

echo "== export --html of a 1,000-page book"
farm-bench -n 3 -- "$brf" export --html "$work/BOOK.BSE" "$work/BOOK.HTML"
bytes=$(stat -c %s "$work/BOOK.HTML")
echo "HTML: $bytes bytes ($((bytes / 1048576)) MiB)"

echo "== headless Chromium: open it and take a screenshot of the first sheet"
for run in 1 2 3; do
  rm -rf "$work/profile"
  start=$(date +%s.%N)
  chromium "${flags[@]}" --user-data-dir="$work/profile" --screenshot="$work/first.png" \
    "file://$work/BOOK.HTML" >/dev/null 2>"$work/chromium.err"
  end=$(date +%s.%N)
  echo "run $run: $(echo "$end - $start" | bc) s, screenshot $(stat -c %s "$work/first.png") bytes"
done
