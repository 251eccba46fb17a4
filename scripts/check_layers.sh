#!/usr/bin/env bash
# Checks that every include follows the layers: programs -> their windows -> link/index/
# evaluation logic -> codec. The build already fails when a library reaches a header outside
# the include roots it links, but a Qt Core library still compiles <QtWidgets/QLabel> (Core's
# include folders hold the Qt root), and a window library could name a lower library's header
# through its own parent folder. This table is the one place the allowed direction is written.
#
#   scripts/check_layers.sh [SOURCE_TREE]
#
# QT_HEADERS=DIR overrides the Qt header folder that qtpaths6 reports.
#
# Prints one line per violation and exits 1 when there is any.
set -euo pipefail
set -f   # the table's "*" means any, not a file name pattern

tree=${1:-$(cd "$(dirname "$0")/.." && pwd)}
tree=${tree%/}
qt_headers=${QT_HEADERS:-$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || true)}
if [ ! -d "$qt_headers/QtCore" ]; then
  echo "check_layers: no Qt headers found (set QT_HEADERS, or run scripts/setup.sh for qtpaths6)" >&2
  exit 2
fi

# Include roots: the one folder each library exports as its public include directory. A header
# is named by its path below the root of the library that holds it.
ROOTS="codec generator widgets seams/core seams/dialogs serial/core serial/ui
configtool/link configtool/traffic configtool
sdanalysis/index sdanalysis/evaluation sdanalysis/export sdanalysis/core sdanalysis
nmeaterm sim tools/aisdecode tests/support tests/configtool bench/codec bench/support"

# Headers the build writes into its own tree (from cmake/*.in); any folder may include them.
GENERATED="BrelixVersion.h"

# folder (longest match wins) | include roots it may use | Qt modules it may use (* = any)
RULES="
codec                 | codec                                                         | -
generator             | generator codec                                               | -
widgets               | widgets seams/core                                            | QtCore QtGui QtWidgets
seams/core            | seams/core                                                    | QtCore
seams/dialogs         | seams/dialogs                                                 | QtCore QtGui QtWidgets
serial/core           | serial/core seams/core                                        | QtCore QtSerialPort
serial/ui             | serial/ui serial/core seams/core seams/dialogs                | QtCore QtGui QtWidgets QtSerialPort
configtool/link       | configtool/link serial/core seams/core codec                  | QtCore QtNetwork QtSerialPort
configtool/traffic    | configtool/traffic configtool/link serial/core seams/core codec | QtCore QtNetwork
configtool            | configtool widgets configtool/traffic configtool/link serial/core seams/core seams/dialogs codec | QtCore QtGui QtWidgets QtNetwork QtSerialPort QtCharts
sdanalysis/index      | sdanalysis/index codec                                        | QtCore
sdanalysis/evaluation | sdanalysis/evaluation sdanalysis/index codec                  | QtCore
sdanalysis/export     | sdanalysis/export sdanalysis/evaluation sdanalysis/index codec | QtCore
sdanalysis/core       | sdanalysis/core seams/core sdanalysis/export sdanalysis/evaluation sdanalysis/index codec | QtCore
sdanalysis            | sdanalysis widgets sdanalysis/core sdanalysis/export sdanalysis/evaluation sdanalysis/index codec seams/core seams/dialogs | QtCore QtGui QtWidgets
nmeaterm              | nmeaterm widgets serial/ui serial/core seams/core seams/dialogs      | QtCore QtGui QtWidgets QtSerialPort
sim                   | sim generator codec seams/core                                          | QtCore QtNetwork
tools/aisdecode       | tools/aisdecode codec                                         | -
tests/codec           | *                                                             | -
fuzz                  | *                                                             | QtCore QtNetwork QtSerialPort
tests                 | *                                                             | *
bench/codec           | *                                                             | -
bench                 | *                                                             | *
resources/help        | *                                                             | *
scripts/screenshots   | *                                                             | *
"

declare -A rule_roots rule_qt qt_module
while IFS='|' read -r folder roots modules; do
  folder=$(echo $folder)
  [ -n "$folder" ] || continue
  rule_roots[$folder]=$(echo $roots)
  rule_qt[$folder]=$(echo $modules)
done <<<"$RULES"

