/*
 * Ties the settings pages to the transponder. A control's handler stores the new value in the
 * session's settings record through edited(), puts a question mark on the page's program button
 * and, for the toggle buttons, starts the matching group of the programming sequence at once. The
 * sequence reads the pages back through the ProgramView methods, and the Get handlers only send
 * requests. The settings record reports changes through its changed hook, which greys the controls
 * of settings the unit has not reported. A control must show its new value before edited() runs,
 * because edited() reads the page.
 */
#include "ProgramPages.h"

#include "pages/UnitTerminal.h"

#include "Controls.h"
#include "DeviceCommands.h"
#include "Dialogs.h"
#include "LinkSession.h"
#include "MainPages.h"
#include "SettingSteps.h"

#include <QApplication>
#include <QEvent>
#include <QTabWidget>

using namespace DeviceCommands;

// program and reset are declared before m_pages and the other references, so they are built first.
// A ProgramView method called while ProgramSequence is being constructed would use references that
// are not bound yet. The hooks hold references to the pages, session, window and terminal, so
// these must outlive this object.
ProgramPages::ProgramPages(MainPages& pages, Dialogs& dialogs, LinkSession& session, LinkView& view, TimeSource& time,
    QWidget& window, TFormTerminal& terminal)
    : program(LinkParts{session.link, session.machine, view, time, session.records, session.server}, *this),
      reset(dialogs, session.link, time,
          UnitReset::Hooks{
              [&pages] {
                  StaticPage& p = *pages.Static;
                  for (QLineEdit* e : {p.Edit_ShipsName, p.Edit_CallSign, p.Edit_MMSI, p.Edit_A, p.Edit_B, p.Edit_C, p.Edit_D})
                      e->clear();
              },
              [&session] { session.connection.BitBtn_DisconnectClick(); },
              [&pages, &window, &terminal] {
                  // The memos lie beyond the page's normal width; the user widens the window.
                  for (QWidget* w : window.findChildren<QWidget*>())
                      if (w->property("rawData").toBool())
                          w->show();
                  pages.Diag->Memo1->show();
                  // From now on the terminal also shows what the program sends.
                  terminal.log().HideTransmit = false;
              }}),
      m_pages(pages), m_dialogs(dialogs), m_session(session), m_view(view), m_time(time), m_window(window), m_terminal(terminal)
{
    // The order of the connect calls matters, because Qt runs the slots of one signal in the order
    // they were connected. With connectEdits() first, a new receiver choice is in the settings
    // record before connectAdmin()'s handlers for the same controls run.
    reset.passwords.load();
    connectEdits();
    m_session.records.settings.changed = [this] { showNotRead(); };
    // Installing the hook does not call it, so the first greying is done by hand.
    showNotRead();
    connectCpa();
    connectAnchor();
    connectAdmin();

    StaticPage* s = pages.Static;
    connect(s->BitBtn_Save, &QPushButton::clicked, this, [this] { program.BitBtn_SaveClick(); });
    // The two areas have no click signal connected here; their mouse presses arrive through
    // eventFilter().
    for (QWidget* area : {s->Shape_Reset, s->Shape_Terminal})
        area->installEventFilter(this);
    connect(pages.Sent->SpeedButton_Silent, &QToolButton::clicked, this, &ProgramPages::SpeedButton_SilentClick);
}

// Takes a snapshot of all pages but stores only the value belonging to key, so an edit on one page
// never carries over another page's unread values.
void ProgramPages::edited(UnitSettings::Key key)
{
    // An answer shown on the page is the unit's value, not the user's choice.
    if (!m_pages.showing())
        m_session.records.settings.edit(settingShown(pageSettings(), key));
}

// The record belongs to the session and can outlive this object. A change reported after that
// would otherwise call a lambda whose this is gone.
ProgramPages::~ProgramPages() { m_session.records.settings.changed = nullptr; }

