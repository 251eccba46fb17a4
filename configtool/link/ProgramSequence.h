#pragma once
// Writing the user's values into the transponder and verifying them: Save (steps 20 to 28) and
// the single-group sequences (30-31 CPA alarm, 40-43 administrator settings, 50-51 anchor
// alarm, 60-61 switch function, 70-71 software Rx-Only, 80-81 VSWR check). The sequences read
// what they send from a snapshot of the pages (ProgramView), remember the wanted values in
// DUT_Status and compare the transponder's answer, as a value, with them.

#include "DeviceCommands.h"
#include "DeviceReplies.h"
#include "UnitStatic.h"
#include "LinkParts.h"

#include <QString>
#include <QStringList>
#include <functional>

// The entries of the "Static data" page that Save checks, as typed.
struct StaticEntries {
    QString mmsi, mmsi2, shipsName, callSign, a, b, c, d;
    QString shipTypeItem; // the selected ship type item, empty when none is selected
    bool mmsiValid = false; // the diagnostics show "OK" for the MMSI: the transponder holds one
};

// The settings controls as the pages show them now.
struct PageSettings {
    int baudIndex = 0;
    int muxBaudIndex = 0;
    Reply::Outputs muxOutputs;
    int alarmIndex = 0;
    int rangeIndex = 0; // -1 when no item is selected
    Reply::Outputs rangeOutputs;
    int gpsOut1 = 0, gpsOut2 = 0; // items "All", "Norm", "None"
    QString cpaNmLabel = QStringLiteral("0.27 nm");
    QString cpaMinuteLabel = QStringLiteral("30 minutes");
    bool cpaOn = true;
    QString anchorMetreLabel = QStringLiteral("50 meter");
    bool anchorOn = false;
    int switchIndex = -1;
    bool rxOnly = false;
    int rxSelect = 0; // -1 when none is selected
    QString channel1 = QStringLiteral("3000"), channel2 = QStringLiteral("3001");
    bool closedGroup = true;
    bool aisToMux = false;
    bool vswrOff = false;
};

// The value of one setting as the pages show it, in the settings record's terms.
DeviceReply settingShown(const PageSettings& pages, UnitSettings::Key key);

enum class MmsiAnswer { Yes, No, Cancel };

class ProgramView {
public:
    virtual ~ProgramView() = default;
    virtual StaticEntries staticEntries() const = 0;
    virtual PageSettings pageSettings() const = 0;
    // Save shows the name and call sign in upper case before it sends them.
    virtual void showUpperCase(const QString& shipsName, const QString& callSign) = 0;
    // The answer of steps 20 and 21 fills these edits again.
    virtual void clearMmsiEntry() = 0;
    virtual void clearCallSignEntry() = 0;
    // Putting a wanted value back before a repetition (the answer may have changed the boxes).
    virtual void showMuxOutputs(const Reply::Outputs& outputs) = 0;
    virtual void information(const QString& caption, const QString& text) = 0;
    virtual MmsiAnswer askMmsi(const QString& caption, const QString& text) = 0;
};

class ProgramSequence {
public:
    ProgramSequence(const LinkParts& parts, ProgramView& view);

    // "Save to Brelix2": the checks of the entries, then steps 20 to 28.
    void BitBtn_SaveClick();

    enum class Group { Cpa = 30, Admin = 40, Anchor = 50, Switch = 60, Silent = 70, Vswr = 80 };
    // Starts one settings group. Refused (false) while another sequence runs: taking the
    // machine over would drop that one half done.
    bool start(Group group);
    bool idle() const;
    // Ends the sequence under way once its current step has its answer or its timeout: every
    // value written is asked back, nothing is repeated, no later step and no SAVE follows.
    void stopAfterStep();

    // The character of a ship's name or call sign that cannot go into the static data sentence;
    // a null QChar when there is none.
    static QChar forbiddenCharacter(const QString& text);

private:
    struct Step;
    void run(const Step& step);
    void next(int step);
    void end();
    void stop(const QString& caption, const QString& text, bool isError);
    void information(const QString& text);
    void showSaveProgress(int step);
    std::function<void()> goOnTo(int step);
    std::function<void()> stopWithError(const char* text); // Save stops with an error box
    std::function<void()> endWithError(const char* text);  // a group ends with an error box

    // Save, one function per step.
    Step step20Mmsi();
    Step step21StaticData();
    Step step22ShipType();
    Step step23OutputBaud();
    Step step24Mux();
    Step step25AlarmOutput();
    Step step26TargetFilter();
    Step step27GpsOutputs();
    void step28();
    // The settings groups.
    Step muxStep(bool shortFormFirst, std::function<void()> goOn);
    Step flagStep(TScanStatus request, DeviceCommands::Keyword keyword, const char* error, int nextStep,
        std::function<void()> store, std::function<QString()> set);
    Step step30Cpa();
    Step step40Hook();
    Step step41Mux();
    Step step42AisToMux();
    void step43();
    Step step50Anchor();
    Step step60Switch();
    Step step70RxOnly();
    Step step80Vswr();
    void closeWithBox();
    void closeSilently();
    // "Programming was successful." and the settings that were not written, or only those
    // when the sequence wrote nothing.
    QString closingText() const;
    void begin();

    LinkParts m_parts;
    ProgramView& m_view;
    QStringList m_notWritten;
    bool m_wroteSomething = false;
    bool m_stopAfterStep = false;
    // True (and the sequence ended) when a stop was asked for and a step is about to begin.
    bool stoppedBeforeStep();
};
