/*
 * Shows Qt's modal dialogs and hands back plain results. Each call opens its dialog on m_parent,
 * blocks until the user answers and stores nothing in the object. Cancelling a chooser or the text
 * prompt yields an empty string; only the text prompt also reports the cancellation separately.
 */
#include "Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>

namespace {

QMessageBox::Icon toQt(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Error: return QMessageBox::Critical;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QMessageBox::StandardButton QtDialogs::message(const QString& caption, DialogIcon icon, const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    // The text is copied first because replace() works in place and the parameter is const.
    QMessageBox box(toQt(icon), caption, QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    buttons, m_parent);
    // With NoButton the choice of a default is left to QMessageBox.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, dir, filter);
}

QString QtDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(m_parent, caption, dir, filter);
}

QString QtDialogs::existingDirectory(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, dir);
}

QString QtDialogs::text(const QString& caption, const QString& label, bool password, bool* ok)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    // A password shows every typed character as "#". The sheet stays on this dialog: on the
    // application it would replace the fonts the windows set for themselves.
    if (password)
        dialog.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // An accepted empty line and a cancelled prompt both return an empty string, so ok is what
    // tells them apart. A caller that does not need the difference may pass null.
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}
