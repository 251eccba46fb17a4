#pragma once
// The settings file "SD_Ana.ini": a few name=value lines kept as a list of lines, so that a
// write-back leaves every line it does not own as it was read.

#include <QString>
#include <QStringList>

// The file lives in the user's configuration folder; the outputs (KML, GPX, workbook) go to a
// folder of their own, ~/Documents/Brelix2 unless an OUTPUTDIR=folder line names another.
struct AnalysisSettings {
    static const QString FileName; // "SD_Ana.ini"

    QStringList lines;
    bool HintSetting = true;
    bool IntroSetting = true;
    QString SettingsDir; // folder of the settings file, ending with a separator
    QString WorkDir;     // folder of the outputs, ending with a separator

    // Reads the file from `directory`. When there is none, a file in `formerDirectory` (the
    // working folder, where earlier versions kept it) is read and moved over, so no setting is
    // lost; when neither can be read, writes the default content to `directory` and uses it.
    void load(const QString& directory, const QString& formerDirectory = QString());
    // Puts HINT and INTRO back into the lines and writes them to SettingsDir.
    bool save();
    // Creates WorkDir when it is missing; false when it cannot be made.
    bool makeWorkDir() const;
};

// Where the settings file lives: the application's folder under the XDG configuration folder.
QString SettingsDirectory();
// The outputs' folder when the settings name none: "Brelix2" in the user's documents folder.
QString DefaultOutputDirectory();

QStringList DefaultSettingsLines();
// Splits text at CR, LF or CR LF the way a text list loader does (no empty line after a final break).
QStringList SplitTextLines(const QByteArray& text);
// The value of the first name=value line whose name equals `name` ignoring case; empty if none.
QString SettingsValue(const QStringList& lines, const QString& name);
// Replaces that line's value, or appends name=value when there is none.
void SetSettingsValue(QStringList& lines, const QString& name, const QString& value);
