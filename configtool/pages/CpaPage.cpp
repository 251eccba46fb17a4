/*
 * Builds the page for the closest-point-of-approach alarm and shows the settings a device reply
 * carries. A painted scene forms the background, and the value labels and their up/down boxes are
 * laid over it as its children. A reply passes through show(), which copies the ready-made texts
 * to the labels and hands the on/off state to showOnOff(). The constructor uses the same helper
 * for its start state, so the button has to exist before that call.
 */
#include "CpaPage.h"

#include "Controls.h"
#include "FontScale.h"

#include <QPainter>

namespace {

// Own ship on a northerly course, a target crossing from the east, and the closest point of
// approach between their tracks.
class CpaPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        Controls::beginPicture(p, *this, QStringLiteral("Closest Point of Approach (CPA)"));
        FontScale::paintInDesignUnits(p, *this); // the value fields beside the drawing are placed so

        // The hull is drawn around the origin with its bow pointing up, then moved and turned into
        // place. Angle 0 therefore heads north and -90 heads west. Restoring the painter drops the
        // fill colour and the transform before the next ship.
        const auto ship = [&p](QPointF at, qreal angle, const QColor& colour) {
            p.save();
            p.translate(at);
            p.rotate(angle);
            p.setBrush(colour);
            const QPointF hull[] = {{0, -22}, {9, -6}, {9, 16}, {-9, 16}, {-9, -6}};
            p.drawPolygon(hull, 5);
            p.restore();
        };
        // Own ship's track runs up x 90 and the target's runs left along y 120. The red line joins
        // (90, 120) and (200, 120), a fixed 110 units whatever distance is set.
        const QPointF own(90, 250), target(430, 120), cpaOwn(90, 120), cpaTarget(200, 120);
        p.setPen(QPen(Qt::darkGray, 1.5, Qt::DashLine));
        p.drawLine(own, QPointF(90, 60));
        p.drawLine(target, QPointF(60, 120));
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(cpaOwn, cpaTarget);
        // Back to a black pen, or the ship outlines and all captions would come out in the red of
        // the CPA line.
        p.setPen(Qt::black);
        ship(own, 0, QColor(0x30, 0x90, 0x30));
        ship(target, -90, QColor(0xd0, 0x40, 0x40));
        p.drawText(QPointF(108, 262), QStringLiteral("Own Ship"));
        p.drawText(QPointF(400, 150), QStringLiteral("Target"));
        p.drawText(QPointF(96, 112), QStringLiteral("CPA"));
        // The texts that lead to the value labels laid over the picture.
        p.drawText(QPointF(170, 185), QStringLiteral("Time  "));
        // drawText takes the baseline as y: 201 falls within the time label's span of 184 to 204,
        // and 236 within the distance label's 222 to 242. Move a text and its label together.
        p.drawText(QPointF(170, 201), QStringLiteral("to CPA  <  "));
        p.drawText(QPointF(170, 236), QStringLiteral("CPA  <  "));
    }
};

} // namespace

CpaPage::CpaPage(QWidget* parent) : QWidget(parent)
{
    auto* picture = new CpaPicture(this);
    picture->setGeometry(8, 8, 500, 290);

    Label_tCPA = new QLabel(QStringLiteral("30 minutes"), picture);
    Label_tCPA->setGeometry(250, 184, 90, 20);
    UpDown_tCPA = new UpDown(Qt::Vertical, picture);
    UpDown_tCPA->setGeometry(342, 180, 18, 28);
    UpDown_tCPA->setAccessibleName(QStringLiteral("Time to CPA"));
    Label_CPA_nm = new QLabel(QStringLiteral("0.27 nm"), picture);
    Label_CPA_nm->setGeometry(250, 222, 90, 20);
    UpDown_CPA = new UpDown(Qt::Vertical, picture);
    UpDown_CPA->setGeometry(342, 220, 18, 28);
    UpDown_CPA->setAccessibleName(QStringLiteral("CPA"));
    // The same distance as the label above in another unit: 0.27 nm times 1852 m is about 500 m.
    Label_CPA_m = new QLabel(QStringLiteral("500 meter"), picture);
    Label_CPA_m->setGeometry(250, 244, 90, 20);
    for (QLabel* l : {Label_tCPA, Label_CPA_nm, Label_CPA_m}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    SpeedButton_CPA_OnOff = new QToolButton(this);
    SpeedButton_CPA_OnOff->setCheckable(true);
    SpeedButton_CPA_OnOff->setGeometry(520, 16, 160, 30);
    showOnOff(true);
    BitBtn_ProgramCPA = new QPushButton(QStringLiteral("Program CPA-Settings"), this);
    BitBtn_ProgramCPA->setGeometry(520, 220, 160, 30);
    BitBtn_ProgramCPA->setEnabled(false);
    BitBtn_GetCPA = new QPushButton(QStringLiteral("Get CPA Settings"), this);
    BitBtn_GetCPA->setGeometry(520, 258, 160, 30);
    BitBtn_GetCPA->setEnabled(false);
}

// Keeps the pressed state and the caption in step. A checkable button flips its state on a click
// but not its text, so a change of state needs this call to correct the caption.
void CpaPage::showOnOff(bool on)
{
    SpeedButton_CPA_OnOff->setChecked(on);
    SpeedButton_CPA_OnOff->setText(on ? QStringLiteral("CPA-Alarm ON") : QStringLiteral("CPA-Alarm OFF"));
}

void CpaPage::show(const Reply::Cpa& v)
{
    Label_CPA_nm->setText(v.nmText());
    Label_CPA_m->setText(v.metreText());
    Label_tCPA->setText(v.minuteText());
    showOnOff(v.on);
    Controls::showMark(BitBtn_ProgramCPA, Glyph_Haken_Datei);
}
