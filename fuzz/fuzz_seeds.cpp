// Writes the seeds of the fuzz corpora that do not come from tests/fixtures: a minute of the
// simulator's output with 500 vessels (in virtual time, so it takes no minute), the commands
// configtool sends and the simulator's answers to them, a settings profile and an update file.
//   brelix-fuzz-seeds OUTDIR
#include "DeviceCommands.h"
#include "NmeaFraming.h"
#include "SettingsProfile.h"
#include "TimeSource.h"
#include "TransponderModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool write(const QString& path, const QByteArray& bytes)
{
    // QFile::open does not create missing folders, so the corpus folder has to exist first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: brelix-fuzz-seeds OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    using namespace DeviceCommands;
    QList<QByteArray> commands{NmeaFraming::frame(QuerySSD), NmeaFraming::frame(QueryVSD),
                               NmeaFraming::frame(QueryVER), NmeaFraming::frame(DebugTxRateOn)};
    // Walks the enum by value, so a keyword declared outside the span from MMSI to LED gets no
    // query.
    for (int k = int(Keyword::MMSI); k <= int(Keyword::LED); ++k)
        commands << NmeaFraming::frame(get(Keyword(k)));
    for (const Report r : {Report::ADC, Report::LED, Report::SD})
        commands << NmeaFraming::frame(debug(r, true));
    commands << NmeaFraming::frame(setSSD("DABC", "FUZZ", 10, 20, 3, 4)) << NmeaFraming::frame(setVSD(37))
             << NmeaFraming::frame(setCPA(0.27, 30, true)) << NmeaFraming::frame(setAnchor(50, true))
             << NmeaFraming::frame(setMux(1, true, false)) << NmeaFraming::frame(setDFilt(2, true, true));

    VirtualTimeSource time;
    SimConfig config;
    config.targets = 500;
    config.selfTestReports = true;
    config.garbageEverySec = 20;
    TransponderModel model(time, config);
    QByteArray sent;
    // Connected before start() so that anything sent while starting is kept too.
    QObject::connect(&model, &TransponderModel::send, [&](int, const QByteArray& bytes) { sent += bytes; });
    QString error;
    if (!model.start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return 1;
    }
    for (const QByteArray& c : commands) {
        model.receive(0, c);
        // Half a second of virtual time between commands gives the model's timers room to run
        // before the next one arrives.
        time.advance(500);
    }
    time.advance(60000);

    // The targets' corpora take at most a few kilobytes per input: the output in pieces.
    const qsizetype piece = 6000;
    // Writing goes on after a failure; &= still calls write each time and only the exit code tells
    // of it.
    bool ok = true;
    // Stops after 40 pieces, so at most 240,000 bytes reach these corpora, while sim.log below
    // gets everything. The cuts ignore line ends, so a piece may begin or end inside a sentence.
    for (qsizetype i = 0, n = 0; i < sent.size() && n < 40; i += piece, ++n) {
        const QByteArray part = sent.mid(i, piece);
        const QString name = QStringLiteral("sim%1").arg(n, 2, 10, QLatin1Char('0'));
        for (const char* t : {"fuzz_link", "fuzz_logindex", "fuzz_evaluation", "fuzz_sentence"})
            ok &= write(out.filePath(QString::fromLatin1(t) + '/' + name), part);
        // fuzz_link takes its settings from the first byte: 0x01 has the low bit set for TCP and
        // gives pieces of 1 + (1 >> 1) = 1 byte.
        ok &= write(out.filePath("fuzz_link/" + name + "_tcp"), '\x01' + part);
    }
    // Named by hash, so identical lines share one file. Splitting at LF leaves the CR on each
    // line, which trimmed() removes.
    for (const QByteArray& line : sent.split('\n').mid(0, 200))
        ok &= write(out.filePath(QStringLiteral("fuzz_logline/sim%1").arg(qHash(line), 0, 16)), line.trimmed());
    QByteArray allCommands;
    for (const QByteArray& c : commands)
        allCommands += c;
    ok &= write(out.filePath("fuzz_simcommand/commands"), allCommands);
    // replace() changes allCommands itself, so the CR LF version has to be written before this
    // line.
    ok &= write(out.filePath("fuzz_simcommand/bodies"), allCommands.replace("\r\n", "\n"));
    ok &= write(out.filePath("fuzz_profile/default.json"), SettingsProfile{}.toFile());
    ok &= write(out.filePath("fuzz_update/update.ksv"),
                "SWver: 2.13\r\nHWmin: 3\r\nHWmax: 7\r\n\r\n" + QByteArray(64, '\x5a'));
    // The literals are split after \x01 because a hex escape swallows every hex digit that
    // follows: joined to "Done", it would read as \x01D and then "one".
    ok &= write(out.filePath("fuzz_update/answers"), "BootL Ver: 2.04\r\nBOOTLDR INITIALIZED\r\n\x01" "Next\r\n\x01" "Next\r\n\x01" "Repeat\r\n\x01" "Next\r\n\x01" "Data Corrupted\r\n\x01" "Done\r\n");
    ok &= write(out.filePath("sim.log"), sent);
    return ok ? 0 : 1;
}
