#pragma once
// One call for the outputs that are written in one go: the document goes through TOutputFile
// (temporary file in the target's folder, renamed over the target when complete; a target that
// is no regular file is refused).

#include <QIODevice>
#include <QString>

#include <functional>

// `write` fills the device and says whether it succeeded. False with a reason in `error`.
bool WriteFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error);
