#!/usr/bin/env bash
# The include check on small trees: one that keeps the floors passes, and each kind of
# wrong include fails and names the file and line.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check_floors.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bad=0

# tree NAME FILE INCLUDE...: a tree whose FILE includes each INCLUDE, beside a clean base.
tree() {
  local dir=$work/$1 file=$2
  shift 2
  mkdir -p "$dir/platform" "$dir/frame" "$dir/tests/support"
  echo '#pragma once' >"$dir/platform/text.h"
  printf '#include <cstdio>\n#include "platform/text.h"\n#include "frame/local.h"\n' >"$dir/frame/state.h"
  echo '#include "support/files.h"' >"$dir/tests/support/files.cpp"
  mkdir -p "$(dirname "$dir/$file")"
  for include in "$@"; do echo "#include \"$include\"" >>"$dir/$file"; done
  echo "$dir"
}

expect() {  # expect pass|fail NAME DIR [TEXT]: the outcome, and TEXT in the report
  local want=$1 name=$2 dir=$3 text=${4:-}
  local out status
  out=$("$check" "$dir" 2>&1)
  status=$?
  if [[ $want == pass && $status -ne 0 ]] || [[ $want == fail && $status -eq 0 ]]; then
    echo "FAIL $name: wanted $want, exit $status: $out"
    bad=1
  elif [[ -n $text && $out != *"$text"* ]]; then
    echo "FAIL $name: report lacks '$text': $out"
    bad=1
  else
    echo "ok   $name"
  fi
}

expect pass "downward and own-folder includes" "$(tree clean editor/loop.cpp frame/state.h tables/cell.h convert/run.h)"
expect fail "an include from a higher floor" "$(tree up frame/help.cpp platform/text.h editor/loop.h)" \
  "frame/help.cpp:2: includes editor/loop.h from a higher floor"
expect fail "the roof included" "$(tree roof convert/run.cpp app/startup.h)" "convert/run.cpp:1"
expect fail "a folder of the same floor" "$(tree side tables/cell.cpp pagefile/header.h)" \
  "tables/cell.cpp:1: includes pagefile/header.h sideways"
expect fail "a harness included by a floor" "$(tree harness pagefile/header.cpp tests/support/files.h)" \
  "which is on no floor"
expect fail "sources in a folder without a floor" "$(tree stray extras/tool.cpp platform/text.h)" "extras/"

# io NAME FILE LINE: the clean base with one more file of that one line.
io() {
  local dir
  dir=$(tree "$1" platform/io.cpp)
  mkdir -p "$(dirname "$dir/$2")"
  printf '%s\n' "$3" >"$dir/$2"
  echo "$dir"
}
expect pass "the kana tool through platform/" "$(io kanaclean kana/out.cpp 'bool ok = file.write(bytes);')"
expect fail "an fopen planted in kana/" "$(io kanaopen kana/out.cpp '  FILE* f = std::fopen(path, "wb");')" \
  "kana/out.cpp:1: file or console I/O outside platform/"
expect fail "printf in the editor" "$(io print editor/show.cpp 'printf("%d", n);')" "editor/show.cpp:1"
expect fail "std::cout in a tool" "$(io cout brf/say.cpp 'std::cout << text;')" "brf/say.cpp:1"
expect fail "std::remove of a file" "$(io remove layout/out.cpp 'std::remove(name);')" "layout/out.cpp:1"
expect fail "fwrite in a header" "$(io fwrite services/out.h 'inline void put() { fwrite(b, 1, n, f); }')" "services/out.h:1"
expect pass "a program's main file may" "$(io main kana/kana_main.cpp 'int main() { std::printf("x"); }')"
expect pass "platform/ may" "$(io platform platform/bytes.cpp 'FILE* f = std::fopen(path, "rb");')"
expect pass "printf-style formats and snprintf" \
  "$(io format convert/say.h 'void say(const char*, ...) __attribute__((format(printf, 1, 2))); int n = std::snprintf(b, 4, "x");')"
exit $bad
