#pragma once
// Small log files built in the tests: RMC, ZDA and AIS lines with chosen dates and times.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace LogFixture {

inline QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// A $GPRMC line; `withMode` false leaves out the mode field (12 fields instead of 13).
inline QString rmc(int day, int month, int yy, int h, int m, int s, const char* status = "A", bool withMode = true)
{
    return QStringLiteral("$GPRMC,%1%2%3.50,%4,5330.1234,N,00815.5000,E,0.1,12.0,%5%6%7,,%8*00")
        .arg(two(h), two(m), two(s), QLatin1String(status), two(day), two(month), two(yy),
             withMode ? QStringLiteral(",A") : QString());
}

inline QString zda(const char* talker, int day, int month, int year, int h, int m, int s)
{
    return QStringLiteral("$%1ZDA,%2%3%4.00,%5,%6,%7,00,00*00")
        .arg(QLatin1String(talker), two(h), two(m), two(s), two(day), two(month))
        .arg(year);
}

inline QString ais() { return QStringLiteral("!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26"); }

inline bool write(const QString& path, const QStringList& lines, const char* lineBreak = "\r\n")
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& l : lines)
        f.write(l.toLatin1() + lineBreak);
    return true;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace LogFixture
