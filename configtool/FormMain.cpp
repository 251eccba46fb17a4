#include "FormMain.h"

#include "DataFiles.h"
#include "ColumnFit.h"
#include "Dialogs.h"
#include "FontScale.h"
#include "ProfileMenu.h"
#include "pages/RxColumnsMenu.h"

#include <QCloseEvent>
#include <algorithm>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QStatusBar>

namespace {

// Found where the pictures are looked up; when none is there, the working directory's name stays
// (the marks are then empty, as before).
QString pictureFile(const QString& name)
{
    const QString found = DataFiles::find(name);
    return found.isEmpty() ? QDir::current().filePath(name) : found;
}

} // namespace

TFormMain::TFormMain(
    TimeSource& time, Dialogs& dialogs, SerialPorts& serial, TcpClient& tcp, BootPort* bootPort, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_help(new TForm_HlpTargetFilter(this)),
      m_terminal(new TFormTerminal(time, this)), m_view(m_pages, dialogs, *this, *m_terminal),
      m_session(m_view, time, serial, tcp), m_program(m_pages, dialogs, m_session, m_view, time, *this, *m_terminal),
      m_live(m_session, m_view, time, m_tone)
{
    if (!bootPort) {
        m_ownBootSerial = std::make_unique<SerialPort>();
        m_ownBootPort = std::make_unique<SerialBootPort>(*m_ownBootSerial);
        bootPort = m_ownBootPort.get();
    }
    m_bootL = new TForm_BootL(time, *bootPort, dialogs, this);
    FormCreate();
    connectControls();
    connectLiveViews(time);
    m_profiles = new ProfileMenu(*this, m_pages, m_program, m_session.records, dialogs);
    m_pages.Plot->attach(m_live.grid, time, [this] { return alarmRings(); });
    m_pages.Plot->attachStations(m_live.stations);
}

// The alarm rings of the target plot: what the alarm pages show now.
TargetPlotPage::Rings TFormMain::alarmRings() const
{
    TargetPlotPage::Rings r;
    const CpaPage& c = *m_pages.Cpa;
    if (c.SpeedButton_CPA_OnOff->isChecked())
        r.cpaNm = TargetPlot::leadingNumber(c.Label_CPA_nm->text());
    const AnchorPage& a = *m_pages.Anchor;
    if (a.SpeedButton_Anchor_en->isChecked() || m_session.records.DUT_Status.Anchor_Alarm_Switch == 1)
        if (const std::optional<double> metres = TargetPlot::leadingNumber(a.Label_Anchor_m->text()))
            r.anchorNm = *metres / 1852.0;
    return r;
}

TFormMain::~TFormMain() = default;

void TFormMain::FormCreate()
{
    setWindowTitle(QStringLiteral("Brelix2 Programming Tool"));
    buildMenu();

    m_pageControl = new QTabWidget(this);
    // The style draws the tabs, so the current page is marked as on every other tab bar here.
    // All ten captions stay in view: the pages are at least as wide as their tabs.
    m_pageControl->setUsesScrollButtons(false);
    for (const MainPages::Entry& e : m_pages.entries())
        m_pageControl->addTab(e.page, e.caption);
    m_pages.releaseOwnership();
    m_pageControl->setCurrentIndex(0);
    setCentralWidget(m_pageControl);
    statusBar()->setSizeGripEnabled(false);

    StaticPage& p = *m_pages.Static;
    p.BitBtn_Save->setText(QStringLiteral("Save to Brelix2"));
    p.Panel_ProductLabel->hide();
    m_pages.Admin->BitBtn_Reset->show();
    m_session.records.DUT_Status.Switch_First_Request = false;
    m_session.records.OwnShip.HWver.clear();
    Glyph_Fragez_Datei = pictureFile(QStringLiteral("Fragezeichen.bmp"));
    Glyph_Haken_Datei = pictureFile(QStringLiteral("OK_Haken.bmp"));
    m_pages.setCheckMarkFile(Glyph_Haken_Datei);
    m_program.Glyph_Fragez_Datei = Glyph_Fragez_Datei;
    m_program.Glyph_Haken_Datei = Glyph_Haken_Datei;
    m_program.watchPageControl(m_pageControl);
    m_pages.Vdl->attach(m_session.vdl);

    // The pages' fixed geometry follows the platform's font; the window opens at its client area
    // of 700 x 494 below the menu (the status bar lies inside it, under the pages), as wide as
    // the tabs need, and can grow. On a smaller screen, or made smaller, the pages scroll.
    // Pages where nothing grows keep their controls together in the middle of a larger window.
    for (const MainPages::Entry& e : m_pages.entries()) {
        const QList<QWidget*> inside = e.page->findChildren<QWidget*>();
        if (std::none_of(inside.begin(), inside.end(), [](const QWidget* w) { return FontScale::follows(*w); }))
            FontScale::centreWhenGrown(*e.page, {700, 494});
    }
    FontScale::apply(*this);
    const FontScale::Factors f = FontScale::factorsOf(*this);
    const int menu = menuBar()->sizeHint().height(), status = statusBar()->sizeHint().height();
    const QSize pages = f.size({700, 494}).expandedTo({m_pageControl->minimumSizeHint().width(), 0}) - QSize(0, status);
    FontScale::scrollWhenSmaller(*this, pages, f.size({240, 120}) + QSize(0, menu + status));
    FontScale::resizeWindow(*this, {700, 494}, {0, menu}, {pages.width(), 0});
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormMain::connectControls()
{
    StaticPage* p = m_pages.Static;
    Connection& connection = m_session.connection;
    connect(p->BitBtn_Connect, &QPushButton::clicked, this, [&connection] { connection.BitBtn_ConnectClick(); });
    connect(p->BitBtn_Disconnect, &QPushButton::clicked, this, [&connection] { connection.BitBtn_DisconnectClick(); });
    connect(p, &StaticPage::linkChoiceChanged, m_update, [this](bool tcp) { m_update->setEnabled(!tcp); });
    connect(p, &StaticPage::memoTcpEventsRightClicked, this, &TFormMain::Memo_TCP_EventsMouseDown);
    // The raw-line view of the service functions shows every received line; then the terminal
    // logs it (the forwarding server had it first, LinkSession).
    connect(&m_session.link, &DeviceLink::lineReceived, m_pages.Diag->Memo1, &QPlainTextEdit::setPlainText);
    connect(&m_session.link, &DeviceLink::lineReceived, m_terminal, &TFormTerminal::AddReceiveText);
    connect(&m_session.link, &DeviceLink::transmitted, m_terminal, &TFormTerminal::AddTransmitText);
    connect(m_terminal, &TFormTerminal::closed, p->Shape_Terminal, [p] { p->Shape_Terminal->setEnabled(true); });
}

void TFormMain::Update1Click()
{
    m_session.connection.BitBtn_DisconnectClick();
    const TOwnShip& own = m_session.records.OwnShip;
    m_bootL->showModalFor(m_view.connectChoice().portName, own.SWver, own.HWver);
}

void TFormMain::connectLiveViews(TimeSource& time)
{
    connect(&m_view, &MainView::ownReportAgesRestarted, &m_live, &LiveViews::Init_Time_Stamp);
    m_pages.Received->setGrid(&m_live.grid);
    m_columns = new RxColumnsMenu(*menuBar(), *m_pages.Received->StringGrid_RxData, m_live.grid, *this);
    m_columnFit = new ColumnFit(*m_pages.Received->StringGrid_RxData, time, [this](int c) { return m_columns->designWidth(c); });
    connect(m_columns, &RxColumnsMenu::columnsChanged, m_columnFit, qOverload<>(&ColumnFit::fit));
    connect(m_pages.Received, &ReceivedPage::shownChanged, m_columns, &RxColumnsMenu::setVisible);
    SdCardPage* sd = m_pages.SdCard;
    connect(sd, &SdCardPage::shown, this, [this] { m_live.GetCardStatus(); });
    connect(sd->Button_GetStatus, &QPushButton::clicked, this, [this] { m_live.GetCardStatus(); });
    connect(sd->Button_Format, &QPushButton::clicked, this, [this] {
        // Formatting erases every log on the card: ask first, "No" being the default.
        if (m_dialogs.message(QStringLiteral("Confirmation"), DialogIcon::Question,
                QStringLiteral("Format the SD card? All data on it will be erased."),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes)
            m_live.FormatCard();
    });
    QPushButton* save = m_pages.Diag->Button_VSWR_Save;
    connect(save, &QPushButton::clicked, this, [this, save] {
        // While another sequence runs the button stays, so the change can be saved afterwards.
        if (m_program.program.start(ProgramSequence::Group::Vswr))
            save->hide();
    });
}

void TFormMain::Memo_TCP_EventsMouseDown()
{
    if (m_dialogs.confirm(QStringLiteral("Confirmation"), QStringLiteral("Clear?")))
        m_pages.Static->Memo_TCP_Events->clear();
}

void TFormMain::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    m_update = file->addAction(QStringLiteral("&Update"), this, &TFormMain::Update1Click);
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    m_targetFilter = help->addAction(QStringLiteral("&Target Filter"), this, [this] {
        m_help->show();
        m_help->raise();
        m_help->activateWindow();
    });
    help->addAction(QStringLiteral("&About"), this, &TFormMain::About1Click);
}

void TFormMain::About1Click()
{
    const TOwnShip& own = m_session.records.OwnShip;
    m_dialogs.information(QStringLiteral("Information"),
        QStringLiteral("Brelix2 Programming Tool (3.36)\r\nSN: %1\r\nFirmware Version: %2\r\n"
                       "Hardware Version: %3")
            .arg(own.SNO, own.SWver, own.HWver));
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormMain::FormShow() { m_session.connection.PortScan(); }

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        m_closing = true;
        m_session.connection.FormClose();
    }
    event->accept();
}
