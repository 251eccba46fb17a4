#pragma once
// A pair of arrow buttons beside a value label. It carries no value of its own: the label text
// is the value, and the arrows only say "up" or "down" (or "right"/"left" when horizontal).

#include <QToolButton>
#include <QWidget>

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(Qt::Orientation orientation, QWidget* parent = nullptr) : QWidget(parent)
    {
        const bool vertical = orientation == Qt::Vertical;
        m_up = new QToolButton(this);
        m_down = new QToolButton(this);
        m_up->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
        m_down->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
        m_up->setAccessibleName(vertical ? QStringLiteral("up") : QStringLiteral("right"));
        m_down->setAccessibleName(vertical ? QStringLiteral("down") : QStringLiteral("left"));
        for (QToolButton* b : {m_up, m_down})
            b->setAutoRepeat(true);
        m_vertical = vertical;
        connect(m_up, &QToolButton::clicked, this, &UpDown::up);
        connect(m_down, &QToolButton::clicked, this, &UpDown::down);
    }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (m_vertical) {
            m_up->setGeometry(0, 0, width(), height() / 2);
            m_down->setGeometry(0, height() / 2, width(), height() - height() / 2);
        } else {
            m_down->setGeometry(0, 0, width() / 2, height());
            m_up->setGeometry(width() / 2, 0, width() - width() / 2, height());
        }
    }

private:
    QToolButton* m_up;
    QToolButton* m_down;
    bool m_vertical = true;
};
