// End to end: the real transponder-sim process over TCP and over its pseudo-terminal, started
// through the SimProcess harness. The detailed rules are in tst_transponder_model (virtual
// time); here the links, the exact answer lines, persistence across a restart of the program
// and the bootloader's byte protocol on the pseudo-terminal.

#include "SimProcess.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Reads lines until one starts with `head`; returns it without CR LF, or empty on time-out.
QByteArray readLineStarting(QIODevice& device, const QByteArray& head, int timeoutMs = 4000)
{
    // One deadline covers the whole search, so a steady stream of other lines cannot extend the
    // time-out.
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray pending;
    while (!deadline.hasExpired()) {
        // Buffered lines are taken first, because waitForReadyRead() reports new data only and
        // would wait in vain for a line that is already there. The wait is at least 1 ms, since
        // the time can run out between the loop's check and this call.
        if (!device.canReadLine() && !device.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            continue;
        while (device.canReadLine()) {
            // Lines that do not match are read and lost. Callers therefore have to ask for lines
            // in the order in which they arrive.
            QByteArray line = device.readLine();
            if (line.startsWith(head)) {
                while (line.endsWith('\n') || line.endsWith('\r'))
                    line.chop(1);
                return line;
            }
        }
    }
    // An empty result means time-out, so comparing it with an expected line fails the test.
    return {};
}

// The full answer line with its checksum, without CR LF.
QByteArray answerLine(const QByteArray& body) { return SimProcess::frame(body).chopped(2); }

struct Device {
    SimProcess sim;
    std::unique_ptr<QIODevice> io;
};

} // namespace

// Each test starts its own simulator process and talks to it in real time, through a TCP socket or
// a serial port on the pseudo-terminal. Both are handed out as QIODevice, so the same reading
// helper serves both links. Where an answer alone cannot show that a step is finished, the tests
// wait for a line in the simulator's journal.
class TestSimE2E : public QObject {
    Q_OBJECT

private:
    // Returns null when no connection is made within 5 s; the tests check the pointer before they
    // use it.
    std::unique_ptr<QIODevice> openTcp(const SimProcess& sim)
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, sim.tcpPort());
        if (!socket->waitForConnected(5000))
            return {};
        return socket;
    }

    // The default of 38400 baud is the speed of the firmware. The bootloader runs at 115200, so
    // the update test changes the speed on the open port. Returns null when the port cannot be
    // opened.
    std::unique_ptr<QIODevice> openPty(const QString& path, qint32 baud = 38400)
    {
        auto port = std::make_unique<QSerialPort>(path);
        port->setBaudRate(baud);
        if (!port->open(QIODevice::ReadWrite))
            return {};
        return port;
    }

private slots:
    void options_data();
    void options();
    void conformance_data();
    void conformance();
    void settingsSurviveProgramRestart();
    void firmwareUpdateOverPty();
    void symlinkAndStdinExit();
    void severalTcpClients();
};

