/*
 * Opens the temporary file, fills it through the callback and commits, each step running only if
 * the one before succeeded.
 */
#include "ReplaceFile.h"

#include "OutputFile.h"

bool WriteFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    TOutputFile file(path);
    const bool written = file.open() && write(file.file()) && file.commit();
    if (!written && error)
        *error = file.errorString().isEmpty() ? file.file().errorString() : file.errorString();
    return written;
}
