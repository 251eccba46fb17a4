/*
 * Turns the ship database into rows of text cells, and writes them as CSV or reorders them by a
 * column. ShipListColumns gives the titles and ShipListRows the cells, tied together only by
 * position, so both must change together. WriteShipListCsv builds the whole table in memory and
 * hands it to WriteFileReplacing. Sorting works on the rows it is given and needs no database;
 * nothing is shared between calls except the fixed column list.
 */
#include "ShipListTable.h"
#include "ReplaceFile.h"

#include <algorithm>

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// A number cell only when the text reads back as the same digits, so "n.a." and MMSIs with
// leading zeros stay text and nothing is lost in the workbook.
TShipListCell numberCell(const QString& s)
{
    // Fifteen digits is the longest length at which a double holds every integer exactly, which
    // matters once the cell becomes a number. "0" and "123" pass; "0123" and "12.5" stay text.
    const bool plainDigits = !s.isEmpty() && s.size() <= 15 && (s == QLatin1String("0") || !s.startsWith(u'0'))
        && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return {s, plainDigits};
}

TShipListCell countCell(qsizetype n)
{
    return {QString::number(n), true};
}

QString shipName(const AnalysisCodec::TStatic& ship)
{
    if (!ship.ShipName.empty())
        return text(ship.ShipName);
    // A nameless vessel that is no SART stays blank here, unlike in TrackDisplayName, which falls
    // back to the MMSI.
    if (AnalysisCodec::IsSartMMSI(ship.MMSI))
        return QStringLiteral("SART ") + text(ship.MMSI);
    return {};
}

QString csvField(const QString& s)
{
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\r') && !s.contains(u'\n'))
        return s;
    QString quoted = s;
    // Quotes are doubled before the outer pair is added, otherwise that pair would be doubled too:
    // A "B" becomes "A ""B""".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void appendCsvLine(QByteArray& out, const QStringList& fields)
{
    QStringList cells;
    for (const QString& f : fields)
        cells << csvField(f);
    out += cells.join(u',').toUtf8();
    out += "\r\n";
}

} // namespace

const std::vector<TShipListColumn>& ShipListColumns()
{
    static const std::vector<TShipListColumn> columns = {
        {QStringLiteral("Class"), 30},      {QStringLiteral("MMSI"), 60},       {QStringLiteral("Ship-Name"), 150},
        {QStringLiteral("Nav-Status"), 130}, {QStringLiteral("Call-Sign"), 60},  {QStringLiteral("Ship-Type"), 170},
        {QStringLiteral("Length"), 50},     {QStringLiteral("Width"), 50},      {QStringLiteral("Draught"), 50},
        {QStringLiteral("Destination"), 100},
        {QStringLiteral("#1#18"), 30,
            QStringLiteral("Track points: positions from messages 1, 2, 3 and 18 (own ship: also GPS fixes)")},
        {QStringLiteral("#5#24"), 30, QStringLiteral("Static data received: messages 5 and 24 part B")},
        {QStringLiteral("#14"), 30, QStringLiteral("Safety messages received: message 14")},
    };
    return columns;
}

std::vector<TShipListRow> ShipListRows(const TShipDatabase& db)
{
    std::vector<TShipListRow> rows;
    rows.reserve(db.size());
    // By reference, because the test below recognises the first entry by its address, which a copy
    // would not share.
    for (const AnalysisCodec::TStatic& ship : db) {
        // The own entry stays empty (no MMSI, no track) when the log held no own fix or report.
        if (ship.MMSI.empty() && ship.aPlot.empty() && &ship == &db.front())
            continue;
        rows.push_back({
            {text(ship.AISclass)},
            numberCell(text(ship.MMSI)),
            {shipName(ship)},
            {text(ship.NavStatus)},
            {text(ship.CallSign)},
            {text(ship.ShipsType)},
            numberCell(text(ship.Dimension.Laenge)),
            numberCell(text(ship.Dimension.Breite)),
            {text(ship.Draught)},
            {text(ship.Destination)},
            countCell(qsizetype(ship.aPlot.size())),
            countCell(ship.Num_Msg5),
            countCell(ship.Num_Msg14),
        });
    }
    return rows;
}

void SortShipListRows(std::vector<TShipListRow>& rows, int column, Qt::SortOrder order)
{
    // Empty cells last, then numbers before texts; within a kind by value.
    struct Key {
        int kind = 2; // 0 number, 1 text, 2 empty
        double number = 0;
        QString text;
    };
    const auto keyOf = [column](const TShipListRow& row) {
        Key k;
        // A missing column or a short row counts as empty, so an unusable column number makes all
        // keys equal and leaves the order unchanged.
        if (column < 0 || std::size_t(column) >= row.size() || row[std::size_t(column)].Text.trimmed().isEmpty())
            return k;
        const QString& t = row[std::size_t(column)].Text;
        bool ok = false;
        k.number = t.trimmed().toDouble(&ok);
        k.kind = ok ? 0 : 1;
        k.text = t;
        return k;
    };
    // Each key is computed once, and the index beside it finds the row again after sorting.
    std::vector<std::pair<Key, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(keyOf(rows[i]), i);
    const bool descending = order == Qt::DescendingOrder;
    // Descending swaps the strict comparisons instead of reversing the result, so ties keep their
    // order: 9, 10, abc and an empty cell come out as abc, 10, 9, empty.
    std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
        const Key &x = a.first, &y = b.first;
        if (x.kind == 2 || y.kind == 2)
            return x.kind < y.kind; // empty last whatever the order
        if (x.kind != y.kind)
            return descending ? x.kind > y.kind : x.kind < y.kind;
        if (x.kind == 0)
            return descending ? y.number < x.number : x.number < y.number;
        const int c = QString::compare(x.text, y.text, Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    std::vector<TShipListRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keys)
        sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
}

bool WriteShipListCsv(const QString& path, const TShipDatabase& db, QString* error)
{
    QByteArray out;
    QStringList titles;
    for (const TShipListColumn& column : ShipListColumns())
        titles << column.Title;
    appendCsvLine(out, titles);
    for (const TShipListRow& row : ShipListRows(db)) {
        QStringList fields;
        for (const TShipListCell& cell : row)
            fields << cell.Text;
        appendCsvLine(out, fields);
    }

    // A short write counts as a failure, so the incomplete file is not committed.
    return WriteFileReplacing(path, [&](QIODevice& d) { return d.write(out) == out.size(); }, error);
}
