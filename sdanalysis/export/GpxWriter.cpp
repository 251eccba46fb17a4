#include "GpxWriter.h"

#include "ReplaceFile.h"
#include "TrackPoints.h"

#include "LogLine.h"

#include <QByteArrayView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

using namespace AnalysisCodec;

namespace {

constexpr auto kGpxNamespace = "http://www.topografix.com/GPX/1/1";

// Record texts are bytes: UTF-8 when valid, else Latin-1; characters XML cannot carry become
// U+FFFD, so any ship name gives a well-formed file.
QString XmlSafeText(const std::string& value)
{
    const QByteArrayView bytes(value.data(), qsizetype(value.size()));
    QString text = bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// A coordinate text as GPX takes it: the KML's six-decimal text where it is a number in range.
// Longitude 180 is the same meridian as -180, which is the one GPX accepts. Empty: unusable.
std::string_view GpxCoordinate(const std::string& text, double limit)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || std::fabs(v) > limit)
        return {};
    if (limit == 180.0 && v == 180.0)
        return "-180.000000";
    return text;
}

// The document as bytes, written in large blocks: an XML stream writer hands every token to the
// device on its own and made the file several times slower to write than the KML. The layout
// is the one an auto-formatting XML writer gives (two blanks per level).
class GpxText {
public:
    explicit GpxText(QIODevice& device) : m_device(device) { m_buf.reserve(kBlock + 1024); }
    GpxText& operator<<(std::string_view text)
    {
        m_buf.append(text.data(), qsizetype(text.size()));
        if (m_buf.size() >= kBlock)
            flush();
        return *this;
    }
    // Element text: the characters XML reserves become references, as the stream writer has them.
    void escaped(const QByteArray& utf8)
    {
        for (const char c : utf8) {
            switch (c) {
            case '&': m_buf.append("&amp;"); break;
            case '<': m_buf.append("&lt;"); break;
            case '>': m_buf.append("&gt;"); break;
            case '"': m_buf.append("&quot;"); break;
            default: m_buf.append(c); break;
            }
        }
    }
    bool flush()
    {
        if (!m_failed && !m_buf.isEmpty())
            m_failed = m_device.write(m_buf) != m_buf.size();
        m_buf.clear();
        return !m_failed;
    }

private:
    static constexpr qsizetype kBlock = 256 << 10;
    QIODevice& m_device;
    QByteArray m_buf;
    bool m_failed = false;
};

// yyyy-mm-ddThh:mm:ssZ
void PutGpxTime(GpxText& out, double value)
{
    const TDateTimeParts t = DecodeDateTimeValue(value);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour,
                                t.minute, t.second);
    out << std::string_view(text, size_t(std::max(n, 0)));
}

// The track of one vessel with the points the KML draws, in its order; points outside the GPX
// ranges (a corrupt fix) left out, and no track at all without a point.
void WriteTrack(GpxText& out, const TStatic& ship, bool& anyTrack)
{
    bool open = false;
    for (size_t j = 0; j < ship.aPlot.size(); ++j) {
        const TDynamic p = ship.aPlot[j];
        if (!HasPlotPosition(p))
            continue;
        const std::string_view lat = GpxCoordinate(p.Lat, 90.0), lon = GpxCoordinate(p.Lon, 180.0);
        if (lat.empty() || lon.empty())
            continue;
        if (!open) {
            out << (anyTrack ? "\n  <trk>\n    <name>" : ">\n  <trk>\n    <name>");
            out.escaped(XmlSafeText(TrackDisplayName(ship)).toUtf8());
            out << "</name>\n    <trkseg>";
            open = anyTrack = true;
        }
        out << "\n      <trkpt lat=\"" << lat << "\" lon=\"" << lon << "\">\n        <time>";
        PutGpxTime(out, p.TimeStampDT);
        out << "</time>\n      </trkpt>";
    }
    if (open)
        out << "\n    </trkseg>\n  </trk>";
}

} // namespace

bool WriteGpx(QIODevice& device, const TShipDatabase& db, const TGpxOptions& options)
{
    GpxText out(device);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx xmlns=\"" << kGpxNamespace
        << "\" version=\"1.1\" creator=\"sdanalysis\"";
    bool anyTrack = false;
    const int last = LastTrackEntry(db, options.OwnTrackOnly);
    for (int i = 0; i <= last; ++i) {
        const TStatic& ship = db[size_t(i)];
        if (HasTrack(ship))
            WriteTrack(out, ship, anyTrack);
    }
    out << (anyTrack ? "\n</gpx>\n" : "/>\n");
    return out.flush();
}

bool WriteGpxFile(const QString& path, const TShipDatabase& db, const TGpxOptions& options, QString* error)
{
    return WriteFileReplacing(path, [&](QIODevice& device) { return WriteGpx(device, db, options); }, error);
}
