// Shows one of configtool's small windows filled with sample content, for looking at it on a
// display (tests/configtool/preview_windows bootl|terminal|vdl|help).

#include "Dialogs.h"
#include "FakeBootPort.h"
#include "TimeSource.h"
#include "pages/HlpTargetFilter.h"
#include "pages/UnitBootL.h"
#include "pages/UnitTerminal.h"
#include "pages/VdlPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

// Builds one window, picked by the first argument: "bootl" when none is given, and the help window
// for any word the other branches do not match. Each branch hands ownership to `window`, which is
// shown once after the branches. Being declared last, `window` is destroyed before the dialogs,
// time source and port that were passed to it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("bootl");
    QtDialogs dialogs;
    VirtualTimeSource time;
    FakeBootPort port;
    FakeLink& link = port.fake;
    std::unique_ptr<QWidget> window;

    if (which == QLatin1String("bootl")) {
        auto* form = new TForm_BootL(time, port, dialogs);
        window.reset(form);
        form->openFor(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("2.10"), QStringLiteral("5"));
        static QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("Brelix2_213.ksv")));
        f.open(QIODevice::WriteOnly);
        f.write("SWver: 2.13\r\nHWmin: 3\r\nHWmax: 7\r\n\r\n" + QByteArray(4000, 'x'));
        f.close();
        form->Edit_Path->setText(f.fileName());
        form->Button_AboutClick();
        form->boot().startUpdate(f.fileName());
        // Virtual time moves only through these calls, so the sample stops after one "Next" and
        // the window shows an update in mid-transfer.
        time.advance(1);
        time.advance(500);
        link.deliver("BootL Ver: 2.04\r\nBOOTLDR INITIALIZED\r\n");
        time.advance(3);
        link.deliver("Next\r\n");
        time.advance(1);
    } else if (which == QLatin1String("terminal")) {
        auto* t = new TFormTerminal(time);
        window.reset(t);
        t->log().HideTransmit = false;
        t->AddReceiveText(QStringLiteral("$GPRMC,120000.00,A,5422.200,N,01009.600,E,6.0,45.0,010626,,,A*6A\r"));
        t->AddTransmitText(QStringLiteral("--> $PKSV,GET,MMSI*52\r\n"));
        t->AddReceiveText(QStringLiteral("$PKSV,RES,MMSI,211000001*4E\r"));
        for (int i = 0; i < 30; ++i)
            t->AddReceiveText(QStringLiteral("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r"));
    } else if (which == QLatin1String("vdl")) {
        static TVDL counters;
        // Static, so the lambda can read it without a capture. The clock starts 3600 s back, and
        // 600 steps of 6 s bring it up to the present.
        static QDateTime now = QDateTime::currentDateTime().addSecs(-3600);
        static VdlLoad vdl(counters, [] { return now; });
        auto* page = new VdlPage;
        page->attach(vdl);
        window.reset(page);
        for (int i = 0; i < 600; ++i) {
            now = now.addSecs(6);
            // A slow wave plus a small sawtooth, between 20 and 118: 60 at i = 0, at most 60 + 40
            // + 18.
            counters.VDM_Cnt = int(60 + 40 * std::sin(i / 40.0) + (i % 7) * 3);
            counters.RMC_Cnt = 6;
            vdl.rmcCounted();
            // On every fifth step the value runs from 00 to 12 and starts over: i = 60 gives 12, i
            // = 65 gives 00.
            if (i % 5 == 0)
                vdl.SetTxTrials_Values(QStringLiteral("$PKSV,RES,TX-TRIALS,%1").arg((i / 5) % 13, 2, 10, QLatin1Char('0')));
        }
        page->resize(700, 470);
    } else {
        window = std::make_unique<TForm_HlpTargetFilter>();
    }
    window->show();
    return app.exec();
}
