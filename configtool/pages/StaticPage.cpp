/*
 * Builds the main settings page at fixed pixel positions, paints its two pictures and puts the
 * device's replies into the controls. The constructor runs the four build steps first and connects
 * the link choice last, because that handler touches controls from several steps. Data from the
 * device comes in through the show overloads, many of which pass on list positions, so the order
 * of the item texts is part of the contract. User actions leave through the two signals or through
 * the public controls, which other code can connect to directly.
 */
#include "StaticPage.h"

#include "SettingUnits.h"
#include "SettingsLists.h"
#include "VectorPicture.h"

#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The transponder's factory LAN address (a private address, like the units leave the factory).
const char* const FactoryLanAddress = "192.168.1.200";

QGroupBox* group(const QString& caption, const QRect& r, QWidget* parent)
{
    auto* g = new QGroupBox(caption, parent);
    g->setGeometry(r);
    return g;
}

// Returns the widget in its own type, so a control can be created, placed and stored in its member
// in one statement.
template <typename W> W* place(W* w, int x, int y, int wd, int ht)
{
    w->setGeometry(x, y, wd, ht);
    return w;
}

// The same text goes to the tool tip beside the pointer and to the status bar of the window.
void hint(QWidget* w, const QString& text)
{
    w->setToolTip(text);
    w->setStatusTip(text);
}

// A text in its box, made smaller where the font is too wide for it, so it never runs into the
// drawing beside it.
void fittedText(QPainter& p, const QRectF& box, int flags, const QString& text)
{
    // Only the width is fitted, not the height. The size shrinks by the ratio of box to text: a 12
    // point text 240 units wide in a box of 180 is drawn at 12 * 180 / 240 = 9 points. pointSizeF
    // is -1 for a font set in pixels, hence the second branch; there the result is cut down to a
    // whole number and kept at 1 or more, as a pixel size of 0 is not valid.
    const QFont font = p.font();
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    if (wide > box.width()) {
        QFont smaller = font;
        if (font.pointSizeF() > 0)
            smaller.setPointSizeF(font.pointSizeF() * box.width() / wide);
        else
            smaller.setPixelSize(std::max(1, int(font.pixelSize() * box.width() / wide)));
        p.setFont(smaller);
    }
    p.drawText(box, flags, text);
    // Puts the full size back, so one long text does not shrink those drawn after it.
    p.setFont(font);
}

// The device with its two NMEA outputs and its supply, in design units of 258 x 84.
void drawConnection(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 258, 84), Qt::white);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(225, 235, 245));
    p.drawRoundedRect(QRectF(2, 8, 56, 68), 4, 4);
    p.setPen(Qt::black);
    fittedText(p, QRectF(4, 8, 52, 68), Qt::AlignCenter, QStringLiteral("Brelix2"));
    // Each y is the height of a port's line on the device's right edge, which lies at x = 2 + 56 =
    // 58. A null second text marks a port with a single line of text.
    const struct {
        qreal y;
        QColor colour;
        const char* first;
        const char* second;
    } ports[] = {{16, QColor(0, 90, 170), "Output 1: NMEA 0183,", "4800 or 38400 baud"},
        {44, QColor(0, 130, 60), "Output 2: NMEA 0183, USB,", "WiFi, NMEA 2000, 38400 baud"},
        {72, QColor(190, 40, 40), "Supply: 12/24 V", nullptr}};
    for (const auto& port : ports) {
        p.setPen(QPen(port.colour, 2.5));
        p.drawLine(QPointF(58, port.y), QPointF(72, port.y));
        p.setBrush(port.colour);
        p.drawEllipse(QPointF(72, port.y), 2, 2);
        p.setPen(Qt::black);
        // Centres the text on the port's line. Two rows of 13 units start 13 above it, so y = 16
        // gives rows from 3 to 16 and from 16 to 29; a single row starts 6.5 above, so y = 72
        // gives 65.5 to 78.5.
        const qreal top = port.second ? port.y - 13 : port.y - 6.5;
        fittedText(p, QRectF(77, top, 180, 13), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(port.first));
        if (port.second)
            fittedText(p, QRectF(77, top + 13, 180, 13), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(port.second));
    }
}

