/*
 * Sends an update file to the device's bootloader over the serial port, as a state machine in
 * ComState. The timer's ticks do the sending, and the lines that come back through onLine() move
 * the waiting states on. A transfer runs from reset and boot request (1 to 3) through the data
 * start (4, 5) to the loop of waiting, next block and repeat (6 to 8), then waits for the verdict
 * (9) and cleans up (10). windowOpened() must have opened the port before startUpdate() can begin.
 */
#include "BootLoader.h"

#include "BootLView.h"
#include "DeviceCommands.h"
#include "NmeaFraming.h"
#include "UpdateFile.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#endif

namespace {

constexpr int TickMs = 1;
constexpr int RestartPauseMs = 500;
// Progress counts whole units of 256 bytes and drops the rest: a file of 1000 bytes has a maximum
// of 3.
constexpr int ProgressUnit = 256;

QString logText(const QByteArray& sent) { return QString::fromLatin1(sent.trimmed()); }

} // namespace

BootLoader::BootLoader(TimeSource& time, BootPort& port, BootLView& view)
    : m_port(port), m_view(view), m_timer(time.createTimer())
{
    // Received bytes go from the link into m_lines, which cuts them at the line feed and hands
    // each line to onLine(). The timer stays still until windowOpened() starts it.
    m_timer->onTimeout = [this] { timerTick(); };
    m_lines.setEndMark(QByteArrayLiteral("\n"));
    connect(&m_port.link(), &Link::bytesReceived, &m_lines, &LineCapture::feed);
    connect(&m_lines, &LineCapture::message, this, &BootLoader::onLine);
}

BootLoader::~BootLoader() = default;

bool BootLoader::windowOpened(const QString& portName)
{
    // A bootloader version seen in an earlier window must not count for this one.
    BootLoader_Check = false;
    m_port.setPortName(portName);
    // A transfer that ended badly may have left the speed at 115200.
    m_port.setBaudRate(NmeaBaud);
    QString error;
    if (!m_port.link().open(&error)) {
        m_view.error(QStringLiteral("ERROR"),
            m_port.link().openFailureMessage(QStringLiteral("Could not open COM-Port for bootloader.")));
        m_view.closeWindow();
        return false;
    }
    m_lines.setActive(true);
    m_timer->start(TickMs);
    setRunning(false);
    return true;
}

void BootLoader::windowClosed()
{
    // The ticks end before the port closes. m_running is cleared directly rather than through
    // setRunning(), so the view's button is left alone.
    m_timer->stop();
    if (m_port.link().isOpen())
        m_port.link().close();
    m_lines.setActive(false);
    // The state stays as it is; only a new "Start Update" begins again.
    m_running = false;
}

bool BootLoader::openDenyingWrite(const QString& path)
{
#ifdef Q_OS_WIN
    int fd = -1;
    // Other programs may still read the file but not write it while it is open here.
    if (_wsopen_s(&fd, reinterpret_cast<const wchar_t*>(QFileInfo(path).absoluteFilePath().utf16()),
            _O_RDONLY | _O_BINARY, _SH_DENYWR, _S_IREAD) != 0)
        return false;
    // m_file takes over the descriptor and closes it. Opening by descriptor sets no file name, so
    // startUpdate() sets it beforehand for payloadIntact().
    return m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#else
    // No mandatory locks here; payloadIntact() notices a file that shrinks or goes away.
    m_file.setFileName(path);
    return m_file.open(QIODevice::ReadOnly);
#endif
}

