#pragma once
// `sdanalysis --index DIR`: the directory scan without a window. Prints the detail listing the
// scan writes into the main window's memo and returns the exit code.

#include <QString>

#include <cstdio>

int RunIndexCommand(const QString& directory, int currentYear, std::FILE* out, std::FILE* err);