// Runs again after each change of the record. It passes on both states, so a control greyed
// earlier becomes normal once its setting is known.
void ProgramPages::showNotRead()
{
    using Key = UnitSettings::Key;
    const StaticPage& s = *m_pages.Static;
    const AnchorPage& anchor = *m_pages.Anchor;
    const AdminPage& a = *m_pages.Admin;
    // One row for each setting, with the controls that show it together: an unknown multiplexer
    // setting greys the speed group and both output boxes. The lists' backing arrays live only as
    // long as this table, so rows must not be kept beyond the function.
    const struct {
        Key key;
        std::initializer_list<QWidget*> controls;
    } shown[] = {
        {Key::OutputBaud, {s.RadioGroup_Baud}},
        {Key::Multiplexer, {s.RadioGroup_MUX, s.CheckBox_MUX_Plotter, s.CheckBox_MUX_USB}},
        {Key::AlarmOutput, {m_pages.Diag->RadioGroup_Alarm}},
        {Key::Vswr, {m_pages.Diag->CheckBox_VSWR_Off}},
        {Key::TargetFilter, {s.ComboBox_DFilt, s.CheckBox_DFilt_NMEA_en, s.CheckBox_DFilt_USB_en}},
        {Key::GpsOutputs, {s.RadioGroup_GPS_Out1, s.RadioGroup_GPS_Out2}},
        {Key::Cpa, {m_pages.Cpa->Label_CPA_nm, m_pages.Cpa->Label_CPA_m, m_pages.Cpa->Label_tCPA, m_pages.Cpa->SpeedButton_CPA_OnOff}},
        {Key::Anchor, {anchor.Label_Anchor_m, anchor.Label_Anchor_ft, anchor.SpeedButton_Anchor_en}},
        {Key::SwitchFunction, {anchor.RadioGroup_Switch}},
        {Key::RxOnly, {m_pages.Sent->SpeedButton_Silent}},
        {Key::Receivers, {a.RadioGroup_RxSelect, a.ComboBox_Freq1, a.ComboBox_Freq2, a.CheckBox_PropFilter}},
        {Key::AisToMux, {a.CheckBox_Demo}},
    };
    const UnitSettings& unit = m_session.records.settings;
    for (const auto& row : shown)
        for (QWidget* control : row.controls)
            Controls::showNotRead(control, !unit.known(row.key), UnitSettings::notReadText());
}

// The controls of the settings that Save and the Diagnostics page write; the alarm and
// administrator pages' controls tell their edits in their own handlers.
void ProgramPages::connectEdits()
{
    using Key = UnitSettings::Key;
    // QCheckBox::clicked and QComboBox::activated come from the user's actions, not from
    // setChecked() or setCurrentIndex(). Code that fills these controls and means it as an edit
    // must therefore call edited() itself, as BitBtn_DemoClick() does.
    StaticPage* s = m_pages.Static;
    // Builds a slot for one setting. The key is captured by value because the slot outlives this
    // function.
    const auto on = [this](Key key) { return [this, key] { edited(key); }; };
    connect(s->RadioGroup_Baud, &RadioGroup::clicked, this, on(Key::OutputBaud));
    connect(s->RadioGroup_MUX, &RadioGroup::clicked, this, on(Key::Multiplexer));
    for (QCheckBox* box : {s->CheckBox_MUX_Plotter, s->CheckBox_MUX_USB})
        connect(box, &QCheckBox::clicked, this, on(Key::Multiplexer));
    connect(s->ComboBox_DFilt, &QComboBox::activated, this, on(Key::TargetFilter));
    for (QCheckBox* box : {s->CheckBox_DFilt_NMEA_en, s->CheckBox_DFilt_USB_en})
        connect(box, &QCheckBox::clicked, this, on(Key::TargetFilter));
    for (RadioGroup* group : {s->RadioGroup_GPS_Out1, s->RadioGroup_GPS_Out2})
        connect(group, &RadioGroup::clicked, this, on(Key::GpsOutputs));
    connect(m_pages.Diag->RadioGroup_Alarm, &RadioGroup::clicked, this, on(Key::AlarmOutput));
    // Connected before the page's own handler, which starts the write.
    connect(m_pages.Diag->CheckBox_VSWR_Off, &QCheckBox::clicked, this, on(Key::Vswr));
    // The receiver controls are recorded here, while connectAdmin() marks the program button for
    // them. CheckBox_Demo is missing on purpose of order: CheckBox_DemoClick() records it together
    // with the multiplexer.
    AdminPage* a = m_pages.Admin;
    connect(a->RadioGroup_RxSelect, &RadioGroup::clicked, this, on(Key::Receivers));
    for (QComboBox* selector : {a->ComboBox_Freq1, a->ComboBox_Freq2})
        connect(selector, &QComboBox::activated, this, on(Key::Receivers));
    connect(a->CheckBox_PropFilter, &QCheckBox::clicked, this, on(Key::Receivers));
}

