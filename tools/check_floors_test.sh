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
exit $bad