// Each row gives the program options, the bytes to send, the start of the line to wait for and
// that line in full. The start is kept short on purpose in several rows, so that a wrong answer is
// caught too instead of being skipped.
void TestSimE2E::options_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("line");
    // The framed sentence ends with CR LF, which serves at the same time as the CR LF in front of
    // the wake-up word.
    const QByteArray restart = "\r\n_____" + SimProcess::frame("PKSV,SET,RESET") + "___KSbootload\r\n";
    // 4 + 28 = 32 bytes, the size of an opening block, so that block 0 is complete and the fault
    // set for it can answer.
    const QByteArray opening = "BXFW" + QByteArray(28, '\0');
    // The muted request goes first and both answers would start alike. If MUX were answered, its
    // line would be read first and the comparison with the ALM answer would fail.
    QTest::newRow("mute GET") << QStringList{"--mute", "MUX,VER"}
                              << SimProcess::frame("PKSV,GET,MUX") + SimProcess::frame("PKSV,GET,ALM")
                              << QByteArray("$PKSV,RES,") << answerLine("PKSV,RES,ALM,0");
    // The same order for queries: an answer to the muted VER would also start with "$AI" and would
    // be read before the VSD.
    QTest::newRow("mute query") << QStringList{"--mute", "MUX,VER"}
                                << SimProcess::frame("AIAIQ,VER") + SimProcess::frame("DUAIQ,VSD") << QByteArray("$AI")
                                << answerLine("AIVSD,037,0.0,0,@@@@@@@@@@@@@@@@@@@@,000000,00,00,00,00");
    // One value in the answer instead of the three that the MUX rows of conformance_data() expect.
    QTest::newRow("mux-short") << QStringList{"--mux-short"} << SimProcess::frame("PKSV,GET,MUX")
                               << QByteArray("$PKSV,RES,") << answerLine("PKSV,RES,MUX,0");
    QTest::newRow("identity") << QStringList{"--hw-version", "8", "--firmware", "3.01", "--serial", "SN1"}
                              << SimProcess::frame("AIAIQ,VER") << QByteArray("$AIVER,")
                              << answerLine("AIVER,1,1,SN1,BRELIX2-S,3.01,8");
    // The switch is the second value of the SM answer; it is 0 in the SM row of
    // conformance_data(), which starts without this option.
    QTest::newRow("switch-closed") << QStringList{"--switch-closed"} << SimProcess::frame("PKSV,GET,SM")
                                   << QByteArray("$PKSV,RES,") << answerLine("PKSV,RES,SM,0,1");
    QTest::newRow("sd-state") << QStringList{"--sd-state", "0"} << SimProcess::frame("PKSV,GET,SD")
                              << QByteArray("$PKSV,RES,") << answerLine("PKSV,RES,SD,00");
    QTest::newRow("mmsi") << QStringList{"--mmsi", "211000001"} << SimProcess::frame("PKSV,GET,MMSI")
                          << QByteArray("$PKSV,RES,") << answerLine("PKSV,RES,MMSI,211000001");
    QTest::newRow("answer-delay") << QStringList{"--answer-delay", "200"} << SimProcess::frame("PKSV,GET,ALM")
                                  << QByteArray("$PKSV,RES,") << answerLine("PKSV,RES,ALM,0");
    // The newer bootloader first sends "BootL Ver: ...", which also starts with "B". Reading
    // "BOOTLDR INITIALIZED" as the first such line shows that the version line is missing.
    QTest::newRow("old-bootloader") << QStringList{"--old-bootloader"} << restart << QByteArray("B")
                                    << QByteArray("BOOTLDR INITIALIZED");
    // Over TCP there is no line speed, so restart, data start and opening block can be sent in one
    // go. On the pseudo-terminal the sender has to change the speed in between, see
    // firmwareUpdateOverPty().
    QTest::newRow("boot-repeat") << QStringList{"--boot-repeat", "0"} << restart + "______DataStart" + opening
                                 << QByteArray("R") << QByteArray("Repeat");
    QTest::newRow("boot-corrupt") << QStringList{"--boot-corrupt", "0"} << restart + "______DataStart" + opening
                                  << QByteArray("D") << QByteArray("Data Corrupted");
}

void TestSimE2E::options()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, line);
    SimProcess sim;
    QVERIFY2(sim.start(options), qPrintable(sim.errorString()));
    auto io = openTcp(sim);
    QVERIFY(io);
    io->write(bytes);
    // The first line with this start has to be the expected one, checksum included; other output
    // before it is skipped.
    QCOMPARE(readLineStarting(*io, head), line);
}

