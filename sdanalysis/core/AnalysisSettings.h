#pragma once
// The settings file "SD_Ana.ini": a few name=value lines kept as a list of lines, so that a
// write-back leaves every line it does not own as it was read.

#include <QString>
#include <QStringList>

struct AnalysisSettings {
    static const QString FileName; // "SD_Ana.ini"

    QStringList lines;
    bool HintSetting = true;
    bool IntroSetting = true;
    QString WorkDir; // directory of the settings file, ending with a separator

    // Reads the file from `directory`; when it cannot be read, writes the default content there
    // and uses it.
    void load(const QString& directory);
    // Puts HINT and INTRO back into the lines and writes them to WorkDir.
    bool save();
};

QStringList DefaultSettingsLines();
// Splits text at CR, LF or CR LF the way a text list loader does (no empty line after a final break).
QStringList SplitTextLines(const QByteArray& text);
// The value of the first name=value line whose name equals `name` ignoring case; empty if none.
QString SettingsValue(const QStringList& lines, const QString& name);
// Replaces that line's value, or appends name=value when there is none.
void SetSettingsValue(QStringList& lines, const QString& name, const QString& value);
