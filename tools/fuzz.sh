#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz tree one after the other (make fuzz):
#
#   tools/fuzz.sh TREE [TARGET...]
#
# Each target starts from its seeds (written by <target>_replay from the
# sample library), its kept regressions and the corpus of earlier runs in
# TREE/fuzz/corpus, and runs for FUZZ_SECONDS (60) on FUZZ_WORKERS processes
# (1). The first crash, leak, hang (an input over FUZZ_TIMEOUT seconds, 10)
# or memory blow-up (over FUZZ_RSS_MB, 2048) stops the whole run with the
# input left in TREE/fuzz/artifacts/<target>/; keep it under
# fuzz/regressions/<target>/ once the reader is mended. At the end each
# target's executions and coverage are printed.
set -euo pipefail

tree=${1:?usage: tools/fuzz.sh TREE [TARGET...]}
shift
seconds=${FUZZ_SECONDS:-60}
workers=${FUZZ_WORKERS:-1}
timeout=${FUZZ_TIMEOUT:-10}
rss=${FUZZ_RSS_MB:-2048}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
bin=$tree/fuzz

if [ $# -gt 0 ]; then
  targets=("$@")
else
  # The targets the tree's configuration names (an old program of a renamed
  # target may still lie beside them).
  [ -f "$bin/targets.txt" ] || { echo "no fuzz target list in $bin"; exit 1; }
  mapfile -t targets < "$bin/targets.txt"
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $bin"; exit 1; }

# The targets read a copy of the sample library: a rebuild of the tree while
# they run does not change the files under them. Each run has its own copy,
# so several runs over one tree (different targets) may go side by side.
mkdir -p "$bin/logs"
library=$(mktemp -d "$bin/library.XXXXXX")
trap 'rm -rf "$library"' EXIT
cp -r "$tree/library/." "$library"
TAVELON_LIBRARY=$(cd "$library" && pwd)
export TAVELON_LIBRARY

# The symbolizer of the compiler's own version names the lines of a crash.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/lib/llvm-16/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-16/bin/llvm-symbolizer
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

summary=()
for t in "${targets[@]}"; do
  [ -x "$bin/$t" ] || { echo "no such target: $t"; exit 1; }
  seeds=$bin/seeds/$t corpus=$bin/corpus/$t artifacts=$bin/artifacts/$t log=$bin/logs/$t.log
  rm -rf "$seeds"
  mkdir -p "$corpus" "$artifacts" "$bin/logs"
  "$bin/${t}_replay" --write-seeds "$seeds" >/dev/null
  dirs=("$corpus" "$seeds")
  [ -d "$source_dir/fuzz/regressions/$t" ] && dirs+=("$source_dir/fuzz/regressions/$t")
  options=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss" -malloc_limit_mb="$rss"
           -print_final_stats=1 -artifact_prefix="$artifacts/")
  if [ "$workers" -gt 1 ]; then
    # Fork mode: one corpus shared by the workers; by default it would go on
    # past hangs and memory blow-ups, which must stop the run like a crash.
    options+=(-fork="$workers" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
  fi
  echo "== $t: $seconds s on $workers worker(s)"
  status=0
  "$bin/$t" "${options[@]}" "${dirs[@]}" >"$log" 2>&1 || status=$?
  # Single process: "#N DONE cov: C ft: F ..."; fork mode: "#N: cov: C ft: F ...".
  last=$(grep -E '^#[0-9]+.* cov: ' "$log" | tail -1 || true)
  execs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$last")
  cov=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  corp=$(find "$corpus" -type f | wc -l)
  summary+=("$(printf '%-28s %12s %8s %8s %8s' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$corp")")
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "== $t failed (exit $status); log: $log; inputs: $artifacts/"
    ls -1 "$artifacts" | head
    exit 1
  fi
done
printf '%-28s %12s %8s %8s %8s\n' target executions cov ft corpus
printf '%s\n' "${summary[@]}"
