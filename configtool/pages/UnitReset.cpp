/*
 * Checks a typed service password against salted PBKDF2 hashes and runs the function it belongs
 * to. ServicePasswords starts with the delivered hashes, load() replaces those that have an entry
 * in the settings file, and match() returns the function that Shape_ResetMouseDown() then carries
 * out. store() writes to the file and leaves the hashes in memory alone, so a new password applies
 * after the next load().
 */
#include "UnitReset.h"

#include "DeviceCommands.h"
#include "DeviceLink.h"
#include "Dialogs.h"
#include "TimeSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QSettings>
#include <QRandomGenerator>

namespace {

// Used for new hashes only. verify() takes the count from the stored text, so a change here leaves
// existing entries valid.
constexpr int Iterations = 20000;
// In the order of the Function enum, as an index found here is cast to it. The strings are also
// the entry names in the settings file, so renaming one would orphan stored passwords.
const char* const Keys[ServicePasswords::Count] = {"factoryReset", "rawData", "testMode"};
// Hashes of the delivered passwords.
const char* const Delivered[ServicePasswords::Count] = {
    "pbkdf2-sha256$20000$8b45d5a915e01b0d0797e670f3016e5f$3ad90f44819995316140773f4cc78a94c02f628908f854ed48512d9877328dc6",
    "pbkdf2-sha256$20000$a5d0e547f352d478e6d8f3ac8e00eacd$529242cf44f2ed722dde115a17c2e17c9516b8df7152471af60d65427cacf430",
    "pbkdf2-sha256$20000$afaf8255eb92c7b1572938cf4e686453$8938ecc0ef91a7f8386447173c764d1c1ff921197d7ee4cd83ab1a02d5dc3191",
};

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    // makeHash() and verify() both come through here and so share the UTF-8 form and the length:
    // 32 bytes, written as 64 hex digits.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
}

} // namespace

ServicePasswords::ServicePasswords(const QString& settingsFile) : m_file(settingsFile)
{
    for (int i = 0; i < Count; ++i)
        m_hashes[i] = QString::fromLatin1(Delivered[i]);
}

void ServicePasswords::load()
{
    const QSettings installation(m_file, QSettings::IniFormat);
    for (int i = 0; i < Count; ++i) {
        const QString stored = installation.value(QStringLiteral("ServicePasswords/") + QLatin1String(Keys[i])).toString();
        // Checks the form only: the prefix and three dollar signs, which means four fields. A
        // missing entry reads as an empty string and fails too, and the hash held so far stays.
        if (stored.startsWith(QLatin1String("pbkdf2-sha256$")) && stored.count(QLatin1Char('$')) == 3)
            m_hashes[i] = stored;
    }
}

// Every hash has its own salt, so the typed text is derived anew for each until one fits; a wrong
// password costs all three derivations. If two functions share a password, the lower enum value
// wins.
std::optional<ServicePasswords::Function> ServicePasswords::match(const QString& typed) const
{
    for (int i = 0; i < Count; ++i)
        if (verify(m_hashes[i], typed))
            return Function(i);
    return std::nullopt;
}

QString ServicePasswords::key(Function f) { return QString::fromLatin1(Keys[f]); }

std::optional<ServicePasswords::Function> ServicePasswords::byKey(const QString& name)
{
    for (int i = 0; i < Count; ++i)
        if (name == QLatin1String(Keys[i]))
            return Function(i);
    return std::nullopt;
}

