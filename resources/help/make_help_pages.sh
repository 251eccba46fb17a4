#!/usr/bin/env bash
# Redraws the help pages: builds the page generator, renders the pages offscreen and stores them
# as 8-bit run-length-encoded BMPs (small, and read by the help viewer like any BMP).
#   resources/help/make_help_pages.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
cmake --build "$build" -j2 --target sdanalysis-helppages
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
QT_QPA_PLATFORM=offscreen "$build/sdanalysis/sdanalysis-helppages" "$tmp"
for i in $(seq 1 11); do
  convert "$tmp/Help_GE$i.png" +dither -colors 128 -compress RLE "BMP3:$here/Help_GE$i.bmp"
done
ls -l "$here"/Help_GE*.bmp
