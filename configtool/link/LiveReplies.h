#pragma once
// Values of the sentences the transponder sends by itself once connected: diagnostic reports,
// GPS status, alarm and text lists, and its own transmissions. Like the answers in
// DeviceReplies.h, each is rendered by the page that shows it.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A latitude/longitude pair of decimal-degree texts, as the decoders write them.
struct TGeoCoor {
    QString Lat;
    QString Lon;
    friend bool operator==(const TGeoCoor&, const TGeoCoor&) = default;
};

namespace Reply {

// The LED mask, bits 0..7.
struct Leds {
    int mask = 0;
    friend bool operator==(const Leds&, const Leds&) = default;
};

struct Power {
    QString forward, reverse; // "298 - OK", "150 - Error"
    bool ok = true;
    friend bool operator==(const Power&, const Power&) = default;
};

// The measurements of one ADC report; a line that is not given stays as it was.
struct Adc {
    std::optional<Power> power;
    std::optional<QString> voltIdle, voltTx, rssi1, rssi2;
    friend bool operator==(const Adc&, const Adc&) = default;
};

// SD card state code; 9 and above is "Unknown".
struct SdCard {
    int code = 0;
    int item() const { return code > 9 ? 9 : code; }
    QString text() const;
    friend bool operator==(const SdCard&, const SdCard&) = default;
};

// The "Satellites in view/used" and "GPS position Fix" lines after a GP sentence.
struct Gps {
    QString satellites;
    QString fix;
    friend bool operator==(const Gps&, const Gps&) = default;
};

// The fields of the last sentence of a kind, for the hidden raw-data memos.
struct RawFields {
    enum class Memo { GGA, GSV, RMC, TXT, ALR } memo = Memo::GGA;
    QStringList fields;
    friend bool operator==(const RawFields&, const RawFields&) = default;
};

struct MessageRow {
    QString id, text;
    int life = 60; // seconds left
    friend bool operator==(const MessageRow&, const MessageRow&) = default;
};

// The error list (ALR) or the warning list (TXT), without the trailing empty row.
struct MessageList {
    bool errors = true;
    QList<MessageRow> rows;
    friend bool operator==(const MessageList&, const MessageList&) = default;
};

// An AIS sentence was received: "Receiver" line and Label_Rx read "OK".
struct ReceiverOk {
    friend bool operator==(const ReceiverOk&, const ReceiverOk&) = default;
};
// An own transmission was reported: "Transmitter" line and Label_Tx read "OK".
struct TransmitterOk {
    friend bool operator==(const TransmitterOk&, const TransmitterOk&) = default;
};

// The last own position report (message 18), as the "Sent data" page shows it.
struct OwnPosition {
    QString channel, mmsi, sog, accuracy, lat, lon, cog, time;
    friend bool operator==(const OwnPosition&, const OwnPosition&) = default;
};

// The last own static report, part A or part B (unset texts keep their labels).
struct OwnStatic {
    QString channel, mmsi, time;
    std::optional<QString> name;                                  // part A
    std::optional<QString> type, vendorId, callSign, a, b, c, d; // part B
    friend bool operator==(const OwnStatic&, const OwnStatic&) = default;
};

// The elapsed times of the last own position and static reports.
struct OwnReportAges {
    QString msg18, msg24;
    friend bool operator==(const OwnReportAges&, const OwnReportAges&) = default;
};

// One own-transmission payload for the hidden log of the "Sent data" page.
struct OwnReportLine {
    QString payload;
    friend bool operator==(const OwnReportLine&, const OwnReportLine&) = default;
};

} // namespace Reply