QString ServicePasswords::makeHash(const QString& password)
{
    QByteArray salt(16, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 bytes are 4 words, so the whole uninitialised array is
    // overwritten. The fresh salt makes each call give a different text, so hashes must be
    // compared through verify(), not as strings.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(Iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(derive(password, salt, Iterations).toHex()));
}

bool ServicePasswords::verify(const QString& stored, const QString& typed)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    // value() gives an empty string for a missing field, so this is valid before the number of
    // parts is checked; parts[2] and parts[3] are not.
    const int iterations = parts.value(1).toInt(&ok);
    if (parts.size() != 4 || !ok || iterations <= 0)
        return false;
    const QByteArray wanted = QByteArray::fromHex(parts[3].toLatin1());
    const QByteArray got = derive(typed, QByteArray::fromHex(parts[2].toLatin1()), iterations);
    // Compared in full whatever the first difference.
    if (wanted.size() != got.size())
        return false;
    // Collects the differing bits: 0x5a against 0x5b leaves 1, and later equal bytes cannot clear
    // it.
    char diff = 0;
    for (qsizetype i = 0; i < got.size(); ++i)
        diff |= static_cast<char>(got[i] ^ wanted[i]);
    return diff == 0;
}

QString ServicePasswords::installationFile() { return QStringLiteral(BRELIX_SERVICE_PASSWORD_FILE); }

QString ServicePasswords::store(Function f, const QString& password) const
{
    // QSettings only reports that it failed; the folder and a trial open say why.
    const QString failed = QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(m_file));
    const QString folder = QFileInfo(m_file).absolutePath();
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return failed.arg(QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder)));
    QFile probe(m_file);
    // ReadWrite creates a missing file and does not truncate an existing one, so the other entries
    // survive the trial.
    if (!probe.open(QIODevice::ReadWrite))
        return failed.arg(probe.errorString());
    probe.close();
    QSettings installation(m_file, QSettings::IniFormat);
    installation.setValue(QStringLiteral("ServicePasswords/") + key(f), makeHash(password));
    // Forces the write now; without it status() could be asked before a failure has happened.
    installation.sync();
    return installation.status() == QSettings::NoError ? QString() : failed.arg(QStringLiteral("the file is not writable"));
}

UnitReset::UnitReset(Dialogs& dialogs, DeviceLink& link, TimeSource& time, Hooks hooks)
    : m_dialogs(dialogs), m_link(link), m_time(time), m_hooks(std::move(hooks))
{
}

void UnitReset::FactoryReset()
{
    // Any answer other than Yes, including a closed dialog, ends here with nothing sent.
    if (m_dialogs.message(QStringLiteral("Confirmation"), DialogIcon::Question,
            QStringLiteral("Brelix2set to factory state ?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    // Sent first, while the link is still up; the pause separates the command from the disconnect,
    // which would otherwise follow at once.
    m_link.SendNMEA(DeviceCommands::Factory);
    m_hooks.clearStaticEntries();
    m_time.pause(500);
    m_hooks.disconnect();
}

void UnitReset::Shape_ResetMouseDown()
{
    // The entry starts empty at every opening: the next person at the desk must not find the
    // last password waiting for a press on OK.
    bool ok = false;
    const QString typed = m_dialogs.text(QStringLiteral("Password"), QStringLiteral("Enter Password :"), true, &ok);
    // A cancelled dialog and an unknown password both give nullopt, and neither brings up a
    // message.
    if (const auto f = ok ? passwords.match(typed) : std::nullopt) {
        if (*f == ServicePasswords::FactoryReset)
            FactoryReset();
        else if (*f == ServicePasswords::RawData)
            RawData();
        else
            TestMode();
    }
    // Runs after every outcome, also after a cancel and after the chosen function has returned.
    m_time.pause(500);
}

void UnitReset::RawData()
{
    m_hooks.showRawData();
}

void UnitReset::TestMode()
{
    const QMessageBox::StandardButton answer = m_dialogs.message(QStringLiteral("Confirmation"), DialogIcon::Question,
        QStringLiteral("Set Brelix2 into the regulator's transmit-rate test mode ?\r\n"
                       "(No: back to normal transmit rate)"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Yes and No each send a command; Cancel sends nothing and leaves the device's mode as it is.
    if (answer == QMessageBox::Yes)
        m_link.SendNMEA(DeviceCommands::DebugTxRateOn);
    else if (answer == QMessageBox::No)
        m_link.SendNMEA(DeviceCommands::DebugTxRateOff);
}