// Setting the mark does not paint it yet, so handlers that go on to pause or program call
// letPaint() next.
void ProgramPages::question(QPushButton* program) { Controls::showMark(program, Glyph_Fragez_Datei); }

// The question mark is painted before the window waits.
void ProgramPages::letPaint()
{
    // Processing events also delivers waiting clicks and serial input, so other handlers can run
    // inside this call. State that matters has to be tested after it, as
    // SpeedButton_Anchor_enClick() does with program.idle(). Without an application object there
    // is nothing to process.
    if (qApp)
        QApplication::processEvents();
}

void ProgramPages::send(const QString& body) { m_session.link.SendNMEA(body); }

void ProgramPages::connectCpa()
{
    CpaPage* c = m_pages.Cpa;
    // The label's text is itself the current value: next turns the old text into the new one. The
    // metre label is worked out afresh from the nautical mile label each time, also after a time
    // step, so the two cannot drift apart. The labels are written before edited(), which reads
    // them.
    const auto step = [this, c](QLabel* label, QString (*next)(const QString&)) {
        label->setText(next(label->text()));
        c->Label_CPA_m->setText(SettingSteps::cpaMetreText(c->Label_CPA_nm->text()));
        edited(UnitSettings::Key::Cpa);
        question(c->BitBtn_ProgramCPA);
    };
    // step is a local, so each slot keeps its own copy of it.
    connect(c->UpDown_CPA, &UpDown::up, this, [=] { step(c->Label_CPA_nm, &SettingSteps::cpaDistanceUp); });
    connect(c->UpDown_CPA, &UpDown::down, this, [=] { step(c->Label_CPA_nm, &SettingSteps::cpaDistanceDown); });
    connect(c->UpDown_tCPA, &UpDown::up, this, [=] { step(c->Label_tCPA, &SettingSteps::cpaTimeUp); });
    connect(c->UpDown_tCPA, &UpDown::down, this, [=] { step(c->Label_tCPA, &SettingSteps::cpaTimeDown); });
    connect(c->BitBtn_ProgramCPA, &QPushButton::clicked, this, [this] { program.start(ProgramSequence::Group::Cpa); });
    connect(c->BitBtn_GetCPA, &QPushButton::clicked, this, &ProgramPages::BitBtn_GetCPAClick);
    // Unlike the arrows, the toggle programs at once. The new state is recorded before the start,
    // so the record already holds it when the sequence begins.
    connect(c->SpeedButton_CPA_OnOff, &QToolButton::clicked, this, [this, c](bool down) {
        c->showOnOff(down);
        edited(UnitSettings::Key::Cpa);
        question(c->BitBtn_ProgramCPA);
        letPaint();
        // While another sequence runs the button goes back to what the transponder holds.
        if (!program.start(ProgramSequence::Group::Cpa)) {
            // Turning the button back is not enough, since the record took the new state above.
            // Example: a click to on during another sequence records on, start() returns false,
            // the button returns to off and the second edited() records off again.
            c->showOnOff(!down);
            edited(UnitSettings::Key::Cpa);
        }
    });
}

// Only asks. The method returns once the request is sent and does not wait for the answer, so the
// question mark is still showing then.
void ProgramPages::BitBtn_GetCPAClick()
{
    question(m_pages.Cpa->BitBtn_ProgramCPA);
    letPaint();
    m_time.pause(300);
    send(get(Keyword::CPA));
}

