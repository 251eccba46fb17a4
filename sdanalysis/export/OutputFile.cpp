#include "OutputFile.h"

#include "InterruptCleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

namespace {

const QFileDevice::Permissions kNewFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

TOutputFile::TOutputFile(const QString& target) : m_target(QFileInfo(target).absoluteFilePath()) {}

TOutputFile::~TOutputFile() { discard(); }

QString TOutputFile::refusal(const QString& target)
{
    const QFileInfo info(target);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("The folder \"%1\" does not exist: \"%2\" was not written.")
            .arg(shown(folder.absoluteFilePath()), info.fileName());
    // A link counts as what it points to: the rename replaces the link itself, never a device.
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        return info.isDir() ? QStringLiteral("\"%1\" is a folder, not a file: nothing was written.").arg(shown(target))
                            : QStringLiteral("\"%1\" is not a regular file (a device, a pipe or a link): nothing was "
                                             "written.")
                                  .arg(shown(target));
    return {};
}

bool TOutputFile::open()
{
    discard();
    m_error = refusal(m_target);
    if (!m_error.isEmpty())
        return false;
    const QFileInfo info(m_target);
    QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        m_error = QStringLiteral("Cannot write into the folder \"%1\": %2")
                      .arg(shown(info.absolutePath()), temporary.errorString());
        return false;
    }
    m_temporary = temporary.fileName();
    m_cleanupId = InterruptCleanup::addPath(m_temporary);
    temporary.close();
    // The new file gets the old one's permissions, or those of a newly made file.
    QFile::setPermissions(m_temporary, info.exists() ? info.permissions() : kNewFilePermissions);
    m_file.setFileName(m_temporary);
    // Buffered: the XML writers hand over every token on its own, and a system call per token
    // makes a large track many times slower to write than the data warrants.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("Cannot write \"%1\": %2").arg(shown(m_temporary), m_file.errorString());
        discard();
        return false;
    }
    return true;
}

bool TOutputFile::commit()
{
    if (m_temporary.isEmpty()) {
        m_error = QStringLiteral("\"%1\" was not written.").arg(shown(m_target));
        return false;
    }
    if (m_file.isOpen()) {
        m_file.close();
        if (m_file.error() != QFileDevice::NoError) {
            m_error = QStringLiteral("Cannot write \"%1\": %2").arg(shown(m_target), m_file.errorString());
            discard();
            return false;
        }
    }
    // Checked again: the target may have changed while the file was written.
    m_error = refusal(m_target);
    std::error_code ec;
    if (m_error.isEmpty())
        std::filesystem::rename(QFile::encodeName(m_temporary).toStdString(), QFile::encodeName(m_target).toStdString(), ec);
    if (m_error.isEmpty() && ec)
        m_error = QStringLiteral("Cannot replace \"%1\": %2").arg(shown(m_target), QString::fromLocal8Bit(ec.message()));
    if (!m_error.isEmpty()) {
        discard();
        return false;
    }
    InterruptCleanup::forget(m_cleanupId);
    m_cleanupId = -1;
    m_temporary.clear();
    return true;
}

void TOutputFile::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    if (m_cleanupId >= 0)
        InterruptCleanup::forget(m_cleanupId);
    m_cleanupId = -1;
    m_temporary.clear();
}

QString NoOpenerMessage(const QString& path)
{
    return QStringLiteral("No program is registered to open this file. It was saved as:\n") + shown(path);
}
