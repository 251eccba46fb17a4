#pragma once
// What the Qt harnesses share: one application object per process (timers, sockets and
// temporary folders want one) and the input written as a file.
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

inline void application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// The whole file at `path` becomes `data`; a scratch folder that cannot be written ends the run.
inline void writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        __builtin_trap();
}

} // namespace FuzzSupport
