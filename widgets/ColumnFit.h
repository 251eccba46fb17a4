#pragma once
// Grid columns that fit what they show: each column is at least its designed width (scaled by
// the font) and widens to its widest title and value. Values arrive many times a second, so a
// change only marks the grid and one timer refits it at most once per interval.

#include <QObject>
#include <functional>
#include <memory>

class QTableView;
class TimeSource;
class Timer;

class ColumnFit : public QObject {
    Q_OBJECT
public:
    // `designWidth(column)` gives the designed width in pixels; 0 hides a column. Columns the
    // header stretches are left to the header; a stretched last column counts at its fitted width.
    using DesignWidth = std::function<int(int column)>;
    ColumnFit(QTableView& view, TimeSource& time, DesignWidth designWidth, int intervalMs = 500);
    ~ColumnFit() override;

    // Fits every column now (a column menu changed, or the window needs the widths).
    void fit();
    // Fits `view`'s columns once, for grids that change only now and then.
    static void fit(QTableView& view, const DesignWidth& designWidth);
    // The width the column needs for its title and its values.
    static int needed(const QTableView& view, int column);
    // How much wider than designed (scaled) the shown columns are together.
    static int growth(const QTableView& view, const DesignWidth& designWidth);

private:
    void changed();

    QTableView& m_view;
    DesignWidth m_designWidth;
    std::unique_ptr<Timer> m_timer;
};
