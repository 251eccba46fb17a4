#include "ReplyParsers.h"

#include "MainPages.h"
#include "NmeaFraming.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

using NmeaFraming::hasAt;

namespace {

// Characters from..to inclusive; empty or short when the line is shorter.
QString mid(const QString& line, int from, int to) { return line.mid(from, to - from + 1); }

QChar at(const QString& line, int pos) { return pos < line.size() ? line.at(pos) : QChar(); }

// A field of decimal digits only, as the answers carry them.
bool number(const QString& text, int* value)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    *value = text.toInt();
    return true;
}

bool digitAt(const QString& line, int pos, int* value) { return number(QString(at(line, pos)), value); }

// Text from `from` up to, not including, the first "@", the end of the line or `stop`.
QString padded(const QString& line, int from, int stop)
{
    QString text = line.mid(from, stop - from);
    const qsizetype fill = text.indexOf(QLatin1Char('@'));
    return fill < 0 ? text : text.left(fill);
}

// The field split used for VER: cut at "," and "*", skip blanks at field starts, drop empties.
QStringList splitFields(const QString& text)
{
    QStringList fields;
    static const QRegularExpression separators(QStringLiteral("[,*]"));
    for (QString f : text.split(separators)) {
        while (!f.isEmpty() && f.front().isSpace())
            f.remove(0, 1);
        if (!f.isEmpty())
            fields << f;
    }
    return fields;
}

QString shortest(double value) { return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest); }

void setDown(QToolButton* button, bool down, const QString& caption)
{
    button->setChecked(down);
    button->setText(caption);
}

} // namespace

ReplyParsers::ReplyParsers(MainPages& pages, UnitStatic& records) : m_pages(pages), m_records(records) { }

bool ReplyParsers::takeAwaitedAnswer(TScanStatus status, const QString& line)
{
    using Parser = bool (ReplyParsers::*)(const QString&);
    struct Rule {
        TScanStatus status;
        int pos;
        const char* text;
        Parser parser;
    };
    static const Rule rules[] = {
        {REQ_SSD, 1, "AISSD", &ReplyParsers::SSDPacket},
        {REQ_MMSI, 10, "MMSI,", &ReplyParsers::MMSIPacket},
        {REQ_VSD, 1, "AIVSD", &ReplyParsers::VSDPacket},
        {REQ_VER, 3, "VER,", &ReplyParsers::VERPacket},
        {REQ_BAUD, 10, "NMEASPD,", &ReplyParsers::SetBAUD_Values},
        {REQ_CPA, 10, "CPA,", &ReplyParsers::SetCPA_Values},
        {REQ_ANCHOR, 10, "ANCHOR,", &ReplyParsers::SetAnchor_Values},
        {REQ_DFILT, 10, "DFILT,", &ReplyParsers::SetDFilt_Values},
        {REQ_SWH, 10, "SWITCH,", &ReplyParsers::SetSwitch_Values},
        {REQ_HOOK, 10, "HOOK,", &ReplyParsers::SetHOOK_Values},
        {REQ_MUX, 10, "MUX,", &ReplyParsers::SetMUX_Values},
        {REQ_DEMO, 10, "GPS_FORCE_EXT,", &ReplyParsers::SetDEMO_Values},
        {REQ_ALM, 10, "ALM,", &ReplyParsers::SetALM_Values},
        {REQ_VSWR, 10, "VSWR,", &ReplyParsers::SetVSWR_Values},
        {REQ_SIL, 10, "SM,", &ReplyParsers::SetSIL_Values},
        {REQ_GPS, 10, "GPSCONF,", &ReplyParsers::SetGPS_Values},
    };
    if (status == ScanOn) // identification: any MMSI answer proves a transponder is there
        return hasAt(line, 10, QLatin1StringView("MMSI,"));
    for (const Rule& r : rules)
        if (r.status == status)
            return hasAt(line, r.pos, QLatin1StringView(r.text)) && (this->*r.parser)(line);
    return false;
}

bool ReplyParsers::MMSIPacket(const QString& line)
{
    if (line.size() < 24)
        return false;
    const QString mmsi = mid(line, 15, 23);
    m_pages.Static->Edit_MMSI->setText(mmsi);
    m_pages.Static->Edit_MMSI2->setText(mmsi);
    m_pages.Diag->Label_MMSI->setText(
        mmsi == QLatin1String("000000000") ? QStringLiteral("none") : QStringLiteral("OK"));
    return true;
}

bool ReplyParsers::SSDPacket(const QString& line)
{
    StaticPage& p = *m_pages.Static;
    p.Edit_ShipsName->setText(padded(line, 15, 35));
    p.Edit_CallSign->setText(padded(line, 7, 14));
    p.Edit_A->setText(mid(line, 36, 38));
    p.Edit_B->setText(mid(line, 40, 42));
    p.Edit_C->setText(mid(line, 44, 45));
    p.Edit_D->setText(mid(line, 47, 48));
    return true;
}