void TestSimE2E::conformance_data()
{
    QTest::addColumn<bool>("overPty");
    QTest::addColumn<QByteArrayList>("sets");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("answer");

    // Sentence bodies without start character and checksum, which are added when they are sent or
    // compared. The answers show how the settings are normalised: "Sea Gull" comes back in
    // capitals and filled with "@" to 20 characters, a CPA of 50 and 30 as 0050 and 030. A second
    // MMSI does not replace the first, and the short MUX form sets all three values.
    const struct {
        const char* name;
        QByteArrayList sets;
        QByteArray query, answer;
    } rows[] = {
        {"SSD default", {}, "AIAIQ,SSD", "AISSD,@@@@@@@,@@@@@@@@@@@@@@@@@@@@,000,000,00,00,0,AI"},
        {"SSD set", {"AISSD,DK5,Sea Gull,12,3,2,3,0,AI"}, "AIAIQ,SSD",
         "AISSD,DK5@@@@,SEA GULL@@@@@@@@@@@@,012,003,02,03,0,AI"},
        {"VSD set", {"AIVSD,36,,,,,,,,"}, "DUAIQ,VSD", "AIVSD,036,0.0,0,@@@@@@@@@@@@@@@@@@@@,000000,00,00,00,00"},
        {"VER", {}, "AIAIQ,VER", "AIVER,1,1,10472311,BRELIX2,2.10,5"},
        {"MMSI once", {"PKSV,SET,MMSI,001234567", "PKSV,SET,MMSI,211000002"}, "PKSV,GET,MMSI",
         "PKSV,RES,MMSI,001234567"},
        {"NMEASPD", {"PKSV,SET,NMEASPD,0"}, "PKSV,GET,NMEASPD", "PKSV,RES,NMEASPD,0"},
        {"MUX short form", {"PKSV,SET,MUX,1"}, "PKSV,GET,MUX", "PKSV,RES,MUX,1,1,1"},
        {"MUX long form", {"PKSV,SET,MUX,0,0,1"}, "PKSV,GET,MUX", "PKSV,RES,MUX,0,0,1"},
        {"ALM", {"PKSV,SET,ALM,1"}, "PKSV,GET,ALM", "PKSV,RES,ALM,1"},
        {"VSWR", {"PKSV,SET,VSWR,1"}, "PKSV,GET,VSWR", "PKSV,RES,VSWR,1"},
        {"DFILT", {"PKSV,SET,DFILT,36,2"}, "PKSV,GET,DFILT", "PKSV,RES,DFILT,00036,2"},
        {"CPA", {"PKSV,SET,CPA,50,30,1"}, "PKSV,GET,CPA", "PKSV,RES,CPA,0050,030,1"},
        {"GPSCONF", {"PKSV,SET,GPSCONF,2,3,0"}, "PKSV,GET,GPSCONF", "PKSV,RES,GPSCONF,2,3,0"},
        {"ANCHOR", {"PKSV,SET,ANCHOR,55,1"}, "PKSV,GET,ANCHOR", "PKSV,RES,ANCHOR,0055,1,0"},
        {"SWITCH", {"PKSV,SET,SWITCH,1"}, "PKSV,GET,SWITCH", "PKSV,RES,SWITCH,1"},
        {"SM", {"PKSV,SET,SM,1"}, "PKSV,GET,SM", "PKSV,RES,SM,1,0"},
        {"HOOK", {"PKSV,SET,HOOK,2,2084,2086,0"}, "PKSV,GET,HOOK", "PKSV,RES,HOOK,2,2084,2086,0"},
        {"GPS_FORCE_EXT", {"PKSV,SET,GPS_FORCE_EXT,1"}, "PKSV,GET,GPS_FORCE_EXT", "PKSV,RES,GPS_FORCE_EXT,1"},
        {"SD", {}, "PKSV,GET,SD", "PKSV,RES,SD,02"},
    };
    // The same table runs over both links, with the link in the row name. addRow() formats the
    // name itself, so no string has to be kept alive for it.
    for (bool pty : {false, true})
        for (const auto& r : rows)
            QTest::addRow("%s %s", pty ? "pty" : "tcp", r.name) << pty << r.sets << r.query << r.answer;
}

void TestSimE2E::conformance()
{
    QFETCH(bool, overPty);
    QFETCH(QByteArrayList, sets);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, answer);

    // One simulator per row keeps the rows independent (the MMSI row programs the MMSI).
    SimProcess sim;
    // TCP is switched off for the pseudo-terminal rows, so their answers cannot depend on the
    // other link.
    QVERIFY2(sim.start(overPty ? QStringList{QStringLiteral("--pty"), QStringLiteral("--no-tcp")} : QStringList{}),
             qPrintable(sim.errorString()));
    auto io = overPty ? openPty(sim.ptyPath()) : openTcp(sim);
    QVERIFY(io);
    // The settings and the query are written without waiting in between. The stream keeps their
    // order, so the settings are in force when the query is handled.
    for (const QByteArray& set : sets)
        io->write(SimProcess::frame(set));
    io->write(SimProcess::frame(query));
    // Cuts the answer behind its sentence name. In "PKSV,RES,ALM,1" the search starts at index 9,
    // past "PKSV,RES,", and gives "PKSV,RES,ALM,"; in "AISSD,..." it starts at 0 and gives
    // "AISSD,".
    const QByteArray head = answer.left(answer.indexOf(',', answer.startsWith("PKSV") ? 9 : 0) + 1);
    QCOMPARE(readLineStarting(*io, '$' + head), answerLine(answer));
    // The journal holds what was sent, in order, without line ends.
    for (const QByteArray& set : sets)
        QCOMPARE(sim.journalCount(QString::fromLatin1(answerLine(set))), 1);
}

