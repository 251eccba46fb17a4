/*
 * Builds the anchor-alarm page at fixed coordinates and fills it from decoded device replies. The
 * constructor creates the controls and two drawn pictures as children, so Qt's parent chain
 * deletes them with the page. Replies come in through two show() overloads, one for the alarm's
 * radius and state, the other for the function of the hardware switch. Data runs one way here: the
 * show() methods write to the controls, and no control is read back. A member flag marks the
 * moment in which a switch reply, not the user, changes the radio group.
 */
#include "AnchorPage.h"

#include "Controls.h"
#include "FontScale.h"

#include <QGroupBox>
#include <QPainter>
#include <QShortcut>

namespace {

// Each list entry becomes a paragraph of its own, so the breaks given in the list stay even where
// the memo has room for more. The parent owns the memo; the returned pointer is only for reaching
// it later.
QPlainTextEdit* note(const QStringList& lines, const QRect& r, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(lines.join(QLatin1Char('\n')), parent);
    memo->setReadOnly(true);
    memo->setGeometry(r);
    // Wrapped at the memo's width: a wider font must not push the notes past its edge.
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return memo;
}

// The own ship swinging at anchor inside the alarm circle.
class AnchorPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        Controls::beginPicture(p, *this, QStringLiteral("Anchor-Alarm"));
        FontScale::paintInDesignUnits(p, *this); // the value fields beside the drawing are placed so
        // With radius 80 around x 110 the circle ends at x 190, just short of the value column at
        // x 196. A larger circle or a shift to the right would run under the labels.
        const QPointF anchor(110, 140);
        p.setPen(QPen(Qt::red, 1.5, Qt::DashLine));
        p.drawEllipse(anchor, 80, 80);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(anchor, QPointF(anchor.x() + 80, anchor.y()));
        // Anchor symbol.
        p.drawLine(anchor + QPointF(0, -8), anchor + QPointF(0, 8));
        p.drawLine(anchor + QPointF(-5, -4), anchor + QPointF(5, -4));
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 180 degrees and spanning another 180 gives the lower half of the ellipse.
        p.drawArc(QRectF(anchor.x() - 7, anchor.y() - 2, 14, 12), 180 * 16, 180 * 16);
        // The ship, bow to the anchor.
        p.setBrush(QColor(0x30, 0x90, 0x30));
        // Save and restore confine the shift and the turn to the hull. Without the restore the
        // captions below would be moved and tilted with it.
        p.save();
        p.translate(anchor + QPointF(-40, 40));
        p.rotate(-45);
        const QPointF hull[] = {{0, -20}, {8, -6}, {8, 14}, {-8, 14}, {-8, -6}};
        p.drawPolygon(hull, 5);
        p.restore();
        p.drawText(QPointF(20, 215), QStringLiteral("Own Ship"));
        p.drawText(QPointF(196, 110), QStringLiteral("Swing at"));
        p.drawText(QPointF(196, 126), QStringLiteral("Anchor Radius"));
    }
};

// The hardware switch with its two positions.
class SwitchPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawText(QRect(0, 0, width(), 16), Qt::AlignHCenter, QStringLiteral("Switch Functionality"));
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(QPointF(30, 60), 4, 4);
        p.drawEllipse(QPointF(90, 40), 4, 4);
        p.drawEllipse(QPointF(90, 80), 4, 4);
        // The lever is drawn to contact 1 in every case: this is a fixed diagram that does not
        // follow the state of the real switch.
        p.drawLine(QPointF(34, 58), QPointF(86, 42));
        p.drawText(QPointF(100, 45), QStringLiteral("1"));
        p.drawText(QPointF(100, 85), QStringLiteral("0"));
    }
};

} // namespace

