/*
 * Derives a program's desktop file name and icon paths from its name and sets them on the
 * application.
 */
#include "DesktopIdentity.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace DesktopIdentity {

QString desktopFileName(const QString& program) { return QStringLiteral("brelix2-") + program; }

QIcon icon(const QString& program)
{
    QIcon result;
    const QString file = desktopFileName(program) + QStringLiteral(".png");
    const QDir sizes(QStringLiteral(":/icons/hicolor"));
    // The size directories are listed rather than named, so an added one is picked up; a size
    // without this program's picture is skipped.
    for (const QString& size : sizes.entryList(QDir::Dirs))
        if (const QString path = sizes.filePath(size + QStringLiteral("/apps/") + file); QFile::exists(path))
            result.addFile(path);
    return result;
}

void apply(QGuiApplication& app, const QString& program)
{
    QGuiApplication::setApplicationName(program);
    QGuiApplication::setDesktopFileName(desktopFileName(program));
    app.setWindowIcon(icon(program));
}

} // namespace DesktopIdentity
