// Shows the ship list window with a few vessels, for looking at it (screenshot.sh). The export
// is replaced by one that reports success, or with --real the real export writes the workbook
// into the temporary folder; the opener opens nothing.

#include "ShipListFixture.h"
#include "Unit_SpreadSheet.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TForm_SpreadSheet form;
#ifndef SDANALYSIS_BASIC
    if (!app.arguments().contains(QStringLiteral("--real")))
        form.setWorkbookExporter([](const TShipDatabase&, const QString&) { return TWorkbookResult{TWorkbookStatus::Saved, {}}; });
    form.setDocumentOpener([](const QString&) { return true; });
#endif
    form.ShowModal(ShipListFixture::mixedFleet(), QDir::tempPath() + QDir::separator());
    return 0;
}
