/*
 * Turns the program's arguments into a filled SimOptions or a refusal. parseSimOptions() first
 * cuts --make-update and its two values out of the list, lets the parser judge the rest, and calls
 * applyOptions() only if the verdict is to run. Values are checked one after another, and the
 * first bad one supplies the error text for the refusal; by then earlier fields may already be
 * changed. Numbers from the table keep their previous value when their option is absent, while
 * plain switches are assigned either way.
 */
#include "SimOptions.h"

#include "FirmwareImage.h"

#include <QFile>

namespace {

// Reads an optional whole number, both limits included. An absent option counts as success and
// leaves *out alone, so the default set in the struct survives. *out is not touched on an error
// either.
bool toInt(const QCommandLineParser& p, const QString& name, int min, int max, int* out, QString* error)
{
    if (!p.isSet(name))
        return true;
    bool ok = false;
    // Trailing text as in "5x" and numbers too large for an int both clear ok, so they end in the
    // same message as a value out of range.
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < min || v > max) {
        *error = QStringLiteral("--%1 wants a whole number from %2 to %3").arg(name).arg(min).arg(max);
        return false;
    }
    *out = v;
    return true;
}

// Takes "54.37,10.16" as latitude, then longitude. The comma separates the two, so a decimal comma
// does not work: "54,37,10,16" gives four parts and is refused. *pos is written only once both
// numbers have passed.
bool parsePosition(const QString& text, GeoPosition* pos)
{
    const QStringList parts = text.split(QLatin1Char(','));
    bool okLat = false, okLon = false;
    if (parts.size() != 2)
        return false;
    const double lat = parts[0].toDouble(&okLat), lon = parts[1].toDouble(&okLon);
    if (!okLat || !okLon || lat < -85 || lat > 85 || lon < -180 || lon > 180)
        return false;
    *pos = {lat, lon};
    return true;
}

void addOptions(QCommandLineParser& p)
{
    // Without a value name the option is a plain switch; with one it takes an argument.
    // applyOptions() looks the names up again as strings, so a renamed option has to change in
    // both places.
    const auto opt = [&p](const char* name, const char* help, const char* value = nullptr) {
        p.addOption(value ? QCommandLineOption(QLatin1String(name), QLatin1String(help), QLatin1String(value))
                          : QCommandLineOption(QLatin1String(name), QLatin1String(help)));
    };
    // The defaults named in these help texts are only words. The values themselves are set
    // elsewhere, mostly as initial values of the option structs, and the two have to be kept in
    // step.
    opt("tcp", "TCP port to listen on (default 5101; 0 = any free port).", "PORT");
    opt("no-tcp", "Do not listen on TCP.");
    opt("bind", "Address to listen on (default 127.0.0.1).", "ADDR");
    opt("pty", "Open a pseudo-terminal as the serial line.");
    opt("link", "Make a symlink at PATH to the pseudo-terminal.", "PATH");
    opt("targets", "Number of generated AIS vessels around the own position.", "N");
    opt("replay", "Replay the AIS lines of a log file at their logged pace.", "FILE");
    opt("replay-fast", "Replay as fast as possible.");
    opt("state", "Settings memory file (JSON): read at start, written by SAVE.", "FILE");
    opt("mmsi", "MMSI at power-on when no state file holds one.", "MMSI");
    opt("firmware", "Firmware version at power-on (default 2.10).", "VERSION");
    opt("hw-version", "Hardware version in the VER answer (default 5; 8 and above: Brelix2-S).", "N");
    opt("serial", "Serial number in the VER answer.", "TEXT");
    opt("mute", "Keywords never answered, comma separated (e.g. MUX,ALM or VER).", "KEYWORDS");
    opt("answer-delay", "Delay of every answer in milliseconds.", "MS");
    opt("silent-after", "The line goes silent after N seconds.", "N");
    opt("garbage", "Send a garbage line and an over-long line every N seconds.", "N");
    opt("no-fix", "GPS without position fix.");
    opt("alarms", "Send ALR and TXT sentences now and then.");
    opt("switch-closed", "The hardware switch is closed.");
    opt("mux-short", "Answer GET MUX with the baud rate only, like older firmware.");
    opt("sd-state", "SD card state code (default 2 = ready; 0 = no card).", "N");
    opt("position", "Own start position in decimal degrees (default 54.37,10.16).", "LAT,LON");
    opt("sog", "Own speed over ground in knots (default 6).", "KN");
    opt("seed", "Seed of the random values (default 1).", "N");
    opt("firmware-out", "Write a received firmware image to FILE.", "FILE");
    opt("old-bootloader", "Bootloader without the version announcement.");
    opt("boot-repeat", "Bootloader answers \"Repeat\" to block K once (0 = opening block).", "K");
    opt("boot-corrupt", "Bootloader answers \"Data Corrupted\" at block K.", "K");
    opt("sw-version", "Version written by --make-update (default 2.11).", "VERSION");
    opt("hw-min", "HWmin written by --make-update (default 0).", "N");
    opt("hw-max", "HWmax written by --make-update (default 99).", "N");
    opt("journal", "Record every received line in FILE.", "FILE");
    opt("max-seconds", "Exit after N seconds.", "N");
    opt("stdin-exit", "Exit when standard input closes.");
    opt("verbose", "Report ignored input on standard error.");
}

