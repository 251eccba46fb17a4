#pragma once
// The sentences the transponder sends by itself while connected, turned into values: the result
// reports (RES_Packet and its key table), the alarm and text sentences, the GPS sentences and
// their coordinates. Window-free; the caller renders what comes back.

#include "DeviceReplies.h"
#include "UnitStatic.h"

#include <QString>
#include <optional>
#include <vector>

namespace DiagPackets {

// What the SD report gives: a value, or the conversion error to report.
struct SdResult {
    std::optional<Reply::SdCard> value;
    QString error;
};

std::optional<Reply::Leds> SetLED_Values(const QString& line, UnitStatic& records);
// `transmitterStandby`: the "Transmitter" line reads "Standby", so the TX voltage is left alone.
Reply::Adc SetADC_Values(const QString& line, bool transmitterStandby);
SdResult SetSD_Values(const QString& line);

// A result report, by the key at position 10: the value to render, or an error text (SD code
// that is no number). Unknown keys and lines that are no "RES," give neither.
struct ResResult {
    std::optional<DeviceReply> value;
    QString error;
};
ResResult RES_Packet(const QString& line, UnitStatic& records, bool transmitterStandby);

// NMEA coordinate and hemisphere to signed decimal degrees with five decimals, or "n.a.".
QString GetLat(const QString& lat, const QString& dir);
QString GetLon(const QString& lon, const QString& dir);

// An alarm or text sentence: the fields for its memo and, when it has enough fields, the
// identifier and text of its list row.
struct ListEntry {
    Reply::RawFields memo;
    std::optional<QString> id, text;
};
ListEntry ALR_Packet(const QString& line);
ListEntry TXT_Packet(const QString& line);

// A GP sentence: the memo it fills, the own position of a valid RMC, and the two status lines.
// Nothing at all when the sentence lacks a field its rule reads.
struct GpsResult {
    std::optional<Reply::RawFields> memo;
    std::optional<TGeoCoor> own;
    Reply::Gps status;
};
std::optional<GpsResult> GPS_Packet(const QString& line, UnitStatic& records);

// The error or warning list: rows in the order their identifiers first came, each living 60
// ticks after its last refresh.
class MessageList {
public:
    explicit MessageList(bool errors) : m_errors(errors) { }
    void refresh(const QString& id, const QString& text);
    // One tick: every row counts down; a row already at 0 goes, the rows below move up and are
    // counted in the same tick. True when anything changed.
    bool age();
    Reply::MessageList value() const { return {m_errors, m_rows}; }
    const QList<Reply::MessageRow>& rows() const { return m_rows; }

private:
    bool m_errors;
    QList<Reply::MessageRow> m_rows;
};

} // namespace DiagPackets
