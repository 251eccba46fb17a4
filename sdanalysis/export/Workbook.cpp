/*
 * Exports the ship list by running a Python script that drives LibreOffice in a separate process.
 * ExportWorkbook reserves a temporary file beside the target, puts the script and the list as JSON
 * into a work folder, starts the script and waits in a local event loop. The exit code and the
 * size of the stored file decide the result, and only then is the temporary file committed over
 * the target. On Unix, script and office have process groups that are registered for an interrupt
 * and killed on a time-out. The clean-up relies on locals being destroyed in reverse order.
 */
#include "Workbook.h"
#include "InterruptCleanup.h"
#include "OutputFile.h"
#include "ShipListTable.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {

// The script that drives LibreOffice (WorkbookExport.py); exit status 3 means no UNO bridge.
constexpr int kNoBridgeExit = 3;

QJsonDocument shipListJson(const TShipDatabase& db)
{
    QJsonArray titles;
    for (const TShipListColumn& column : ShipListColumns())
        titles.append(column.Title);
    QJsonArray rows;
    for (const TShipListRow& row : ShipListRows(db)) {
        QJsonArray cells;
        // The cell's kind is kept in the JSON type: a number cell "12" goes out as 12, a text cell
        // as a string.
        for (const TShipListCell& cell : row)
            cells.append(cell.IsNumber ? QJsonValue(cell.Text.toDouble()) : QJsonValue(cell.Text));
        rows.append(cells);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("titles"), titles}, {QStringLiteral("rows"), rows}});
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Flushing here brings out an error that buffered bytes would otherwise meet only when the
    // file closes, after success was reported.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The script announces the office's process group on its first line of output.
qint64 officeGroup(const QByteArray& output)
{
    // "office-pgid 4711" gives 4711. Without such a line, or with an unreadable number, the result
    // is 0, which killGroup ignores.
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("office-pgid "))
            return line.mid(12).trimmed().toLongLong();
    }
    return 0;
}

void killGroup(qint64 group)
{
#ifdef Q_OS_UNIX
    // To kill, a negated 0 means our own group and a negated 1 every process we may signal, so
    // both are kept out.
    if (group > 1 && group != ::getpgrp())
        ::kill(-pid_t(group), SIGKILL);
#else
    Q_UNUSED(group);
#endif
}

QString lastLine(const QByteArray& text)
{
    // Trimmed first, so a final newline does not yield an empty last line; a Python traceback ends
    // with the error itself.
    const QList<QByteArray> lines = text.trimmed().split('\n');
    return QString::fromUtf8(lines.isEmpty() ? QByteArray() : lines.last().trimmed());
}

// Waits for the script while the windows keep repainting; clicks wait until the export is done.
bool waitForScript(QProcess& script, int timeoutMs)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&script, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&script, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(timeoutMs);
    // If the script has already stopped, its signals came before the connections above, and the
    // loop would run until the time limit.
    if (script.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return script.state() == QProcess::NotRunning;
}

TWorkbookResult failed(const QString& why)
{
    return {TWorkbookStatus::Failed, why};
}

} // namespace

