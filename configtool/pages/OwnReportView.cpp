/*
 * Adds the view of the device's own transmitted reports to a page that it is given, without being
 * a widget itself. The constructor creates the group boxes and labels as children of that page and
 * keeps pointers to the ones that change. Position and static data replies each fill their own
 * group, a third kind refreshes only the two time lines, and raw lines collect in a hidden memo.
 * The time labels are thus written from two places, and the latest reply wins.
 */
#include "OwnReportView.h"

#include <QGroupBox>

namespace {
QLabel* label(const QString& text, QWidget* parent, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 17);
    // Plain text shows every character as it is, so the "<" in "< 2 knots" or in a received name
    // is never taken for markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A caption and its value label in one row.
QLabel* row(const QString& caption, const QString& start, QWidget* group, int y, int valueX = 130)
{
    // The caption ends just before the value column: it starts at 8 with width 120 and stops at
    // 128, while the value begins at 130.
    label(caption, group, 8, y, valueX - 10);
    QLabel* v = label(start, group, valueX, y, 200);
    v->setAccessibleName(caption);
    return v;
}
} // namespace

// Being a child of the page, this object is deleted with it, as are the labels it points to. It
// therefore has to be created with new, or destroyed before the page.
OwnReportView::OwnReportView(QWidget& page) : QObject(&page)
{
    const QString dash = QStringLiteral("-");
    auto* pos = new QGroupBox(QStringLiteral("Last Transmit Position Report"), &page);
    pos->setGeometry(8, 72, 340, 180);
    Label_Msg18_MMSI = row(QStringLiteral("MMSI"), dash, pos, 20);
    Label_Msg18_Lat = row(QStringLiteral("Latitude"), dash, pos, 39);
    Label_Msg18_Lon = row(QStringLiteral("Longitude"), dash, pos, 58);
    Label_Msg18_PA = row(QStringLiteral("Position Accuracy"), dash, pos, 77);
    Label_Msg18_COG = row(QStringLiteral("Course over ground"), dash, pos, 96);
    Label_Msg18_SOG = row(QStringLiteral("Speed over ground"), dash, pos, 115);
    Label_Msg18_Chan = row(QStringLiteral("TX Channel"), dash, pos, 134);
    Label_Msg18_Time = row(QStringLiteral("Last Transmission"), QStringLiteral("Standby"), pos, 153);

    auto* stat = new QGroupBox(QStringLiteral("Last Transmit Statitc Data"), &page);
    stat->setGeometry(356, 72, 336, 218);
    Label_Msg24_MMSI = row(QStringLiteral("MMSI"), dash, stat, 20);
    Label_Msg24_Name = row(QStringLiteral("Ship's Name"), dash, stat, 39);
    Label_Msg24_Type = row(QStringLiteral("Type of Ship"), dash, stat, 58);
    Label_Msg24_VendID = row(QStringLiteral("VendorID"), dash, stat, 77);
    Label_Msg24_CallSign = row(QStringLiteral("Call Sign"), dash, stat, 96);
    label(QStringLiteral("Dimensions"), stat, 8, 115, 110);
    // Addresses of the members, so that the loop can store each new label in its own field. The
    // order must match the letters below.
    QLabel** dims[] = {&Label_Msg24_DimA, &Label_Msg24_DimB, &Label_Msg24_DimC, &Label_Msg24_DimD};
    const char* letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        // Lays the four out in two columns and two rows: i % 2 picks the column, i / 2 the row. A
        // is at (130, 115), B at (230, 115), C at (130, 134) and D at (230, 134), each with its
        // value 16 to the right.
        label(QLatin1String(letters[i]), stat, 130 + (i % 2) * 100, 115 + (i / 2) * 19, 14);
        *dims[i] = label(dash, stat, 146 + (i % 2) * 100, 115 + (i / 2) * 19, 82);
        (*dims[i])->setAccessibleName(QStringLiteral("Dimension ") + QLatin1String(letters[i]));
    }
    Label_Msg24_Chan = row(QStringLiteral("TX Channel"), dash, stat, 160);
    Label_Msg24_Time = row(QStringLiteral("Last Transmission"), QStringLiteral("Standby"), stat, 179);

    auto* schedule = new QGroupBox(QStringLiteral("Transmission Schedule"), &page);
    schedule->setGeometry(8, 296, 684, 140);
    // Everything in this group is fixed reference text. No reply changes it, so the labels are not
    // kept in members.
    label(QStringLiteral("Information presented is for reference only."), schedule, 8, 20, 400);
    label(QStringLiteral("Actual transmission times may vary depending on local conditions."), schedule, 8, 38, 450);
    auto* reports = new QGroupBox(QStringLiteral("Positons Report"), schedule);
    reports->setGeometry(8, 56, 300, 76);
    label(QStringLiteral("Vessel Speed"), reports, 8, 18, 120);
    label(QStringLiteral("Reporting Interval"), reports, 150, 18, 140);
    label(QStringLiteral("< 2 knots"), reports, 8, 37, 120);
    label(QStringLiteral("3 minutes"), reports, 150, 37, 140);
    label(QStringLiteral("> 2 knots"), reports, 8, 56, 120);
    label(QStringLiteral("30 seconds"), reports, 150, 56, 140);
    auto* staticData = new QGroupBox(QStringLiteral("Static Data"), schedule);
    staticData->setGeometry(320, 56, 200, 76);
    label(QStringLiteral("Every 6 minutes"), staticData, 8, 18, 180);

    // Right of the normal page area, shown by the service functions' raw-data view.
    auto* vdoCaption = new QLabel(QStringLiteral("VDO:"), &page);
    vdoCaption->setGeometry(705, 30, 120, 16);
    vdoCaption->hide();
    vdoCaption->setProperty("rawData", true);
    Memo_VDO = new QPlainTextEdit(&page);
    Memo_VDO->setGeometry(705, 46, 300, 300);
    Memo_VDO->setReadOnly(true);
    // Lines are only ever appended, so this limit is what bounds the memory used in a long
    // session. Beyond 10000 lines the oldest are dropped.
    Memo_VDO->setMaximumBlockCount(10000);
    Memo_VDO->setAccessibleName(QStringLiteral("VDO:"));
    Memo_VDO->hide();
    Memo_VDO->setProperty("rawData", true);
}

