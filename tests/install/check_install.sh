#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the layout: programs, pictures, desktop
# entries (valid, each naming an installed program and icon). Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/usr"
fail=0
need() { [ -e "$1" ] || { echo "missing: ${1#$root}"; fail=1; }; }

for program in configtool sdanalysis sdanalysis-basic nmeaterm transponder-sim aisdecode; do
  need "$usr/bin/$program"
  [ ! -e "$usr/bin/$program" ] || [ -x "$usr/bin/$program" ] || { echo "not executable: $program"; fail=1; }
done
for picture in Fragezeichen.bmp OK_Haken.bmp Help_GE{1..11}.bmp; do
  need "$usr/share/brelix2/$picture"
done
for program in configtool sdanalysis sdanalysis-basic nmeaterm; do
  entry="$usr/share/applications/brelix2-$program.desktop"
  need "$entry"
  need "$usr/share/icons/hicolor/scalable/apps/brelix2-$program.svg"
  [ -e "$entry" ] || continue
  out=$(desktop-file-validate "$entry" 2>&1) || { echo "$out"; fail=1; }
  [ -z "$out" ] || { echo "$out"; fail=1; }
  grep -qx "Exec=$program" "$entry" || { echo "wrong Exec in $entry"; fail=1; }
  grep -qx "Icon=brelix2-$program" "$entry" || { echo "wrong Icon in $entry"; fail=1; }
  grep -qx "Terminal=false" "$entry" || { echo "not Terminal=false: $entry"; fail=1; }
done
# Nothing else lands in bin/: no test programs or helpers.
extra=$(ls "$usr/bin" | grep -vxE 'configtool|sdanalysis|sdanalysis-basic|nmeaterm|transponder-sim|aisdecode' || true)
[ -z "$extra" ] || { echo "unexpected in bin: $extra"; fail=1; }
exit $fail
