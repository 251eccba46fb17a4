/*
 * Keeps, for each setting, what the unit last answered next to the value to show, and tracks
 * whether that value was read, chosen, written or confirmed. Answers enter through take(), choices
 * through edit() and sent values through writing(); keyOf() leads each of them to its entry.
 * matches() decides throughout whether two values count as the same, ignoring what one side does
 * not carry. A written value counts as held by the unit only after a later answer agrees with it.
 */
#include "UnitSettings.h"

namespace {

using Key = UnitSettings::Key;

// name() finds a row by its position and does not look at the key in it, so a row out of order
// would give a setting another one's name.
struct Named {
    Key key;
    const char* name;
};
// One row per setting, in the order of the keys.
constexpr Named Names[UnitSettings::KeyCount] = {
    {Key::OutputBaud, "NMEA output baud rate"},
    {Key::Multiplexer, "multiplexer"},
    {Key::AlarmOutput, "alarm output"},
    {Key::Vswr, "VSWR check"},
    {Key::TargetFilter, "target filter"},
    {Key::GpsOutputs, "GPS outputs"},
    {Key::Cpa, "CPA alarm"},
    {Key::Anchor, "anchor alarm"},
    {Key::SwitchFunction, "switch function"},
    {Key::RxOnly, "Rx-Only"},
    {Key::Receivers, "receiver selection"},
    {Key::AisToMux, "AIS connected to MUX"},
};

// Joins several lambdas into one overload set for std::visit. An exact parameter type wins over a
// generic one, which lets a const auto& lambda serve as the default.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14, the sanitizer build).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Whether an answer reports the value that was wanted: what the answer does not carry (the
// multiplexer outputs of the short form, the range filter's outputs, the hardware switch state
// beside the anchor settings) is not held against it.
bool matches(const DeviceReply& wanted, const DeviceReply& got)
{
    // The std::get calls below rely on this check: they throw when the two values hold different
    // types.
    if (wanted.index() != got.index())
        return false;
    // The outputs count only if both sides show them: equal baud positions match when one side
    // lacks the Shown group, but two Shown values with different outputs do not.
    if (const auto* w = std::get_if<Reply::Mux>(&wanted)) {
        const auto& g = std::get<Reply::Mux>(got);
        return w->baudIndex == g.baudIndex
            && (w->group != Reply::Mux::Group::Shown || g.group != Reply::Mux::Group::Shown || w->outputs == g.outputs);
    }
    if (const auto* w = std::get_if<Reply::TargetFilter>(&wanted)) {
        const auto& g = std::get<Reply::TargetFilter>(got);
        return w->rangeIndex == g.rangeIndex && (!w->outputs || !g.outputs || *w->outputs == *g.outputs);
    }
    if (const auto* w = std::get_if<Reply::Anchor>(&wanted)) {
        const auto& g = std::get<Reply::Anchor>(got);
        return w->metres == g.metres && w->enabled == g.enabled;
    }
    if (const auto* w = std::get_if<Reply::Vswr>(&wanted))
        return w->checkOff == std::get<Reply::Vswr>(got).checkOff;
    return wanted == got;
}

// A radio group or list without a selection chooses nothing.
bool selects(const DeviceReply& value)
{
    // A negative position means no selection. For the multiplexer and the target filter only the
    // list position is checked, not the outputs.
    if (const auto* v = std::get_if<Reply::OutputBaud>(&value))
        return v->index >= 0;
    if (const auto* v = std::get_if<Reply::Mux>(&value))
        return v->baudIndex >= 0;
    if (const auto* v = std::get_if<Reply::AlarmOutput>(&value))
        return v->index >= 0;
    if (const auto* v = std::get_if<Reply::TargetFilter>(&value))
        return v->rangeIndex >= 0;
    if (const auto* v = std::get_if<Reply::GpsOutputs>(&value))
        return v->output1 >= 0 && v->output2 >= 0;
    if (const auto* v = std::get_if<Reply::SwitchFunction>(&value))
        return v->index >= 0;
    if (const auto* v = std::get_if<Reply::Hook>(&value))
        return v->selection >= 0;
    return true;
}

} // namespace

