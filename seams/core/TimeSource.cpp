/*
 * Implements timers, pauses and clock readings twice, once on Qt's real clock and once on a
 * counter moved by pause() and advance(). The virtual source keeps plain pointers to the timers it
 * hands out, while the caller owns them; each side unhooks itself from the other on destruction,
 * so either may go first. Starting a timer sets a deadline on the counter. advance() then
 * repeatedly takes the earliest due timer, moves the counter up to it and runs its callback.
 */
#include "TimeSource.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

class RealTimer final : public Timer {
public:
    // onTimeout is looked up at each firing, so it may be set or replaced after creation, or left
    // empty.
    RealTimer() { QObject::connect(&m_timer, &QTimer::timeout, [this] { if (onTimeout) onTimeout(); }); }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }
    void setInterval(int intervalMs) override
    {
        m_timer.setInterval(intervalMs);
    }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }

private:
    QTimer m_timer;
};

// One stopwatch for the whole process, started at first use; each real source subtracts its own
// m_origin from it.
QElapsedTimer& monotonic()
{
    static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
    return timer;
}

} // namespace

RealTimeSource::RealTimeSource() : m_origin(monotonic().elapsed()) {}

std::unique_ptr<Timer> RealTimeSource::createTimer() { return std::make_unique<RealTimer>(); }

void RealTimeSource::pause(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

qint64 RealTimeSource::elapsedMs() const { return monotonic().elapsed() - m_origin; }

QDateTime RealTimeSource::utcNow() const { return QDateTime::currentDateTimeUtc(); }

// ---------------------------------------------------------------------------------------------

class VirtualTimeSource::VirtualTimer final : public Timer {
public:
    explicit VirtualTimer(VirtualTimeSource* owner) : m_owner(owner) {}
    ~VirtualTimer() override
    {
        if (m_owner) {
            auto& v = m_owner->m_timers;
            v.erase(std::remove(v.begin(), v.end(), this), v.end());
        }
    }
    void start(int intervalMs) override
    {
        m_interval = std::max(0, intervalMs);
        m_active = true;
        // Once the source is gone the timer can still be started, but nothing will fire it.
        m_deadline = m_owner ? m_owner->m_now + m_interval : 0;
        if (m_owner)
            m_owner->arm(this);
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }
    void setInterval(int intervalMs) override
    {
        if (m_active)
            start(intervalMs);
        else
            m_interval = std::max(0, intervalMs);
    }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }

    VirtualTimeSource* m_owner;
    int m_interval = 0;
    bool m_active = false;
    bool m_singleShot = false;
    qint64 m_deadline = 0;
    quint64 m_armOrder = 0;
};

VirtualTimeSource::VirtualTimeSource(QDateTime utcStart) : m_utcStart(std::move(utcStart)) {}

VirtualTimeSource::~VirtualTimeSource()
{
    for (auto* t : m_timers)
        t->m_owner = nullptr;
}

std::unique_ptr<Timer> VirtualTimeSource::createTimer()
{
    auto t = std::make_unique<VirtualTimer>(this);
    m_timers.push_back(t.get());
    return t;
}

void VirtualTimeSource::pause(int ms)
{
    m_pauses.push_back(ms);
    if (ms > 0)
        m_now += ms;
}

void VirtualTimeSource::arm(VirtualTimer* t) { t->m_armOrder = ++m_armCounter; }

VirtualTimeSource::VirtualTimer* VirtualTimeSource::nextDue(qint64 limit) const
{
    VirtualTimer* best = nullptr;
    for (auto* t : m_timers) {
        if (!t->m_active || t->m_deadline > limit)
            continue;
        if (!best || t->m_deadline < best->m_deadline
            || (t->m_deadline == best->m_deadline && t->m_armOrder < best->m_armOrder))
            best = t;
    }
    return best;
}

void VirtualTimeSource::advance(qint64 ms)
{
    const qint64 target = m_now + std::max<qint64>(0, ms);
    // A zero-interval repeating timer would spin forever at one instant; cap firings per call.
    int guard = 1000000;
    while (auto* t = nextDue(target)) {
        if (--guard == 0)
            break;
        // After a pause the deadline may lie behind m_now, and time must not run backwards.
        m_now = std::max(m_now, t->m_deadline);
        if (t->m_singleShot) {
            t->m_active = false;
        } else {
            // Counts from the moment of firing, so missed periods are not made up: a 100 ms timer
            // due at 100 but fired at 350 after a pause is next due at 450. Re-arming before the
            // callback lets the callback stop or restart the timer.
            t->m_deadline = m_now + std::max(1, t->m_interval);
            arm(t);
        }
        if (t->onTimeout)
            t->onTimeout();
    }
    // A callback that pauses can already have carried m_now past the target.
    m_now = std::max(m_now, target);
}