void TestSimE2E::settingsSurviveProgramRestart()
{
    QString statePath;
    {
        SimProcess sim;
        QVERIFY2(sim.start({QStringLiteral("--state"), QStringLiteral("state.json")}), qPrintable(sim.errorString()));
        statePath = sim.filePath(QStringLiteral("state.json"));
        auto io = openTcp(sim);
        QVERIFY(io);
        io->write(SimProcess::frame("PKSV,SET,MMSI,211000003"));
        io->write(SimProcess::frame("PKSV,SET,CPA,120,15,1"));
        io->write(SimProcess::frame("PKSV,SET,SAVE"));
        // The program may be stopped only after the journal reports the save; otherwise it could
        // end with the commands still unread.
        QVERIFY(sim.waitForJournal(QStringLiteral("# settings saved")));
        sim.stop();
        QVERIFY(QFileInfo::exists(statePath));
        // A second simulator on the same settings memory: started in the same folder.
        SimProcess again;
        // The second process has its own folder, so the settings file is copied there before the
        // start. QFile::copy() does not overwrite and would fail if the file already existed.
        QVERIFY(QFile::copy(statePath, again.filePath(QStringLiteral("state.json"))));
        QVERIFY2(again.start({QStringLiteral("--state"), QStringLiteral("state.json")}), qPrintable(again.errorString()));
        auto io2 = openTcp(again);
        QVERIFY(io2);
        io2->write(SimProcess::frame("PKSV,GET,MMSI"));
        QCOMPARE(readLineStarting(*io2, "$PKSV,RES,MMSI,"), answerLine("PKSV,RES,MMSI,211000003"));
        io2->write(SimProcess::frame("PKSV,GET,CPA"));
        // Values that differ from the short forms sent before: 120 comes back as 0120 and 15 as
        // 015.
        QCOMPARE(readLineStarting(*io2, "$PKSV,RES,CPA,"), answerLine("PKSV,RES,CPA,0120,015,1"));
    }
}

