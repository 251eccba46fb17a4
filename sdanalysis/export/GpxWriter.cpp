#include "GpxWriter.h"

#include "ReplaceFile.h"
#include "TrackPoints.h"

#include "LogLine.h"

#include <QByteArrayView>
#include <QXmlStreamWriter>

#include <charconv>
#include <cmath>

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
QString GpxCoordinate(const std::string& text, double limit)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || std::fabs(v) > limit)
        return {};
    if (limit == 180.0 && v == 180.0)
        return QStringLiteral("-180.000000");
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString GpxTime(double value)
{
    const TDateTimeParts t = DecodeDateTimeValue(value);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

struct GpxPoint {
    QString lat, lon, time;
};

// The points the KML draws, in its order; points outside the GPX ranges (a corrupt fix) left out.
std::vector<GpxPoint> GpxPoints(const TStatic& ship)
{
    std::vector<GpxPoint> points;
    for (size_t j = 0; j < ship.aPlot.size(); ++j) {
        const TDynamic p = ship.aPlot[j];
        if (!HasPlotPosition(p))
            continue;
        GpxPoint g{GpxCoordinate(p.Lat, 90.0), GpxCoordinate(p.Lon, 180.0), GpxTime(p.TimeStampDT)};
        if (!g.lat.isEmpty() && !g.lon.isEmpty())
            points.push_back(std::move(g));
    }
    return points;
}

void WriteTrack(QXmlStreamWriter& xml, const TStatic& ship, const std::vector<GpxPoint>& points)
{
    xml.writeStartElement(QStringLiteral("trk"));
    xml.writeTextElement(QStringLiteral("name"), XmlSafeText(TrackDisplayName(ship)));
    xml.writeStartElement(QStringLiteral("trkseg"));
    for (const GpxPoint& p : points) {
        xml.writeStartElement(QStringLiteral("trkpt"));
        xml.writeAttribute(QStringLiteral("lat"), p.lat);
        xml.writeAttribute(QStringLiteral("lon"), p.lon);
        xml.writeTextElement(QStringLiteral("time"), p.time);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

bool WriteGpx(QIODevice& device, const TShipDatabase& db, const TGpxOptions& options)
{
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeDefaultNamespace(QString::fromLatin1(kGpxNamespace));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("sdanalysis"));
    const int last = LastTrackEntry(db, options.OwnTrackOnly);
    for (int i = 0; i <= last && !xml.hasError(); ++i) {
        const TStatic& ship = db[size_t(i)];
        if (!HasTrack(ship))
            continue;
        const std::vector<GpxPoint> points = GpxPoints(ship);
        if (!points.empty())
            WriteTrack(xml, ship, points);
    }
    xml.writeEndDocument();
    return !xml.hasError();
}

bool WriteGpxFile(const QString& path, const TShipDatabase& db, const TGpxOptions& options, QString* error)
{
    return WriteFileReplacing(path, [&](QIODevice& device) { return WriteGpx(device, db, options); }, error);
}
