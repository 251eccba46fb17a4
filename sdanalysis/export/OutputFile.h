#pragma once
// How every output of the analysis (KML file, ship list, workbook) reaches its target: written
// completely under a temporary name in the target's folder, then renamed over the target. A
// reader never sees a half-written file; a file another program still has open (the viewer, the
// spreadsheet application) is replaced, not truncated under it; a failed write leaves the
// previous file as it was. Only a regular file is replaced: a device, a folder or a missing
// folder as target is refused with a message, before anything is written.

#include <QFile>
#include <QString>

class TOutputFile {
public:
    explicit TOutputFile(const QString& target);
    ~TOutputFile(); // removes the temporary file unless it was committed
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Why `target` cannot be written (in plain words, naming it), or an empty text.
    static QString refusal(const QString& target);

    // Checks the target and creates the temporary file, open for writing through file(). False
    // with errorString().
    bool open();
    QFile& file() { return m_file; }
    // The temporary file's path, for writers that write the file themselves (open() first and
    // write nothing through file()).
    QString temporaryPath() const { return m_temporary; }

    // Closes the temporary file and renames it over the target. False with errorString() when a
    // write failed on the way or the target cannot be replaced; the temporary file is removed.
    bool commit();
    QString errorString() const { return m_error; }
    QString target() const { return m_target; }

private:
    void discard();

    QString m_target;
    QString m_temporary;
    QFile m_file;
    QString m_error;
    int m_cleanupId = -1;
};

// What the program says when no program could be started to show a written file, so the click
// does not seem to have done nothing: where the file went.
QString NoOpenerMessage(const QString& path);
