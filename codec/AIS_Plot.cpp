/*
 * Packs track records into fixed-size numeric points and turns them back into texts on reading. A
 * record pushed in as texts is converted to raw message fields, appended, read back through
 * operator[] and compared; the numeric point stays only when every field returns unchanged,
 * otherwise the whole record is stored. Points cut from a report's payload can go straight to
 * append, which skips that trial. The Flags of a point decide whether its Extra indexes the kept
 * records, the time texts or nothing, so the three vectors have to be changed together.
 */
#include "AIS_Plot.h"

#include "AIS_Analysis.h"
#include "AIS_Fields.h"
#include "LogLine.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <cstdio>

namespace AnalysisCodec {

namespace {

// Where a position report keeps the fields of a track point (first bit; widths are fixed).
struct TPositionBits {
    int NavStatus; // -1: none (class B)
    int Speed, Lon, Lat, COG, TH;
};

// Time, Flags and Extra keep their defaults here. The narrowing casts lose nothing, since fields
// of 9, 10 and 12 bits fit in uint16_t.
TPlotPoint PositionPoint(std::string_view MsgStr, const TPositionBits& at)
{
    const TPayloadBits b(MsgStr);
    TPlotPoint p;
    p.MMSI = b.get(8, 30);
    // Code 0 is a real status, so a missing one needs a value that no four-bit field can hold.
    p.NavStatus = at.NavStatus < 0 ? TPlotPoint::kNoNavStatus : static_cast<uint8_t>(b.get(at.NavStatus, 4));
    p.Speed = static_cast<uint16_t>(b.get(at.Speed, 10));
    p.Lon = b.get(at.Lon, 28);
    p.Lat = b.get(at.Lat, 27);
    p.COG = static_cast<uint16_t>(b.get(at.COG, 12));
    p.TH = static_cast<uint16_t>(b.get(at.TH, 9));
    return p;
}

} // namespace

TPlotPoint Msg1Point(std::string_view MsgStr) { return PositionPoint(MsgStr, {38, 50, 61, 89, 116, 128}); }
// From the speed onward each field starts four bits lower than in message 1, for example the
// longitude at 57 instead of 61.
TPlotPoint Msg18Point(std::string_view MsgStr) { return PositionPoint(MsgStr, {-1, 46, 57, 85, 112, 124}); }

std::string ISOTimeText(double value)
{
    const TDateTimeParts t = DecodeDateTimeValue(value);
    char buf[32];
    // A four-digit year gives 20 characters and even an eleven-character one gives 27, so n is the
    // true length of the text in buf.
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour,
                                t.minute, t.second);
    return std::string(buf, static_cast<std::size_t>(n));
}

namespace {

// The raw field whose text is `text`, trying the neighbours of the nearest value; false if none.
template <typename TextOf>
bool CoordinateRaw(const std::string& text, uint32_t mask, TextOf textOf, uint32_t& raw)
{
    double degrees = 0;
    // The negated comparison also refuses NaN, so llround below only gets a small finite number.
    if (!ParseFloat(text, degrees) || !(std::fabs(degrees) <= 181.0))
        return false;
    // The raw unit is 1/10000 minute, 600000 to the degree: "53.500000" gives 32100000.
    const int64_t nearest = std::llround(degrees * 600000.0);
    for (const int64_t candidate : {nearest, nearest - 1, nearest + 1}) {
        // Masking leaves a negative value in the two's complement form of the field, so -1 becomes
        // 0x7FFFFFF for a latitude. After a false return raw holds just the last candidate tried.
        raw = static_cast<uint32_t>(candidate) & mask;
        if (textOf(raw) == text)
            return true;
    }
    return false;
}

// A whole-number value text as the raw tenths that give it back; "n.a." as `notAvailable`.
uint16_t TenthsRaw(const std::string& text, uint16_t notAvailable)
{
    int64_t v = 0;
    // With 3600 as the limit, 361 is already n.a., while 360 passes and is lowered to 3599 below,
    // because 3600 itself means n.a.
    if (text == "n.a." || !ParseInt(text, v) || v < 0 || v * 10 >= notAvailable + 5)
        return notAvailable;
    return static_cast<uint16_t>(std::min<int64_t>(v * 10, notAvailable - 1));
}

bool SameRecord(const TDynamic& a, const TDynamic& b)
{
    // The times are compared by their bits, so a NaN equals itself and -0.0 differs from 0.0.
    return a.MMSI == b.MMSI && a.NavStatus == b.NavStatus && a.Speed == b.Speed && a.Lon == b.Lon && a.Lat == b.Lat
        && a.COG == b.COG && a.TH == b.TH && a.TimeStampStr == b.TimeStampStr
        && std::memcmp(&a.TimeStampDT, &b.TimeStampDT, sizeof(double)) == 0;
}

} // namespace

TPlot::TPlot(std::initializer_list<TDynamic> points)
{
    for (const TDynamic& p : points)
        push_back(p);
}

TPlot::TPlot(const std::vector<TDynamic>& points)
{
    for (const TDynamic& p : points)
        push_back(p);
}

TPlot& TPlot::operator=(const std::vector<TDynamic>& points)
{
    clear();
    for (const TDynamic& p : points)
        push_back(p);
    return *this;
}

void TPlot::clear()
{
    // Clearing a vector leaves its capacity, so memoryBytes() goes on counting the space of the
    // three arrays.
    m_points.clear();
    m_records.clear();
    m_timeTexts.clear();
}