std::optional<UnitSettings::Key> UnitSettings::keyOf(const DeviceReply& value)
{
    // A reply type without a lambda of its own falls to the last one and is no setting: take()
    // hands it back unstored, edit() and writing() ignore it, and holds() returns false.
    return std::visit(Overloaded{
                          [](const Reply::OutputBaud&) -> std::optional<Key> { return Key::OutputBaud; },
                          [](const Reply::Mux&) -> std::optional<Key> { return Key::Multiplexer; },
                          [](const Reply::AlarmOutput&) -> std::optional<Key> { return Key::AlarmOutput; },
                          [](const Reply::Vswr&) -> std::optional<Key> { return Key::Vswr; },
                          [](const Reply::TargetFilter&) -> std::optional<Key> { return Key::TargetFilter; },
                          [](const Reply::GpsOutputs&) -> std::optional<Key> { return Key::GpsOutputs; },
                          [](const Reply::Cpa&) -> std::optional<Key> { return Key::Cpa; },
                          [](const Reply::Anchor&) -> std::optional<Key> { return Key::Anchor; },
                          [](const Reply::SwitchFunction&) -> std::optional<Key> { return Key::SwitchFunction; },
                          [](const Reply::Silent&) -> std::optional<Key> { return Key::RxOnly; },
                          [](const Reply::Hook&) -> std::optional<Key> { return Key::Receivers; },
                          [](const Reply::GpsForceExt&) -> std::optional<Key> { return Key::AisToMux; },
                          [](const auto&) -> std::optional<Key> { return std::nullopt; },
                      },
        value);
}

QString UnitSettings::name(Key key) { return QString::fromUtf8(Names[index(key)].name); }

QString UnitSettings::notWritten(Key key)
{
    return QStringLiteral("Not written: %1 — never reported by this unit").arg(name(key));
}

void UnitSettings::clear()
{
    m_entries = {};
    tell();
}

// Returns the value to show, which is not always the answer. If the unit reports position 0 while
// 1 is chosen but unwritten, the 0 is stored as the unit's value and the 1 is returned, still
// Changed. The value may be dereferenced there because edit() and writing() fill it whenever they
// set Changed.
DeviceReply UnitSettings::take(const DeviceReply& answer)
{
    const std::optional<Key> key = keyOf(answer);
    if (!key)
        return answer;
    Entry& e = m_entries[index(*key)];
    e.unit = answer;
    if (e.state == State::Changed && !e.written && !matches(*e.value, answer)) {
        // Chosen, not yet written: a read must not undo the choice. The hardware switch's
        // state is no choice: it is the unit's.
        if (auto* chosen = std::get_if<Reply::Anchor>(&*e.value))
            chosen->switchState = std::get<Reply::Anchor>(answer).switchState;
        tell();
        return *e.value;
    }
    // Only an answer that agrees with a written value confirms it. If 1 was written and the unit
    // answers 0, the 0 replaces it and the state is Read.
    const bool confirmed = e.written && e.value && matches(*e.value, answer);
    e.state = confirmed ? State::Confirmed : State::Read;
    e.value = answer;
    e.written = false;
    tell();
    return answer;
}

void UnitSettings::edit(const DeviceReply& value)
{
    const std::optional<Key> key = keyOf(value);
    if (!key || !selects(value))
        return;
    Entry& e = m_entries[index(*key)];
    // Choosing the shown value again must not clear the written flag, or the next answer could no
    // longer confirm it.
    if (e.state != State::Unknown && e.value && matches(*e.value, value))
        return;
    if (e.unit && matches(*e.unit, value)) {
        // Back to what the unit holds: nothing left to write.
        e.state = State::Read;
        // The unit's own value is taken, not the equal choice, because it may carry parts that
        // matches() ignored.
        e.value = e.unit;
        e.written = false;
        tell();
        return;
    }
    e.state = State::Changed;
    e.value = value;
    e.written = false;
    tell();
}

void UnitSettings::writing(const DeviceReply& value)
{
    const std::optional<Key> key = keyOf(value);
    if (!key)
        return;
    Entry& e = m_entries[index(*key)];
    e.state = State::Changed;
    e.value = value;
    // The written flag lasts until the next answer or new choice, while sent stays set until
    // clear(). The unit's value is left alone, since only an answer shows what the unit holds.
    e.written = e.sent = true;
    tell();
}

bool UnitSettings::wasWritten(Key key) const { return m_entries[index(key)].sent; }

std::optional<DeviceReply> UnitSettings::value(Key key) const
{
    const Entry& e = m_entries[index(key)];
    return e.state == State::Unknown ? std::nullopt : e.value;
}

std::optional<DeviceReply> UnitSettings::unitValue(Key key) const { return m_entries[index(key)].unit; }

QStringList UnitSettings::unknownOf(std::initializer_list<Key> keys) const
{
    QStringList names;
    for (const Key k : keys)
        if (!known(k))
            names << name(k);
    return names;
}

bool UnitSettings::holds(const DeviceReply& wanted) const
{
    const std::optional<Key> key = keyOf(wanted);
    if (!key)
        return false;
    const Entry& e = m_entries[index(*key)];
    // A Changed entry does not count, even when already written, until take() has seen an answer.
    return (e.state == State::Read || e.state == State::Confirmed) && e.value && matches(wanted, *e.value);
}

bool UnitSettings::nothingPending() const
{
    // Values written but not yet answered are still Changed and so count as pending too.
    for (const Entry& e : m_entries)
        if (e.state == State::Changed)
            return false;
    return true;
}
