#pragma once
// The ship list window: one grid row per vessel of the ship database; in sdanalysis it also
// exports the list as a workbook.

#include "evaluation/ShipDatabase.h"

#include <QDialog>

class TForm_SpreadSheet : public QDialog {
    Q_OBJECT
public:
    explicit TForm_SpreadSheet(QWidget* parent = nullptr);

    // Fills the grid from `db`, exports it (sdanalysis: to workDir + "Mappe_SD.xls") and shows
    // the window modally until the user closes it.
    void ShowModal(const TShipDatabase& db, const QString& workDir);
};
