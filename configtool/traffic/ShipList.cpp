/*
 * Holds the received vessels as a Qt table model and works out their range, bearing and age. Each
 * vessel has an entry in m_list and a row of texts in m_cells, tied by position: entry i belongs
 * to cell row i + 1, which is model row i. m_index leads from the MMSI to the entry. AddDynamic()
 * and AddStatic() fill a vessel's row from the two kinds of report, and Update_Rx_LastReport() has
 * to be called regularly to drop silent vessels and recompute the rest.
 */
#include "ShipList.h"

#include "AIS_Texts.h"
#include "LogLine.h"
#include "NumberText.h"

#include <QDateTime>
#include <cmath>

// Titles and widths are matched to the cells by position, so a new or moved column has to change
// in both arrays and in the column constants used as row[...]. VendorID is filled but has width 0.
const std::array<const char*, Spalten> GridTitle{"C.", "MMSI", "Ship Name", "Call Sign", "SOG", "COG", "Latitude",
    "Longitude", "Last Report", "VendorID", "Bearing", "Range", "Dimensions", "Vessel Type", "Nav-Status", "Lat-Value",
    "Lon-Value"};
const std::array<qint32, Spalten> GridColWid{25, 60, 150, 55, 40, 40, 85, 85, 65, 0, 40, 40, 70, 200, 150, 50, 50};

namespace {

const QString NA = QStringLiteral("n.a.");

bool number(const QString& text, double* value)
{
    const QByteArray bytes = text.toLatin1();
    return ParseFloat(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), *value);
}

// The four coordinates in minutes of arc, or false when a range or bearing cannot be given.
struct Minutes {
    double lat1, lon1, lat2, lon2;
};
bool minutesOf(const TGeoCoor& own, const TGeoCoor& target, bool validFix, Minutes* m)
{
    if (own.Lat.isEmpty() || own.Lon.isEmpty() || target.Lat.isEmpty() || target.Lon.isEmpty() || target.Lat == NA
        || target.Lon == NA)
        return false;
    if (!number(own.Lat, &m->lat1) || !number(own.Lon, &m->lon1) || !number(target.Lat, &m->lat2)
        || !number(target.Lon, &m->lon2))
        return false;
    // In minutes the limits are 5400 for 90 degrees and 10800 for 180. The "not available" values
    // 91 and 181 give 5460 and 10860 and so fail here.
    m->lat1 *= 60;
    m->lon1 *= 60;
    m->lat2 *= 60;
    m->lon2 *= 60;
    return m->lat1 <= 5400 && m->lat2 <= 5400 && m->lon1 <= 10800 && m->lon2 <= 10800 && validFix;
}

// Longitude difference (minutes) taken the short way round, so targets across the 180th
// meridian are as near as they are.
double eastOf(double from, double to)
{
    // From 179 to -179 degrees the plain difference is -21480 minutes; adding a full circle of
    // 21600 gives 120, two degrees eastward.
    double d = std::fmod(to - from, 21600.0);
    if (d > 10800)
        d -= 21600;
    else if (d < -10800)
        d += 21600;
    return d;
}

constexpr double Rad = M_PI / 180.0;

QString ageText(double days)
{
    AgeParts age = ageParts(days);
    if (age.seconds.size() == 1)
        age.seconds.prepend(QLatin1Char('0'));
    return QString::number(age.minutes) + QLatin1Char(':') + age.seconds;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// Treats the area as flat: a minute of latitude is one nautical mile, and a minute of longitude
// shrinks with the cosine of the own latitude. At 60 degrees north, a target 60 minutes to the
// east is 30 miles away. The approximation gets coarser with distance.
QString CalcRange(const TGeoCoor& own, const TGeoCoor& target, bool validFix)
{
    Minutes m;
    if (!minutesOf(own, target, validFix, &m))
        return NA;
    const double dx = std::cos(m.lat1 / 60.0 * Rad) * eastOf(m.lon2, m.lon1);
    const double dy = m.lat1 - m.lat2;
    return QString::fromStdString(FixedText(std::sqrt(dx * dx + dy * dy), 4, 1));
}

QString CalcBearing(const TGeoCoor& own, const TGeoCoor& target, bool validFix)
{
    Minutes m;
    if (!minutesOf(own, target, validFix, &m))
        return NA;
    // Here the sign matters: own position first, so that east is positive.
    const double dx = std::cos(m.lat1 / 60.0 * Rad) * eastOf(m.lon1, m.lon2);
    const double dy = m.lat2 - m.lat1;
    // atan() covers only half a circle, so q adds the offset of the quadrant. With dx = -1 and dy
    // = 1 it yields -45 degrees, and the 360 added gives 315. For dy = 0 the angle is q alone,
    // which avoids the division; two equal positions thus read 90.
    double q = 0;
    if (dx >= 0 && dy > 0)
        q = 0;
    else if (dx >= 0 && dy == 0)
        q = M_PI / 2;
    else if (dy < 0)
        q = M_PI;
    else if (dx < 0 && dy == 0)
        q = 3 * M_PI / 2;
    else
        q = 2 * M_PI;
    const double angle = dy != 0 ? std::atan(dx / dy) + q : q;
    const double degrees = angle * 180.0 / M_PI;
    if (degrees > 360)
        return NA;
    return QString::fromStdString(FixedText(degrees, 3, 0));
}

bool EvalAisLine(const QString& Data, T_NMEA_VD& vd)
{
    const QByteArray bytes = Data.toLatin1();
    return Eval_NMEA_Sentence(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), vd);
}

