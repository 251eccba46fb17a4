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
    if (AnalysisCodec::IsSartMMSI(ship.MMSI))
        return QStringLiteral("SART ") + text(ship.MMSI);
    return {};
}

QString csvField(const QString& s)
{
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\r') && !s.contains(u'\n'))
        return s;
    QString quoted = s;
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
        {QStringLiteral("Destination"), 100}, {QStringLiteral("#1#18"), 30},    {QStringLiteral("#5#24"), 30},
        {QStringLiteral("#14"), 30},
    };
    return columns;
}

std::vector<TShipListRow> ShipListRows(const TShipDatabase& db)
{
    std::vector<TShipListRow> rows;
    rows.reserve(db.size());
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

    return WriteFileReplacing(path, [&](QIODevice& d) { return d.write(out) == out.size(); }, error);
}
