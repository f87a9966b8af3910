#!/usr/bin/env bash
# Installs the Debian packages the build needs, or says which are missing.
# `install-deps.sh fuzz`: those of the fuzz tree (make fuzz) instead.
set -euo pipefail
if [ "${1:-}" = fuzz ]; then
  # llvm for the symbolizer that names the lines of a crash; clang and its
  # libFuzzer come with every tree's packages.
  packages=(llvm-16)
  "$0" || exit 1
else
  packages=(
    make cmake ninja-build g++ pkg-config git clang-format mold
    # The sanitizer tree is built with clang and its sanitizer runtimes
    # (which hold libFuzzer too, for make fuzz). Version 16: clang 14,
    # Debian's default, cannot compile the standard library's ranges.
    clang-16 libclang-rt-16-dev
    # The menu entry is checked by the desktop's own validator.
    desktop-file-utils
    libgtest-dev libgmock-dev
    libsdl2-dev libx11-dev libfreetype-dev libcairo2-dev
    # The file dialog moves what it deletes to the desktop's trash through GIO.
    libglib2.0-dev
    # The program's own window is tested on a virtual X display; xclip reads
    # what its copies put on the desktop's clipboard.
    xvfb xdotool x11-utils xclip
    # The edit tests read the visual order of mixed lines from fribidi.
    libfribidi-bin
    fonts-hosny-amiri fonts-farsiweb fonts-dejavu-core fonts-dejavu-extra
    # The search benchmark (make bench) compares our engine with SQLite FTS5 and
    # Xapian over words drawn from the Persian spelling dictionary.
    libsqlite3-dev libxapian-dev myspell-fa
    # Printing: the system's print queues through CUPS; the printed PDF is
    # checked with poppler's pdffonts, pdftotext and pdfinfo.
    libcups2-dev poppler-utils
    # The research folder's move is tested on ext4 images the tests make.
    e2fsprogs
    # What a saved file keeps of its extended attributes and access list is
    # set and judged with the tools users have for them.
    acl attr
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
