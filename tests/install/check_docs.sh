#!/usr/bin/env bash
# The documentation's examples work as written on a fresh build: the example file of
# docs/aisdecode.md exists and aisdecode prints what the page shows, line for line; every tool the
# pages run (nc for the forwarding port) is one scripts/setup.sh installs.
# Usage: check_docs.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
cd "$2"
fail=0
for tool in nc:netcat-openbsd; do
  grep -rq "\`${tool%%:*} " docs || continue
  grep -qw "${tool#*:}" scripts/setup.sh || { echo "docs run ${tool%%:*}, which scripts/setup.sh does not install"; fail=1; }
  command -v "${tool%%:*}" >/dev/null || { echo "missing tool: ${tool%%:*} (${tool#*:}, scripts/setup.sh installs it)"; fail=1; }
done
# Each "    $ aisdecode ARGS" line of the page, and the lines it shows up to the next "$" or the block's end.
page=docs/aisdecode.md
mapfile -t commands < <(sed -n 's/^    \$ aisdecode \(.*\)$/\1/p' "$page")
[ ${#commands[@]} -gt 0 ] || { echo "$page: no example"; fail=1; }
for args in "${commands[@]}"; do
  shown=$(awk -v cmd="    \$ aisdecode $args" '
    $0 == cmd { on = 1; next }
    on && (/^    \$ / || !/^    /) { exit }
    on { print substr($0, 5) }' "$page")
  got=$(eval "\"$build/tools/aisdecode/aisdecode\" $args")
  [ "$got" = "$shown" ] || { echo "aisdecode $args prints:"; echo "$got"; echo "$page shows:"; echo "$shown"; fail=1; }
done
exit $fail
