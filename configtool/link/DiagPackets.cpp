/*
 * Cuts received sentences into values, by fixed character positions for the RES reports and by
 * comma fields for the ALR, TXT and GP ones. RES_Packet picks a parser by key and falls back to
 * the settings answers. Some results also go into the UnitStatic records, which GPS_Packet relies
 * on to combine satellite counts that arrive in different sentences. MessageList stands apart: it
 * keeps rows by identifier and lets them expire through repeated age() calls.
 */
#include "DiagPackets.h"
#include "SettingSteps.h"

#include "NmeaFraming.h"
#include "NumberText.h"
#include "ReplyParsers.h"

#include <QtMath>
#include <cctype>

using NmeaFraming::hasAt;
using NmeaFraming::splitFields;

QString Reply::SdCard::text() const
{
    // item() indexes this table directly, so the order and number of the texts must stay in step
    // with the values it returns.
    static const char* const Texts[] = {"No Card", "Initializing", "Ready", "Creating New File", "Shutting Down",
        "Formating", "Broken", "Invalid Format", "Undervoltage Shutdown", "Unknown response"};
    return QLatin1String(Texts[item()]);
}

namespace DiagPackets {

namespace {

// The characters from..from+count-1 as a hexadecimal number; false when short or not hex.
bool hexAt(const QString& line, int from, int count, int* value)
{
    if (line.size() < from + count)
        return false;
    // *value is written before the digits are checked, so callers may use it only after a true
    // result.
    bool ok = false;
    *value = line.mid(from, count).toInt(&ok, 16);
    // toInt accepts a sign or blanks; the device's fields are digits only.
    for (int i = from; i < from + count; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line.at(i).toLatin1())))
            return false;
    return ok;
}

QString trimmedLine(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && (line.at(end - 1) == QLatin1Char('\r') || line.at(end - 1) == QLatin1Char('\n')))
        --end;
    return line.left(end);
}

// One step is 0.16 V, rounded to whole volts: a reading of 75 gives 12 V.
QString volts(int reading) { return QString::number(qRound(reading * 0.16)) + QStringLiteral(" V"); }

// The limit itself still counts as an error: 770 gives ERROR, 771 gives OK.
QString rssi(int reading) { return reading <= 770 ? QStringLiteral("ERROR") : QStringLiteral("OK"); }

// The first degreeChars characters are whole degrees and the rest are minutes. "4807.038" with two
// degree characters gives 48 + 7.038 / 60, so "48.11730", or "-48.11730" when negative.
QString coordinate(const QString& field, int degreeChars, bool negative)
{
    double degrees = 0, minutes = 0;
    const QByteArray d = field.left(degreeChars).toLatin1();
    const QByteArray m = field.mid(degreeChars).toLatin1();
    if (!ParseFloat(std::string_view(d.constData(), d.size()), degrees)
        || !ParseFloat(std::string_view(m.constData(), m.size()), minutes))
        return QStringLiteral("n.a.");
    const double value = (degrees + minutes / 60.0) * (negative ? -1 : 1);
    return QString::number(value, 'f', 5);
}

// minFields must be greater than both idField and textField, because at() does not tolerate a
// missing index. A shorter sentence still fills the memo but leaves id and text unset.
ListEntry listEntry(const QString& line, Reply::RawFields::Memo memo, int minFields, int idField, int textField)
{
    ListEntry e;
    e.memo = {memo, splitFields(trimmedLine(line))};
    if (e.memo.fields.size() >= minFields) {
        e.id = e.memo.fields.at(idField);
        e.text = e.memo.fields.at(textField);
    }
    return e;
}

} // namespace

std::optional<Reply::Leds> SetLED_Values(const QString& line, UnitStatic& records)
{
    int mask = 0;
    // The key "LED," takes positions 10 to 13, so its value starts at 14. The record is written
    // only once the mask has been read.
    if (!hexAt(line, 14, 2, &mask))
        return std::nullopt;
    records.DUT_Status.LED = mask;
    return Reply::Leds{mask};
}

// Fields are read from left to right, and the first unreadable one ends the parse; what was read
// before it is still returned.
Reply::Adc SetADC_Values(const QString& line, bool transmitterStandby)
{
    Reply::Adc adc;
    int f = 0, r = 0, v = 0;
    if (!hasAt(line, 10, QLatin1StringView("ADC,")) || !hexAt(line, 14, 4, &f) || !hexAt(line, 19, 4, &r))
        return adc;
    // A zero r would divide by zero below, so power then stays unset.
    if (r != 0) {
        // Both conditions must hold: f = 300 and r = 100 is OK with a ratio of 3, while f = 500
        // and r = 200 is an error despite 2.5, because r is not below 150.
        const bool ok = static_cast<double>(f) / r >= 2.0 && r < 150;
        const QString tail = ok ? QStringLiteral(" - OK") : QStringLiteral(" - Error");
        adc.power = Reply::Power{QString::number(f) + tail, QString::number(r) + tail, ok};
    }
    if (!hexAt(line, 24, 2, &v))
        return adc;
    adc.voltIdle = volts(v);
    // In standby the characters at 27 and 28 are not even checked, so whatever they hold cannot
    // stop the RSSI fields from being read.
    if (!transmitterStandby) {
        if (!hexAt(line, 27, 2, &v))
            return adc;
        adc.voltTx = volts(v);
    }
    if (!hexAt(line, 30, 4, &v))
        return adc;
    adc.rssi1 = rssi(v);
    if (!hexAt(line, 35, 4, &v))
        return adc;
    adc.rssi2 = rssi(v);
    return adc;
}

