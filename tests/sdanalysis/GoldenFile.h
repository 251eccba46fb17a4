#pragma once
// Compares an output with its golden file under tests/fixtures/. After an intended change of the
// output, regenerate the files with BRELIX_REGENERATE_GOLDEN=1 ctest -R <test>; the test then
// writes what it produced and passes, and git diff shows the change.

#include <QByteArray>
#include <algorithm>
#include <QFile>
#include <QString>
#include <QtTest>

namespace GoldenFile {

inline QString path(const QString& relative)
{
    return qEnvironmentVariable("BRELIX_SOURCE_DIR") + QStringLiteral("/tests/fixtures/") + relative;
}

// True when `actual` equals the golden file (or the file was just regenerated); otherwise the
// test has failed with the first differing line.
inline bool matches(const QString& relative, const QByteArray& actual)
{
    QFile f(path(relative));
    if (qEnvironmentVariableIntValue("BRELIX_REGENERATE_GOLDEN") == 1) {
        if (!f.open(QIODevice::WriteOnly) || f.write(actual) != actual.size()) {
            QTest::qFail(qPrintable("cannot write " + f.fileName()), __FILE__, __LINE__);
            return false;
        }
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable("golden file missing: " + f.fileName()), __FILE__, __LINE__);
        return false;
    }
    const QList<QByteArray> want = f.readAll().split('\n');
    const QList<QByteArray> got = actual.split('\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        if (want.value(i) != got.value(i)) {
            const QString msg = QStringLiteral("%1 line %2: expected \"%3\", got \"%4\"")
                                    .arg(relative).arg(i + 1)
                                    .arg(QString::fromUtf8(want.value(i)), QString::fromUtf8(got.value(i)));
            QTest::qFail(qPrintable(msg), __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}

} // namespace GoldenFile