bool ReplyParsers::VSDPacket(const QString& line)
{
    QComboBox* types = m_pages.Static->ComboBox_Type;
    const QString code = mid(line, 8, 9);
    int match = 0;
    for (int i = 0; i < types->count(); ++i)
        if (types->itemText(i).left(2) == code)
            match = i;
    types->setCurrentIndex(match);
    return true;
}

bool ReplyParsers::VERPacket(const QString& line)
{
    const qsizetype start = std::max<qsizetype>(0, line.indexOf(QLatin1Char('$')));
    QString text = line.mid(start);
    if (const qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0)
        text.truncate(cr);
    const QStringList f = splitFields(text);
    if (f.size() < 7)
        return true;
    TOwnShip& own = m_records.OwnShip;
    own.SNO = f.at(3);
    own.SWver = f.at(5);
    own.HWver = f.at(6);
    int hw = 0;
    if (!number(own.HWver, &hw))
        return false;
    const bool sVariant = hw >= 8;
    if (setCaption)
        setCaption(
            sVariant ? QStringLiteral("Brelix2-S Programming Tool") : QStringLiteral("Brelix2 Programming-Tool"));
    m_pages.Static->BitBtn_Save->setText(
        sVariant ? QStringLiteral("Save to Brelix2-S") : QStringLiteral("Save to Brelix2"));
    return true;
}

bool ReplyParsers::SetBAUD_Values(const QString& line)
{
    if (line.size() < 19)
        return false;
    m_pages.Static->RadioGroup_Baud->setItemIndex(at(line, 18) == QLatin1Char('0') ? 0 : 1);
    return true;
}

bool ReplyParsers::SetMUX_Values(const QString& line)
{
    int baud = 0;
    if (!digitAt(line, 14, &baud))
        return false;
    StaticPage& p = *m_pages.Static;
    p.RadioGroup_MUX->setItemIndex(baud);
    if (line.size() < 20) { // the short answer carries no output flags
        p.GroupBox_MUX_Output->hide();
        return true;
    }
    p.GroupBox_MUX_Output->show();
    p.CheckBox_MUX_Plotter->setChecked(at(line, 16) != QLatin1Char('0'));
    p.CheckBox_MUX_USB->setChecked(at(line, 18) != QLatin1Char('0'));
    return true;
}

bool ReplyParsers::SetALM_Values(const QString& line)
{
    int alarm = 0;
    if (!digitAt(line, 14, &alarm))
        return false;
    m_pages.Diag->RadioGroup_Alarm->setItemIndex(alarm);
    return true;
}

bool ReplyParsers::SetVSWR_Values(const QString& line)
{
    if (line.size() < 16)
        return false;
    DiagPage& d = *m_pages.Diag;
    const bool off = at(line, 15) == QLatin1Char('1');
    d.CheckBox_VSWR_Off->setChecked(off);
    for (QWidget* w : {static_cast<QWidget*>(d.Label_FwdPwr_Caption), static_cast<QWidget*>(d.Label_FwdPwr),
             static_cast<QWidget*>(d.Label_RevPwr_Caption), static_cast<QWidget*>(d.Label_RevPwr)})
        w->setVisible(!off);
    return true;
}

bool ReplyParsers::SetGPS_Values(const QString& line)
{
    if (line.size() < 23)
        return false;
    // Answers: 0 = none, 1 or 2 = RMC only, anything else = all. Items: All, Norm, None.
    auto index = [](QChar c) {
        return c == QLatin1Char('0') ? 2 : (c == QLatin1Char('1') || c == QLatin1Char('2')) ? 1 : 0;
    };
    m_pages.Static->RadioGroup_GPS_Out1->setItemIndex(index(at(line, 20)));
    m_pages.Static->RadioGroup_GPS_Out2->setItemIndex(index(at(line, 22)));
    return true;
}

bool ReplyParsers::SetDFilt_Values(const QString& line)
{
    int r = 0;
    if (!number(mid(line, 16, 20), &r) || mid(line, 16, 20).size() != 5)
        return false;
    const bool withOutputs = at(line, 21) == QLatin1Char(',');
    int e = 0;
    if (withOutputs && !digitAt(line, 22, &e))
        return false;
    const double x = std::sqrt(static_cast<double>(r));
    int position = static_cast<int>(DistMatrix.size());
    for (int i = 0; i < static_cast<int>(DistMatrix.size()); ++i)
        if (x <= DistMatrix[i]) {
            position = i;
            break;
        }
    StaticPage& p = *m_pages.Static;
    p.ComboBox_DFilt->setCurrentIndex(position);
    if (withOutputs) {
        p.CheckBox_DFilt_NMEA_en->setChecked(false);
        p.CheckBox_DFilt_USB_en->setChecked(false);
        p.CheckBox_DFilt_NMEA_en->setChecked(e == 1 || e == 3);
        p.CheckBox_DFilt_USB_en->setChecked(e == 2 || e == 3);
    }
    return true;
}

