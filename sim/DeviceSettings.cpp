#include "DeviceSettings.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// Integer members of the JSON form, each with its place in the record.
struct IntMember {
    const char* name;
    int DeviceSettings::*field;
};

constexpr IntMember IntMembers[] = {
    {"dimA", &DeviceSettings::dimA},
    {"dimB", &DeviceSettings::dimB},
    {"dimC", &DeviceSettings::dimC},
    {"dimD", &DeviceSettings::dimD},
    {"shipType", &DeviceSettings::shipType},
    {"nmeaSpeed", &DeviceSettings::nmeaSpeed},
    {"muxBaud", &DeviceSettings::muxBaud},
    {"muxToOut1", &DeviceSettings::muxToOut1},
    {"muxToOut2", &DeviceSettings::muxToOut2},
    {"alarmOutput", &DeviceSettings::alarmOutput},
    {"vswrOff", &DeviceSettings::vswrOff},
    {"filterRangeSq", &DeviceSettings::filterRangeSq},
    {"filterOutputs", &DeviceSettings::filterOutputs},
    {"cpaDist", &DeviceSettings::cpaDist},
    {"cpaTime", &DeviceSettings::cpaTime},
    {"cpaOn", &DeviceSettings::cpaOn},
    {"gpsConfFirst", &DeviceSettings::gpsConfFirst},
    {"gpsOut1", &DeviceSettings::gpsOut1},
    {"gpsOut2", &DeviceSettings::gpsOut2},
    {"anchorRadius", &DeviceSettings::anchorRadius},
    {"anchorOn", &DeviceSettings::anchorOn},
    {"switchFunction", &DeviceSettings::switchFunction},
    {"silentSoft", &DeviceSettings::silentSoft},
    {"hookRx", &DeviceSettings::hookRx},
    {"hookClosedGroup", &DeviceSettings::hookClosedGroup},
    {"gpsForceExt", &DeviceSettings::gpsForceExt},
};

struct TextMember {
    const char* name;
    QByteArray DeviceSettings::*field;
};

constexpr TextMember TextMembers[] = {
    {"mmsi", &DeviceSettings::mmsi},
    {"callSign", &DeviceSettings::callSign},
    {"shipsName", &DeviceSettings::shipsName},
    {"hookChan1", &DeviceSettings::hookChan1},
    {"hookChan2", &DeviceSettings::hookChan2},
    {"swVersion", &DeviceSettings::swVersion},
};

} // namespace

void DeviceSettings::restoreFactory()
{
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
    for (const auto& m : TextMembers)
        json.insert(QLatin1String(m.name), QString::fromLatin1(this->*m.field));
    return json;
}

void DeviceSettings::fromJson(const QJsonObject& json)
{
    for (const auto& m : IntMembers) {
        const QJsonValue v = json.value(QLatin1String(m.name));
        if (v.isDouble())
            this->*m.field = v.toInt();
    }
    for (const auto& m : TextMembers) {
        const QJsonValue v = json.value(QLatin1String(m.name));
        if (v.isString())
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
    if (!doc.isObject()) {
        *error = parseError.errorString();
        return false;
    }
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
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
