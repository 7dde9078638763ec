#!/usr/bin/env bash
# tactiko-kana on one line of 1 MB and one of 10 MB (the print side of the development
# sentences, run together with no line end), and on the same text as ordinary paragraphs:
# wall time and peak memory (/usr/bin/time -v, "Maximum resident set size") of each.
# Goal: the long lines' peak memory near the paragraphs', not growing with the line.
# Usage: bench/kana_long_line.sh [BUILD_DIR] [DICDIR]  (default build/, UniDic); KANA_LONG_SIZES
# names the sizes (default "1m 10m")
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
dicdir=${2:-${TACTIKO_MECAB_DICDIR:-/var/lib/mecab/dic/unidic}}
kana="$build/tactiko-kana"
[ -x "$kana" ] || { echo "build first (cmake --build --preset default)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" tests/kana/devset/*.tsv <<'PY'
import random, sys
work, sets = sys.argv[1], sys.argv[2:]
sentences = []
for path in sets:
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line and not line.startswith("#"):
            sentences.append(line.split("\t")[-2])
random.seed(17)
def text(size, paragraphs):
    out, length, n = [], 0, 0
    while length < size:
        s = random.choice(sentences)
        out.append(s)
        length += len(s.encode())
        n += 1
        if paragraphs and n % 5 == 0:
            out.append("\n")
    return "".join(out).rstrip("\n") + "\n"
for name, size in (("1m", 1 << 20), ("10m", 10 << 20)):
    open(f"{work}/line{name}.txt", "w", encoding="utf-8").write(text(size, False))
    open(f"{work}/para{name}.txt", "w", encoding="utf-8").write(text(size, True))
PY
ls -l "$work"/*.txt

# measure NAME ARGS...: one run, its wall time and peak memory.
measure() {
  local name=$1
  shift
  /usr/bin/time -v "$kana" -d "$dicdir" "$@" 2>"$work/time.txt" >/dev/null || { tail -3 "$work/time.txt"; return 1; }
  local wall peak
  wall=$(grep "Elapsed (wall clock)" "$work/time.txt" | awk '{print $NF}')
  peak=$(grep "Maximum resident set size" "$work/time.txt" | awk '{print $NF}')
  printf "%-40s %10s s %10s kB peak\n" "$name" "$wall" "$peak"
}
for size in ${KANA_LONG_SIZES:-1m 10m}; do
  measure "one line of $size, wrapped" "$work/line$size.txt" "$work/out.txt"
  measure "one line of $size, --no-wrap" --no-wrap "$work/line$size.txt" "$work/out.txt"
  measure "paragraphs, $size in all, wrapped" "$work/para$size.txt" "$work/out.txt"
done
