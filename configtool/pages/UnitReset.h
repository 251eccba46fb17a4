#pragma once
// The hidden service functions: the password dialog behind the vessel picture, the factory reset,
// the raw-data view and the regulator's transmit-rate test mode.
//
// The three service passwords are settings of the installation, never stored in the clear: each
// is a salted PBKDF2 hash in the system-wide settings (a per-user file cannot override them).
// Without an entry the hash of the delivered password applies. An installer sets a new one with
// `configtool --set-service-password NAME` (NAME: factoryReset, rawData, testMode).

#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DeviceLink;
class Dialogs;
class TimeSource;

class ServicePasswords {
public:
    enum Function { FactoryReset, RawData, TestMode };
    static constexpr int Count = 3;

    ServicePasswords(); // the delivered passwords
    // Entries of the "ServicePasswords" group replace the delivered ones; unreadable entries
    // are ignored.
    void load(const QSettings& installation);
    // The first function whose password is exactly `typed` (case matters).
    std::optional<Function> match(const QString& typed) const;

    static QString key(Function f);
    static std::optional<Function> byKey(const QString& name);
    // "pbkdf2-sha256$ITERATIONS$SALT$HASH" with a fresh random salt.
    static QString makeHash(const QString& password);
    static bool verify(const QString& stored, const QString& typed);
    // The installation's settings: system scope only, INI format.
    static std::unique_ptr<QSettings> installationSettings();
    // Writes the hash of `password` for `f` into the installation's settings.
    static bool store(QSettings& installation, Function f, const QString& password);

private:
    QString m_hashes[Count];
};

class UnitReset {
public:
    struct Hooks {
        std::function<void()> clearStaticEntries; // name, call sign, MMSI, A-D (not the repeated MMSI)
        std::function<void()> disconnect;         // as the Disconnect button
        std::function<void()> showRawData;        // the hidden memos become visible
    };
    UnitReset(Dialogs& dialogs, DeviceLink& link, TimeSource& time, Hooks hooks);

    ServicePasswords passwords;
    // Cleared by the raw-data view: from then on the terminal shows what the program sends.
    bool HideTransmit = true;

    // "FACTORY RESET" and the first password.
    void FactoryReset();
    // The invisible area over the GPS antenna mark: the password dialog, then 500 ms.
    void Shape_ResetMouseDown();
    void RawData();
    void TestMode();

private:
    Dialogs& m_dialogs;
    DeviceLink& m_link;
    TimeSource& m_time;
    Hooks m_hooks;
};
