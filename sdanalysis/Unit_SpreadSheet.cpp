#include "Unit_SpreadSheet.h"
#include "Pictures.h"
#include "ShipListTable.h"

#include "ColumnFit.h"
#include "Dialogs.h"
#include "OutputFile.h"
#include "FontScale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kToolBarHeight = 49;
constexpr int kFixedColumn = 0; // the class column stays as the grid's fixed column

#ifndef SDANALYSIS_BASIC
// The busy cursor for as long as the export runs, also when it ends early.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
#endif

QTableWidgetItem* gridCell(const QString& text, bool fixed)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (fixed)
        item->setBackground(QApplication::palette().button());
    return item;
}

} // namespace

TForm_SpreadSheet::TForm_SpreadSheet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Brelix2 - SD - Analysis"));

    ToolBar1 = new QWidget(this);
    ToolBar1->setFixedHeight(FontScale::factorsOf(*this).dy(kToolBarHeight));
    BitBtn1 = new QPushButton(QStringLiteral("&Exit"), ToolBar1);
    BitBtn1->setGeometry(0, 0, 136, kToolBarHeight);
    BitBtn1->setAutoDefault(false); // Enter in the list does not close the window
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
#ifndef SDANALYSIS_BASIC
    BitBtn_ExpExcel = new QPushButton(Pictures::spreadsheetIcon(28), QStringLiteral("Export to Excel"), ToolBar1);
    BitBtn_ExpExcel->setIconSize(QSize(28, 28));
    BitBtn_ExpExcel->setGeometry(136, 0, 137, kToolBarHeight);
    BitBtn_ExpExcel->setToolTip(QStringLiteral("Makes the .xls workbook with LibreOffice Calc (on Linux, in place of Excel)"));
    connect(BitBtn_ExpExcel, &QPushButton::clicked, this, &TForm_SpreadSheet::BitBtn_ExpExcelClick);
#endif

    StringGrid_ShipList = new QTableWidget(this);
    StringGrid_ShipList->setObjectName(QStringLiteral("StringGrid_ShipList"));
    StringGrid_ShipList->verticalHeader()->hide();
    StringGrid_ShipList->verticalHeader()->setDefaultSectionSize(20);
    StringGrid_ShipList->horizontalHeader()->setSectionsMovable(true);
    StringGrid_ShipList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid_ShipList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid_ShipList->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid_ShipList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_ShipList->setShowGrid(true);
    StringGrid_ShipList->setAccessibleName(QStringLiteral("Ship list"));
    // A click on a column's title orders the vessels by it, a second click the other way round.
    QHeaderView& titles = *StringGrid_ShipList->horizontalHeader();
    titles.setSectionsClickable(true);
    titles.setSortIndicatorShown(true);
    titles.setSortIndicator(-1, Qt::AscendingOrder);
    connect(&titles, &QHeaderView::sectionClicked, this, [this](int column) {
        sortByColumn(column, column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                          : Qt::AscendingOrder);
    });
    setColumns();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(StringGrid_ShipList, 1);
    layout->addWidget(StatusBar1);
    FontScale::apply(*this);
    // The window shrinks no narrower than its tool bar's buttons.
    int buttons = 0;
    for (const QWidget* b : ToolBar1->findChildren<QPushButton*>())
        buttons = std::max(buttons, b->geometry().right() + 1);
    ToolBar1->setMinimumWidth(buttons);
    FontScale::resizeWindow(*this, {1016, 706});
    // The list is what the window is for: it comes first and has the keyboard.
    setTabOrder(StringGrid_ShipList, BitBtn1);
    StringGrid_ShipList->setFocus();

#ifndef SDANALYSIS_BASIC
    m_exporter = [](const TShipDatabase& db, const QString& xlsPath) { return ExportWorkbook(db, xlsPath); };
    m_opener = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    m_ownDialogs = std::make_unique<QtDialogs>(this);
    m_dialogs = m_ownDialogs.get();
#endif
}

TForm_SpreadSheet::~TForm_SpreadSheet() = default;

void TForm_SpreadSheet::ShowModal(const TShipDatabase& db, const QString& workDir)
{
    if (const QScreen* screen = (parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen()))
        move(screen->availableGeometry().center() - rect().center());
#ifndef SDANALYSIS_BASIC
    m_db = &db;
    m_workDir = workDir;
#else
    Q_UNUSED(workDir);
#endif
    FormShow(db);
    exec();
#ifndef SDANALYSIS_BASIC
    m_db = nullptr;
#endif
}

