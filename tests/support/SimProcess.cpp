/*
 * Runs the simulator as a child process and lets a test watch it from outside. start() completes
 * the options, launches the program and blocks until one JSON line on standard output tells the
 * paths and port to connect to; the accessors return those values. What the simulator received is
 * read back from its journal file, which journal() opens afresh on each call, so polling it sees
 * new lines. stop() ends the process and may be called at any time, since it does nothing when no
 * process runs.
 */
#include "SimProcess.h"

#include "NMEAChecksum.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

// Made absolute: the simulator runs in its temporary folder.
SimProcess::SimProcess(QString executable) : m_executable(QFileInfo(executable).absoluteFilePath()) {}

// Ends the process before the members go: m_dir deletes the folder the simulator is working in.
SimProcess::~SimProcess() { stop(); }

QString SimProcess::defaultExecutable()
{
    const QString explicitPath = qEnvironmentVariable("BRELIX_SIM_EXECUTABLE");
    if (!explicitPath.isEmpty())
        return explicitPath;
    return QDir(qEnvironmentVariable("BRELIX_BINARY_DIR")).filePath(QStringLiteral("sim/transponder-sim"));
}

bool SimProcess::start(const QStringList& options, int timeoutMs)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return false;
    }
    QStringList args = options;
    // Looks for whole arguments in the list as it stands at each call, so "--tcp=5" would not
    // count as "--tcp".
    const auto has = [&args](const char* option) { return args.contains(QLatin1String(option)); };
    if (!has("--tcp") && !has("--no-tcp"))
        args << QStringLiteral("--tcp") << QStringLiteral("0");
    if (!has("--stdin-exit"))
        args << QStringLiteral("--stdin-exit");
    if (!has("--max-seconds"))
        args << QStringLiteral("--max-seconds") << QStringLiteral("600");
    const qsizetype j = args.indexOf(QStringLiteral("--journal"));
    if (j < 0)
        args << QStringLiteral("--journal") << QStringLiteral("journal.txt");
    // A relative journal name is resolved against the temporary folder, as the simulator does from
    // its working directory; an absolute one stays as given.
    m_journalPath = QDir(m_dir.path()).absoluteFilePath(j >= 0 && j + 1 < args.size() ? args[j + 1] : QStringLiteral("journal.txt"));

    m_process.setWorkingDirectory(m_dir.path());
    m_process.setProgram(m_executable);
    m_process.setArguments(args);
    m_process.start();
    if (!m_process.waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("%1 did not start: %2").arg(m_executable, m_process.errorString());
        return false;
    }
    // The ready line is the first line on standard output.
    const QDeadlineTimer deadline(timeoutMs);
    // The line may already be buffered, so it is tested before waiting. A partial line keeps the
    // loop going with the time left; an exit of the process ends it early.
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime()))) {
            m_error = QStringLiteral("no ready line from %1: %2").arg(m_executable, QString::fromLocal8Bit(standardError()));
            stop();
            return false;
        }
    }
    // A key the line lacks reads as an empty path or port 0.
    const QJsonObject ready = QJsonDocument::fromJson(m_process.readLine()).object();
    m_ptyPath = ready.value(QStringLiteral("pty")).toString();
    m_linkPath = ready.value(QStringLiteral("link")).toString();
    m_tcpPort = quint16(ready.value(QStringLiteral("tcp")).toInt());
    return true;
}

void SimProcess::stop(int timeoutMs)
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // End of input is what "--stdin-exit" makes the simulator quit on; killing is the fallback,
    // and can double the wait.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(timeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(timeoutMs);
    }
    standardError();
}

QStringList SimProcess::journal() const
{
    QFile file(m_journalPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // "a\nb\n" splits into "a", "b" and "", so the empty tail is dropped.
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool SimProcess::waitForJournal(const QString& line, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!journal().contains(line)) {
        if (deadline.hasExpired())
            return false;
        // Let the program under test run while the simulator works through its input.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

QByteArray SimProcess::standardError()
{
    // Reading empties the process's buffer, so the output is collected here and each call returns
    // all of it so far.
    m_stderr += m_process.readAllStandardError();
    return m_stderr;
}

QByteArray SimProcess::frame(const QByteArray& body)
{
    return QByteArray::fromStdString(NMEAFrame(std::string_view(body.constData(), static_cast<std::size_t>(body.size()))));
}