void TPlot::resize(std::size_t n)
{
    while (size() > n)
        m_points.pop_back(); // kept records and texts of removed points stay unused
    while (size() < n)
        push_back(TDynamic{});
}

TDynamic TPlot::operator[](std::size_t i) const
{
    const TPlotPoint& p = m_points[i];
    // This test comes first because a kept record's point carries no message fields, only its time
    // and index.
    if (p.Flags & TPlotPoint::kRecord)
        return m_records[p.Extra];
    TDynamic d;
    d.MMSI = Decimal(p.MMSI);
    if (p.NavStatus != TPlotPoint::kNoNavStatus)
        d.NavStatus = GetNavStatus(p.NavStatus);
    d.Speed = SpeedText(p.Speed);
    d.Lon = LonText(p.Lon);
    d.Lat = LatText(p.Lat);
    d.COG = CourseText(p.COG);
    d.TH = HeadingText(p.TH);
    d.TimeStampStr = (p.Flags & TPlotPoint::kTimeText) ? m_timeTexts[p.Extra] : ISOTimeText(p.Time);
    d.TimeStampDT = p.Time;
    return d;
}

TDynamic TPlot::at(std::size_t i) const
{
    if (i >= size())
        throw std::out_of_range("TPlot::at");
    return (*this)[i];
}

// The track must not be empty, since size() - 1 would wrap around.
TDynamic TPlot::back() const { return (*this)[size() - 1]; }

TDynamic TPlot::const_iterator::operator*() const { return (*m_plot)[m_i]; }

// Grows by a quarter: a long track then holds at most a quarter of its points unused, where
// doubling would leave up to half.
void TPlot::grow()
{
    // The added 4 gets an empty track started; a full one of 100 points asks for room for 129.
    if (m_points.size() == m_points.capacity())
        m_points.reserve(m_points.size() + m_points.size() / 4 + 4);
}

uint32_t TPlot::keepTimeText(const std::string& text)
{
    // Only the latest text is compared, so a run of points with the same time shares one entry,
    // while a text that returns later is stored again.
    if (m_timeTexts.empty() || m_timeTexts.back() != text)
        m_timeTexts.push_back(text);
    return static_cast<uint32_t>(m_timeTexts.size() - 1);
}

void TPlot::append(TPlotPoint point, const std::string& timeText, bool isoTime)
{
    // Flags from the caller are dropped, as a stale one would make operator[] use Extra as an
    // index into the wrong list.
    point.Flags = 0;
    if (!isoTime) {
        point.Flags = TPlotPoint::kTimeText;
        point.Extra = keepTimeText(timeText);
    }
    grow();
    m_points.push_back(point);
}

void TPlot::push_back(const TDynamic& d)
{
    TPlotPoint p;
    p.Time = d.TimeStampDT;
    int64_t mmsi = 0;
    // The MMSI must fit its 30-bit field. A failed test ends the chain with p partly filled, which
    // is why p is reset before the record is kept.
    bool numeric = ParseInt(d.MMSI, mmsi) && mmsi >= 0 && mmsi < (int64_t{1} << 30)
        && CoordinateRaw(d.Lat, 0x7FFFFFF, LatText, p.Lat) && CoordinateRaw(d.Lon, 0xFFFFFFF, LonText, p.Lon);
    if (numeric) {
        p.MMSI = static_cast<uint32_t>(mmsi);
        p.NavStatus = TPlotPoint::kNoNavStatus;
        // There is no break, so the last code with this text wins; that does no harm, as only the
        // text is read back. An unknown text leaves kNoNavStatus and fails the comparison below.
        for (int code = 0; code < 16 && !d.NavStatus.empty(); ++code) {
            if (GetNavStatus(code) == d.NavStatus)
                p.NavStatus = static_cast<uint8_t>(code);
        }
        p.Speed = TenthsRaw(d.Speed, 1023);
        p.COG = TenthsRaw(d.COG, 3600);
        int64_t heading = 0;
        p.TH = ParseInt(d.TH, heading) && heading >= 0 && heading < 360 ? static_cast<uint16_t>(heading) : 511;
        // Remembered so that a failed trial can also remove the time text append may have added.
        const std::size_t texts = m_timeTexts.size();
        append(p, d.TimeStampStr, d.TimeStampStr == ISOTimeText(d.TimeStampDT));
        numeric = SameRecord((*this)[size() - 1], d);
        if (!numeric) { // some text is not one the decoders make: keep the record instead
            m_points.pop_back();
            m_timeTexts.resize(texts);
        }
    }
    if (!numeric) {
        p = TPlotPoint{};
        p.Time = d.TimeStampDT;
        p.Flags = TPlotPoint::kRecord;
        p.Extra = static_cast<uint32_t>(m_records.size());
        m_records.push_back(d);
        grow();
        m_points.push_back(p);
    }
}

std::size_t TPlot::memoryBytes() const
{
    std::size_t bytes = m_points.capacity() * sizeof(TPlotPoint) + m_records.capacity() * sizeof(TDynamic)
        + m_timeTexts.capacity() * sizeof(std::string);
    // Strings of up to 15 characters are taken to sit inside the string object; longer ones count
    // their heap block with the terminating zero.
    const auto heap = [](const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; };
    for (const TDynamic& r : m_records) {
        for (const std::string* s : {&r.MMSI, &r.NavStatus, &r.Speed, &r.Lon, &r.Lat, &r.COG, &r.TH, &r.TimeStampStr})
            bytes += heap(*s);
    }
    for (const std::string& s : m_timeTexts)
        bytes += heap(s);
    return bytes;
}

} // namespace AnalysisCodec
