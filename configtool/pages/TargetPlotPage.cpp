/*
 * Turns the received ships into scenes for the canvas and keeps the range buttons, the wheel and
 * the plot on one range. News from the grid or the own ship only sets m_dirty, and the timer
 * started in attach() does the redraw; a new range or a "Course up" toggle redraws at once. Both
 * ways end in refresh(), which builds a whole new scene from the current state. Before attach()
 * the scene has a range but no targets.
 */
#include "TargetPlotPage.h"

#include "ShipList.h"
#include "TimeSource.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Redraws follow the traffic at most this often; a busy channel brings dozens of reports a second.
constexpr int RedrawMs = 500;
} // namespace

TargetPlotPage::TargetPlotPage(QWidget* parent) : QWidget(parent)
{
    auto* controls = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Range (nm):"));
    controls->addWidget(caption);
    for (int i = 0; i < int(TargetPlot::Ranges.size()); ++i) {
        auto* b = new QToolButton;
        b->setText(QLocale::c().toString(TargetPlot::Ranges[i], 'g', QLocale::FloatingPointShortest));
        b->setAccessibleName(b->text() + QStringLiteral(" nm"));
        b->setCheckable(true);
        // The id is the index into Ranges, which the toggle handler and setRange() rely on. The
        // group is exclusive by default, so checking one button releases the other.
        RangeButtons.addButton(b, i);
        controls->addWidget(b);
    }
    controls->addStretch();
    CheckBox_CourseUp = new QCheckBox(QStringLiteral("&Course up"));
    controls->addWidget(CheckBox_CourseUp);

    Plot = new TargetPlotCanvas;
    Label_PlotStatus = new QLabel;
    // A screen reader reads the label's text; the description only says what it is.
    Label_PlotStatus->setAccessibleDescription(QStringLiteral("Plot status"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(Plot, 1);
    layout->addWidget(Label_PlotStatus);

    // Toggled, not clicked: the accessibility toggle action and the keyboard change the range too.
    connect(&RangeButtons, &QButtonGroup::idToggled, this, [this](int i, bool checked) {
        // setRange() checks a button itself and so comes back here; m_range already holds the new
        // value by then, and the comparison ends the loop. The released button reports too, with
        // `checked` false.
        if (checked && TargetPlot::Ranges[i] != m_range)
            setRange(TargetPlot::Ranges[i]);
    });
    connect(Plot, &TargetPlotCanvas::rangeStep, this, [this](int steps) { setRange(TargetPlot::steppedRange(m_range, steps)); });
    connect(CheckBox_CourseUp, &QCheckBox::toggled, this, [this] { refresh(); });
    // Has to come last, as it ends in refresh(), which uses the check box, the canvas and the
    // label.
    setRange(m_range);
}

// Defined here because destroying the unique_ptr needs the complete Timer, which the header only
// declares.
TargetPlotPage::~TargetPlotPage() = default;

// Grid and clock are kept as plain pointers and read at every refresh(), so they must outlive the
// page's use of them.
void TargetPlotPage::attach(const ShipGrid& grid, TimeSource& time, std::function<Rings()> rings)
{
    m_grid = &grid;
    m_time = &time;
    m_rings = std::move(rings);
    connect(&grid, &ShipGrid::dataChanged, this, [this] { changed(); });
    connect(&grid, &ShipGrid::rowsInserted, this, [this] { changed(); });
    connect(&grid, &ShipGrid::rowsRemoved, this, [this] { changed(); });
    connect(&grid, &ShipGrid::modelReset, this, [this] { changed(); });
    m_timer = time.createTimer();
    m_timer->onTimeout = [this] {
        // The stale colour changes with time alone, so a shown page redraws even without news.
        if (m_dirty || isVisible())
            refresh();
    };
    m_timer->start(RedrawMs);
    refresh();
}

void TargetPlotPage::showOwn(const TargetPlot::Motion& own)
{
    m_own = own;
    changed();
}

void TargetPlotPage::setRange(double nm)
{
    m_range = TargetPlot::steppedRange(nm, 0);
    // Matched by exact equality, so a button is checked only if m_range is precisely an entry of
    // Ranges.
    for (int i = 0; i < int(TargetPlot::Ranges.size()); ++i)
        RangeButtons.button(i)->setChecked(TargetPlot::Ranges[i] == m_range);
    refresh();
}

void TargetPlotPage::refresh()
{
    m_dirty = false;
    PlotScene scene;
    scene.own = m_own;
    scene.courseUp = CheckBox_CourseUp->isChecked();
    if (m_rings) {
        const Rings r = m_rings();
        scene.cpaRingNm = r.cpaNm;
        scene.anchorRingNm = r.anchorNm;
    }
    if (m_grid && m_time)
        scene.picture = TargetPlot::collect(*m_grid, m_range, toDays(m_time->utcNow()), m_stations);
    else
        scene.picture.rangeNm = m_range;
    // Read before the next line moves the scene away.
    Label_PlotStatus->setText(scene.picture.status());
    Plot->setScene(std::move(scene));
}
