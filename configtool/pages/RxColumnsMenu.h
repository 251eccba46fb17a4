#pragma once
// The "Data Columns" menu of the received-targets grid: one check item per column, "All visible"
// and "Delete". UpdateStringGrid_RxData applies titles and widths to the grid.

#include "ShipList.h"

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QTableView;
class QWidget;

class RxColumnsMenu : public QObject {
    Q_OBJECT
public:
    RxColumnsMenu(QMenuBar& bar, QTableView& grid, ShipGrid& ships, QWidget& window);

    QMenu* menu() const { return m_menu; }
    // Column items by column (the vendor ID item is the separator-like "-" entry).
    QAction* columnItem(int column) const { return m_items[static_cast<std::size_t>(column)]; }
    QAction* AllVisible() const { return m_all; }
    QAction* DeleteItem() const { return m_delete; }
    std::array<bool, 21> GridColShow{};

    void UpdateStringGrid_RxData();
    void setVisible(bool visible);
    // A column's designed width, 0 when it is not shown.
    int designWidth(int column) const;

signals:
    // Columns were shown, hidden or set to their designed widths: the grid's fitting follows.
    void columnsChanged();

private:
    void apply(int column);
    void AllVisibleClick();

    QTableView& m_grid;
    ShipGrid& m_ships;
    QWidget& m_window;
    QMenu* m_menu;
    std::array<QAction*, Lat_Val> m_items{};
    QAction* m_all;
    QAction* m_delete;
};
