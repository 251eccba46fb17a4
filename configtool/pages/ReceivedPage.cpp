/*
 * Fills a page with one read-only table of received data and signals when the page comes into view
 * or leaves it.
 */
#include "ReceivedPage.h"

#include "ShipList.h"

#include <QHeaderView>
#include <QVBoxLayout>

ReceivedPage::ReceivedPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    StringGrid_RxData = new QTableView(this);
    StringGrid_RxData->setAccessibleName(QStringLiteral("Received data"));
    StringGrid_RxData->verticalHeader()->hide();
    // The hidden vertical header still sets the row height, here 18 pixels.
    StringGrid_RxData->verticalHeader()->setDefaultSectionSize(18);
    // Lets narrow columns keep their width; the header would raise small widths to its own
    // minimum.
    StringGrid_RxData->horizontalHeader()->setMinimumSectionSize(0);
    StringGrid_RxData->horizontalHeader()->setHighlightSections(false);
    StringGrid_RxData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_RxData->setWordWrap(false);
    // The last column takes the width to spare, so no empty band is left beside it.
    StringGrid_RxData->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(StringGrid_RxData);
}

// The view does not own its model, so the grid must outlive its use here.
void ReceivedPage::setGrid(ShipGrid* grid) { StringGrid_RxData->setModel(grid); }

void ReceivedPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit shownChanged(true);
}

void ReceivedPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit shownChanged(false);
}