void ProgramPages::connectAnchor()
{
    AnchorPage* a = m_pages.Anchor;
    // Works like the CPA step: the metre label holds the value and the feet label is derived from
    // it, so the metre text has to be set first.
    const auto step = [this, a](QString (*next)(const QString&)) {
        a->Label_Anchor_m->setText(next(a->Label_Anchor_m->text()));
        a->Label_Anchor_ft->setText(SettingSteps::anchorFeetText(a->Label_Anchor_m->text()));
        edited(UnitSettings::Key::Anchor);
        question(a->BitBtn_ProgramAnchor);
    };
    connect(a->UpDown_Anchor, &UpDown::up, this, [=] { step(&SettingSteps::anchorRadiusUp); });
    connect(a->UpDown_Anchor, &UpDown::down, this, [=] { step(&SettingSteps::anchorRadiusDown); });
    connect(a->BitBtn_ProgramAnchor, &QPushButton::clicked, this, [this] { program.start(ProgramSequence::Group::Anchor); });
    connect(a->BitBtn_GetAnchor, &QPushButton::clicked, this, &ProgramPages::BitBtn_GetAnchorClick);
    connect(a->SpeedButton_Anchor_en, &QToolButton::clicked, this, &ProgramPages::SpeedButton_Anchor_enClick);
    connect(a->RadioGroup_Switch, &RadioGroup::clicked, this, &ProgramPages::RadioGroup_SwitchClick);
}

// The radius and the switch function are asked for with separate keywords, so the page needs two
// requests, each with a pause of its own before it.
void ProgramPages::BitBtn_GetAnchorClick()
{
    question(m_pages.Anchor->BitBtn_ProgramAnchor);
    letPaint();
    m_time.pause(300);
    send(get(Keyword::ANCHOR));
    m_time.pause(300);
    send(get(Keyword::SWITCH));
}

// The refusals stand before edited(), so a refused click leaves the settings record alone and only
// the button has to go back.
void ProgramPages::SpeedButton_Anchor_enClick(bool down)
{
    AnchorPage* a = m_pages.Anchor;
    question(a->BitBtn_ProgramAnchor);
    letPaint();
    // The button has already flipped when clicked arrives, so refusing means setting it to !down.
    // setChecked() emits no clicked, so this handler is not entered again.
    if (!program.idle()) {
        a->SpeedButton_Anchor_en->setChecked(!down);
        return;
    }
    // Only switching off is refused, and only when the group shows entry 1 and the unit reports
    // its switch as 1. With entry 0 selected, the same switch report does not stop the user.
    if (!down && a->RadioGroup_Switch->itemIndex() == 1 && m_session.records.DUT_Status.Anchor_Alarm_Switch == 1) {
        information(QStringLiteral("Information"),
            QStringLiteral("Attention: The Hardware-Switch is set to ANCHOR-Alarm ON.\r\n"
                           "You have to turn off the Hardware-Switch first!"));
        a->SpeedButton_Anchor_en->setChecked(true);
        return;
    }
    if (down)
        information(QStringLiteral("Information"), QStringLiteral("Remark: You should hear 2x beep when Anchor Alarm is activated!"));
    edited(UnitSettings::Key::Anchor);
    program.start(ProgramSequence::Group::Anchor);
}

void ProgramPages::RadioGroup_SwitchClick()
{
    // Runs for the user's choice and for a selection made by an answer, and has to tell them
    // apart. Only the user's choice is recorded and programmed.
    RadioGroup* group = m_pages.Anchor->RadioGroup_Switch;
    if (m_revertingSwitch)
        return;
    TDUT_Status& dut = m_session.records.DUT_Status;
    dut.Switch_First_Request = true;
    // A selection an answer made is what the unit holds: writing it back would at best repeat
    // it, and a unit that never answered would get the previous unit's choice.
    if (m_pages.showing() || m_pages.Anchor->switchFromAnswer()) {
        // Remembered although nothing is written, so that a later refused choice returns to what
        // the answer showed.
        m_switchShown = group->itemIndex();
        return;
    }
    // Recorded before the start, as with the CPA toggle, and therefore taken back below when the
    // start is refused.
    edited(UnitSettings::Key::SwitchFunction);
    if (!program.start(ProgramSequence::Group::Switch)) {
        // The user's choice while another sequence runs: back to the function shown before.
        m_revertingSwitch = true;
        // Example: an answer showed entry 1, so m_switchShown is 1. The user picks 2 during
        // another sequence, start() returns false, and the group and then the record go back to 1.
        // The flag around this line makes the handler return at once if the change comes back as a
        // click. Before any selection was shown the value is -1, which selects nothing.
        group->setItemIndex(m_switchShown);
        m_revertingSwitch = false;
        edited(UnitSettings::Key::SwitchFunction);
        return;
    }
    // Moved on only after an accepted start, so until then it still names the entry to return to.
    m_switchShown = group->itemIndex();
}