void BootLoader::startUpdate(const QString& path)
{
    if (!m_port.link().isOpen()) {
        m_view.addLog(QStringLiteral("Please press \"Connect\" to COM-Port first."));
        m_view.warning(QStringLiteral("Warning"), QStringLiteral("Close this window and then \"Connect\" to COM-Port first."));
        return;
    }
    if (path.isEmpty()) {
        m_view.addLog(QStringLiteral("Please choose \"Update file\" first."));
        m_view.warning(QStringLiteral("Warning"), QStringLiteral("Please choose \"Update file\" first."));
        return;
    }
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);
    const bool opened = openDenyingWrite(path);
    // No seek follows, so the first block is read from the position where readHeader() leaves the
    // file.
    const UpdateHeader header = opened ? UpdateFile::readHeader(m_file) : UpdateHeader{};
    // A header that does not end is no update file: treated like a file that cannot be opened.
    if (!opened || header.result == UpdateHeader::Unreadable || header.result == UpdateHeader::NoHeaderEnd) {
        m_file.close();
        m_view.addLog(QStringLiteral("Failed to open ") + path);
        setState(0);
        m_view.warning(QStringLiteral("Warning"), QStringLiteral("Please open update file!"));
        return;
    }
    // The size at the start is the measure for the rest of the transfer: payloadIntact() compares
    // against it and afterBlock() finds the end by it.
    m_fileSize = m_file.size();
    m_progress = 0;
    m_progressMax = int(m_fileSize / ProgressUnit);
    showProgress();
    sendBuf.clear();
    setState(1);
    BootL_Success = false;
    m_view.addLog(QStringLiteral("Sending Initstring."));
    // onLine() acts on the transfer's replies only while this is set, so it comes before the first
    // tick can send.
    setRunning(true);
    m_timer->start(TickMs);
}

void BootLoader::timerTick()
{
    if (!m_port.link().isOpen())
        return;
    // Each tick does the step of one state at most.
    switch (ComState) {
    case 1: {
        const QByteArray text = "_____" + NmeaFraming::frame(DeviceCommands::Reset);
        send("\r\n" + text, logText(text));
        // The device needs time to restart into its bootloader.
        m_timer->start(RestartPauseMs);
        setState(2);
        break;
    }
    case 2:
        send("___KSbootload\r\n", QStringLiteral("___KSbootload"));
        // Ends the long restart pause and returns to the short tick.
        m_timer->start(TickMs);
        setState(3);
        break;
    case 4:
        // The state moves on without a reply; the opening block follows on the next tick.
        send("______DataStart", QStringLiteral("______DataStart"));
        setState(5);
        break;
    case 5:
        if (!payloadIntact())
            return failTransfer(QStringLiteral("Update file changed during the transfer."));
        sendBuf = m_file.read(OpeningBlockSize);
        // Set before the write, so that a reply finds the state that accepts it: "Next" counts
        // only in 6.
        setState(6);
        send(sendBuf);
        break;
    case 7:
        sendBlock(BlockSize);
        break;
    case 8:
        // sendBuf still holds the last block and the file position has not moved, so the same
        // bytes go out again.
        if (!payloadIntact())
            return failTransfer(QStringLiteral("Update file changed during the transfer."));
        m_progress += int(sendBuf.size() / ProgressUnit);
        showProgress();
        setState(6);
        send(sendBuf);
        // After a repeat of the last block this puts the state back to 9.
        afterBlock();
        break;
    case 10:
        finish();
        break;
    default:
        break; // 0, 3, 6 and 9 wait for the bootloader
    }
}

void BootLoader::sendBlock(qint64 maxBytes)
{
    // The last block is usually shorter. With maxBytes 512 and 200 bytes left, 200 are expected,
    // so the end of the file is not taken for a short read.
    const qint64 expected = std::min(maxBytes, m_fileSize - m_file.pos());
    if (!payloadIntact())
        return failTransfer(QStringLiteral("Update file changed during the transfer."));
    QByteArray block = m_file.read(expected);
    // A short read means the file changed under us: never send a block that is not the file's.
    if (block.size() != expected)
        return failTransfer(QStringLiteral("Update file could not be read."));
    sendBuf = std::move(block);
    m_progress += int(sendBuf.size() / ProgressUnit);
    showProgress();
    setState(6);
    send(sendBuf);
    afterBlock();
}

