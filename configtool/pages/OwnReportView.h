#pragma once
// The groups of the "Sent data" page that show the own transmissions: the last position report,
// the last static data report, the fixed transmission schedule, and the hidden log Memo_VDO.

#include "DeviceReplies.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

class OwnReportView : public QObject {
    Q_OBJECT
public:
    // Builds the groups on `page`.
    explicit OwnReportView(QWidget& page);

    QLabel *Label_Msg18_MMSI, *Label_Msg18_Lat, *Label_Msg18_Lon, *Label_Msg18_PA, *Label_Msg18_COG,
        *Label_Msg18_SOG, *Label_Msg18_Chan, *Label_Msg18_Time;
    QLabel *Label_Msg24_MMSI, *Label_Msg24_Name, *Label_Msg24_Type, *Label_Msg24_VendID, *Label_Msg24_CallSign,
        *Label_Msg24_DimA, *Label_Msg24_DimB, *Label_Msg24_DimC, *Label_Msg24_DimD, *Label_Msg24_Chan,
        *Label_Msg24_Time;
    // The own payloads; it keeps the last 10,000 lines.
    QPlainTextEdit* Memo_VDO;

    void show(const Reply::OwnPosition& v);
    void show(const Reply::OwnStatic& v);
    void show(const Reply::OwnReportAges& v);
    void show(const Reply::OwnReportLine& v);
};
