#pragma once
// The item lists of the "Static data" page's ship type and target filter lists. The page shows
// them; a settings profile is checked against them.

#include <QStringList>

namespace SettingsLists {

// "21 = WIG" ... "90 = Other type of vessel": each item starts with its two-digit type code.
const QStringList& shipTypes();
// "no Filter", "3 nm" ... "99 nm", in the order of the range filter positions.
const QStringList& rangeFilters();

} // namespace SettingsLists