void TForm_SpreadSheet::FormShow(const TShipDatabase& db)
{
    StatusBar1->clearMessage();
    StringGrid_ShipList->clearContents();
    StringGrid_ShipList->setRowCount(1);
    setColumns();
    FillShipGrid(db);
    // Visible before the export starts, so the user sees the list while the workbook is made.
    setWindowModality(Qt::ApplicationModal);
    show();
#ifndef SDANALYSIS_BASIC
    BitBtn_ExpExcelClick();
#endif
}

void TForm_SpreadSheet::setColumns()
{
    const auto& columns = ShipListColumns();
    StringGrid_ShipList->setColumnCount(int(columns.size()));
    for (int c = 0; c < int(columns.size()); ++c) {
        auto* title = new QTableWidgetItem(columns[c].Title);
        title->setToolTip(columns[c].Explanation);
        StringGrid_ShipList->setHorizontalHeaderItem(c, title);
        StringGrid_ShipList->setColumnWidth(c, columns[c].Width);
    }
}

void TForm_SpreadSheet::FillShipGrid(const TShipDatabase& db)
{
    m_rows = ShipListRows(db);
    if (m_sortColumn >= 0)
        SortShipListRows(m_rows, m_sortColumn, m_sortOrder);
    showRows();
    // Filled once per analysis: the columns fit the values at once, the window the list.
    ColumnFit::fit(*StringGrid_ShipList, [](int c) { return ShipListColumns()[std::size_t(c)].Width; });
    fitToContents();
}

void TForm_SpreadSheet::sortByColumn(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    SortShipListRows(m_rows, column, order);
    StringGrid_ShipList->horizontalHeader()->setSortIndicator(column, order);
    showRows();
}

void TForm_SpreadSheet::showRows()
{
    // One row per vessel and the empty row the grid always ends with.
    const int count = int(m_rows.size());
    StringGrid_ShipList->setRowCount(count + 1);
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < int(m_rows[std::size_t(r)].size()); ++c)
            StringGrid_ShipList->setItem(r, c, gridCell(m_rows[std::size_t(r)][std::size_t(c)].Text, c == kFixedColumn));
    }
    for (int c = 0; c < StringGrid_ShipList->columnCount(); ++c)
        delete StringGrid_ShipList->takeItem(count, c);
    StringGrid_ShipList->setItem(count, kFixedColumn, gridCell({}, true));
}

void TForm_SpreadSheet::fitToContents()
{
    // As large as the list with its tool and status bars, no larger than the screen allows and
    // no narrower than the tool bar's buttons.
    QTableWidget& grid = *StringGrid_ShipList;
    const int frame = 2 * grid.frameWidth();
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    int width = frame + scrollBar;
    for (int c = 0; c < grid.columnCount(); ++c)
        width += grid.isColumnHidden(c) ? 0 : grid.columnWidth(c);
    const int rows = grid.rowCount() * grid.verticalHeader()->defaultSectionSize();
    const int height = ToolBar1->height() + grid.horizontalHeader()->sizeHint().height() + rows + frame + scrollBar
        + StatusBar1->sizeHint().height();
    resize(FontScale::fitScreen(*this, QSize(std::max(width, ToolBar1->minimumWidth()), height)));
}

void TForm_SpreadSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    StringGrid_ShipList->setFocus();
}

#ifndef SDANALYSIS_BASIC
void TForm_SpreadSheet::BitBtn_ExpExcelClick()
{
    const QString path = QDir(m_workDir).filePath(QStringLiteral("Mappe_SD.xls"));
    if (!m_db || m_exporting)
        return;
    TWorkbookResult result;
    {
        BusyCursor busy;
        m_exporting = true;
        const auto exported = qScopeGuard([this] { m_exporting = false; });
        result = m_exporter(*m_db, path);
    }
    switch (result.Status) {
    case TWorkbookStatus::NoApplication:
        return; // no spreadsheet application: the grid and its tool bar stay, without a word
    case TWorkbookStatus::Failed:
        m_dialogs->error(QStringLiteral("Error"), result.Error);
        return;
    case TWorkbookStatus::NotReplaced:
        // Which file and why; the previous workbook is still there (and may be open).
        StatusBar1->showMessage(result.Error);
        return;
    case TWorkbookStatus::Saved:
        break;
    }
    StatusBar1->showMessage(QDir::toNativeSeparators(path));
    if (!m_opener(path))
        m_dialogs->error(QStringLiteral("Error"), QStringLiteral("Cannot open Excel!\n") + NoOpenerMessage(path));
}

void TForm_SpreadSheet::closeEvent(QCloseEvent* event)
{
    if (m_exporting)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
#endif