// A position reply is complete: it overwrites all eight values of the group, so nothing from an
// earlier report is left beside new data.
void OwnReportView::show(const Reply::OwnPosition& v)
{
    Label_Msg18_Chan->setText(v.channel);
    Label_Msg18_MMSI->setText(v.mmsi);
    Label_Msg18_SOG->setText(v.sog);
    Label_Msg18_PA->setText(v.accuracy);
    Label_Msg18_Lon->setText(v.lon);
    Label_Msg18_Lat->setText(v.lat);
    Label_Msg18_COG->setText(v.cog);
    Label_Msg18_Time->setText(v.time);
}

// A static report may carry only some of the fields, as AIS message 24 is sent in two parts.
// Channel, MMSI and time are written on every reply, the rest only where present. A reply with
// just a name leaves the call sign and dimensions from before.
void OwnReportView::show(const Reply::OwnStatic& v)
{
    Label_Msg24_Chan->setText(v.channel);
    Label_Msg24_MMSI->setText(v.mmsi);
    const std::pair<const std::optional<QString>*, QLabel*> fields[] = {{&v.name, Label_Msg24_Name},
        {&v.type, Label_Msg24_Type}, {&v.vendorId, Label_Msg24_VendID}, {&v.callSign, Label_Msg24_CallSign},
        {&v.a, Label_Msg24_DimA}, {&v.b, Label_Msg24_DimB}, {&v.c, Label_Msg24_DimC}, {&v.d, Label_Msg24_DimD}};
    for (const auto& [value, l] : fields)
        if (*value)
            l->setText(**value);
    Label_Msg24_Time->setText(v.time);
}

// Updates the time lines of both groups without touching the report values, so the ages can move
// on while no new report arrives.
void OwnReportView::show(const Reply::OwnReportAges& v)
{
    Label_Msg18_Time->setText(v.msg18);
    Label_Msg24_Time->setText(v.msg24);
}

// Appends even while the memo is hidden, so earlier lines are already there when the raw-data view
// is opened.
void OwnReportView::show(const Reply::OwnReportLine& v) { Memo_VDO->appendPlainText(v.payload); }
