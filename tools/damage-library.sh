#!/usr/bin/env bash
# Starts the program headless on damaged copies of a library, one numbered
# data file damaged at a time, and reports every run that ends in an abort,
# a signal, a sanitizer report or a hang. A run passes when the program
# either refuses the library (exit status 1 and a message) or works (exit
# status 0).
#
#   tools/damage-library.sh [-b PROGRAM] [-l LIBRARY] [-j JOBS] [-t SECONDS]
#                           [-w "WAYS"] [-k "KEYS"] [-o FOLDER] [NUMBER...]
#
#   -b  the program (build/release/src/app/tavelon; build/asan/... for the
#       sanitizer build)
#   -l  the library folder, holding DATA (build/release/library)
#   -j  runs at a time (4)
#   -t  seconds before a run counts as hung (60)
#   -w  the damages, any of: truncated empty zeroed random missing fifo
#       (all; fifo puts a named pipe under the file's name, which a reader
#       that opens it as a file would wait on for ever: a hang)
#   -k  the keys each run types (--keys of the program): "L Alt+1 Alt+2"
#       opens the page host, the book view and the search page
#   -o  where logs and the damaged files of failed runs are kept (a new
#       folder under /tmp)
#   NUMBER...  only these data files (every Tvl*.cdf of the library)
#
# The languages take turns over the runs (Persian, Arabic, English), so
# every file meets every language across the damages. Each run has a copy
# of the library of its own (links to the intact files), its own profile,
# research folder and lock; nothing outside the output folder is written.
# Exit status 0 when every run passed, 1 otherwise.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
program=$source_dir/build/release/src/app/tavelon
library=$source_dir/build/release/library
jobs=4
seconds=60
ways="truncated empty zeroed random missing fifo"
keys="L Alt+1 Alt+2"
out=""
while getopts "b:l:j:t:w:k:o:h" option; do
  case $option in
    b) program=$OPTARG ;;
    l) library=$OPTARG ;;
    j) jobs=$OPTARG ;;
    t) seconds=$OPTARG ;;
    w) ways=$OPTARG ;;
    k) keys=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,/^set -e/p' "$0" | sed 's/^# \{0,1\}//; /^set -e/d'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

[ -x "$program" ] || { echo "damage-library: no program at $program (make build)" >&2; exit 2; }
[ -d "$library/DATA" ] || { echo "damage-library: no library at $library (make build)" >&2; exit 2; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
library=$(cd "$library" && pwd)
for way in $ways; do
  case $way in truncated | empty | zeroed | random | missing | fifo) ;; *)
    echo "damage-library: unknown damage '$way'" >&2
    exit 2
    ;;
  esac
done
if [ -z "$out" ]; then out=$(mktemp -d /tmp/damage-library.XXXXXX); else mkdir -p "$out"; fi
out=$(cd "$out" && pwd)
mkdir -p "$out/runs" "$out/failed"

numbers=()
if [ $# -gt 0 ]; then
  for n in "$@"; do numbers+=("$((10#$n))"); done
else
  for file in "$library"/DATA/Tvl*.cdf; do
    leaf=$(basename "$file" .cdf)
    numbers+=("$((10#${leaf#Tvl}))")
  done
fi

# One run: number, damage, language. Prints one line: the outcome, the file,
# the damage and the language.
run_one() {
  local number=$1 way=$2 language=$3
  local leaf
  leaf=$(printf 'Tvl%05d.cdf' "$number")
  local run=$out/runs/$leaf-$way
  rm -rf "$run"
  mkdir -p "$run/library/DATA" "$run/user"
  chmod 700 "$run/user"
  ln -s "$library"/DATA/* "$run/library/DATA/"
  local target=$run/library/DATA/$leaf
  local original=$library/DATA/$leaf
  rm -f "$target"
  local size=0
  [ -f "$original" ] && size=$(stat -c %s "$original")
  case $way in
    truncated) head -c $((size / 2)) "$original" > "$target" ;;
    empty) : > "$target" ;;
    zeroed) head -c "$size" /dev/zero > "$target" ;;
    random) head -c "$size" /dev/urandom > "$target" ;;
    missing) ;;
    fifo) mkfifo "$target" ;;
  esac
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u TAVELON_LIBRARY HOME="$run/user" XDG_CONFIG_HOME="$run/user/config" \
    XDG_DATA_HOME="$run/user/data" XDG_RUNTIME_DIR="$run/user" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    timeout -k 5 "$seconds" "$program" --lang "$language" --screenshot "$run/screen.png" --keys "$keys" \
    "$run/library" > "$run/log.txt" 2>&1 || status=$?
  local verdict=""
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    verdict="hung"
  elif [ "$status" -gt 1 ]; then
    verdict="status $status"
    [ "$status" -gt 128 ] && verdict="signal $((status - 128))"
  elif grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|Assertion .* failed|terminate called' "$run/log.txt"; then
    verdict="sanitizer or assertion report"
  elif [ "$status" -eq 1 ] && ! grep -q '^tavelon: ' "$run/log.txt"; then
    verdict="refused without a message"
  fi
  if [ -n "$verdict" ]; then
    local kept=$out/failed/$leaf-$way
    mkdir -p "$kept"
    cp "$run/log.txt" "$kept/log.txt"
    [ -f "$target" ] && cp "$target" "$kept/$leaf"
    echo "FAIL $leaf $way $language: $verdict (log and damaged file in $kept)"
  elif [ "$status" -eq 1 ]; then
    echo "refused $leaf $way $language: $(grep '^tavelon: ' "$run/log.txt" | tail -n 1)"
  else
    echo "ran $leaf $way $language"
  fi
  rm -rf "$run"
}
export -f run_one
export out library program seconds keys

languages=(fa ar en)
turn=0
for number in "${numbers[@]}"; do
  for way in $ways; do
    echo "$number $way ${languages[turn % 3]}"
    turn=$((turn + 1))
  done
done > "$out/runs.txt"

total=$(wc -l < "$out/runs.txt")
echo "damage-library: $total runs of $program on $library, $jobs at a time; output in $out"
xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ < "$out/runs.txt" | tee "$out/outcomes.txt" | grep '^FAIL' || true

ran=$(grep -c '^ran ' "$out/outcomes.txt" || true)
refused=$(grep -c '^refused ' "$out/outcomes.txt" || true)
failed=$(grep -c '^FAIL ' "$out/outcomes.txt" || true)
echo "damage-library: $total runs: $ran ran, $refused refused the library, $failed failed"
rmdir "$out/runs" 2> /dev/null || true
[ "$failed" -eq 0 ]
