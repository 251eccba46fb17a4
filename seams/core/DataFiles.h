#pragma once
// Where the programs find their pictures: the program's folder (the build tree), then the
// installed data folder, found relative to the program so relocated installs work too. Never the
// working directory: started from a menu that is the home folder, where any file of that name
// would be taken for the program's own.

#include <QString>
#include <QStringList>

namespace DataFiles {

// The program's folder and <program folder>/../share/brelix2.
QStringList searchDirs();

// The first of dirs holding a file called name, as a full path; empty when none does.
QString find(const QString& name, const QStringList& dirs = searchDirs());

} // namespace DataFiles
