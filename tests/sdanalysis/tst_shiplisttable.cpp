// The ship list as a table: columns, one row per vessel with its naming and count rules, number
// cells against text cells, and the CSV list of the batch mode.

#include "ShipListFixture.h"
#include "ShipListTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using ShipListFixture::make;
using ShipListFixture::Ship;

// Turns fixture ships into database entries and checks the table made from them: cell texts,
// number flags, row order, sorting and the CSV bytes. A Ship passes through make into a
// TShipDatabase, from which ShipListRows builds the rows, while WriteShipListCsv takes the
// database directly. The helpers texts and numberMask reduce a row to plain values that are easy
// to compare. The macro stands outside any namespace and before its first use, since rows_data
// puts whole Ship values into a test column. The tests share no state and can run in any order.
Q_DECLARE_METATYPE(ShipListFixture::Ship)

namespace {

QStringList texts(const TShipListRow& row)
{
    QStringList out;
    for (const TShipListCell& cell : row)
        out << cell.Text;
    return out;
}

// "1" where the cell is a number cell, "0" where it is text.
QString numberMask(const TShipListRow& row)
{
    // One character for each cell, in column order: "0100001100111" marks the MMSI, length, width
    // and the three counts as numbers.
    QString out;
    for (const TShipListCell& cell : row)
        out += cell.IsNumber ? u'1' : u'0';
    return out;
}

// The file is opened without text mode, so CRLF reaches the comparison unchanged on every
// platform. The marker keeps an unreadable file from passing as an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestShipListTable : public QObject {
    Q_OBJECT
private slots:
    void columns();
    void rows_data();
    void rows();
    void rowsFollowDatabaseOrder();
    void sortByColumn_data();
    void sortByColumn();
    void countColumnsExplained();
    void csv_data();
    void csv();
    void csvUnwritable();
};

void TestShipListTable::columns()
{
    QStringList titles;
    QList<int> widths;
    for (const TShipListColumn& c : ShipListColumns()) {
        titles << c.Title;
        widths << c.Width;
    }
    // The order is part of the check: other tests here reach the MMSI as cell 1, and the number
    // masks count on the same 13 positions.
    QCOMPARE(titles, QStringList({"Class", "MMSI", "Ship-Name", "Nav-Status", "Call-Sign", "Ship-Type", "Length",
                                  "Width", "Draught", "Destination", "#1#18", "#5#24", "#14"}));
    QCOMPARE(widths, QList<int>({30, 60, 150, 130, 60, 170, 50, 50, 50, 100, 30, 30, 30}));
}

void TestShipListTable::rows_data()
{
    QTest::addColumn<Ship>("ship");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("numbers");

    // The blanks that pad the name are kept in the cell. The draught 5.5 is not a number cell,
    // although sorting does place such a text by its value.
    QTest::newRow("class A, every field")
        << Ship{"A", "211234567", "NORDIC STAR         ", "moored", "DABC", "Cargo", "120", "20", "5.5", "HAMBURG", 3, 2, 1}
        << QStringList{"A", "211234567", "NORDIC STAR         ", "moored", "DABC", "Cargo", "120", "20", "5.5",
                       "HAMBURG", "3", "2", "1"}
        << "0100001100111";
    QTest::newRow("SART without a name is named by its MMSI")
        << Ship{"SART", "970123456", "", "", "", "", "", "", "", "", 2, 0, 4}
        << QStringList{"SART", "970123456", "SART 970123456", "", "", "", "", "", "", "", "2", "0", "4"}
        << "0100000000111";
    // The name given by the vessel wins over one built from the MMSI, even with the prefix 970.
    QTest::newRow("SART with a name keeps it")
        << Ship{"A", "970000007", "RESCUE", "", "", "", "", "", "", "", 0, 1, 0}
        << QStringList{"A", "970000007", "RESCUE", "", "", "", "", "", "", "", "0", "1", "0"} << "0100000000111";
    QTest::newRow("class B without part A has an empty name")
        << Ship{"B", "244000001", "", "", "", "", "n.a.", "n.a.", "", "", 1, 1, 0}
        << QStringList{"B", "244000001", "", "", "", "", "n.a.", "n.a.", "", "", "1", "1", "0"} << "0100000000111";
    // The digits 970 count only at the start of the MMSI; here they come third to fifth, so the
    // name stays empty.
    QTest::newRow("970 inside the MMSI is no SART")
        << Ship{"B", "209701234", "", "", "", "", "", "", "", "", 0, 0, 0}
        << QStringList{"B", "209701234", "", "", "", "", "", "", "", "", "0", "0", "0"} << "0100000000111";
    QTest::newRow("own ship counts its GPS track points")
        << Ship{"", "111111111", "Own Ship", "", "", "", "", "", "", "", 1440, 0, 0}
        << QStringList{"", "111111111", "Own Ship", "", "", "", "", "", "", "", "1440", "0", "0"} << "0100000000111";
    // A lone 0 is a number, but 07 and the MMSI 002111111 would lose their leading zeros as
    // numbers, so they stay text.
    QTest::newRow("leading zeros and non-digits stay text")
        << Ship{"A", "002111111", "", "", "", "", "0", "07", "> 25 m", "", 0, 0, 0}
        << QStringList{"A", "002111111", "", "", "", "", "0", "07", "> 25 m", "", "0", "0", "0"} << "0000001000111";
}

void TestShipListTable::rows()
{
    QFETCH(Ship, ship);
    QFETCH(QStringList, cells);
    QFETCH(QString, numbers);
    const std::vector<TShipListRow> rows = ShipListRows({make(ship)});
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(texts(rows[0]), cells);
    QCOMPARE(numberMask(rows[0]), numbers);
}

