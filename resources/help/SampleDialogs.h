#pragma once
// Dialogs for the programs that photograph the analysis windows (the help pages, the README's
// pictures): the folder chooser answers with the sample directory, every message is taken as
// read, and no other prompt is expected.

#include "Dialogs.h"

class SampleDialogs final : public Dialogs {
public:
    QString directory;
    QMessageBox::StandardButton message(const QString&, DialogIcon, const QString&, QMessageBox::StandardButtons,
                                        QMessageBox::StandardButton) override { return QMessageBox::Ok; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(const QString&, const QString&) override { return directory; }
    QString text(const QString&, const QString&, bool, bool*) override { return {}; }
};
