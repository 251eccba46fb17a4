/*
 * Moves a settings profile between its JSON file, the pages' texts and the integer fields of
 * SettingsProfile. The table in members() ties each field to its place and its rule in the file;
 * toJson, fromJson, unknownKey and differences all work from it. Values from the pages go through
 * toJson and fromJson too, so one set of checks covers both sources. A conversion that fails
 * returns no profile, only a text naming the first problem found.
 */
#include "SettingsProfile.h"

#include "DeviceReplies.h"
#include "SettingsLists.h"
#include "SettingUnits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMap>
#include <cmath>
#include <vector>

namespace {

using namespace SettingUnits;

const QString FormatName = QStringLiteral("brelix2-settings");
// fromJson accepts exactly this number, so a file with another version is refused before its
// settings are looked at.
constexpr int FormatVersion = 1;

// Choice keeps the item position, Code the number itself (one of the listed ones).
enum class Kind { Whole, Flag, Choice, Code, Hundredths };

// One setting of the file: where it sits (group and key), what it may hold, its field.
struct Member {
    const char* group; // nullptr at the top level
    const char* key;
    Kind kind;
    // A pointer to the int field, so one loop can read or write any setting. Flags are kept as 0
    // or 1.
    int SettingsProfile::*field;
    int min = 0, max = 0;      // Whole and Hundredths
    QJsonArray choices = {};   // Choice: the file's value of each item position
};

// "21 = WIG" gives 21, so a type added to the list is accepted in files without a change here.
QJsonArray vesselTypeCodes()
{
    QJsonArray codes;
    for (const QString& item : SettingsLists::shipTypes())
        codes.append(item.left(2).toInt());
    return codes;
}

// "3 nm" loses its last three characters and gives 3; "no Filter" gives 0. One entry per item
// keeps the positions equal to those of the list.
QJsonArray rangeFilterMiles()
{
    QJsonArray miles;
    for (const QString& item : SettingsLists::rangeFilters())
        miles.append(item.endsWith(QLatin1String(" nm")) ? item.chopped(3).toInt() : 0);
    return miles;
}

// In the order a file is checked; the first bad member is the one named.
const std::vector<Member>& members()
{
    using P = SettingsProfile;
    // The position is the value kept in the field: 0 for "All", 1 for "Norm", 2 for "None", the
    // same numbers gpsItem in ReplyParsers.cpp produces. The order must not change on one side
    // alone.
    const QJsonArray gps{QStringLiteral("All"), QStringLiteral("Norm"), QStringLiteral("None")};
    // Position 0 is 4800 and 1 is 38400; the field holds the position, the file the rate.
    const QJsonArray baud{4800, 38400};
    static const std::vector<Member> table{
        {nullptr, "vesselType", Kind::Code, &P::vesselType, 0, 0, vesselTypeCodes()},
        {"dimensions", "A", Kind::Whole, &P::dimA, DimBowStern.min, DimBowStern.max},
        {"dimensions", "B", Kind::Whole, &P::dimB, DimBowStern.min, DimBowStern.max},
        {"dimensions", "C", Kind::Whole, &P::dimC, DimPortStarboard.min, DimPortStarboard.max},
        {"dimensions", "D", Kind::Whole, &P::dimD, DimPortStarboard.min, DimPortStarboard.max},
        {nullptr, "gpsOutput1", Kind::Choice, &P::gpsOutput1, 0, 0, gps},
        {nullptr, "gpsOutput2", Kind::Choice, &P::gpsOutput2, 0, 0, gps},
        {nullptr, "output1BaudRate", Kind::Choice, &P::output1Baud, 0, 0, baud},
        {"multiplexer", "baudRate", Kind::Choice, &P::muxBaud, 0, 0, baud},
        {"multiplexer", "toOutput1", Kind::Flag, &P::muxToOutput1},
        {"multiplexer", "toOutput2", Kind::Flag, &P::muxToOutput2},
        {"targetFilter", "rangeNm", Kind::Choice, &P::filterRange, 0, 0, rangeFilterMiles()},
        {"targetFilter", "output1", Kind::Flag, &P::filterOutput1},
        {"targetFilter", "output2", Kind::Flag, &P::filterOutput2},
        {nullptr, "nmeaAlarmOutput", Kind::Choice, &P::alarmOutput, 0, 0, {QStringLiteral("yes"), QStringLiteral("no")}},
        {"cpaAlarm", "on", Kind::Flag, &P::cpaOn},
        {"cpaAlarm", "distanceNm", Kind::Hundredths, &P::cpaDistance, CpaDistance.min, CpaDistance.max},
        {"cpaAlarm", "minutes", Kind::Whole, &P::cpaMinutes, CpaTime.min, CpaTime.max},
        {"anchorAlarm", "on", Kind::Flag, &P::anchorOn},
        {"anchorAlarm", "radiusMetres", Kind::Whole, &P::anchorMetres, AnchorRadius.min, AnchorRadius.max},
        {nullptr, "switchFunction", Kind::Choice, &P::switchFunction, 0, 0,
            {QStringLiteral("Silent (Rx-Only)"), QStringLiteral("Anchor-Alarm (On/Off)")}},
    };
    return table;
}

// Gives "dimensions.A" for a grouped member and "vesselType" for one at the top level, as the
// messages show it.
QString path(const Member& m)
{
    return m.group ? QLatin1String(m.group) + QLatin1Char('.') + QLatin1String(m.key) : QString::fromLatin1(m.key);
}

QString hundredthsText(int hundredths) { return numberText(CpaDistance, hundredths); }

QJsonValue fileValue(const Member& m, int v)
{
    switch (m.kind) {
    case Kind::Whole:
        return v;
    case Kind::Flag:
        return v != 0;
    case Kind::Choice:
        // A position outside the list, such as -1 for no selection, becomes null. readMember then
        // refuses it with "nothing is chosen".
        return v >= 0 && v < m.choices.size() ? m.choices.at(v) : QJsonValue();
    case Kind::Code:
        return v;
    case Kind::Hundredths:
        // 27 stored is written as 0.27; readMember multiplies it back.
        return double(v) / CpaDistance.perUnit;
    }
    return {};
}

QString valueText(const QJsonValue& v)
{
    if (v.isString())
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QLocale::c().toString(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (v.isNull())
        return QStringLiteral("nothing");
    // A JSON document needs an array or object at its top, so the value is wrapped in an array and
    // the two outer brackets are cut off again: [{"a":1}] gives {"a":1}.
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

QString choicesText(const QJsonArray& choices)
{
    QStringList texts;
    for (const QJsonValue& c : choices)
        texts << valueText(c);
    return texts.join(QStringLiteral(", "));
}

// The member's value from the file, or why it cannot be taken.
std::optional<int> readMember(const Member& m, const QJsonValue& v, QString* why)
{
    const auto range = [&](double x, double lo, double hi) { return x >= lo && x <= hi; };
    switch (m.kind) {
    case Kind::Whole: {
        const double x = v.toDouble(std::nan(""));
        // 12.0 passes, since JSON has a single number type; 12.5 and the string "12" do not.
        if (!v.isDouble() || x != std::floor(x)) {
            *why = valueText(v) + QStringLiteral(" is not a whole number");
            return std::nullopt;
        }
        // Tested while still a double: converting a number too large for int would be undefined.
        if (!range(x, m.min, m.max)) {
            *why = QStringLiteral("%1 is outside %2 to %3").arg(valueText(v)).arg(m.min).arg(m.max);
            return std::nullopt;
        }
        return int(x);
    }
    case Kind::Flag:
        if (!v.isBool()) {
            *why = valueText(v) + QStringLiteral(" is not true or false");
            return std::nullopt;
        }
        return v.toBool() ? 1 : 0;
    case Kind::Choice:
        if (v.isNull()) {
            *why = QStringLiteral("nothing is chosen");
            return std::nullopt;
        }
        // The comparison includes the JSON type, so the string "4800" does not match the number
        // 4800. The position found is the result.
        for (int i = 0; i < m.choices.size(); ++i)
            if (m.choices.at(i) == v)
                return i;
        *why = valueText(v) + QStringLiteral(" is not one of ") + choicesText(m.choices);
        return std::nullopt;
    case Kind::Code:
        // Here the list only says what is allowed; the number itself is kept, so 36 stays 36 and
        // does not become a position.
        if (!m.choices.contains(v)) {
            *why = valueText(v) + QStringLiteral(" is not one of ") + choicesText(m.choices);
            return std::nullopt;
        }
        return v.toInt();
    case Kind::Hundredths: {
        if (!v.isDouble()) {
            *why = valueText(v) + QStringLiteral(" is not a number");
            return std::nullopt;
        }
        const double x = v.toDouble() * CpaDistance.perUnit;
        const double whole = std::round(x);
        // 0.27 * 100 is not exactly 27 in binary, so a tiny difference is let through. 0.275 gives
        // 27.5, half a step away from a whole number, and is refused.
        if (std::fabs(x - whole) > 1e-6) {
            *why = valueText(v) + QStringLiteral(" has more than two decimals");
            return std::nullopt;
        }
        // The limits are in hundredths like the value, but the message shows them in nautical
        // miles: 0 is reported as outside 0.01 to 50.
        if (!range(whole, m.min, m.max)) {
            *why = QStringLiteral("%1 is outside %2 to %3").arg(valueText(v), hundredthsText(m.min), hundredthsText(m.max));
            return std::nullopt;
        }
        return int(whole);
    }
    }
    return std::nullopt;
}

// With no group, gives the top-level keys and each group's name once; with a group, only the keys
// inside it.
QStringList knownKeys(const char* group)
{
    QStringList keys;
    for (const Member& m : members())
        if ((group == nullptr && m.group == nullptr) || (group && m.group && qstrcmp(group, m.group) == 0))
            keys << QLatin1String(m.key);
        else if (group == nullptr && m.group && !keys.contains(QLatin1String(m.group)))
            keys << QLatin1String(m.group);
    return keys;
}

// A key the file may not hold: the vessel's identity, or one this version does not know.
QString unknownKey(const QJsonObject& object, const char* group)
{
    const QStringList identity{QStringLiteral("mmsi"), QStringLiteral("shipsName"), QStringLiteral("callSign")};
    const QStringList known = knownKeys(group);
    const QString prefix = group ? QLatin1String(group) + QLatin1Char('.') : QString();
    for (const QString& key : object.keys()) {
        // These two are allowed at the top level only; inside a group they count as unknown.
        if (group == nullptr && (key == QLatin1String("format") || key == QLatin1String("version")))
            continue;
        // Tested before the known keys and without regard to case, so "MMSI" or "Mmsi" gets this
        // message and not the general one, inside groups too.
        if (identity.contains(key, Qt::CaseInsensitive))
            return prefix + key + QStringLiteral(": a profile never holds the vessel's identity (MMSI, name, call sign)");
        if (!known.contains(key))
            return prefix + key + QStringLiteral(": not a setting of this profile version");
    }
    return {};
}


} // namespace

QJsonObject SettingsProfile::toJson() const
{
    QJsonObject top{{QStringLiteral("format"), FormatName}, {QStringLiteral("version"), FormatVersion}};
    // A nested JSON object is stored as a copy, so each group is filled completely here before it
    // goes into the top object.
    QMap<QString, QJsonObject> groups;
    for (const Member& m : members()) {
        const QJsonValue v = fileValue(m, this->*m.field);
        if (m.group)
            groups[QLatin1String(m.group)].insert(QLatin1String(m.key), v);
        else
            top.insert(QLatin1String(m.key), v);
    }
    for (auto g = groups.cbegin(); g != groups.cend(); ++g)
        top.insert(g.key(), g.value());
    return top;
}

QByteArray SettingsProfile::toFile() const { return QJsonDocument(toJson()).toJson(QJsonDocument::Indented); }

SettingsProfile::Parsed SettingsProfile::fromFile(const QByteArray& data)
{
    // Syntax errors are reported with their byte offset. Valid JSON with another top, such as an
    // array, is refused separately.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("not a JSON file (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    if (!doc.isObject())
        return {std::nullopt, QStringLiteral("not a JSON object")};
    return fromJson(doc.object());
}

// Checks the format name, the version and the unknown top-level keys, then the members in table
// order, and stops at the first problem. Every setting in the table is required; nothing falls
// back to a default.
SettingsProfile::Parsed SettingsProfile::fromJson(const QJsonObject& json)
{
    const QJsonValue format = json.value(QStringLiteral("format"));
    if (format.isUndefined())
        return {std::nullopt, QStringLiteral("format: missing")};
    if (format != QJsonValue(FormatName))
        return {std::nullopt, QStringLiteral("format: ") + valueText(format) + QStringLiteral(" is not \"") + FormatName + QLatin1Char('"')};
    const QJsonValue version = json.value(QStringLiteral("version"));
    if (version.isUndefined())
        return {std::nullopt, QStringLiteral("version: missing")};
    if (version != QJsonValue(FormatVersion))
        return {std::nullopt, QStringLiteral("version: ") + valueText(version) + QStringLiteral(" is not supported (only 1)")};
    if (const QString bad = unknownKey(json, nullptr); !bad.isEmpty())
        return {std::nullopt, bad};

    SettingsProfile p;
    QStringList checkedGroups;
    for (const Member& m : members()) {
        QJsonObject holder = json;
        if (m.group) {
            const QJsonValue g = json.value(QLatin1String(m.group));
            if (!g.isObject())
                return {std::nullopt, QLatin1String(m.group) + (g.isUndefined() ? QStringLiteral(": missing") : QStringLiteral(": not a group of settings"))};
            holder = g.toObject();
            // A group's own keys are checked once, when its first member comes up, so an unknown
            // key there is reported before any value of that group.
            if (!checkedGroups.contains(QLatin1String(m.group))) {
                checkedGroups << QLatin1String(m.group);
                if (const QString bad = unknownKey(holder, m.group); !bad.isEmpty())
                    return {std::nullopt, bad};
            }
        }
        const QJsonValue v = holder.value(QLatin1String(m.key));
        // Undefined means the key is absent. An explicit null passes on to readMember, which words
        // its own refusal.
        if (v.isUndefined())
            return {std::nullopt, path(m) + QStringLiteral(": missing")};
        QString why;
        const std::optional<int> value = readMember(m, v, &why);
        if (!value)
            return {std::nullopt, path(m) + QStringLiteral(": ") + why};
        p.*m.field = *value;
    }
    return {p, {}};
}

// Collects the pages' texts and positions into a profile. Text that must be a number is refused
// here; ranges and choices are left to the round trip at the end.
SettingsProfile::Parsed SettingsProfile::fromPages(const StaticEntries& e, const PageSettings& s)
{
    SettingsProfile p;
    bool ok = false;
    // "36 = Vessel - Sailing" gives 36; an empty selection leaves no number and is refused.
    p.vesselType = e.shipTypeItem.left(2).toInt(&ok);
    if (!ok)
        return {std::nullopt, QStringLiteral("vesselType: no vessel type is chosen")};
    const QString dims[4] = {e.a, e.b, e.c, e.d};
    int* fields[4] = {&p.dimA, &p.dimB, &p.dimC, &p.dimD};
    for (int i = 0; i < 4; ++i) {
        *fields[i] = dims[i].trimmed().toInt(&ok);
        // The letter comes from the index: 2 names dimensions.C.
        if (!ok)
            return {std::nullopt, QStringLiteral("dimensions.%1: \"%2\" is not a whole number").arg(QChar(u'A' + i)).arg(dims[i])};
    }
    p.gpsOutput1 = s.gpsOut1;
    p.gpsOutput2 = s.gpsOut2;
    p.output1Baud = s.baudIndex;
    p.muxBaud = s.muxBaudIndex;
    p.muxToOutput1 = s.muxOutputs.output1;
    p.muxToOutput2 = s.muxOutputs.output2;
    p.filterRange = s.rangeIndex;
    p.filterOutput1 = s.rangeOutputs.output1;
    p.filterOutput2 = s.rangeOutputs.output2;
    p.alarmOutput = s.alarmIndex;
    // A label without a number becomes 0, which lies below the minimum of all three label
    // quantities, so the range check in fromJson refuses it.
    p.cpaDistance = fromLabel(CpaDistance, s.cpaNmLabel).value_or(0);
    p.cpaMinutes = fromLabel(CpaTime, s.cpaMinuteLabel).value_or(0);
    p.cpaOn = s.cpaOn;
    p.anchorMetres = fromLabel(AnchorRadius, s.anchorMetreLabel).value_or(0);
    p.anchorOn = s.anchorOn;
    p.switchFunction = s.switchIndex;
    // The same checks as a file's: a value the pages show but a file could not hold is named.
    return fromJson(p.toJson());
}

QStringList SettingsProfile::unknownIn(const UnitSettings& settings)
{
    QStringList names;
    for (const UnitSettings::Key k : Keys)
        if (!settings.known(k))
            names << UnitSettings::name(k);
    return names;
}

// Settings the unit has not reported are named before the pages are read, so a value that is
// merely shown does not end up in a profile as the unit's own.
SettingsProfile::Parsed SettingsProfile::fromUnit(const StaticEntries& e, const PageSettings& s, const UnitSettings& settings)
{
    const QStringList unknown = unknownIn(settings);
    if (!unknown.isEmpty())
        return {std::nullopt, QStringLiteral("not reported by this unit: ") + unknown.join(QStringLiteral(", "))};
    return fromPages(e, s);
}

// Passes what the pages show for each key in Keys to the settings as an edit, so the pages must
// already hold the wanted values, for example after applyTo.
void SettingsProfile::markChosen(const PageSettings& pages, UnitSettings& settings)
{
    for (const UnitSettings::Key k : Keys)
        settings.edit(settingShown(pages, k));
}

// The reverse of fromPages. It sets the vessel type, the dimensions and the page settings, and
// leaves the MMSI, name and call sign entries alone.
void SettingsProfile::applyTo(StaticEntries& e, PageSettings& s) const
{
    const QString code = QString::number(vesselType);
    // The list's codes are distinct and two digits long, so a prefix can match only one item. If
    // none matches, the old entry stays.
    for (const QString& item : SettingsLists::shipTypes())
        if (item.startsWith(code))
            e.shipTypeItem = item;
    e.a = QString::number(dimA);
    e.b = QString::number(dimB);
    e.c = QString::number(dimC);
    e.d = QString::number(dimD);
    s.gpsOut1 = gpsOutput1;
    s.gpsOut2 = gpsOutput2;
    s.baudIndex = output1Baud;
    s.muxBaudIndex = muxBaud;
    s.muxOutputs = {muxToOutput1 != 0, muxToOutput2 != 0};
    s.rangeIndex = filterRange;
    s.rangeOutputs = {filterOutput1 != 0, filterOutput2 != 0};
    s.alarmIndex = alarmOutput;
    // The labels are made by the same reply types that carry the unit's answers, so both sources
    // give the same wording.
    const Reply::Cpa cpa{cpaDistance, cpaMinutes, cpaOn != 0};
    s.cpaNmLabel = cpa.nmText();
    s.cpaMinuteLabel = cpa.minuteText();
    s.cpaOn = cpa.on;
    s.anchorMetreLabel = Reply::Anchor{anchorMetres, anchorOn != 0, 0}.metreText();
    s.anchorOn = anchorOn != 0;
    s.switchIndex = switchFunction;
}

// This object holds the actual values, the argument the expected ones. A line reads: gpsOutput1:
// "All" instead of "Norm". Values appear as in the file, not as positions.
QStringList SettingsProfile::differences(const SettingsProfile& wanted) const
{
    QStringList lines;
    for (const Member& m : members())
        if (this->*m.field != wanted.*m.field)
            lines << path(m) + QStringLiteral(": ") + valueText(fileValue(m, this->*m.field)) + QStringLiteral(" instead of ")
                    + valueText(fileValue(m, wanted.*m.field));
    return lines;
}

// Distance, time and the on flag count together: a change in one of them makes the CPA alarm
// differ.
bool SettingsProfile::cpaDiffers(const SettingsProfile& o) const
{
    return cpaDistance != o.cpaDistance || cpaMinutes != o.cpaMinutes || cpaOn != o.cpaOn;
}

bool SettingsProfile::anchorDiffers(const SettingsProfile& o) const
{
    return anchorMetres != o.anchorMetres || anchorOn != o.anchorOn;
}

// Works by exclusion: the CPA, anchor and switch fields of a copy are made equal to the other
// profile's, then the whole objects are compared. A difference in switchFunction alone therefore
// shows in differences, but not here, in cpaDiffers or in anchorDiffers.
bool SettingsProfile::saveDiffers(const SettingsProfile& o) const
{
    SettingsProfile a = *this;
    a.cpaDistance = o.cpaDistance;
    a.cpaMinutes = o.cpaMinutes;
    a.cpaOn = o.cpaOn;
    a.anchorMetres = o.anchorMetres;
    a.anchorOn = o.anchorOn;
    a.switchFunction = o.switchFunction;
    return !(a == o);
}
