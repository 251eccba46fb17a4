#!/usr/bin/env bash
# The layer check must catch a wrong include, not only pass on today's tree: each case builds a
# small temporary tree, plants one include and expects the check's verdict and message.
#   tst_check_layers.sh CHECK_SCRIPT
set -euo pipefail
check=${1:?usage: tst_check_layers.sh CHECK_SCRIPT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Headers every case's tree starts with, one per library the cases reach for.
BASE_FILES="codec/AIS_Codec.h seams/core/TimeSource.h seams/dialogs/Dialogs.h serial/core/SerialPort.h
configtool/Controls.h configtool/pages/Page.h configtool/link/LinkSession.h configtool/traffic/ShipList.h
sdanalysis/UnitMain.h sdanalysis/index/LogIndex.h sdanalysis/core/BatchCommand.h"

# case | planted file | its text (\n = new line) | exit status | expected output
CASES='
clean tree                   | configtool/pages/Page.cpp       | #include "Controls.h"\n#include "LinkSession.h"\n#include <QLabel>\n#include <string> | 0 | files follow the layers
own subfolder by root        | configtool/FormMain.cpp         | #include "pages/Page.h"\n#include "ShipList.h"                             | 0 | files follow the layers
same folder, moc, comment    | codec/AIS_Texts.cpp             | #include "AIS_Codec.h"\n#include "AIS_Texts.moc"\n// #include <QString>      | 0 | files follow the layers
tests may include any root   | tests/x/tst_x.cpp               | #include "UnitMain.h"\n#include <QtWidgets/QLabel>                         | 0 | files follow the layers
Qt in the codec              | codec/AIS_Texts.cpp             | #include <string>\n#include <QString>                                      | 1 | codec/AIS_Texts.cpp:2: <QString> is in QtCore, which codec/ may not use
index includes a window      | sdanalysis/index/LogIndex.cpp   | #include "LogIndex.h"\n#include "UnitMain.h"                               | 1 | sdanalysis/index/LogIndex.cpp:2: "UnitMain.h" is a header of sdanalysis/, which sdanalysis/index/ may not include
frame logic includes window  | sdanalysis/core/BatchCommand.cpp | #include "UnitMain.h"                                                     | 1 | "UnitMain.h" is a header of sdanalysis/, which sdanalysis/core/ may not include
widget by module path        | configtool/link/Link.cpp        | #include <QtWidgets/QLabel>                                                | 1 | <QtWidgets/QLabel> is in QtWidgets, which configtool/link/ may not use
widget in traffic logic      | configtool/traffic/ShipList.cpp | #include <QTableView>                                                      | 1 | <QTableView> is in QtWidgets, which configtool/traffic/ may not use
Gui in the Core seams        | seams/core/TimeSource.cpp       | #include <QColor>                                                          | 1 | <QColor> is in QtGui, which seams/core/ may not use
dialogs in serial core       | serial/core/SerialPort.cpp      | #include "SerialPort.h"\n#include "Dialogs.h"                              | 1 | "Dialogs.h" is a header of seams/dialogs/, which serial/core/ may not include
link logic includes window   | configtool/link/Scan.cpp        | #include "Controls.h"                                                      | 1 | "Controls.h" is a header of configtool/, which configtool/link/ may not include
header by a parent root      | configtool/FormMain.h           | #include "link/LinkSession.h"                                              | 1 | "link/LinkSession.h" reaches configtool/link/ through configtool/: include it as "LinkSession.h"
header that is nowhere       | codec/AIS_Texts.cpp             | #include "Nowhere.h"                                                       | 1 | "Nowhere.h" is no header of codec/ or of its allowed roots
Qt in the codec tests        | tests/codec/tst_x.cpp           | #include <QTest>                                                           | 1 | <QTest> is in QtTest, which tests/codec/ may not use
folder without a rule        | newlib/Thing.cpp                | #include <string>                                                          | 1 | newlib/Thing.cpp: no layer rule for newlib/
'

trim() { sed -E 's/^[[:space:]]+//; s/[[:space:]]+$//' <<<"$1"; }

failures=0
while IFS='|' read -r name file text status expected; do
  name=$(trim "$name")
  [ -n "$name" ] || continue
  file=$(trim "$file") text=$(trim "$text") status=$(trim "$status") expected=$(trim "$expected")
  tree="$work/${name// /_}"
  for header in $BASE_FILES; do
    mkdir -p "$tree/$(dirname "$header")"
    : >"$tree/$header"
  done
  mkdir -p "$tree/$(dirname "$file")"
  printf '%b\n' "$text" >"$tree/$file"
  set +e
  output=$("$check" "$tree" 2>&1)
  got=$?
  set -e
  if [ "$got" != "$status" ] || [[ $output != *"$expected"* ]]; then
    echo "FAIL: $name: exit $got (wanted $status), output:"
    echo "$output" | sed 's/^/    /'
    echo "    wanted a line with: $expected"
    failures=$((failures + 1))
  else
    echo "PASS: $name"
  fi
done <<<"$CASES"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
