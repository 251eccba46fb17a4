/*
 * Keeps a small name=value text file as a list of lines and derives two flags and two folders from
 * it. load() takes the lines from the settings folder, the former folder or the defaults, in that
 * order, and then reads the values out of them. save() puts the two flags back into the same lines
 * and writes them all. It needs the SettingsDir that load() sets, so load() comes first.
 */
#include "AnalysisSettings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

const QString AnalysisSettings::FileName = QStringLiteral("SD_Ana.ini");

namespace {

// Lines are 8-bit text in whatever code page wrote them; reading and writing byte for byte keeps
// the lines this program does not own exactly as they were, even when they are not UTF-8.
QString fromBytes(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
// Latin-1 maps each byte to the character of the same number, so the round trip is exact. Text
// added to the lines must therefore stay within U+00FF.
QByteArray toBytes(const QString& text) { return text.toLatin1(); }

bool readLines(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines = SplitTextLines(file.readAll());
    return true;
}

// QSaveFile replaces the target only in commit(), so a failed write leaves the previous file as it
// was. commit() also reports earlier write errors, which is why the single writes are not checked.
bool writeLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (const QString& line : lines)
        file.write(toBytes(line) + '\n');
    return file.commit();
}

// Section headings play no part: a name matches in whatever section it stands. Blanks count, so
// "HINT =TRUE" is not found as HINT.
int findName(const QStringList& lines, const QString& name)
{
    for (int i = 0; i < lines.size(); ++i) {
        const int eq = lines[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(lines[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString flagText(bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

} // namespace

QStringList DefaultSettingsLines()
{
    return {QStringLiteral("[Version]"), QStringLiteral("Version=A038"), QString(),
            QStringLiteral("[Hint]"),    QStringLiteral("HINT=TRUE"),    QString(),
            QStringLiteral("[Intro]"),   QStringLiteral("INTRO=TRUE"),   QString()};
}

QStringList SplitTextLines(const QByteArray& text)
{
    // Blank lines are kept: "a\r\n\nb\n" gives "a", "" and "b".
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype stop = start;
        while (stop < n && text[stop] != '\n' && text[stop] != '\r')
            ++stop;
        lines.append(fromBytes(text.mid(start, stop - start)));
        if (stop < n && text[stop] == '\r')
            ++stop;
        if (stop < n && text[stop] == '\n')
            ++stop;
        start = stop;
    }
    return lines;
}

QString SettingsValue(const QStringList& lines, const QString& name)
{
    const int i = findName(lines, name);
    // Cut at the first '=', so a value may itself contain one.
    return i < 0 ? QString() : lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1);
}

void SetSettingsValue(QStringList& lines, const QString& name, const QString& value)
{
    const int i = findName(lines, name);
    const QString line = name + QLatin1Char('=') + value;
    if (i < 0)
        lines.append(line);
    else
        lines[i] = line;
}

QString SettingsDirectory() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

QString DefaultOutputDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Brelix2"));
}

void AnalysisSettings::load(const QString& directory, const QString& formerDirectory)
{
    const QString path = QDir(directory).absoluteFilePath(FileName);
    const QString former = formerDirectory.isEmpty() ? QString() : QDir(formerDirectory).absoluteFilePath(FileName);
    QDir().mkpath(directory);
    if (!readLines(path, lines)) {
        // The comparison with `path` keeps the remove() below from deleting the file just written.
        if (!former.isEmpty() && former != path && readLines(former, lines)) {
            // The old file goes only once its lines are safe in the new place.
            if (writeLines(path, lines))
                QFile::remove(former);
        } else {
            lines = DefaultSettingsLines();
            writeLines(path, lines);
        }
    }
    // Only TRUE in capitals switches a flag on; a missing line gives false.
    HintSetting = SettingsValue(lines, QStringLiteral("HINT")) == QLatin1String("TRUE");
    IntroSetting = SettingsValue(lines, QStringLiteral("INTRO")) == QLatin1String("TRUE");
    SettingsDir = path.left(path.size() - FileName.size());
    QString output = SettingsValue(lines, QStringLiteral("OUTPUTDIR")).trimmed();
    // "~/logs" becomes the home folder plus "/logs"; "~name" is not expanded.
    if (output == QLatin1String("~") || output.startsWith(QLatin1String("~/")))
        output = QDir::homePath() + output.mid(1);
    WorkDir = QDir(output.isEmpty() ? DefaultOutputDirectory() : output).absolutePath() + QLatin1Char('/');
}

bool AnalysisSettings::save()
{
    SetSettingsValue(lines, QStringLiteral("HINT"), flagText(HintSetting));
    SetSettingsValue(lines, QStringLiteral("INTRO"), flagText(IntroSetting));
    return writeLines(SettingsDir + FileName, lines);
}

bool AnalysisSettings::makeWorkDir() const { return QDir().mkpath(WorkDir); }
