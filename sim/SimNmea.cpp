/*
 * Adds and checks the envelope of a sentence; parse() strips it again and tells by its verdict
 * whether the body can be used.
 */
#include "SimNmea.h"

#include "NMEAChecksum.h"

namespace SimNmea {

quint8 checksum(const QByteArray& body)
{
    return static_cast<quint8>(NMEAChecksum(std::string_view(body.constData(), static_cast<std::size_t>(body.size()))));
}

QByteArray frame(const QByteArray& body, char start)
{
    return QByteArray::fromStdString(NMEAFrame(std::string_view(body.constData(), static_cast<std::size_t>(body.size())), start));
}

ParsedLine parse(QByteArray line)
{
    ParsedLine p;
    while (line.endsWith('\r') || line.endsWith('\n'))
        line.chop(1);
    if (line.isEmpty() || (line[0] != '$' && line[0] != '!'))
        return p;
    p.start = line[0];
    const qsizetype star = line.lastIndexOf('*');
    // Exactly two characters must follow the last star: in "$A*41" it is at 2, and 2 + 3 equals
    // the length.
    if (star < 0 || star + 3 != line.size()) {
        p.check = LineCheck::NoChecksum;
        return p;
    }
    bool ok = false;
    const uint given = line.mid(star + 1, 2).toUInt(&ok, 16);
    // Filled before the comparison, so a BadChecksum result carries the body too.
    p.body = line.mid(1, star - 1);
    if (!ok || given != checksum(p.body)) {
        p.check = LineCheck::BadChecksum;
        return p;
    }
    p.check = LineCheck::Ok;
    return p;
}

} // namespace SimNmea