TWorkbookApplication FindWorkbookApplication()
{
    TWorkbookApplication app;
    app.Soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (app.Soffice.isEmpty())
        app.Soffice = QStandardPaths::findExecutable(
            QStringLiteral("soffice"), {QStringLiteral("/usr/lib/libreoffice/program"),
                                        QStringLiteral("/opt/libreoffice/program"),
                                        QStringLiteral("C:/Program Files/LibreOffice/program")});
    if (app.Soffice.isEmpty())
        return app;
    // LibreOffice's own builds bring their Python; distributions put the bridge into the system's.
    const QString program = QFileInfo(QFileInfo(app.Soffice).canonicalFilePath()).absolutePath();
    // The soffice found may be a link, so the folder it resolves to is searched first. A python3
    // from the path comes last, as it may be an installation without the bridge.
    app.Python = QStandardPaths::findExecutable(QStringLiteral("python"), {program});
    if (app.Python.isEmpty() && QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        app.Python = QStringLiteral("/usr/bin/python3");
    if (app.Python.isEmpty())
        app.Python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    return app;
}

TWorkbookResult ExportWorkbook(const TShipDatabase& db, const QString& xlsPath, int timeoutMs)
{
    return ExportWorkbook(db, xlsPath, FindWorkbookApplication(), timeoutMs);
}

TWorkbookResult ExportWorkbook(const TShipDatabase& db, const QString& xlsPath, const TWorkbookApplication& app,
                               int timeoutMs)
{
    if (app.Soffice.isEmpty() || app.Python.isEmpty() || !QFileInfo(app.Soffice).isExecutable())
        return {TWorkbookStatus::NoApplication, {}};

    // The workbook is stored under a temporary name beside the target and renamed over it when
    // complete: the office refuses to store over a file it (or the user's office) holds open.
    TOutputFile workbook(xlsPath);
    if (!workbook.open())
        return {TWorkbookStatus::NotReplaced, workbook.errorString()};
    workbook.file().close();

    QTemporaryDir work;
    const int workCleanup = InterruptCleanup::addPath(work.path());
    // Declared after the folder and so run before its removal: the entry is dropped while the
    // folder still exists.
    const auto forgetWork = qScopeGuard([workCleanup] { InterruptCleanup::forget(workCleanup); });
    const QString script = work.filePath(QStringLiteral("WorkbookExport.py"));
    const QString data = work.filePath(QStringLiteral("ship-list.json"));
    QFile source(QStringLiteral(":/sdanalysis/WorkbookExport.py"));
    // The interpreter cannot read Qt's built-in resources, so the script is copied out to a real
    // file.
    if (!work.isValid() || !source.open(QIODevice::ReadOnly) || !writeFile(script, source.readAll())
        || !writeFile(data, shipListJson(db).toJson(QJsonDocument::Compact)))
        return failed(QStringLiteral("Cannot prepare the export in the temporary folder."));

    const QString target = workbook.temporaryPath();

    QProcess run;
    // The office's own temporary files go into our folder too, so they go when it goes.
    QDir(work.path()).mkdir(QStringLiteral("tmp"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), work.filePath(QStringLiteral("tmp")));
    run.setProcessEnvironment(environment);
    run.setProgram(app.Python);
    run.setArguments({script, app.Soffice, data, QDir::toNativeSeparators(target),
                      work.filePath(QStringLiteral("profile")),
                      QStringLiteral("sdanalysis-") + QUuid::createUuid().toString(QUuid::Id128)});
#ifdef Q_OS_UNIX
    // A group of its own, so a time-out ends the script and nothing of ours.
    run.setChildProcessModifier([] { ::setsid(); });
#endif
    // The office's group is known as soon as the script announces it, so an interrupted batch
    // run can end it too.
    QByteArray output;
    int officeCleanup = -1;
    QObject::connect(&run, &QProcess::readyReadStandardOutput, &run, [&] {
        output += run.readAllStandardOutput();
        if (officeCleanup < 0 && officeGroup(output) > 0)
            officeCleanup = InterruptCleanup::addProcessGroup(officeGroup(output));
    });
    // By reference, since the id is set only when the office announces itself during the wait; it
    // stays -1 if it never does.
    const auto forgetOffice = qScopeGuard([&] {
        if (officeCleanup >= 0)
            InterruptCleanup::forget(officeCleanup);
    });
    int scriptCleanup = -1;
    {
        const InterruptCleanup::Hold hold;
        run.start();
        // On Unix, setsid makes the script's process id its group id too, here and for killGroup
        // below.
        scriptCleanup = InterruptCleanup::addProcessGroup(run.processId());
    }
    const auto forgetScript = qScopeGuard([&scriptCleanup] { InterruptCleanup::forget(scriptCleanup); });
    const bool finished = waitForScript(run, timeoutMs);
    output += run.readAllStandardOutput();
    const QByteArray errors = run.readAllStandardError();
    // Asked first, because a script that never started also counts as not running and would
    // otherwise be judged by an exit code it never gave.
    if (run.error() == QProcess::FailedToStart)
        return {TWorkbookStatus::NoApplication, {}};
    if (!finished || run.exitStatus() != QProcess::NormalExit) {
#ifdef Q_OS_UNIX
        killGroup(run.processId());
#endif
        run.kill();
        // Waiting collects the ended process and its last output, in which the office's group may
        // still be announced.
        run.waitForFinished(5000);
        killGroup(officeGroup(output + run.readAllStandardOutput()));
        return failed(finished ? QStringLiteral("The spreadsheet export ended abnormally.")
                               : QStringLiteral("The spreadsheet export did not finish within %1 s.")
                                     .arg(timeoutMs / 1000.0));
    }
    if (run.exitCode() == kNoBridgeExit)
        return {TWorkbookStatus::NoApplication, {}};
    if (run.exitCode() != 0)
        return failed(lastLine(errors).isEmpty() ? QStringLiteral("The spreadsheet export failed.") : lastLine(errors));
    // Exit code 0 does not prove a stored file. A missing file has size 0 too, and committing an
    // empty one would lose the previous workbook.
    if (QFileInfo(target).size() == 0)
        return failed(QStringLiteral("The spreadsheet application did not write \"%1\".")
                          .arg(QDir::toNativeSeparators(workbook.target())));
    if (!workbook.commit())
        return {TWorkbookStatus::NotReplaced, workbook.errorString()};
    return {TWorkbookStatus::Saved, {}};
}