void ProgramPages::SpeedButton_SilentClick(bool down)
{
    QToolButton* b = m_pages.Sent->SpeedButton_Silent;
    // Tested before program.idle(), so the user is told about the hardware switch even while a
    // sequence runs. Switching to Rx-Only is not held up by it.
    if (!down && m_session.records.DUT_Status.SilMode_Hard) {
        information(QStringLiteral("Information"),
            QStringLiteral("Attention: The Hardware-Switch is set to Rx-Only.\r\nYou have to turn off the Hardware-Switch first!"));
        b->setChecked(true);
        return;
    }
    if (!program.idle()) {
        b->setChecked(!down);
        return;
    }
    // The text changes only after both refusals are passed, so a refused click needs nothing but
    // setChecked() to restore the button.
    b->setText(down ? QStringLiteral("Rx-Only") : QStringLiteral("Transmit ON"));
    edited(UnitSettings::Key::RxOnly);
    program.start(ProgramSequence::Group::Silent);
}

void ProgramPages::connectAdmin()
{
    AdminPage* a = m_pages.Admin;
    // connectEdits() has already recorded the choice; this slot adds what the page itself needs.
    connect(a->RadioGroup_RxSelect, &RadioGroup::clicked, this, [this, a] {
        a->applyVisibility();
        question(a->BitBtn_Program);
    });
    for (QComboBox* selector : {a->ComboBox_Freq1, a->ComboBox_Freq2})
        connect(selector, &QComboBox::activated, this, [this, a] { question(a->BitBtn_Program); });
    // toggled, unlike clicked, also comes when code changes the box, so the setChecked() in
    // BitBtn_DemoClick() runs this handler too.
    connect(a->CheckBox_Demo, &QCheckBox::toggled, this, &ProgramPages::CheckBox_DemoClick);
    connect(a->BitBtn_Demo, &QPushButton::clicked, this, &ProgramPages::BitBtn_DemoClick);
    connect(a->BitBtn_Program, &QPushButton::clicked, this, &ProgramPages::BitBtn_ProgramAdminClick);
    connect(a->BitBtn_Get, &QPushButton::clicked, this, &ProgramPages::BitBtn_GetAdminClick);
    connect(a->BitBtn_Reset, &QPushButton::clicked, this, [this] { reset.FactoryReset(); });
}

void ProgramPages::CheckBox_DemoClick(bool checked)
{
    // Ticking the box also selects the multiplexer speed and both outputs on the Static data page.
    // Unticking it leaves them as they are.
    if (checked) {
        StaticPage* s = m_pages.Static;
        s->RadioGroup_MUX->setItemIndex(1);
        s->CheckBox_MUX_Plotter->setChecked(true);
        s->CheckBox_MUX_USB->setChecked(true);
        // setChecked() gives no clicked signal, so the output boxes do not record themselves. One
        // call after all three controls are set stores them together.
        edited(UnitSettings::Key::Multiplexer);
    }
    edited(UnitSettings::Key::AisToMux);
    question(m_pages.Admin->BitBtn_Program);
}

// Sets up the pages and the settings record only; the program button's mark shows that the values
// still have to be written.
void ProgramPages::BitBtn_DemoClick()
{
    AdminPage* a = m_pages.Admin;
    StaticPage* s = m_pages.Static;
    // If the box was not ticked, this runs CheckBox_DemoClick(). If it was ticked already, no
    // signal comes, which is why the multiplexer controls are set here as well.
    a->CheckBox_Demo->setChecked(true);
    s->CheckBox_MUX_Plotter->setChecked(true);
    s->CheckBox_MUX_USB->setChecked(true);
    a->RadioGroup_RxSelect->setItemIndex(2);
    s->RadioGroup_MUX->setItemIndex(1);
    // These are zero-based positions in the selectors' lists: 109 picks the 110th entry. A change
    // in the lists' order would change the channels chosen.
    a->ComboBox_Freq1->setCurrentIndex(109);
    a->ComboBox_Freq2->setCurrentIndex(111);
    a->CheckBox_PropFilter->setChecked(false);
    question(a->BitBtn_Program);
    // setCurrentIndex() does not emit activated, so the frequency display is brought up to date by
    // hand.
    a->showFrequency(a->ComboBox_Freq1);
    a->showFrequency(a->ComboBox_Freq2);
    // Recorded last, when every control of the three settings shows its final value.
    for (UnitSettings::Key key : {UnitSettings::Key::Multiplexer, UnitSettings::Key::Receivers, UnitSettings::Key::AisToMux})
        edited(key);
}

