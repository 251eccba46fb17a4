/*
 * Builds a fleet from a seed, then turns each tick into one second of movement and the AIS
 * sentences due in it. tick() moves a vessel, lets reports() decide what it sends, and applies the
 * range filter last, so a vessel's state advances even when its sentences are held back. Random
 * draws happen while the fleet is built and not afterwards; from then on the output follows from
 * the second counter and the own position. reports() takes its message values from aisVessel() and
 * switches the channel with each message, while the sequence number of the two-fragment messages
 * is shared by the whole fleet.
 */
#include "TrafficGenerator.h"

#include "GeneratedSentences.h"

#include <cmath>

namespace {

// Kinds of vessel the generator draws from: AIS class, ship type, typical length and beam,
// speed range and navigational status.
struct VesselKind {
    bool classA;
    int shipType;
    int length, beam;
    double minSog, maxSog;
    int navStatus;
};

// Speed is drawn between minSog and maxSog. The anchored row has 0 for both, so its vessels get
// exactly 0, which later selects the slower report interval and a heading of 511.
constexpr VesselKind Kinds[] = {
    {true, 70, 190, 28, 10, 16, 0},   // cargo
    {true, 80, 230, 40, 9, 14, 0},    // tanker
    {true, 60, 120, 20, 14, 20, 0},   // passenger ferry
    {true, 52, 32, 10, 4, 10, 0},     // tug
    {true, 30, 24, 7, 3, 8, 7},       // fishing, engaged in fishing
    {true, 70, 140, 22, 0, 0, 1},     // cargo at anchor
    {false, 36, 12, 4, 4, 7, 15},     // sailing yacht
    {false, 37, 14, 4, 6, 20, 15},    // motor yacht
    {false, 37, 9, 3, 3, 12, 15},     // small pleasure craft
};

constexpr const char* ClassANames[] = {
    "NORDIC STAR", "BALTIC TRADER", "HANSA EXPRESS", "KIELER FOERDE", "MARE AURUM", "OSTSEE PIONEER",
    "STENA NAVIGATOR", "ATLANTIC ROSE", "JUTLAND BAY", "POLARIS", "VIKING GRACE", "ELBE CARRIER",
};
constexpr const char* ClassBNames[] = {
    "SEA GULL", "WINDSPIEL", "LUV UND LEE", "BLUE MOON", "ALBATROS", "FREYA", "HOLLY", "MOEWE II",
    "SEASTAR", "KAROLINE", "SILVER WIND", "NORDLICHT",
};
constexpr quint32 MidPrefixes[] = {211, 218, 219, 244, 265, 276};
constexpr const char* CallPrefixes[] = {"DA", "DB", "DC", "OZ", "PA", "SE"};

} // namespace

QByteArrayList withLineEnds(const std::vector<std::string>& lines)
{
    QByteArrayList out;
    for (const std::string& l : lines)
        out << QByteArray::fromStdString(l) + "\r\n";
    return out;
}

TrafficGenerator::TrafficGenerator(int count, GeoPosition centre, quint32 seed) : m_rng(seed)
{
    for (int i = 0; i < count; ++i)
        m_vessels.push_back(makeVessel(i, centre));
}

TrafficGenerator::Vessel TrafficGenerator::makeVessel(int index, GeoPosition centre)
{
    // Each draw advances the one generator, so adding, removing or reordering a draw changes what
    // a given seed yields for this vessel and the ones after it.
    const VesselKind& kind = Kinds[m_rng.bounded(int(std::size(Kinds)))];
    Vessel v;
    v.classA = kind.classA;
    // The random part stays below 1000000, so the prefix survives in front of it: 211 and 4567
    // give 211004567.
    v.mmsi = MidPrefixes[m_rng.bounded(int(std::size(MidPrefixes)))] * 1000000u + m_rng.bounded(1000000u);
    const char* const* names = kind.classA ? ClassANames : ClassBNames;
    const int nameCount = kind.classA ? int(std::size(ClassANames)) : int(std::size(ClassBNames));
    v.name = names[(index + m_rng.bounded(nameCount)) % nameCount];
    v.callSign = CallPrefixes[m_rng.bounded(int(std::size(CallPrefixes)))];
    for (int i = 0; i < 4; ++i)
        v.callSign += char('A' + m_rng.bounded(26));
    v.shipType = kind.shipType;
    const int length = int(kind.length * (0.8 + 0.4 * m_rng.generateDouble()));
    const int beam = std::max(2, int(kind.beam * (0.8 + 0.4 * m_rng.generateDouble())));
    // The two parts add up to the length: 190 gives 126 and 64. The caps are the largest values
    // that the nine-bit and six-bit AIS dimension fields hold.
    v.dimA = std::min(511, length * 2 / 3);
    v.dimB = std::min(511, length - v.dimA);
    v.dimC = std::min(63, beam / 2);
    v.dimD = std::min(63, beam - v.dimC);
    v.pos = movedBy(centre, m_rng.bounded(360.0), 1.0 + m_rng.bounded(9.0));
    v.sog = kind.minSog + (kind.maxSog - kind.minSog) * m_rng.generateDouble();
    v.cog = m_rng.bounded(360.0);
    v.navStatus = kind.navStatus;
    v.phase = m_rng.bounded(30);
    v.channel = m_rng.bounded(2) ? 'B' : 'A';
    return v;
}

