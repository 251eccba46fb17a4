// The simulator's command input: any bytes on a link, through its line framing and checksum,
// the command parser and the bootloader it may enter, in virtual time; and the parser alone on
// every line as a sentence body.
#include "FuzzSupport.h"
#include "CommandProtocol.h"
#include "DeviceSettings.h"
#include "TimeSource.h"
#include "TransponderModel.h"


#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::application();

    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    VirtualTimeSource time;
    TransponderModel model(time, SimConfig{});
    QString error;
    if (!model.start(&error))
        __builtin_trap();
    for (const QByteArray& piece : input.split('\x01')) {
        model.receive(0, piece);
        time.advance(100);
    }
    time.advance(3000);

    DeviceSettings settings;
    DeviceStatus status;
    CommandProtocol protocol(settings, status);
    for (const QByteArray& body : input.split('\n')) {
        protocol.handle(body);
        protocol.resBody(body.left(8));
    }
    protocol.ssdBody();
    protocol.vsdBody();
    protocol.verBody();
    return 0;
}
