/*
 * Shows the device's health: status lines, LED lamps, error and warning lists, and hidden views
 * for raw data. The constructor builds all controls once, with start texts that stand until a
 * reply replaces them. After that each kind of reply has its own show() overload, which touches
 * just the controls it has data for, so replies may arrive in any order. Replies with optional
 * parts leave the old text in place where a part is absent. Lamps and raw views are held in arrays
 * whose index comes from the reply, so the order of creation matters.
 */
#include "DiagPage.h"

#include "ColumnFit.h"
#include "FontScale.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>

namespace {
// Makes a caption and a value side by side and returns the value label, the part that changes
// later. The caption is handed out only on request; the two power lines need it because show()
// hides captions and values together.
QLabel* line(const QString& caption, const QString& value, int y, QWidget* parent, QLabel** captionOut = nullptr)
{
    auto* c = new QLabel(caption, parent);
    c->setGeometry(8, y, 150, 18);
    auto* v = new QLabel(value, parent);
    v->setGeometry(160, y, 112, 18);
    v->setAccessibleName(caption);
    // Plain text keeps Qt from reading a value that contains markup characters, such as the start
    // text "> 10 m", as rich text.
    v->setTextFormat(Qt::PlainText);
    if (captionOut)
        *captionOut = c;
    return v;
}

// The two lists share the page's width as the window grows: the left one widens, the right one
// moves and widens by the other half.
QTableWidget* messageGrid(const QString& caption, int x, double share, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(x, 338, 200, 16);
    // The four numbers are the shares of the window's growth taken by the left, top, right and
    // bottom edges. Equal left and right shares move the caption without widening it.
    FontScale::follow(*label, {share, 0, share, 0});
    // Starts with one blank row, the same state that show() leaves for an empty message list.
    auto* grid = new QTableWidget(1, 3, parent);
    grid->setGeometry(x, 354, 340, 90);
    FontScale::follow(*grid, {share, 0, share + 0.5, 1});
    grid->setAccessibleName(caption);
    label->setBuddy(grid);
    // Titled columns: what the number and the seconds beside a text mean.
    grid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Text"), QStringLiteral("Life (s)")});
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(16);
    // The text takes what the number and the life leave; a text longer than that shows whole
    // as the cell's tooltip.
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Number and life are short and fixed in length: their font-scaled widths hold them.
    ColumnFit::fit(*grid, [](int column) { return column == 1 ? 200 : 40; });
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// Changes only the text role in a copy of the label's own palette, so its other colours stay as
// they are.
void setColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}
} // namespace

// The start colour is the palette's button colour, which show() also uses for an unlit lamp, so a
// new lamp looks switched off.
Shape::Shape(QWidget* parent) : QWidget(parent), m_brush(palette().color(QPalette::Button)) { resize(17, 17); }

void Shape::setBrush(const QColor& colour)
{
    m_brush = colour;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::gray);
    p.setBrush(m_brush);
    // The half-pixel inset lets the one-pixel outline run from 0 to 17 and so fit exactly into the
    // 17 x 17 widget.
    p.drawEllipse(QRectF(0.5, 0.5, 16, 16));
}

