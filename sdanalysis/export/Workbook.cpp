#include "Workbook.h"

// Placeholder until the export lands.
TWorkbookResult ExportWorkbook(const TShipDatabase&, const QString&, int)
{
    return {TWorkbookStatus::NoApplication, {}};
}
