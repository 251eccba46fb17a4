#pragma once
// Writes a directory of daily SD-card logs as the transponder records them: per day one file of
// AIS sentences with a $GPRMC fix once a second and an $ECZDA now and then, CR LF line ends.

#include <cstdint>
#include <string>

struct SdLogSpec {
    int days = 30;
    int64_t linesPerDay = 1000000;
    int startYear = 2024, startMonth = 3, startDay = 1;
};

// Returns the bytes written; the files are named YYMMDD.LOG.
int64_t WriteSdLogDirectory(const std::string& dir, const SdLogSpec& spec);
