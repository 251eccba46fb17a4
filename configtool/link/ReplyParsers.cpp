/*
 * Turns one line from the transponder into a typed value. takeAwaitedAnswer finds the row of Rules
 * for the polling state, tests the keyword at that row's position and hands the whole line to the
 * row's parser. The parsers cut their fields at fixed positions through mid, at, number and
 * digitAt; the last two refuse missing or non-digit text. VERPacket, SetAnchor_Values and
 * SetSIL_Values also write to the device records they are given.
 */
#include "ReplyParsers.h"

#include "NmeaFraming.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

using NmeaFraming::hasAt;

namespace ReplyParsers {

namespace {

// Characters from..to inclusive; empty or short when the line is shorter.
QString mid(const QString& line, int from, int to) { return line.mid(from, to - from + 1); }

// Past the end this gives the null character, which is neither a digit nor '0' nor '1'. A test
// such as != '0' would take it for a set flag, so parsers that compare that way check the line's
// size first.
QChar at(const QString& line, int pos) { return pos < line.size() ? line.at(pos) : QChar(); }

// A field of decimal digits only, as the answers carry them.
bool number(const QString& text, int* value)
{
    // toInt would turn an empty field into 0, which would look like a real zero.
    if (text.isEmpty())
        return false;
    // isDigit also accepts the digits of other scripts; the second test leaves only '0' to '9'.
    // Signs and blanks fail as well.
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    *value = text.toInt();
    return true;
}

bool digitAt(const QString& line, int pos, int* value) { return number(QString(at(line, pos)), value); }

// Text from `from` up to, not including, the first "@", the end of the line or `stop`.
QString padded(const QString& line, int from, int stop)
{
    QString text = line.mid(from, stop - from);
    // "@" is the fill character: "SEA@@@" gives "SEA". Text without it is kept whole, trailing
    // blanks included.
    const qsizetype fill = text.indexOf(QLatin1Char('@'));
    return fill < 0 ? text : text.left(fill);
}

// The field split used for VER: cut at "," and "*", skip blanks at field starts, drop empties.
QStringList splitFields(const QString& text)
{
    QStringList fields;
    static const QRegularExpression separators(QStringLiteral("[,*]"));
    for (QString f : text.split(separators)) {
        while (!f.isEmpty() && f.front().isSpace())
            f.remove(0, 1);
        // Dropping empties shifts the later fields forward: "a,,b" gives two fields. The positions
        // VERPacket reads therefore count filled fields only.
        if (!f.isEmpty())
            fields << f;
    }
    return fields;
}

// Radio group item of a GPS output code: 0 = "None", 1 or 2 = "Norm", anything else = "All".
int gpsItem(QChar c) { return c == QLatin1Char('0') ? 2 : (c == QLatin1Char('1') || c == QLatin1Char('2')) ? 1 : 0; }

using Parser = std::optional<DeviceReply> (*)(const QString&, UnitStatic&);

// One row per awaited state. The position counts from 0, so in "$PKSV,RES,CPA,0027,030,1" the
// keyword "CPA," stands at 10.
struct Rule {
    TScanStatus status;
    int pos;
    const char* text;
    Parser parser;
};

// What each request state waits for. Positions 6-9 ("RES,") and the talker are not tested.
const Rule Rules[] = {
    {REQ_SSD, 1, "AISSD", &SSDPacket},
    {REQ_MMSI, 10, "MMSI,", &MMSIPacket},
    {REQ_VSD, 1, "AIVSD", &VSDPacket},
    {REQ_VER, 3, "VER,", &VERPacket},
    {REQ_BAUD, 10, "NMEASPD,", &SetBAUD_Values},
    {REQ_CPA, 10, "CPA,", &SetCPA_Values},
    {REQ_ANCHOR, 10, "ANCHOR,", &SetAnchor_Values},
    {REQ_DFILT, 10, "DFILT,", &SetDFilt_Values},
    {REQ_SWH, 10, "SWITCH,", &SetSwitch_Values},
    {REQ_HOOK, 10, "HOOK,", &SetHOOK_Values},
    {REQ_MUX, 10, "MUX,", &SetMUX_Values},
    {REQ_DEMO, 10, "GPS_FORCE_EXT,", &SetDEMO_Values},
    {REQ_ALM, 10, "ALM,", &SetALM_Values},
    {REQ_VSWR, 10, "VSWR,", &SetVSWR_Values},
    {REQ_SIL, 10, "SM,", &SetSIL_Values},
    {REQ_GPS, 10, "GPSCONF,", &SetGPS_Values},
};

} // namespace

std::optional<DeviceReply> takeAwaitedAnswer(TScanStatus status, const QString& line, UnitStatic& records)
{
    // A state has one row, so the first match decides and a wrong keyword gives nothing. States
    // without a row, such as ScanStart and ScanOK, accept no line.
    for (const Rule& r : Rules)
        if (r.status == status)
            return hasAt(line, r.pos, QLatin1StringView(r.text)) ? r.parser(line, records) : std::nullopt;
    return std::nullopt;
}

bool isIdentification(const QString& line) { return hasAt(line, 10, QLatin1StringView("MMSI,")); }

std::optional<DeviceReply> MMSIPacket(const QString& line, UnitStatic&)
{
    // The nine characters at 15 to 23 must all be there; whether they are digits is not tested
    // here.
    if (line.size() < 24)
        return std::nullopt;
    return Reply::Mmsi{mid(line, 15, 23)};
}

std::optional<DeviceReply> SSDPacket(const QString& line, UnitStatic&)
{
    // The stops are exclusive: the name takes up to 20 characters from 15, the call sign up to 7
    // from 7. There is no length test, so a short line gives short or empty fields.
    return Reply::StaticData{padded(line, 15, 35), padded(line, 7, 14), mid(line, 36, 38), mid(line, 40, 42),
        mid(line, 44, 45), mid(line, 47, 48)};
}

// Skips the character at 7 and keeps the next two: "$AIVSD,036" gives "36".
std::optional<DeviceReply> VSDPacket(const QString& line, UnitStatic&) { return Reply::ShipType{mid(line, 8, 9)}; }

std::optional<DeviceReply> VERPacket(const QString& line, UnitStatic& records)
{
    // Without a "$" indexOf gives -1, and the maximum turns that into the start of the line.
    const qsizetype start = std::max<qsizetype>(0, line.indexOf(QLatin1Char('$')));
    QString text = line.mid(start);
    if (const qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0)
        text.truncate(cr);
    const QStringList f = splitFields(text);
    // Too few fields still count as an answer, with a default value and the records untouched, so
    // the request is not repeated.
    if (f.size() < 7)
        return Reply::Version{};
    TOwnShip& own = records.OwnShip;
    own.SNO = f.at(3);
    own.SWver = f.at(5);
    own.HWver = f.at(6);
    int hw = 0;
    if (!number(own.HWver, &hw))
        return std::nullopt;
    // The hardware number is compared as a number, not as text: 8 and 10 give true, 7 gives false.
    return Reply::Version{hw >= 8};
}

std::optional<DeviceReply> SetBAUD_Values(const QString& line, UnitStatic&)
{
    if (line.size() < 19)
        return std::nullopt;
    return Reply::OutputBaud{at(line, 18) == QLatin1Char('0') ? 0 : 1};
}

std::optional<DeviceReply> SetMUX_Values(const QString& line, UnitStatic&)
{
    int baud = 0;
    if (!digitAt(line, 14, &baud))
        return std::nullopt;
    if (line.size() < 20) // the short answer carries no output flags
        return Reply::Mux{baud, Reply::Mux::Group::Hidden, {}};
    return Reply::Mux{baud, Reply::Mux::Group::Shown, {at(line, 16) != QLatin1Char('0'), at(line, 18) != QLatin1Char('0')}};
}

std::optional<DeviceReply> SetALM_Values(const QString& line, UnitStatic&)
{
    int alarm = 0;
    if (!digitAt(line, 14, &alarm))
        return std::nullopt;
    return Reply::AlarmOutput{alarm};
}

std::optional<DeviceReply> SetVSWR_Values(const QString& line, UnitStatic&)
{
    if (line.size() < 16)
        return std::nullopt;
    return Reply::Vswr{at(line, 15) == QLatin1Char('1')};
}

std::optional<DeviceReply> SetGPS_Values(const QString& line, UnitStatic&)
{
    if (line.size() < 23)
        return std::nullopt;
    return Reply::GpsOutputs{gpsItem(at(line, 20)), gpsItem(at(line, 22))};
}

std::optional<DeviceReply> SetDFilt_Values(const QString& line, UnitStatic&)
{
    int r = 0;
    // number alone would accept a field cut off by the end of the line, such as "123"; the size
    // test insists on all five digits.
    if (!number(mid(line, 16, 20), &r) || mid(line, 16, 20).size() != 5)
        return std::nullopt;
    Reply::TargetFilter filter;
    if (at(line, 21) == QLatin1Char(',')) {
        int e = 0;
        if (!digitAt(line, 22, &e))
            return std::nullopt;
        // The digit combines two flags: 1 is output 1, 2 is output 2, 3 is both and 0 is neither.
        filter.outputs = Reply::Outputs{e == 1 || e == 3, e == 2 || e == 3};
    }
    const double x = std::sqrt(static_cast<double>(r));
    // The unit reports the range squared, so 36 means 6. The first DistMatrix entry that is not
    // below the root gives the index; when there is none, the index stays one past the last entry.
    filter.rangeIndex = static_cast<int>(DistMatrix.size());
    for (int i = 0; i < static_cast<int>(DistMatrix.size()); ++i)
        if (x <= DistMatrix[i]) {
            filter.rangeIndex = i;
            break;
        }
    return filter;
}

std::optional<DeviceReply> SetCPA_Values(const QString& line, UnitStatic&)
{
    int d = 0, t = 0, e = 0;
    // The flag at 23 is the last field read, so its presence proves that the fields before it have
    // their full width. "0027,030,1" gives 27, 30 and on.
    if (!number(mid(line, 14, 17), &d) || !number(mid(line, 19, 21), &t) || !digitAt(line, 23, &e))
        return std::nullopt;
    return Reply::Cpa{d, t, e == 1};
}

std::optional<DeviceReply> SetAnchor_Values(const QString& line, UnitStatic& records)
{
    int m = 0, e = 0, s = 0;
    if (!number(mid(line, 17, 20), &m) || !digitAt(line, 22, &e) || !digitAt(line, 24, &s))
        return std::nullopt;
    // Written only after every field has passed, so a refused line leaves the record as it was.
    records.DUT_Status.Anchor_Alarm_Switch = s;
    return Reply::Anchor{m, e == 1, s};
}

std::optional<DeviceReply> SetSwitch_Values(const QString& line, UnitStatic&)
{
    int f = 0;
    if (!digitAt(line, 17, &f))
        return std::nullopt;
    return Reply::SwitchFunction{f};
}

std::optional<DeviceReply> SetSIL_Values(const QString& line, UnitStatic& records)
{
    int s = 0, h = 0;
    if (!digitAt(line, 13, &s) || !digitAt(line, 15, &h))
        return std::nullopt;
    // The second digit goes only to the records; the value returned carries the first.
    records.DUT_Status.SilMode_Hard = h == 1;
    return Reply::Silent{s == 1};
}

std::optional<DeviceReply> SetHOOK_Values(const QString& line, UnitStatic&)
{
    int r = 0;
    if (!digitAt(line, 15, &r) || line.size() < 28)
        return std::nullopt;
    return Reply::Hook{r, mid(line, 17, 20), mid(line, 22, 25), at(line, 27) != QLatin1Char('0')};
}

std::optional<DeviceReply> SetDEMO_Values(const QString& line, UnitStatic&)
{
    if (line.size() < 25)
        return std::nullopt;
    return Reply::GpsForceExt{at(line, 24) == QLatin1Char('1')};
}

} // namespace ReplyParsers
