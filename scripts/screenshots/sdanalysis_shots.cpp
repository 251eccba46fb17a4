// Pictures of the analysis program for the README: the main window with its details after a run
// over LOGDIR, and the Reception window of that run, as PNG files in OUTDIR. The real windows are
// driven as a user would (Open, Show Analysis Details, GoogleEarth(TM), Reception), with the folder
// chooser answered and the outside programs (globe viewer, office) left out.
//
//   sdanalysis-shots LOGDIR OUTDIR      (scripts/screenshots.sh runs it on a virtual display)

#include "AnalysisOutputs.h"
#include "SampleDialogs.h"
#include "TimeSource.h"
#include "UnitMain.h"
#include "Unit_Reception.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The KML is written as usual but not opened; the Reception window is shown without its own loop
// and photographed.
class ShotOutputs final : public AnalysisOutputs {
public:
    QString receptionPicture;
    void showHint(TInfoDialog&) override {}
    void showShipList(TForm_SpreadSheet&, const TShipDatabase&, const QString&) override {}
    void openDocument(const QString&) override {}
    void showReception(TForm_Reception& form, const TReceptionRange& range, const QString& period,
                       const QString& workDir) override
    {
        form.setData(range, period, workDir);
        form.show();
        settle();
        form.grab().save(receptionPicture);
        form.hide();
    }
    static void settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: sdanalysis-shots LOGDIR OUTDIR\n", stderr);
        return 2;
    }
    const QString out = args[2];
    // Settings and outputs of this run stay in a temporary home; no information dialog, no hint.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    QCoreApplication::setApplicationName(QStringLiteral("sdanalysis"));
    QDir().mkpath(SettingsDirectory());
    QFile ini(QDir(SettingsDirectory()).filePath(AnalysisSettings::FileName));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Hint]\r\nHINT=FALSE\r\n[Intro]\r\nINTRO=FALSE\r\n") < 0)
        return 1;
    ini.close();

    RealTimeSource time;
    SampleDialogs dialogs;
    ShotOutputs outputs;
    outputs.receptionPicture = QDir(out).filePath(QStringLiteral("sdanalysis-reception.png"));
    TFormMain form(time, dialogs);
    form.setOutputs(outputs);
    form.show();
    ShotOutputs::settle();
    dialogs.directory = args[1];
    form.BitBtn_SD_DirClick();
    form.Edit_SD_Dir->setText(QStringLiteral("/media/SDCARD/")); // where a card would be, not the temporary copy
    form.RadioButton_AllTracks->setChecked(true);
    form.CheckBox_ShowDetails->click();
    form.BitBtn_GoogleClick();
    ShotOutputs::settle();
    if (!form.grab().save(QDir(out).filePath(QStringLiteral("sdanalysis.png"))))
        return 1;
    form.BitBtn_Reception->click();
    form.close();
    return QFile::exists(outputs.receptionPicture) ? 0 : 1;
}
