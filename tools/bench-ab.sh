#!/bin/bash
# Runs benchmarks of two builds in turn, A then B, several rounds, so that
# the machine's load falls on both alike, and writes each run's output with
# the load average before and after it and, before it, what a first touch of
# fresh memory costs then (bench/touch_probe of either build).
#
#   tools/bench-ab.sh [-r ROUNDS] [-o FOLDER] A-BUILD B-BUILD BENCH [ARGS...]
#
# A-BUILD and B-BUILD are release build folders (build/release of two
# worktrees); BENCH is a program of their bench/ folder, run with ARGS.
# startup_bench and selection_bench run under their own Xvfb when there is
# no DISPLAY. Each run's output goes to FOLDER/<bench>-<round>-<A|B>.txt
# (FOLDER defaults to a new folder under /tmp, named on the last line).
set -euo pipefail

rounds=3
out=""
while getopts "r:o:" opt; do
  case $opt in
    r) rounds=$OPTARG ;;
    o) out=$OPTARG ;;
    *) echo "usage: $0 [-r ROUNDS] [-o FOLDER] A-BUILD B-BUILD BENCH [ARGS...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 3 ]; then
  echo "usage: $0 [-r ROUNDS] [-o FOLDER] A-BUILD B-BUILD BENCH [ARGS...]" >&2
  exit 2
fi
a=$1 b=$2 bench=$3
shift 3
args=("$@")
[ -n "$out" ] || out=$(mktemp -d /tmp/bench-ab.XXXXXX)
probe=""
for candidate in "$b/bench/touch_probe" "$a/bench/touch_probe"; do
  if [ -x "$candidate" ]; then probe=$candidate; break; fi
done
mkdir -p "$out"

run() {  # side build round
  local file="$out/$bench-$3-$1.txt" program="$2/bench/$bench"
  {
    echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
    if [ -n "$probe" ]; then "$probe"; fi
    if { [ "$bench" = startup_bench ] || [ "$bench" = selection_bench ]; } && [ -z "${DISPLAY:-}" ]; then
      xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "${args[@]}"
    else
      "$program" "${args[@]}"
    fi
    echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  } >"$file" 2>&1 || echo "($1 round $3 failed: $file)" >&2
}

for round in $(seq 1 "$rounds"); do
  run A "$a" "$round"
  run B "$b" "$round"
done
echo "$out"
