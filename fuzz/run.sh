#!/usr/bin/env bash
# Runs every fuzz target of a TNZ_FUZZ build for SECONDS each, one job at a
# time, starting from the seed corpus in tests/fuzz_corpus.
#   fuzz/run.sh BUILD_DIR SECONDS [CORPUS_DIR]
# Without CORPUS_DIR each target works on a throw-away copy of its seeds (the
# quick run of `make test`); with it, the corpus grows there across runs.
# Crash inputs are kept in BUILD_DIR/fuzz-artifacts. Exits non-zero when a
# target found a crash, a leak, undefined behaviour or a hang.
set -euo pipefail

build=${1:?build dir}
seconds=${2:?seconds per target}
keep=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
seeds=$here/tests/fuzz_corpus
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
found=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  kind=${name#fuzz_}
  [ -d "$seeds/$kind" ] || { echo "run.sh: no seeds for $name in $seeds/$kind" >&2; exit 2; }
  found=$((found + 1))
  if [ -n "$keep" ]; then
    corpus=$keep/$kind
    mkdir -p "$corpus"
  else
    corpus=$scratch/$kind
    mkdir -p "$corpus"
  fi
  cp -n "$seeds/$kind"/* "$corpus"/ 2>/dev/null || true
  echo "== $name: ${seconds}s from $corpus"
  # One worker leaves the machine's other core free. The slowest input, the
  # longest sound with its previews, takes under 2 s under the sanitizers;
  # 20 s leaves room for a busy machine and reports a hang soon.
  if ! "$target" "$corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name-" 2>"$scratch/$name.log"; then
    status=1
    tail -n 60 "$scratch/$name.log" >&2
    echo "== $name FAILED; inputs in $artifacts" >&2
  else
    grep -E '^#[0-9]+.*(DONE|cov:)' "$scratch/$name.log" | tail -n 1
    grep -E 'stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' \
      "$scratch/$name.log" || true
  fi
done
[ "$found" -gt 0 ] || { echo "run.sh: no fuzz targets in $build/fuzz" >&2; exit 2; }
exit $status
