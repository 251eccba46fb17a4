#include "AdminPage.h"

#include <QGroupBox>
#include <QPlainTextEdit>

namespace {

bool isSimplex(int n) { return n == 6 || (n >= 8 && n <= 17) || (n >= 67 && n <= 77); }

double baseFrequency(int n) { return n <= 28 ? 156.000 + 0.050 * n : 156.025 + 0.050 * (n - 60); }

struct SpecialChannel {
    const char* number;
    const char* frequency;
};
constexpr SpecialChannel SpecialChannels[] = {{"3000", "155.450"}, {"3001", "155.475"}, {"3002", "KS-CH1"},
    {"3003", "KS-CH2"}, {"3006", "160.900"}, {"3007", "155.550"}};

template <typename F> void forEachChannel(F f)
{
    for (int prefix : {1000, 2000})
        for (auto [from, to] : {std::pair{1, 28}, std::pair{60, 88}})
            for (int n = from; n <= to; ++n) {
                const double mhz = baseFrequency(n) + (prefix == 2000 && !isSimplex(n) ? 4.6 : 0.0);
                f(QString::number(prefix + n), QString::number(mhz, 'f', 3));
            }
    for (const auto& s : SpecialChannels)
        f(QString::fromLatin1(s.number), QString::fromLatin1(s.frequency));
}

} // namespace

QStringList AdminPage::channelNumbers()
{
    QStringList list;
    forEachChannel([&](const QString& n, const QString&) { list << n; });
    return list;
}

QStringList AdminPage::channelFrequencies()
{
    QStringList list;
    forEachChannel([&](const QString&, const QString& f) { list << f; });
    return list;
}

AdminPage::AdminPage(QWidget* parent) : QWidget(parent), ITU_Freq_StrList(channelFrequencies())
{
    RadioGroup_RxSelect = new RadioGroup(QStringLiteral("Receiver-Selection"),
        {QStringLiteral("AIS / AIS"), QStringLiteral("Prop. / AIS"), QStringLiteral("Prop. / Prop.")}, 1, this);
    RadioGroup_RxSelect->setGeometry(8, 8, 160, 90);
    RadioGroup_RxSelect->setItemIndex(0);
    const QStringList channels = channelNumbers();
    const auto selector = [&](int index, int y, QComboBox** combo, QLabel** label, const QString& caption) {
        *combo = new QComboBox(this);
        (*combo)->addItems(channels);
        (*combo)->setCurrentIndex(index);
        (*combo)->setGeometry(340, y, 70, 22);
        auto* c = Controls::caption(caption, *combo, this);
        c->setGeometry(180, y, 156, 22);
        *label = new QLabel(ITU_Freq_StrList.at(index) + QStringLiteral(" MHz"), this);
        (*label)->setGeometry(418, y, 100, 22);
        c->hide();
        m_captions << c;
    };
    selector(114, 14, &ComboBox_Freq1, &Label_Freq1, QStringLiteral("Proprietary Chan 1 (ITU):"));
    selector(115, 42, &ComboBox_Freq2, &Label_Freq2, QStringLiteral("Proprietary Chan 2 (ITU):"));
    CheckBox_PropFilter = new QCheckBox(
        QStringLiteral("Closed User Group (only own \"Brelix\"-Transmitter will be received)"), this);
    CheckBox_PropFilter->setGeometry(180, 72, 420, 20);
    CheckBox_PropFilter->setChecked(true);
    for (QWidget* w :
        std::initializer_list<QWidget*>{ComboBox_Freq1, Label_Freq1, ComboBox_Freq2, Label_Freq2, CheckBox_PropFilter})
        w->hide();

    auto* demo = new QGroupBox(QStringLiteral("AIS-Class A/B connected to Multiplexer Input"), this);
    demo->setGeometry(8, 110, 490, 96);
    CheckBox_Demo = new QCheckBox(QStringLiteral("AIS connected to MUX"), demo);
    CheckBox_Demo->setGeometry(10, 24, 170, 20);
    auto* note = new QPlainTextEdit(QStringLiteral("AIS-Class A/B messages and all \nGPS-Messages at MUX-Input are \n"
                                                   "sent to all outputs without any \ncheck and filtering."),
        demo);
    note->setReadOnly(true);
    note->setGeometry(190, 18, 230, 70);
    BitBtn_Demo = new QPushButton(QStringLiteral("Set \"Demo Mode\" for Show"), this);
    BitBtn_Demo->setGeometry(506, 128, 182, 30);

    BitBtn_Program = new QPushButton(QStringLiteral("Program"), this);
    BitBtn_Program->setGeometry(8, 220, 130, 32);
    BitBtn_Get = new QPushButton(QStringLiteral("Get"), this);
    BitBtn_Get->setGeometry(146, 220, 130, 32);
    BitBtn_Reset = new QPushButton(QStringLiteral("FACTORY RESET"), this);
    BitBtn_Reset->setGeometry(536, 380, 150, 32);
    BitBtn_Reset->setEnabled(false);

    connect(ComboBox_Freq1, &QComboBox::currentIndexChanged, this, [this] { showFrequency(ComboBox_Freq1); });
    connect(ComboBox_Freq2, &QComboBox::currentIndexChanged, this, [this] { showFrequency(ComboBox_Freq2); });
}

void AdminPage::showFrequency(QComboBox* selector)
{
    QLabel* label = selector == ComboBox_Freq1 ? Label_Freq1 : Label_Freq2;
    if (selector->currentIndex() >= 0)
        label->setText(ITU_Freq_StrList.value(selector->currentIndex()) + QStringLiteral(" MHz"));
}

void AdminPage::applyVisibility()
{
    const int selection = RadioGroup_RxSelect->itemIndex();
    if (selection < 0)
        return;
    ComboBox_Freq1->setVisible(selection >= 1);
    Label_Freq1->setVisible(selection >= 1);
    CheckBox_PropFilter->setVisible(selection >= 1);
    ComboBox_Freq2->setVisible(selection >= 2);
    Label_Freq2->setVisible(selection >= 2);
    m_captions.at(0)->setVisible(selection >= 1);
    m_captions.at(1)->setVisible(selection >= 2);
}

void AdminPage::show(const Reply::Hook& v)
{
    RadioGroup_RxSelect->setItemIndex(v.selection);
    CheckBox_PropFilter->setChecked(v.closedGroup);
    for (int i = 0; i < ComboBox_Freq1->count(); ++i) {
        if (ComboBox_Freq1->itemText(i) == v.channel1) {
            ComboBox_Freq1->setCurrentIndex(i);
            Label_Freq1->setText(ITU_Freq_StrList.value(i) + QStringLiteral(" MHz"));
        }
        if (ComboBox_Freq2->itemText(i) == v.channel2) {
            ComboBox_Freq2->setCurrentIndex(i);
            Label_Freq2->setText(ITU_Freq_StrList.value(i) + QStringLiteral(" MHz"));
        }
    }
    applyVisibility();
    Controls::showMark(BitBtn_Program, Glyph_Haken_Datei);
}

void AdminPage::show(const Reply::GpsForceExt& v) { CheckBox_Demo->setChecked(v.on); }
