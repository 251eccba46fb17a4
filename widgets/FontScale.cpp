#include "FontScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <cmath>
#include <vector>

namespace FontScale {

namespace {

const char* const ScaledProperty = "fontScaled";
const char* const FollowProperty = "fontScaleFollow";
const char* const BaseProperty = "fontScaleBase";
const char* const RowsProperty = "fontScaledRows";

// Qt's compound widgets place their own parts (scroll bars, viewports, tab bars, the editor of a
// spin box); only plain containers and our own widgets hold controls we placed.
bool placesItsChildren(const QWidget& w)
{
    if (w.objectName().startsWith(QLatin1String("qt_")))
        return false;
    return !(qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w)
        || qobject_cast<const QComboBox*>(&w) || qobject_cast<const QTabWidget*>(&w)
        || qobject_cast<const QTabBar*>(&w) || qobject_cast<const QCalendarWidget*>(&w)
        || qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QSplitter*>(&w)
        || qobject_cast<const QStackedWidget*>(&w) || qobject_cast<const QMainWindow*>(&w)
        || qobject_cast<const QProgressBar*>(&w) || qobject_cast<const QLineEdit*>(&w));
}

bool inLayout(const QLayout& layout, const QWidget* w)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == w || (item->layout() && inLayout(*item->layout(), w)))
            return true;
    }
    return false;
}

bool placedByPosition(const QWidget& parent, const QWidget& child)
{
    if (child.isWindow())
        return false;
    // A button of ours over a chart or a list: the view places its own parts, not this.
    if (qobject_cast<const QAbstractScrollArea*>(&parent) && !parent.objectName().startsWith(QLatin1String("qt_")))
        return qobject_cast<const QPushButton*>(&child) != nullptr;
    if (!placesItsChildren(parent))
        return false;
    if (parent.layout() && inLayout(*parent.layout(), &child))
        return false;
    return child.testAttribute(Qt::WA_Moved) || child.testAttribute(Qt::WA_Resized);
}

// Where the style starts a titled group's contents. The design has a group's first row right under
// its title; the styles here keep more room for the title than the line height alone, so the
// vertical factor covers that room too.
int groupContentsTop(const QFont& font)
{
    QStyleOptionGroupBox opt;
    opt.fontMetrics = QFontMetrics(font);
    opt.text = QStringLiteral("Title");
    opt.rect = QRect(0, 0, 400, 200);
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.lineWidth = 1;
    opt.textAlignment = Qt::AlignLeft;
    return QApplication::style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents).top();
}

// Moves the following controls of one window by their share of its growth past the opening size.
class Grower : public QObject {
public:
    static constexpr const char* Name = "fontScaleGrower";
    explicit Grower(QWidget& window) : QObject(&window), m_window(&window)
    {
        setObjectName(QLatin1String(Name));
        window.installEventFilter(this);
    }

    // The growth counts from `area`'s size past `opening` instead of the window's: the window's
    // contents scroll, and only the room they get beyond their designed size is growth.
    void measure(QWidget& area, QSize opening)
    {
        m_window->removeEventFilter(this);
        m_window = &area;
        m_opening = opening;
        area.installEventFilter(this);
        for (const QPointer<QWidget>& c : m_controls)
            if (c)
                arrange(*c);
    }

    void add(QWidget& control)
    {
        control.setProperty(BaseProperty, control.geometry());
        for (const QPointer<QWidget>& c : m_controls)
            if (c == &control)
                return;
        m_controls.emplace_back(&control);
    }
    void setOpeningSize(QSize size) { m_opening = size; }
    bool measuresArea() const { return !m_window->isWindow(); }
    QSize openingSize() const { return m_opening; }
    void arrange(QWidget& control) const
    {
        const QRectF edges = control.property(FollowProperty).toRectF();
        const QRect base = control.property(BaseProperty).toRect();
        const QSize opening = m_opening.isValid() ? m_opening : m_window->size();
        const int dx = std::max(0, m_window->width() - opening.width());
        const int dy = std::max(0, m_window->height() - opening.height());
        const auto at = [](int v, double share, int d) { return v + static_cast<int>(std::lround(share * d)); };
        control.setGeometry(QRect(QPoint(at(base.left(), edges.left(), dx), at(base.top(), edges.top(), dy)),
            QPoint(at(base.right(), edges.width(), dx), at(base.bottom(), edges.height(), dy))));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize) {
            if (!m_opening.isValid())
                m_opening = m_window->size();
            for (const QPointer<QWidget>& c : m_controls)
                if (c)
                    arrange(*c);
        }
        return false;
    }

private:
    QWidget* m_window;
    QSize m_opening;
    std::vector<QPointer<QWidget>> m_controls;
};

Grower& growerOf(QWidget& window)
{
    // Found by name: a class without its own meta-object cannot be told apart by a cast.
    auto* g = window.findChild<QObject*>(QLatin1String(Grower::Name), Qt::FindDirectChildrenOnly);
    return g ? *static_cast<Grower*>(g) : *new Grower(window);
}

void scaleChildren(QWidget& parent, const Factors& f, Grower& grower)
{
    for (QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue; // a window of its own scales itself
        if (placedByPosition(parent, *child) && !child->property(ScaledProperty).toBool()) {
            child->setGeometry(f.rect(child->geometry()));
            child->setProperty(ScaledProperty, true);
        }
        if (auto* table = qobject_cast<QTableView*>(child); table && !table->property(RowsProperty).toBool()) {
            // Rows drawn for the design font's line height.
            QHeaderView& rows = *table->verticalHeader();
            rows.setDefaultSectionSize(f.dy(rows.defaultSectionSize()));
            table->setProperty(RowsProperty, true);
        }
        if (child->property(FollowProperty).isValid())
            grower.add(*child);
        scaleChildren(*child, f, grower);
    }
}

} // namespace

