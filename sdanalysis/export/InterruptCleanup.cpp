#include "InterruptCleanup.h"

#include <QFile>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace InterruptCleanup {
namespace {

struct Entry {
    std::string path; // empty for a process group
    qint64 group = 0;
};

std::recursive_mutex& registryLock()
{
    static std::recursive_mutex lock;
    return lock;
}

std::map<int, Entry>& registry()
{
    static std::map<int, Entry> entries;
    return entries;
}

int add(Entry e)
{
    static int next = 0;
    const std::lock_guard<std::recursive_mutex> guard(registryLock());
    registry().emplace(++next, std::move(e));
    return next;
}

#ifdef Q_OS_UNIX
int signalPipe[2] = {-1, -1};

// Only what is safe inside a handler: the signal number goes to the watcher thread.
void onSignal(int sig)
{
    const unsigned char byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Waits for a signal; then, holding the registry so nothing new is added, kills the helpers,
// removes the temporary files and folders and ends the process by the same signal.
void watch()
{
    unsigned char byte = 0;
    while (::read(signalPipe[0], &byte, 1) != 1) {
    }
    registryLock().lock();
    for (const auto& [id, e] : registry()) {
        if (e.path.empty() && e.group > 1 && e.group != ::getpgrp())
            ::kill(-pid_t(e.group), SIGKILL);
    }
    for (const auto& [id, e] : registry()) {
        std::error_code ignored;
        if (!e.path.empty())
            std::filesystem::remove_all(e.path, ignored);
    }
    std::signal(byte, SIG_DFL);
    ::raise(byte);
    ::_exit(128 + byte);
}
#endif

} // namespace

void install()
{
#ifdef Q_OS_UNIX
    static std::once_flag once;
    std::call_once(once, [] {
        if (::pipe(signalPipe) != 0)
            return;
        std::thread(watch).detach();
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
    });
#endif
}

int addPath(const QString& path)
{
    return add({QFile::encodeName(path).toStdString(), 0});
}

int addProcessGroup(qint64 group)
{
    return add({{}, group});
}

void forget(int id)
{
    const std::lock_guard<std::recursive_mutex> guard(registryLock());
    registry().erase(id);
}

Hold::Hold() { registryLock().lock(); }

Hold::~Hold() { registryLock().unlock(); }

} // namespace InterruptCleanup
