/*
 * Looks a file name up in an ordered list of folders; the earlier folder wins.
 */
#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace DataFiles {

QStringList searchDirs()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir, QDir::cleanPath(programDir + QStringLiteral("/../share/brelix2"))};
}

QString find(const QString& name, const QStringList& dirs)
{
    for (const QString& dir : dirs) {
        const QString path = QDir(dir).filePath(name);
        // A directory of that name does not count, so the search goes on.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace DataFiles
