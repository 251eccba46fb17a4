#pragma once
// What a batch run leaves behind when SIGINT or SIGTERM ends it: nothing. Temporary files and
// folders and the process groups of helper programs are registered while they exist; on the
// signal a watcher thread kills the groups, removes the paths and ends the process by the same
// signal. Without install() the registry is kept but nothing reacts to the signals (the window
// program ends as it always did).

#include <QString>

namespace InterruptCleanup {

// Installs the handlers for SIGINT and SIGTERM and starts the watcher thread (once).
void install();

// A temporary file or folder (removed with its content); returns an id for forget().
int addPath(const QString& path);
// A helper program's process group, killed on the signal; returns an id for forget().
int addProcessGroup(qint64 group);
void forget(int id);

// Holds off the cleanup while a helper is started and registered, so a signal in between
// cannot miss it.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

} // namespace InterruptCleanup
