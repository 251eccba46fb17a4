/*
 * Interprets one command sentence, changes the device settings or builds the reply, and reports
 * the outcome as a CommandResult. handle() splits the body at commas and picks a handler by the
 * first field; GET and SET share one keyword table that holds an answer builder and, where setting
 * is allowed, an apply function. A sentence with one bad value changes no setting, because values
 * are tried on locals or a copy first. Saving, restarting and similar work is only returned as an
 * action for the caller to carry out.
 */
#include "CommandProtocol.h"

#include "AIS_Payload.h"

#include <algorithm>

namespace {

// Pads but never cuts: 7 at width 3 gives "007", while 1234 stays "1234".
QByteArray padNumber(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

QByteArray flag(int value) { return QByteArray::number(value); }

// A whole number of plain decimal digits within [lo, hi].
bool readInt(const QByteArray& text, int lo, int hi, int* out)
{
    // Nine digits always fit an int, ten might not. Leading zeros count towards the nine, and *out
    // stays untouched on failure.
    if (text.isEmpty() || text.size() > 9)
        return false;
    // toInt() alone would also take a sign or surrounding spaces, such as "+5".
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    const int v = text.toInt();
    if (v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

bool readFlag(const QByteArray& text, int* out) { return readInt(text, 0, 1, out); }

using Values = QByteArrayList;

// One proprietary keyword: its RES answer and how a SET applies its values.
struct Keyword {
    const char* name;
    QByteArray (*answer)(const DeviceSettings& s, const DeviceStatus& st);
    // Receives only the fields after the keyword and must check their number itself before
    // indexing them.
    bool (*apply)(DeviceSettings& s, const Values& v);   // nullptr: GET only
};

bool applyMmsi(DeviceSettings& s, const Values& v)
{
    int number = 0;
    if (v.size() != 1 || !readInt(v[0], 0, 999999999, &number))
        return false;
    // Stored as nine digits of text, so "1234" becomes "000001234".
    s.mmsi = padNumber(number, 9);
    return true;
}

bool applyMux(DeviceSettings& s, const Values& v)
{
    // Short form sets the baud rate alone; the long form also the two output flags.
    int b = 0, p = s.muxToOut1, u = s.muxToOut2;
    // p and u were preset with the current flags, so with a single value they are written back
    // unchanged.
    if (v.size() != 1 && v.size() != 3)
        return false;
    // The size test stands before v[1] and v[2], which do not exist in the short form.
    if (!readFlag(v[0], &b) || (v.size() == 3 && (!readFlag(v[1], &p) || !readFlag(v[2], &u))))
        return false;
    s.muxBaud = b;
    s.muxToOut1 = p;
    s.muxToOut2 = u;
    return true;
}

bool applyDfilt(DeviceSettings& s, const Values& v)
{
    int r = 0, e = 0;
    if (v.size() != 2 || !readInt(v[0], 0, 99999, &r) || !readInt(v[1], 0, 3, &e))
        return false;
    s.filterRangeSq = r;
    s.filterOutputs = e;
    return true;
}

bool applyCpa(DeviceSettings& s, const Values& v)
{
    int d = 0, t = 0, e = 0;
    if (v.size() != 3 || !readInt(v[0], 0, 9999, &d) || !readInt(v[1], 0, 999, &t) || !readFlag(v[2], &e))
        return false;
    // AlarmMonitor compares cpaDist with the distance times 100 and cpaTime with minutes, so
    // "0050" and "010" mean 0.5 nautical miles and 10 minutes.
    s.cpaDist = d;
    s.cpaTime = t;
    s.cpaOn = e;
    return true;
}

bool applyGpsConf(DeviceSettings& s, const Values& v)
{
    int f = 0, o1 = 0, o2 = 0;
    if (v.size() != 3 || !readInt(v[0], 0, 9, &f) || !readInt(v[1], 0, 9, &o1) || !readInt(v[2], 0, 9, &o2))
        return false;
    s.gpsConfFirst = f;
    s.gpsOut1 = o1;
    s.gpsOut2 = o2;
    return true;
}

bool applyAnchor(DeviceSettings& s, const Values& v)
{
    int m = 0, e = 0;
    if (v.size() != 2 || !readInt(v[0], 0, 9999, &m) || !readFlag(v[1], &e))
        return false;
    // In metres, as AlarmMonitor converts the drifted distance to metres before comparing.
    s.anchorRadius = m;
    s.anchorOn = e;
    return true;
}

// Exactly four digits are required and the channel is stored as text, so leading zeros survive
// into the HOOK answer.
bool isChannel(const QByteArray& c)
{
    int unused = 0;
    return c.size() == 4 && readInt(c, 0, 9999, &unused);
}

bool applyHook(DeviceSettings& s, const Values& v)
{
    int r = 0, g = 0;
    if (v.size() != 4 || !readInt(v[0], 0, 2, &r) || !isChannel(v[1]) || !isChannel(v[2]) || !readFlag(v[3], &g))
        return false;
    s.hookRx = r;
    s.hookChan1 = v[1];
    s.hookChan2 = v[2];
    s.hookClosedGroup = g;
    return true;
}

// The setting is a template argument, so one body serves every keyword with a single 0 or 1 and
// each instance still fits the table's plain function pointer.
template <int DeviceSettings::*Field>
bool applyFlag(DeviceSettings& s, const Values& v)
{
    return v.size() == 1 && readFlag(v[0], &(s.*Field));
}

// A new keyword needs just one row here: GET and SET both find it through findKeyword(). The
// answer lambdas must not capture anything, or they would no longer convert to function pointers.
const Keyword Keywords[] = {
    {"MMSI", [](const DeviceSettings& s, const DeviceStatus&) { return "PKSV,RES,MMSI," + s.mmsi; }, applyMmsi},
    {"NMEASPD", [](const DeviceSettings& s, const DeviceStatus&) { return "PKSV,RES,NMEASPD," + flag(s.nmeaSpeed); },
     applyFlag<&DeviceSettings::nmeaSpeed>},
    {"MUX", [](const DeviceSettings& s, const DeviceStatus&) {
         return "PKSV,RES,MUX," + flag(s.muxBaud) + ',' + flag(s.muxToOut1) + ',' + flag(s.muxToOut2); },
     applyMux},
    {"ALM", [](const DeviceSettings& s, const DeviceStatus&) { return "PKSV,RES,ALM," + flag(s.alarmOutput); },
     applyFlag<&DeviceSettings::alarmOutput>},
    {"VSWR", [](const DeviceSettings& s, const DeviceStatus&) { return "PKSV,RES,VSWR," + flag(s.vswrOff); },
     applyFlag<&DeviceSettings::vswrOff>},
    {"DFILT", [](const DeviceSettings& s, const DeviceStatus&) {
         return "PKSV,RES,DFILT," + padNumber(s.filterRangeSq, 5) + ',' + flag(s.filterOutputs); },
     applyDfilt},
    {"CPA", [](const DeviceSettings& s, const DeviceStatus&) {
         return "PKSV,RES,CPA," + padNumber(s.cpaDist, 4) + ',' + padNumber(s.cpaTime, 3) + ',' + flag(s.cpaOn); },
     applyCpa},
    {"GPSCONF", [](const DeviceSettings& s, const DeviceStatus&) {
         return "PKSV,RES,GPSCONF," + flag(s.gpsConfFirst) + ',' + flag(s.gpsOut1) + ',' + flag(s.gpsOut2); },
     applyGpsConf},
    {"ANCHOR", [](const DeviceSettings& s, const DeviceStatus& st) {
         // The closed switch counts for the anchor only when its function is 1 and for silent mode
         // (SM below) only when it is 0, so it never shows in both answers.
         const int bySwitch = st.hardwareSwitchClosed && s.switchFunction == 1;
         return "PKSV,RES,ANCHOR," + padNumber(s.anchorRadius, 4) + ',' + flag(s.anchorOn) + ',' + flag(bySwitch); },
     applyAnchor},
    {"SWITCH", [](const DeviceSettings& s, const DeviceStatus&) { return "PKSV,RES,SWITCH," + flag(s.switchFunction); },
     applyFlag<&DeviceSettings::switchFunction>},
    {"SM", [](const DeviceSettings& s, const DeviceStatus& st) {
         const int bySwitch = st.hardwareSwitchClosed && s.switchFunction == 0;
         return "PKSV,RES,SM," + flag(s.silentSoft) + ',' + flag(bySwitch); },
     applyFlag<&DeviceSettings::silentSoft>},
    {"HOOK", [](const DeviceSettings& s, const DeviceStatus&) {
         return "PKSV,RES,HOOK," + flag(s.hookRx) + ',' + s.hookChan1 + ',' + s.hookChan2 + ',' + flag(s.hookClosedGroup); },
     applyHook},
    {"GPS_FORCE_EXT", [](const DeviceSettings& s, const DeviceStatus&) {
         return "PKSV,RES,GPS_FORCE_EXT," + flag(s.gpsForceExt); },
     applyFlag<&DeviceSettings::gpsForceExt>},
    {"LED", [](const DeviceSettings&, const DeviceStatus& st) {
         // The mask limits the answer to two hex digits: 5 gives "05" and 0x1A gives "1A".
         return "PKSV,RES,LED," + QByteArray::number(st.ledMask & 0xFF, 16).rightJustified(2, '0').toUpper(); },
     nullptr},
    {"SD", [](const DeviceSettings&, const DeviceStatus& st) {
         return "PKSV,RES,SD," + QByteArray::number(st.sdState & 0xFF, 16).rightJustified(2, '0').toUpper(); },
     nullptr},
};

// Names must match exactly, including case. The result points into the constant table, or is null
// for an unknown name.
const Keyword* findKeyword(const QByteArray& name)
{
    for (const Keyword& k : Keywords)
        if (name == k.name)
            return &k;
    return nullptr;
}

// Actions of "PKSV,SET,<word>" that carry no value.
struct ActionWord {
    const char* name;
    CommandResult::Action action;
};

// handleSet() looks here before it searches Keywords, so a name present in both would act as an
// action.
constexpr ActionWord ActionWords[] = {
    {"SAVE", CommandResult::Action::Save},
    {"RESET", CommandResult::Action::Restart},
    {"FACTORY", CommandResult::Action::Factory},
    {"FORMAT_SD", CommandResult::Action::FormatSd},
};

constexpr const char* DebugWords[] = {"ADC", "LED", "SD", "TXRATE"};

CommandResult ignoredBecause(const QString& why)
{
    CommandResult r;
    r.ignored = why;
    return r;
}

// Six-bit AIS text: upper case letters, digits and the printable signs from space to '_'.
bool toAisText(QByteArray text, int maxLength, QByteArray* out)
{
    text = text.toUpper();
    // '@' is the filler that ssdBody() appends, so it is stripped before the length test:
    // "ABC@@@@" becomes "ABC", and a field of nothing but '@' becomes empty.
    while (text.endsWith('@'))
        text.chop(1);
    if (text.size() > maxLength)
        return false;
    // The cast matters where char is signed: a byte above 127 would otherwise reach the check as a
    // negative number.
    for (char c : text)
        if (!IsSixBitTextChar(static_cast<unsigned char>(c)))
            return false;
    *out = text;
    return true;
}

} // namespace

// An empty body means an unknown keyword. That is unambiguous because every answer starts with
// "PKSV,RES,".
QByteArray CommandProtocol::resBody(const QByteArray& keyword) const
{
    const Keyword* k = findKeyword(keyword);
    if (!k)
        return {};
    QByteArray body = k->answer(m_settings, m_status);
    // Replaces the three-value answer with the baud flag alone when the device status asks for the
    // short form.
    if (keyword == "MUX" && m_status.muxShortAnswer)
        body = "PKSV,RES,MUX," + flag(m_settings.muxBaud);
    return body;
}

QByteArray CommandProtocol::ssdBody() const
{
    const DeviceSettings& s = m_settings;
    // The last argument also cuts, so the call sign always fills 7 characters and the name 20:
    // "ABC" goes out as "ABC@@@@". The dimension widths 3, 3, 2 and 2 match the limits in
    // setSsd().
    return "AISSD," + s.callSign.leftJustified(7, '@', true) + ',' + s.shipsName.leftJustified(20, '@', true) + ','
        + padNumber(s.dimA, 3) + ',' + padNumber(s.dimB, 3) + ',' + padNumber(s.dimC, 2) + ','
        + padNumber(s.dimD, 2) + ",0,AI";
}

// Only the ship type comes from the settings, for example 70 as "070"; the other fields are
// constant.
QByteArray CommandProtocol::vsdBody() const
{
    // The ship type sits in a three-character first field: "0" and two digits.
    return "AIVSD," + padNumber(m_settings.shipType, 3) + ",0.0,0,@@@@@@@@@@@@@@@@@@@@,000000,00,00,00,00";
}

QByteArray CommandProtocol::verBody() const
{
    const QByteArray model = m_status.hardwareVersion >= 8 ? "BRELIX2-S" : "BRELIX2";
    return "AIVER,1,1," + m_status.serialNumber + ',' + model + ',' + m_settings.swVersion + ','
        + QByteArray::number(m_status.hardwareVersion);
}

CommandResult CommandProtocol::handle(const QByteArray& body)
{
    // split() returns at least one element even for an empty body, so f[0] always exists.
    const QByteArrayList f = body.split(',');
    const QByteArray& head = f[0];
    if (head == "PKSV")
        return handleProprietary(f);
    // Only the length and the ending count here and in the two tests below, so the first two
    // characters of the address may be anything.
    if (head.size() == 5 && head.endsWith('Q'))
        return handleQuery(f);
    if (head.size() == 5 && head.endsWith("SSD"))
        return setSsd(f);
    if (head.size() == 5 && head.endsWith("VSD"))
        return setVsd(f);
    return ignoredBecause(QStringLiteral("unknown sentence"));
}

CommandResult CommandProtocol::handleQuery(const QByteArrayList& f)
{
    if (f.size() != 2)
        return ignoredBecause(QStringLiteral("malformed query"));
    const QByteArray& what = f[1];
    // Checked before the name is looked at, so a muted name is reported as muted even if it is
    // unknown. No reply is produced either way.
    if (m_muted.contains(what))
        return ignoredBecause(QStringLiteral("muted: ") + QString::fromLatin1(what));
    CommandResult r;
    if (what == "SSD")
        r.replies << ssdBody();
    else if (what == "VSD")
        r.replies << vsdBody();
    else if (what == "VER")
        r.replies << verBody();
    else
        r.ignored = QStringLiteral("query of an unknown sentence");
    return r;
}

CommandResult CommandProtocol::handleProprietary(const QByteArrayList& f)
{
    // Guarantees the verb and keyword fields read just below.
    if (f.size() < 3)
        return ignoredBecause(QStringLiteral("proprietary sentence without keyword"));
    const QByteArray& verb = f[1];
    const QByteArray& keyword = f[2];
    if (verb == "GET") {
        if (f.size() != 3)
            return ignoredBecause(QStringLiteral("GET with values"));
        if (m_muted.contains(keyword))
            return ignoredBecause(QStringLiteral("muted: ") + QString::fromLatin1(keyword));
        const QByteArray answer = resBody(keyword);
        if (answer.isEmpty())
            return ignoredBecause(QStringLiteral("unknown GET keyword"));
        CommandResult r;
        r.replies << answer;
        return r;
    }
    if (verb == "SET")
        return handleSet(f);
    if (verb == "DEBUG") {
        int value = 0;
        // DEBUG takes a listed word and exactly one value from 0 to 99. It changes no setting
        // here; key and value are handed to the caller.
        const bool known = std::any_of(std::begin(DebugWords), std::end(DebugWords),
                                       [&](const char* w) { return keyword == w; });
        if (!known || f.size() != 4 || !readInt(f[3], 0, 99, &value))
            return ignoredBecause(QStringLiteral("unknown or malformed DEBUG"));
        CommandResult r;
        r.action = CommandResult::Action::Debug;
        r.debugKey = keyword;
        r.debugValue = value;
        return r;
    }
    return ignoredBecause(QStringLiteral("unknown verb"));
}

CommandResult CommandProtocol::handleSet(const QByteArrayList& f)
{
    const QByteArray& keyword = f[2];
    for (const ActionWord& a : ActionWords) {
        if (keyword == a.name) {
            // An action must end at its word, so "PKSV,SET,SAVE,1" is refused and not treated as a
            // save.
            if (f.size() != 3)
                return ignoredBecause(QStringLiteral("action with values"));
            CommandResult r;
            r.action = a.action;
            return r;
        }
    }
    const Keyword* k = findKeyword(keyword);
    // A null apply marks the GET-only keywords LED and SD, which are answered like unknown ones.
    if (!k || !k->apply)
        return ignoredBecause(QStringLiteral("unknown SET keyword"));
    // Once the settings hold a programmed MMSI, SET refuses another one, whatever its value.
    if (keyword == "MMSI" && m_settings.mmsiProgrammed())
        return ignoredBecause(QStringLiteral("MMSI already programmed"));
    // Applied to a copy, so a failing apply function cannot leave the live settings half changed.
    DeviceSettings changed = m_settings;
    // mid(3) drops address, verb and keyword: "PKSV,SET,CPA,0050,010,1" passes on "0050", "010"
    // and "1". Without values the list is empty, which the apply functions reject by their count.
    if (!k->apply(changed, f.mid(3)))
        return ignoredBecause(QStringLiteral("values out of range"));
    m_settings = changed;
    // A successful SET produces no reply; a GET is needed to read the new value back.
    return {};
}

CommandResult CommandProtocol::setSsd(const QByteArrayList& f)
{
    // Call sign, name, A, B, C, D, DTE flag, source. An empty call sign or name clears it (a
    // craft without call sign saves an empty one); an empty dimension keeps its value.
    if (f.size() < 7)
        return ignoredBecause(QStringLiteral("SSD with too few fields"));
    // Collects all fields first, so a bad dimension also discards the call sign and name read
    // before it.
    DeviceSettings s = m_settings;
    if (!toAisText(f[1], 7, &s.callSign))
        return ignoredBecause(QStringLiteral("SSD call sign invalid"));
    if (!toAisText(f[2], 20, &s.shipsName))
        return ignoredBecause(QStringLiteral("SSD name invalid"));
    // The index is the position in f, where 0 is the address. The pointers lead into the copy, not
    // the live settings. 511 and 63 are the largest values of 9 and 6 bits.
    const struct { int index; int max; int* field; } dims[] = {
        {3, 511, &s.dimA}, {4, 511, &s.dimB}, {5, 63, &s.dimC}, {6, 63, &s.dimD}};
    for (const auto& d : dims)
        if (!f[d.index].isEmpty() && !readInt(f[d.index], 0, d.max, d.field))
            return ignoredBecause(QStringLiteral("SSD dimension out of range"));
    m_settings = s;
    return {};
}

// Uses only the first field after the address and ignores the rest. Both "70" and "070" give 70;
// an empty type is refused instead of clearing the setting.
CommandResult CommandProtocol::setVsd(const QByteArrayList& f)
{
    if (f.size() < 2 || f[1].isEmpty())
        return ignoredBecause(QStringLiteral("VSD without ship type"));
    int type = 0;
    if (!readInt(f[1], 0, 99, &type))
        return ignoredBecause(QStringLiteral("VSD ship type invalid"));
    m_settings.shipType = type;
    return {};
}
