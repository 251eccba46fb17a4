// The real message boxes and questions, answered from a zero-delay timer while they are open;
// every check runs after the box has returned.

#include "Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

class TestQtDialogs : public QObject {
    Q_OBJECT

private slots:
    void textEntry_data();
    void textEntry();
};

void TestQtDialogs::textEntry_data()
{
    QTest::addColumn<bool>("password");
    QTest::addColumn<bool>("accept");
    QTest::newRow("password, OK") << true << true;
    QTest::newRow("password, Cancel") << true << false;
    QTest::newRow("plain text, OK") << false << true;
}

void TestQtDialogs::textEntry()
{
    QFETCH(bool, password);
    QFETCH(bool, accept);
    QWidget window;
    window.setFont(QFont(QStringLiteral("Sans Serif"), 8));
    QtDialogs dialogs(&window);
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString sheet;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto* edit = box->findChild<QLineEdit*>();
        echo = edit->echoMode();
        sheet = box->styleSheet();
        QTest::keyClicks(edit, QStringLiteral("quoll"));
        accept ? box->accept() : box->reject();
    });
    bool ok = !accept;
    const QString typed = dialogs.text(QStringLiteral("Password"), QStringLiteral("Password:"), password, &ok);
    QCOMPARE(ok, accept);
    QCOMPARE(typed, accept ? QStringLiteral("quoll") : QString());
    QCOMPARE(echo, password ? QLineEdit::Password : QLineEdit::Normal);
    QCOMPARE(sheet.contains(QLatin1String("lineedit-password-character: 35")), password);
    // The "#" echo belongs to the dialog alone: the program's own fonts stay as they were set.
    QVERIFY(qApp->styleSheet().isEmpty());
    QCOMPARE(window.font().pointSize(), 8);
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