void ProgramPages::BitBtn_ProgramAdminClick()
{
    // Without an answer to HOOK there is no receiver selection to write ("HOOK,-1" is no setting).
    if (m_pages.Admin->RadioGroup_RxSelect->itemIndex() < 0) {
        information(QStringLiteral("Information"),
            QStringLiteral("No Receiver-Selection is chosen.\r\nPress \"Get\" or choose one first."));
        return;
    }
    // Nothing on the page was changed for this start, so a refused one needs no undoing here.
    program.start(ProgramSequence::Group::Admin);
}

void ProgramPages::BitBtn_GetAdminClick()
{
    AdminPage* a = m_pages.Admin;
    // Emptied before asking, so a unit that does not answer HOOK leaves no old selection standing,
    // and BitBtn_ProgramAdminClick() then refuses to write.
    a->RadioGroup_RxSelect->setItemIndex(-1);
    question(a->BitBtn_Program);
    letPaint();
    m_time.pause(100);
    send(get(Keyword::GPS_FORCE_EXT));
    m_time.pause(100);
    send(get(Keyword::HOOK));
}

void ProgramPages::watchPageControl(QTabWidget* pageControl)
{
    // Pages are recognised by pointer, so the order of the tabs does not matter. Pages not named
    // here read nothing. When the last tab is removed the index is -1 and widget() gives null. The
    // signal comes only on a change, so the page already in front when this is connected is not
    // read.
    connect(pageControl, &QTabWidget::currentChanged, this, [this, pageControl](int index) {
        QWidget* page = pageControl->widget(index);
        if (page == m_pages.Cpa)
            BitBtn_GetCPAClick();
        else if (page == m_pages.Anchor)
            BitBtn_GetAnchorClick();
        else if (page == m_pages.Sent)
            send(get(Keyword::SM));
        else if (page == m_pages.Admin)
            BitBtn_GetAdminClick();
    });
}

