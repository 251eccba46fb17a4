#pragma once
// The connected unit's settings as typed values, each with what the program knows of it. A page's
// control always shows something (a radio group its first entry, a label its start text), so the
// controls cannot tell a value read from this unit from a default or from the previous unit's;
// this record can. Reads fill it, the user's edits and imports change it, and every write asks it
// first: a setting this unit never reported and nobody chose is never written.

#include "DeviceReplies.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class UnitSettings {
public:
    enum class Key {
        OutputBaud,
        Multiplexer,
        AlarmOutput,
        Vswr,
        TargetFilter,
        GpsOutputs,
        Cpa,
        Anchor,
        SwitchFunction,
        RxOnly,
        Receivers,
        AisToMux,
    };
    static constexpr int KeyCount = 12;

    enum class State {
        Unknown,   // not reported by this unit on this connection, and nobody chose a value
        Read,      // as this unit reported it
        Changed,   // chosen by the user or an import, not yet confirmed by the unit
        Confirmed, // written and read back equal
    };

    // The setting an answer reports; none for answers that carry no setting.
    static std::optional<Key> keyOf(const DeviceReply& value);
    // The setting's name in messages ("multiplexer").
    static QString name(Key key);

    // Connect and Disconnect: nothing is known of the unit on the other end.
    void clear();

    // An answer of this unit. Returns what the pages are to show: the answer, or the value the
    // user or an import chose and that is not written yet (a page read must not undo it).
    DeviceReply take(const DeviceReply& answer);
    // The user or an import chose a value. Choosing what the unit holds changes nothing.
    void edit(const DeviceReply& value);
    // A write of this value was sent; an answer that matches it makes the setting confirmed.
    void writing(const DeviceReply& value);

    State state(Key key) const { return m_entries[index(key)].state; }
    bool known(Key key) const { return state(key) != State::Unknown; }
    // The value the program holds (the unit's, or the chosen one), none while unknown.
    std::optional<DeviceReply> value(Key key) const;
    // What this unit last reported, whatever was chosen since.
    std::optional<DeviceReply> unitValue(Key key) const;
    // The names of those of `keys` that are unknown.
    QStringList unknownOf(std::initializer_list<Key> keys) const;
    // The unit reported this value (read or confirmed), nothing else is chosen for it.
    bool holds(const DeviceReply& wanted) const;
    // A write of it was sent on this connection (whether or not the unit confirmed it).
    bool wasWritten(Key key) const;
    // True when every chosen value was confirmed by the unit.
    bool nothingPending() const;

    // "Not written: multiplexer — never reported by this unit"
    static QString notWritten(Key key);
    // What a control of a setting this unit never reported says when asked.
    static QString notReadText() { return QStringLiteral("Not read from this unit"); }

    // Called after every change of a state or value, so a window can mark what is not read.
    std::function<void()> changed;

private:
    struct Entry {
        State state = State::Unknown;
        std::optional<DeviceReply> value;
        std::optional<DeviceReply> unit;
        bool written = false; // sent, awaiting the answer that confirms it
        bool sent = false;    // sent at least once on this connection
    };
    static int index(Key key) { return static_cast<int>(key); }
    void tell() const
    {
        if (changed)
            changed();
    }
    std::array<Entry, KeyCount> m_entries;
};