AgeParts ageParts(double days)
{
    // A day has 1440 minutes; the whole ones are cut off and the rest becomes seconds, so 2.5
    // minutes give 2 and "30".
    const double minutes = days * 1440.0;
    const double whole = std::trunc(minutes);
    return {static_cast<qint64>(whole), QString::fromStdString(FixedText((minutes - whole) * 60.0, 2, 0))};
}

// Days with the time as a fraction, noon adding 0.5, so that ages are plain differences.
// Converting to UTC first keeps local time out of them.
double toDays(const QDateTime& utc)
{
    const QDateTime u = utc.toUTC();
    return DayNumber(u.date().year(), u.date().month(), u.date().day()) + u.time().msecsSinceStartOfDay() / 86400000.0;
}

// Cell row 0 is never shown by the model; rows 1 and 2 start blank.
ShipGrid::ShipGrid() : m_cells(3) { }

// Returns the cell row, one more than the index in m_list. The first vessel takes the blank row 1
// that is already there; later ones add a row to the table.
int ShipGrid::findOrCreateRow(const std::string& mmsi)
{
    const QString key = text(mmsi);
    if (m_list.empty()) {
        m_list.resize(1);
        m_index.clear();
        m_index.insert(key, 0);
        return 1;
    }
    if (const auto it = m_index.constFind(key); it != m_index.constEnd())
        return *it + 1;
    m_list.emplace_back();
    m_index.insert(key, static_cast<int>(m_list.size()) - 1);
    setRowCount(RowCount() + 1);
    return static_cast<int>(m_list.size());
}

void ShipGrid::AddDynamic(const TDynamic& ShipData, const TGeoCoor& own, bool validFix, double now)
{
    // Look the row up before taking references: a new vessel can reallocate both vectors.
    const int r = findOrCreateRow(ShipData.MMSI);
    TStatic& entry = m_list[r - 1];
    entry.MMSI = ShipData.MMSI;
    entry.LastReport = now;
    Row& row = m_cells[r];
    const TGeoCoor target{text(ShipData.Lat), text(ShipData.Lon)};
    row[LastRep] = QStringLiteral("0:00");
    row[AISClass] = text(ShipData.AISclass);
    row[MMSI] = text(ShipData.MMSI);
    row[SOG] = text(ShipData.Speed) + QStringLiteral(" kn");
    row[Lon] = text(Lon2DegMin(ShipData.Lon));
    // The plain coordinates are kept in cells of their own because Update_Rx_LastReport() reads
    // them back to recompute range and bearing.
    row[Lon_Val] = target.Lon;
    row[Lat] = text(Lat2DegMin(ShipData.Lat));
    row[Lat_Val] = target.Lat;
    row[Range] = CalcRange(own, target, validFix) + QStringLiteral(" nm");
    row[Bearing] = CalcBearing(own, target, validFix) + QStringLiteral("°");
    row[COG] = text(ShipData.COG) + QStringLiteral("°");
    row[NavStatus] = text(ShipData.NavStatus);
    rowChanged(r);
}

void ShipGrid::AddStatic(TStatic ShipData, double now)
{
    const int r = findOrCreateRow(ShipData.MMSI);
    TStatic& entry = m_list[r - 1];
    // The entry is replaced whole and ShipData is moved from, so everything below reads `entry`.
    entry = std::move(ShipData);
    entry.aPlot.clear();
    entry.LastReport = now;
    Row& row = m_cells[r];
    row[MMSI] = text(entry.MMSI);
    row[LastRep] = QStringLiteral("0:00");
    // An empty field leaves its cell alone, so a report with only the name does not wipe a call
    // sign shown earlier.
    if (!entry.CallSign.empty())
        row[CallSign] = text(entry.CallSign);
    if (!entry.ShipName.empty())
        row[ShipName] = text(entry.ShipName);
    if (!entry.ShipsType.empty())
        row[ShipType] = text(entry.ShipsType);
    if (!entry.VendorID.empty())
        row[VendID] = text(entry.VendorID);
    if (!entry.Dimension.Laenge.empty())
        row[Dimension] = text(entry.Dimension.Laenge) + QStringLiteral("m / ") + text(entry.Dimension.Breite)
            + QStringLiteral("m");
    rowChanged(r);
}

