#pragma once
// The NMEA 0183 checksum, the one rule for every program of the suite: the XOR of the bytes of a
// sentence body (the text between the start character "$" or "!" and "*"). Senders write it as
// two uppercase hex digits; the bytes summed must be exactly the bytes sent.
#include <string_view>

unsigned NMEAChecksum(std::string_view body);
