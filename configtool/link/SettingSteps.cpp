#include "SettingSteps.h"

#include "NmeaFraming.h"
#include "ReplyParsers.h"

#include <algorithm>
#include <cmath>

namespace SettingSteps {

namespace {

double number(const QString& label, const char* unit)
{
    return label.left(label.size() - static_cast<int>(qstrlen(unit))).trimmed().toDouble();
}

// The shortest decimal text of at most 15 significant digits: 0.27 + 0.01 prints as "0.28".
QString nm(double v) { return QString::number(v, 'g', 15) + QStringLiteral(" nm"); }

QString minutes(int t) { return QString::number(t) + QStringLiteral(" minutes"); }

QString metres(int r) { return QString::number(r) + QStringLiteral(" meter"); }

} // namespace

QString cpaDistanceUp(const QString& nmLabel)
{
    const double v = number(nmLabel, " nm");
    return nm(std::min(50.0, v < 1 ? v + 0.01 : v + 0.1));
}

QString cpaDistanceDown(const QString& nmLabel)
{
    const double v = number(nmLabel, " nm");
    return nm(std::max(0.01, v <= 1 ? v - 0.01 : v - 0.1));
}

QString cpaMetreText(const QString& nmLabel) { return metres(static_cast<int>(std::lround(number(nmLabel, " nm") * 1852.0))); }

QString cpaTimeUp(const QString& minuteLabel)
{
    const int t = static_cast<int>(number(minuteLabel, " minutes"));
    return minutes(std::min(750, t < 60 ? t + 1 : t + 10));
}

QString cpaTimeDown(const QString& minuteLabel)
{
    const int t = static_cast<int>(number(minuteLabel, " minutes"));
    return minutes(std::max(1, t <= 60 ? t - 1 : t - 10));
}

QString anchorRadiusUp(const QString& metreLabel)
{
    return metres(std::min(9990, static_cast<int>(number(metreLabel, " meter")) + 10));
}

QString anchorRadiusDown(const QString& metreLabel)
{
    return metres(std::max(10, static_cast<int>(number(metreLabel, " meter")) - 10));
}

QString anchorFeetText(const QString& metreLabel)
{
    return QString::number(std::lround(number(metreLabel, " meter") * 3.28)) + QStringLiteral(" feet");
}

std::optional<DeviceReply> settingsAnswer(const QString& line, UnitStatic& records)
{
    // In the order the result dispatch compares the keys.
    static const std::pair<const char*, TScanStatus> Keys[] = {{"CPA,", REQ_CPA}, {"SM,", REQ_SIL},
        {"ANCHOR,", REQ_ANCHOR}, {"DFILT,", REQ_DFILT}, {"SWITCH,", REQ_SWH}, {"HOOK,", REQ_HOOK},
        {"GPS_FORCE_EXT,", REQ_DEMO}};
    if (!NmeaFraming::hasAt(line, 6, QLatin1StringView("RES,")))
        return std::nullopt;
    for (const auto& [key, status] : Keys)
        if (NmeaFraming::hasAt(line, 10, QLatin1StringView(key)))
            return ReplyParsers::takeAwaitedAnswer(status, line, records);
    return std::nullopt;
}

} // namespace SettingSteps
