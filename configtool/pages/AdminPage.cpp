/*
 * Builds the administrator page and fills it from the transponder's answers. One walk over the
 * channel table yields both the channel numbers and the frequency texts, so an index chosen in
 * either channel list also finds its frequency. The constructor starts with the channel controls
 * hidden, and an answer about the receivers then selects the channels and shows the controls that
 * its selection needs.
 */
#include "AdminPage.h"

#include <QGroupBox>

namespace {

// Channels that use one frequency for both directions, so their 2000-series number gets no offset.
bool isSimplex(int n) { return n == 6 || (n >= 8 && n <= 17) || (n >= 67 && n <= 77); }

// Channels from 60 up lie halfway between the lower ones: 1 gives 156.050, 60 gives 156.025 and 61
// gives 156.075 MHz.
double baseFrequency(int n) { return n <= 28 ? 156.000 + 0.050 * n : 156.025 + 0.050 * (n - 60); }

struct SpecialChannel {
    const char* number;
    const char* frequency;
};
// Frequencies are texts because two entries carry a name instead of a number.
constexpr SpecialChannel SpecialChannels[] = {{"3000", "155.450"}, {"3001", "155.475"}, {"3002", "KS-CH1"},
    {"3003", "KS-CH2"}, {"3006", "160.900"}, {"3007", "155.550"}};

// The order fixes the list indexes: 1001 to 1028 are 0 to 27, 1060 to 1088 are 28 to 56, the 2000
// series follows from 57 to 113, and the special channels start at 114. Inserting a channel shifts
// the fixed start indexes in the constructor.
template <typename F> void forEachChannel(F f)
{
    for (int prefix : {1000, 2000})
        for (auto [from, to] : {std::pair{1, 28}, std::pair{60, 88}})
            for (int n = from; n <= to; ++n) {
                // The 2000 series is the upper side of a duplex pair, 4.6 MHz higher: 1087 is
                // 157.375 and 2087 is 161.975, while simplex 2016 stays at 156.800.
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

// The frequency list is filled before the body runs, because the labels below read it with at(),
// which needs a valid index.
AdminPage::AdminPage(QWidget* parent) : QWidget(parent), ITU_Freq_StrList(channelFrequencies())
{
    RadioGroup_RxSelect = new RadioGroup(QStringLiteral("Receiver-Selection"),
        {QStringLiteral("AIS / AIS"), QStringLiteral("Prop. / AIS"), QStringLiteral("Prop. / Prop.")}, 1, this);
    RadioGroup_RxSelect->setGeometry(8, 4, 160, 80);
    RadioGroup_RxSelect->setItemIndex(0);
    const QStringList channels = channelNumbers();
    ComboBox_Freq1 = new QComboBox(this);
    ComboBox_Freq1->addItems(channels);
    // Index 114 is the first special channel, 3000, and 115 below is 3001.
    ComboBox_Freq1->setCurrentIndex(114);
    ComboBox_Freq1->setGeometry(180, 20, 80, 22);
    ComboBox_Freq1->setAccessibleName(QStringLiteral("Proprietary Chan 1 (ITU):"));
    Label_Freq1 = new QLabel(ITU_Freq_StrList.at(114) + QStringLiteral(" MHz"), this);
    Label_Freq1->setGeometry(268, 20, 100, 22);
    ComboBox_Freq2 = new QComboBox(this);
    ComboBox_Freq2->addItems(channels);
    ComboBox_Freq2->setCurrentIndex(115);
    ComboBox_Freq2->setGeometry(180, 50, 80, 22);
    ComboBox_Freq2->setAccessibleName(QStringLiteral("Proprietary Chan 2 (ITU):"));
    Label_Freq2 = new QLabel(ITU_Freq_StrList.at(115) + QStringLiteral(" MHz"), this);
    Label_Freq2->setGeometry(268, 50, 100, 22);
    CheckBox_PropFilter = new QCheckBox(QStringLiteral("Closed User Group"), this);
    CheckBox_PropFilter->setGeometry(180, 80, 200, 20);
    CheckBox_PropFilter->setChecked(true);
    // Hidden explicitly, these stay hidden when the page itself is shown; this matches the start
    // selection, which has no proprietary receiver.
    for (QWidget* w :
        std::initializer_list<QWidget*>{ComboBox_Freq1, Label_Freq1, ComboBox_Freq2, Label_Freq2, CheckBox_PropFilter})
        w->hide();

    auto* demo = new QGroupBox(QStringLiteral("AIS-Class A/B connected to Multiplexer Input"), this);
    demo->setGeometry(8, 110, 400, 60);
    CheckBox_Demo = new QCheckBox(QStringLiteral("AIS connected to MUX"), demo);
    CheckBox_Demo->setGeometry(8, 24, 180, 20);

    BitBtn_Program = new QPushButton(QStringLiteral("Program"), this);
    BitBtn_Program->setGeometry(8, 180, 120, 28);
    BitBtn_Get = new QPushButton(QStringLiteral("Get"), this);
    BitBtn_Get->setGeometry(136, 180, 120, 28);
    BitBtn_Reset = new QPushButton(QStringLiteral("FACTORY RESET"), this);
    BitBtn_Reset->setGeometry(8, 220, 160, 28);
    BitBtn_Reset->setEnabled(false);
}

void AdminPage::show(const Reply::Hook& v)
{
    RadioGroup_RxSelect->setItemIndex(v.selection);
    CheckBox_PropFilter->setChecked(v.closedGroup);
    // Both boxes hold the same list, so one count serves both. A channel that is not in the list
    // leaves its box and label as they were.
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
    // What the receivers use decides which channel controls are offered.
    const int selection = RadioGroup_RxSelect->itemIndex();
    // Selection 1 offers the first channel and the group box, selection 2 the second channel as
    // well.
    ComboBox_Freq1->setVisible(selection >= 1);
    Label_Freq1->setVisible(selection >= 1);
    CheckBox_PropFilter->setVisible(selection >= 1);
    ComboBox_Freq2->setVisible(selection >= 2);
    Label_Freq2->setVisible(selection >= 2);
    Controls::showMark(BitBtn_Program, Glyph_Haken_Datei);
}

void AdminPage::show(const Reply::GpsForceExt& v) { CheckBox_Demo->setChecked(v.on); }
