#pragma once
// The configuration read that follows a successful identification: steps 2 to 12 read the
// static data, version and settings, step 13 switches the periodic reports on, step 14 stores
// the GPS output codes and sets both outputs to full GPS output, step 0 enables Save and
// Disconnect.

#include "LinkParts.h"
#include "ScanMachine.h"

class ConfigRead {
public:
    explicit ConfigRead(const LinkParts& parts);

private:
    void readStep(int step);
    void step13();
    void step14();
    void step0();
    void next(int step);
    void fail(const char* text);

    LinkParts m_parts;
};