bool ProgramPages::eventFilter(QObject* watched, QEvent* event)
{
    // A press of any mouse button counts. Returning true ends the event here; everything else
    // takes the normal way.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_pages.Static->Shape_Reset) {
            reset.Shape_ResetMouseDown();
            return true;
        }
        if (watched == m_pages.Static->Shape_Terminal) {
            Shape_TerminalMouseDown();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ProgramPages::Shape_TerminalMouseDown()
{
    QWidget* area = m_pages.Static->Shape_Terminal;
    area->setEnabled(false); // enabled again when the terminal closes
    m_terminal.show();
    m_terminal.raise();
    // With a TCP connection or an open serial port the terminal only needs to be shown, and the
    // steps below are skipped.
    DeviceLink& link = m_session.link;
    // The terminal watches the serial line even without a connection, without the polling.
    if (link.ConnectTyp != DeviceLink::TcpLink && !link.serialOpen()) {
        const QComboBox* ports = m_pages.Static->ComboBox_Port;
        // An empty entry leaves the terminal open without a port.
        const QString typed = ports->currentText().trimmed();
        if (typed.isEmpty())
            return;
        // The list gives the port name for the chosen entry. When the index has no entry in it,
        // such as -1 for none chosen, the text in the box is used as the name.
        link.serial().setPortName(m_session.connection.ComPortListe.value(ports->currentIndex(), typed));
        if (!link.openSerial()) {
            // A failed open closes m_window, not just the terminal, so the message has to come
            // first.
            m_dialogs.error(QStringLiteral("ERROR"),
                link.serial().port().openFailureMessage(QStringLiteral("Could not open COM-Port.")));
            m_window.close();
        }
    }
}

StaticEntries ProgramPages::staticEntries() const
{
    const StaticPage& s = *m_pages.Static;
    // The values are matched by position, and nine strings stand in a row, so a swapped pair would
    // still compile. The type is empty when none is chosen, and the last value is true only when
    // the label reads exactly "OK".
    StaticEntries e{s.Edit_MMSI->text(), s.Edit_MMSI2->text(), s.Edit_ShipsName->text(), s.Edit_CallSign->text(),
        s.Edit_A->text(), s.Edit_B->text(), s.Edit_C->text(), s.Edit_D->text(),
        s.ComboBox_Type->currentIndex() >= 0 ? s.ComboBox_Type->currentText() : QString(),
        m_pages.Diag->Label_MMSI->text() == QLatin1String("OK")};
    return e;
}

PageSettings ProgramPages::pageSettings() const
{
    const StaticPage& s = *m_pages.Static;
    // A plain copy of what the controls show, whether or not the unit has reported it. Indexes can
    // be -1 for no selection, and judging that is left to the users of the snapshot.
    PageSettings p;
    p.baudIndex = s.RadioGroup_Baud->itemIndex();
    p.muxBaudIndex = s.RadioGroup_MUX->itemIndex();
    p.muxOutputs = {s.CheckBox_MUX_Plotter->isChecked(), s.CheckBox_MUX_USB->isChecked()};
    p.alarmIndex = m_pages.Diag->RadioGroup_Alarm->itemIndex();
    p.rangeIndex = s.ComboBox_DFilt->currentIndex();
    p.rangeOutputs = {s.CheckBox_DFilt_NMEA_en->isChecked(), s.CheckBox_DFilt_USB_en->isChecked()};
    p.gpsOut1 = s.RadioGroup_GPS_Out1->itemIndex();
    p.gpsOut2 = s.RadioGroup_GPS_Out2->itemIndex();
    // The CPA and anchor values exist on the pages only as label text that the arrows rewrite, so
    // they are handed on as text. A changed label format reaches everyone who reads these fields.
    p.cpaNmLabel = m_pages.Cpa->Label_CPA_nm->text();
    p.cpaMinuteLabel = m_pages.Cpa->Label_tCPA->text();
    p.cpaOn = m_pages.Cpa->SpeedButton_CPA_OnOff->isChecked();
    p.anchorMetreLabel = m_pages.Anchor->Label_Anchor_m->text();
    p.anchorOn = m_pages.Anchor->SpeedButton_Anchor_en->isChecked();
    p.switchIndex = m_pages.Anchor->RadioGroup_Switch->itemIndex();
    p.rxOnly = m_pages.Sent->SpeedButton_Silent->isChecked();
    const AdminPage& a = *m_pages.Admin;
    p.rxSelect = a.RadioGroup_RxSelect->itemIndex();
    // The channels go by their text, unlike the other selections, which go by index.
    p.channel1 = a.ComboBox_Freq1->currentText();
    p.channel2 = a.ComboBox_Freq2->currentText();
    p.closedGroup = a.CheckBox_PropFilter->isChecked();
    p.aisToMux = a.CheckBox_Demo->isChecked();
    p.vswrOff = m_pages.Diag->CheckBox_VSWR_Off->isChecked();
    return p;
}

void ProgramPages::showUpperCase(const QString& shipsName, const QString& callSign)
{
    m_pages.Static->Edit_ShipsName->setText(shipsName);
    m_pages.Static->Edit_CallSign->setText(callSign);
}

void ProgramPages::clearMmsiEntry() { m_pages.Static->Edit_MMSI->clear(); }

void ProgramPages::clearCallSignEntry() { m_pages.Static->Edit_CallSign->clear(); }

void ProgramPages::showMuxOutputs(const Reply::Outputs& outputs)
{
    // setChecked() emits no clicked, so outputs shown this way are not recorded as the user's
    // edit.
    m_pages.Static->CheckBox_MUX_Plotter->setChecked(outputs.output1);
    m_pages.Static->CheckBox_MUX_USB->setChecked(outputs.output2);
}

void ProgramPages::information(const QString& caption, const QString& text) { m_dialogs.information(caption, text); }

MmsiAnswer ProgramPages::askMmsi(const QString& caption, const QString& text)
{
    const QMessageBox::StandardButton b = m_dialogs.message(
        caption, DialogIcon::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Every result other than Yes and No counts as Cancel, including a box closed without a
    // choice.
    return b == QMessageBox::Yes ? MmsiAnswer::Yes : b == QMessageBox::No ? MmsiAnswer::No : MmsiAnswer::Cancel;
}
