#pragma once
// The NMEA 0183 checksum and sentence frame, the one rule for every program of the suite: the
// checksum is the XOR of the bytes of a sentence body (the text between the start character "$"
// or "!" and "*"). Senders write it as two uppercase hex digits; the bytes summed must be exactly
// the bytes sent, so callers that hold text encode it first and frame the bytes.
#include <string>
#include <string_view>

unsigned NMEAChecksum(std::string_view body);

// The checksum of `body` as two uppercase hex digits.
std::string NMEAChecksumText(std::string_view body);

// start + body + "*" + checksum + lineEnd. Commands and GPS sentences start with "$", AIS
// encapsulation sentences (VDM, VDO) with "!". The body is neither tested nor escaped.
std::string NMEAFrame(std::string_view body, char start = '$', std::string_view lineEnd = "\r\n");
