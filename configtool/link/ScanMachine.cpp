/*
 * Drives a sequence of numbered steps from one timer, with Scan.Schritt as the current step and
 * Scan.Status as the state of its request. nextStep arms a tick with ScanStart, the step's handler
 * sends through runRequestStep, and Misc_Packet turns a matching answer into ScanOK and a new
 * tick. A tick that still finds the request state is a timeout.
 */
#include "ScanMachine.h"

#include "DeviceLink.h"
#include "ReplyParsers.h"

ScanMachine::ScanMachine(TimeSource& time, UnitStatic& records, DeviceLink& link, ReplySink& sink)
    : m_time(time), m_records(records), m_link(link), m_sink(sink), m_timer(time.createTimer())
{
    m_timer->onTimeout = [this] { Timer_ScanTimer(); };
}

void ScanMachine::StartTimerScan(int Interval, TScanStatus Mode)
{
    m_records.Scan.Status = Mode;
    m_timer->stop();
    m_timer->start(Interval);
}

void ScanMachine::StopTimerScan() { m_timer->stop(); }

bool ScanMachine::idle() const { return m_records.Scan.Schritt == 0 && !m_timer->isActive(); }

bool ScanMachine::claimSequence(int firstStep, bool suppressAis)
{
    if (!idle())
        return false;
    // The step must not be 0: a claimed machine may have its timer off, and then only the step
    // keeps idle() false.
    m_records.Scan.Schritt = firstStep;
    if (suppressAis)
        m_records.Suppress_AIVD = true;
    return true;
}

bool ScanMachine::startSequence(int firstStep, bool suppressAis)
{
    if (!claimSequence(firstStep, suppressAis))
        return false;
    StartTimerScan(100, ScanStart);
    return true;
}

void ScanMachine::nextStep(int step)
{
    m_records.Scan.Schritt = step;
    StartTimerScan(100, ScanStart);
}

void ScanMachine::endSequence()
{
    StopTimerScan();
    m_records.Scan.Schritt = 0;
    m_records.Suppress_AIVD = false;
}

void ScanMachine::registerSteps(int first, int last, std::function<void()> handler)
{
    m_steps.push_back({first, last, std::move(handler)});
}

void ScanMachine::Timer_ScanTimer()
{
    StopTimerScan();
    const int step = m_records.Scan.Schritt;
    // The first registered range that holds the step wins. The timer is off by now, so the handler
    // must arm it again or end the sequence.
    for (const Range& r : m_steps)
        if (step >= r.first && step <= r.last) {
            r.handler();
            return;
        }
}

void ScanMachine::Misc_Packet(const QString& Data)
{
    if (m_records.Scan.Status == ScanOn) {
        if (!ReplyParsers::isIdentification(Data))
            return;
        StopTimerScan();
    } else {
        const std::optional<DeviceReply> value = ReplyParsers::takeAwaitedAnswer(m_records.Scan.Status, Data, m_records);
        if (!value)
            return;
        // Kept and shown before the ScanOK tick, so onReply finds both up to date. A line that
        // does not match leaves the timeout running.
        lastAnswer = *value;
        m_sink.render(m_records.settings.take(*value));
    }
    StartTimerScan(100, ScanOK);
}

void ScanMachine::runRequestStep(const RequestStep& step)
{
    TScan& scan = m_records.Scan;
    const auto sendRequest = [&] { m_link.SendNMEA(step.body); };
    if (scan.Status == ScanStart) {
        // Armed before sending, because Misc_Packet accepts the answer only in this state.
        StartTimerScan(1000, step.request);
        if (step.setTries > 0)
            scan.Tries = step.setTries;
        sendRequest();
        if (step.pauseAfterFirstSend > 0)
            m_time.pause(step.pauseAfterFirstSend);
    } else if (scan.Status == ScanOK) {
        step.onReply();
    } else if (scan.Status == step.request || step.otherStatusFails) {
        // A budget of 3 means three sends in all: the first and two repeats. The third timeout
        // calls onTriesUsedUp.
        if (--scan.Tries > 0) {
            StartTimerScan(1000, step.request);
            sendRequest();
        } else {
            step.onTriesUsedUp();
        }
    }
}
