#pragma once
// Field texts shared by the message decoders: every number already scaled and formatted, every
// unavailable value already "n.a.". Internal to the codec.
#include "AIS_Payload.h"

#include <string>

enum class TTextRule {
    T1, // first character as decoded, later "@" -> blank; "@" + blanks -> "n.a."
    T2, // T1, and later "&" -> "_"
    T3, // every "@", "<", ">" -> blank and "&" -> "_"; never "n.a."
};

// Six-bit text of `chars` characters starting at message bit `start`, cleaned by `rule`.
std::string SixBitText(const TPayloadBits& bits, int start, int chars, TTextRule rule);

std::string Decimal(uint32_t value);
std::string SpeedText(uint32_t raw);   // tenths of a knot, 1023 = n.a.
std::string CourseText(uint32_t raw);  // tenths of a degree, 3600 = n.a.
std::string HeadingText(uint32_t raw); // degrees, 511 = n.a.
std::string LonText(uint32_t raw);     // 28-bit signed field
std::string LatText(uint32_t raw);     // 27-bit signed field
std::string EtaText(uint32_t month, uint32_t day, uint32_t hour, uint32_t minute);
std::string DraughtText(uint32_t raw); // decimetres
std::string DimensionSum(uint32_t a, uint32_t b); // 0 -> "n.a."