bool ReplyParsers::SetCPA_Values(const QString& line)
{
    int d = 0, t = 0, e = 0;
    if (!number(mid(line, 14, 17), &d) || !number(mid(line, 19, 21), &t) || !digitAt(line, 23, &e))
        return false;
    CpaPage& c = *m_pages.Cpa;
    c.UpDown_CPA->setValue(d);
    c.UpDown_tCPA->setValue(t);
    c.Label_CPA_nm->setText(shortest(d / 100.0) + QStringLiteral(" nm"));
    c.Label_CPA_m->setText(QString::number(std::lround(d / 100.0 * 1852.0)) + QStringLiteral(" meter"));
    c.Label_tCPA->setText(QString::number(t) + QStringLiteral(" minutes"));
    setDown(c.SpeedButton_CPA_OnOff, e == 1, e == 1 ? QStringLiteral("CPA-Alarm ON") : QStringLiteral("CPA-Alarm OFF"));
    Controls::showMark(c.BitBtn_ProgramCPA, Glyph_Haken_Datei);
    return true;
}

bool ReplyParsers::SetAnchor_Values(const QString& line)
{
    int m = 0, e = 0, s = 0;
    if (!number(mid(line, 17, 20), &m) || !digitAt(line, 22, &e) || !digitAt(line, 24, &s))
        return false;
    m_records.DUT_Status.Anchor_Alarm_Switch = s;
    AnchorPage& a = *m_pages.Anchor;
    a.UpDown_Anchor->setValue(m / 10);
    a.Label_Anchor_m->setText(QString::number(m) + QStringLiteral(" meter"));
    a.Label_Anchor_ft->setText(QString::number(std::lround(m * 3.28)) + QStringLiteral(" feet"));
    a.SpeedButton_Anchor_en->setChecked(e == 1);
    if (s == 1 || e == 1) {
        a.Panel_Anchor->setText(QStringLiteral("ALARM ON"));
        a.Panel_Anchor->setColor(Qt::yellow);
    } else {
        a.Panel_Anchor->setText(QStringLiteral("ALARM OFF"));
        a.Panel_Anchor->setNormalColor();
    }
    Controls::showMark(a.BitBtn_ProgramAnchor, Glyph_Haken_Datei);
    return true;
}

bool ReplyParsers::SetSwitch_Values(const QString& line)
{
    int f = 0;
    if (!digitAt(line, 17, &f))
        return false;
    m_pages.Anchor->RadioGroup_Switch->setItemIndex(f);
    return true;
}

bool ReplyParsers::SetSIL_Values(const QString& line)
{
    int s = 0, h = 0;
    if (!digitAt(line, 13, &s) || !digitAt(line, 15, &h))
        return false;
    m_records.DUT_Status.SilMode_Hard = h == 1;
    setDown(
        m_pages.Sent->SpeedButton_Silent, s == 1, s == 1 ? QStringLiteral("Rx-Only") : QStringLiteral("Transmit ON"));
    return true;
}

bool ReplyParsers::SetHOOK_Values(const QString& line)
{
    int r = 0;
    if (!digitAt(line, 15, &r) || line.size() < 28)
        return false;
    AdminPage& a = *m_pages.Admin;
    a.RadioGroup_RxSelect->setItemIndex(r);
    const QString c1 = mid(line, 17, 20);
    const QString c2 = mid(line, 22, 25);
    a.CheckBox_PropFilter->setChecked(at(line, 27) != QLatin1Char('0'));
    for (int i = 0; i < a.ComboBox_Freq1->count(); ++i) {
        if (a.ComboBox_Freq1->itemText(i) == c1) {
            a.ComboBox_Freq1->setCurrentIndex(i);
            a.Label_Freq1->setText(a.ITU_Freq_StrList.value(i) + QStringLiteral(" MHz"));
        }
        if (a.ComboBox_Freq2->itemText(i) == c2) {
            a.ComboBox_Freq2->setCurrentIndex(i);
            a.Label_Freq2->setText(a.ITU_Freq_StrList.value(i) + QStringLiteral(" MHz"));
        }
    }
    const int selection = a.RadioGroup_RxSelect->itemIndex();
    a.ComboBox_Freq1->setVisible(selection >= 1);
    a.Label_Freq1->setVisible(selection >= 1);
    a.CheckBox_PropFilter->setVisible(selection >= 1);
    a.ComboBox_Freq2->setVisible(selection >= 2);
    a.Label_Freq2->setVisible(selection >= 2);
    Controls::showMark(a.BitBtn_Program, Glyph_Haken_Datei);
    return true;
}

bool ReplyParsers::SetDEMO_Values(const QString& line)
{
    if (line.size() < 25)
        return false;
    m_pages.Admin->CheckBox_Demo->setChecked(at(line, 24) == QLatin1Char('1'));
    return true;
}
