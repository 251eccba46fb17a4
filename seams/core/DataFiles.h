#pragma once
// Where the programs find their pictures. The working directory comes first, so a user's own
// replacement picture there still wins; then the program's folder (the build tree); then the
// installed data folder, found relative to the program so relocated installs work too.

#include <QString>
#include <QStringList>

namespace DataFiles {

// The working directory, the program's folder, and <program folder>/../share/brelix2.
QStringList searchDirs();

// The first of dirs holding a file called name, as a full path; empty when none does.
QString find(const QString& name, const QStringList& dirs = searchDirs());

} // namespace DataFiles
