/*
 * Builds the text of each request and setting as a comma-separated body, without sending anything.
 * The proprietary settings share one prefix and keyword table, so a GET and its SET cannot differ
 * in spelling. Values are passed on as given, apart from a few conversions such as padding,
 * rounding and the range table.
 */
#include "DeviceCommands.h"

#include <cmath>

namespace DeviceCommands {

namespace {
// Indexed by the value of Keyword, so both must keep the same order: ALM is 3 and picks the fourth
// text.
constexpr const char* KeywordTexts[] = {"MMSI", "NMEASPD", "MUX", "ALM", "VSWR", "DFILT", "CPA", "GPSCONF",
                                        "ANCHOR", "SWITCH", "SM", "HOOK", "GPS_FORCE_EXT", "SD", "LED"};
// Follows the order of Report in the same way.
constexpr const char* ReportTexts[] = {"ADC", "LED", "SD"};

QString set(Keyword keyword, const QString& values)
{
    return QStringLiteral("PKSV,SET,") + keywordText(keyword) + QLatin1Char(',') + values;
}
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
QString num(int value) { return QString::number(value); }
} // namespace

QString keywordText(Keyword keyword) { return QString::fromLatin1(KeywordTexts[static_cast<int>(keyword)]); }

QString get(Keyword keyword) { return QStringLiteral("PKSV,GET,") + keywordText(keyword); }

QString debug(Report report, bool on)
{
    return QStringLiteral("PKSV,DEBUG,%1,%2").arg(QLatin1String(ReportTexts[static_cast<int>(report)]), flag(on));
}

QString setSSD(const QString& callSign, const QString& shipsName, int a, int b, int c, int d)
{
    // All values go in with a single arg call, so a "%1" inside a name is not taken for a
    // placeholder.
    return QStringLiteral("AISSD,%1,%2,%3,%4,%5,%6,0,AI").arg(callSign, shipsName, num(a), num(b), num(c), num(d));
}

QString setVSD(int shipType) { return QStringLiteral("AIVSD,") + num(shipType) + QStringLiteral(",,,,,,,,"); }

// Padded with zeros on the left to nine digits: 2110000 is sent as 002110000.
QString setMMSI(qint32 mmsi) { return set(Keyword::MMSI, QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'))); }

QString setNmeaSpeed(int baudIndex) { return set(Keyword::NMEASPD, num(baudIndex)); }

QString setMux(int baudIndex, bool toOutput1, bool toOutput2)
{
    return set(Keyword::MUX, num(baudIndex) + QLatin1Char(',') + flag(toOutput1) + QLatin1Char(',') + flag(toOutput2));
}

// Sends the speed alone, without the two output flags.
QString setMuxShort(int baudIndex) { return set(Keyword::MUX, num(baudIndex)); }

QString setAlm(int alarmIndex) { return set(Keyword::ALM, num(alarmIndex)); }

QString setVswr(bool checkOff) { return set(Keyword::VSWR, flag(checkOff)); }

QString setDFilt(int rangeIndex, bool output1, bool output2)
{
    // An index outside the table, such as -1, leaves the range field empty. The outputs add up to
    // one number, 1 for the first and 2 for the second: index 2 with both outputs gives "36,3".
    const bool known = rangeIndex >= 0 && rangeIndex < static_cast<int>(TARGET_DIST.size());
    const QString range = known ? num(TARGET_DIST[rangeIndex]) : QString();
    return set(Keyword::DFILT, range + QLatin1Char(',') + num((output1 ? 1 : 0) + (output2 ? 2 : 0)));
}

QString setCPA(double distanceNm, int minutes, bool on)
{
    // Rounded, not cut off, because 0.29 * 100.0 falls just below 29 in floating point and would
    // become 28.
    const int hundredths = static_cast<int>(std::lround(distanceNm * 100.0));
    return set(Keyword::CPA, num(hundredths) + QLatin1Char(',') + num(minutes) + QLatin1Char(',') + flag(on));
}

QString setGpsConf(int output1, int output2)
{
    // The leading 2 is fixed; callers choose only the two output codes, so 3 and 3 give "2,3,3".
    return set(Keyword::GPSCONF, QStringLiteral("2,") + num(output1) + QLatin1Char(',') + num(output2));
}

QString setAnchor(int radiusMetres, bool on) { return set(Keyword::ANCHOR, num(radiusMetres) + QLatin1Char(',') + flag(on)); }

QString setSwitch(int function) { return set(Keyword::SWITCH, num(function)); }

QString setSM(bool rxOnly) { return set(Keyword::SM, flag(rxOnly)); }

QString setHook(int receiverSelection, const QString& channel1, const QString& channel2, bool closedGroup)
{
    return set(Keyword::HOOK, QStringLiteral("%1,%2,%3,%4").arg(num(receiverSelection), channel1, channel2, flag(closedGroup)));
}

QString setGpsForceExt(bool on) { return set(Keyword::GPS_FORCE_EXT, flag(on)); }

} // namespace DeviceCommands
