/*
 * Adds export and import of settings profiles to the File menu and keeps a status bar line of what
 * is still to program. Export builds a profile from the values on the pages and the unit's records
 * and writes it to a file. Import parses a file, keeps the result in m_wanted and puts its values
 * into the controls. From then on each answer shown on the pages compares m_wanted with the
 * records again, until another import replaces it. The File menu must already be the first menu,
 * with its exit entry last, when the object is created.
 */
#include "ProfileMenu.h"

#include "Controls.h"
#include "Dialogs.h"
#include "MainPages.h"
#include "ProgramPages.h"
#include "UnitStatic.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QSaveFile>
#include <QStatusBar>
#include <algorithm>

namespace {

const QString ExportCaption = QStringLiteral("Export settings");
const QString ImportCaption = QStringLiteral("Import settings");
const QString Filter = QStringLiteral("Settings profiles (*.json);;All files (*)");
// Stands in the pending line where the other groups have a button caption, because the switch
// function is programmed by the choice itself.
const QString SwitchGroup = QStringLiteral("Switch-Settings");

} // namespace

ProfileMenu::ProfileMenu(QMainWindow& window, MainPages& pages, ProgramPages& program, UnitStatic& records, Dialogs& dialogs)
    : QObject(&window), m_pages(pages), m_program(program), m_records(records), m_dialogs(dialogs), m_line(new QLabel)
{
    // Before "Exit", the File menu's last entry.
    QMenu* file = window.menuBar()->actions().value(0)->menu();
    // Both insertions below go directly in front of this action, so their order matters: Update,
    // Exit first becomes Update, Export, Import, Exit, and then the separator lands between Import
    // and Exit.
    QAction* exit = file->actions().value(file->actions().size() - 1);
    QAction* exporting = new QAction(QStringLiteral("E&xport settings…"), file);
    QAction* importing = new QAction(QStringLiteral("&Import settings…"), file);
    connect(exporting, &QAction::triggered, this, &ProfileMenu::exportSettings);
    connect(importing, &QAction::triggered, this, &ProfileMenu::importSettings);
    file->insertActions(exit, {exporting, importing});
    file->insertSeparator(exit);

    // The label's text is what a screen reader reads; a description says what the line is for.
    m_line->setAccessibleDescription(QStringLiteral("Settings still to program"));
    window.statusBar()->addPermanentWidget(m_line);
    // Every answer may confirm an imported value.
    pages.afterShow = [this] { showPending(); };
}

QString ProfileMenu::buttonText(const QPushButton* button)
{
    // The caption is copied because remove() changes the string in place; the button keeps its
    // keyboard mnemonic. "&Save" would be listed as "Save".
    QString text = button->text();
    return text.remove(QLatin1Char('&'));
}

void ProfileMenu::exportSettings()
{
    if (!m_pages.Static->BitBtn_Save->isEnabled()) {
        m_dialogs.information(ExportCaption, QStringLiteral("Connect to the unit first: a profile holds the settings it reports."));
        return;
    }
    const SettingsProfile::Parsed shown
        = SettingsProfile::fromUnit(m_program.staticEntries(), m_program.pageSettings(), m_records.settings);
    // Checked before the file dialog opens, so the user is not asked for a name when there is
    // nothing that can be written.
    if (!shown.profile) {
        m_dialogs.information(ExportCaption, QStringLiteral("These settings cannot go into a profile:\r\n") + shown.error);
        return;
    }
    const QString name = m_dialogs.saveFileName(ExportCaption, QStringLiteral("settings.json"), Filter);
    if (name.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an existing profile intact. The condition below stops at the first step that
    // fails, and errorString() then describes that step.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(shown.profile->toFile()) < 0 || !file.commit())
        m_dialogs.error(ExportCaption, QStringLiteral("Cannot write %1:\r\n%2").arg(name, file.errorString()));
}

void ProfileMenu::importSettings()
{
    // The profile is compared with what the unit holds: that is known once it has been read.
    if (!m_pages.Static->BitBtn_Save->isEnabled()) {
        m_dialogs.information(ImportCaption, QStringLiteral("Connect to the unit first: the profile is compared with "
                                                            "the settings it holds."));
        return;
    }
    const QString name = m_dialogs.openFileName(ImportCaption, QString(), Filter);
    if (name.isEmpty())
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        m_dialogs.error(ImportCaption, QStringLiteral("Cannot read %1:\r\n%2").arg(name, file.errorString()));
        return;
    }
    const SettingsProfile::Parsed parsed = SettingsProfile::fromFile(file.readAll());
    // Leaving here keeps m_wanted and the controls untouched, so an earlier import goes on being
    // tracked.
    if (!parsed.profile) {
        m_dialogs.warning(ImportCaption, QStringLiteral("%1 is no settings profile:\r\n%2").arg(name, parsed.error));
        return;
    }
    // Stored before apply(), which can already program the switch function: an answer shown from
    // then on runs showPending(), and that must compare with the new profile.
    m_wanted = *parsed.profile;
    apply(*m_wanted);
    SettingsProfile::markChosen(m_program.pageSettings(), m_records.settings);
    // Called directly because the line would otherwise wait for the next answer from the unit.
    showPending();
}

