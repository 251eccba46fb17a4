#include "Unit1.h"

#include "Dialogs.h"
#include "FontScale.h"
#include "PortConfigDialog.h"
#include "TerminalView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 758;
constexpr int ClientHeight = 365;
constexpr int Gap = 8;
constexpr int ButtonColumnWidth = 137;
constexpr int TerminalLeft = Gap + ButtonColumnWidth + 12;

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

    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap(QStringLiteral(":/nmeaterm/logo.png")));
    Image1->setAccessibleName(QStringLiteral("Logo"));
    Image1->setGeometry(Gap, ClientHeight - Gap - 41, ButtonColumnWidth, 41);
    FontScale::follow(*Image1, {0, 1, 0, 1});

    VaConfigDialog1 = new PortConfigDialog(VaComm1, this);
    execConfigDialog = [this] { VaConfigDialog1->execute(); };

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(SpeedButton_StartStop, &QPushButton::clicked, this, &TForm1::SpeedButton_StartStopClick);
    connect(&VaComm1, &Link::linkLost, this, &TForm1::VaComm1LinkLost);
    setTabOrder(Button1, SpeedButton_StartStop);
    setTabOrder(SpeedButton_StartStop, VaTerminal1);
    FontScale::apply(*this);
    FontScale::resizeWindow(*this, {ClientWidth, ClientHeight});
    setMinimumSize(size());
}

TForm1::~TForm1() = default;

void TForm1::Button1Click()
{
    if (VaComm1.isOpen())
        VaComm1.close();
    // Whatever the user answers, the port is opened with the settings it now has.
    execConfigDialog();
    if (!VaComm1.open(nullptr)) {
        m_dialogs.message(QStringLiteral("Error"), DialogIcon::None, VaComm1.openFailureMessage(QStringLiteral("Could not open COM-Port")),
                          QMessageBox::Ok);
        SpeedButton_StartStop->setEnabled(false);
        return;
    }
    SpeedButton_StartStop->setEnabled(true);
}

void TForm1::SpeedButton_StartStopClick()
{
    if (!SpeedButton_StartStop->isChecked()) {
        VaComm1.close();
        return;
    }
    QString error;
    if (!VaComm1.open(&error)) {
        // Raised again, so the toggle never shows a port as running that is closed.
        SpeedButton_StartStop->setChecked(false);
        showPlatformError(VaComm1.openFailureMessage(error));
    }
}

void TForm1::VaComm1LinkLost(const QString& reason)
{
    // The port has closed itself (adapter unplugged, far end of a pseudo-terminal gone).
    SpeedButton_StartStop->setChecked(false);
    showPlatformError(QStringLiteral("%1: %2").arg(VaComm1.settings().portName, reason));
}

void TForm1::showPlatformError(const QString& text)
{
    // An unhandled failure is shown as the application's standard error box: titled with the
    // program's name, error icon, the failure's own text.
    m_dialogs.message(QApplication::applicationName(), DialogIcon::Error, text, QMessageBox::Ok);
}

