#pragma once
// Deterministic SD-card style log for the codec benchmarks: AIS messages 1/3, two-fragment 5,
// 18, 24 A/B and 14 from a fleet of vessels, own !AIVDO reports, a $GPRMC fix per second and a
// few lines with a wrong checksum. The same count gives the same bytes on every machine.
#include <cstddef>
#include <string>

// `lines` lines, each ending in CR LF.
std::string GenerateLog(std::size_t lines);
