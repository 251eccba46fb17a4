#pragma once
// The ship list window: one grid row per vessel of the ship database; in sdanalysis it also
// exports the list as a workbook.

#include "ShipDatabase.h"
#include "ShipListTable.h"
#ifndef SDANALYSIS_BASIC
#include "Workbook.h"
#endif

#include <QDialog>

#include <functional>
#include <memory>

class Dialogs;
class QPushButton;
class QStatusBar;
class QTableWidget;

class TForm_SpreadSheet : public QDialog {
    Q_OBJECT
public:
    explicit TForm_SpreadSheet(QWidget* parent = nullptr);
    ~TForm_SpreadSheet() override;

    // Fills the grid from `db`, exports it (sdanalysis: to workDir + "Mappe_SD.xls") and shows
    // the window modally until the user closes it.
    void ShowModal(const TShipDatabase& db, const QString& workDir);

    void FillShipGrid(const TShipDatabase& db);
    // Orders the rows by a column, as a click on its title does (again: the other way round).
    void sortByColumn(int column, Qt::SortOrder order);

#ifndef SDANALYSIS_BASIC
    void BitBtn_ExpExcelClick();

    // How the workbook is made, how the saved file is opened and where errors are told. The
    // window starts with the real ones (LibreOffice, the desktop's document opener, message
    // boxes); tests put in strict doubles.
    using WorkbookExporter = std::function<TWorkbookResult(const TShipDatabase& db, const QString& xlsPath)>;
    using DocumentOpener = std::function<bool(const QString& path)>;
    void setWorkbookExporter(WorkbookExporter exporter) { m_exporter = std::move(exporter); }
    void setDocumentOpener(DocumentOpener opener) { m_opener = std::move(opener); }
    void setDialogs(Dialogs& dialogs) { m_dialogs = &dialogs; }
#endif

    QStatusBar* StatusBar1;
    QWidget* ToolBar1;
    QPushButton* BitBtn1;
#ifndef SDANALYSIS_BASIC
    QPushButton* BitBtn_ExpExcel;
#endif
    QTableWidget* StringGrid_ShipList;

#ifndef SDANALYSIS_BASIC
protected:
    // The window stays open while an export runs; it keeps repainting meanwhile.
    void closeEvent(QCloseEvent* event) override;
#endif

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow(const TShipDatabase& db);
    void setColumns();
    void showRows();
    void fitToContents();

    std::vector<TShipListRow> m_rows;
    int m_sortColumn = -1; // as the database lists them
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

#ifndef SDANALYSIS_BASIC
    const TShipDatabase* m_db = nullptr; // the shown database, while the window is open
    bool m_exporting = false;
    QString m_workDir;
    WorkbookExporter m_exporter;
    DocumentOpener m_opener;
    Dialogs* m_dialogs;
    std::unique_ptr<Dialogs> m_ownDialogs;
#endif
};