int Factors::dx(int v) const { return static_cast<int>(std::lround(v * x)); }

int Factors::dy(int v) const { return static_cast<int>(std::lround(v * y)); }

QRect Factors::rect(const QRect& r) const
{
    // Edges rather than sizes, so controls that touch in the design still touch.
    return QRect(QPoint(dx(r.left()), dy(r.top())), QPoint(dx(r.left() + r.width()) - 1, dy(r.top() + r.height()) - 1));
}

Factors factorsFor(const QFont& font)
{
    const QFontMetricsF fm(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double charWidth = fm.horizontalAdvance(letters) / letters.size();
    const double y = std::max(fm.height() / DesignLineHeight, groupContentsTop(font) / double(DesignGroupContentsTop));
    return {std::max(1.0, charWidth / DesignCharWidth), std::max(1.0, y)};
}

Factors factorsOf(const QWidget& widget) { return factorsFor(widget.font()); }

void apply(QWidget& root)
{
    QWidget& window = *root.window();
    scaleChildren(root, factorsOf(window), growerOf(window));
}

void follow(QWidget& control, const QRectF& edges) { control.setProperty(FollowProperty, edges); }

bool follows(const QWidget& control) { return control.property(FollowProperty).isValid(); }

bool centreWhenGrown(QWidget& page, QSize designSize)
{
    const QList<QWidget*> children = page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    std::vector<QWidget*> placed;
    for (QWidget* child : children)
        if (placedByPosition(page, *child)) {
            // A control beyond the designed edge waits there for a widened window: moving the
            // rest towards it would cover it.
            if (follows(*child) || !QRect(QPoint(0, 0), designSize).contains(child->geometry()))
                return false;
            placed.push_back(child);
        }
    for (QWidget* child : placed)
        follow(*child, {0.5, 0.5, 0.5, 0.5});
    return true;
}

QSize roomOnScreen(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QMargins frame;
    if (window.testAttribute(Qt::WA_WState_Created) && window.frameGeometry() != window.geometry()) {
        const QRect outer = window.frameGeometry(), inner = window.geometry();
        frame = {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
    } else {
        // Not yet framed: what window managers usually draw around a window.
        const int border = 4;
        const int title = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight), QFontMetrics(window.font()).height() + 10);
        frame = {border, title, border, border};
    }
    return screen->availableGeometry().size().shrunkBy(frame);
}

QSize fitScreen(const QWidget& window, QSize size) { return size.boundedTo(roomOnScreen(window)); }

void resizeWindow(QWidget& window, QSize designSize, QSize extra, QSize atLeast)
{
    const QSize size = (factorsOf(window).size(designSize) + extra).expandedTo(atLeast);
    Grower& g = growerOf(window);
    if (!g.measuresArea())
        g.setOpeningSize(size);
    window.resize(fitScreen(window, size));
}

void setWindowWidth(QWidget& window, int designWidth, int atLeast)
{
    const int width = std::max(factorsOf(window).dx(designWidth), atLeast);
    Grower& g = growerOf(window);
    if (!g.measuresArea())
        g.setOpeningSize({width, g.openingSize().isValid() ? g.openingSize().height() : window.height()});
    window.resize(fitScreen(window, {width, window.height()}));
}

QScrollArea& scrollWhenSmaller(QWidget& window, QSize designedContents, QSize minimum)
{
    // The window's own, not one of a window it owns.
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("scrolledContents"), Qt::FindDirectChildrenOnly);
    if (area && area->widget()) { // designed anew (another layout of the same window)
        growerOf(window).measure(*area->widget(), designedContents);
        area->widget()->setMinimumSize(designedContents);
        window.setMinimumSize(minimum.boundedTo(designedContents));
        return *area;
    }
    area = new QScrollArea;
    area->setObjectName(QStringLiteral("scrolledContents"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    QWidget* contents = nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        contents = main->takeCentralWidget();
        area->setWidget(contents);
        main->setCentralWidget(area);
    } else {
        // Controls placed on the window itself move onto one page that scrolls.
        contents = new QWidget;
        contents->setObjectName(QStringLiteral("contents"));
        for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isWindow()) {
                const QRect at = child->geometry();
                const bool hidden = child->isHidden();
                child->setParent(contents);
                child->setGeometry(at);
                child->setHidden(hidden);
            }
        area->setWidget(contents);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(area);
    }
    contents->setMinimumSize(designedContents);
    contents->resize(designedContents); // until the scroll area lays it out
    growerOf(window).measure(*contents, designedContents);
    window.setMinimumSize(minimum.boundedTo(designedContents));
    return *area;
}

void paintInDesignUnits(QPainter& painter, const QWidget& picture)
{
    const Factors f = factorsOf(picture);
    painter.scale(f.x, f.y);
    // Undo the scaling for the letters: the same size, and not stretched where x and y differ.
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() / f.y);
    font.setStretch(static_cast<int>(std::lround(100 * f.y / f.x)));
    painter.setFont(font);
}

void place(QWidget& control, const QRect& designRect)
{
    control.setGeometry(factorsOf(*control.window()).rect(designRect));
    control.setProperty(ScaledProperty, true);
    if (control.property(FollowProperty).isValid()) {
        Grower& g = growerOf(*control.window());
        g.add(control);
        g.arrange(control);
    }
}

} // namespace FontScale
