#include "ShipListTable.h"

// Placeholder until the ship list lands.
const std::vector<TShipListColumn>& ShipListColumns()
{
    static const std::vector<TShipListColumn> columns;
    return columns;
}

std::vector<TShipListRow> ShipListRows(const TShipDatabase&)
{
    return {};
}

bool WriteShipListCsv(const QString&, const TShipDatabase&, QString* error)
{
    if (error)
        *error = QStringLiteral("not available");
    return false;
}
