/*
 * Converts raw coordinate fields to signed degrees and finds the message identifier from a
 * payload's first character, plus the seventh for message 24.
 */
#include "AIS_Payload.h"

namespace {

// The raw field read as unsigned; above the limit it is taken as a two's-complement negative.
double SignedDegrees(uint32_t raw, uint32_t mask, double limit, bool& valid)
{
    double v = raw / 600000.0;
    if (v > limit) {
        // Longitude 0xFFFFFFF reads as about 447 degrees, above 180; its magnitude is 1, giving
        // -1/600000.
        const uint32_t magnitude = (raw ^ mask) + 1;
        v = -(magnitude / 600000.0);
    }
    valid = v >= -limit && v <= limit;
    return v;
}

} // namespace

double LonDegrees(uint32_t raw, bool& valid) { return SignedDegrees(raw, 0xFFFFFFF, 180.0, valid); }
double LatDegrees(uint32_t raw, bool& valid) { return SignedDegrees(raw, 0x7FFFFFF, 90.0, valid); }

int Msg24PartID(std::string_view payload)
{
    // Character 7 holds bits 36 to 41, so value 4 is bit 39, the part number's low bit. Shorter
    // payloads count as part A.
    const int c7 = payload.size() >= 7 ? ASCII_to_6Bit(static_cast<unsigned char>(payload[6])) : 0;
    return (c7 & 4) ? kMsgID24B : kMsgID24A;
}

int GetMsgID(std::string_view payload)
{
    if (payload.empty())
        return 0;
    const int id = ASCII_to_6Bit(static_cast<unsigned char>(payload[0]));
    return id == 24 ? Msg24PartID(payload) : id;
}
