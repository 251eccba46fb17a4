#pragma once
// The ship list exported as an .xls workbook through LibreOffice Calc's automation interface.

#include "ShipDatabase.h"

#include <QString>

enum class TWorkbookStatus {
    Saved,
    NoApplication, // no spreadsheet application installed: the caller stays silent
    Failed,
    NotReplaced, // the target was refused or could not be replaced; the previous file stays
};

struct TWorkbookResult {
    TWorkbookStatus Status = TWorkbookStatus::Failed;
    QString Error; // why, when Failed or NotReplaced, naming the file
};

// Builds the formatted workbook and saves it as `xlsPath` (Excel 97-2003), through a temporary
// file in the same folder (OutputFile.h): the previous workbook stays until the new one is
// complete. Blocks until done or until `timeoutMs` has passed; the spreadsheet process is always
// ended.
TWorkbookResult ExportWorkbook(const TShipDatabase& db, const QString& xlsPath, int timeoutMs = 120000);

// LibreOffice's start program and the Python that has its UNO bridge; empty when not found.
struct TWorkbookApplication {
    QString Soffice;
    QString Python;
};
TWorkbookApplication FindWorkbookApplication();

// The export with the application given, for callers (and tests) that choose it themselves.
TWorkbookResult ExportWorkbook(const TShipDatabase& db, const QString& xlsPath, const TWorkbookApplication& app,
                               int timeoutMs);
