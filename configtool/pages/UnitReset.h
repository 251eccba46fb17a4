#pragma once
// The hidden service functions: the password dialog behind the vessel picture, the factory reset,
// the raw-data view and the regulator's transmit-rate test mode.
//
// The three service passwords are settings of the installation, never stored in the clear: each
// is a salted PBKDF2 hash in one system file whose path is fixed when the program is built
// (installationFile()); neither the environment nor the home folder can point elsewhere.
// Without an entry the hash of the delivered password applies. An installer sets a new one with
// `configtool --set-service-password NAME` (NAME: factoryReset, rawData, testMode).

#include <QString>
#include <functional>
#include <optional>

class DeviceLink;
class Dialogs;
class TimeSource;

class ServicePasswords {
public:
    enum Function { FactoryReset, RawData, TestMode };
    static constexpr int Count = 3;

    // The delivered passwords, kept in `settingsFile` (tests pass a file of their own).
    explicit ServicePasswords(const QString& settingsFile = installationFile());
    // Entries of the "ServicePasswords" group of the settings file replace the delivered ones;
    // unreadable entries are ignored.
    void load();
    // The first function whose password is exactly `typed` (case matters).
    std::optional<Function> match(const QString& typed) const;

    static QString key(Function f);
    static std::optional<Function> byKey(const QString& name);
    // "pbkdf2-sha256$ITERATIONS$SALT$HASH" with a fresh random salt.
    static QString makeHash(const QString& password);
    static bool verify(const QString& stored, const QString& typed);
    // The installation's settings file (INI), fixed at build time.
    static QString installationFile();
    const QString& settingsFile() const { return m_file; }
    // Writes the hash of `password` for `f` into the settings file. Empty on success, otherwise
    // why it could not be written, naming the file.
    QString store(Function f, const QString& password) const;

private:
    QString m_file;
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
