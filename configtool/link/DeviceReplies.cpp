/*
 * Turns the raw numbers held in Cpa and Anchor into display texts by handing each one to
 * SettingUnits, so the wording of a value is decided there.
 */
#include "DeviceReplies.h"
#include "SettingUnits.h"

#include <QLocale>
#include <cmath>

namespace Reply {

QString Cpa::nmText() const { return SettingUnits::label(SettingUnits::CpaDistance, distance); }

QString Cpa::metreText() const { return SettingUnits::cpaMetreText(distance); }

QString Cpa::minuteText() const { return SettingUnits::label(SettingUnits::CpaTime, minutes); }

QString Anchor::metreText() const { return SettingUnits::label(SettingUnits::AnchorRadius, metres); }

QString Anchor::feetText() const { return SettingUnits::anchorFeetText(metres); }

} // namespace Reply
