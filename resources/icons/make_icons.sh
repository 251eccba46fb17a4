#!/usr/bin/env bash
# Renders the programs' icons (the SVG drawings here) as PNG at the sizes menus, task bars and
# window titles ask for, into hicolor/<size>x<size>/apps/. Run after changing a drawing and commit
# the pictures; the build takes them as they are. Needs ImageMagick (scripts/setup.sh installs it).
set -euo pipefail
cd "$(dirname "$0")"
command -v convert >/dev/null || { echo "make_icons: convert is missing (imagemagick)" >&2; exit 1; }
for svg in brelix2-*.svg; do
  for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    # 8-bit RGBA without time stamps, so a re-run changes nothing unless the drawing changed.
    convert -background none -density 600 "$svg" -resize "${size}x${size}" -depth 8 \
      -define png:exclude-chunks=date,time +set date:create +set date:modify \
      "PNG32:hicolor/${size}x${size}/apps/${svg%.svg}.png"
  done
done