// The vessel outline with the dimensions A to D measured from the GPS antenna, in design units
// of 180 x 70; the antenna sits where the service square lies over the picture.
void drawVessel(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 180, 70), Qt::white);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(235, 235, 235));
    // The bow is the point at the right, (172, 35), so port is the upper side and starboard the
    // lower one.
    const QPointF hull[] = {{10, 20}, {140, 20}, {172, 35}, {140, 50}, {10, 50}};
    p.drawPolygon(hull, 5);
    const QPointF antenna(100, 30);
    // Dimension lines: A to the bow, B to the stern, C to port, D to starboard.
    p.setPen(QPen(Qt::darkBlue, 1));
    // A and B share the end x = 100 and C and D share y = 30, the antenna's coordinates. A and B
    // together therefore span the hull's length, from 10 to 172, and C and D its width, from 20 to
    // 50.
    p.drawLine(QPointF(100, 12), QPointF(172, 12));
    p.drawLine(QPointF(10, 12), QPointF(100, 12));
    p.drawLine(QPointF(126, 20), QPointF(126, 30));
    p.drawLine(QPointF(126, 30), QPointF(126, 50));
    p.setPen(QPen(Qt::darkBlue, 0.8, Qt::DashLine));
    // The dimension lines are drawn beside the antenna, so dashed lines tie the points where they
    // meet back to it. If the antenna moves, those points must move too.
    p.drawLine(QPointF(100, 12), antenna);
    p.drawLine(antenna, QPointF(126, 30));
    const struct {
        const char* name;
        QPointF at;
    } boxes[] = {{"A", {136, 12}}, {"B", {55, 12}}, {"C", {134, 25}}, {"D", {134, 42}}};
    // The letter boxes take the font's height as their side, so they grow with the font. Each is
    // centred on its point; A sits at x = 136, halfway between 100 and 172.
    const qreal side = QFontMetricsF(p.font()).height();
    for (const auto& box : boxes) {
        const QRectF r(box.at - QPointF(side / 2, side / 2), QSizeF(side, side));
        p.setPen(QPen(Qt::darkBlue, 1));
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, QString::fromLatin1(box.name));
    }
    // Drawn after the dashed lines, so the mark covers their ends.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::red);
    p.drawEllipse(antenna, 3.5, 3.5);
    p.setPen(Qt::black);
    fittedText(p, QRectF(14, 23, 80, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("GPS antenna"));
    fittedText(p, QRectF(0, 54, 180, 15), Qt::AlignCenter, QStringLiteral("all dimensions in meters"));
}

} // namespace

StaticPage::StaticPage(QWidget* parent) : QWidget(parent)
{
    // These steps create the controls that the rest of the constructor and the show overloads use
    // without a null check.
    buildConnectionGroup();
    buildStaticGroup();
    buildPictures();
    buildOutputGroups();

    Panel_TCP_Events = place(new Panel(QString(), this), 705, 4, 260, 20);
    Memo_TCP_Events = place(new QPlainTextEdit(this), 705, 26, 260, 400);
    Memo_TCP_Events->setReadOnly(true);
    // A reading client logs all day long; the oldest lines go, like in the other memos.
    Memo_TCP_Events->setMaximumBlockCount(MaxTcpEventLines);
    Memo_TCP_Events->setAccessibleName(QStringLiteral("TCP events"));
    // A text edit gets its mouse events through its viewport, so a filter on the edit itself would
    // miss the presses.
    Memo_TCP_Events->viewport()->installEventFilter(this);
    // One connection covers both directions: the two radio buttons share a parent and exclude each
    // other, so choosing the COM port switches this one off and emits toggled as well.
    connect(RadioButton_TCPIP, &QRadioButton::toggled, this, &StaticPage::RadioButton_TCPIPClick);
}

