#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the layout: programs (hardened as a
# distribution builds them, no RUNPATH), pictures, desktop entries (valid, each naming an installed
# program and icon, its window class and a generic name), icons at every size, manual pages
# (compressed, free of formatter warnings, naming every option the program's --help lists),
# AppStream metadata (valid, launching an installed desktop entry, providing an installed program,
# listing the changelog's release), the package's changelog and copyright file.
# Usage: check_install.sh BUILD_DIR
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
command -v readelf >/dev/null || { echo "missing tool: readelf (binutils, scripts/setup.sh installs it)"; exit 1; }
# What hardening-check looks for: a position-independent program, relocations read-only before
# main() (RELRO with immediate binding), the stack protector, and the checked libc functions
# wherever the program calls one that has a checked form (the functions lintian counts; memcpy and
# its kin are the compiler's own and checked only where their sizes are known).
for program in configtool sdanalysis sdanalysis-basic nmeaterm transponder-sim aisdecode; do
  elf="$usr/bin/$program"
  [ -e "$elf" ] || continue
  header=$(readelf -h "$elf"); dynamic=$(readelf -d "$elf"); segments=$(readelf -lW "$elf")
  imports=$(readelf --dyn-syms -W "$elf" | awk '$7 == "UND" {print $8}' | sed 's/@.*//')
  grep -q 'Type:.*DYN' <<<"$header" || { echo "$program: not position independent"; fail=1; }
  grep -q 'GNU_RELRO' <<<"$segments" || { echo "$program: no RELRO"; fail=1; }
  grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || { echo "$program: no immediate binding"; fail=1; }
  ! grep -qE 'RUNPATH|RPATH' <<<"$dynamic" || { echo "$program: has a RUNPATH"; fail=1; }
  grep -qx '__stack_chk_fail' <<<"$imports" || { echo "$program: no stack protector"; fail=1; }
  if grep -qxE 'v?(f|s|sn|as|d)?printf|fgets|fread|read|pread(64)?|realpath|getcwd|readlink|recv(from)?|st(r|p)n?cpy|strn?cat|poll|gethostname' <<<"$imports"; then
    grep -qE '^__.*_chk$' <<<"$imports" || { echo "$program: no fortified functions"; fail=1; }
  fi
done
for picture in Fragezeichen.bmp OK_Haken.bmp Help_GE{1..11}.bmp; do
  need "$usr/share/brelix2/$picture"
done
for program in configtool sdanalysis sdanalysis-basic nmeaterm; do
  entry="$usr/share/applications/brelix2-$program.desktop"
  need "$entry"
  need "$usr/share/icons/hicolor/scalable/apps/brelix2-$program.svg"
  for size in 16 24 32 48 64 128 256; do
    need "$usr/share/icons/hicolor/${size}x${size}/apps/brelix2-$program.png"
  done
  [ -e "$entry" ] || continue
  out=$(desktop-file-validate "$entry" 2>&1) || { echo "$out"; fail=1; }
  [ -z "$out" ] || { echo "$out"; fail=1; }
  grep -qx "Exec=$program" "$entry" || { echo "wrong Exec in $entry"; fail=1; }
  grep -qx "Icon=brelix2-$program" "$entry" || { echo "wrong Icon in $entry"; fail=1; }
  grep -qx "Terminal=false" "$entry" || { echo "not Terminal=false: $entry"; fail=1; }
  # The class of the window's WM_CLASS is the application name, which the program sets to its own.
  grep -qx "StartupWMClass=$program" "$entry" || { echo "wrong StartupWMClass in $entry"; fail=1; }
  grep -qE "^GenericName=.+" "$entry" || { echo "no GenericName in $entry"; fail=1; }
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
  grep -qE '<url type="homepage">https?://[^<]+</url>' "$info" || { echo "$info: no homepage"; fail=1; }
  # The newest release is the changelog's top entry, which carries the project's version.
  newest=$(grep -oE '<release version="[^"]+" date="[0-9]{4}-[0-9]{2}-[0-9]{2}"' "$info" | sed -n 1p | cut -d'"' -f2)
  top=$(zcat "$usr/share/doc/brelix2-suite/changelog.Debian.gz" | sed -n 1p | grep -oE '\([^)]+\)' | tr -d '()')
  [ -n "$newest" ] && [ "${top%-*}" = "$newest" ] || { echo "$info: newest release '$newest', changelog '$top'"; fail=1; }
done
need "$usr/share/doc/brelix2-suite/copyright"
need "$usr/share/doc/brelix2-suite/changelog.Debian.gz"
[ ! -e "$usr/share/doc/brelix2-suite/changelog.Debian.gz" ] || gzip -t "$usr/share/doc/brelix2-suite/changelog.Debian.gz" || fail=1
# Nothing else lands in bin/: no test programs or helpers.
extra=$(ls "$usr/bin" | grep -vxE 'configtool|sdanalysis|sdanalysis-basic|nmeaterm|transponder-sim|aisdecode' || true)
[ -z "$extra" ] || { echo "unexpected in bin: $extra"; fail=1; }
exit $fail
