#pragma once
// The one source of timers, pauses and "now" for all program logic. Windows and step machines
// never touch QTimer, QThread::msleep or the system clock directly, so tests can run them in
// virtual time (VirtualTimeSource) and the programs on the real clock (RealTimeSource).

#include <QDateTime>
#include <functional>
#include <memory>

// A repeating timer in the manner of a classic form timer: an interval, on/off, one callback.
class Timer {
public:
    virtual ~Timer() = default;
    // Starts (or restarts) the timer; the full interval runs anew from now.
    virtual void start(int intervalMs) = 0;
    void start() { start(interval()); }
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
    // Changes the interval; a running timer restarts with it.
    virtual void setInterval(int intervalMs) = 0;
    // Repeats by default; a single-shot timer stops itself before its callback runs.
    virtual void setSingleShot(bool singleShot) = 0;

    std::function<void()> onTimeout;
};

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual std::unique_ptr<Timer> createTimer() = 0;
    // Blocks the calling (UI) thread for the given time, as the waits between sentences do.
    // No timer fires during a pause; timers that fell due fire afterwards.
    virtual void pause(int ms) = 0;
    // Monotonic milliseconds since an arbitrary origin.
    virtual qint64 elapsedMs() const = 0;
    virtual QDateTime utcNow() const = 0;
    QDateTime localNow() const { return utcNow().toLocalTime(); }
};

class RealTimeSource final : public TimeSource {
public:
    RealTimeSource();
    std::unique_ptr<Timer> createTimer() override;
    void pause(int ms) override;
    qint64 elapsedMs() const override;
    QDateTime utcNow() const override;

private:
    qint64 m_origin;
};

// Virtual time for tests: nothing moves until advance(); due callbacks run in deadline order
// (ties in the order the timers were armed); every pause is recorded.
class VirtualTimeSource final : public TimeSource {
public:
    explicit VirtualTimeSource(QDateTime utcStart = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC));
    ~VirtualTimeSource() override;

    std::unique_ptr<Timer> createTimer() override;
    void pause(int ms) override;
    qint64 elapsedMs() const override { return m_now; }
    QDateTime utcNow() const override { return m_utcStart.addMSecs(m_now); }

    // Moves time forward by ms, firing every timer that falls due on the way.
    void advance(qint64 ms);
    // Fires timers that are already due (after a pause) without moving time.
    void runDue() { advance(0); }
    const std::vector<int>& pauses() const { return m_pauses; }
    void clearPauses() { m_pauses.clear(); }

private:
    class VirtualTimer;
    friend class VirtualTimer;
    void arm(VirtualTimer* t);
    VirtualTimer* nextDue(qint64 limit) const;

    QDateTime m_utcStart;
    qint64 m_now = 0;
    quint64 m_armCounter = 0;
    std::vector<VirtualTimer*> m_timers;
    std::vector<int> m_pauses;
};
