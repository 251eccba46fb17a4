#pragma once
// The ship list as a table of values: the grid's columns with titles and widths, one row per
// database entry. The ship list window, the workbook export and the batch mode's CSV list all
// take their cells from here.

#include "ShipDatabase.h"

#include <QString>

#include <vector>

struct TShipListColumn {
    QString Title;
    int Width = 0;
    QString Explanation = {}; // a short title's meaning, for the title's tooltip
};

struct TShipListCell {
    QString Text;
    bool IsNumber = false; // MMSI, dimensions, counts: a number cell in the workbook
};

using TShipListRow = std::vector<TShipListCell>;

const std::vector<TShipListColumn>& ShipListColumns();
std::vector<TShipListRow> ShipListRows(const TShipDatabase& db);

// Orders the rows by one column, stably: cells that read as numbers by their value and before
// texts, texts alphabetically regardless of case, empty cells last in either order.
void SortShipListRows(std::vector<TShipListRow>& rows, int column, Qt::SortOrder order);

// UTF-8, the titles as the header row, RFC 4180 quoting. False with a reason when it cannot be written.
bool WriteShipListCsv(const QString& path, const TShipDatabase& db, QString* error);
