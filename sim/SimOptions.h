#pragma once
// The command line of transponder-sim.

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

// Parses the arguments (argv[0] included). On a bad option returns false and sets *error;
// --help and --version print and exit inside.
bool parseSimOptions(const QStringList& arguments, SimOptions* options, QString* error);
