#pragma once
// Every modal question the programs ask goes through this seam: message boxes, file and folder
// choosers, text prompts. The programs use QtDialogs; tests use a scripted double
// (tests/support/FakeDialogs) that knows which prompts must come and what to answer.

#include <QMessageBox>
#include <QString>

class QWidget;

enum class DialogIcon { None, Information, Warning, Error, Question };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with caption, icon, text (line breaks as CR LF or LF) and buttons.
    // Returns the button pressed (the escape button when the box is closed).
    virtual QMessageBox::StandardButton message(const QString& caption, DialogIcon icon,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
        = 0;

    // File and folder choosers; an empty result means the user cancelled.
    virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString existingDirectory(const QString& caption, const QString& dir) = 0;

    // A line of text; `ok` is false when cancelled. `password` hides what is typed.
    virtual QString text(const QString& caption, const QString& label, bool password, bool* ok) = 0;

    // Shorthands for the common boxes.
    void information(const QString& caption, const QString& text) { message(caption, DialogIcon::Information, text); }
    void warning(const QString& caption, const QString& text) { message(caption, DialogIcon::Warning, text); }
    void error(const QString& caption, const QString& text) { message(caption, DialogIcon::Error, text); }
    bool confirm(const QString& caption, const QString& text)
    {
        return message(caption, DialogIcon::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
};

// The real dialogs, parented to a window so they are modal to it.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    QMessageBox::StandardButton message(const QString& caption, DialogIcon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(const QString& caption, const QString& dir) override;
    QString text(const QString& caption, const QString& label, bool password, bool* ok) override;

private:
    QWidget* m_parent;
};