// Through the controls, so their handlers run as for the user's own edits. The alarm toggles are
// set without a click: clicking them programs at once, and the profile is programmed by the buttons.
void ProfileMenu::apply(const SettingsProfile& p)
{
    const UnitSettings& unit = m_records.settings;
    PageSettings wanted;
    StaticEntries identity;
    p.applyTo(identity, wanted);
    // Both comparisons use the unit's records and are made before any control changes. A program
    // button gets its mark below only when the unit does not already hold the imported values.
    const bool cpaDiffers = !unit.holds(settingShown(wanted, UnitSettings::Key::Cpa));
    const bool anchorDiffers = !unit.holds(settingShown(wanted, UnitSettings::Key::Anchor));
    StaticPage& s = *m_pages.Static;
    // The " =" keeps short numbers from matching longer ones: type 3 searches for "3 =", which
    // does not match an item starting "30 =". When no item fits, findText() returns -1 and the box
    // is left without a selection.
    s.ComboBox_Type->setCurrentIndex(s.ComboBox_Type->findText(QString::number(p.vesselType) + QStringLiteral(" ="), Qt::MatchStartsWith));
    s.Edit_A->setText(QString::number(p.dimA));
    s.Edit_B->setText(QString::number(p.dimB));
    s.Edit_C->setText(QString::number(p.dimC));
    s.Edit_D->setText(QString::number(p.dimD));
    s.RadioGroup_GPS_Out1->setItemIndex(p.gpsOutput1);
    s.RadioGroup_GPS_Out2->setItemIndex(p.gpsOutput2);
    s.RadioGroup_Baud->setItemIndex(p.output1Baud);
    s.RadioGroup_MUX->setItemIndex(p.muxBaud);
    s.CheckBox_MUX_Plotter->setChecked(p.muxToOutput1);
    s.CheckBox_MUX_USB->setChecked(p.muxToOutput2);
    s.ComboBox_DFilt->setCurrentIndex(p.filterRange);
    s.CheckBox_DFilt_NMEA_en->setChecked(p.filterOutput1);
    s.CheckBox_DFilt_USB_en->setChecked(p.filterOutput2);
    m_pages.Diag->RadioGroup_Alarm->setItemIndex(p.alarmOutput);

    CpaPage& c = *m_pages.Cpa;
    // Building a reply value reuses its text formatting, so the labels read as they would after an
    // answer from the unit. The target plot's alarm rings parse their numbers back out of these
    // labels.
    const Reply::Cpa cpa{p.cpaDistance, p.cpaMinutes, p.cpaOn != 0};
    c.Label_CPA_nm->setText(cpa.nmText());
    c.Label_CPA_m->setText(cpa.metreText());
    c.Label_tCPA->setText(cpa.minuteText());
    c.SpeedButton_CPA_OnOff->setChecked(cpa.on);
    // setChecked() emits no clicked(), so the on/off display is updated here explicitly.
    c.showOnOff(cpa.on);
    if (cpaDiffers)
        Controls::showMark(c.BitBtn_ProgramCPA, m_program.Glyph_Fragez_Datei);

    AnchorPage& a = *m_pages.Anchor;
    const Reply::Anchor anchor{p.anchorMetres, p.anchorOn != 0, 0};
    a.Label_Anchor_m->setText(anchor.metreText());
    a.Label_Anchor_ft->setText(anchor.feetText());
    a.SpeedButton_Anchor_en->setChecked(anchor.enabled);
    if (anchorDiffers)
        Controls::showMark(a.BitBtn_ProgramAnchor, m_program.Glyph_Fragez_Datei);
    // Choosing a switch function programs it at once, as the user's choice does.
    a.RadioGroup_Switch->setItemIndex(p.switchFunction);
}

// What of the imported profile the unit does not hold yet, by the button that programs it.
QStringList ProfileMenu::pending() const
{
    using Key = UnitSettings::Key;
    PageSettings wanted;
    // Needed only because applyTo() fills both structures; the comparison below uses the page
    // settings alone.
    StaticEntries identity;
    // Dereferences m_wanted without a test, so callers must first make sure a profile has been
    // imported, as showPending() does.
    m_wanted->applyTo(identity, wanted);
    const UnitSettings& unit = m_records.settings;
    // True only if the unit holds every key in the group. If just the multiplexer setting differs,
    // the first group fails as a whole and the Save caption is listed once.
    const auto held = [&](std::initializer_list<Key> keys) {
        return std::all_of(keys.begin(), keys.end(), [&](Key k) { return unit.holds(settingShown(wanted, k)); });
    };
    QStringList left;
    if (!held({Key::OutputBaud, Key::Multiplexer, Key::TargetFilter, Key::AlarmOutput, Key::GpsOutputs}))
        left << buttonText(m_pages.Static->BitBtn_Save);
    if (!held({Key::Cpa}))
        left << buttonText(m_pages.Cpa->BitBtn_ProgramCPA);
    if (!held({Key::Anchor}))
        left << buttonText(m_pages.Anchor->BitBtn_ProgramAnchor);
    if (!held({Key::SwitchFunction}))
        left << SwitchGroup;
    return left;
}

// "Holds" is said only of values the unit itself reported after the import.
void ProfileMenu::showPending()
{
    // Answers also arrive before the first import; the line then stays empty.
    if (!m_wanted)
        return;
    const QStringList left = pending();
    m_line->setText(left.isEmpty() ? QStringLiteral("The unit holds the imported settings.")
                                   : QStringLiteral("Still to program: ") + left.join(QStringLiteral(", ")));
}
