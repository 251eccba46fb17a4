#pragma once
// The transponder's answers to the command dialect: standard queries (SSD, VSD, VER), standard
// data sentences that set values (SSD, VSD) and the proprietary GET/SET/DEBUG sentences with
// their fixed-width RES answers. Pure: body in, answer bodies and an action out.

#include "DeviceSettings.h"

#include <QByteArrayList>
#include <QSet>
#include <QString>

// Values that are not settings but the device's present condition.
struct DeviceStatus {
    QByteArray serialNumber = "10472311";
    int hardwareVersion = 5;
    bool hardwareSwitchClosed = false;
    int ledMask = 0x02;
    int sdState = 2;
    bool muxShortAnswer = false;   // older firmware answers MUX with the baud rate only
};

struct CommandResult {
    enum class Action { None, Save, Restart, Factory, FormatSd, Debug };
    QByteArrayList replies;      // bodies, framed by the caller
    Action action = Action::None;
    QByteArray debugKey;         // for Action::Debug: ADC, LED, SD, TXRATE
    int debugValue = 0;
    QString ignored;             // why nothing was done, for the verbose log; empty if handled
};

class CommandProtocol {
public:
    CommandProtocol(DeviceSettings& settings, const DeviceStatus& status)
        : m_settings(settings), m_status(status) {}

    // Keywords (GET keywords, or SSD/VSD/VER for the queries) whose questions stay unanswered.
    void setMuted(const QSet<QByteArray>& keywords) { m_muted = keywords; }

    CommandResult handle(const QByteArray& body);
    // The RES answer body for a GET keyword; empty for an unknown keyword.
    QByteArray resBody(const QByteArray& keyword) const;
    QByteArray ssdBody() const;
    QByteArray vsdBody() const;
    QByteArray verBody() const;

private:
    CommandResult handleQuery(const QByteArrayList& f);
    CommandResult handleProprietary(const QByteArrayList& f);
    CommandResult handleSet(const QByteArrayList& f);
    CommandResult setSsd(const QByteArrayList& f);
    CommandResult setVsd(const QByteArrayList& f);

    DeviceSettings& m_settings;
    const DeviceStatus& m_status;
    QSet<QByteArray> m_muted;
};