void BootLoader::afterBlock()
{
    if (m_file.pos() < m_fileSize)
        return;
    // Replaces the 6 set before the write. From here "Next" is ignored, while "Repeat" and "Done"
    // still count.
    setState(9);
    m_view.addLog(QStringLiteral("Transmission finished"));
    // Means only that every byte was written; "Data Corrupted" takes it back.
    BootL_Success = true;
}

bool BootLoader::payloadIntact() const
{
    // A deleted file can keep its size while it is open, so its name is looked up as well.
    return m_file.isOpen() && QFileInfo::exists(m_file.fileName()) && m_file.size() == m_fileSize;
}

void BootLoader::failTransfer(const QString& why)
{
    m_view.addLog(why);
    BootL_Success = false;
    m_view.error(QStringLiteral("Error"), QStringLiteral("Update failed!"));
    finish();
}

void BootLoader::finish()
{
    // The common end of good and failed transfers. The state is reset and the port is back at the
    // normal speed before the window closes.
    m_file.close();
    setState(0);
    setRunning(false);
    m_progress = 0;
    showProgress();
    m_port.setBaudRate(NmeaBaud);
    m_view.closeWindow();
}

void BootLoader::onLine(const QByteArray& data)
{
    // The line still carries its end mark, which is cut off for the log.
    m_view.addLog(QStringLiteral("SER_In: ") + QString::fromLatin1(data.left(data.size() - 1)));
    if (data.startsWith("BootL Ver: 2"))
        BootLoader_Check = true;
    // Stray lines outside a transfer must not touch a closed file or show an old result.
    if (data.startsWith("BOOTLDR INITIALIZED") && m_running && ComState == 3) {
        // The version line has to arrive before this one, or the bootloader is refused.
        if (BootLoader_Check) {
            m_view.addLog(QStringLiteral("Got init sequence"));
            // The speed changes before state 4 sends the data start on the next tick.
            m_port.setBaudRate(BootBaud);
            setState(ComState + 1);
        } else {
            m_view.addLog(QStringLiteral("Wrong Bootloader!"));
            m_view.information(QStringLiteral("Information"), QStringLiteral("Wrong Bootloader!"));
            m_view.closeWindow();
        }
    }
    if (data.startsWith("Data Corrupted") && m_running) {
        // The image did not arrive whole, even if its last byte went out.
        BootL_Success = false;
        m_view.addLog(QStringLiteral("Data corrupted - Cancel"));
        const qint32 before = ComState;
        m_view.error(QStringLiteral("ERROR"), QStringLiteral("Data currupted - Cancel"));
        // A "Done" handled while the box was open has ended the transfer already.
        if (m_running && ComState == before)
            setState(9);
    }
    if (data.startsWith("Next") && m_running && ComState == 6)
        setState(7);
    // Also accepted in 9, where it asks for the last block again.
    if (data.startsWith("Repeat") && m_running && ComState >= 6 && ComState <= 9)
        setState(8);
    if (data.startsWith("Done") && m_running) {
        // Success needs both the device's "Done" and a flag that no corruption report has cleared.
        if (ComState < 10 && BootL_Success)
            m_view.information(QStringLiteral("Information"), QStringLiteral("Update successfully finished."));
        else
            m_view.error(QStringLiteral("Error"), QStringLiteral("Update failed!"));
        if (m_running)
            setState(10);
    }
}

void BootLoader::send(const QByteArray& bytes, const QString& text)
{
    m_port.link().write(bytes);
    // Data blocks come without a text and stay out of the log.
    if (!text.isEmpty())
        m_view.addLog(QStringLiteral("SER_Out: ") + text);
}

void BootLoader::showProgress() { m_view.setProgress(m_progress, m_progressMax); }

void BootLoader::setRunning(bool running)
{
    // The start button is always the opposite of the running state, so a second transfer cannot be
    // started from it.
    m_running = running;
    m_view.setStartEnabled(!running);
}
