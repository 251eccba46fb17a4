#include "Unit_SpreadSheet.h"

// Placeholder until the ship list window lands.
TForm_SpreadSheet::TForm_SpreadSheet(QWidget* parent) : QDialog(parent) {}

void TForm_SpreadSheet::ShowModal(const TShipDatabase&, const QString&) {}
