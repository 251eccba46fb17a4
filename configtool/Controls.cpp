/*
 * Builds the radio group, the coloured panel and a few helpers for labels, pictures and unread
 * values. In the radio group a user's choice and one made from code both pass through the button
 * group's toggle signal, whose handler stores the index and emits clicked(); only clearing the
 * selection bypasses it. The panel keeps its colour in its palette, and showNotRead keeps a
 * control's former look in properties of the control itself, so neither needs extra storage.
 */
#include "Controls.h"

#include <QPainter>
#include <QPalette>
#include <QVariant>

#include <QGridLayout>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        m_group.addButton(button, i);
        // Fills row by row: with two columns, item 3 lands in row 1, column 1. `columns` must not
        // be 0.
        layout->addWidget(button, i / columns, i % columns);
    }
    // The checked button, however it got checked: a click, the arrow keys or space, an
    // accessibility tool's toggle action, or setItemIndex below.
    connect(&m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change of selection toggles two buttons, the old one off and the new one on; only the
        // second counts.
        if (!checked || id == m_index)
            return;
        m_index = id;
        emit clicked();
    });
}

void RadioGroup::setItemIndex(int index)
{
    // With three items, 7 becomes 2. An empty group gives -1, which means no selection.
    index = std::min(index, count() - 1);
    if (index < -1)
        index = -1;
    if (index == m_index)
        return;
    if (index >= 0)
        return m_group.button(index)->setChecked(true); // the toggle handler above takes it
    m_index = -1;
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop. The toggle handler ignores unchecking, hence m_index is set and clicked()
    // emitted by hand.
    m_group.setExclusive(false);
    for (auto* b : m_group.buttons())
        b->setChecked(false);
    m_group.setExclusive(true);
    emit clicked();
}

QString RadioGroup::itemText(int index) const
{
    auto* b = m_group.button(index);
    return b ? b->text() : QString();
}

Panel::Panel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    // Without this the Window colour set by setColor would not be painted.
    setAutoFillBackground(true);
    setNormalColor();
}

void Panel::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

// Takes the colour from a fresh default palette, not from the panel's own, which setColor has
// changed.
void Panel::setNormalColor() { setColor(QPalette().color(QPalette::Button)); }

QColor Panel::color() const { return palette().color(QPalette::Window); }

namespace Controls {

void showNotRead(QWidget* control, bool notRead, const QString& why)
{
    const char* const Marked = "notRead";
    // A second call with true must stop here, or the greyed palette and the explanation would be
    // saved as the control's own. A new `why` therefore shows only after a call with false.
    if (control->property(Marked).toBool() == notRead)
        return;
    control->setProperty(Marked, notRead);
    if (notRead) {
        control->setProperty("ownToolTip", control->toolTip());
        control->setProperty("ownPalette", control->palette());
        QPalette grey = control->palette();
        // The disabled colours are copied to the active and inactive groups, so the control looks
        // grey while staying enabled.
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                grey.setColor(group, role, grey.color(QPalette::Disabled, role));
        control->setPalette(grey);
        control->setToolTip(why);
    } else {
        control->setPalette(control->property("ownPalette").value<QPalette>());
        control->setToolTip(control->property("ownToolTip").toString());
    }
}

void showMark(QPushButton* button, const QString& pictureFile)
{
    button->setIcon(QIcon(pictureFile));
    // The file name is kept beside the icon so that the picture shown can be told from the button.
    button->setProperty("markFile", pictureFile);
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

// Call it before other drawing, as the ground covers the whole widget.
void beginPicture(QPainter& p, const QWidget& picture, const QString& title)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(picture.rect(), QColor(0xd8, 0xee, 0xfa));
    p.setPen(Qt::black);
    QFont bold = picture.font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    p.setFont(bold);
    p.drawText(QRect(0, 6, picture.width(), 24), Qt::AlignHCenter, title);
    p.setFont(picture.font());
}

} // namespace Controls
