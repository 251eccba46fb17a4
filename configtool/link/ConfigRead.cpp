#include "ConfigRead.h"

#include "DeviceCommands.h"
#include "DeviceLink.h"
#include "Dialogs.h"
#include "MainPages.h"

namespace {

using namespace DeviceCommands;

struct ReadStep {
    int step;
    QString body;
    TScanStatus request;
    int setTries;
    int pauseAfterFirstSend;
    const char* error; // nullptr: the step is skipped when its retries are used up
};

// Steps 4 to 12 share the retry budget that step 3 leaves.
const ReadStep ReadSteps[] = {
    {2, QuerySSD, REQ_SSD, 3, 200, "No SSD response from Brelix2.\r\nTry to connect again."},
    {3, QueryVSD, REQ_VSD, 3, 0, "No VSD response from Brelix2.\r\nTry to connect again."},
    {4, get(Keyword::MMSI), REQ_MMSI, 0, 0, "No MMSI response from Brelix2.\r\nTry to connect again."},
    {5, QueryVER, REQ_VER, 0, 0, "No VER response from Brelix2.\r\nTry to connect again."},
    {6, get(Keyword::NMEASPD), REQ_BAUD, 0, 0, "No Baud response from Brelix2.\r\nTry to connect again."},
    {7, get(Keyword::MUX), REQ_MUX, 0, 0, nullptr},
    {8, get(Keyword::ALM), REQ_ALM, 0, 0, nullptr},
    {9, get(Keyword::VSWR), REQ_VSWR, 0, 0, nullptr},
    {10, get(Keyword::DFILT), REQ_DFILT, 0, 0, nullptr},
    {11, get(Keyword::CPA), REQ_CPA, 0, 0, "No CPA response from Brelix2.\r\nTry to connect again."},
    {12, get(Keyword::GPSCONF), REQ_GPS, 0, 0, "No GPS-CFG response from Brelix2.\r\nTry to connect again."},
};

// GPS output code of the radio group items "All", "Norm", "None".
int gpsCode(int itemIndex) { return itemIndex == 0 ? 3 : itemIndex == 1 ? 2 : 0; }

} // namespace

ConfigRead::ConfigRead(const LinkParts& parts) : m_parts(parts)
{
    m_parts.machine.registerSteps(0, 0, [this] { step0(); });
    m_parts.machine.registerSteps(2, 12, [this] { readStep(m_parts.records.Scan.Schritt); });
    m_parts.machine.registerSteps(13, 13, [this] { step13(); });
    m_parts.machine.registerSteps(14, 14, [this] { step14(); });
}

void ConfigRead::next(int step)
{
    m_parts.records.Scan.Schritt = step;
    m_parts.machine.StartTimerScan(100, ScanStart);
}

void ConfigRead::fail(const char* text)
{
    m_parts.dialogs.error(QStringLiteral("Error"), QString::fromLatin1(text));
    next(0);
}

void ConfigRead::readStep(int step)
{
    const ReadStep& s = ReadSteps[step - 2];
    StaticPage& page = *m_parts.pages.Static;
    page.ProgressBar_Connect->setValue(step);

    ScanMachine::RequestStep r;
    r.body = s.body;
    r.request = s.request;
    r.setTries = s.setTries;
    r.pauseAfterFirstSend = s.pauseAfterFirstSend;
    r.onReply = [&] {
        if (step == 10)
            page.GroupBox_DFilt->show();
        next(step + 1);
    };
    r.onTriesUsedUp = [&] {
        if (s.error)
            return fail(s.error);
        switch (step) {
        case 7:
            page.RadioGroup_MUX->setItemIndex(0);
            break;
        case 8:
            m_parts.pages.Diag->RadioGroup_Alarm->setItemIndex(0);
            break;
        case 9:
            m_parts.pages.Diag->CheckBox_VSWR_Off->setChecked(false);
            break;
        case 10:
            page.ComboBox_DFilt->setCurrentIndex(0);
            page.GroupBox_DFilt->hide();
            break;
        }
        next(step + 1);
    };
    m_parts.machine.runRequestStep(r);
}

void ConfigRead::step13()
{
    m_parts.pages.Static->ProgressBar_Connect->setValue(13);
    const TScanStatus status = m_parts.records.Scan.Status;
    if (status == ScanStart) {
        m_parts.link.SendNMEA(debug(Report::ADC, true));
        m_parts.time.pause(200);
        m_parts.link.SendNMEA(debug(Report::LED, true));
        m_parts.time.pause(200);
        m_parts.link.SendNMEA(debug(Report::SD, true));
        m_parts.machine.StartTimerScan(100, ScanOn);
    } else if (status == ScanOn || status == ScanOK) {
        m_parts.link.SendNMEA(get(Keyword::SD));
        next(14);
    }
}

void ConfigRead::step14()
{
    m_parts.pages.Static->ProgressBar_Connect->setValue(14);
    const TScanStatus status = m_parts.records.Scan.Status;
    if (status == ScanStart) {
        TDUT_Status& dut = m_parts.records.DUT_Status;
        dut.GPS_Output_1 = gpsCode(m_parts.pages.Static->RadioGroup_GPS_Out1->itemIndex());
        dut.GPS_Output_2 = gpsCode(m_parts.pages.Static->RadioGroup_GPS_Out2->itemIndex());
        m_parts.records.GpsOutputsStored = true;
        m_parts.link.SendNMEA(setGpsConf(3, 3));
        m_parts.machine.StartTimerScan(100, ScanOn);
    } else if (status == ScanOn || status == ScanOK) {
        m_parts.link.SendNMEA(get(Keyword::LED));
        next(0);
        if (restartOwnReportAges)
            restartOwnReportAges();
        m_parts.records.Suppress_AIVD = false;
    }
}

void ConfigRead::step0()
{
    m_parts.pages.Static->BitBtn_Save->setEnabled(true);
    m_parts.pages.Static->BitBtn_Disconnect->setEnabled(true);
}
