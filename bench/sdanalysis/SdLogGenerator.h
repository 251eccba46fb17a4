#pragma once
// Writes a directory of daily SD-card logs as the transponder records them: per day one file of
// AIS sentences with a $GPRMC fix once a second and an $ECZDA now and then, CR LF line ends.
// Deterministic: the same spec gives the same bytes.

#include <cstdint>
#include <string>

struct SdLogSpec {
    int days = 30;
    int64_t linesPerDay = 1000000;
    int startYear = 2024, startMonth = 3, startDay = 1;
    // 0: a few fixed AIS lines and time sentences whose checksums are not kept (the index never
    // tests them). Otherwise traffic of that many moving vessels with correct checksums: class A
    // and B position reports, message 5 in two fragments, message 24 parts A and B, a few SARTs,
    // a $GPRMC fix per second of log time and an $ECZDA per minute.
    int vessels = 0;
    int linesPerSecond = 2000; // with vessels: log lines per second of log time
};

// Returns the bytes written; the files are named YYMMDD.LOG.
int64_t WriteSdLogDirectory(const std::string& dir, const SdLogSpec& spec);

// Peak resident memory of this process so far, in kB.
long PeakRssKb();
