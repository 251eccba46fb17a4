#pragma once
// Outside programs the tests drive (xmllint, GDAL, LibreOffice). scripts/setup.sh installs them,
// so a missing one fails the test, naming the Debian package that brings it.

#include <QStandardPaths>
#include <QString>

namespace ToolFixture {

struct TTool {
    const char* program;
    const char* package;
};

inline constexpr TTool kXmllint{"xmllint", "libxml2-utils"};
inline constexpr TTool kOgrinfo{"ogrinfo", "gdal-bin"};
inline constexpr TTool kSoffice{"soffice", "libreoffice-calc"};

// Empty when the program is there, else the failure message.
inline QString missing(const TTool& tool)
{
    if (!QStandardPaths::findExecutable(QString::fromLatin1(tool.program)).isEmpty())
        return {};
    return QStringLiteral("%1 is not installed: install the Debian package %2 (scripts/setup.sh installs it)")
        .arg(QString::fromLatin1(tool.program), QString::fromLatin1(tool.package));
}

} // namespace ToolFixture

// Fails the test when the program is missing.
#define REQUIRE_TOOL(tool)                                                                                       \
    do {                                                                                                         \
        const QString why = ToolFixture::missing(tool);                                                          \
        QVERIFY2(why.isEmpty(), qPrintable(why));                                                                \
    } while (false)
