// What a failed open adds to the program's own message: a permission error names its cure,
// every other error adds nothing.

#include "SerialPort.h"

#include <QtTest>

class TestOpenFailure : public QObject {
    Q_OBJECT
private slots:
    void hint_data();
    void hint();
    void message();
};

namespace {
const QString kPermission = QStringLiteral("Permission denied: add your user to the group dialout and log in again.");
}

void TestOpenFailure::hint_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<QString>("expected");
    QTest::newRow("permission") << QSerialPort::PermissionError << kPermission;
    QTest::newRow("no error") << QSerialPort::NoError << QString();
    QTest::newRow("no such device") << QSerialPort::DeviceNotFoundError << QString();
    QTest::newRow("busy") << QSerialPort::OpenError << QString();
    QTest::newRow("resource") << QSerialPort::ResourceError << QString();
    QTest::newRow("unknown") << QSerialPort::UnknownError << QString();
}

void TestOpenFailure::hint()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(QString, expected);
    QCOMPARE(SerialPort::openFailureHint(error), expected);
}

void TestOpenFailure::message()
{
    // A port that is not there: the message stays as it is.
    SerialPort port;
    port.setPortName(QStringLiteral("/dev/brelix2-no-such-port"));
    QString error;
    QVERIFY(!port.open(&error));
    QCOMPARE(port.openFailureHint(), QString());
    QCOMPARE(port.openFailureMessage(QStringLiteral("Could not open COM-Port")), QStringLiteral("Could not open COM-Port"));
}

QTEST_MAIN(TestOpenFailure)
#include "tst_openfailure.moc"
