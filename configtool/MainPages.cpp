/*
 * Creates the pages, lists them with their captions in tab order, and sends each decoded answer to
 * the show() overload for its type. The pages have no parent at first, so this object deletes them
 * itself unless releaseOwnership() has been called; the main window does that right after adding
 * them to its tab widget.
 */
#include "MainPages.h"

MainPages::MainPages()
    : Static(new StaticPage), Diag(new DiagPage), Sent(new SentPage), Received(new ReceivedPage), Plot(new TargetPlotPage), SdCard(new SdCardPage),
      Cpa(new CpaPage), Anchor(new AnchorPage), Admin(new AdminPage), Vdl(new VdlPage)
{
    for (const Entry& e : entries())
        e.page->setAccessibleName(e.caption);
}

MainPages::~MainPages()
{
    if (m_owned)
        for (const Entry& e : entries())
            delete e.page;
}

std::vector<MainPages::Entry> MainPages::entries() const
{
    return {{Static, QStringLiteral("Static data")}, {Diag, QStringLiteral("Diagnostics")},
        {Sent, QStringLiteral("Sent data")}, {Received, QStringLiteral("Received data")}, {Plot, QStringLiteral("Target Plot")},
        {SdCard, QStringLiteral("SD-Card")}, {Cpa, QStringLiteral("CPA-Alarm")},
        {Anchor, QStringLiteral("Anchor-Alarm")}, {Admin, QStringLiteral("Administrator")},
        {Vdl, QStringLiteral("VDL Analyzer")}};
}

void MainPages::show(const Reply::Mmsi& v)
{
    Static->show(v);
    Diag->show(v);
}

void MainPages::show(const Reply::OwnPosition& v)
{
    Sent->Own->show(v);
    Plot->showOwn({TargetPlot::leadingNumber(v.sog), TargetPlot::leadingNumber(v.cog)});
}

void MainPages::show(const Reply::SdCard& v)
{
    Diag->show(v);
    SdCard->show(v);
}

void MainPages::show(const DeviceReply& value)
{
    // Only the outermost call clears the flag and runs afterShow. A show() nested inside a page's
    // update therefore neither ends showing() early nor runs the callback a second time.
    const bool outer = !m_showing;
    m_showing = true;
    std::visit([this](const auto& v) { show(v); }, value);
    if (outer) {
        m_showing = false;
        if (afterShow)
            afterShow();
    }
}

void MainPages::setCheckMarkFile(const QString& file)
{
    Cpa->Glyph_Haken_Datei = file;
    Anchor->Glyph_Haken_Datei = file;
    Admin->Glyph_Haken_Datei = file;
}
