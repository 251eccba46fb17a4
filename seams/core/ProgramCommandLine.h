#pragma once
// What every program's command line promises: --help prints the usage on standard output and
// --version "NAME VERSION", both with exit status 0 and before any window, display or file is
// touched; an unknown option or a stray argument prints the problem and the usage on standard
// error with exit status 2. The parse needs a QCoreApplication at most, so a windowed program
// decides here whether it needs its QApplication at all.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cstdio>

// The outcome of a parse, as values: either run on, or stop with these texts and this status.
struct CommandLineVerdict {
    bool run = true;
    int exitCode = 0;
    QString out;
    QString err;
};

class ProgramCommandLine {
public:
    ProgramCommandLine(const QString& program, const QString& description);

    QCommandLineParser& parser() { return m_parser; }
    const QCommandLineParser& parser() const { return m_parser; }

    // The program takes up to `max` plain arguments, shown as `syntax` in the usage.
    void allowPositional(const QString& name, const QString& description, const QString& syntax, int max);
    // The windowed programs hand their arguments on to QApplication, which takes its own options
    // (-platform, -style, -reverse, ...); they are accepted here and left out of the usage.
    void acceptWindowSystemOptions();

    // `arguments` includes the program path, as QCoreApplication::arguments() gives them.
    CommandLineVerdict parse(const QStringList& arguments);
    // For checks of the program's own after a successful parse: `problem` and the usage, status 2.
    CommandLineVerdict refuse(const QString& problem) const;

    QString usage() const;
    QString versionLine() const;

private:
    QString m_program;
    QCommandLineParser m_parser;
    int m_maxPositional = 0;
};

// Prints the verdict's texts and returns its exit status.
int reportVerdict(const CommandLineVerdict& verdict, std::FILE* out = stdout, std::FILE* err = stderr);
