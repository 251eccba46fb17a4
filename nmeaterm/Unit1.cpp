#include "Unit1.h"

#include "Dialogs.h"
#include "FontScale.h"
#include "PortConfigDialog.h"
#include "TerminalView.h"
#include "VectorPicture.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int ClientWidth = 758;
constexpr int ClientHeight = 365;
constexpr int Gap = 8;
constexpr int ButtonColumnWidth = 137;
constexpr int TerminalLeft = Gap + ButtonColumnWidth + 12;

// A lamp for the start/stop button: green while the terminal runs, grey while it stands.
QIcon lamp(const QColor& colour)
{
    QIcon icon;
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour.darker(160), side / 16.0));
        p.setBrush(colour);
        p.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The logo, 137 x 41: a buoy mast sending radio waves beside the words "NMEA" and "0183
// terminal" (resources/nmeaterm/logo.svg is the same drawing for the desktop).
void drawLogo(QPainter& p)
{
    p.setPen(QPen(QColor(0x0a, 0x1f, 0x40), 1));
    p.setBrush(QColor(0x17, 0x42, 0x7c));
    p.drawRoundedRect(QRectF(0.5, 0.5, 136, 40), 6, 6);
    p.setBrush(Qt::NoBrush);
    QPainterPath wave(QPointF(4, 33));
    wave.quadTo(QPointF(10, 29), QPointF(16, 33));
    wave.quadTo(QPointF(22, 37), QPointF(28, 33));
    wave.quadTo(QPointF(34, 29), QPointF(40, 33));
    p.setPen(QPen(QColor(0x7f, 0xc4, 0xff), 2));
    p.drawPath(wave);
    p.setPen(QPen(Qt::white, 2.2));
    p.drawLine(QPointF(22, 31), QPointF(22, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xcc, 0x33));
    p.drawEllipse(QPointF(22, 10), 2.6, 2.6);
    p.setBrush(Qt::NoBrush);
    // Radio waves either side of the mast's top: inner arcs of radius 10, outer of 15.
    const struct {
        qreal chord, radius, offset, halfAngle, width; // chord: its distance from the mast
        int alpha;
    } arcs[] = {{7, 10, 8.66, 30, 1.6, 255}, {11, 15, 12.69, 32.23, 1.3, 178}};
    for (const auto& a : arcs) {
        p.setPen(QPen(QColor(0xff, 0xcc, 0x33, a.alpha), a.width));
        for (const int side : {-1, 1}) {
            const QPointF centre(22 + side * (a.chord - a.offset), 10);
            const QRectF circle(centre - QPointF(a.radius, a.radius), QSizeF(2 * a.radius, 2 * a.radius));
            QPainterPath arc;
            const qreal start = side < 0 ? 180 - a.halfAngle : a.halfAngle;
            arc.arcMoveTo(circle, start);
            arc.arcTo(circle, start, side < 0 ? 2 * a.halfAngle : -2 * a.halfAngle);
            p.drawPath(arc);
        }
    }
    QFont big = p.font();
    big.setPixelSize(19);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRectF(44, 5, 92, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("NMEA"));
    QFont small = p.font();
    small.setPixelSize(9);
    small.setBold(false);
    p.setFont(small);
    p.setPen(QColor(0xbf, 0xe2, 0xff));
    p.drawText(QRectF(45, 26, 91, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0183 terminal"));
}

} // namespace

TForm1::TForm1(Dialogs& dialogs, TimeSource& time, QWidget* parent) : QWidget(parent), m_dialogs(dialogs)
{
    setWindowTitle(QStringLiteral("Norlune Terminal"));

    VaComm1.setPortNumber(DefaultPortNumber);

    Label3 = new QLabel(QStringLiteral("NMEA0183 - Test"), this);
    Label3->setFont(QFont(QStringLiteral("Tahoma"), 12));
    Label3->setGeometry(Gap, Gap, ButtonColumnWidth, 24);

    Button1 = new QPushButton(QStringLiteral("&COM Select"), this);
    Button1->setGeometry(Gap, 44, ButtonColumnWidth, 84);
    Button1->setAccessibleName(QStringLiteral("COM Select"));

    SpeedButton_StartStop = new QPushButton(QStringLiteral("S&tart - Stop"), this);
    SpeedButton_StartStop->setGeometry(Gap, 136, ButtonColumnWidth, 73);
    SpeedButton_StartStop->setAccessibleName(QStringLiteral("Start - Stop"));
    SpeedButton_StartStop->setCheckable(true);
    SpeedButton_StartStop->setChecked(true);
    SpeedButton_StartStop->setEnabled(false);

    VaTerminal1 = new TerminalView(time, this);
    VaTerminal1->setLink(&VaComm1);
    VaTerminal1->setDialogs(&dialogs);
    // The terminal sits right of the button column, takes the rest of the client area and
    // grows with the window; the logo stays at the bottom; the rest keeps its place.
    VaTerminal1->setGeometry(TerminalLeft, Gap, ClientWidth - TerminalLeft - Gap, ClientHeight - 15);
    FontScale::follow(*VaTerminal1);

    Image1 = new VectorPicture({ButtonColumnWidth, 41}, drawLogo, this);
    Image1->setAccessibleName(QStringLiteral("Logo"));
    Image1->setGeometry(Gap, ClientHeight - Gap - 41, ButtonColumnWidth, 41);
    FontScale::follow(*Image1, {0, 1, 0, 1});

    VaConfigDialog1 = new PortConfigDialog(VaComm1, this);
    execConfigDialog = [this] { VaConfigDialog1->execute(); };

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(SpeedButton_StartStop, &QPushButton::clicked, this, &TForm1::SpeedButton_StartStopClick);
    connect(&VaComm1, &Link::linkLost, this, &TForm1::VaComm1LinkLost);
    FontScale::apply(*this);
    // Smaller than designed (a small screen, a large font) the window scrolls.
    const FontScale::Factors f = FontScale::factorsOf(*this);
    FontScale::scrollWhenSmaller(*this, f.size({ClientWidth, ClientHeight}), f.size({240, 120}));
    setTabOrder(Button1, SpeedButton_StartStop);
    setTabOrder(SpeedButton_StartStop, VaTerminal1);

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    Label_Port = new QLabel(StatusBar);
    Label_Baud = new QLabel(StatusBar);
    Label_State = new QLabel(StatusBar);
    for (QLabel* l : {Label_Port, Label_Baud, Label_State})
        StatusBar->addWidget(l);
    layout()->addWidget(StatusBar);
    const int status = StatusBar->sizeHint().height();
    setMinimumHeight(minimumHeight() + status);
    FontScale::resizeWindow(*this, {ClientWidth, ClientHeight}, {0, status});
    showPortState();
}

void TForm1::showPortState()
{
    const SerialSettings& s = VaComm1.settings();
    Label_Port->setText(QStringLiteral("Port: %1").arg(s.portName));
    Label_Baud->setText(QStringLiteral("%1 baud").arg(s.baudRate));
    const bool open = VaComm1.isOpen();
    const bool running = open && SpeedButton_StartStop->isChecked();
    Label_State->setText(running ? QStringLiteral("Running") : open ? QStringLiteral("Stopped") : QStringLiteral("Port closed"));
    // Pressed, the button reads as running, not as unavailable.
    SpeedButton_StartStop->setIcon(lamp(running ? QColor(0, 170, 0) : QColor(160, 160, 160)));
    SpeedButton_StartStop->setToolTip(running ? QStringLiteral("Running: click to stop")
                                              : QStringLiteral("Stopped: click to start"));
}

TForm1::~TForm1() = default;

void TForm1::Button1Click()
{
    if (VaComm1.isOpen())
        VaComm1.close();
    // Whatever the user answers, the port is opened with the settings it now has.
    execConfigDialog();
    if (!VaComm1.open(nullptr)) {
        showPortState();
        m_dialogs.message(QStringLiteral("Error"), DialogIcon::None, VaComm1.openFailureMessage(QStringLiteral("Could not open COM-Port")),
                          QMessageBox::Ok);
        SpeedButton_StartStop->setEnabled(false);
        return;
    }
    SpeedButton_StartStop->setEnabled(true);
    showPortState();
}

void TForm1::SpeedButton_StartStopClick()
{
    if (!SpeedButton_StartStop->isChecked()) {
        VaComm1.close();
        showPortState();
        return;
    }
    QString error;
    const bool opened = VaComm1.open(&error);
    // Raised again on failure, so the toggle never shows a port as running that is closed.
    SpeedButton_StartStop->setChecked(opened);
    showPortState();
    if (!opened)
        showPlatformError(VaComm1.openFailureMessage(error));
}

void TForm1::VaComm1LinkLost(const QString& reason)
{
    // The port has closed itself (adapter unplugged, far end of a pseudo-terminal gone).
    SpeedButton_StartStop->setChecked(false);
    showPortState();
    showPlatformError(QStringLiteral("%1: %2").arg(VaComm1.settings().portName, reason));
}

void TForm1::showPlatformError(const QString& text)
{
    // An unhandled failure is shown as the application's standard error box: titled with the
    // program's name, error icon, the failure's own text.
    m_dialogs.message(QApplication::applicationName(), DialogIcon::Error, text, QMessageBox::Ok);
}

