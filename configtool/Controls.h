#pragma once
// Small controls in the manner the pages are described: a radio group whose selection can be
// set from code (running its click handler only when the value changes, as a user click would),
// and a coloured status panel.
//
// The rendering rule of the pages: a check box or radio group set from code runs its click handler
// exactly as a user click would, and only when the value changes. Radio groups emit clicked() on a
// change; check box handlers connect to toggled(), which Qt emits for clicks and for setChecked()
// alike, and only on a change.

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>

class QPushButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const { return m_index; }
    // -1 clears the selection; indexes past the end select the last item.
    void setItemIndex(int index);
    int count() const { return static_cast<int>(m_group.buttons().size()); }
    QString itemText(int index) const;

signals:
    // A user click or a change from code.
    void clicked();

private:
    QButtonGroup m_group;
    int m_index = -1;
};

class Panel : public QLabel {
    Q_OBJECT
public:
    explicit Panel(const QString& caption = QString(), QWidget* parent = nullptr);
    void setColor(const QColor& color);
    void setNormalColor();
    QColor color() const;
};

class QPainter;

namespace Controls {
// The check-mark and question-mark pictures of the program buttons.
void showMark(QPushButton* button, const QString& pictureFile);
// Caption label + buddy in one go, so keyboard and screen-reader users find the field.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent);
// The explanatory pictures of the alarm pages: a sea-blue ground with a bold title on top; the
// painter is left with the widget's own font and a black pen.
void beginPicture(QPainter& p, const QWidget& picture, const QString& title);
// A control whose value was not read from the unit: its text is greyed, it stays usable (the
// user may choose a value), and its tooltip, which screen readers give as the description, says
// why. The control's own tooltip and colours come back when the value is known.
void showNotRead(QWidget* control, bool notRead, const QString& why);
} // namespace Controls
