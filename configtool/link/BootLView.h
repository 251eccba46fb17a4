#pragma once
// What the bootloader transfer needs from its window: the log, the progress bar, the "Start
// Update" button, the modal boxes and closing. The update window implements it; tests implement
// it with a strict recording double. Every member is pure, so a window that forgets one does
// not build.

#include <QString>

class BootLView {
public:
    virtual ~BootLView() = default;

    virtual void addLog(const QString& line) = 0;
    virtual void setProgress(int position, int maximum) = 0;
    virtual void setStartEnabled(bool enabled) = 0;
    // Modal boxes; they return when the user has closed them.
    virtual void information(const QString& caption, const QString& text) = 0;
    virtual void warning(const QString& caption, const QString& text) = 0;
    virtual void error(const QString& caption, const QString& text) = 0;
    // Closes the update window (its port is closed by windowClosed()).
    virtual void closeWindow() = 0;
};
