#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 60) from a copy of its committed seeds.
# Fails on a crash, a sanitizer report or a time-out. Crashing inputs are kept in
# FUZZ_ARTIFACTS (default build-fuzz/artifacts) so a failure can be run again:
# build-fuzz/fuzz/fuzz_TARGET FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=$(realpath -m "${FUZZ_ARTIFACTS:-build-fuzz/artifacts}")
mkdir -p "$artifacts"
status=0
for target in base_file tables render convert editor utf8_text brf_import pef_import keys kana console find proof book journal; do
  mkdir -p "$work/$target"
  cp fuzz/corpus/$target/* "$work/$target/" 2>/dev/null || true
  echo "== fuzz_$target for ${seconds}s"
  # A fixed seed: a run explores the same inputs each time, so a result can be repeated.
  if ! build-fuzz/fuzz/fuzz_$target -seed=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts/fuzz_$target-" "$work/$target" 2>"$work/$target.log"; then
    tail -n 60 "$work/$target.log"
    echo "fuzz_$target FAILED; crashing inputs:"
    ls -d "$artifacts"/fuzz_$target-* 2>/dev/null || true
    status=1
  else
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)|cov:' "$work/$target.log" | tail -n 3
  fi
done
exit $status
