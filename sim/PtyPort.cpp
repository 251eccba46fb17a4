/*
 * Runs the simulator's side of a pseudo-terminal as an event-driven byte pipe. open() has to
 * succeed first, since it creates both descriptors and the two notifiers the rest relies on.
 * Incoming bytes go from readMaster() out through bytesReceived; outgoing bytes collect in
 * m_pending, which flushPending() empties as far as the kernel accepts them. The slave descriptor
 * held here also serves to look at the line from the other program's side: its speed and its
 * unread input.
 */
#include "PtyPort.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr qsizetype MaxPending = 64 * 1024;
constexpr int StaleInputLimit = 8 * 1024;

speed_t speedCode(int baud)
{
    switch (baud) {
    case 4800: return B4800;
    case 9600: return B9600;
    case 115200: return B115200;
    default: return B38400;
    }
}

// Call it directly after the failing call, because a later library call may overwrite errno.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

PtyPort::PtyPort(QObject* parent) : QObject(parent) {}

PtyPort::~PtyPort()
{
    // m_linkPath is set only after makeLink() succeeded, so a link that was never made here is not
    // removed.
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).isSymLink())
        QFile::remove(m_linkPath);
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyPort::open(QString* error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        *error = QStringLiteral("pseudo-terminal: ") + systemError();
        return false;
    }
    const char* name = ::ptsname(m_master);
    if (!name) {
        *error = QStringLiteral("pseudo-terminal: ") + systemError();
        return false;
    }
    // ptsname() returns a static buffer that a later call may overwrite, hence the copy.
    m_slavePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        *error = QStringLiteral("pseudo-terminal slave: ") + systemError();
        return false;
    }
    // A raw 8N1 line at 38400 baud without echo, like the transponder's serial port.
    termios tio{};
    ::tcgetattr(m_slave, &tio);
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B38400);
    ::cfsetospeed(&tio, B38400);
    ::tcsetattr(m_slave, TCSANOW, &tio);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);

    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, [this] { readMaster(); });
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // A terminal with room is writable nearly all the time, so this notifier would fire without
    // pause if left on.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] { flushPending(); });
    return true;
}

bool PtyPort::makeLink(const QString& path, QString* error)
{
    // exists() follows links and is false for a dangling one, so isSymLink() has to be asked
    // first.
    const QFileInfo info(path);
    if (info.isSymLink())
        QFile::remove(path);
    else if (info.exists()) {
        *error = QStringLiteral("%1 exists and is not a symlink; not replaced").arg(path);
        return false;
    }
    if (!QFile::link(m_slavePath, path)) {
        *error = QStringLiteral("cannot create the symlink %1").arg(path);
        return false;
    }
    m_linkPath = path;
    return true;
}

void PtyPort::readMaster()
{
    char buffer[4096];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n > 0)
        emit bytesReceived(QByteArray(buffer, n));
}

void PtyPort::write(const QByteArray& bytes)
{
    if (m_master < 0)
        return;
    // A message is kept or lost whole: with 65000 bytes pending, 500 more fit into 65536, but 600
    // are dropped.
    if (m_pending.size() + bytes.size() > MaxPending)
        return;   // nobody reads: the line loses what does not fit
    m_pending += bytes;
    flushPending();
}

void PtyPort::flushPending()
{
    while (!m_pending.isEmpty()) {
        const ssize_t n = ::write(m_master, m_pending.constData(), size_t(m_pending.size()));
        // The master is non-blocking, so a full line ends the loop here and the rest waits for the
        // write notifier.
        if (n <= 0)
            break;
        m_pending.remove(0, n);
    }
    m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

int PtyPort::speed() const
{
    // Terminal settings belong to the device, not to a descriptor, so ours shows the speed another
    // program set.
    termios tio{};
    if (m_slave < 0 || ::tcgetattr(m_slave, &tio) != 0)
        return 0;
    for (int baud : {4800, 9600, 38400, 115200})
        if (::cfgetospeed(&tio) == speedCode(baud))
            return baud;
    return 0;
}

void PtyPort::dropStaleOutput()
{
    int queued = 0;
    // Seen from the slave, our unread output is its input queue; the flush empties all of it.
    if (m_slave >= 0 && ::ioctl(m_slave, FIONREAD, &queued) == 0 && queued > StaleInputLimit)
        ::tcflush(m_slave, TCIFLUSH);
}
