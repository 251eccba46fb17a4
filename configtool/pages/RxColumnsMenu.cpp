/*
 * Lets the user choose a table's columns through check items in a menu. GridColShow holds the
 * state: a click copies the item's check mark into it, and designWidth turns the flag into a
 * width, 0 for a column not shown. After each pass over the widths, columnsChanged tells others to
 * fit the columns again.
 */
#include "RxColumnsMenu.h"

#include "ColumnFit.h"
#include "FontScale.h"

#include <QMenuBar>
#include <QTableView>

RxColumnsMenu::RxColumnsMenu(QMenuBar& bar, QTableView& grid, ShipGrid& ships, QWidget& window)
    : QObject(&window), m_grid(grid), m_ships(ships), m_window(window)
{
    m_menu = bar.addMenu(QStringLiteral("Data Columns"));
    const char* captions[] = {"Class", "MMSI", "Ship Name", "Call Sign", "SOG", "COG", "Latitude", "Longitude",
        "Last Report", "-", "Bearing", "Range", "Dimensions", "Vessel Type", "Nav-Status"};
    for (int c = 0; c < Lat_Val; ++c) {
        QAction* a = m_menu->addAction(QLatin1String(captions[c]));
        a->setCheckable(true);
        const bool shown = c <= LastRep || c == Bearing || c == Range;
        a->setChecked(shown);
        GridColShow[static_cast<std::size_t>(c)] = shown;
        // A caption of "-" is a separator line: it cannot be chosen.
        a->setSeparator(c == VendID);
        connect(a, &QAction::triggered, this, [this, c] { apply(c); });
        m_items[static_cast<std::size_t>(c)] = a;
    }
    // The loop above stops before Lat_Val, so these flags are set by hand; the menu has no item to
    // clear them.
    GridColShow[Lat_Val] = GridColShow[Lon_Val] = true;
    m_menu->addSeparator();
    m_all = m_menu->addAction(QStringLiteral("All visible"));
    m_all->setCheckable(true);
    connect(m_all, &QAction::triggered, this, &RxColumnsMenu::AllVisibleClick);
    m_delete = m_menu->addAction(QStringLiteral("Delete"));
    connect(m_delete, &QAction::triggered, this, [this] { m_ships.Delete(); });
    m_menu->menuAction()->setVisible(false);
    // No receiver can be connected before the constructor returns, so the signal sent from here
    // reaches nobody.
    UpdateStringGrid_RxData();
}

void RxColumnsMenu::setVisible(bool visible) { m_menu->menuAction()->setVisible(visible); }

// The grid needs its model first: the header ignores a width for a column it does not have.
void RxColumnsMenu::UpdateStringGrid_RxData()
{
    // Titles come from the grid's model.
    for (int c = 0; c < Spalten; ++c)
        m_grid.setColumnWidth(c, designWidth(c));
    emit columnsChanged();
}

int RxColumnsMenu::designWidth(int column) const
{
    return GridColShow[static_cast<std::size_t>(column)] ? GridColWid[static_cast<std::size_t>(column)] : 0;
}

void RxColumnsMenu::apply(int column)
{
    GridColShow[static_cast<std::size_t>(column)] = m_items[static_cast<std::size_t>(column)]->isChecked();
    UpdateStringGrid_RxData();
}

void RxColumnsMenu::AllVisibleClick()
{
    const bool all = m_all->isChecked();
    for (int c = 0; c < Lat_Val; ++c) {
        if (!all && c == NavStatus)
            continue; // left as it is
        const bool on = all || c <= LastRep || c == Bearing || c == Range;
        // setChecked does not emit triggered, so apply has to be called by hand.
        m_items[static_cast<std::size_t>(c)]->setChecked(on);
        apply(c);
    }
    // The designed widths, wider by what the fitted columns need beyond theirs.
    const int design = all ? 1150 : 712;
    // Measured after the loop, because designWidth reads the flags that apply has just changed.
    const int growth = ColumnFit::growth(m_grid, [this](int c) { return designWidth(c); });
    FontScale::setWindowWidth(m_window, design, FontScale::factorsOf(m_window).dx(design) + growth);
}
