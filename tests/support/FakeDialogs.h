#pragma once
// Scripted test double of the Dialogs seam. A test lists the prompts that must come, in order,
// with the answer to each; an unexpected prompt is recorded as a failure (and answered with the
// box's escape button), and expectations left over at the end are failures too:
//
//     FakeDialogs dialogs;
//     dialogs.expect("Error", "No transponder found", QMessageBox::Ok);
//     ...run the logic...
//     QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));

#include "Dialogs.h"

#include <QList>
#include <QStringList>

class FakeDialogs final : public Dialogs {
public:
    struct Prompt {
        QString caption;
        DialogIcon icon;
        QString text;
    };

    // `textPart` must be contained in the text of the box (an empty one accepts any text).
    FakeDialogs& expect(const QString& caption, const QString& textPart,
                        QMessageBox::StandardButton answer = QMessageBox::Ok);
    // The next file/folder/text prompt returns `answer` (empty = cancelled).
    FakeDialogs& expectChoice(const QString& caption, const QString& answer, bool ok = true);

    QMessageBox::StandardButton message(const QString& caption, DialogIcon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString openFileName(const QString& caption, const QString&, const QString&) override { return choice(caption, nullptr); }
    QString saveFileName(const QString& caption, const QString&, const QString&) override { return choice(caption, nullptr); }
    QString existingDirectory(const QString& caption, const QString&) override { return choice(caption, nullptr); }
    QString text(const QString& caption, const QString&, bool, bool* ok) override { return choice(caption, ok); }

    bool satisfied() const { return m_expected.isEmpty() && m_failures.isEmpty(); }
    QString report() const;
    // Every box shown so far, in order.
    const QList<Prompt>& shown() const { return m_shown; }

private:
    struct Expected {
        bool isChoice;
        QString caption;
        QString textPart;
        QMessageBox::StandardButton answer;
        QString choice;
        bool ok;
    };
    QString choice(const QString& caption, bool* ok);

    QList<Expected> m_expected;
    QList<Prompt> m_shown;
    QStringList m_failures;
};
