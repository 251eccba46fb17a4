#pragma once
// The command line of transponder-sim.

#include "ProgramCommandLine.h"
#include "SimServer.h"
#include "TransponderModel.h"

#include <QStringList>

struct SimOptions {
    SimConfig config;
    ServerOptions server;
    bool stdinExit = false;
    int maxSeconds = 0;
    // --make-update IN OUT: write an update file and exit.
    QString makeUpdateIn, makeUpdateOut;
    QByteArray updateVersion = "2.11";
    int updateHwMin = 0, updateHwMax = 99;
};

// Parses the arguments (argv[0] included) into *options. The verdict stops the program for
// --help, --version (status 0) and a bad option or value (status 2, with the usage).
CommandLineVerdict parseSimOptions(const QStringList& arguments, SimOptions* options);
