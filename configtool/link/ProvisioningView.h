#pragma once
// The link logic's window when there is none: provisioning from the command line. It keeps the
// settings as the pages would show them (the transponder's answers update them, as they update
// the pages), hands them to the programming sequences, and records the boxes a window would
// have shown, so the caller can report them.

#include "LinkView.h"
#include "ProgramSequence.h"
#include "SettingsProfile.h"

#include <QStringList>

class ProvisioningView final : public LinkView, public ProgramView {
public:
    ConnectChoice choice;
    StaticEntries entries;
    PageSettings pages;

    // What happened since the last clearOutcome().
    bool readDone = false;      // the configuration read ended (Save enabled)
    bool connectAgain = false;  // Connect was enabled again: the attempt failed
    bool fatal = false;         // the window would have closed
    bool anchorRead = false, switchRead = false;
    QStringList errors;         // error and warning boxes, and refusals
    QStringList informations;   // information boxes
    QString lastEvent;          // the last line of the TCP event log
    QStringList events;         // the TCP event log since the last clearOutcome()
    void clearOutcome();

    // The unit's values as a profile, or why they are no profile.
    SettingsProfile::Parsed profile(const UnitSettings& settings) const
    {
        return SettingsProfile::fromUnit(entries, pages, settings);
    }

    // LinkView
    ConnectChoice connectChoice() const override { return choice; }
    Reply::GpsOutputs gpsOutputs() const override { return {pages.gpsOut1, pages.gpsOut2}; }
    bool terminalVisible() const override { return false; }
    bool transmitterStandby() const override { return true; }
    void render(const DeviceReply& value) override;
    void showPortList(const QStringList&) override { }
    void showPanel(const QString&) override { }
    void showStatus(const QString& text) override;
    void setPanelColour(PanelColour) override { }
    void setProgressRange(int) override { }
    void setProgress(int) override { }
    void setEnabled(LinkControl control, bool enabled) override;
    void clearStaticData() override;
    void logEvent(const QString& text) override
    {
        lastEvent = text;
        events << text;
    }
    void setBusy(bool) override { }
    void clearTerminal() override { }
    void restartOwnReportAges() override { }
    void warning(const QString&, const QString& text) override { errors << text; }
    void error(const QString&, const QString& text) override { errors << text; }
    void closeMainWindow() override { fatal = true; }

    // ProgramView
    StaticEntries staticEntries() const override { return entries; }
    PageSettings pageSettings() const override { return pages; }
    void showUpperCase(const QString& shipsName, const QString& callSign) override;
    void clearMmsiEntry() override { entries.mmsi.clear(); }
    void clearCallSignEntry() override { entries.callSign.clear(); }
    void showMuxOutputs(const Reply::Outputs& outputs) override { pages.muxOutputs = outputs; }
    void information(const QString&, const QString& text) override { informations << text; }
    // Never asked: a unit without an MMSI is refused before Save.
    MmsiAnswer askMmsi(const QString&, const QString& text) override;
};