DiagPage::DiagPage(QWidget* parent) : QWidget(parent)
{
    auto* status = new QGroupBox(QStringLiteral("Hardware Status"), this);
    status->setGeometry(4, 2, 280, 332);
    Label_MMSI = line(QStringLiteral("Valid MMSI"), QStringLiteral("Not Programmed"), 18, status);
    Label_Fix = line(QStringLiteral("GPS position Fix"), QStringLiteral("No Fix"), 38, status);
    Label_GpsError = line(QStringLiteral("GPS Error"), QStringLiteral("> 10 m"), 58, status);
    Label_Satellites = line(QStringLiteral("Satellites in view/used"), QStringLiteral("0/0"), 78, status);
    Label_Transmitter = line(QStringLiteral("Transmitter"), QStringLiteral("Standby"), 98, status);
    Label_Receiver = line(QStringLiteral("Receiver"), QStringLiteral("Standby"), 118, status);
    Label_VoltIdle = line(QStringLiteral("Supply Voltage (Idle)"), QStringLiteral("-"), 138, status);
    Label_VoltTx = line(QStringLiteral("Supply Voltage (TX)"), QStringLiteral("-"), 158, status);
    Label_RSSI1 = line(QStringLiteral("RSSI 1"), QStringLiteral("-"), 178, status);
    Label_RSSI2 = line(QStringLiteral("RSSI 2"), QStringLiteral("-"), 198, status);
    Label_FwdPwr = line(QStringLiteral("TX Forward power"), QStringLiteral("-"), 218, status, &Label_FwdPwr_Caption);
    Label_RevPwr = line(QStringLiteral("TX Reverse power"), QStringLiteral("-"), 238, status, &Label_RevPwr_Caption);
    CheckBox_VSWR_Off = new QCheckBox(QStringLiteral("VSWR-Check  OFF"), status);
    CheckBox_VSWR_Off->setGeometry(8, 262, 150, 20);
    Button_VSWR_Save = new QPushButton(QStringLiteral("Save"), status);
    Button_VSWR_Save->setGeometry(160, 260, 80, 24);
    // Hidden until the box changes. The connection below drops the new state, as show() takes no
    // argument, so ticking and unticking both reveal the button.
    Button_VSWR_Save->hide();
    // The box's handler offers its "Save" button whenever the state changes.
    connect(CheckBox_VSWR_Off, &QCheckBox::toggled, Button_VSWR_Save, &QWidget::show);
    auto* sdCaption = new QLabel(QStringLiteral("SD-Card Status"), status);
    sdCaption->setGeometry(8, 294, 100, 18);
    Edit_SD_Status = new QLineEdit(status);
    // Wide enough for the longest state, "Undervoltage Shutdown".
    Edit_SD_Status->setGeometry(110, 292, 162, 22);
    Edit_SD_Status->setReadOnly(true);
    Edit_SD_Status->setAccessibleName(QStringLiteral("SD-Card Status"));

    RadioGroup_Alarm = new RadioGroup(
        QStringLiteral("NMEA alarm output to Plotter"), {QStringLiteral("yes"), QStringLiteral("no")}, 2, this);
    RadioGroup_Alarm->setGeometry(290, 2, 200, 42);

    auto* leds = new QGroupBox(QStringLiteral("LED Status"), this);
    leds->setGeometry(290, 48, 250, 196);
    // Top to bottom; the index is the LED bit.
    const std::pair<int, const char*> order[] = {{1, "All OK"}, {5, "RX"}, {6, "TX"}, {4, "RX Only"}, {0, "Warning"},
        {3, "Safety Related Message"}, {2, "Error"}, {7, "CPA-, Anchor- and  AIS-SART-Alarm"}};
    int y = 20;
    for (const auto& [bit, caption] : order) {
        // The table names each bit from 0 to 7 exactly once, which fills every slot that show()
        // later paints. Position follows the table, not the bit: bit 1 sits at y 20, bit 5 at y
        // 41, and bit 7 comes last at y 167.
        Shape_LED[static_cast<std::size_t>(bit)] = new Shape(leds);
        Shape_LED[static_cast<std::size_t>(bit)]->move(10, y);
        Shape_LED[static_cast<std::size_t>(bit)]->setAccessibleName(QLatin1String(caption));
        auto* c = new QLabel(QLatin1String(caption), leds);
        c->setGeometry(34, y, 210, 17);
        y += 21;
    }

    StringGrid_Errors = messageGrid(QStringLiteral("Error Messages"), 4, 0, this);
    // With share 0.5 this list moves by half of any extra width and grows by the other half. If
    // the window gains 100 pixels, the left list's right edge and this list's left edge both move
    // by 50, which keeps the gap between them.
    StringGrid_Warnings = messageGrid(QStringLiteral("Warning Messages"), 352, 0.5, this);

    // Right of the normal page area: the window must be widened to see them.
    const char* memoCaptions[] = {"GGA:", "GSV", "RMC", "TXT", "ALR"};
    for (int i = 0; i < 5; ++i) {
        auto* c = new QLabel(QLatin1String(memoCaptions[i]), this);
        c->setGeometry(705 + i * 130, 30, 120, 16);
        c->hide();
        // The property is the mark by which these widgets can be found as a group, so a new raw
        // view needs it on both caption and memo.
        c->setProperty("rawData", true); // shown by the service functions' raw-data view
        Label_Raw[static_cast<std::size_t>(i)] = c;
        Memo_Raw[static_cast<std::size_t>(i)] = new QPlainTextEdit(this);
        Memo_Raw[static_cast<std::size_t>(i)]->setGeometry(705 + i * 130, 46, 124, 300);
        Memo_Raw[static_cast<std::size_t>(i)]->setReadOnly(true);
        Memo_Raw[static_cast<std::size_t>(i)]->setAccessibleName(QLatin1String(memoCaptions[i]));
        Memo_Raw[static_cast<std::size_t>(i)]->hide();
        Memo_Raw[static_cast<std::size_t>(i)]->setProperty("rawData", true);
    }
    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(705, 2, 300, 24);
    Memo1->setReadOnly(true);
    Memo1->hide();
}

void DiagPage::show(const Reply::Mmsi& v)
{
    Label_MMSI->setText(v.programmed() ? QStringLiteral("OK") : QStringLiteral("none"));
}

