/*
 * Edits one serial port's settings in a modal form and writes them back only when they pass a
 * validity check. Constant tables pair each label with a QSerialPort value that travels as the
 * item's data, so load() finds an entry by value and chosenSettings() casts it back without
 * parsing labels. The two editable boxes report text changes to updateOkButton(), which applies
 * the same test that accept() repeats before it touches the port.
 */
#include "PortConfigDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

template <typename T>
struct Choice {
    const char* text;
    T value;
};

const qint32 BaudRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};

const Choice<QSerialPort::DataBits> DataBitChoices[] = {
    {"5", QSerialPort::Data5}, {"6", QSerialPort::Data6}, {"7", QSerialPort::Data7}, {"8", QSerialPort::Data8},
};

const Choice<QSerialPort::Parity> ParityChoices[] = {
    {"None", QSerialPort::NoParity},   {"Odd", QSerialPort::OddParity},     {"Even", QSerialPort::EvenParity},
    {"Mark", QSerialPort::MarkParity}, {"Space", QSerialPort::SpaceParity},
};

const Choice<QSerialPort::StopBits> StopBitChoices[] = {
    {"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop},
};

const Choice<QSerialPort::FlowControl> FlowChoices[] = {
    {"None", QSerialPort::NoFlowControl},
    {"RTS/CTS (hardware)", QSerialPort::HardwareControl},
    {"XON/XOFF (software)", QSerialPort::SoftwareControl},
};

// N is deduced from the array itself, so a table can gain or lose rows without a count to keep in
// step.
template <typename T, size_t N>
QComboBox* choiceBox(const Choice<T> (&choices)[N], QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const auto& c : choices)
        box->addItem(QString::fromLatin1(c.text), int(c.value));
    return box;
}

// findData() gives -1 for a value that has no entry; qMax turns that into index 0, so an unlisted
// parity shows as "None" instead of a blank box.
void selectValue(QComboBox* box, int value)
{
    box->setCurrentIndex(qMax(0, box->findData(value)));
}

} // namespace

PortConfigDialog::PortConfigDialog(SerialPort& port, QWidget* parent) : QDialog(parent), m_port(port)
{
    setWindowTitle(QStringLiteral("COM port configuration"));
    setModal(true);

    ComboBox_Port = new QComboBox(this);
    ComboBox_Port->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed text to the list.
    ComboBox_Port->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Port->setMinimumContentsLength(18);
    ComboBox_Port->setToolTip(QStringLiteral("A port the system lists, or a device path typed in "
                                             "(pseudo-terminal, Bluetooth port)"));

    ComboBox_BaudRate = new QComboBox(this);
    ComboBox_BaudRate->setEditable(true);
    ComboBox_BaudRate->setInsertPolicy(QComboBox::NoInsert);
    // The validator keeps letters out, but an empty field or "0" counts as unfinished input and
    // can stay there, so choiceValid() still has to test for a rate above 0.
    ComboBox_BaudRate->setValidator(new QIntValidator(1, 99999999, ComboBox_BaudRate));
    for (const qint32 rate : BaudRates)
        ComboBox_BaudRate->addItem(QString::number(rate));

    ComboBox_DataBits = choiceBox(DataBitChoices, this);
    ComboBox_Parity = choiceBox(ParityChoices, this);
    ComboBox_StopBits = choiceBox(StopBitChoices, this);
    ComboBox_FlowControl = choiceBox(FlowChoices, this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Port:"), ComboBox_Port);
    form->addRow(QStringLiteral("&Baud rate:"), ComboBox_BaudRate);
    form->addRow(QStringLiteral("&Data bits:"), ComboBox_DataBits);
    form->addRow(QStringLiteral("P&arity:"), ComboBox_Parity);
    form->addRow(QStringLiteral("&Stop bits:"), ComboBox_StopBits);
    form->addRow(QStringLiteral("&Flow control:"), ComboBox_FlowControl);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PortConfigDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &PortConfigDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);

    // Connected only now because updateOkButton() uses m_buttons, and filling the baud rate list
    // above already changes that box's edit text.
    connect(ComboBox_Port, &QComboBox::editTextChanged, this, &PortConfigDialog::updateOkButton);
    connect(ComboBox_BaudRate, &QComboBox::editTextChanged, this, &PortConfigDialog::updateOkButton);
    load();
}

// Loads again although the constructor did so: edits left from a cancelled run are dropped, and
// ports or settings changed since then show up.
int PortConfigDialog::execute()
{
    load();
    return exec();
}

void PortConfigDialog::load()
{
    const SerialSettings& s = m_port.settings();
    QStringList names = SerialPort::portNames();
    // A typed path (a pseudo-terminal) is not listed by the system; keep it on offer.
    if (!s.portName.isEmpty() && !names.contains(s.portName))
        names.prepend(s.portName);
    ComboBox_Port->clear();
    ComboBox_Port->addItems(names);
    // Must follow addItems(): the first item put into an empty box becomes current and places its
    // own name in the edit field.
    ComboBox_Port->setEditText(s.portName);
    ComboBox_BaudRate->setEditText(QString::number(s.baudRate));
    selectValue(ComboBox_DataBits, s.dataBits);
    selectValue(ComboBox_Parity, s.parity);
    selectValue(ComboBox_StopBits, s.stopBits);
    selectValue(ComboBox_FlowControl, s.flowControl);
    // Called explicitly because setEditText() signals nothing when the text stays the same.
    updateOkButton();
}

SerialSettings PortConfigDialog::chosenSettings() const
{
    SerialSettings s;
    s.portName = ComboBox_Port->currentText().trimmed();
    // toInt() yields 0 for empty or unreadable text, which choiceValid() then rejects.
    s.baudRate = ComboBox_BaudRate->currentText().toInt();
    s.dataBits = QSerialPort::DataBits(ComboBox_DataBits->currentData().toInt());
    s.parity = QSerialPort::Parity(ComboBox_Parity->currentData().toInt());
    s.stopBits = QSerialPort::StopBits(ComboBox_StopBits->currentData().toInt());
    s.flowControl = QSerialPort::FlowControl(ComboBox_FlowControl->currentData().toInt());
    return s;
}

bool PortConfigDialog::choiceValid() const
{
    const SerialSettings s = chosenSettings();
    return !s.portName.isEmpty() && s.baudRate > 0;
}

// Tests again, so a direct call with an invalid choice leaves both the dialog and the port as they
// are.
void PortConfigDialog::accept()
{
    if (!choiceValid())
        return;
    // The port is updated before the dialog closes, so whoever reacts to the accepted result
    // already finds the new settings.
    m_port.setSettings(chosenSettings());
    QDialog::accept();
}

void PortConfigDialog::updateOkButton()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(choiceValid());
}
