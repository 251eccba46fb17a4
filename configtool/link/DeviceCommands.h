#pragma once
// The sentence bodies configtool sends to the transponder (framing is added by SendNMEA).
// Numbers are plain decimal without leading zeros or sign, except the MMSI (always 9 digits);
// flags are "0" or "1". Every SET is confirmed only by the answer to the matching GET.

#include <QString>
#include <array>

namespace DeviceCommands {

// Queries of standard sentences.
inline const QString QuerySSD = QStringLiteral("AIAIQ,SSD");
inline const QString QueryVSD = QStringLiteral("DUAIQ,VSD");
inline const QString QueryVER = QStringLiteral("AIAIQ,VER");

// Keywords of the proprietary settings, as they follow "PKSV,GET," and "PKSV,SET,".
enum class Keyword { MMSI, NMEASPD, MUX, ALM, VSWR, DFILT, CPA, GPSCONF, ANCHOR, SWITCH, SM, HOOK, GPS_FORCE_EXT, SD, LED };
QString keywordText(Keyword keyword);
QString get(Keyword keyword);

// Reports switched on and off by DEBUG.
enum class Report { ADC, LED, SD };
QString debug(Report report, bool on);
inline const QString DebugTxRateOn = QStringLiteral("PKSV,DEBUG,TXRATE,8");
inline const QString DebugTxRateOff = QStringLiteral("PKSV,DEBUG,TXRATE,0");

// Actions without an awaited answer.
inline const QString Save = QStringLiteral("PKSV,SET,SAVE");
inline const QString Reset = QStringLiteral("PKSV,SET,RESET");
inline const QString Factory = QStringLiteral("PKSV,SET,FACTORY");
inline const QString FormatSD = QStringLiteral("PKSV,SET,FORMAT_SD");

// Range filter values (nautical miles squared) of the list "no Filter", "3 nm" ... "99 nm".
inline constexpr std::array<int, 7> TARGET_DIST{0, 9, 36, 81, 144, 225, 9801};

// Data sentences that set the static data.
QString setSSD(const QString& callSign, const QString& shipsName, int a, int b, int c, int d);
QString setVSD(int shipType);

QString setMMSI(qint32 mmsi);
QString setNmeaSpeed(int baudIndex);
QString setMux(int baudIndex, bool toOutput1, bool toOutput2);
QString setMuxShort(int baudIndex);
QString setAlm(int alarmIndex);
QString setVswr(bool checkOff);
// rangeIndex is the position in the range filter list; -1 when none is selected.
QString setDFilt(int rangeIndex, bool output1, bool output2);
// distanceNm to hundredths of a nautical mile, time in whole minutes.
QString setCPA(double distanceNm, int minutes, bool on);
// Output codes: 3 = all sentences, 2 = RMC only, 0 = none.
QString setGpsConf(int output1, int output2);
// The code of the radio group items "All", "Norm", "None"; a group without a selection has none (-1).
constexpr int gpsOutputCode(int itemIndex) { return itemIndex < 0 ? -1 : itemIndex == 0 ? 3 : itemIndex == 1 ? 2 : 0; }
QString setAnchor(int radiusMetres, bool on);
QString setSwitch(int function);
QString setSM(bool rxOnly);
QString setHook(int receiverSelection, const QString& channel1, const QString& channel2, bool closedGroup);
QString setGpsForceExt(bool on);

} // namespace DeviceCommands
