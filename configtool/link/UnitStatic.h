#pragma once
// The records in which configtool keeps the polling machine's state and what it knows of the
// transponder. One instance of each lives for the whole program run (held by UnitStatic below
// so that tests can make a fresh set).

#include "UnitSettings.h"

#include <QString>
#include <QtGlobal>
#include <array>

enum TScanStatus : quint8 {
    ScanStart = 0, // a step is being entered, or the machine is idle
    ScanOn = 1,    // identification running, or the short pauses of steps 13 and 14
    ScanOK = 2,    // the awaited answer has arrived
    ScanFail = 3,  // identification failed
    REQ_SSD = 4,
    REQ_VSD = 5,
    REQ_MMSI = 6,
    REQ_VER = 7,
    REQ_BAUD = 8,
    REQ_GPS = 9,
    REQ_CPA = 10,
    REQ_ANCHOR = 11,
    REQ_SWH = 12,
    REQ_SIL = 13,
    REQ_HOOK = 14,
    REQ_MUX = 15,
    REQ_ALM = 16,
    REQ_VSWR = 17,
    REQ_DFILT = 18,
    REQ_DEMO = 19,
    NONE = 20,
};

// True while received lines are to be offered to Misc_Packet instead of the ordinary dispatch.
constexpr bool isAwaitingState(TScanStatus s) { return s == ScanOn || (s >= REQ_SSD && s <= REQ_DEMO); }

// A setting of which the program knows no value: never read from the transponder and never chosen
// by the user (a radio group or list without a selection). It is never written to the
// transponder: a sentence built from it would set what nobody chose ("GPSCONF,2,0,0" switches
// both GPS outputs off, "NMEASPD,-1" is no baud rate).
inline constexpr qint32 NoValue = -1;
constexpr bool hasValue(qint32 setting) { return setting >= 0; }

struct TScan {
    qint32 Schritt = 0;
    qint32 Tries = 0;
    TScanStatus Status = ScanStart;
};

struct TOwnShip {
    qint32 MMSI = 0;
    QString ShipsName;
    QString CallSign;
    qint32 A = 0, B = 0, C = 0, D = 0;
    qint32 ShipTyp = 0;
    QString SWver;
    QString SNO;
    QString HWver;
};

struct TDUT_Status {
    qint32 LED = 0;
    // The measurements go straight to the Diagnostics page as texts; nothing keeps them here.
    QString SatUsed = QStringLiteral("0");
    QString SatView = QStringLiteral("0");
    QString ValidFix;
    QString ValidMMSI;
    qint32 Baudrate422 = 0;
    // NoValue until a read or a Save of this connection stored them.
    qint32 GPS_Output_1 = NoValue;
    qint32 GPS_Output_2 = NoValue;
    qint32 MuxBaud = 0;
    bool MuxOutput_NMEA = false;
    bool MuxOutput_USB = false;
    qint32 AlarmInhibit = 0;
    bool VSWR_Off = false;
    bool SilMode_Soft = false;
    bool SilMode_Hard = false;
    qint32 Switch = 0;
    bool Switch_First_Request = false;
    bool CPA_Alarm = false;
    bool Anchor_Alarm = false;
    qint32 Anchor_Alarm_Switch = 0;
    qint32 Dist_Filter_Index = 0;
    bool Dist_Filter_Enable_NMEA = false;
    bool Dist_Filter_Enable_USB = false;
    bool Demo_Mode = false;
    bool Closed_User = false;
};

// Data-link load counters, evaluated by the chart of the "VDL Analyzer" page.
struct TVDL {
    qint32 VDM_Cnt = 0;
    qint32 RMC_Cnt = 0;
};

// Range thresholds (nautical miles) between the positions of the target range filter list.
inline constexpr std::array<qint32, 6> DistMatrix{2, 5, 8, 11, 14, 90};

// The program-wide records, plus the flags that Connect and the configuration read share.
struct UnitStatic {
    TScan Scan;
    TOwnShip OwnShip;
    TDUT_Status DUT_Status;
    TVDL VDL;
    bool Suppress_AIVD = false;
    // The connected unit's settings: cleared at Connect and Disconnect.
    UnitSettings settings;
};