# The Qt modules that hold a header name (<QLabel> -> QtWidgets), looked up once per name.
qt_modules_of() {
  local name=$1 dir
  if [ -z "${qt_module[$name]+set}" ]; then
    qt_module[$name]=""
    for dir in "${qt_dirs[@]}"; do
      [ -f "$dir/$name" ] && qt_module[$name]+=" ${dir##*/}"
    done
  fi
  modules=${qt_module[$name]# }
}
set +f
qt_dirs=("$qt_headers"/Qt*)
set -f

# The longest entry of a list that is the folder itself or one of its parents.
longest_prefix() {
  local path=$1 entry
  best=""
  for entry in $2; do
    if [[ $path == "$entry" || $path == "$entry"/* ]] && [ ${#entry} -gt ${#best} ]; then
      best=$entry
    fi
  done
}

violations=0
report() {
  echo "$1: $2"
  violations=$((violations + 1))
}

# A quoted include: it must resolve next to the including file or below an allowed root, and
# name the header by the root of the library that holds it.
check_quoted() {
  local where=$1 dir=$2 roots=$3 name=$4 root found="" owner rel
  case $name in *.moc | moc_* | ui_*) return ;; esac
  [[ " $GENERATED " == *" $name "* ]] && return
  if [ -f "$tree/$dir/$name" ]; then
    rel="$dir/$name"
    longest_prefix "${rel%/*}" "$ROOTS"
    owner=$best
    longest_prefix "$dir" "$ROOTS"
    if [ "$owner" != "$best" ]; then
      report "$where" "\"$name\" reaches $owner/ through ${dir}/: include it as \"${rel#"$owner"/}\""
    fi
    return
  fi
  for root in $ROOTS; do
    [ -f "$tree/$root/$name" ] || continue
    found=$root
    rel="$root/$name"
    longest_prefix "${rel%/*}" "$ROOTS"
    owner=$best
    if [ "$owner" != "$root" ]; then
      report "$where" "\"$name\" reaches $owner/ through $root/: include it as \"${rel#"$owner"/}\""
      return
    fi
    if [ "$roots" = "*" ] || [[ " $roots " == *" $root "* ]]; then
      return
    fi
  done
  if [ -n "$found" ]; then
    report "$where" "\"$name\" is a header of $found/, which ${dir}/ may not include"
  elif [ "$roots" != "*" ]; then
    report "$where" "\"$name\" is no header of ${dir}/ or of its allowed roots ($roots)"
  fi
}

# An angle include: when it is a Qt header, its module must be one the folder may use.
check_angle() {
  local where=$1 dir=$2 allowed=$3 name=$4 modules="" module
  if [[ $name == */* ]]; then
    module=${name%%/*}
    [[ $module == Qt* && -d "$qt_headers/$module" ]] && modules=$module
  else
    [[ $name == [Qq]* ]] && qt_modules_of "$name"
  fi
  [ -n "$modules" ] || return 0
  [ "$allowed" = "*" ] && return
  for module in $modules; do
    [[ " $allowed " == *" $module "* ]] && return
  done
  report "$where" "<$name> is in $modules, which ${dir}/ may not use (allowed: $allowed)"
}

files=()
while IFS= read -r -d '' file; do
  files+=("${file#"$tree"/}")
done < <(find "$tree" -mindepth 1 \( -name '.*' -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune \
  -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' \) -print0 | sort -z)

# Folders without a rule first, then every include line of the rest, read by one grep.
checked=()
for file in "${files[@]}"; do
  longest_prefix "${file%/*}" "${!rule_roots[*]}"
  if [ -z "$best" ]; then
    report "$file" "no layer rule for ${file%/*}/: add the folder to scripts/check_layers.sh"
  else
    checked+=("$file")
  fi
done

include_form='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
while IFS= read -r hit; do
  [[ $hit =~ $include_form ]] || continue
  file=${BASH_REMATCH[1]} where="${BASH_REMATCH[1]}:${BASH_REMATCH[2]}"
  kind=${BASH_REMATCH[3]} name=${BASH_REMATCH[4]}
  dir=${file%/*}
  longest_prefix "$dir" "${!rule_roots[*]}"
  if [ "$kind" = '"' ]; then
    check_quoted "$where" "$dir" "${rule_roots[$best]}" "$name"
  else
    check_angle "$where" "$dir" "${rule_qt[$best]}" "$name"
  fi
done < <(cd "$tree" && [ ${#checked[@]} -eq 0 ] || grep -nHE '^[[:space:]]*#[[:space:]]*include' "${checked[@]}")

if [ "$violations" -gt 0 ]; then
  echo "check_layers: $violations include(s) break the layers"
  exit 1
fi
echo "check_layers: ${#files[@]} files follow the layers"
