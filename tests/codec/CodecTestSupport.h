#pragma once
// Helpers of the codec tests: fixture paths and sentences with a correct checksum.
#include "AIS_Encoder.h"
#include "NMEAChecksum.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string FixturePath(const std::string& relative)
{
    const char* src = std::getenv("BRELIX_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/fixtures/" + relative;
}

inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// "$" or "!" + body + "*" + checksum.
inline std::string WithChecksum(char start, const std::string& body)
{
    return NMEAFrame(body, start, "");
}
