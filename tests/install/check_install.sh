#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the layout: programs, pictures, desktop
# entries (valid, each naming an installed program and icon), manual pages (compressed, free of
# formatter warnings, naming every option the program's --help lists), AppStream metadata (valid,
# launching an installed desktop entry and providing an installed program), the package's
# changelog and copyright file. Usage: check_install.sh BUILD_DIR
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
for tool in man appstreamcli; do
  command -v $tool >/dev/null || { echo "missing tool: $tool (scripts/setup.sh installs it)"; exit 1; }
done
for program in configtool sdanalysis sdanalysis-basic nmeaterm transponder-sim aisdecode; do
  page="$usr/share/man/man1/$program.1.gz"
  need "$page"
  [ -e "$page" ] || continue
  gzip -t "$page" || { echo "not gzip: $page"; fail=1; }
  # The formatter's complaints, checked the way Debian's package checker does.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || { echo "$program.1: $warnings"; fail=1; }
  text=$(zcat "$page")
  grep -q '^\.SH SYNOPSIS' <<<"$text" || { echo "$program.1: no SYNOPSIS"; fail=1; }
  for option in $("$usr/bin/$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" <<<"$text" || { echo "$program.1 does not name $option"; fail=1; }
  done
done
for program in configtool sdanalysis sdanalysis-basic nmeaterm; do
  info="$usr/share/metainfo/org.brelix2.suite.${program//-/_}.metainfo.xml"
  need "$info"
  [ -e "$info" ] || continue
  out=$(appstreamcli validate --no-net "$info" 2>&1) || { echo "$out"; fail=1; }
  ! grep -qE '^[EW]:' <<<"$out" || { echo "$out"; fail=1; }
  grep -qF "<launchable type=\"desktop-id\">brelix2-$program.desktop</launchable>" "$info" \
    && [ -e "$usr/share/applications/brelix2-$program.desktop" ] || { echo "$info: launchable"; fail=1; }
  grep -qF "<binary>$program</binary>" "$info" || { echo "$info: provides no $program"; fail=1; }
  grep -qF "<project_license>Apache-2.0</project_license>" "$info" || { echo "$info: licence"; fail=1; }
done
need "$usr/share/doc/brelix2-suite/copyright"
need "$usr/share/doc/brelix2-suite/changelog.Debian.gz"
[ ! -e "$usr/share/doc/brelix2-suite/changelog.Debian.gz" ] || gzip -t "$usr/share/doc/brelix2-suite/changelog.Debian.gz" || fail=1
# Nothing else lands in bin/: no test programs or helpers.
extra=$(ls "$usr/bin" | grep -vxE 'configtool|sdanalysis|sdanalysis-basic|nmeaterm|transponder-sim|aisdecode' || true)
[ -z "$extra" ] || { echo "unexpected in bin: $extra"; fail=1; }
exit $fail
