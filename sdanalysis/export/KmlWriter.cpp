#include "KmlWriter.h"
#include "OutputFile.h"

#include "TrackPoints.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

using namespace AnalysisCodec;

namespace {

constexpr std::string_view KmlNamespace = "http://www.opengis.net/kml/2.2";
// The viewer's public icon server; the style table gives only the paths on it.
constexpr std::string_view IconServer = "https://maps.google.com";

struct TKmlStyle {
    std::string_view Id, Color, Scale, IconPath;
};

// ---------------------------------------------------------------------------------------------
// Values as XML text. Fixed text is ASCII; values are written as UTF-8 and made safe for where
// they stand, so any ship name or path gives well-formed XML. Ordinary values pass unchanged.

enum class TPlace { Element, Cdata };

// Characters XML 1.0 does not allow (and line breaks, so a value never splits a line) become
// U+FFFD; in element content the markup characters become entities; in a CDATA section "]]>"
// is split across two sections.
QByteArray SafeXmlText(const QString& value, TPlace place)
{
    QString out;
    out.reserve(value.size() + 16);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
        } else if ((u < 0x20 && u != u'\t') || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (place == TPlace::Element && u == u'&') {
            out += QLatin1StringView("&amp;");
        } else if (place == TPlace::Element && u == u'<') {
            out += QLatin1StringView("&lt;");
        } else if (place == TPlace::Element && u == u'>') {
            out += QLatin1StringView("&gt;");
        } else {
            out += c;
        }
    }
    if (place == TPlace::Cdata)
        out.replace(QLatin1StringView("]]>"), QLatin1StringView("]]]]><![CDATA[>"));
    return out.toUtf8();
}

// Record texts are bytes: UTF-8 when they are valid UTF-8, otherwise Latin-1 (one character per
// byte), so a stray 8-bit byte never makes the file invalid UTF-8.
QString RecordText(std::string_view value)
{
    const QByteArrayView bytes(value.data(), qsizetype(value.size()));
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

bool IsPlain(std::string_view value, TPlace place)
{
    for (const unsigned char c : value) {
        if (c < 0x20 || c >= 0x80)
            return false;
        if (place == TPlace::Element && (c == '&' || c == '<' || c == '>'))
            return false;
    }
    return place == TPlace::Element || value.find("]]>") == std::string_view::npos;
}

// ---------------------------------------------------------------------------------------------
// The output file: lines gathered in memory and written in large blocks. The first failed write
// marks the file failed; later writes are dropped.

class TKmlFile {
public:
    explicit TKmlFile(const QString& path) : m_output(path), m_file(m_output.file()) {}

    bool Open() { return m_output.open(); }
    QString ErrorString() const { return m_output.errorString(); }
    bool Failed() const { return m_failed; }

    void Put(std::string_view fixed) { m_buffer.append(fixed); }
    void Text(std::string_view value) { Value(value, TPlace::Element); }
    void Text(const QString& value) { Append(SafeXmlText(value, TPlace::Element)); }
    void Cdata(std::string_view value) { Value(value, TPlace::Cdata); }
    void End()
    {
        m_buffer.append("\r\n");
        if (m_buffer.size() >= BlockSize)
            Flush();
    }
    void Line(std::string_view fixed)
    {
        Put(fixed);
        End();
    }

    bool Flush()
    {
        // Through the file's own buffer to the disk: a header that does not fit fails here.
        if (!m_failed && !m_buffer.empty()
            && (m_file.write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()) || !m_file.flush()))
            m_failed = true;
        m_buffer.clear();
        return !m_failed;
    }

    // Writes what is left and puts the file in the target's place; false when anything failed on
    // the way (the target is then as it was).
    bool Close()
    {
        Flush();
        if (m_failed)
            return false;
        m_failed = !m_output.commit();
        return !m_failed;
    }

private:
    static constexpr size_t BlockSize = 256 * 1024;

    void Value(std::string_view value, TPlace place)
    {
        if (IsPlain(value, place))
            m_buffer.append(value);
        else
            Append(SafeXmlText(RecordText(value), place));
    }
    void Append(const QByteArray& bytes) { m_buffer.append(bytes.constData(), size_t(bytes.size())); }

    TOutputFile m_output;
    QFile& m_file;
    std::string m_buffer;
    bool m_failed = false;
};

// ---------------------------------------------------------------------------------------------
// Styles and names.

void WriteNameLine(TKmlFile& f, const TStatic& ship)
{
    f.Put("        <name> ");
    f.Text(TrackDisplayName(ship));
    f.Line(" </name>");
}

void WriteCoordinates(TKmlFile& f, std::string_view indent, const TDynamic& p)
{
    f.Put(indent);
    f.Put("<coordinates> ");
    f.Text(p.Lon);
    f.Put(", ");
    f.Text(p.Lat);
    f.Line(",0</coordinates>");
}

