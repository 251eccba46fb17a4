#include "UpdateFile.h"

#include <QFile>

namespace UpdateFile {

namespace {

constexpr int HeaderEndRun = 4;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// One header line without its line end. Returns false when a hardware bound is no integer.
bool evaluateLine(const QByteArray& line, UpdateHeader& h)
{
    if (line.startsWith("SWver: ")) {
        h.swVersion = QString::fromLatin1(line.mid(7));
        return true;
    }
    int* bound = line.startsWith("HWmin: ") ? &h.hwMin : line.startsWith("HWmax: ") ? &h.hwMax : nullptr;
    if (!bound)
        return true;
    bool ok = false;
    *bound = line.mid(7).trimmed().toInt(&ok);
    return ok;
}

} // namespace

UpdateHeader readHeader(QIODevice& in)
{
    UpdateHeader h;
    QByteArray line;
    int run = 0;
    bool numbersOk = true;
    char c = 0;
    while (run < HeaderEndRun) {
        if (!in.getChar(&c)) {
            h.result = in.atEnd() ? UpdateHeader::NoHeaderEnd : UpdateHeader::Unreadable;
            return h;
        }
        h.text.append(c);
        if (isLineEnd(c)) {
            ++run;
            numbersOk = evaluateLine(line, h) && numbersOk;
            line.clear();
        } else {
            run = 0;
            line.append(c);
        }
    }
    h.payloadOffset = in.pos();
    h.result = numbersOk ? UpdateHeader::Ok : UpdateHeader::BadHwVersion;
    return h;
}

UpdateHeader readHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readHeader(file);
}

bool hardwareFits(const UpdateHeader& header, const QString& hwVer)
{
    if (hwVer.isEmpty())
        return true;
    bool ok = false;
    const int hw = hwVer.trimmed().toInt(&ok);
    // A version text that is no number cannot be compared; the warning is only advice.
    return !ok || (hw >= header.hwMin && hw <= header.hwMax);
}

} // namespace UpdateFile