void DiagPage::show(const Reply::AlarmOutput& v) { RadioGroup_Alarm->setItemIndex(v.index); }

// The reply decides the box, and only if it says so the visibility of the power lines too. Without
// powerLabels they stay as they were, shown or hidden.
void DiagPage::show(const Reply::Vswr& v)
{
    // If this changes the state, toggled is emitted just as for a click, and the "Save" button
    // appears.
    CheckBox_VSWR_Off->setChecked(v.checkOff);
    if (v.powerLabels)
        for (QWidget* w : {static_cast<QWidget*>(Label_FwdPwr_Caption), static_cast<QWidget*>(Label_FwdPwr),
                 static_cast<QWidget*>(Label_RevPwr_Caption), static_cast<QWidget*>(Label_RevPwr)})
            w->setVisible(!v.checkOff);
}

// Lights one lamp for each set bit and paints the rest unlit. A mask of 0x22 has bits 1 and 5 set,
// so "All OK" and "RX" turn green and the other six go out. The colours are listed by bit, not by
// place on the page.
void DiagPage::show(const Reply::Leds& v)
{
    static const QColor lit[8] = {Qt::yellow, QColor(0, 255, 0), Qt::red, Qt::yellow, Qt::yellow, QColor(0, 255, 0),
        QColor(0, 255, 0), Qt::red};
    // Read afresh on each reply, so a changed palette takes effect with the next one.
    const QColor off = palette().color(QPalette::Button);
    for (int bit = 0; bit < 8; ++bit)
        Shape_LED[static_cast<std::size_t>(bit)]->setBrush(v.mask & (1 << bit) ? lit[bit] : off);
}

// Writes only the measurements present in the reply. One ok flag colours both power values, red
// when it is false.
void DiagPage::show(const Reply::Adc& v)
{
    if (v.power) {
        Label_FwdPwr->setText(v.power->forward);
        Label_RevPwr->setText(v.power->reverse);
        for (QLabel* l : {Label_FwdPwr, Label_RevPwr})
            setColour(l, v.power->ok ? QColor(Qt::black) : QColor(Qt::red));
    }
    // The table pairs the address of each optional with its label. In the loop *value is the
    // optional to test and **value the text inside; the addresses hold only as long as the reply
    // does.
    const std::pair<const std::optional<QString>*, QLabel*> lines[] = {
        {&v.voltIdle, Label_VoltIdle}, {&v.voltTx, Label_VoltTx}, {&v.rssi1, Label_RSSI1}, {&v.rssi2, Label_RSSI2}};
    for (const auto& [value, label] : lines)
        if (*value)
            label->setText(**value);
}

void DiagPage::show(const Reply::SdCard& v) { Edit_SD_Status->setText(v.text()); }

void DiagPage::show(const Reply::Gps& v)
{
    Label_Satellites->setText(v.satellites);
    Label_Fix->setText(v.fix);
}

void DiagPage::show(const Reply::RawFields& v)
{
    // The memo number must be 0 to 4 and follows the caption order in the constructor, so 2 is
    // RMC. The new fields replace the old text rather than adding to it.
    Memo_Raw[static_cast<std::size_t>(v.memo)]->setPlainText(v.fields.join(QLatin1Char('\n')));
}

void DiagPage::show(const Reply::MessageList& v)
{
    QTableWidget* grid = v.errors ? StringGrid_Errors : StringGrid_Warnings;
    // Always one empty row at the end.
    grid->setRowCount(static_cast<int>(v.rows.size()) + 1);
    // Runs one step past the last message on purpose. Two messages give three rows, and at r = 2
    // filled is false, so blanks overwrite whatever that row held before.
    for (int r = 0; r <= v.rows.size(); ++r) {
        const bool filled = r < v.rows.size();
        const QString texts[3] = {filled ? v.rows[r].id : QString(), filled ? v.rows[r].text : QString(),
            filled ? QString::number(v.rows[r].life) : QString()};
        for (int c = 0; c < 3; ++c) {
            // Rows that were just added have no items yet and return null here. Items are made
            // once, then owned and reused by the table, while rows cut off by a shorter list take
            // theirs along.
            QTableWidgetItem* item = grid->item(r, c);
            if (!item)
                grid->setItem(r, c, item = new QTableWidgetItem);
            item->setText(texts[c]);
        }
        // Must follow the column loop, which makes sure the item exists. The blank row gets an
        // empty tooltip, which clears an old one.
        grid->item(r, 1)->setToolTip(texts[1]);
    }
}

void DiagPage::show(const Reply::ReceiverOk&) { Label_Receiver->setText(QStringLiteral("OK")); }

void DiagPage::show(const Reply::TransmitterOk&) { Label_Transmitter->setText(QStringLiteral("OK")); }
