#!/usr/bin/env bash
# Reads every source the fuzz tree compiles (src/, tools/, fuzz/) with clang,
# syntax only, using the compile commands of a g++ tree:
#
#   tools/clang-syntax.sh build/release [JOBS]
#
# The g++ trees share precompiled standard headers, which hide a header a
# source forgot to include; clang, which `make fuzz` builds with, reads each
# source on its own and stops there. This pass finds such a source before
# the fuzz tree does. The commands become a ninja file of their own in
# <tree>/clang-syntax, so a second run reads again only what changed.
set -euo pipefail

tree=${1:?usage: clang-syntax.sh BUILD-TREE [JOBS]}
jobs=${2:-2}
clang=${CLANG_SYNTAX_CXX:-clang++-16}
root=$(cd "$(dirname "$0")/.." && pwd)
commands="$tree/compile_commands.json"

if ! command -v "$clang" >/dev/null; then
  echo "clang-syntax: $clang is missing (tools/install-deps.sh installs it)" >&2
  exit 1
fi
[ -f "$commands" ] || { echo "clang-syntax: $commands is missing: build the tree first" >&2; exit 1; }

out="$(cd "$tree" && pwd)/clang-syntax"
mkdir -p "$out"
# One build statement per source: the g++ command with clang in front, no
# object file, no precompiled header, no warnings (the g++ trees judge
# those), and the headers read written to a depfile for ninja.
awk -v root="$root" -v out="$out" -v clang="$clang" '
  function unjson(s) {
    gsub(/\\"/, "\"", s)
    gsub(/\\\\/, "\\", s)
    return s
  }
  function ninjapath(s) {
    gsub(/\$/, "$$", s)
    gsub(/ /, "$ ", s)
    gsub(/:/, "$:", s)
    return s
  }
  BEGIN {
    print "rule syntax"
    print "  command = cd $dir && $cmd -fsyntax-only -w -MD -MF $out.d && touch $out"
    print "  depfile = $out.d"
    print "  deps = gcc"
    print "  description = clang syntax $in"
  }
  /^ *"directory": / { dir = $0; sub(/^ *"directory": "/, "", dir); sub(/",?$/, "", dir) }
  /^ *"command": / { cmd = $0; sub(/^ *"command": "/, "", cmd); sub(/",?$/, "", cmd) }
  /^ *"file": / {
    file = $0; sub(/^ *"file": "/, "", file); sub(/",?$/, "", file)
    if (index(file, root "/src/") != 1 && index(file, root "/tools/") != 1 && index(file, root "/fuzz/") != 1) next
    if (seen[file]++) next
    c = unjson(cmd)
    if (c ~ / -x c\+\+-header /) next
    sub(/^[^ ]+/, clang, c)
    gsub(/ -include [^ ]*cmake_pch\.hxx/, "", c)
    gsub(/ -Winvalid-pch/, "", c)
    gsub(/ -o [^ ]+/, "", c)
    gsub(/\$/, "$$", c)
    stamp = substr(file, length(root) + 2)
    gsub(/\//, "_", stamp)
    print "build " ninjapath(out "/" stamp ".ok") ": syntax " ninjapath(file)
    print "  dir = " dir
    print "  cmd = " c
  }
' "$commands" >"$out/build.ninja.new"
# The file changes only when the commands did, so ninja keeps what it read.
if ! cmp -s "$out/build.ninja.new" "$out/build.ninja" 2>/dev/null; then
  mv "$out/build.ninja.new" "$out/build.ninja"
else
  rm "$out/build.ninja.new"
fi
exec ninja -C "$out" -j "$jobs" --quiet
