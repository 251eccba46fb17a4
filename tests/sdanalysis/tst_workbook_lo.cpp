// The workbook made by the real LibreOffice and read back with xlrd: cell values and types
// (formula-like and date-like names stay text), the yellow bold title row, the empty filter row,
// data from row 3 and the frozen rows. One export, as each start of the office costs seconds.

#include "ShipListFixture.h"
#include "Workbook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A single export of the mixed fleet is turned into JSON by an external Python reader, and the
// test compares that JSON piece by piece. readBack returns an empty object for each kind of
// failure, which the test checks before it looks at cells. In the cell table, row 0 holds the
// titles and row 1 the filter row, so vessel n, counted from 0, is at row n + 2.
QJsonObject readBack(const QString& xls)
{
    QProcess reader;
    reader.start("/usr/bin/python3", {qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/tests/sdanalysis/read_xls.py", xls});
    // A reader that does not start, runs over 60 seconds or exits with an error ends up here; its
    // error output goes to the test log.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        qWarning("read_xls.py: %s", reader.readAllStandardError().constData());
        return {};
    }
    // Output that is not valid JSON gives an empty object as well.
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// The expected form of one cell: cell("number", 120) gives ["number", 120], which differs from the
// text "120".
QJsonArray cell(const char* type, const QJsonValue& value)
{
    return QJsonArray{type, value};
}

} // namespace

class TestWorkbookLibreOffice : public QObject {
    Q_OBJECT
private slots:
    void exportReadBack();
};

void TestWorkbookLibreOffice::exportReadBack()
{
    const TWorkbookApplication app = FindWorkbookApplication();
    // A missing installation fails the test; it is not skipped.
    QVERIFY2(!app.Soffice.isEmpty() && !app.Python.isEmpty(), "LibreOffice Calc and python3-uno are needed (scripts/setup.sh)");
    QTemporaryDir dir;
    const QString xls = dir.filePath("Mappe_SD.xls");
    // The limit is in milliseconds, so the office has four minutes.
    const TWorkbookResult r = ExportWorkbook(ShipListFixture::mixedFleet(), xls, app, 240000);
    QVERIFY2(r.Status == TWorkbookStatus::Saved, qPrintable(r.Error));

    const QJsonObject book = readBack(xls);
    QVERIFY(!book.isEmpty());
    const QJsonArray cells = book["cells"].toArray();
    QCOMPARE(cells.size(), 6); // title, filter row, four vessels

    const QStringList titles{"Class", "MMSI", "Ship-Name", "Nav-Status", "Call-Sign", "Ship-Type", "Length",
                             "Width", "Draught", "Destination", "#1#18", "#5#24", "#14"};
    for (int c = 0; c < titles.size(); ++c) {
        QCOMPARE(cells[0][c].toArray(), cell("text", titles[c]));
        const QJsonObject s = book["titleStyle"][c].toObject();
        QVERIFY2(s["bold"].toBool() && s["points"].toDouble() == 14 && s["vcentre"].toBool(), qPrintable(titles[c]));
        QCOMPARE(s["fill"].toArray(), QJsonArray({255, 255, 0}));
        // Only the type is compared, as an empty cell's value does not matter here.
        QCOMPARE(cells[1][c].toArray()[0], QJsonValue("empty"));
    }

    // Row 3 is the second vessel. Its length 120 arrives as a number, while the draught 5.5 and
    // the destination 3-4 must stay text.
    const QJsonArray cargo = cells[3].toArray();
    QCOMPARE(cargo[0].toArray(), cell("text", "A"));
    QCOMPARE(cargo[1].toArray(), cell("number", 211234567));
    QCOMPARE(cargo[2].toArray(), cell("text", "=HYPERLINK(\"http://x\")"));
    QCOMPARE(cargo[3].toArray(), cell("text", "moored"));
    QCOMPARE(cargo[6].toArray(), cell("number", 120));
    QCOMPARE(cargo[7].toArray(), cell("number", 20));
    QCOMPARE(cargo[8].toArray(), cell("text", "5.5"));
    QCOMPARE(cargo[9].toArray(), cell("text", "3-4"));
    QCOMPARE(cargo[10].toArray(), cell("number", 3));
    QCOMPARE(cargo[11].toArray(), cell("number", 2));
    QCOMPARE(cargo[12].toArray(), cell("number", 0));
    QCOMPARE(cells[2][2].toArray(), cell("text", "Own Ship"));
    QCOMPARE(cells[2][10].toArray(), cell("number", 5));
    QCOMPARE(cells[4][2].toArray(), cell("text", "SART 970123456"));
    QCOMPARE(cells[4][12].toArray(), cell("number", 4));
    // A vessel without a name leaves a truly empty cell, not a text cell with nothing in it.
    QCOMPARE(cells[5][2].toArray()[0], QJsonValue("empty"));
    QCOMPARE(cells[5][6].toArray(), cell("text", "n.a."));
    QCOMPARE(book["dataStyle"]["bold"].toBool(), false);

    QVERIFY(book["frozen"].toBool());
    // The title row and the filter row stay in view while the vessels scroll.
    QCOMPARE(book["frozenRows"].toInt(), 2);
    QCOMPARE(book["frozenColumns"].toInt(), 0);
    // Filter buttons on row 2 from column A, over the data below.
    const QJsonArray filter = book["filter"].toArray();
    // Rows and columns count from 0 and the ends are one past the last: rows 1 to 6 take in the
    // filter row and four vessels. The column end may lie beyond the 13 columns in use.
    QCOMPARE(filter.size(), 4);
    QCOMPARE(filter[0].toInt(), 1);
    QCOMPARE(filter[1].toInt(), 6);
    QCOMPARE(filter[2].toInt(), 0);
    QVERIFY(filter[3].toInt() >= 13);
}

// No widgets are used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestWorkbookLibreOffice)
#include "tst_workbook_lo.moc"
