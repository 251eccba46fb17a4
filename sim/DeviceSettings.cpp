/*
 * Converts the settings record to and from JSON and moves that JSON between memory and disk. Two
 * tables pair each JSON name with a pointer to the member it stands for, and both directions loop
 * over them, so a new setting needs a table row or it is neither saved nor restored. Reading tests
 * a value against its row before storing it, while writing takes the record as it is. The load and
 * save functions add the file handling and pass the reason for a failure back through the error
 * string.
 */
#include "DeviceSettings.h"

#include "FirmwareImage.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <algorithm>

namespace {

// Integer members of the JSON form, each with its place in the record.
struct IntMember {
    const char* name;
    int DeviceSettings::*field;
    int min, max;   // what the answer's fixed-width field can carry
};

// The bounds are inclusive and are applied by fromJson only. The name is the key in the saved
// file: after a rename, the old key in an existing file is no longer found and the member keeps
// its current value.
constexpr IntMember IntMembers[] = {
    {"dimA", &DeviceSettings::dimA, 0, 511},
    {"dimB", &DeviceSettings::dimB, 0, 511},
    {"dimC", &DeviceSettings::dimC, 0, 63},
    {"dimD", &DeviceSettings::dimD, 0, 63},
    {"shipType", &DeviceSettings::shipType, 0, 99},
    {"nmeaSpeed", &DeviceSettings::nmeaSpeed, 0, 1},
    {"muxBaud", &DeviceSettings::muxBaud, 0, 1},
    {"muxToOut1", &DeviceSettings::muxToOut1, 0, 1},
    {"muxToOut2", &DeviceSettings::muxToOut2, 0, 1},
    {"alarmOutput", &DeviceSettings::alarmOutput, 0, 1},
    {"vswrOff", &DeviceSettings::vswrOff, 0, 1},
    {"filterRangeSq", &DeviceSettings::filterRangeSq, 0, 99999},
    {"filterOutputs", &DeviceSettings::filterOutputs, 0, 3},
    {"cpaDist", &DeviceSettings::cpaDist, 0, 9999},
    {"cpaTime", &DeviceSettings::cpaTime, 0, 999},
    {"cpaOn", &DeviceSettings::cpaOn, 0, 1},
    {"gpsConfFirst", &DeviceSettings::gpsConfFirst, 0, 9},
    {"gpsOut1", &DeviceSettings::gpsOut1, 0, 9},
    {"gpsOut2", &DeviceSettings::gpsOut2, 0, 9},
    {"anchorRadius", &DeviceSettings::anchorRadius, 0, 9999},
    {"anchorOn", &DeviceSettings::anchorOn, 0, 1},
    {"switchFunction", &DeviceSettings::switchFunction, 0, 1},
    {"silentSoft", &DeviceSettings::silentSoft, 0, 1},
    {"hookRx", &DeviceSettings::hookRx, 0, 2},
    {"hookClosedGroup", &DeviceSettings::hookClosedGroup, 0, 1},
    {"gpsForceExt", &DeviceSettings::gpsForceExt, 0, 1},
};

enum class TextKind { Digits, AisText, Version };

struct TextMember {
    const char* name;
    QByteArray DeviceSettings::*field;
    TextKind kind;
    int length;   // exact for digits, at most for the others
};

constexpr TextMember TextMembers[] = {
    {"mmsi", &DeviceSettings::mmsi, TextKind::Digits, 9},
    {"callSign", &DeviceSettings::callSign, TextKind::AisText, 7},
    {"shipsName", &DeviceSettings::shipsName, TextKind::AisText, 20},
    {"hookChan1", &DeviceSettings::hookChan1, TextKind::Digits, 4},
    {"hookChan2", &DeviceSettings::hookChan2, TextKind::Digits, 4},
    {"swVersion", &DeviceSettings::swVersion, TextKind::Version, 16},
};

// A hand-edited settings file must not put into an answer what its fixed layout cannot hold.
bool acceptable(const TextMember& m, const QByteArray& v)
{
    switch (m.kind) {
    case TextKind::Digits:
        // Leading zeros count, so these stay text: a four-digit channel passes, while "87" or an
        // empty string fails on length.
        return v.size() == m.length && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    case TextKind::AisText:
        // The range runs from space to underscore, which shuts out lower case: "Anna" is refused
        // at its first 'n' (0x6E). A comma or asterisk would break up the sentence that carries
        // the text. An empty text passes.
        return v.size() <= m.length && std::all_of(v.begin(), v.end(), [](char c) { return c >= 0x20 && c < 0x60 && c != ',' && c != '*'; });
    case TextKind::Version:
        // The same test is applied to a firmware image's opening block, so both sources of a
        // version obey one rule. The length limit comes from MaxVersionLength there, not from the
        // table row.
        return FirmwareImage::isValidVersion(v);
    }
    return false;
}

} // namespace

void DeviceSettings::restoreFactory()
{
    // A default-constructed record carries the factory values. What must survive has to be copied
    // into it before the assignment below overwrites the whole record, and that goes for any
    // further member meant to be kept.
    DeviceSettings fresh;
    fresh.mmsi = mmsi;
    fresh.swVersion = swVersion;
    *this = fresh;
}

QJsonObject DeviceSettings::toJson() const
{
    QJsonObject json;
    for (const auto& m : IntMembers)
        json.insert(QLatin1String(m.name), this->*m.field);
    // Latin-1 maps one byte to one character, matching the toLatin1 call in fromJson, so stored
    // text comes back byte for byte.
    for (const auto& m : TextMembers)
        json.insert(QLatin1String(m.name), QString::fromLatin1(this->*m.field));
    return json;
}

void DeviceSettings::fromJson(const QJsonObject& json)
{
    for (const auto& m : IntMembers) {
        const QJsonValue v = json.value(QLatin1String(m.name));
        // A number out of range is skipped, not clamped: a shipType of 100 leaves the present
        // value. A missing key gives an undefined value, which fails isDouble, as does true or a
        // quoted number.
        if (v.isDouble() && v.toInt() >= m.min && v.toInt() <= m.max)
            this->*m.field = v.toInt();
    }
    for (const auto& m : TextMembers) {
        const QJsonValue v = json.value(QLatin1String(m.name));
        if (v.isString() && acceptable(m, v.toString().toLatin1()))
            this->*m.field = v.toString().toLatin1();
    }
}

bool loadSettings(const QString& path, DeviceSettings* settings, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A failed parse gives a null document, so this one test catches bad syntax as well as a
    // top-level array. The caller's settings are still untouched here.
    if (!doc.isObject()) {
        *error = parseError.errorString();
        return false;
    }
    // Members merge into what the caller passed in, so it should already hold usable values.
    // Success means that the file was read as an object, even if single members were skipped.
    settings->fromJson(doc.object());
    return true;
}

bool saveSettings(const QString& path, const DeviceSettings& settings, QString* error)
{
    // Written to a temporary file and renamed, so a crash never leaves half a settings file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    file.write(QJsonDocument(settings.toJson()).toJson());
    // QSaveFile remembers a failed write and makes commit fail, so this check covers the write
    // above too. The previous file is replaced only when commit succeeds.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
