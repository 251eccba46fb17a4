/*
 * Works on label texts: each arrow function parses the label into the stored integer, moves it
 * with stepUp or stepDown and formats it again, with limits and step sizes taken from
 * SettingUnits. settingsAnswer stands apart: it picks the polling state that fits a line's keyword
 * and lets ReplyParsers read the line as if that state were waiting.
 */
#include "SettingSteps.h"

#include "NmeaFraming.h"
#include "ReplyParsers.h"
#include "SettingUnits.h"

namespace SettingSteps {

namespace {

using namespace SettingUnits;

// An arrow: the label's value one step on, within the limits; a label without a number is left.
QString stepped(const Quantity& q, const QString& label, int (*step)(const Quantity&, int))
{
    // "1 nm" is 100 stored; up gives 110 and "1.1 nm", down gives 99 and "0.99 nm".
    const std::optional<int> v = fromLabel(q, label);
    return v ? SettingUnits::label(q, step(q, *v)) : label;
}

} // namespace

QString cpaDistanceUp(const QString& nmLabel) { return stepped(CpaDistance, nmLabel, stepUp); }

QString cpaDistanceDown(const QString& nmLabel) { return stepped(CpaDistance, nmLabel, stepDown); }

// A label without a number counts as 0 and shows "0 meter".
QString cpaMetreText(const QString& nmLabel) { return SettingUnits::cpaMetreText(fromLabel(CpaDistance, nmLabel).value_or(0)); }

QString cpaTimeUp(const QString& minuteLabel) { return stepped(CpaTime, minuteLabel, stepUp); }

QString cpaTimeDown(const QString& minuteLabel) { return stepped(CpaTime, minuteLabel, stepDown); }

QString anchorRadiusUp(const QString& metreLabel) { return stepped(AnchorRadius, metreLabel, stepUp); }

QString anchorRadiusDown(const QString& metreLabel) { return stepped(AnchorRadius, metreLabel, stepDown); }

QString anchorFeetText(const QString& metreLabel)
{
    return SettingUnits::anchorFeetText(fromLabel(AnchorRadius, metreLabel).value_or(0));
}

std::optional<DeviceReply> settingsAnswer(const QString& line, UnitStatic& records)
{
    // In the order the result dispatch compares the keys.
    static const std::pair<const char*, TScanStatus> Keys[] = {{"CPA,", REQ_CPA}, {"SM,", REQ_SIL},
        {"ANCHOR,", REQ_ANCHOR}, {"DFILT,", REQ_DFILT}, {"SWITCH,", REQ_SWH}, {"HOOK,", REQ_HOOK},
        {"GPS_FORCE_EXT,", REQ_DEMO}};
    if (!NmeaFraming::hasAt(line, 6, QLatin1StringView("RES,")))
        return std::nullopt;
    // The first matching keyword decides, even if its parser then refuses the line. ANCHOR and SM
    // answers also update the records.
    for (const auto& [key, status] : Keys)
        if (NmeaFraming::hasAt(line, 10, QLatin1StringView(key)))
            return ReplyParsers::takeAwaitedAnswer(status, line, records);
    return std::nullopt;
}

} // namespace SettingSteps
