#pragma once
// An output file is written beside its target under a temporary name and renamed over it only
// when complete, so a failed write never leaves a half file or destroys the previous one. A
// target that exists but is no regular file (a device, a folder) is refused, never replaced.

#include <QIODevice>
#include <QString>

#include <functional>

// `write` fills the device and says whether it succeeded. False with a reason in `error`.
bool WriteFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error);
