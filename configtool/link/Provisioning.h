#pragma once
// Provisioning from the command line, without a window: connect to one unit, read it, and
// either write its settings profile to a file or program a profile into it through the same
// sequences the window's buttons start (the alarm and switch groups that differ, then Save),
// read it back and compare. What goes wrong is written as the window's texts to `err`.

#include "LinkSession.h"
#include "ProgramSequence.h"
#include "ProvisioningView.h"

#include <QTextStream>
#include <functional>

class QCommandLineParser;

class Provisioning {
public:
    Provisioning(TimeSource& time, SerialPorts& serial, TcpClient& tcp, QTextStream& err);

    // --connect's target: HOST:PORT picks the TCP link, anything else is a serial device path.
    static ConnectChoice choiceFor(const QString& target);
    // Why a --connect target cannot be tried, checked before any connection; empty when it can.
    static QString targetProblem(const QString& target);
    // SIGINT or SIGTERM: the import stops after its current step (safe to call from a signal
    // handler: it only sets a flag that the waiting loop reads).
    static void interrupt();
    static constexpr int InterruptedExit = 130;
    // The two options in the program's command line; `wanted` tells whether one of them is given.
    static void addOptions(QCommandLineParser& parser);
    static bool wanted(const QCommandLineParser& parser);
    // Runs what the options ask for; the program's exit code (0 done, 1 failed).
    int run(const QCommandLineParser& parser);

    int exportSettings(const QString& target, const QString& file);
    int importSettings(const QString& target, const QString& file);

    // How the runner waits for the link: the program runs the event loop; tests may drive time.
    using Wait = std::function<bool(const std::function<bool()>& done, int timeoutMs)>;
    void setWait(Wait wait) { m_wait = std::move(wait); }

private:
    bool connectAndRead(const QString& target);
    bool interrupted() const;
    // The closing line: what the unit holds now.
    void holds(const QString& text);
    int stopInterrupted();
    QString connectionProblem() const;
    bool runSequence(const std::function<void()>& start, const QString& what);
    void disconnect();
    bool fail(const QString& text);
    void reportErrors();

    QTextStream& m_err;
    ProvisioningView m_view;
    LinkSession m_session;
    ProgramSequence m_program;
    Wait m_wait;
    bool m_saved = false; // "PKSV,SET,SAVE" was sent: the unit stored what it held
};
