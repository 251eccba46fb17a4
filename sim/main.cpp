// transponder-sim: a stand-in for the transponder and its bootloader on a TCP port and a
// pseudo-terminal. See SimOptions.cpp for the options.

#include "FirmwareImage.h"
#include "SimOptions.h"
#include "SimServer.h"
#include "TransponderModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Joins the signal handler to the event loop. A handler may call only async-signal-safe functions,
// which write() is and quitting the application is not, so it sends one byte and the notifier at
// the other end does the quitting.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

// SIGINT and SIGTERM end the event loop normally, so the symlink and the pty are cleaned up.
void quitOnSignals(QCoreApplication& app)
{
    // The pair is created before the handlers are installed, so they have a valid descriptor to
    // write to. If it cannot be created, the signals keep their previous behaviour.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

void quitWhenStdinCloses(QCoreApplication& app)
{
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, notifier] {
        char buffer[256];
        // Input is read and thrown away, since unread bytes would make the notifier fire again and
        // again. Zero means end of input, a negative result an error; both quit.
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // A closed input stays readable for good, so the notifier would keep firing until the
            // loop has ended.
            notifier->setEnabled(false);
            app.quit();
        }
    });
}

int makeUpdate(const SimOptions& o)
{
    QFile in(o.makeUpdateIn);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "transponder-sim: %s: %s\n", qPrintable(o.makeUpdateIn), qPrintable(in.errorString()));
        return 1;
    }
    const QByteArray image = in.readAll();
    if (image.isEmpty() || quint32(image.size()) > FirmwareImage::MaxImageLength) {
        std::fprintf(stderr, "transponder-sim: the image must hold 1 byte to 16 MiB\n");
        return 1;
    }
    QSaveFile out(o.makeUpdateOut);
    // The data goes to a temporary file that replaces the target on commit, so a failure at any of
    // these steps leaves an existing file as it was.
    if (!out.open(QIODevice::WriteOnly)
        || out.write(FirmwareImage::makeUpdateFile(image, o.updateVersion, o.updateHwMin, o.updateHwMax)) < 0
        || !out.commit()) {
        std::fprintf(stderr, "transponder-sim: %s: %s\n", qPrintable(o.makeUpdateOut), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("transponder-sim"));

    SimOptions options;
    const CommandLineVerdict verdict = parseSimOptions(app.arguments(), &options);
    if (!verdict.run)
        return reportVerdict(verdict);
    if (!options.makeUpdateIn.isEmpty())
        return makeUpdate(options);

    SimConfig& config = options.config;
    QString error;
    // A state file that does not exist yet is no error; the settings from the options then apply.
    if (!config.stateFile.isEmpty() && QFile::exists(config.stateFile)
        && !loadSettings(config.stateFile, &config.settings, &error)) {
        // A damaged settings memory is not silently replaced by the next SAVE.
        std::fprintf(stderr, "transponder-sim: state file %s: %s\n", qPrintable(config.stateFile), qPrintable(error));
        return 2;
    }

    // Locals are destroyed in reverse order, so the time source outlives the server, the model and
    // the timers made from it. The model gets its own copy of the configuration, so the state file
    // has to be loaded before this point.
    RealTimeSource time;
    TransponderModel model(time, config);
    SimServer server(model, options.server);
    if (!server.open(&error) || !model.start(&error)) {
        std::fprintf(stderr, "transponder-sim: %s\n", qPrintable(error));
        return 1;
    }
    quitOnSignals(app);
    if (options.stdinExit)
        quitWhenStdinCloses(app);
    // Declared outside the condition so that the timer lives until the event loop returns.
    std::unique_ptr<Timer> deadline;
    if (options.maxSeconds > 0) {
        deadline = time.createTimer();
        deadline->setSingleShot(true);
        deadline->onTimeout = [&app] { app.quit(); };
        deadline->start(options.maxSeconds * 1000);
    }
    std::printf("%s\n", server.readyLine().constData());
    // Output to a pipe is buffered, and a program waiting for the ready line would not see it
    // without the flush.
    std::fflush(stdout);
    return app.exec();
}
