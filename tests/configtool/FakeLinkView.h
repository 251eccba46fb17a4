#pragma once
// Recording double of the window around the link logic: it remembers what the logic showed
// (panel, buttons, progress, event log, every value of an answer) and answers the logic's
// questions from fields the test sets. Boxes are scripted and strict, as with FakeDialogs: an
// unexpected box and an expected one that never came are failures.

#include "LinkView.h"

#include <QHash>
#include <QList>
#include <optional>

class FakeLinkView final : public LinkView {
public:
    // What the user chose; portIndex and portName as the connection group reports them.
    ConnectChoice choice;
    bool terminalShown = false;
    bool txStandby = true;

    // What the logic showed.
    QList<DeviceReply> rendered;
    QStringList portList;
    QString panel;
    QStringList panels; // every text the panel showed, in order
    QString status;     // the status bar
    PanelColour panelColour = PanelColour::Normal;
    int progressMaximum = 100;
    int progress = 0;
    QStringList eventLog;
    bool busy = false;
    int staticDataCleared = 0;
    int terminalCleared = 0;
    int ownReportAgesRestarted = 0;
    int mainWindowClosed = 0;
    bool enabled(LinkControl control) const { return m_enabled.value(control, false); }

    // The last value of type T shown, if any.
    template <class T> std::optional<T> last() const
    {
        for (auto it = rendered.crbegin(); it != rendered.crend(); ++it)
            if (const T* v = std::get_if<T>(&*it))
                return *v;
        return std::nullopt;
    }

    struct Box {
        QString caption;
        QString text;
        bool isError;
    };
    // `textPart` must be contained in the box's text.
    FakeLinkView& expectError(const QString& caption, const QString& textPart);
    FakeLinkView& expectWarning(const QString& caption, const QString& textPart);
    bool satisfied() const { return m_expected.isEmpty() && m_failures.isEmpty(); }
    QString report() const;
    const QList<Box>& shown() const { return m_shown; }

    ConnectChoice connectChoice() const override { return choice; }
    Reply::GpsOutputs gpsOutputs() const override;
    bool terminalVisible() const override { return terminalShown; }
    bool transmitterStandby() const override { return txStandby; }
    void render(const DeviceReply& value) override { rendered.append(value); }
    void showPortList(const QStringList& names) override { portList = names; }
    void showPanel(const QString& text) override
    {
        panel = text;
        panels << text;
    }
    void showStatus(const QString& text) override { status = text; }
    void setPanelColour(PanelColour colour) override { panelColour = colour; }
    void setProgressRange(int maximum) override { progressMaximum = maximum; }
    void setProgress(int value) override { progress = value; }
    void setEnabled(LinkControl control, bool on) override { m_enabled.insert(control, on); }
    void clearStaticData() override { ++staticDataCleared; }
    void logEvent(const QString& text) override { eventLog << text; }
    void setBusy(bool on) override { busy = on; }
    void clearTerminal() override { ++terminalCleared; }
    void restartOwnReportAges() override { ++ownReportAgesRestarted; }
    void warning(const QString& caption, const QString& text) override { box(caption, text, false); }
    void error(const QString& caption, const QString& text) override { box(caption, text, true); }
    void closeMainWindow() override { ++mainWindowClosed; }

private:
    void box(const QString& caption, const QString& text, bool isError);

    QHash<LinkControl, bool> m_enabled;
    QList<Box> m_expected;
    QList<Box> m_shown;
    QStringList m_failures;
};
