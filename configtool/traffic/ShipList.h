#pragma once
// The received vessels: ShipList, one entry per MMSI in order of first appearance, kept row for
// row with the cells of the grid StringGrid_RxData (entry n is grid row n + 1, row 0 the titles).
// The cells live here, window-free, as a table model the grid shows. An MMSI -> entry index
// stands beside the cells so a report finds its row without a walk over the grid; it holds the
// exact MMSI texts of the key column, so the same number written with and without a leading zero
// still counts as two vessels.

#include "AIS_ConfigTool.h"
#include "LiveReplies.h"
#include "NMEA_VD.h"

#include <QAbstractTableModel>
#include <QHash>
#include <array>
#include <vector>

enum TGridCol {
    AISClass = 0, MMSI, ShipName, CallSign, SOG, COG, Lat, Lon, LastRep, VendID, Bearing, Range, Dimension,
    ShipType, NavStatus, Lat_Val, Lon_Val, Spalten
};

extern const std::array<const char*, Spalten> GridTitle;
extern const std::array<qint32, Spalten> GridColWid;

// Distance in nautical miles and true bearing in degrees from `own` to `target`, or "n.a." when a
// position is unknown or out of range or there is no valid own fix.
QString CalcRange(const TGeoCoor& own, const TGeoCoor& target, bool validFix);
QString CalcBearing(const TGeoCoor& own, const TGeoCoor& target, bool validFix);

// Eval_NMEA_Sentence on a received line: false when the line carries no complete AIS message.
bool EvalAisLine(const QString& Data, T_NMEA_VD& vd);

// An age in days as whole minutes and the seconds of the rest, fixed(2, 0) ("0" to "60").
struct AgeParts {
    qint64 minutes;
    QString seconds;
};
AgeParts ageParts(double days);

// Date-time as days since 1899-12-30 (UTC), the form LastReport keeps.
double toDays(const QDateTime& utc);

class ShipGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    using TStatic = ConfigCodec::TStatic;
    using TDynamic = ConfigCodec::TDynamic;

    ShipGrid();

    const std::vector<TStatic>& ShipList() const { return m_list; }
    // The grid's row count, title row included (3 at start).
    int RowCount() const { return static_cast<int>(m_cells.size()); }
    const QString& cell(int col, int row) const { return m_cells.at(row).at(col); }

    // Merge one report into its row; `now` in days.
    void AddDynamic(const TDynamic& ShipData, const TGeoCoor& own, bool validFix, double now);
    void AddStatic(TStatic ShipData, double now);
    // Removes vessels older than ten minutes and refreshes ages, bearings and ranges.
    void Update_Rx_LastReport(const TGeoCoor& own, bool validFix, double now);
    void Reset_ShipList();
    // "Delete" of the column menu: every row cleared, three rows, empty list.
    void Delete();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    using Row = std::array<QString, Spalten>;
    int findOrCreateRow(const std::string& mmsi);
    void setRowCount(int rows);
    void rowChanged(int row);
    void reindex();

    std::vector<TStatic> m_list;
    std::vector<Row> m_cells;
    QHash<QString, int> m_index; // MMSI text -> entry
};