bool applyOptions(const QCommandLineParser& p, SimOptions* o, QString* error)
{
    SimConfig& c = o->config;
    ServerOptions& s = o->server;
    // One row per whole-number option: name, smallest and largest value, and the field to fill. A
    // new row also needs its entry in addOptions(), or the parser will not know the name.
    const struct { const char* name; int min, max; int* field; } ints[] = {
        {"tcp", 0, 65535, &s.tcpPort},
        {"targets", 0, 500, &c.targets},
        {"hw-version", 0, 99, &c.status.hardwareVersion},
        {"answer-delay", 0, 60000, &c.answerDelayMs},
        {"silent-after", 1, 1000000, &c.silentAfterSec},
        {"garbage", 1, 3600, &c.garbageEverySec},
        {"sd-state", 0, 255, &c.status.sdState},
        {"boot-repeat", 0, 100000, &c.bootFaults.repeatBlock},
        {"boot-corrupt", 0, 100000, &c.bootFaults.corruptBlock},
        {"hw-min", 0, 99999, &o->updateHwMin},
        {"hw-max", 0, 99999, &o->updateHwMax},
        {"max-seconds", 1, 100000000, &o->maxSeconds},
    };
    for (const auto& i : ints)
        if (!toInt(p, QLatin1String(i.name), i.min, i.max, i.field, error))
            return false;
    // The seed goes through a local int because its field is unsigned and does not fit the table.
    // Its default of 1 is therefore set here and replaces whatever the config held.
    int seed = 1;
    if (!toInt(p, QStringLiteral("seed"), 0, 2147483647, &seed, error))
        return false;
    c.seed = quint32(seed);
    // Has to come after the table: -1 is outside the range --tcp accepts, and set here it wins
    // when both options are given.
    if (p.isSet(QStringLiteral("no-tcp")))
        s.tcpPort = -1;
    if (p.isSet(QStringLiteral("bind")) && !s.bindAddress.setAddress(p.value(QStringLiteral("bind")))) {
        *error = QStringLiteral("--bind wants an IP address");
        return false;
    }
    // --link alone is enough to get a pseudo-terminal, since a link needs a slave to point to.
    s.pty = p.isSet(QStringLiteral("pty")) || p.isSet(QStringLiteral("link"));
    // An absent option yields an empty string, which SimServer::open() takes as no link and, for
    // the next field, as no journal.
    s.linkPath = p.value(QStringLiteral("link"));
    s.journalPath = p.value(QStringLiteral("journal"));
    s.verbose = p.isSet(QStringLiteral("verbose"));
    o->stdinExit = p.isSet(QStringLiteral("stdin-exit"));

    c.replayFile = p.value(QStringLiteral("replay"));
    c.replayFast = p.isSet(QStringLiteral("replay-fast"));
    c.stateFile = p.value(QStringLiteral("state"));
    c.firmwareOut = p.value(QStringLiteral("firmware-out"));
    c.noFix = p.isSet(QStringLiteral("no-fix"));
    c.selfTestReports = p.isSet(QStringLiteral("alarms"));
    c.status.hardwareSwitchClosed = p.isSet(QStringLiteral("switch-closed"));
    c.status.muxShortAnswer = p.isSet(QStringLiteral("mux-short"));
    c.bootFaults.oldVersion = p.isSet(QStringLiteral("old-bootloader"));
    if (p.isSet(QStringLiteral("serial")))
        c.status.serialNumber = p.value(QStringLiteral("serial")).toLatin1();
    // The check also runs without --serial, so the built-in serial number has to pass it as well.
    if (!FirmwareImage::isValidVersion(c.status.serialNumber)) {
        *error = QStringLiteral("--serial wants printable characters without , and *");
        return false;
    }
    // Case and blanks around a keyword do not matter: "mux, ,alm" or "MUX,ALM" style input is
    // brought to upper case before it goes into the set.
    for (const QString& k : p.value(QStringLiteral("mute")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        c.muted.insert(k.trimmed().toUpper().toLatin1());
    if (p.isSet(QStringLiteral("position")) && !parsePosition(p.value(QStringLiteral("position")), &c.start)) {
        *error = QStringLiteral("--position wants LAT,LON in decimal degrees");
        return false;
    }
    if (p.isSet(QStringLiteral("sog"))) {
        bool ok = false;
        c.sog = p.value(QStringLiteral("sog")).toDouble(&ok);
        if (!ok || c.sog < 0 || c.sog > 60) {
            *error = QStringLiteral("--sog wants knots from 0 to 60");
            return false;
        }
    }
    // Shared by both version options. An absent option is a success that leaves the preset version
    // in place; a given one is stored first and then checked, which is harmless because a failure
    // refuses the whole command line.
    const auto version = [&](const char* name, QByteArray* out) {
        if (!p.isSet(QLatin1String(name)))
            return true;
        *out = p.value(QLatin1String(name)).toLatin1();
        if (FirmwareImage::isValidVersion(*out))
            return true;
        *error = QStringLiteral("--%1 wants up to 16 printable characters without , and *").arg(QLatin1String(name));
        return false;
    };
    if (!version("firmware", &c.settings.swVersion) || !version("sw-version", &o->updateVersion))
        return false;
    if (p.isSet(QStringLiteral("mmsi"))) {
        bool ok = false;
        const uint mmsi = p.value(QStringLiteral("mmsi")).toUInt(&ok);
        if (!ok || mmsi > 999999999) {
            *error = QStringLiteral("--mmsi wants up to 9 digits");
            return false;
        }
        // Padded to nine digits, so that 1234567 is stored as "001234567".
        c.settings.mmsi = QByteArray::number(mmsi).rightJustified(9, '0');
    }
    return true;
}

} // namespace

CommandLineVerdict parseSimOptions(const QStringList& arguments, SimOptions* o)
{
    ProgramCommandLine commandLine(QStringLiteral("transponder-sim"), QStringLiteral(
        "Stand-in for a Brelix2 Class B AIS transponder and its bootloader.\n"
        "Update files: transponder-sim --make-update IN OUT [--sw-version V] [--hw-min N] [--hw-max N]"));
    addOptions(commandLine.parser());
    QStringList args = arguments;
    // --make-update takes two values, which the parser cannot express: take them out first.
    const qsizetype mk = args.indexOf(QStringLiteral("--make-update"));
    if (mk >= 0) {
        // Both values must be there: for program, --make-update and IN, mk is 1 and 1 + 2 reaches
        // the size 3, so it is refused. With OUT the size is 4 and it passes.
        if (mk + 2 >= args.size())
            return commandLine.refuse(QStringLiteral("--make-update wants IN and OUT"));
        o->makeUpdateIn = args[mk + 1];
        o->makeUpdateOut = args[mk + 2];
        // Removes the option and its two values in one go, after both were copied. What stands
        // before and after them, such as --sw-version, is left for the parser.
        args.remove(mk, 3);
    }
    CommandLineVerdict verdict = commandLine.parse(args);
    QString error;
    // When the parser has already decided to stop, as for --help, the values are not looked at and
    // its verdict stands.
    if (verdict.run && !applyOptions(commandLine.parser(), o, &error))
        verdict = commandLine.refuse(error);
    return verdict;
}
