#pragma once
// The simulated transponder: settings memory, answers to commands, the output it sends by
// itself once a second, and its bootloader. Transports hand it the bytes of each link and
// send what it emits; all timing runs on the injected time source, so tests drive it in
// virtual time.

#include "AlarmMonitor.h"
#include "Bootloader.h"
#include "CommandProtocol.h"
#include "DeviceSettings.h"
#include "OwnTransmissions.h"
#include "OwnVessel.h"
#include "TimeSource.h"

#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <deque>
#include <memory>

class ReplaySource;
class TrafficGenerator;

struct SimConfig {
    DeviceSettings settings;            // settings memory at power-on
    DeviceStatus status;
    QString stateFile;                  // SAVE writes here (JSON); empty: SAVE keeps nothing
    QSet<QByteArray> muted;             // keywords never answered
    int answerDelayMs = 0;              // delay of every answer
    int silentAfterSec = 0;             // the line goes dead after this many seconds; 0 never
    int garbageEverySec = 0;            // a garbage and an over-long line this often; 0 never
    bool noFix = false;
    bool selfTestReports = false;       // ALR and TXT sentences now and then
    GeoPosition start{54.3700, 10.1600};
    double sog = 6.0, cog = 45.0;
    int targets = 0;
    quint32 seed = 1;
    QString replayFile;
    bool replayFast = false;
    Bootloader::Faults bootFaults;
    QString firmwareOut;                // a received firmware image is written here
    int restartMs = 2000;               // silence after a restart
};

class TransponderModel : public QObject {
    Q_OBJECT
public:
    static constexpr int AllLinks = -1;
    static constexpr int MaxLineBytes = 1024;

    TransponderModel(TimeSource& time, SimConfig config, QObject* parent = nullptr);
    ~TransponderModel() override;

    // Loads the replay file (if any) and starts the periodic output; false with a reason.
    bool start(QString* error);
    // Bytes that arrived on a link.
    void receive(int link, const QByteArray& bytes);
    void linkClosed(int link);

    const DeviceSettings& settings() const { return m_settings; }
    const DeviceStatus& status() const { return m_status; }
    bool inBootloader() const { return m_boot != nullptr; }
    bool debugReport(const QByteArray& key) const { return m_debug.value(key, 0) != 0; }

signals:
    // Bytes to send on one link, or on every link (AllLinks).
    void send(int link, const QByteArray& bytes);
    // Every received line as it came (without its line end), and "# ..." notes of events.
    void journal(const QByteArray& line);
    // Why input was ignored and other details, for --verbose.
    void verbose(const QString& text);
    // The line speed the device now expects on a link (the bootloader runs at 115200).
    void lineSpeed(int link, int baud);

private:
    void handleLine(int link, QByteArray line);
    void handleCommand(int link, const QByteArray& body);
    void applyAction(const CommandResult& r);
    void reply(int link, const QByteArray& framed);
    void emitSend(int link, const QByteArray& bytes);
    void broadcastBody(const QByteArray& body, char start = '$');
    void tick();
    void sendGps();
    void sendDebugReports();
    void sendTraffic();
    void sendOwnReports();
    void sendAlarms();
    void sendFaults();
    void enterBootloader(int link);
    void feedBootloader(const QByteArray& bytes);
    void leaveBootloader();
    void restart(int silenceMs);
    void saveState();
    void flushDelayed();
    int ledMask() const;

    TimeSource& m_time;
    SimConfig m_config;
    DeviceSettings m_settings;
    DeviceSettings m_saved;
    DeviceStatus m_status;
    CommandProtocol m_protocol;
    OwnVessel m_own;
    QRandomGenerator m_rng;
    std::unique_ptr<TrafficGenerator> m_traffic;
    std::unique_ptr<ReplaySource> m_replay;
    AlarmMonitor m_alarms;
    OwnTransmissions m_transmissions;
    std::unique_ptr<Timer> m_tickTimer, m_restartTimer, m_delayTimer, m_bootTimer, m_fastTimer;

    QHash<int, QByteArray> m_lineBuffers;
    QSet<int> m_overlong;               // links whose current line passed the limit
    QHash<QByteArray, int> m_debug;     // DEBUG ADC/LED/SD/TXRATE values
    struct Delayed {
        qint64 due;
        int link;
        QByteArray bytes;
    };
    std::deque<Delayed> m_delayed;

    qint64 m_second = 0;
    bool m_restarting = false;
    bool m_silent = false;
    std::unique_ptr<Bootloader> m_boot;
    int m_bootLink = -1;
    int m_txLit = 0, m_rxLit = 0;       // seconds the TX and RX lamps stay on
    int m_sdBusy = 0;                   // seconds of formatting left
    int m_selfTestCount = 0;
};
