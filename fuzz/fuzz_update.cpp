// The firmware update file reader on any file, and the update transfer against any bootloader
// answers, in virtual time.
#include "FuzzSupport.h"
#include "BootLView.h"
#include "BootLoader.h"
#include "FakeBootPort.h"
#include "TimeSource.h"
#include "UpdateFile.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

class QuietView final : public BootLView {
public:
    BootLoader* boot = nullptr;
    void addLog(const QString&) override {}
    void setProgress(int position, int maximum) override
    {
        if (position < 0 || maximum < 0)
            __builtin_trap();
    }
    void setStartEnabled(bool) override {}
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    void closeWindow() override { boot->windowClosed(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::application();
    static QTemporaryDir dir;
    static const QString path = dir.filePath("update.ksv");

    // The input as an update file.
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const UpdateHeader header = UpdateFile::readHeader(buffer);
    if (header.result == UpdateHeader::Ok
        && (header.payloadOffset != header.text.size() || header.payloadOffset > qint64(size)))
        __builtin_trap();
    UpdateFile::hardwareFits(header, QStringLiteral("5"));

    // The input as the bootloader's answers to a small good file, one piece per timer tick.
    static const QByteArray good = "SWver: 2.13\r\nHWmin: 3\r\nHWmax: 7\r\n\r\n" + QByteArray(700, '\x5a');
    FuzzSupport::writeFile(path, reinterpret_cast<const uint8_t*>(good.constData()), size_t(good.size()));
    VirtualTimeSource time;
    FakeBootPort port;
    QuietView view;
    BootLoader boot(time, port, view);
    view.boot = &boot;
    if (!boot.windowOpened(QStringLiteral("ttyFuzz")))
        __builtin_trap();
    boot.startUpdate(path);
    time.advance(1);
    time.advance(500);
    // The transfer has no timeout of its own: every state waits for an answer, and a tick or two
    // after each piece lets it act on it.
    for (const QByteArray& piece : bytes.split('\x01')) {
        port.fake.deliver(piece);
        time.advance(1);
        time.advance(1);
    }
    time.advance(10);
    boot.windowClosed();
    return 0;
}
