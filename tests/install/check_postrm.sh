#!/usr/bin/env bash
# The package's postrm on a scratch root (DPKG_ROOT): purge removes what the programs wrote under
# SYSCONFDIR/brelix2, and the folder once nothing else is in it; remove, upgrade and the others
# leave everything. Usage: check_postrm.sh BUILD_DIR SYSCONFDIR
set -euo pipefail
postrm=$1/generated/packaging/postrm
etc=${2#/}
[ -x "$postrm" ] || { echo "missing or not executable: $postrm"; exit 1; }
fail=0
ours="$etc/brelix2/configtool.ini $etc/brelix2/configtool.ini.lock"
# action | the folder holds (besides ours) | what is left under $etc/brelix2 afterwards
while IFS='|' read -r action other left; do
  root=$(mktemp -d)
  mkdir -p "$root/$etc/brelix2"
  (cd "$root" && touch $ours)
  [ -z "$other" ] || touch "$root/$etc/brelix2/$other"
  status=0
  DPKG_ROOT="$root" "$postrm" "$action" || status=$?
  got=$(cd "$root/$etc" && find . -path './brelix2*' | sort | paste -sd' ')
  [ "$status" -eq 0 ] || { echo "$action: exit status $status"; fail=1; }
  [ "$got" = "$left" ] || { echo "$action with '$other': left '$got', want '$left'"; fail=1; }
  rm -rf "$root"
done <<'ROWS'
purge||
purge|notes.txt|./brelix2 ./brelix2/notes.txt
remove||./brelix2 ./brelix2/configtool.ini ./brelix2/configtool.ini.lock
upgrade||./brelix2 ./brelix2/configtool.ini ./brelix2/configtool.ini.lock
disappear||./brelix2 ./brelix2/configtool.ini ./brelix2/configtool.ini.lock
ROWS
# Purged where nothing was ever written: nothing to do, no error.
root=$(mktemp -d)
DPKG_ROOT="$root" "$postrm" purge || { echo "purge without the folder failed"; fail=1; }
rm -rf "$root"
exit $fail
