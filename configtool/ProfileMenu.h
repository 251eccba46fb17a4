#pragma once
// File, "Export settings…" and "Import settings…": a settings profile from the pages into a file,
// and from a file into the pages. Import fills the pages as the user's own edits would (the
// controls' handlers run) and names in the status bar what is still to be programmed: Save, and
// the alarm pages' program buttons for the values that differ from the unit's.

#include "SettingsProfile.h"

#include <QObject>
#include <QStringList>
#include <optional>

class Dialogs;
class MainPages;
class ProgramPages;
class QLabel;
class QMainWindow;
class QPushButton;
struct UnitStatic;

class ProfileMenu : public QObject {
    Q_OBJECT
public:
    ProfileMenu(QMainWindow& window, MainPages& pages, ProgramPages& program, UnitStatic& records, Dialogs& dialogs);

    void exportSettings();
    void importSettings();
    // The status bar's line: what the imported profile still needs programmed.
    QLabel* pendingLine() const { return m_line; }

private:
    void apply(const SettingsProfile& profile);
    QStringList pending() const;
    void showPending();
    static QString buttonText(const QPushButton* button);

    MainPages& m_pages;
    ProgramPages& m_program;
    UnitStatic& m_records;
    Dialogs& m_dialogs;
    QLabel* m_line;
    std::optional<SettingsProfile> m_wanted; // the last imported profile
};
