#pragma once
// What the simulated transponder keeps in its settings memory: static data, voyage data and
// every value the proprietary GET/SET keywords reach. Factory values are the defaults below.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct DeviceSettings {
    QByteArray mmsi = "000000000";   // 9 digits; once programmed it never changes
    QByteArray callSign;             // up to 7 characters, upper case
    QByteArray shipsName;            // up to 20 characters, upper case
    int dimA = 0, dimB = 0, dimC = 0, dimD = 0;
    int shipType = 37;               // pleasure craft
    int nmeaSpeed = 1;               // output 1: 0 = 4800, 1 = 38400
    int muxBaud = 0;                 // multiplexer input: 0 = 4800, 1 = 38400
    int muxToOut1 = 1, muxToOut2 = 1;
    int alarmOutput = 0;             // 0 = alarm sentences to the plotter, 1 = none
    int vswrOff = 0;
    int filterRangeSq = 0;           // range filter in nm squared, 0 = no filter
    int filterOutputs = 0;           // bit 1 output 1, bit 2 output 2
    int cpaDist = 50;                // hundredths of a nautical mile
    int cpaTime = 30;                // minutes
    int cpaOn = 0;
    int gpsConfFirst = 2, gpsOut1 = 3, gpsOut2 = 3;  // 0 none, 1/2 RMC only, other all
    int anchorRadius = 50;           // metres
    int anchorOn = 0;
    int switchFunction = 0;          // 0 = silent (Rx only), 1 = anchor alarm on/off
    int silentSoft = 0;
    int hookRx = 0;                  // 0 AIS/AIS, 1 prop./AIS, 2 prop./prop.
    QByteArray hookChan1 = "2087", hookChan2 = "2088";
    int hookClosedGroup = 0;
    int gpsForceExt = 0;
    QByteArray swVersion = "2.10";   // replaced by a firmware update

    bool mmsiProgrammed() const { return mmsi != "000000000"; }
    // Back to factory values; the MMSI and the firmware stay (they are not settings).
    void restoreFactory();

    QJsonObject toJson() const;
    // Missing or malformed members keep their current value.
    void fromJson(const QJsonObject& json);
};

// Reads or writes the settings memory file; false (with a reason) on failure.
bool loadSettings(const QString& path, DeviceSettings* settings, QString* error);
bool saveSettings(const QString& path, const DeviceSettings& settings, QString* error);
