/*
 * Sizes a table's columns from their designed widths and their contents. Model signals end in
 * changed(), which starts a timer, and the timer runs fit(); the static fit() does the sizing with
 * needed(). growth() reads the widths the view has at that moment, so it reflects new contents
 * only after a fit.
 */
#include "ColumnFit.h"

#include "FontScale.h"
#include "TimeSource.h"

#include <QHeaderView>
#include <QTableView>

ColumnFit::ColumnFit(QTableView& view, TimeSource& time, DesignWidth designWidth, int intervalMs)
    : QObject(&view), m_view(view), m_designWidth(std::move(designWidth)), m_timer(time.createTimer())
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(intervalMs);
    m_timer->onTimeout = [this] { fit(); };
    // Only the model set at this moment is connected, so the view must have its model before this
    // object is made.
    if (QAbstractItemModel* model = view.model()) {
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFit::changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFit::changed);
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFit::changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFit::changed);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFit::changed);
    }
    fit();
}

// Defined here because the header only declares Timer, and unique_ptr needs the whole type to
// delete it.
ColumnFit::~ColumnFit() = default;

void ColumnFit::changed()
{
    // A running timer is not restarted, or steady changes would put the fit off forever: at 500
    // ms, changes at 0, 200 and 450 give one fit at 500.
    if (!m_timer->isActive())
        m_timer->start();
}

void ColumnFit::fit()
{
    m_timer->stop();
    fit(m_view, m_designWidth);
}

void ColumnFit::fit(QTableView& view, const DesignWidth& designWidth)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const FontScale::Factors f = FontScale::factorsOf(view);
    QHeaderView& header = *view.horizontalHeader();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (header.sectionResizeMode(c) == QHeaderView::Stretch)
            continue;
        // A column without a width is hidden, so a last column that takes the width to spare is
        // always one that shows something.
        const int design = designWidth(c);
        view.setColumnHidden(c, design <= 0);
        // With a factor of 1.5 a design of 60 gives 90; contents that need 110 make it 110.
        if (design > 0)
            view.setColumnWidth(c, std::max(f.dx(design), needed(view, c)));
    }
}

int ColumnFit::needed(const QTableView& view, int column)
{
    const QAbstractItemModel* model = view.model();
    int width = view.horizontalHeader()->isHidden() ? 0 : view.horizontalHeader()->sectionSizeHint(column);
    for (int r = 0; r < model->rowCount(); ++r)
        width = std::max(width, view.sizeHintForIndex(model->index(r, column)).width());
    // The grid line between cells takes a pixel of the column.
    return width + (view.showGrid() ? 1 : 0);
}

int ColumnFit::growth(const QTableView& view, const DesignWidth& designWidth)
{
    const FontScale::Factors f = FontScale::factorsOf(view);
    int growth = 0;
    const QHeaderView& header = *view.horizontalHeader();
    // The last column may take the width the grid has to spare; it needs only its fitted width.
    int stretched = -1;
    // Goes from the right in visual order, since columns may have been moved, to the last one
    // shown.
    for (int v = header.count() - 1; header.stretchLastSection() && v >= 0 && stretched < 0; --v)
        if (!header.isSectionHidden(header.logicalIndex(v)))
            stretched = header.logicalIndex(v);
    for (int c = 0; c < header.count(); ++c)
        if (designWidth(c) > 0) {
            // The stretched column's real width includes spare room: 300 on screen, 90 needed and
            // 80 designed counts as 10.
            const int width = c == stretched ? std::max(f.dx(designWidth(c)), needed(view, c)) : view.columnWidth(c);
            growth += width - f.dx(designWidth(c));
        }
    return std::max(0, growth);
}