void TestSimE2E::firmwareUpdateOverPty()
{
    SimProcess sim;
    QByteArray image;
    for (int i = 0; i < 1552 + 100; ++i)
        image += char((i * 7 + 3) & 0xFF);
    {
        // The inner block closes the file, so its content is complete on disk before the maker
        // reads it.
        QFile in(sim.filePath(QStringLiteral("image.bin")));
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write(image);
    }
    // The update-file maker is a mode of the simulator itself.
    QProcess maker;
    maker.start(SimProcess::defaultExecutable(),
                {QStringLiteral("--make-update"), sim.filePath(QStringLiteral("image.bin")),
                 sim.filePath(QStringLiteral("update.ksv")), QStringLiteral("--sw-version"), QStringLiteral("2.13"),
                 QStringLiteral("--hw-min"), QStringLiteral("3"), QStringLiteral("--hw-max"), QStringLiteral("7")});
    QVERIFY(maker.waitForFinished(10000));
    QCOMPARE(maker.exitCode(), 0);
    QFile updateFile(sim.filePath(QStringLiteral("update.ksv")));
    QVERIFY(updateFile.open(QIODevice::ReadOnly));
    const QByteArray update = updateFile.readAll();
    // The text header is for the update program. What follows it, the 32-byte opening block and
    // the image, is what goes to the bootloader.
    const QByteArray headerText = "SWver: 2.13\r\nHWmin: 3\r\nHWmax: 7\r\n\r\n";
    QVERIFY(update.startsWith(headerText));
    const QByteArray payload = update.mid(headerText.size());
    QCOMPARE(payload.size(), 32 + image.size());

    // The simulator's folder is already in use for the files above, although the process itself
    // starts only here.
    QVERIFY2(sim.start({QStringLiteral("--pty"), QStringLiteral("--no-tcp"), QStringLiteral("--firmware-out"),
                        QStringLiteral("received.bin")}),
             qPrintable(sim.errorString()));
    auto io = openPty(sim.ptyPath());
    QVERIFY(io);
    // The speed can be changed on QSerialPort but not on QIODevice. The cast holds because
    // openPty() creates nothing else.
    auto* port = static_cast<QSerialPort*>(io.get());
    port->write("\r\n_____" + SimProcess::frame("PKSV,SET,RESET"));
    port->write("___KSbootload\r\n");
    QVERIFY(readLineStarting(*port, "BootL Ver: 2").size() > 0);
    QCOMPARE(readLineStarting(*port, "BOOTLDR"), QByteArray("BOOTLDR INITIALIZED"));
    // From here on the line runs at 115200 baud: bytes at the old speed are lost.
    port->write("______DataStart");
    // Waiting for this line makes sure that the bytes were handled at the old speed. Changing the
    // port earlier could let them arrive at 115200 and count as a valid data start.
    QVERIFY(sim.waitForJournal(QStringLiteral("# bytes at 38400 baud dropped, the bootloader runs at 115200")));
    QVERIFY(port->setBaudRate(115200));
    // Sent again because the first one was dropped. The opening block may follow directly, as the
    // data start has no answer of its own here.
    port->write("______DataStart");
    port->write(payload.left(32));
    QCOMPARE(readLineStarting(*port, "Next"), QByteArray("Next"));
    port->write(payload.mid(32, 1552));
    QCOMPARE(readLineStarting(*port, "Next"), QByteArray("Next"));
    // The last 100 bytes are a short block; the bootloader knows the image length from the opening
    // block and ends with "Done".
    port->write(payload.mid(32 + 1552));
    QCOMPARE(readLineStarting(*port, "Done"), QByteArray("Done"));
    QVERIFY(sim.waitForJournal(QStringLiteral("# firmware 2.13 installed")));
    QFile received(sim.filePath(QStringLiteral("received.bin")));
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), image);

    // After its restart the firmware reports the new version.
    QVERIFY(port->setBaudRate(38400));
    QVERIFY(sim.waitForJournal(QStringLiteral("# running")));
    port->write(SimProcess::frame("AIAIQ,VER"));
    // Version 2.13 takes the place of the 2.10 in the VER row of conformance_data(), while serial
    // number and hardware version stay the same.
    QCOMPARE(readLineStarting(*port, "$AIVER,"), answerLine("AIVER,1,1,10472311,BRELIX2,2.13,5"));
}

void TestSimE2E::symlinkAndStdinExit()
{
    SimProcess sim;
    const QString link = sim.filePath(QStringLiteral("tty"));
    // Asking for a link is enough to get a pseudo-terminal; --pty is not given here.
    QVERIFY2(sim.start({QStringLiteral("--link"), link}), qPrintable(sim.errorString()));
    QCOMPARE(sim.linkPath(), link);
    QCOMPARE(QFileInfo(link).symLinkTarget(), sim.ptyPath());
    auto io = openPty(link);
    QVERIFY(io);
    // A GPS line read through the link shows that it leads to the live device and not just to an
    // existing path.
    QVERIFY(!readLineStarting(*io, "$GPRMC,").isEmpty());
    // Closing its standard input ends it at once (stop() would kill it only after 5 s).
    QElapsedTimer stopping;
    stopping.start();
    sim.stop();
    QVERIFY(!sim.isRunning());
    // The limit lies below the 5 s after which stop() would kill the process, so a forced end
    // cannot pass as a normal one.
    QVERIFY(stopping.elapsed() < 4000);
    QVERIFY(!QFileInfo(link).isSymLink());
}

void TestSimE2E::severalTcpClients()
{
    SimProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    auto first = openTcp(sim);
    auto second = openTcp(sim);
    QVERIFY(first && second);
    // Both get the output stream; an answer goes to the client that asked.
    QVERIFY(!readLineStarting(*first, "$GPRMC,").isEmpty());
    QVERIFY(!readLineStarting(*second, "$GPRMC,").isEmpty());
    second->write(SimProcess::frame("PKSV,GET,SWITCH"));
    QCOMPARE(readLineStarting(*second, "$PKSV,RES,"), answerLine("PKSV,RES,SWITCH,0"));
    first->write(SimProcess::frame("PKSV,GET,SM"));
    // If the SWITCH answer had gone to both clients, it would be the first line found here and the
    // comparison would fail.
    QCOMPARE(readLineStarting(*first, "$PKSV,RES,"), answerLine("PKSV,RES,SM,0,0"));
}

QTEST_GUILESS_MAIN(TestSimE2E)
#include "tst_sim_e2e.moc"
