#pragma once
// The timer-driven polling machine: every request-and-verify exchange with the transponder runs
// as numbered steps, one step per tick of Timer_Scan. The sequences register the steps they own.
// The awaited answers' values go to the window (a ReplySink) before the next tick is armed.

#include "DeviceReplies.h"
#include "TimeSource.h"
#include "UnitStatic.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class DeviceLink;

class ScanMachine {
public:
    ScanMachine(TimeSource& time, UnitStatic& records, DeviceLink& link, ReplySink& sink);

    void StartTimerScan(int Interval, TScanStatus Mode);
    void StopTimerScan();
    void Timer_ScanTimer();
    // Lines received while a request is outstanding.
    void Misc_Packet(const QString& Data);

    Timer& Timer_Scan() { return *m_timer; }
    // Steps first..last are run by `handler` (called after the timer was switched off).
    void registerSteps(int first, int last, std::function<void()> handler);

    // One request of a sequence: sent on entry, repeated on every 1000 ms timeout while the
    // retry budget lasts.
    struct RequestStep {
        QString body;
        TScanStatus request;
        int setTries = 0;            // 0 = go on with the budget the previous step left
        int pauseAfterFirstSend = 0; // ms
        std::function<void()> onReply;
        std::function<void()> onTriesUsedUp;
        bool otherStatusFails = false; // programming steps treat an odd status as a timeout
    };
    void runRequestStep(const RequestStep& step);

private:
    struct Range {
        int first;
        int last;
        std::function<void()> handler;
    };
    TimeSource& m_time;
    UnitStatic& m_records;
    DeviceLink& m_link;
    ReplySink& m_sink;
    std::unique_ptr<Timer> m_timer;
    std::vector<Range> m_steps;
};