void TestShipListTable::rowsFollowDatabaseOrder()
{
    const std::vector<TShipListRow> rows = ShipListRows(ShipListFixture::mixedFleet());
    QStringList mmsis;
    for (const TShipListRow& r : rows)
        mmsis << r[1].Text;
    QCOMPARE(mmsis, QStringList({"111111111", "211234567", "970123456", "244000001"}));
    // An empty database gives no rows at all, not even one for the own ship.
    QVERIFY(ShipListRows({}).empty());
}

void TestShipListTable::sortByColumn_data()
{
    QTest::addColumn<QStringList>("values");
    // The sort order travels as an int and is cast back in sortByColumn().
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("sorted");
    // Numbers by value (not "1440" before "9"), texts regardless of case, numbers before texts,
    // empty cells last in both orders; equal keys keep their order.
    const QStringList counts{"9", "1440", "", "10", "0"};
    // Compared as texts, 1440 would stand before 9; by value the order is 0, 9, 10, 1440.
    QTest::newRow("counts ascending") << counts << int(Qt::AscendingOrder) << QStringList{"0", "9", "10", "1440", ""};
    QTest::newRow("counts descending") << counts << int(Qt::DescendingOrder) << QStringList{"1440", "10", "9", "0", ""};
    const QStringList mixed{"n.a.", "5.5", "", "12", "> 25 m", "0.8"};
    QTest::newRow("decimals and texts ascending")
        << mixed << int(Qt::AscendingOrder) << QStringList{"0.8", "5.5", "12", "> 25 m", "n.a.", ""};
    // Not simply the ascending list reversed: texts now precede numbers, but the empty cell is
    // still last.
    QTest::newRow("decimals and texts descending")
        << mixed << int(Qt::DescendingOrder) << QStringList{"n.a.", "> 25 m", "12", "5.5", "0.8", ""};
    QTest::newRow("names regardless of case")
        << QStringList{"nordic", "ALPHA", "", "Beta"} << int(Qt::AscendingOrder) << QStringList{"ALPHA", "Beta", "nordic", ""};
}

void TestShipListTable::sortByColumn()
{
    QFETCH(QStringList, values);
    QFETCH(int, order);
    QFETCH(QStringList, sorted);
    std::vector<TShipListRow> rows;
    for (const QString& v : values)
        rows.push_back({{QStringLiteral("A")}, {v}});
    // The rows are sorted in place by column 1. Column 0 holds the same text in every row and
    // cannot affect the order.
    SortShipListRows(rows, 1, Qt::SortOrder(order));
    QStringList got;
    for (const TShipListRow& r : rows)
        got << r[1].Text;
    QCOMPARE(got, sorted);
}

// The check works both ways: a count column without an explanation fails, and so does a plain
// column that has one.
void TestShipListTable::countColumnsExplained()
{
    // Titles made of message numbers say what they count; the plain titles need no word more.
    for (const TShipListColumn& c : ShipListColumns())
        QCOMPARE(c.Explanation.isEmpty(), !c.Title.startsWith(u'#'));
}

void TestShipListTable::csv_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << "NORDIC STAR" << QByteArray("NORDIC STAR");
    QTest::newRow("blanks stay unquoted") << "  PADDED  " << QByteArray("  PADDED  ");
    QTest::newRow("comma") << "SMITH, JOHN" << QByteArray("\"SMITH, JOHN\"");
    // A quote inside a field is written twice, and the whole field is put in quotes.
    QTest::newRow("quote doubled") << "THE \"BIG\" ONE" << QByteArray("\"THE \"\"BIG\"\" ONE\"");
    // The break inside the quotes stays a single LF; only the ends of records are CRLF.
    QTest::newRow("line break") << "TWO\nLINES" << QByteArray("\"TWO\nLINES\"");
    QTest::newRow("carriage return") << "A\rB" << QByteArray("\"A\rB\"");
    QTest::newRow("non-ASCII as UTF-8") << QString::fromUtf8("MØWE Ü") << QString::fromUtf8("MØWE Ü").toUtf8();
    // The field is quoted because it contains quotes, not because of the equals sign, and nothing
    // is put in front of it.
    QTest::newRow("formula text as it is") << "=HYPERLINK(\"x\")" << QByteArray("\"=HYPERLINK(\"\"x\"\")\"");
}

void TestShipListTable::csv()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    const TShipDatabase db{make({"A", "211234567", name.toStdString(), "moored", "", "", "n.a.", "20", "", "", 2, 1, 0})};
    QString error;
    QVERIFY2(WriteShipListCsv(path, db, &error), qPrintable(error));
    // Empty fields are written as nothing between two commas, without quotes. The header and the
    // last row both end with CRLF, and no byte order mark comes before the header.
    const QByteArray expected = "Class,MMSI,Ship-Name,Nav-Status,Call-Sign,Ship-Type,Length,Width,Draught,Destination,"
                                "#1#18,#5#24,#14\r\n"
                                "A,211234567,"
        + field + ",moored,,,n.a.,20,,,2,1,0\r\n";
    QCOMPARE(readAll(path), expected);
}

void TestShipListTable::csvUnwritable()
{
    QTemporaryDir dir;
    QString error;
    // The parent folders do not exist and are not created: the call returns false and leaves a
    // reason in error.
    QVERIFY(!WriteShipListCsv(dir.filePath("no/such/folder/list.csv"), ShipListFixture::mixedFleet(), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestShipListTable)
#include "tst_shiplisttable.moc"
