/*
 * Holds two fixed lists, each built on first use and returned by reference for the rest of the
 * program. Their texts and order are data too: SettingsProfile.cpp derives the values a profile
 * file may hold from them.
 */
#include "SettingsLists.h"

namespace SettingsLists {

// The first two characters of an item must stay its code, since profiles parse them as a number
// and find the item again by that prefix.
const QStringList& shipTypes()
{
    static const QStringList types{
        QStringLiteral("21 = WIG"),
        QStringLiteral("30 = Vessel - Fishing"),
        QStringLiteral("31 = Vessel - Towing"),
        QStringLiteral("32 = Vessel - Towing and length of the tow exceeds 200 m or breadth exceeds 25 m"),
        QStringLiteral("33 = Vessel - Engaged in dredging or underwater operations"),
        QStringLiteral("34 = Vessel - Engaged in diving operations"),
        QStringLiteral("35 = Vessel - Engaged in military operations"),
        QStringLiteral("36 = Vessel - Sailing"),
        QStringLiteral("37 = Vessel - Pleasure craft"),
        QStringLiteral("38 = Vessel - Reserved for future use"),
        QStringLiteral("39 = Vessel - Reserved for future use"),
        QStringLiteral("40 = High Speed Craft"),
        QStringLiteral("50 = Pilot vessel"),
        QStringLiteral("51 = Search and rescue vessels"),
        QStringLiteral("52 = Tugs"),
        QStringLiteral("53 = Port tenders"),
        QStringLiteral("54 = Vessels with anti-pollution facilities or equipment"),
        QStringLiteral("55 = Law enforcement vessels"),
        QStringLiteral("56 = Spare - for assignments to local vessels"),
        QStringLiteral("57 = Spare - for assignments to local vessels"),
        QStringLiteral("58 = Medical transports (as defined in the 1949 Geneva Conventions and Additional Protocols)"),
        QStringLiteral("59 = Ships according to RR Resolution No. 18 (Mob-83)"),
        QStringLiteral("60 = Passenger ship"),
        QStringLiteral("90 = Other type of vessel"),
    };
    return types;
}

// The position is what a profile keeps in memory, so reordering changes its meaning. An item
// ending in " nm" is written as its number, "no Filter" as 0.
const QStringList& rangeFilters()
{
    static const QStringList filters{QStringLiteral("no Filter"), QStringLiteral("3 nm"), QStringLiteral("6 nm"),
        QStringLiteral("9 nm"), QStringLiteral("12 nm"), QStringLiteral("15 nm"), QStringLiteral("99 nm")};
    return filters;
}

} // namespace SettingsLists
