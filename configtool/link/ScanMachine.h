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
#include <optional>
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

    // The one way a sequence starts. Only one runs at a time: a start while another runs (or
    // while the tick that ends the configuration read is still due) is refused with false,
    // since taking the machine over would leave that one half done, its SAVE never sent.
    // `suppressAis` keeps AIS sentences out of the traffic views until the sequence ends.
    bool startSequence(int firstStep, bool suppressAis = false);
    // Claims the machine like startSequence without arming it: the connect code arms it
    // itself once the link is open.
    bool claimSequence(int firstStep, bool suppressAis);
    // From one step of a sequence to the next, 100 ms later.
    void nextStep(int step);
    // The one way a sequence ends, whichever way it ends: the machine idle, the timer off and
    // AIS sentences shown again.
    void endSequence();
    bool idle() const;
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

    // The value of the last awaited answer, for the acceptance tests of the programming steps.
    std::optional<DeviceReply> lastAnswer;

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