void TrafficGenerator::move(Vessel& v, GeoPosition own)
{
    v.pos = movedBy(v.pos, v.cog, v.sog / 3600.0);
    // Turn back towards the own vessel before leaving the area, by a few degrees a second.
    if (distanceNm(own, v.pos) > 12.0 && v.sog > 0) {
        // Longitude degrees shrink with latitude, hence the cosine. With east as the first
        // argument, atan2 gives a bearing clockwise from north: an own vessel due west yields -90,
        // which becomes 270.
        const double dy = own.lat - v.pos.lat;
        const double dx = (own.lon - v.pos.lon) * std::cos(own.lat * M_PI / 180.0);
        const double home = std::fmod(std::atan2(dx, dy) * 180.0 / M_PI + 360.0, 360.0);
        // The remainder picks the shorter way round: home 10 and course 350 differ by -340, which
        // becomes +20, so the course turns by the limit of 5 to 355.
        const double turn = std::remainder(home - v.cog, 360.0);
        v.cog = std::fmod(v.cog + std::clamp(turn, -5.0, 5.0) + 360.0, 360.0);
    }
}

char TrafficGenerator::nextChannel(Vessel& v)
{
    v.channel = v.channel == 'A' ? 'B' : 'A';
    return v.channel;
}

namespace {

// What the vessel's reports say, in the units of the AIS messages.
NmeaGen::Vessel aisVessel(const TrafficGenerator::Vessel& v)
{
    NmeaGen::Vessel a;
    a.mmsi = v.mmsi;
    a.imo = 9000000 + v.mmsi % 999999;
    a.name = v.name.toStdString();
    a.callSign = v.callSign.toStdString();
    a.destination = "KIEL";
    a.vendorId = "SIMRX01";
    a.shipType = unsigned(v.shipType);
    a.dimA = unsigned(v.dimA);
    a.dimB = unsigned(v.dimB);
    a.dimC = unsigned(v.dimC);
    a.dimD = unsigned(v.dimD);
    a.epfd = 1;
    a.draught = unsigned(std::max(10, v.dimA / 4));
    a.navStatus = unsigned(v.navStatus);
    a.lat = v.pos.lat;
    a.lon = v.pos.lon;
    a.sog = unsigned(std::lround(v.sog * 10));
    // The modulo comes after rounding, because 359.97 degrees rounds to 3600, which must become 0.
    a.cog = unsigned(std::lround(v.cog * 10)) % 3600;
    return a;
}

} // namespace

QByteArrayList TrafficGenerator::reports(Vessel& v, qint64 second)
{
    QByteArrayList out;
    const qint64 t = second + v.phase;
    const int positionEvery = v.classA ? (v.sog > 0 ? 10 : 60) : 30;
    NmeaGen::Vessel ais = aisVessel(v);
    if (t % positionEvery == 0) {
        const unsigned timeStamp = unsigned(second % 60);
        if (v.classA) {
            ais.rot = 0;
            ais.heading = v.sog > 0 ? unsigned(std::lround(v.cog)) % 360 : 511;
            // Every fifth position goes out as message 3: with an interval of 10, t = 40 gives 4
            // and selects it, t = 50 gives 0 and message 1.
            const unsigned msgId = (t / positionEvery) % 5 == 4 ? 3 : 1;
            out << withLineEnds(NmeaGen::ClassAPosition(ais, timeStamp, {.channel = nextChannel(v)}, msgId));
        } else {
            out << withLineEnds(NmeaGen::ClassBPosition(ais, timeStamp, {.channel = nextChannel(v)}));
        }
    }
    // Static data every six minutes, the first soon after start.
    if ((t + 15) % 360 == 0 || second == v.phase + 5) {
        // A vessel with phase 7 gets here at second 12 and again at second 338, where t is 345.
        if (v.classA) {
            out << withLineEnds(NmeaGen::ClassAStatic(ais, {.channel = nextChannel(v), .seqId = m_seqId}));
            // Successive two-fragment messages get different numbers from 0 to 9, so a receiver
            // can tell their fragments apart when several vessels send in the same second.
            m_seqId = (m_seqId + 1) % 10;
        } else {
            out << withLineEnds(NmeaGen::ClassBName(ais, {.channel = nextChannel(v)}));
            out << withLineEnds(NmeaGen::ClassBData(ais, {.channel = nextChannel(v)}));
        }
    }
    return out;
}

QByteArrayList TrafficGenerator::tick(qint64 second, GeoPosition own, double filterNm)
{
    QByteArrayList out;
    for (Vessel& v : m_vessels) {
        move(v, own);
        const QByteArrayList sent = reports(v, second);
        // The distance is taken after the move. A skipped vessel has already switched its channel
        // and used its sequence number, so the filter does not shift later reports.
        if (filterNm > 0 && distanceNm(own, v.pos) > filterNm)
            continue;
        out << sent;
    }
    return out;
}
