// The transponder link's received byte stream: line capture at both end marks, the routing
// table in every scan state, every reply parser and the values they give, the diagnostic
// reports and the framing of what is sent back.
#include "FuzzSupport.h"
#include "DiagPackets.h"
#include "LineCapture.h"
#include "NmeaFraming.h"
#include "ReplyParsers.h"
#include "UnitStatic.h"


#include <cstddef>
#include <cstdint>

using namespace DiagPackets;

namespace {

void parseLine(const QByteArray& bytes, UnitStatic& records)
{
    const QString line = QString::fromLatin1(bytes);
    for (int s = ScanStart; s <= NONE; ++s) {
        const auto status = TScanStatus(s);
        NmeaFraming::route(line, status);
        if (isAwaitingState(status))
            ReplyParsers::takeAwaitedAnswer(status, line, records);
    }
    ReplyParsers::isIdentification(line);
    SetLED_Values(line, records);
    SetADC_Values(line, bytes.size() % 2 == 0);
    SetSD_Values(line);
    RES_Packet(line, records, bytes.size() % 2 == 1);
    ALR_Packet(line);
    TXT_Packet(line);
    GPS_Packet(line, records);
    const QStringList fields = NmeaFraming::splitFields(line);
    for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
        GetLat(fields[i], fields[i + 1]);
        GetLon(fields[i], fields[i + 1]);
    }
    NmeaFraming::frame(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::application();

    // The first byte picks the link (serial lines end at LF, TCP lines at CR LF) and the size
    // of the pieces the bytes arrive in.
    const bool tcp = data[0] & 1;
    const int piece = 1 + (data[0] >> 1);
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    UnitStatic records;
    LineCapture capture;
    capture.setEndMark(tcp ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n"));
    QObject::connect(&capture, &LineCapture::message, [&](const QByteArray& line) {
        if (line.size() > LineCapture::MaxMessageBytes)
            __builtin_trap();
        parseLine(line, records);
    });
    for (qsizetype i = 0; i < stream.size(); i += piece)
        capture.feed(stream.mid(i, piece));
    return 0;
}
