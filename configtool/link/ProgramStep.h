#pragma once
// The request step the programming sequences are made of; shared by the sequence's two files.

#include "ProgramSequence.h"
#include "UnitStatic.h"

#include <QStringList>
#include <functional>
#include <optional>

// One request of a sequence: the SET sentences, 300 ms, the GET; repeated on a timeout or a
// failed acceptance test while the four tries last.
struct ProgramSequence::Step {
    TScanStatus request;
    // The setting the step writes. One this unit never reported and nobody chose is not
    // written: the step is passed over and named in the sequence's closing box.
    std::optional<UnitSettings::Key> setting;
    // Empty: the step always writes. Otherwise a step whose control has no value is passed
    // over as if the transponder had taken it, and the sequence goes on.
    std::function<bool()> hasValue;
    std::function<QStringList()> sets;
    QString get;
    std::function<void()> onEntry;      // stores the wanted values
    std::function<void()> beforeRepeat; // puts them back into the controls
    std::function<bool(const DeviceReply&)> accept; // empty: any answer of the awaited kind
    std::function<void()> onAccepted;
    std::function<void()> onTriesUsedUp;
};
