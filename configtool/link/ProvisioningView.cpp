/*
 * Takes the place of the window for the link code: what would change controls or open boxes is
 * stored as plain values. render() copies each reply into entries and pages, from which a profile
 * is later built, while a few events become flags that the waits in Provisioning poll. Texts meant
 * for the user gather in errors, where a single entry is enough to make a read or a sequence count
 * as failed.
 */
#include "ProvisioningView.h"

#include "SettingsLists.h"

void ProvisioningView::clearOutcome()
{
    // Entries, pages and the connection choice are left alone; only what tells how an attempt went
    // is reset.
    readDone = connectAgain = fatal = anchorRead = switchRead = false;
    errors.clear();
    informations.clear();
    lastEvent.clear();
    events.clear();
}

// The answers change the settings as they change the pages' controls.
void ProvisioningView::render(const DeviceReply& value)
{
    // A reply holds one kind of answer, so at most one branch runs, and a kind not listed changes
    // nothing.
    if (const auto* v = std::get_if<Reply::Mmsi>(&value)) {
        entries.mmsi = entries.mmsi2 = v->mmsi;
        entries.mmsiValid = v->programmed();
    } else if (const auto* v = std::get_if<Reply::StaticData>(&value)) {
        entries.shipsName = v->shipsName;
        entries.callSign = v->callSign;
        entries.a = v->a;
        entries.b = v->b;
        entries.c = v->c;
        entries.d = v->d;
    } else if (const auto* v = std::get_if<Reply::ShipType>(&value)) {
        // The last item with the code, else the first item, as the list selects it.
        entries.shipTypeItem = SettingsLists::shipTypes().first();
        for (const QString& item : SettingsLists::shipTypes())
            if (item.left(2) == v->code)
                entries.shipTypeItem = item;
    } else if (const auto* v = std::get_if<Reply::OutputBaud>(&value)) {
        pages.baudIndex = v->index;
    } else if (const auto* v = std::get_if<Reply::Mux>(&value)) {
        // The baud index is taken from either group, the outputs only from the shown one.
        pages.muxBaudIndex = v->baudIndex;
        if (v->group == Reply::Mux::Group::Shown)
            pages.muxOutputs = v->outputs;
    } else if (const auto* v = std::get_if<Reply::AlarmOutput>(&value)) {
        pages.alarmIndex = v->index;
    } else if (const auto* v = std::get_if<Reply::GpsOutputs>(&value)) {
        pages.gpsOut1 = v->output1;
        pages.gpsOut2 = v->output2;
    } else if (const auto* v = std::get_if<Reply::TargetFilter>(&value)) {
        pages.rangeIndex = v->rangeIndex;
        // A reply without outputs leaves the earlier ones in place.
        if (v->outputs)
            pages.rangeOutputs = *v->outputs;
    } else if (const auto* v = std::get_if<Reply::Cpa>(&value)) {
        pages.cpaNmLabel = v->nmText();
        pages.cpaMinuteLabel = v->minuteText();
        pages.cpaOn = v->on;
    } else if (const auto* v = std::get_if<Reply::Anchor>(&value)) {
        pages.anchorMetreLabel = v->metreText();
        pages.anchorOn = v->enabled;
        // Set after the values, so whoever waits for it finds them stored.
        anchorRead = true;
    } else if (const auto* v = std::get_if<Reply::SwitchFunction>(&value)) {
        pages.switchIndex = v->index;
        switchRead = true;
    } else if (const auto* v = std::get_if<Reply::Silent>(&value)) {
        pages.rxOnly = v->rxOnly;
    }
}

void ProvisioningView::showStatus(const QString& text)
{
    // An empty text must not be added, since the callers test whether the list is empty.
    if (!text.isEmpty())
        errors << text;
}

void ProvisioningView::setEnabled(LinkControl control, bool enabled)
{
    // Save becoming available is the sign that the configuration read is complete.
    if (control == LinkControl::Save && enabled)
        readDone = true;
    // Connect becoming available before that means the attempt has ended without a read; after it,
    // as on a normal disconnect, it is no failure.
    if (control == LinkControl::Connect && enabled && !readDone)
        connectAgain = true;
}

void ProvisioningView::clearStaticData()
{
    for (QString* e : {&entries.shipsName, &entries.mmsi, &entries.mmsi2, &entries.a, &entries.b, &entries.d, &entries.c,
             &entries.callSign})
        e->clear();
}

void ProvisioningView::showUpperCase(const QString& shipsName, const QString& callSign)
{
    entries.shipsName = shipsName;
    entries.callSign = callSign;
}

MmsiAnswer ProvisioningView::askMmsi(const QString&, const QString& text)
{
    // Nobody is there to answer, so the question is refused and its text kept as an error, which
    // makes the running sequence fail and print it.
    errors << text;
    return MmsiAnswer::Cancel;
}