void WriteStyle(TKmlFile& f, const TKmlStyle& style)
{
    f.Put("    <Style id=\"");
    f.Put(style.Id);
    f.Line("\">");
    f.Line("      <IconStyle>");
    f.Put("        <color>");
    f.Put(style.Color);
    f.Line("</color>");
    f.Put("        <scale>");
    f.Put(style.Scale);
    f.Line("</scale>");
    f.Line("        <Icon>");
    f.Put("          <href>");
    f.Put(IconServer);
    f.Put(style.IconPath);
    f.Line("</href>");
    f.Line("        </Icon>");
    f.Line("      </IconStyle>");
    f.Line("    </Style>");
}

// ---------------------------------------------------------------------------------------------
// The document, top to bottom.

void WriteKmlHeader(TKmlFile& f, const QString& name, std::string_view description, bool basic)
{
    f.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    f.Put("<kml xmlns=\"");
    f.Put(KmlNamespace);
    f.Line("\">");
    f.Line("  <Document>");
    f.Put("    <name> ");
    f.Text(name);
    f.Line(" </name>");
    f.Line("    <open>1</open>");
    f.Line("    <description>");
    f.Put("    <![CDATA[");
    f.Cdata(description);
    f.Line("]]>");
    f.Line("    </description>");

    constexpr std::string_view sailing = "/mapfiles/kml/shapes/sailing.png";
    constexpr std::string_view target = "/mapfiles/kml/shapes/target.png";
    const TKmlStyle styles[] = {
        {"ship-icon-green", "ff00ff00", "0.5", sailing},
        {"ship-icon-red", "ff0000ff", "0.5", sailing},
        {"ship-icon-orange", "ff00aaff", "0.75", target},
        {"sart-icon-orange", "ff00aaff", "0.75", target},
        // The basic build draws the other vessels' tracks half transparent.
        {"ship-icon-yellow", basic ? "7f00ffff" : "ff00ffff", "0.5", sailing},
    };
    for (const TKmlStyle& style : styles)
        WriteStyle(f, style);
}

// The one choice of mark: the own vessel red, an AIS-SART orange, any other vessel in the colour
// of its kind of mark (green for its latest position, yellow along its track).
std::string_view MarkStyle(bool isOwn, const std::string& mmsi, std::string_view otherStyle)
{
    if (isOwn)
        return "ship-icon-red";
    if (IsSartMMSI(mmsi))
        return "sart-icon-orange";
    return otherStyle;
}

void WriteStyleUrl(TKmlFile& f, std::string_view indent, std::string_view styleId)
{
    f.Put(indent);
    f.Put("<styleUrl>#");
    f.Put(styleId);
    f.Line("</styleUrl>");
}

void WriteShipLabel(TKmlFile& f, const TStatic& ship, bool isOwn, bool writeName, size_t point)
{
    const TDynamic p = ship.aPlot[point];
    f.Line("      <Placemark>");
    if (writeName)
        WriteNameLine(f, ship);
    f.Line("        <description> ");
    f.Line("          <![CDATA[");
    f.Put("          <p>MMSI: ");
    f.Cdata(ship.MMSI);
    f.Line(" <br>");
    f.Put("          <p>IMO: ");
    f.Cdata(ship.IMO);
    f.Line(" <br>");
    f.Put("          Call Sign: ");
    f.Cdata(ship.CallSign);
    f.Line(" <br>");
    f.Put("          Nav. Status: ");
    f.Cdata(p.NavStatus);
    f.Line(" <br>");
    f.Put("          Speed: ");
    f.Cdata(p.Speed);
    f.Line(" <br>");
    f.Put("          COG: ");
    f.Cdata(p.COG);
    f.Line(" <br>");
    f.Put("          True Heading: ");
    f.Cdata(p.TH);
    f.Line(" <br>");
    f.Put("          Ship Type: ");
    f.Cdata(ship.ShipsType);
    f.Line(" <br>");
    f.Put("          Length: ");
    f.Cdata(ship.Dimension.Laenge);
    f.Put(" , Width: ");
    f.Cdata(ship.Dimension.Breite);
    f.Line(" <br>");
    f.Put("          ETA: ");
    f.Cdata(ship.ETA);
    f.Line(" <br>");
    f.Put("          Draught: ");
    f.Cdata(ship.Draught);
    f.Line(" <br>");
    f.Put("          Dest.: ");
    f.Cdata(ship.Destination);
    f.Line(" </p>]]>");
    f.Line("        </description> ");
    WriteStyleUrl(f, "        ", MarkStyle(isOwn, ship.MMSI, "ship-icon-green"));
    f.Line("        <Point>");
    WriteCoordinates(f, "          ", p);
    f.Line("        </Point>");
    f.Line("      </Placemark>");
}

