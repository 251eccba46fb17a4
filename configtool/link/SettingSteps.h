#pragma once
// The arrows of the alarm pages: the pages keep their values in the texts of their labels, and
// an arrow turns one label text into the next. Also the settings answers that arrive outside a
// request (after a plain read), which the pages show like those of a sequence.

#include "DeviceReplies.h"
#include "UnitStatic.h"

#include <QString>
#include <optional>

namespace SettingSteps {

// CPA distance: 0.01 nm steps up to 1 nm, 0.1 nm above, kept within 0.01 to 50 nm.
QString cpaDistanceUp(const QString& nmLabel);
QString cpaDistanceDown(const QString& nmLabel);
// "500 meter" for "0.27 nm".
QString cpaMetreText(const QString& nmLabel);
// CPA time: 1 minute steps up to 60, 10 above, kept within 1 to 750.
QString cpaTimeUp(const QString& minuteLabel);
QString cpaTimeDown(const QString& minuteLabel);
// Anchor radius: 10 m steps within 10 to 9990 m; a remainder from the device stays.
QString anchorRadiusUp(const QString& metreLabel);
QString anchorRadiusDown(const QString& metreLabel);
// "164 feet" for "50 meter".
QString anchorFeetText(const QString& metreLabel);

// A "$PKSV,RES," settings answer that arrived while no request was outstanding; nothing for
// other lines (diagnostics, chart counters) and for answers that do not parse.
std::optional<DeviceReply> settingsAnswer(const QString& line, UnitStatic& records);

} // namespace SettingSteps
