#pragma once
// The "Received data" page: the grid StringGrid_RxData over the received-targets list.

#include <QTableView>
#include <QWidget>

class ShipGrid;

class ReceivedPage : public QWidget {
    Q_OBJECT
public:
    explicit ReceivedPage(QWidget* parent = nullptr);

    QTableView* StringGrid_RxData;
    void setGrid(ShipGrid* grid);

signals:
    // Show and hide events: the "Data Columns" menu is offered only here.
    void shownChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
