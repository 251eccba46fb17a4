// The firmware transfer against the real transponder simulator over a pseudo-terminal: an update
// file made by the simulator's own tool arrives byte for byte, and the new version reads back.

#include "BootLView.h"
#include "BootLoader.h"
#include "LineCapture.h"
#include "SerialPort.h"
#include "SimProcess.h"
#include "TimeSource.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Records what the window would show; every box is noted (and returns at once).
class RecordingView final : public BootLView {
public:
    BootLoader* boot = nullptr;
    QStringList log, boxes;
    bool closed = false;
    void addLog(const QString& line) override { log << line; }
    void setProgress(int, int) override {}
    void setStartEnabled(bool) override {}
    void information(const QString& c, const QString& t) override { boxes << c + '|' + t; }
    void warning(const QString& c, const QString& t) override { boxes << c + '|' + t; }
    void error(const QString& c, const QString& t) override { boxes << c + '|' + t; }
    void closeWindow() override
    {
        closed = true;
        boot->windowClosed();
    }
};

} // namespace

class TestBootLEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void updateArrivesByteForByte();
};

void TestBootLEndToEnd::updateArrivesByteForByte()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--pty", "--no-tcp", "--firmware", "2.10", "--firmware-out", "received.bin"}),
        qPrintable(sim.errorString()));

    // An image with every byte value, CR and LF included, over several blocks.
    QByteArray image(5000, '\0');
    QRandomGenerator rng(7);
    for (char& c : image)
        c = char(rng.bounded(256));
    QFile in(sim.filePath("image.bin"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(image);
    in.close();
    const QString update = sim.filePath("update.ksv");
    QCOMPARE(QProcess::execute(SimProcess::defaultExecutable(),
                 {"--make-update", in.fileName(), update, "--sw-version", "2.13", "--hw-min", "3", "--hw-max", "7"}),
        0);

    RealTimeSource time;
    SerialPort port;
    RecordingView view;
    SerialBootPort bootPort(port);
    BootLoader boot(time, bootPort, view);
    view.boot = &boot;
    QVERIFY(boot.windowOpened(sim.ptyPath()));
    boot.startUpdate(update);
    QVERIFY2(QTest::qWaitFor([&] { return view.closed; }, 30000), qPrintable(view.log.join('\n')));
    QCOMPARE(view.boxes, QStringList{"Information|Update successfully finished."});
    QVERIFY(sim.waitForJournal("# firmware 2.13 installed", 10000));

    QFile received(sim.filePath("received.bin"));
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), image);
    QCOMPARE(port.settings().baudRate, 38400);

    // The device restarts with the new version in its VER answer.
    SerialPort nmea;
    nmea.setPortName(sim.ptyPath());
    LineCapture lines;
    QStringList got;
    connect(&nmea, &Link::bytesReceived, &lines, &LineCapture::feed);
    connect(&lines, &LineCapture::message, this, [&](const QByteArray& l) { got << QString::fromLatin1(l); });
    QString error;
    QVERIFY2(nmea.open(&error), qPrintable(error));
    const auto hasVersion = [&] {
        for (const QString& l : got)
            if (l.contains("VER,") && l.contains(",2.13,"))
                return true;
        return false;
    };
    for (int i = 0; i < 20 && !hasVersion(); ++i) {
        nmea.write(SimProcess::frame("AIAIQ,VER"));
        if (QTest::qWaitFor(hasVersion, 500))
            break;
    }
    QVERIFY2(hasVersion(), qPrintable(got.join('\n')));
}

QTEST_GUILESS_MAIN(TestBootLEndToEnd)
#include "tst_bootl_e2e.moc"
