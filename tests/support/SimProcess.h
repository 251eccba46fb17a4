#pragma once
// Runs the real transponder simulator (transponder-sim) for an end-to-end test.
//
//     SimProcess sim;
//     QVERIFY2(sim.start({"--pty", "--mmsi", "211000001"}), qPrintable(sim.errorString()));
//     ... connect the program under test to sim.ptyPath() or 127.0.0.1:sim.tcpPort() ...
//     QVERIFY(sim.waitForJournal("$PKSV,GET,MMSI*52"));   // what the program sent
//     QCOMPARE(sim.journalCount("$PKSV,SET,SAVE*4F"), 1);
//
// Each instance runs the simulator in its own temporary folder (also its working directory,
// so relative paths such as "--state state.json" land there), which is removed afterwards.
// Unless the options say otherwise it adds "--tcp 0" (a free port), "--stdin-exit" (the
// simulator ends with this object, even when the test crashes), "--max-seconds 600" and
// "--journal journal.txt" (every line the simulator received, in order, without line ends;
// lines starting "# " are the simulator's own notes, such as "# bootloader block 3").
// start() waits for the simulator's ready line instead of sleeping.
//
// The executable is $BRELIX_SIM_EXECUTABLE, else $BRELIX_BINARY_DIR/sim/transponder-sim (set by
// brelix_add_test); a test that uses it should add_dependencies(<test> transponder-sim).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SimProcess {
public:
    explicit SimProcess(QString executable = defaultExecutable());
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    static QString defaultExecutable();

    // Starts the simulator and waits up to timeoutMs for its ready line. False on failure,
    // with the reason in errorString().
    bool start(const QStringList& options = {}, int timeoutMs = 10000);
    // Closes its standard input and waits for it to end (kills it after timeoutMs).
    void stop(int timeoutMs = 5000);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    QString ptyPath() const { return m_ptyPath; }     // empty without --pty
    QString linkPath() const { return m_linkPath; }   // the --link symlink, if any
    quint16 tcpPort() const { return m_tcpPort; }     // 0 without TCP
    QString dir() const { return m_dir.path(); }      // the temporary folder
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString journalPath() const { return m_journalPath; }

    // The journal's lines so far.
    QStringList journal() const;
    int journalCount(const QString& line) const { return int(journal().count(line)); }
    // Runs the event loop until the journal holds `line` (exactly) or the time is up.
    bool waitForJournal(const QString& line, int timeoutMs = 5000) const;

    QString errorString() const { return m_error; }
    // What the simulator wrote to standard error (its --verbose notes).
    QByteArray standardError();

    // "$" + body + "*" + checksum + CR LF, as a program sends a command.
    static QByteArray frame(const QByteArray& body);

private:
    QString m_executable;
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_ptyPath, m_linkPath, m_journalPath, m_error;
    quint16 m_tcpPort = 0;
    QByteArray m_stderr;
};
