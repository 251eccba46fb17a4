// The reply parsers: each row offers one answer (after an optional earlier one) while a
// request state is outstanding and checks whether it was taken and what the controls show.

#include "LinkFixture.h"

#include <QtTest>

Q_DECLARE_METATYPE(TScanStatus)

namespace {

QString yesNo(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

struct Probe {
    MainPages& p;
    UnitStatic& r;
    QString caption;

    QString value(const QString& key) const
    {
        const StaticPage& s = *p.Static;
        const QHash<QString, std::function<QString()>> probes{
            {"name", [&] { return s.Edit_ShipsName->text(); }},
            {"callsign", [&] { return s.Edit_CallSign->text(); }},
            {"A", [&] { return s.Edit_A->text(); }},
            {"B", [&] { return s.Edit_B->text(); }},
            {"C", [&] { return s.Edit_C->text(); }},
            {"D", [&] { return s.Edit_D->text(); }},
            {"mmsi", [&] { return s.Edit_MMSI->text() + "/" + s.Edit_MMSI2->text(); }},
            {"validMmsi", [&] { return p.Diag->Label_MMSI->text(); }},
            {"type", [&] { return s.ComboBox_Type->currentText(); }},
            {"caption", [&] { return caption; }},
            {"save", [&] { return s.BitBtn_Save->text(); }},
            {"version", [&] { return r.OwnShip.SNO + "/" + r.OwnShip.SWver + "/" + r.OwnShip.HWver; }},
            {"baud", [&] { return s.RadioGroup_Baud->itemText(s.RadioGroup_Baud->itemIndex()); }},
            {"mux", [&] { return s.RadioGroup_MUX->itemText(s.RadioGroup_MUX->itemIndex()); }},
            {"muxOutputs", [&] {
                 return s.GroupBox_MUX_Output->isHidden() ? QStringLiteral("hidden")
                                                          : yesNo(s.CheckBox_MUX_Plotter->isChecked()) + "/"
                                                                + yesNo(s.CheckBox_MUX_USB->isChecked());
             }},
            {"alarm", [&] { return p.Diag->RadioGroup_Alarm->itemText(p.Diag->RadioGroup_Alarm->itemIndex()); }},
            {"vswrOff", [&] { return yesNo(p.Diag->CheckBox_VSWR_Off->isChecked()); }},
            {"powerShown", [&] { return yesNo(!p.Diag->Label_FwdPwr->isHidden() && !p.Diag->Label_RevPwr_Caption->isHidden()); }},
            {"gps", [&] {
                 return s.RadioGroup_GPS_Out1->itemText(s.RadioGroup_GPS_Out1->itemIndex()) + "/"
                        + s.RadioGroup_GPS_Out2->itemText(s.RadioGroup_GPS_Out2->itemIndex());
             }},
            {"dfilt", [&] { return s.ComboBox_DFilt->currentText(); }},
            {"dfiltOutputs", [&] { return yesNo(s.CheckBox_DFilt_NMEA_en->isChecked()) + "/" + yesNo(s.CheckBox_DFilt_USB_en->isChecked()); }},
            {"cpa", [&] {
                 const CpaPage& c = *p.Cpa;
                 return QStringList{QString::number(c.UpDown_CPA->value()), c.Label_CPA_nm->text(), c.Label_CPA_m->text(),
                                    QString::number(c.UpDown_tCPA->value()), c.Label_tCPA->text(),
                                    c.SpeedButton_CPA_OnOff->text(), yesNo(c.SpeedButton_CPA_OnOff->isChecked())}
                     .join('|');
             }},
            {"anchor", [&] {
                 const AnchorPage& a = *p.Anchor;
                 return QStringList{QString::number(a.UpDown_Anchor->value()), a.Label_Anchor_m->text(),
                                    a.Label_Anchor_ft->text(), yesNo(a.SpeedButton_Anchor_en->isChecked()),
                                    a.Panel_Anchor->text(), yesNo(a.Panel_Anchor->color() == QColor(Qt::yellow)),
                                    QString::number(r.DUT_Status.Anchor_Alarm_Switch)}
                     .join('|');
             }},
            {"switch", [&] { return p.Anchor->RadioGroup_Switch->itemText(p.Anchor->RadioGroup_Switch->itemIndex()); }},
            {"silent", [&] {
                 return p.Sent->SpeedButton_Silent->text() + "|" + yesNo(p.Sent->SpeedButton_Silent->isChecked()) + "|"
                        + yesNo(r.DUT_Status.SilMode_Hard);
             }},
            {"hook", [&] {
                 const AdminPage& a = *p.Admin;
                 auto shown = [](QWidget* w) { return w->isHidden() ? QStringLiteral("-") : QStringLiteral("+"); };
                 return QStringList{QString::number(a.RadioGroup_RxSelect->itemIndex()),
                                    shown(a.ComboBox_Freq1) + a.ComboBox_Freq1->currentText(), a.Label_Freq1->text(),
                                    shown(a.ComboBox_Freq2) + a.ComboBox_Freq2->currentText(), a.Label_Freq2->text(),
                                    shown(a.CheckBox_PropFilter) + yesNo(a.CheckBox_PropFilter->isChecked())}
                     .join('|');
             }},
            {"demo", [&] { return yesNo(p.Admin->CheckBox_Demo->isChecked()); }},
        };
        return probes.value(key, [&] { return QStringLiteral("?unknown probe ") + key; })();
    }
};

} // namespace

class TestParsers : public QObject {
    Q_OBJECT

private slots:
    void answer_data();
    void answer();
    void checkMarkAfterAnswer();
};

void TestParsers::answer_data()
{
    QTest::addColumn<TScanStatus>("status");
    QTest::addColumn<QString>("before"); // body of an earlier answer, or empty
    QTest::addColumn<QString>("body");   // the answer's body; "$" and checksum are added
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("expect"); // probe=value pairs separated by ";"

    QTest::newRow("mmsi not programmed") << REQ_MMSI << "" << "PKSV,RES,MMSI,000000000" << true
                                         << "mmsi=000000000/000000000;validMmsi=none";
    QTest::newRow("mmsi programmed") << REQ_MMSI << "" << "PKSV,RES,MMSI,211234560" << true
                                     << "mmsi=211234560/211234560;validMmsi=OK";
    QTest::newRow("mmsi too short") << REQ_MMSI << "" << "PKSV,RES,MMSI,21" << false << "mmsi=/";
    QTest::newRow("identification parses nothing") << ScanOn << "" << "PKSV,RES,MMSI,211234560" << true << "mmsi=/";
    QTest::newRow("ssd padded") << REQ_SSD << "" << "AISSD,DK5@@@@,SEA GULL@@@@@@@@@@@@,012,003,02,03,0,AI" << true
                                << "callsign=DK5;name=SEA GULL;A=012;B=003;C=02;D=03";
    QTest::newRow("ssd full width") << REQ_SSD << "" << "AISSD,ABCDEFG,ABCDEFGHIJKLMNOPQRST,511,000,63,00,0,AI" << true
                                    << "callsign=ABCDEFG;name=ABCDEFGHIJKLMNOPQRST;A=511;D=00";
    QTest::newRow("vsd pleasure craft") << REQ_VSD << "" << "AIVSD,037,,,,,,,," << true
                                        << "type=37 = Vessel - Pleasure craft";
    QTest::newRow("vsd unknown type") << REQ_VSD << "AIVSD,052,,,,,,,," << "AIVSD,99,,,,,,,," << true << "type=21 = WIG";
    QTest::newRow("ver S variant") << REQ_VER << "" << "AIVER,1,1,SN4711,Brelix2,3.36,8" << true
                                   << "version=SN4711/3.36/8;caption=Brelix2-S Programming Tool;save=Save to Brelix2-S";
    QTest::newRow("ver plain, empty fields dropped") << REQ_VER << "" << "AIVER,1,,1,SN9, Brelix2,3.20,7" << true
                                                     << "version=SN9/3.20/7;caption=Brelix2 Programming-Tool;save=Save to Brelix2";
    QTest::newRow("ver six fields") << REQ_VER << "" << "AIVER,1,SN1,X,3.3" << true << "version=//;caption=";
    QTest::newRow("ver hardware not a number") << REQ_VER << "" << "AIVER,1,1,SN5,B,3.36,HW" << false
                                               << "version=SN5/3.36/HW;caption=";
    QTest::newRow("nmeaspd 4800") << REQ_BAUD << "" << "PKSV,RES,NMEASPD,0" << true << "baud=4800";
    QTest::newRow("nmeaspd other") << REQ_BAUD << "" << "PKSV,RES,NMEASPD,7" << true << "baud=38400";
    QTest::newRow("mux short form hides outputs") << REQ_MUX << "" << "PKSV,RES,MUX,0" << true << "mux=4800;muxOutputs=hidden";
    QTest::newRow("mux with outputs") << REQ_MUX << "PKSV,RES,MUX,0" << "PKSV,RES,MUX,1,0,1" << true
                                      << "mux=38400;muxOutputs=false/true";
    QTest::newRow("mux not a digit") << REQ_MUX << "" << "PKSV,RES,MUX,x,0,1" << false << "mux=";
    QTest::newRow("alm no") << REQ_ALM << "" << "PKSV,RES,ALM,1" << true << "alarm=no";
    QTest::newRow("vswr off hides power") << REQ_VSWR << "" << "PKSV,RES,VSWR,1" << true << "vswrOff=true;powerShown=false";
    QTest::newRow("vswr on shows power") << REQ_VSWR << "PKSV,RES,VSWR,1" << "PKSV,RES,VSWR,0" << true
                                         << "vswrOff=false;powerShown=true";
    QTest::newRow("gpsconf all/none") << REQ_GPS << "" << "PKSV,RES,GPSCONF,2,3,0" << true << "gps=All/None";
    QTest::newRow("gpsconf norm/norm") << REQ_GPS << "" << "PKSV,RES,GPSCONF,2,1,2" << true << "gps=Norm/Norm";
    QTest::newRow("dfilt 9 is 3 nm") << REQ_DFILT << "" << "PKSV,RES,DFILT,00009,1" << true
                                     << "dfilt=3 nm;dfiltOutputs=true/false";
    QTest::newRow("dfilt 0 is no filter") << REQ_DFILT << "" << "PKSV,RES,DFILT,00000,3" << true
                                          << "dfilt=no Filter;dfiltOutputs=true/true";
    QTest::newRow("dfilt 50 is 6 nm") << REQ_DFILT << "" << "PKSV,RES,DFILT,00050,2" << true
                                      << "dfilt=6 nm;dfiltOutputs=false/true";
    QTest::newRow("dfilt 9801 is 99 nm") << REQ_DFILT << "" << "PKSV,RES,DFILT,09801,0" << true
                                         << "dfilt=99 nm;dfiltOutputs=false/false";
    QTest::newRow("dfilt range only") << REQ_DFILT << "PKSV,RES,DFILT,00036,3" << "PKSV,RES,DFILT,00081" << true
                                      << "dfilt=9 nm;dfiltOutputs=true/true";
    QTest::newRow("dfilt range not a number") << REQ_DFILT << "" << "PKSV,RES,DFILT,0x036,3" << false << "dfilt=no Filter";
    QTest::newRow("cpa on") << REQ_CPA << "" << "PKSV,RES,CPA,0050,030,1" << true
                            << "cpa=50|0.5 nm|926 meter|30|30 minutes|CPA-Alarm ON|true";
    QTest::newRow("cpa off") << REQ_CPA << "PKSV,RES,CPA,0050,030,1" << "PKSV,RES,CPA,0027,006,0" << true
                             << "cpa=27|0.27 nm|500 meter|6|6 minutes|CPA-Alarm OFF|false";
    QTest::newRow("cpa one mile") << REQ_CPA << "" << "PKSV,RES,CPA,0100,010,0" << true
                                  << "cpa=100|1 nm|1852 meter|10|10 minutes|CPA-Alarm OFF|false";
    QTest::newRow("cpa broken time") << REQ_CPA << "" << "PKSV,RES,CPA,0050,0x0,1" << false << "cpa=0|||0||CPA-Alarm OFF|false";
    QTest::newRow("anchor by switch") << REQ_ANCHOR << "" << "PKSV,RES,ANCHOR,0055,0,1" << true
                                      << "anchor=5|55 meter|180 feet|false|ALARM ON|true|1";
    QTest::newRow("anchor enabled") << REQ_ANCHOR << "" << "PKSV,RES,ANCHOR,0100,1,0" << true
                                    << "anchor=10|100 meter|328 feet|true|ALARM ON|true|0";
    QTest::newRow("anchor off") << REQ_ANCHOR << "PKSV,RES,ANCHOR,0100,1,1" << "PKSV,RES,ANCHOR,0030,0,0" << true
                                << "anchor=3|30 meter|98 feet|false|ALARM OFF|false|0";
    QTest::newRow("switch anchor") << REQ_SWH << "" << "PKSV,RES,SWITCH,1" << true << "switch=Anchor-Alarm (On/Off)";
    QTest::newRow("sm software") << REQ_SIL << "" << "PKSV,RES,SM,1,0" << true << "silent=Rx-Only|true|false";
    QTest::newRow("sm hardware") << REQ_SIL << "PKSV,RES,SM,1,0" << "PKSV,RES,SM,0,1" << true
                                 << "silent=Transmit ON|false|true";
    QTest::newRow("hook prop/ais") << REQ_HOOK << "" << "PKSV,RES,HOOK,1,2006,2087,0" << true
                                   << "hook=1|+2006|156.300 MHz|-2087|161.975 MHz|+false";
    QTest::newRow("hook prop/prop") << REQ_HOOK << "" << "PKSV,RES,HOOK,2,1001,3007,1" << true
                                    << "hook=2|+1001|156.050 MHz|+3007|155.550 MHz|+true";
    QTest::newRow("hook ais/ais hides channels") << REQ_HOOK << "PKSV,RES,HOOK,2,1001,3007,1"
                                                 << "PKSV,RES,HOOK,0,1001,3007,1" << true
                                                 << "hook=0|-1001|156.050 MHz|-3007|155.550 MHz|-true";
    QTest::newRow("gps force ext") << REQ_DEMO << "" << "PKSV,RES,GPS_FORCE_EXT,1" << true << "demo=true";
    QTest::newRow("other keyword is not the answer") << REQ_CPA << "" << "PKSV,RES,ANCHOR,0055,0,1" << false
                                                     << "anchor=0|||false|Alarm OFF|false|0";
    QTest::newRow("talker of ver not tested") << REQ_VER << "" << "GPVER,1,1,SN7,B,3.1,2" << true << "version=SN7/3.1/2";
}

void TestParsers::answer()
{
    QFETCH(TScanStatus, status);
    QFETCH(QString, before);
    QFETCH(QString, body);
    QFETCH(bool, taken);
    QFETCH(QString, expect);

    MainPages pages;
    UnitStatic records;
    ReplyParsers parsers(pages, records);
    Probe probe{pages, records, {}};
    parsers.setCaption = [&](const QString& c) { probe.caption = c; };
    if (!before.isEmpty()) {
        QVERIFY(parsers.takeAwaitedAnswer(status, LinkFixture::reply(before) + "\r"));
        probe.caption.clear();
    }
    // Serial lines keep their CR; the parsers must not care.
    QCOMPARE(parsers.takeAwaitedAnswer(status, LinkFixture::reply(body) + "\r"), taken);
    for (const QString& pair : expect.split(';')) {
        const QString key = pair.section('=', 0, 0);
        QCOMPARE(key + "=" + probe.value(key), pair);
    }
}

void TestParsers::checkMarkAfterAnswer()
{
    MainPages pages;
    UnitStatic records;
    ReplyParsers parsers(pages, records);
    parsers.Glyph_Haken_Datei = QStringLiteral("/somewhere/OK_Haken.bmp");
    QVERIFY(parsers.takeAwaitedAnswer(REQ_CPA, LinkFixture::reply("PKSV,RES,CPA,0050,030,1")));
    QCOMPARE(pages.Cpa->BitBtn_ProgramCPA->property("markFile").toString(), parsers.Glyph_Haken_Datei);
    QVERIFY(parsers.takeAwaitedAnswer(REQ_ANCHOR, LinkFixture::reply("PKSV,RES,ANCHOR,0055,0,1")));
    QCOMPARE(pages.Anchor->BitBtn_ProgramAnchor->property("markFile").toString(), parsers.Glyph_Haken_Datei);
}

QTEST_MAIN(TestParsers)
#include "tst_parsers.moc"
