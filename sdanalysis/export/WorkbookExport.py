"""Builds the ship list workbook in LibreOffice Calc over UNO and stores it as .xls.

Started by the analysis program (export/Workbook.cpp) with LibreOffice's Python:
    WorkbookExport.py SOFFICE DATA_JSON OUT_XLS PROFILE_DIR PIPE_NAME
DATA_JSON holds {"titles": [13 texts], "rows": [[cell, ...], ...]}, a cell being a JSON number
(written as a number) or a string (written as text, never parsed as a formula or a date).
Exit status: 0 saved, 3 no Python bridge to LibreOffice, 1 anything else (reason on stderr).
The office runs in its own process group, announced on stdout as "office-pgid N", so the caller
can end it even when this script is killed; the script ends it itself on every path.
"""

import json
import os
import re
import signal
import subprocess
import sys
import time

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.table import CellRangeAddress
except ImportError:
    sys.exit(3)

CONNECT_SECONDS = 60
QUIT_SECONDS = 10
TITLE_YELLOW = 0xFFFF00
BOLD = 150.0  # com.sun.star.awt.FontWeight.BOLD
VERT_CENTER = 2  # com.sun.star.table.CellVertJustify2.CENTER

PROFILE_ITEMS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>{version}</value></prop></item>
</oor:items>
"""


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def seed_profile(soffice, profile):
    # A new profile that does not know the product version makes the office run its first-start
    # checks, which cost seconds on every export.
    program = os.path.dirname(os.path.realpath(soffice))
    main_xcd = os.path.join(program, os.pardir, "share", "registry", "main.xcd")
    try:
        with open(main_xcd, encoding="utf-8") as f:
            found = re.search(r'<prop oor:name="ooSetupVersion">\s*<value>([^<]+)</value>', f.read())
    except OSError:
        found = None
    if not found:
        return
    user = os.path.join(profile, "user")
    os.makedirs(user, exist_ok=True)
    with open(os.path.join(user, "registrymodifications.xcu"), "w", encoding="utf-8") as f:
        f.write(PROFILE_ITEMS.format(version=found.group(1)))


def start_office(soffice, profile, pipe):
    office = subprocess.Popen(
        [soffice, "--headless", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
         "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
         "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    print("office-pgid %d" % office.pid, flush=True)
    return office


def connect(office, pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + CONNECT_SECONDS
    while True:
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:
            if office.poll() is not None:
                raise RuntimeError("LibreOffice ended at start (status %d)" % office.returncode)
            if time.monotonic() > deadline:
                raise RuntimeError("LibreOffice did not answer within %d s" % CONNECT_SECONDS)
            time.sleep(0.05)


def build_sheet(doc, titles, rows):
    sheet = doc.Sheets.getByIndex(0)
    columns = len(titles)
    for c, text in enumerate(titles):
        sheet.getCellByPosition(c, 0).setString(text)
    title = sheet.getCellRangeByPosition(0, 0, columns - 1, 0)
    title.CharWeight = BOLD
    title.CharHeight = 14
    title.VertJustify = VERT_CENTER
    title.IsCellBackgroundTransparent = False
    title.CellBackColor = TITLE_YELLOW

    # Row 2 stays empty; the data start in row 3. Strings in a data array are stored as text,
    # never read as formulas, dates or numbers.
    if rows:
        data = tuple(tuple(cell if isinstance(cell, str) else float(cell) for cell in row) for row in rows)
        sheet.getCellRangeByPosition(0, 2, columns - 1, 1 + len(rows)).setDataArray(data)

    # The filter buttons sit on the empty row 2 (A to N) and filter the rows below.
    area = CellRangeAddress()
    area.Sheet = 0
    area.StartColumn, area.StartRow = 0, 1
    area.EndColumn, area.EndRow = 13, 1 + max(len(rows), 1)
    ranges = doc.getPropertyValue("UnnamedDatabaseRanges")  # a named range would not reach the .xls file
    ranges.setByTable(area)
    ranges.getByTable(0).AutoFilter = True

    for c in range(14):
        sheet.getColumns().getByIndex(c).OptimalWidth = True
    doc.getCurrentController().freezeAtPosition(0, 2)


def export(soffice, data_path, out_path, profile, pipe):
    with open(data_path, encoding="utf-8") as f:
        data = json.load(f)
    seed_profile(soffice, profile)
    office = start_office(soffice, profile, pipe)
    desktop = None
    try:
        ctx = connect(office, pipe)
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        # Not hidden: the .xls filter writes frozen panes only from a document with a real view.
        doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, ())
        try:
            build_sheet(doc, data["titles"], data["rows"])
            doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(out_path)),
                           (prop("FilterName", "MS Excel 97"), prop("Overwrite", True)))
        finally:
            doc.close(True)
    finally:
        stop_office(office, desktop)


def stop_office(office, desktop):
    if desktop is not None:
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
    try:
        office.wait(QUIT_SECONDS)
    except subprocess.TimeoutExpired:
        pass
    try:
        os.killpg(office.pid, signal.SIGKILL)  # helpers the office started may outlive it
    except OSError:
        pass
    office.wait()


def main(argv):
    if len(argv) != 6:
        print("usage: WorkbookExport.py SOFFICE DATA_JSON OUT_XLS PROFILE_DIR PIPE_NAME", file=sys.stderr)
        return 1
    try:
        export(*argv[1:])
    except Exception as e:  # UNO raises its own exception types; the caller needs the reason only
        print("%s: %s" % (type(e).__name__, getattr(e, "Message", None) or e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