void WriteTrackFolder(TKmlFile& f, const TStatic& ship)
{
    f.Line("      <Folder>");
    WriteNameLine(f, ship);
    f.Line("        <visible>1</visible>");
    f.Line("        <Folder>");
    f.Line("          <name>Position plot with time stamps</name>");
    f.Line("          <open>1</open>");
    f.Line("          <Style>");
    f.Line("            <ListStyle>");
    f.Line("              <listItemType>checkHideChildren</listItemType>");
    f.Line("            </ListStyle>");
    f.Line("          </Style>");
}

void WriteTrackPoint(TKmlFile& f, const TDynamic& p, bool isOwn, const std::string& shipName,
                     std::string_view number)
{
    f.Line("          <Placemark>");
    f.Line("            <TimeStamp>");
    f.Put("              <when>");
    f.Text(p.TimeStampStr);
    f.Line("</when>");
    f.Line("            </TimeStamp>");
    WriteStyleUrl(f, "          ", MarkStyle(isOwn, p.MMSI, "ship-icon-yellow"));
    f.Line("            <description> ");
    f.Line("              <![CDATA[");
    if (IsSartMMSI(p.MMSI)) {
        f.Line("                <h1>AIS-SART </h1>");
    } else {
        f.Put("                <h1>");
        f.Cdata(shipName);
        f.Line(" </h1>");
    }
    f.Put("                <p>MMSI: ");
    f.Cdata(p.MMSI);
    f.Line(" <br>");
    f.Put("                <p>Msg. Count: ");
    f.Put(number);
    f.Line(" <br>");
    f.Put("                <p>TimeStamp: ");
    f.Cdata(p.TimeStampStr);
    f.Line(" <br>");
    f.Put("                Speed: ");
    f.Cdata(p.Speed);
    f.Line("kn </p>]]>");
    f.Line("          </description> ");
    f.Line("            <Point>");
    WriteCoordinates(f, "              ", p);
    f.Line("            </Point>");
    f.Line("          </Placemark>");
}

void WriteKmlBody(TKmlFile& f, const TShipDatabase& db, const TKmlOptions& options)
{
    const int count = int(db.size());
    // "Own Track" is entry 0 alone; an empty database has no entry 0 and gives empty folders.
    const int last = LastTrackEntry(db, options.OwnTrackOnly);
    const auto progress = [&](int i) {
        if (options.progress)
            options.progress(i, count);
    };

    f.Line("    <Folder>");
    f.Line("      <name> Ship-Labels </name>");
    f.Line("      <visible>1</visible>");
    for (int i = 0; i <= last && !f.Failed(); ++i) {
        progress(i);
        const TStatic& ship = db[size_t(i)];
        if (!ship.MMSI.empty() && ship.MMSI != "n.a." && !ship.aPlot.empty())
            WriteShipLabel(f, ship, i == 0, true, 0);
    }
    f.Line("    </Folder>");

    f.Line("    <Folder>");
    f.Line("      <name> Ship-Tracks </name>");
    f.Line("      <visible>1</visible>");
    for (int i = 0; i <= last && !f.Failed(); ++i) {
        progress(i);
        const TStatic& ship = db[size_t(i)];
        if (!HasTrack(ship))
            continue;
        WriteTrackFolder(f, ship);
        for (size_t j = 0; j < ship.aPlot.size(); ++j) {
            const TDynamic point = ship.aPlot[j]; // made from the stored numbers once
            if (!HasPlotPosition(point))
                continue; // the point keeps its number: a gap in "Msg. Count"
            char number[24];
            const auto end = std::to_chars(number, number + sizeof number, j + 1).ptr;
            WriteTrackPoint(f, point, i == 0, ship.ShipName, std::string_view(number, size_t(end - number)));
        }
        f.Line("        </Folder>");
        f.Line("      </Folder>");
    }
    f.Line("    </Folder>");
}

void WriteKmlFooter(TKmlFile& f)
{
    f.Line("  </Document>");
    f.Line("</kml>");
}

} // namespace

TKmlResult WriteKmlFile(const QString& path, const TShipDatabase& db, const TKmlOptions& options, QString* error)
{
    TKmlFile f(path);
    const auto failed = [&](TKmlResult r) {
        if (error)
            *error = f.ErrorString();
        return r;
    };
    if (!f.Open())
        return failed(TKmlResult::CannotCreate);

    // The document's name is the file's full path; its description stays empty.
    WriteKmlHeader(f, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), {}, options.Basic);
    if (!f.Flush())
        return failed(TKmlResult::CannotCreate);

    WriteKmlBody(f, db, options);
    WriteKmlFooter(f);
    // A half-written document never takes the place of the previous file.
    if (!f.Close())
        return failed(TKmlResult::WriteFailed);
    return TKmlResult::Written;
}
