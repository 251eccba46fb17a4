// The nmeaterm window end to end: its start state, "COM Select" with a cancelled dialog, with a
// port that does not exist and with a pseudo-terminal whose bytes must reach the screen, and the
// "Start - Stop" toggle closing and reopening the port with the same settings.
#include "FakeDialogs.h"
#include "FontScale.h"
#include "PortConfigDialog.h"
#include "PtyPair.h"
#include "TerminalView.h"
#include "TimeSource.h"
#include "Unit1.h"
#include "VectorPicture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// What "COM Select" shows until the user picks another port: COM7 at 38400 8N1, no flow control.
SerialSettings comSevenDefaults()
{
    SerialSettings s;
    s.portName = SerialPort::portNameForNumber(7);
    s.baudRate = 38400;
    s.dataBits = QSerialPort::Data8;
    s.parity = QSerialPort::NoParity;
    s.stopBits = QSerialPort::OneStop;
    s.flowControl = QSerialPort::NoFlowControl;
    return s;
}

// Answers the configuration dialog as a user would: shows the port's settings, types a port
// (none: leave it) and presses OK, or presses Cancel.
void answerDialog(TForm1& form, const QString& typedPort, bool ok)
{
    form.execConfigDialog = [&form, typedPort, ok] {
        PortConfigDialog& dialog = *form.VaConfigDialog1;
        dialog.load();
        if (!typedPort.isEmpty())
            dialog.ComboBox_Port->setEditText(typedPort);
        ok ? dialog.accept() : dialog.reject();
    };
}

// The screen's last line of text (the cursor waits on an empty row below it).
QString lastLine(const TForm1& form)
{
    const TtyEmulation& tty = form.VaTerminal1->emulation();
    for (int i = tty.rowCount() - 1; i >= 0; --i) {
        if (!tty.row(i).isEmpty())
            return tty.row(i);
    }
    return {};
}

const QByteArray Rmc = "$GPRMC,120000,A,5400.000,N,01000.000,E,0.0,0.0,010626,,,A*7A\r\n";
const QByteArray Vdm = "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n";

// One window with its doubles in virtual time, and a pseudo-terminal to play the transponder.
struct Rig {
    FakeDialogs dialogs;
    VirtualTimeSource time;
    TForm1 form{dialogs, time};
    PtyPair pty;

    // "COM Select" with the pseudo-terminal typed in and OK pressed.
    bool selectPty()
    {
        answerDialog(form, pty.slavePath(), true);
        form.Button1->click();
        return pty.isValid() && form.VaComm1.isOpen();
    }
};

} // namespace

class TestUnit1 : public QObject {
    Q_OBJECT
private slots:
    void startState()
    {
        FakeDialogs dialogs;
        VirtualTimeSource time;
        TForm1 form(dialogs, time);
        QCOMPARE(form.windowTitle(), QStringLiteral("Norlune Terminal"));
        // The designed geometry, scaled by the font.
        const FontScale::Factors f = FontScale::factorsOf(form);
        // The designed client area and the status bar under it, as far as the screen allows.
        QCOMPARE(form.size(), FontScale::fitScreen(form, f.size({758, 365}) + QSize(0, form.StatusBar->sizeHint().height())));
        QCOMPARE(form.Label3->text(), QStringLiteral("NMEA0183 - Test"));
        QCOMPARE(form.Button1->size(), f.rect({8, 44, 137, 84}).size());
        QCOMPARE(form.SpeedButton_StartStop->size(), f.rect({8, 136, 137, 73}).size());
        QCOMPARE(form.VaTerminal1->size(), f.rect({157, 8, 593, 350}).size());
        QCOMPARE(form.Image1->size(), f.rect({8, 316, 137, 41}).size());
        QCOMPARE(form.Image1->designSize(), QSize(137, 41));
        // Down but disabled, and nothing open until "COM Select".
        QVERIFY(form.SpeedButton_StartStop->isChecked());
        QVERIFY(!form.SpeedButton_StartStop->isEnabled());
        QVERIFY(!form.VaComm1.isOpen());
        QVERIFY(form.VaComm1.settings() == comSevenDefaults());
        // The status bar tells the port, its speed and that nothing runs yet.
        QCOMPARE(form.Label_Port->text(), QStringLiteral("Port: ") + comSevenDefaults().portName);
        QCOMPARE(form.Label_Baud->text(), QStringLiteral("38400 baud"));
        QCOMPARE(form.Label_State->text(), QStringLiteral("Port closed"));
        QCOMPARE(form.VaTerminal1->emulation().columns(), 82);
        QCOMPARE(form.VaTerminal1->emulation().maxRows(), 500);
    }