AnchorPage::AnchorPage(QWidget* parent) : QWidget(parent)
{
    auto* picture = new AnchorPicture(this);
    picture->setGeometry(8, 8, 290, 232);
    // The labels and the spin box are children of the picture, so their coordinates count from its
    // corner and line up with the captions painted there. 50 m times 3.28 is 164 feet, so the two
    // start texts agree.
    Label_Anchor_m = new QLabel(QStringLiteral("50 meter"), picture);
    Label_Anchor_m->setGeometry(196, 138, 80, 18);
    Label_Anchor_ft = new QLabel(QStringLiteral("164 feet"), picture);
    Label_Anchor_ft->setGeometry(196, 156, 80, 18);
    for (QLabel* l : {Label_Anchor_m, Label_Anchor_ft}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    UpDown_Anchor = new UpDown(Qt::Horizontal, picture);
    UpDown_Anchor->setGeometry(196, 178, 44, 20);
    UpDown_Anchor->setAccessibleName(QStringLiteral("Anchor radius"));

    auto* soft = new QGroupBox(QStringLiteral("Set by Software"), this);
    soft->setGeometry(304, 8, 210, 92);
    SpeedButton_Anchor_en = new QToolButton(soft);
    SpeedButton_Anchor_en->setCheckable(true);
    SpeedButton_Anchor_en->setText(QStringLiteral("Turn ON / OFF"));
    SpeedButton_Anchor_en->setGeometry(10, 22, 190, 28);
    Panel_Anchor = new Panel(QStringLiteral("Alarm OFF"), soft);
    Panel_Anchor->setGeometry(10, 56, 190, 26);
    Panel_Anchor->setNormalColor();

    BitBtn_ProgramAnchor = new QPushButton(QStringLiteral("Program  Anchor-Alarm Settings"), this);
    BitBtn_ProgramAnchor->setGeometry(304, 170, 210, 30);
    // Both transfer buttons start disabled, and neither show() method enables them; that is left
    // to the user of the page.
    BitBtn_ProgramAnchor->setEnabled(false);
    BitBtn_ProgramAnchor->setDefault(true);
    // The page's default button: Enter anywhere on the page presses it.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        // This context limits the shortcut to focus on the page or one of its children, so Enter
        // elsewhere in the window does not program the device. Return is the main key, Enter the
        // one on the keypad, hence two shortcuts.
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        // animateClick does nothing on a disabled button, so Enter has no effect until programming
        // is enabled.
        connect(enter, &QShortcut::activated, BitBtn_ProgramAnchor, &QPushButton::animateClick);
    }
    BitBtn_GetAnchor = new QPushButton(QStringLiteral("Get Anchor-Alarm Settings"), this);
    BitBtn_GetAnchor->setGeometry(304, 206, 210, 30);
    BitBtn_GetAnchor->setEnabled(false);

    Memo_Attention = note({QStringLiteral("Attention:"), QStringLiteral("========="), QStringLiteral("Anchor-Alarm can only be"),
                              QStringLiteral("turned on with valid"), QStringLiteral("GPS-Fix!"),
                              QStringLiteral("Do not set the radius to a "), QStringLiteral("low value. The "),
                              QStringLiteral("GPS accuracy may be "), QStringLiteral("more than 10-30 meter, "),
                              QStringLiteral("depending on satellite "), QStringLiteral("constellation or weather "),
                              QStringLiteral("conditions. This would "), QStringLiteral("cause false alarms."),
                              QStringLiteral("In case of no GPS position "), QStringLiteral("fix no Alarm will occur!!"),
                              QStringLiteral("When you turn on the "), QStringLiteral("Anchor-Alarm (by "),
                              QStringLiteral("programming or switch), the "), QStringLiteral("actual GPS position is used "),
                              QStringLiteral("as anchor position.")},
        {520, 8, 168, 232}, this);

    // The order of the items is a contract: show() passes the index from the reply straight to
    // this group, with no mapping in between.
    RadioGroup_Switch = new RadioGroup(QStringLiteral("Switch-Settings"),
        {QStringLiteral("Silent (Rx-Only)"), QStringLiteral("Anchor-Alarm (On/Off)")}, 1, this);
    RadioGroup_Switch->setGeometry(8, 248, 180, 70);
    auto* switchPicture = new SwitchPicture(this);
    switchPicture->setGeometry(196, 248, 130, 100);
    Memo_Switch = note({QStringLiteral("This is the hardware switch connected"),
                           QStringLiteral("to the two wires labelled \"Silent Switch\"."), QString(),
                           QStringLiteral("Its default function is \"Rx-Only\":"),
                           QStringLiteral("the switch turns the AIS transmitter"), QStringLiteral("on and off."),
                           QString(), QStringLiteral("By programming, its function can be"),
                           QStringLiteral("changed to \"Anchor-Alarm (On/Off)\"."),
                           QStringLiteral("Then the Anchor-Alarm can be turned"),
                           QStringLiteral("on and off without a PC or laptop."), QString()},
        {336, 248, 350, 160}, this);
}

// Writes one complete reply to the page. setChecked does not emit clicked, so a handler tied to
// the user's click does not run from here.
void AnchorPage::show(const Reply::Anchor& v)
{
    Label_Anchor_m->setText(v.metreText());
    Label_Anchor_ft->setText(v.feetText());
    SpeedButton_Anchor_en->setChecked(v.enabled);
    // The button shows whether the alarm is enabled, the panel whether it is sounding. The two are
    // separate values, so the button can be down while the panel reads off.
    if (v.alarmOn()) {
        Panel_Anchor->setText(QStringLiteral("ALARM ON"));
        Panel_Anchor->setColor(Qt::yellow);
    } else {
        Panel_Anchor->setText(QStringLiteral("ALARM OFF"));
        Panel_Anchor->setNormalColor();
    }
    Controls::showMark(BitBtn_ProgramAnchor, Glyph_Haken_Datei);
}

void AnchorPage::show(const Reply::SwitchFunction& v)
{
    // The flag is up only while setItemIndex runs, so a directly connected change handler sees it
    // set. A queued handler would run after the reset and take the reply for a user's choice.
    m_switchFromAnswer = true;
    RadioGroup_Switch->setItemIndex(v.index);
    m_switchFromAnswer = false;
}
