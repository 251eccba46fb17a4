// The "COM port configuration" dialog: it shows the port's settings, OK writes the choice to the
// port, Cancel leaves the port as it was, and an unusable choice cannot be confirmed.
#include "PortConfigDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Every field is spelled out here. okWritesTheChoiceToThePort() enters the same values by their
// captions, so a change here needs one there too.
SerialSettings typedPty()
{
    return {QStringLiteral("/tmp/sim/tty"), 115200, QSerialPort::Data7, QSerialPort::EvenParity,
            QSerialPort::TwoStop, QSerialPort::SoftwareControl};
}

// Sets the port name alone; the rest are the defaults of SerialSettings, among them the 38400 baud
// that the cancel test reads back.
SerialSettings transponderDefault()
{
    SerialSettings s;
    s.portName = SerialPort::portNameForNumber(7);
    return s;
}

// Relies on the dialog having a QDialogButtonBox child with an Ok button.
QPushButton* okButton(PortConfigDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

} // namespace

// Each test gives a SerialPort known settings, builds the dialog on it and then edits the combo
// boxes directly. What counts is which side changes: the boxes follow the port when the dialog
// opens, and the port follows the boxes only after a successful accept(). The port is never
// opened, so no device is needed.
class TestPortConfigDialog : public QObject {
    Q_OBJECT
private slots:
    void showsThePortsSettings_data()
    {
        QTest::addColumn<SerialSettings>("settings");
        QTest::newRow("transponder default") << transponderDefault();
        QTest::newRow("typed pseudo-terminal") << typedPty();
    }
    void showsThePortsSettings()
    {
        QFETCH(SerialSettings, settings);
        SerialPort port;
        port.setSettings(settings);
        PortConfigDialog dialog(port);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("COM port configuration"));
        // Compares the whole structure, so a single field that was not loaded into its box fails
        // the test.
        QVERIFY(dialog.chosenSettings() == settings);
        // A path the system does not list is still offered.
        QVERIFY(dialog.ComboBox_Port->findText(settings.portName) >= 0);
        QVERIFY(okButton(dialog)->isEnabled());
        // Every choice is found by its caption.
        const QList<QComboBox*> boxes{dialog.ComboBox_Port,   dialog.ComboBox_BaudRate, dialog.ComboBox_DataBits,
                                      dialog.ComboBox_Parity, dialog.ComboBox_StopBits, dialog.ComboBox_FlowControl};
        for (QComboBox* box : boxes) {
            const auto labels = dialog.findChildren<QLabel*>();
            // A label's buddy is the widget its caption belongs to; keyboard shortcuts and screen
            // readers use that link.
            QVERIFY(std::any_of(labels.begin(), labels.end(), [box](QLabel* l) { return l->buddy() == box; }));
        }
    }

    void okWritesTheChoiceToThePort()
    {
        SerialPort port;
        port.setSettings(transponderDefault());
        PortConfigDialog dialog(port);
        // The blanks around the path must be trimmed, since typedPty() has none.
        dialog.ComboBox_Port->setEditText(QStringLiteral("  /tmp/sim/tty "));
        dialog.ComboBox_BaudRate->setEditText(QStringLiteral("115200"));
        // In a list that is not editable, setCurrentText() selects an existing entry and does
        // nothing for an unknown one. A renamed caption therefore shows up as a wrong setting in
        // the last comparison.
        dialog.ComboBox_DataBits->setCurrentText(QStringLiteral("7"));
        dialog.ComboBox_Parity->setCurrentText(QStringLiteral("Even"));
        dialog.ComboBox_StopBits->setCurrentText(QStringLiteral("2"));
        dialog.ComboBox_FlowControl->setCurrentText(QStringLiteral("XON/XOFF (software)"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(port.settings() == typedPty());
    }

    void cancelLeavesThePortAsItWas()
    {
        SerialPort port;
        port.setSettings(transponderDefault());
        PortConfigDialog dialog(port);
        dialog.ComboBox_Port->setEditText(QStringLiteral("/dev/ttyUSB3"));
        dialog.ComboBox_BaudRate->setEditText(QStringLiteral("4800"));
        // The real modal run, answered from the event loop it starts.
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        // execute() blocks until the dialog closes, so the reject has to be queued before it.
        QCOMPARE(dialog.execute(), int(QDialog::Rejected));
        QVERIFY(port.settings() == transponderDefault());
        // The next run shows the port's settings again, not the abandoned edits.
        QCOMPARE(dialog.ComboBox_BaudRate->currentText(), QStringLiteral("38400"));
    }

    void unusableChoiceCannotBeConfirmed_data()
    {
        QTest::addColumn<QString>("portName");
        QTest::addColumn<QString>("baud");
        // Blanks alone count as no port name.
        QTest::newRow("no port") << QStringLiteral("  ") << QStringLiteral("38400");
        QTest::newRow("no baud rate") << QStringLiteral("/dev/ttyS0") << QString();
        // A valid number, but not a usable speed.
        QTest::newRow("baud rate 0") << QStringLiteral("/dev/ttyS0") << QStringLiteral("0");
    }
    void unusableChoiceCannotBeConfirmed()
    {
        QFETCH(QString, portName);
        QFETCH(QString, baud);
        SerialPort port;
        port.setSettings(transponderDefault());
        PortConfigDialog dialog(port);
        dialog.ComboBox_Port->setEditText(portName);
        dialog.ComboBox_BaudRate->setEditText(baud);
        QVERIFY(!okButton(dialog)->isEnabled());
        // Calls accept() past the disabled button: the dialog itself has to refuse, not just grey
        // out OK, and must leave the port alone.
        dialog.accept();
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(port.settings() == transponderDefault());
    }
};

QTEST_MAIN(TestPortConfigDialog)
#include "tst_portconfigdialog.moc"