    void cancelledDialogOpensComSeven()
    {
        FakeDialogs dialogs;
        VirtualTimeSource time;
        TForm1 form(dialogs, time);
        SerialSettings shown;
        form.execConfigDialog = [&form, &shown] {
            form.VaConfigDialog1->load();
            shown = form.VaConfigDialog1->chosenSettings();
            form.VaConfigDialog1->reject();
        };
        form.Button1->click();
        QVERIFY(shown == comSevenDefaults());
        QVERIFY(form.VaComm1.settings() == comSevenDefaults());
        // Whether this machine has a seventh serial port decides the outcome; either way the
        // toggle tells the truth, and a failure says so in the form's own words.
        const bool opened = form.VaComm1.isOpen();
        QCOMPARE(form.SpeedButton_StartStop->isEnabled(), opened);
        QCOMPARE(dialogs.shown().size(), opened ? 0 : 1);
        if (!opened) {
            QCOMPARE(dialogs.shown().at(0).caption, QStringLiteral("Error"));
            QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("Could not open COM-Port"));
        }
    }

    void portThatDoesNotExist()
    {
        Rig rig;
        QVERIFY(rig.selectPty());
        auto& [dialogs, time, form, pty] = rig;
        QVERIFY(form.SpeedButton_StartStop->isEnabled());

        answerDialog(form, QStringLiteral("/nonexistent/ttyNMEA"), true);
        dialogs.expect(QStringLiteral("Error"), QStringLiteral("Could not open COM-Port"));
        form.Button1->click();
        QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("Could not open COM-Port"));
        QCOMPARE(dialogs.shown().at(0).icon, DialogIcon::None);
        QVERIFY(!form.SpeedButton_StartStop->isEnabled());
        QVERIFY(!form.VaComm1.isOpen());
    }

    void bytesFromThePortReachTheScreen()
    {
        Rig rig;
        QVERIFY(rig.selectPty());
        auto& [dialogs, time, form, pty] = rig;
        QVERIFY(form.SpeedButton_StartStop->isEnabled());

        QVERIFY(pty.write(Rmc));
        QTRY_COMPARE(lastLine(form), QString::fromLatin1(Rmc.chopped(2)));
        QCOMPARE(form.Label_Port->text(), QStringLiteral("Port: ") + pty.slavePath());
        QCOMPARE(form.Label_State->text(), QStringLiteral("Running"));
        QCOMPARE(form.SpeedButton_StartStop->toolTip(), QStringLiteral("Running: click to stop"));

        // Up closes the port; down opens it again with the same settings.
        form.SpeedButton_StartStop->click();
        QVERIFY(!form.SpeedButton_StartStop->isChecked());
        QVERIFY(!form.VaComm1.isOpen());
        QCOMPARE(form.Label_State->text(), QStringLiteral("Port closed"));
        QCOMPARE(form.SpeedButton_StartStop->toolTip(), QStringLiteral("Stopped: click to start"));
        const SerialSettings chosen = form.VaComm1.settings();
        form.SpeedButton_StartStop->click();
        QVERIFY(form.SpeedButton_StartStop->isChecked());
        QVERIFY(form.VaComm1.isOpen());
        QVERIFY(form.VaComm1.settings() == chosen);
        QVERIFY(pty.write(Vdm));
        QTRY_COMPARE(lastLine(form), QString::fromLatin1(Vdm.chopped(2)));
        QCOMPARE(form.VaTerminal1->emulation().row(0), QString::fromLatin1(Rmc.chopped(2)));
        QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }

    void comSelectWhileToggleIsUp()
    {
        Rig rig;
        QVERIFY(rig.selectPty());
        auto& [dialogs, time, form, pty] = rig;
        form.SpeedButton_StartStop->click();
        QVERIFY(!form.VaComm1.isOpen());

        // Cancelled this time: the port reopens with its settings, the toggle stays up.
        answerDialog(form, QString(), false);
        form.Button1->click();
        QVERIFY(form.VaComm1.isOpen());
        QVERIFY(!form.SpeedButton_StartStop->isChecked());
        QCOMPARE(form.VaComm1.settings().portName, pty.slavePath());

        form.SpeedButton_StartStop->click();
        QVERIFY(form.SpeedButton_StartStop->isChecked());
        QVERIFY(form.VaComm1.isOpen());
        QVERIFY(pty.write(Rmc));
        QTRY_COMPARE(lastLine(form), QString::fromLatin1(Rmc.chopped(2)));
        QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }

    void startFailsWhenThePortIsGone()
    {
        Rig rig;
        QVERIFY(rig.selectPty());
        auto& [dialogs, time, form, pty] = rig;
        form.SpeedButton_StartStop->click();
        pty.hangUp();

        dialogs.expect(QCoreApplication::applicationName(), pty.slavePath());
        form.SpeedButton_StartStop->click();
        QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
        QCOMPARE(dialogs.shown().at(0).icon, DialogIcon::Error);
        QVERIFY(!form.VaComm1.isOpen());
        QVERIFY(!form.SpeedButton_StartStop->isChecked());
        QVERIFY(form.SpeedButton_StartStop->isEnabled());
    }

    void hangUpWhileOpenRaisesTheToggle()
    {
        Rig rig;
        QVERIFY(rig.selectPty());
        auto& [dialogs, time, form, pty] = rig;

        dialogs.expect(QCoreApplication::applicationName(), pty.slavePath());
        pty.hangUp();
        QTRY_VERIFY(!form.VaComm1.isOpen());
        QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
        QVERIFY(!form.SpeedButton_StartStop->isChecked());
    }
};

QTEST_MAIN(TestUnit1)
#include "tst_unit1.moc"
