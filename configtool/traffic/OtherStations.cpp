/*
 * Keeps the latest report of base stations, aids to navigation and SAR aircraft for the plot.
 * add() takes a line through sentence parsing, fragment joining and decoding, then finds or
 * creates the station's entry and fills it, with range and bearing from Place(). Fragments wait in
 * the object between calls, so all lines must pass through the same one in the order received.
 * Entries are not removed here; lastReport tells their age.
 */
#include "OtherStations.h"

#include "ShipList.h"
#include "TargetPlot.h"

namespace {

constexpr int32_t kLonNotAvailable = 181 * 600000;
constexpr int32_t kLatNotAvailable = 91 * 600000;

// Range and bearing by the grid's own rule, so the plot places these as it places vessels.
void Place(OtherStation& s, int32_t lon, int32_t lat, const TGeoCoor& own, bool validFix)
{
    // Cleared first, so a report without a usable position does not keep the range of an earlier
    // one.
    s.rangeNm.reset();
    s.bearingDeg.reset();
    // Positions count 600000 to the degree: the limits are 180 and 90 degrees, and a latitude of
    // 31500000 becomes "52.500000".
    if (lon == kLonNotAvailable || lat == kLatNotAvailable || lon < -108000000 || lon > 108000000
        || lat < -54000000 || lat > 54000000)
        return;
    const TGeoCoor at{QString::number(lat / 600000.0, 'f', 6), QString::number(lon / 600000.0, 'f', 6)};
    s.rangeNm = TargetPlot::leadingNumber(CalcRange(own, at, validFix));
    s.bearingDeg = TargetPlot::leadingNumber(CalcBearing(own, at, validFix));
}

} // namespace

// The same MMSI under another kind gets its own entry. The reference holds only until the next
// call, as a new entry may move the vector.
OtherStation& OtherStations::entry(uint32_t mmsi, OtherStation::Kind kind)
{
    const QString id = QString::number(mmsi);
    for (OtherStation& s : m_list)
        if (s.mmsi == id && s.kind == kind)
            return s;
    OtherStation& s = m_list.emplace_back();
    s.mmsi = id;
    s.kind = kind;
    return s;
}

bool OtherStations::add(const QString& line, const TGeoCoor& own, bool validFix, double now)
{
    const QByteArray bytes = line.toLatin1();
    std::string_view payload;
    int fill = 0;
    if (!ParseVdmSentence(std::string_view(bytes.constData(), std::size_t(bytes.size())), m_sentence)
        || !m_fragments.add(m_sentence, payload, fill) || !DecodeAis(payload, fill, m_message))
        return false;
    const TAisMessage& m = m_message;
    // AIS type 11 has the layout of type 4 but comes from mobile stations, hence the type test.
    if (const auto* b = std::get_if<TAisBaseStation>(&m.body); b && m.type == 4) {
        OtherStation& s = entry(m.mmsi, OtherStation::Kind::BaseStation);
        Place(s, b->lon, b->lat, own, validFix);
        s.lastReport = now;
        return true;
    }
    if (const auto* a = std::get_if<TAisAidToNavigation>(&m.body)) {
        OtherStation& s = entry(m.mmsi, OtherStation::Kind::AidToNavigation);
        const std::string_view name = a->name.shown();
        s.name = QString::fromLatin1(name.data(), qsizetype(name.size()));
        s.virtualAid = a->virtualAid;
        Place(s, a->lon, a->lat, own, validFix);
        s.lastReport = now;
        return true;
    }
    if (const auto* r = std::get_if<TAisSarAircraft>(&m.body)) {
        OtherStation& s = entry(m.mmsi, OtherStation::Kind::SarAircraft);
        // 4095 means no altitude; 4094 is kept as a number and flagged as "or higher".
        s.altitudeM = r->alt == 4095 ? std::nullopt : std::optional<int>(int(r->alt));
        s.altitudeHigher = r->alt == 4094;
        s.sog = r->speed >= 1023 ? std::nullopt : std::optional<double>(r->speed);
        // The course comes in tenths of a degree: 1234 gives 123.4, and 3600 or more gives none.
        s.cog = r->course >= 3600 ? std::nullopt : std::optional<double>(r->course / 10.0);
        Place(s, r->lon, r->lat, own, validFix);
        s.lastReport = now;
        return true;
    }
    return false;
}
