#pragma once
// A settings profile: every setting of a unit that a dealer copies from one boat to the next
// (vessel type and dimensions, GPS outputs, output and multiplexer baud rates, multiplexer
// outputs, target filter, alarm output, CPA and anchor alarm, switch function), as a JSON file.
// Never the vessel's identity: MMSI, name and call sign belong to one boat only.
//
// The profile speaks the pages' language (item positions, the CPA distance in hundredths of a
// nautical mile) and converts from and to the settings the programming sequences work with, so
// the window and the command line fill and read the same values.

#include "ProgramSequence.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

struct SettingsProfile {
    int vesselType = 37;                    // the two-digit code of the ship type list
    int dimA = 0, dimB = 0, dimC = 0, dimD = 0;
    int gpsOutput1 = 0, gpsOutput2 = 0;     // items "All", "Norm", "None"
    int output1Baud = 1;                    // items "4800", "38400"
    int muxBaud = 0;                        // items "4800", "38400"
    int muxToOutput1 = 1, muxToOutput2 = 1; // flags
    int filterRange = 0;                    // position in "no Filter", "3 nm" ... "99 nm"
    int filterOutput1 = 0, filterOutput2 = 0;
    int alarmOutput = 0;                    // items "yes", "no"
    int cpaDistance = 27;                   // hundredths of a nautical mile
    int cpaMinutes = 30;
    int cpaOn = 1;
    int anchorMetres = 50;
    int anchorOn = 0;
    int switchFunction = 0;                 // items "Silent (Rx-Only)", "Anchor-Alarm (On/Off)"
    friend bool operator==(const SettingsProfile&, const SettingsProfile&) = default;

    QJsonObject toJson() const;
    QByteArray toFile() const;

    using Parsed = struct SettingsProfileRead;
    // Checks the whole file first: format, version, every value in its range, no unknown key.
    static Parsed fromFile(const QByteArray& data);
    static Parsed fromJson(const QJsonObject& json);

    // The unit's settings a profile carries.
    static constexpr UnitSettings::Key Keys[] = {UnitSettings::Key::OutputBaud, UnitSettings::Key::Multiplexer,
        UnitSettings::Key::TargetFilter, UnitSettings::Key::AlarmOutput, UnitSettings::Key::GpsOutputs,
        UnitSettings::Key::Cpa, UnitSettings::Key::Anchor, UnitSettings::Key::SwitchFunction};
    // Those of them this unit has not reported, by name; empty when the profile can be taken.
    static QStringList unknownIn(const UnitSettings& settings);
    // The unit's settings as the pages show them, refused while one of them is unknown: a
    // profile must not carry what a page shows for a setting the unit never reported.
    static Parsed fromUnit(const StaticEntries& entries, const PageSettings& pages, const UnitSettings& settings);
    // After applyTo: the profile's settings are chosen and wait to be written.
    static void markChosen(const PageSettings& pages, UnitSettings& settings);

    // The settings as the pages show them; an error names what the pages do not show yet.
    static Parsed fromPages(const StaticEntries& entries, const PageSettings& pages);
    // Puts the profile into the pages' settings (the identity entries stay).
    void applyTo(StaticEntries& entries, PageSettings& pages) const;

    // One line per setting that differs: "cpaAlarm.minutes: 20 instead of 30" (this, other).
    QStringList differences(const SettingsProfile& wanted) const;

    // Which settings groups differ: the sequence that programs each group.
    bool cpaDiffers(const SettingsProfile& other) const;
    bool anchorDiffers(const SettingsProfile& other) const;
    bool switchDiffers(const SettingsProfile& other) const { return switchFunction != other.switchFunction; }
    bool saveDiffers(const SettingsProfile& other) const;
};

// A profile read from a file or the pages, or the first bad key and why.
struct SettingsProfileRead {
    std::optional<SettingsProfile> profile;
    QString error;
};
