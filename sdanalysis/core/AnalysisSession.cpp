/*
 * Takes a log directory through its steps: find the files, scan them for log entries, evaluate a
 * range of those, and write the results. The calls build on each other through the session's
 * members: findFiles fills the file list, scan the log list, run the evaluation, and write only
 * reads that evaluation. After one run, write can therefore be called for several kinds of output.
 */
#include "AnalysisSession.h"

#include "GpxWriter.h"
#include "ReceptionDiagram.h"
#include "ShipListTable.h"
#include "Workbook.h"

#include <QDir>

bool TAnalysisSession::findFiles(const QString& directory)
{
    // The names that follow rely on the closing slash, so it is added when absent. Both lists are
    // emptied before the directory is tested, so a failed call leaves no entries of an earlier
    // directory.
    Info.DirectoryName = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    Info.FileListe.clear();
    LogList.clear();
    return QDir(Info.DirectoryName).exists() && FindLogFiles(Info.DirectoryName, Info.FileListe);
}

LogScanResult TAnalysisSession::scan(int currentYear, const LogScanHooks& hooks)
{
    LogScanResult result = ScanLogFiles(Info, currentYear, hooks);
    LogList = result.LogList;
    return result;
}

// Hooks come by value, so wrapping them changes only this copy. The caller's own hook may be empty
// and runs before the memo lines; memo itself is called unchecked and must be set.
TRunOutcome TAnalysisSession::run(const TRunRange& range, TRunHooks hooks,
                                  const std::function<void(const QStringList&)>& memo)
{
    m_unreadable.clear();
    // The original is copied first, since the wrapper would otherwise call itself. The wrappers
    // capture locals by reference and are valid only during this call.
    const auto afterEntry = hooks.afterEntry;
    hooks.afterEntry = [&](int k, const TLogDateTime& e) {
        if (afterEntry)
            afterEntry(k, e);
        memo(RunEntryMemoLines(Info.FileListe.value(e.File_Index), e));
    };
    const auto unreadable = hooks.unreadable;
    hooks.unreadable = [&](int k, const TLogDateTime& e, int32_t firstLost) {
        if (unreadable)
            unreadable(k, e, firstLost);
        const QString name = Info.FileListe.value(e.File_Index);
        memo({RunUnreadableMemoLine(name, e, firstLost)});
        // Each report gives a memo line but a file is named once: three losses in one file make
        // three lines and one name.
        if (!m_unreadable.contains(name))
            m_unreadable << name;
    };
    return EvaluateRunRange(Evaluation, Info, LogList, range, hooks);
}

QString TAnalysisSession::unreadableMessage() const
{
    if (m_unreadable.isEmpty())
        return {};
    return QStringLiteral("Lines of %1 could not be read and are missing from the output.")
        .arg(m_unreadable.join(QStringLiteral(", ")));
}

// Each case fills in the failure text whether or not it failed, and the end clears it on success.
// Callers can rely on an empty message when Written is true.
TOutputResult TAnalysisSession::write(TAnalysisOutput kind, const QString& path, const TOutputOptions& options) const
{
    const TShipDatabase& db = Evaluation.ShipDatabase;
    TOutputResult r;
    QString why;
    switch (kind) {
    case TAnalysisOutput::Kml: {
        TKmlOptions kml;
        kml.OwnTrackOnly = options.OwnTrackOnly;
        kml.Basic = options.Basic;
        kml.progress = options.progress;
        const TKmlResult written = WriteKmlFile(path, db, kml, &why);
        r.Written = written == TKmlResult::Written;
        // Only the KML case puts the reason in Detail; the others make it part of Message.
        r.Message = QString::fromUtf8(written == TKmlResult::CannotCreate ? kKmlCannotCreate : kKmlWriteFailed);
        r.Detail = why;
        break;
    }
    case TAnalysisOutput::Gpx: {
        TGpxOptions gpx;
        gpx.OwnTrackOnly = options.OwnTrackOnly;
        r.Written = WriteGpxFile(path, db, gpx, &why);
        r.Message = QStringLiteral("The GPX file could not be written: ") + why;
        break;
    }
    case TAnalysisOutput::Workbook: {
        const TWorkbookResult w = ExportWorkbook(db, path);
        r.Written = w.Status == TWorkbookStatus::Saved;
        // The remaining status, NotReplaced, shows the exporter's text without a prefix.
        r.Message = w.Status == TWorkbookStatus::NoApplication
            ? QStringLiteral("No spreadsheet application (LibreOffice Calc) is installed: no workbook.")
            : w.Status == TWorkbookStatus::Failed ? QStringLiteral("The workbook could not be written: ") + w.Error
                                                  : w.Error;
        break;
    }
    case TAnalysisOutput::List:
        r.Written = WriteShipListCsv(path, db, &why);
        r.Message = QStringLiteral("The ship list could not be written: ") + why;
        break;
    case TAnalysisOutput::Reception:
        r.Written = WriteReceptionFile(path, Evaluation.Reception, options.ReceptionPeriod, &why);
        r.Message = QStringLiteral("The reception range could not be written: ") + why;
        break;
    }
    if (r.Written) {
        r.Message.clear();
        r.Detail.clear();
    }
    return r;
}