void ShipGrid::Update_Rx_LastReport(const TGeoCoor& own, bool validFix, double now)
{
    if (m_list.empty())
        return;
    bool removed = false;
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        // More than 10 minutes without a report removes the vessel. The absolute value makes a
        // clock set back count like one set forward.
        if (std::abs(now - m_list[i].LastReport) * 1440.0 <= 10.0)
            continue;
        // The entries behind move up one place, and so do their rows; the row of the old last
        // entry is cleared.
        const std::size_t oldLength = m_list.size();
        m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(i));
        // With three entries and the first one removed, rows 2 and 3 move to 1 and 2 and row 3 is
        // blanked. The rows must move before setRowCount() cuts the table.
        for (std::size_t r = i + 1; r < oldLength; ++r)
            m_cells[r] = std::move(m_cells[r + 1]);
        m_cells[oldLength] = Row{};
        setRowCount(static_cast<int>(m_list.size()) + 2);
        removed = true;
        // The entry that moved into the freed place is looked at in the next pass.
    }
    // Removal shifts the positions m_index holds; left as they were, the next report would land in
    // another vessel's row.
    if (removed)
        reindex();
    for (std::size_t n = 0; n < m_list.size(); ++n) {
        Row& row = m_cells[n + 1];
        row[LastRep] = ageText(std::abs(now - m_list[n].LastReport));
        // Recomputed for silent targets too, since the own position may have moved. A vessel known
        // only from static data has empty coordinates here and reads "n.a.".
        const TGeoCoor target{row[Lat_Val], row[Lon_Val]};
        row[Bearing] = CalcBearing(own, target, validFix) + QStringLiteral("°");
        row[Range] = CalcRange(own, target, validFix) + QStringLiteral(" nm");
    }
    if (RowCount() > 1)
        emit dataChanged(index(0, 0), index(RowCount() - 2, Spalten - 1));
}

// Forgets the vessels but leaves cells and row count as they are; Delete() clears the table as
// well.
void ShipGrid::Reset_ShipList()
{
    m_list.clear();
    m_index.clear();
}

void ShipGrid::Delete()
{
    // Blanked before the cut to three rows, because rows 1 and 2 remain and would still show old
    // vessels.
    for (Row& row : m_cells)
        if (&row != &m_cells.front())
            row = Row{};
    setRowCount(3);
    Reset_ShipList();
    emit dataChanged(index(0, 0), index(RowCount() - 2, Spalten - 1));
}

void ShipGrid::reindex()
{
    m_index.clear();
    for (std::size_t i = 0; i < m_list.size(); ++i)
        m_index.insert(text(m_list[i].MMSI), static_cast<int>(i));
}

void ShipGrid::setRowCount(int rows)
{
    const int current = RowCount();
    if (rows > current) {
        // Model rows are one less than cell rows: growing from 3 to 4 inserts model row 2, and
        // shrinking from 5 to 4 removes model row 3. Qt requires the begin and end calls around
        // the resize.
        beginInsertRows({}, current - 1, rows - 2);
        m_cells.resize(static_cast<std::size_t>(rows));
        endInsertRows();
    } else if (rows < current) {
        beginRemoveRows({}, rows - 1, current - 2);
        m_cells.resize(static_cast<std::size_t>(rows));
        endRemoveRows();
    }
}

void ShipGrid::rowChanged(int row) { emit dataChanged(index(row - 1, 0), index(row - 1, Spalten - 1)); }

// A valid parent has no children, as Qt expects of a flat table.
int ShipGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount() - 1; }

int ShipGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Spalten; }

QVariant ShipGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString& value = m_cells[static_cast<std::size_t>(index.row()) + 1][static_cast<std::size_t>(index.column())];
    if (role == Qt::DisplayRole)
        return value;
    if (role == Qt::TextAlignmentRole && !value.isEmpty())
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant ShipGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < Spalten) {
        // The titles come from GridTitle, not from cell row 0.
        if (role == Qt::DisplayRole)
            return QString::fromUtf8(GridTitle[static_cast<std::size_t>(section)]);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    return {};
}