// Also runs when code changes the choice, since toggled does not tell a click from a call. With
// TCP, Output 1 is set to item 1, "38400", and its group is hidden; going back to serial shows the
// group again but does not bring back the earlier rate. The signal goes out last, so receivers
// find the controls already switched.
void StaticPage::RadioButton_TCPIPClick()
{
    const bool tcp = RadioButton_TCPIP->isChecked();
    Edit_TCPIP->setEnabled(tcp);
    Edit_TCP_Port->setEnabled(tcp);
    ComboBox_Port->setEnabled(!tcp);
    RadioGroup_Baud->setVisible(!tcp);
    if (tcp)
        RadioGroup_Baud->setItemIndex(1);
    emit linkChoiceChanged(tcp);
}

bool StaticPage::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, which is valid only for mouse events. Returning
    // true keeps the press from the editor, while the release and the context menu event still
    // pass. The second press of a double click has a type of its own and is not reported.
    if (watched == Memo_TCP_Events->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        emit memoTcpEventsRightClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StaticPage::buildConnectionGroup()
{
    auto* g = group(QStringLiteral("Connection and Status"), {4, 2, 228, 196}, this);
    RadioButton_COM = place(new QRadioButton(QStringLiteral("Select serial COM port:"), g), 8, 18, 212, 18);
    // Set before the handler is connected, so the matching enabled states of the fields are set by
    // hand further down.
    RadioButton_COM->setChecked(true);
    ComboBox_Port = place(new QComboBox(g), 24, 38, 150, 22);
    ComboBox_Port->setEditable(true); // a typed device path (pseudo-terminal, Bluetooth port)
    // Text typed and confirmed with Enter stays in the field but is not added to the list.
    ComboBox_Port->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() is null until the box is editable, so setEditable must come first.
    ComboBox_Port->lineEdit()->setPlaceholderText(QStringLiteral("Select COM-Port"));
    ComboBox_Port->setAccessibleName(QStringLiteral("Select serial COM port:"));
    RadioButton_TCPIP = place(new QRadioButton(QStringLiteral("Select TCP/IP port:"), g), 8, 64, 212, 18);
    // The field is created before its caption, because the caption call takes the field as an
    // argument.
    Edit_TCPIP = new QLineEdit(QString::fromLatin1(FactoryLanAddress), g);
    place(Controls::caption(QStringLiteral("IP:"), Edit_TCPIP, g), 24, 86, 20, 20);
    place(Edit_TCPIP, 44, 86, 100, 20);
    Edit_TCP_Port = new QLineEdit(QStringLiteral("5101"), g);
    place(Controls::caption(QStringLiteral("Port:"), Edit_TCP_Port, g), 148, 86, 30, 20);
    place(Edit_TCP_Port, 176, 86, 44, 20);
    // Matches the COM port choice made above; RadioButton_TCPIPClick takes over from the first
    // change on.
    Edit_TCPIP->setEnabled(false);
    Edit_TCP_Port->setEnabled(false);
    BitBtn_Connect = place(new QPushButton(QStringLiteral("&Connect"), g), 8, 112, 104, 26);
    BitBtn_Disconnect = place(new QPushButton(QStringLiteral("&Disconnect"), g), 116, 112, 104, 26);
    // Both buttons start disabled, and this class does not enable them again.
    BitBtn_Connect->setEnabled(false);
    BitBtn_Disconnect->setEnabled(false);
    Panel_Connect = place(new Panel(QStringLiteral("Disconnected"), g), 8, 144, 212, 24);
    ProgressBar_Connect = place(new QProgressBar(g), 8, 172, 212, 16);
    ProgressBar_Connect->setTextVisible(false);
}

void StaticPage::buildStaticGroup()
{
    auto* g = group(QStringLiteral("Static Data"), {4, 200, 228, 196}, this);
    // Puts a caption 14 high above a field 20 high, so a row takes 34 and rows follow at steps of
    // 36: 16, 52, 88, 124. A caption gets at least 136, as it can be longer than its field: the
    // MMSI caption ends at 8 + 136 = 144, just before the repeat field at 148.
    auto row = [g](const QString& text, QWidget* w, int y, int width) {
        place(Controls::caption(text, w, g), 8, y, std::max(width, 136), 14);
        place(w, 8, y + 14, width, 20);
    };
    Edit_ShipsName = new QLineEdit(g);
    // The limit also holds for setText, so a longer name from a reply is cut to 20 characters.
    Edit_ShipsName->setMaxLength(20);
    row(QStringLiteral("Ship's Name (20 max)"), Edit_ShipsName, 16, 212);
    Edit_CallSign = new QLineEdit(g);
    Edit_CallSign->setMaxLength(7);
    row(QStringLiteral("Call Sign (7 max)"), Edit_CallSign, 52, 110);
    Edit_MMSI = new QLineEdit(g);
    Edit_MMSI->setMaxLength(9);
    hint(Edit_MMSI, QStringLiteral("ATTENTION: Enter carefully. Once saved to device you cannot change it anymore!"));
    row(QStringLiteral("MMSI Number (9 digits)"), Edit_MMSI, 88, 110);
    // A second entry of the number. This class does not compare the two fields; show for an MMSI
    // reply fills both alike.
    Edit_MMSI2 = new QLineEdit(g);
    Edit_MMSI2->setMaxLength(9);
    place(Controls::caption(QStringLiteral("repeat MMSI"), Edit_MMSI2, g), 148, 88, 74, 14);
    place(Edit_MMSI2, 148, 102, 74, 20);
    ComboBox_Type = new QComboBox(g);
    ComboBox_Type->addItems(shipTypes());
    // The index depends on the order of shipTypes(): an item inserted before it would change the
    // preset type.
    ComboBox_Type->setCurrentIndex(8); // "37 = Vessel - Pleasure craft"
    row(QStringLiteral("Vessel Type"), ComboBox_Type, 124, 212);
    BitBtn_Save = place(new QPushButton(QStringLiteral("Save to Brelix2"), g), 8, 164, 212, 26);
    BitBtn_Save->setEnabled(false);
}

void StaticPage::buildPictures()
{
    auto* how = group(QStringLiteral("How to connect"), {236, 2, 274, 150}, this);
    auto* wiring = place(new VectorPicture({258, 84}, drawConnection, how), 8, 18, 258, 84);
    wiring->setAccessibleName(QStringLiteral("Connection picture"));
    Panel_ProductLabel = place(new Panel(QStringLiteral("Brelix2"), how), 8, 106, 180, 36);
    Panel_ProductLabel->hide();
    // Invisible 65 x 65 squares: the top right corner of the connection picture, and over the
    // GPS antenna mark of the vessel picture.
    Shape_Terminal = place(new QWidget(how), 201, 18, 65, 65);

    auto* dim = group(QStringLiteral("Vessel dimensions and GPS Antenna location"), {236, 154, 274, 242}, this);
    auto* vessel = place(new VectorPicture({180, 70}, drawVessel, dim), 46, 18, 180, 70);
    vessel->setAccessibleName(QStringLiteral("Vessel dimensions picture"));
    // The antenna mark at (100, 30) in a picture placed at (46, 18) lies at (146, 48), about the
    // middle of this square. Moving the picture or the mark means moving the square too.
    Shape_Reset = place(new QWidget(dim), 114, 16, 65, 65);
    // A disabled widget does not handle mouse presses, so the square stays without effect until
    // other code enables it.
    Shape_Reset->setEnabled(false);
    using SettingUnits::DimBowStern;
    using SettingUnits::DimPortStarboard;
    // The table holds the addresses of the member pointers, so the loop can store each new field
    // in its member. The limits are references to the shared quantities, which keeps the printed
    // range in step with them.
    const struct {
        const char* name;
        QLineEdit** edit;
        const SettingUnits::Quantity& limits;
    } fields[] = {{"A", &Edit_A, DimBowStern}, {"B", &Edit_B, DimBowStern}, {"C", &Edit_C, DimPortStarboard},
        {"D", &Edit_D, DimPortStarboard}};
    // Rows start at 96, 124, 152 and 180; the last ends at 200, within the group's height of 242.
    int y = 96;
    for (const auto& f : fields) {
        *f.edit = new QLineEdit(dim);
        (*f.edit)->setMaxLength(3);
        hint(*f.edit, QStringLiteral("Dimension in full meter."));
        place(Controls::caption(QString::fromLatin1(f.name), *f.edit, dim), 40, y, 20, 20);
        place(*f.edit, 60, y, 60, 20);
        // "0-511 m"
        const QString range = QStringLiteral("%1-%2").arg(f.limits.min).arg(SettingUnits::label(f.limits, f.limits.max));
        place(new QLabel(range, dim), 128, y, 80, 20);
        y += 28;
    }
}

void StaticPage::buildOutputGroups()
{
    // The position in these lists is the value used by the replies and by setItemIndex: 0 is "All"
    // or "4800", 1 is "Norm" or "38400", 2 is "None". Reordering the texts would show a wrong
    // setting.
    const QStringList gps{QStringLiteral("All"), QStringLiteral("Norm"), QStringLiteral("None")};
    const QStringList bauds{QStringLiteral("4800"), QStringLiteral("38400")};
    const QString gpsHint = QStringLiteral("Norm=RMC only, All=RMC, GGA, GSV, VTG, GLL, and GSA");
    RadioGroup_GPS_Out1 = place(new RadioGroup(QStringLiteral("GPS -> Output  1"), gps, 3, this), 514, 2, 182, 40);
    RadioGroup_GPS_Out2 = place(new RadioGroup(QStringLiteral("GPS -> Output 2"), gps, 3, this), 514, 44, 182, 40);
    hint(RadioGroup_GPS_Out1, gpsHint);
    hint(RadioGroup_GPS_Out2, gpsHint);
    RadioGroup_Baud = place(new RadioGroup(QStringLiteral("Output 1 Baudrate"), bauds, 2, this), 514, 86, 182, 40);
    hint(RadioGroup_Baud, QStringLiteral("NMEA Baudrate (Output 1 only, [yellow,grey])"));
    RadioGroup_MUX = place(new RadioGroup(QStringLiteral("Multiplexer Baudrate"), bauds, 2, this), 514, 128, 182, 40);
    hint(RadioGroup_MUX, QStringLiteral("NMEA-Multiplexer Input Baudrate [MUX = Cable RS422 (yellow, brown)]"));

    GroupBox_DFilt = group(QStringLiteral("Target Filter"), {514, 170, 182, 68}, this);
    hint(GroupBox_DFilt,
        QStringLiteral("Only AIS-Targets within this range will be transferred to selected output. "
                       "[Unchecked = all targets transferred], see also Help"));
    ComboBox_DFilt = place(new QComboBox(GroupBox_DFilt), 8, 18, 88, 22);
    ComboBox_DFilt->addItems(rangeFilters());
    ComboBox_DFilt->setAccessibleName(QStringLiteral("Target Filter"));
    CheckBox_DFilt_NMEA_en = place(new QCheckBox(QStringLiteral("Output 1"), GroupBox_DFilt), 100, 16, 80, 20);
    CheckBox_DFilt_USB_en = place(new QCheckBox(QStringLiteral("Output 2"), GroupBox_DFilt), 100, 40, 80, 20);

    GroupBox_MUX_Output = group(QStringLiteral("Multiplexer data output to"), {514, 240, 182, 46}, this);
    hint(GroupBox_MUX_Output, QStringLiteral("Select destination, where multiplexer data should be transferred to"));
    CheckBox_MUX_Plotter = place(new QCheckBox(QStringLiteral("Output 1"), GroupBox_MUX_Output), 8, 18, 100, 20);
    CheckBox_MUX_USB = place(new QCheckBox(QStringLiteral("Output 2"), GroupBox_MUX_Output), 100, 18, 80, 20);
    // Both outputs are preset as checked; a Mux reply that shows the group replaces the preset.
    CheckBox_MUX_Plotter->setChecked(true);
    CheckBox_MUX_USB->setChecked(true);
}

// The lists live with the link logic: a settings profile is checked against them without a window.
const QStringList& StaticPage::shipTypes() { return SettingsLists::shipTypes(); }

// The range index of a target filter reply counts through this list, which also fills
// ComboBox_DFilt.
const QStringList& StaticPage::rangeFilters() { return SettingsLists::rangeFilters(); }

// Fills the repeat field too, so both entries agree after a reply. setText emits textChanged but
// not textEdited, which lets a handler tell this from typing.
void StaticPage::show(const Reply::Mmsi& v)
{
    Edit_MMSI->setText(v.mmsi);
    Edit_MMSI2->setText(v.mmsi);
}

void StaticPage::show(const Reply::StaticData& v)
{
    Edit_ShipsName->setText(v.shipsName);
    Edit_CallSign->setText(v.callSign);
    Edit_A->setText(v.a);
    Edit_B->setText(v.b);
    Edit_C->setText(v.c);
    Edit_D->setText(v.d);
}

void StaticPage::show(const Reply::ShipType& v)
{
    // The last item that starts with the code; the first item when none does.
    int match = 0;
    // Compares the first two characters and does not stop at a hit. Code "37" finds "37 = Vessel -
    // Pleasure craft"; a code longer than two characters matches nothing and leaves item 0.
    for (int i = 0; i < ComboBox_Type->count(); ++i)
        if (ComboBox_Type->itemText(i).left(2) == v.code)
            match = i;
    ComboBox_Type->setCurrentIndex(match);
}

// Changes only the button's caption, and leaves it alone when the reply does not tell the variant.
void StaticPage::show(const Reply::Version& v)
{
    if (v.sVariant)
        BitBtn_Save->setText(*v.sVariant ? QStringLiteral("Save to Brelix2-S") : QStringLiteral("Save to Brelix2"));
}

// Works while the TCP choice hides the group as well, and then replaces the rate set there.
void StaticPage::show(const Reply::OutputBaud& v) { RadioGroup_Baud->setItemIndex(v.index); }

// The rate is taken from each reply, but the group is touched only for Hidden or Shown; with
// another value its visibility and check marks stay. Hiding leaves the marks unchanged too.
void StaticPage::show(const Reply::Mux& v)
{
    RadioGroup_MUX->setItemIndex(v.baudIndex);
    if (v.group == Reply::Mux::Group::Hidden) {
        GroupBox_MUX_Output->hide();
    } else if (v.group == Reply::Mux::Group::Shown) {
        GroupBox_MUX_Output->show();
        CheckBox_MUX_Plotter->setChecked(v.outputs.output1);
        CheckBox_MUX_USB->setChecked(v.outputs.output2);
    }
}

void StaticPage::show(const Reply::GpsOutputs& v)
{
    RadioGroup_GPS_Out1->setItemIndex(v.output1);
    RadioGroup_GPS_Out2->setItemIndex(v.output2);
}

// The range is always set; the check boxes keep their state when the reply carries no outputs.
void StaticPage::show(const Reply::TargetFilter& v)
{
    ComboBox_DFilt->setCurrentIndex(v.rangeIndex);
    if (v.outputs) {
        // Both boxes are unchecked first, so their handlers see the answer's order of changes.
        CheckBox_DFilt_NMEA_en->setChecked(false);
        // A box that is already checked would emit nothing on setChecked(true). Unchecking it
        // first makes its handler see off and then on, with Output 1 before Output 2 in both
        // passes.
        CheckBox_DFilt_USB_en->setChecked(false);
        CheckBox_DFilt_NMEA_en->setChecked(v.outputs->output1);
        CheckBox_DFilt_USB_en->setChecked(v.outputs->output2);
    }
}

// Hiding the group keeps its range and check marks, so they come back unchanged when it is shown
// again.
void StaticPage::show(const Reply::TargetFilterGroup& v) { GroupBox_DFilt->setVisible(v.shown); }
