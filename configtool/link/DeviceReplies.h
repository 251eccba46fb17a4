#pragma once
// The values the reply parsers take from the transponder's answers, one small struct per
// answer. A parser returns one of them (and may update the device records); the window's pages
// render them. A new answer is a new struct here, a parser and a table row in ReplyParsers, and
// a show() overload on the page that renders it: a value without its page does not compile.

#include <QString>
#include <optional>
#include <variant>

namespace Reply {

// The two output boxes of the settings that carry them ("Output 1", "Output 2").
struct Outputs {
    bool output1 = false;
    bool output2 = false;
    friend bool operator==(const Outputs&, const Outputs&) = default;
};

// The 9-digit MMSI as the transponder reports it.
struct Mmsi {
    QString mmsi;
    bool programmed() const { return mmsi != QLatin1String("000000000"); }
    friend bool operator==(const Mmsi&, const Mmsi&) = default;
};

// Ship's name, call sign and the antenna distances A, B, C, D as texts (leading zeros kept).
struct StaticData {
    QString shipsName, callSign, a, b, c, d;
    friend bool operator==(const StaticData&, const StaticData&) = default;
};

// The two characters of the ship type; the page selects the list item that starts with them.
struct ShipType {
    QString code;
    friend bool operator==(const ShipType&, const ShipType&) = default;
};

// Which transponder answered; empty when the answer carried too few fields (the version texts
// themselves go to OwnShip).
struct Version {
    std::optional<bool> sVariant;
    friend bool operator==(const Version&, const Version&) = default;
};

// Item indexes of radio groups: "4800"/"38400"; "yes"/"no"; "All"/"Norm"/"None"; switch functions.
struct OutputBaud {
    int index = 0;
    friend bool operator==(const OutputBaud&, const OutputBaud&) = default;
};

struct Mux {
    int baudIndex = 0;
    // The short answer carries no outputs: the output group is hidden. Unset also when the
    // read skipped the answer and only sets the baud rate.
    enum class Group { Unchanged, Hidden, Shown } group = Group::Unchanged;
    Outputs outputs;
    friend bool operator==(const Mux&, const Mux&) = default;
};

struct AlarmOutput {
    int index = 0;
    friend bool operator==(const AlarmOutput&, const AlarmOutput&) = default;
};

struct Vswr {
    bool checkOff = false;
    // The answer also shows or hides the power labels; the read's default only unchecks the box.
    bool powerLabels = true;
    friend bool operator==(const Vswr&, const Vswr&) = default;
};

struct GpsOutputs {
    int output1 = 0; // 0 = "All", 1 = "Norm", 2 = "None"
    int output2 = 0;
    friend bool operator==(const GpsOutputs&, const GpsOutputs&) = default;
};

struct TargetFilter {
    int rangeIndex = 0; // position in "no Filter", "3 nm" ... "99 nm"
    std::optional<Outputs> outputs;
    friend bool operator==(const TargetFilter&, const TargetFilter&) = default;
};

// The "Target Filter" group is shown when the transponder answered DFILT, hidden when it did not.
struct TargetFilterGroup {
    bool shown = true;
    friend bool operator==(const TargetFilterGroup&, const TargetFilterGroup&) = default;
};

struct Cpa {
    int distance = 0; // hundredths of a nautical mile
    int minutes = 0;
    bool on = false;
    QString nmText() const;     // "0.27 nm"
    QString metreText() const;  // "500 meter"
    QString minuteText() const; // "6 minutes"
    friend bool operator==(const Cpa&, const Cpa&) = default;
};

struct Anchor {
    int metres = 0;
    bool enabled = false;
    int switchState = 0; // 1 = switched on by the hardware switch
    bool alarmOn() const { return switchState == 1 || enabled; }
    QString metreText() const; // "55 meter"
    QString feetText() const;  // "180 feet"
    friend bool operator==(const Anchor&, const Anchor&) = default;
};

struct SwitchFunction {
    int index = 0; // "Silent (Rx-Only)", "Anchor-Alarm (On/Off)"
    friend bool operator==(const SwitchFunction&, const SwitchFunction&) = default;
};

struct Silent {
    bool rxOnly = false;
    friend bool operator==(const Silent&, const Silent&) = default;
};

struct Hook {
    int selection = 0; // "AIS / AIS", "Prop. / AIS", "Prop. / Prop."
    QString channel1, channel2;
    bool closedGroup = false;
    friend bool operator==(const Hook&, const Hook&) = default;
};

struct GpsForceExt {
    bool on = false;
    friend bool operator==(const GpsForceExt&, const GpsForceExt&) = default;
};

} // namespace Reply

using DeviceReply = std::variant<Reply::Mmsi, Reply::StaticData, Reply::ShipType, Reply::Version, Reply::OutputBaud,
    Reply::Mux, Reply::AlarmOutput, Reply::Vswr, Reply::GpsOutputs, Reply::TargetFilter, Reply::TargetFilterGroup,
    Reply::Cpa, Reply::Anchor, Reply::SwitchFunction, Reply::Silent, Reply::Hook, Reply::GpsForceExt>;

// Where values go: the window renders them on its pages.
class ReplySink {
public:
    virtual ~ReplySink() = default;
    virtual void render(const DeviceReply& value) = 0;
};