SdResult SetSD_Values(const QString& line)
{
    int code = 0;
    // "SD," is one character shorter than the other keys, hence position 13. The error text quotes
    // the characters found there, which may be fewer than two.
    if (!hexAt(line, 13, 2, &code))
        return {std::nullopt, QStringLiteral("'0x%1' is not a valid integer value").arg(line.mid(13, 2))};
    return {Reply::SdCard{code}, {}};
}

ResResult RES_Packet(const QString& line, UnitStatic& records, bool transmitterStandby)
{
    if (!hasAt(line, 6, QLatin1StringView("RES,")))
        return {};
    auto key = [&line](const char* k) { return hasAt(line, 10, QLatin1StringView(k)); };
    if (key("LED,")) {
        // A LED report with an unreadable mask ends here with an empty result and is not offered
        // to the settings answers.
        if (auto v = SetLED_Values(line, records))
            return {*v, {}};
        return {};
    }
    if (key("ADC,"))
        return {SetADC_Values(line, transmitterStandby), {}};
    if (key("SD,")) {
        const SdResult sd = SetSD_Values(line);
        if (sd.value)
            return {*sd.value, {}};
        return {std::nullopt, sd.error};
    }
    // The settings answers, when they come outside a request.
    if (std::optional<DeviceReply> v = SettingSteps::settingsAnswer(line, records))
        return {*v, {}};
    return {};
}

QString GetLat(const QString& lat, const QString& dir) { return coordinate(lat, 2, dir == QLatin1String("S")); }

QString GetLon(const QString& lon, const QString& dir) { return coordinate(lon, 3, dir == QLatin1String("W")); }

ListEntry ALR_Packet(const QString& line) { return listEntry(line, Reply::RawFields::Memo::ALR, 6, 2, 5); }

ListEntry TXT_Packet(const QString& line) { return listEntry(line, Reply::RawFields::Memo::TXT, 5, 3, 4); }

// In each branch the field count is checked before a record is written, so a sentence that is too
// short leaves the records unchanged. Other sentence types give no memo, but still return the
// current status.
std::optional<GpsResult> GPS_Packet(const QString& line, UnitStatic& records)
{
    using Memo = Reply::RawFields::Memo;
    TDUT_Status& dut = records.DUT_Status;
    const QStringList f = splitFields(trimmedLine(line));
    GpsResult r;
    const QString head = f.value(0);
    if (head == QLatin1String("$GPGGA")) {
        if (f.size() < 3)
            return std::nullopt;
        if (f.at(2) != QLatin1String("0")) {
            if (f.size() < 8)
                return std::nullopt;
            dut.SatUsed = f.at(7);
        } else {
            dut.SatUsed = QStringLiteral("0");
            dut.ValidFix = QStringLiteral("No Fix.");
        }
        r.memo = Reply::RawFields{Memo::GGA, f};
    } else if (head == QLatin1String("$GPGSV")) {
        if (f.size() < 4)
            return std::nullopt;
        dut.SatView = f.at(3);
        r.memo = Reply::RawFields{Memo::GSV, f};
    } else if (head == QLatin1String("$GPRMC")) {
        // value() yields an empty text for a missing field, so a very short RMC counts as having
        // no fix instead of being rejected.
        if (f.value(2) == QLatin1String("A")) {
            if (f.size() < 7)
                return std::nullopt;
            dut.ValidFix = QStringLiteral("OK");
            r.own = TGeoCoor{GetLat(f.at(3), f.at(4)), GetLon(f.at(5), f.at(6))};
            r.memo = Reply::RawFields{Memo::RMC, f};
        } else {
            dut.ValidFix = QStringLiteral("No Fix.");
            // Without a fix only the first five fields reach the memo, and own stays unset.
            r.memo = Reply::RawFields{Memo::RMC, f.mid(0, 5)};
        }
    }
    // The two counts come from GSV and GGA sentences, so each result pairs the new count with the
    // last one stored: "11" in view and "08" used give "11/08".
    r.status = {dut.SatView + QLatin1Char('/') + dut.SatUsed, dut.ValidFix};
    return r;
}

void MessageList::refresh(const QString& id, const QString& text)
{
    // A known identifier keeps its place in the list; only its text and its remaining life are
    // renewed.
    for (Reply::MessageRow& row : m_rows)
        if (row.id == id) {
            row.text = text;
            row.life = 60;
            return;
        }
    m_rows.append({id, text, 60});
}

bool MessageList::age()
{
    // Taken before the loop, so the tick that removes the last row still reports a change.
    const bool any = !m_rows.isEmpty();
    for (qsizetype i = 0; i < m_rows.size();) {
        if (m_rows[i].life <= 0) {
            // The index stays put because the next row has just moved into this place. A row that
            // is never refreshed reaches 0 on the 60th tick and goes on the 61st.
            m_rows.removeAt(i);
            continue;
        }
        --m_rows[i].life;
        ++i;
    }
    return any;
}

} // namespace DiagPackets
