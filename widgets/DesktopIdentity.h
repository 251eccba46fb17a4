#pragma once
// Ties a windowed program to its menu entry "brelix2-<program>.desktop": the desktop file name
// (the Wayland app id, and what a task bar matches a window with), the application name (the class
// half of the X11 WM_CLASS, which the entry's StartupWMClass names) and the window icon, the same
// drawing the entry shows, built into the program at every size of the icon theme.

#include <QIcon>
#include <QString>

class QGuiApplication;

namespace DesktopIdentity {

// "brelix2-<program>": the desktop entry's name without ".desktop", and the icon's name.
QString desktopFileName(const QString& program);
// The program's icon from its built-in pictures; null when the program was built without them.
QIcon icon(const QString& program);
// Sets application name, desktop file name and window icon; call right after creating the app.
void apply(QGuiApplication& app, const QString& program);

} // namespace DesktopIdentity
