#pragma once
// AIS encoder: raw message field values in, NMEA encapsulation sentences out. Used by the
// transponder simulator to generate traffic and by the codec tests to build payloads bit by bit
// from field values. Values are the raw numbers of the message (tenths of knots, 1/10000 minute,
// ...); each is cut to its field width. Lines come without CR LF; the sender adds the line end.
//
// The encoders write every field width out again instead of reading the decoders' field tables.
// That is on purpose: the codec tests build payloads here and decode them there, so a width
// typed wrong in one place shows up as a failed round trip instead of agreeing with itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace AisEncoder {

// Big-endian bit string, six-bit armoured on output.
class BitWriter {
public:
    void put(uint64_t value, int width);         // the low `width` bits, most significant first
    void putText(std::string_view text, int chars); // six-bit text, padded with "@" to `chars`
    int bitCount() const { return m_count; }
    // Armoured payload; `fillBits` receives the number of zero bits added to fill the last character.
    std::string armoured(int& fillBits) const;

private:
    std::vector<uint8_t> m_bytes; // bits, most significant first
    int m_count = 0;
};

// Six-bit value 0..63 -> armouring character ("0".."W", "`".."w").
char ArmourChar(unsigned sixBits);
// Text character -> six-bit value of the AIS text alphabet ("@" for characters outside it;
// lowercase letters become uppercase).
unsigned TextSixBits(char c);
// Decimal degrees -> raw coordinate in 1/10000 minute (rounded).
int32_t DegreesToRaw(double degrees);
// "Not available" markers of the raw coordinate fields.
constexpr int32_t kLonNotAvailable = 181 * 600000;
constexpr int32_t kLatNotAvailable = 91 * 600000;

struct Payload {
    std::string text;
    int fillBits = 0;
};

// Messages 1, 2, 3: position report Class A.
struct Msg1 {
    unsigned MsgID = 1;
    unsigned Repeat = 0;
    uint32_t MMSI = 0;
    unsigned NavStatus = 15;
    int ROT = -128;
    unsigned SOG = 1023;  // 1/10 knot
    unsigned PA = 0;
    int32_t Lon = kLonNotAvailable; // 1/10000 minute
    int32_t Lat = kLatNotAvailable;
    unsigned COG = 3600;  // 1/10 degree
    unsigned TH = 511;    // degrees
    unsigned TimeStamp = 60;
    unsigned Maneuver = 0;
    unsigned Spare = 0;
    unsigned RAIM = 0;
    uint32_t RadioStatus = 0; // 19 bits
};

// Message 5: static and voyage related data (424 bits, sent as two fragments).
struct Msg5 {
    unsigned Repeat = 0;
    uint32_t MMSI = 0;
    unsigned AisVersion = 0;
    uint32_t IMO = 0;
    std::string CallSign;    // 7 characters
    std::string ShipName;    // 20 characters
    unsigned ShipType = 0;
    unsigned DimA = 0, DimB = 0, DimC = 0, DimD = 0; // 9, 9, 6, 6 bits
    unsigned EPFD = 0;
    unsigned EtaMonth = 0, EtaDay = 0, EtaHour = 24, EtaMinute = 60;
    unsigned Draught = 0;    // 1/10 m
    std::string Destination; // 20 characters
    unsigned DTE = 0;
    unsigned Spare = 0;
};

// Message 14: safety related broadcast.
struct Msg14 {
    unsigned Repeat = 0;
    uint32_t MMSI = 0;
    unsigned Spare = 0;
    std::string Text;        // up to 161 characters
};

// Message 18: standard Class B position report.
struct Msg18 {
    unsigned Repeat = 0;
    uint32_t MMSI = 0;
    unsigned Reserved = 0;   // 8 bits
    unsigned SOG = 1023;
    unsigned PA = 0;
    int32_t Lon = kLonNotAvailable;
    int32_t Lat = kLatNotAvailable;
    unsigned COG = 3600;
    unsigned TH = 511;
    unsigned TimeStamp = 60;
    unsigned Reserved2 = 0;  // 2 bits
    unsigned CsUnit = 1, Display = 0, DSC = 0, Band = 1, Msg22 = 0, Assigned = 0, RAIM = 0;
    unsigned CommFlag = 1;
    uint32_t CommState = 0;  // 19 bits
};

// Message 24 part A: name.
struct Msg24A {
    unsigned Repeat = 0;
    uint32_t MMSI = 0;
    unsigned PartNumber = 0;
    std::string Name;        // 20 characters
};

// Message 24 part B: type, vendor, call sign, dimensions.
struct Msg24B {
    unsigned Repeat = 0;
    uint32_t MMSI = 0;
    unsigned PartNumber = 1;
    unsigned ShipType = 0;
    std::string VendorID;    // 7 characters
    std::string CallSign;    // 7 characters
    unsigned DimA = 0, DimB = 0, DimC = 0, DimD = 0;
    unsigned Spare = 0;      // 6 bits
};

Payload Encode(const Msg1& m);
Payload Encode(const Msg5& m);
Payload Encode(const Msg14& m);
Payload Encode(const Msg18& m);
Payload Encode(const Msg24A& m);
Payload Encode(const Msg24B& m);

enum class Source { VDM, VDO };

// Wraps a payload into "!AIVDM"/"!AIVDO" sentences of at most `maxChars` payload characters each.
// One sentence: "!AIVDM,1,1,,A,<payload>,<fill>*hh". More: fragment count and number, the
// sequential identifier `seqId` (0..9), fill bits on the last fragment only.
std::vector<std::string> Sentences(const Payload& payload, Source source = Source::VDM,
                                   char channel = 'A', int seqId = 0, std::size_t maxChars = 60);

// Convenience: encode and wrap in one call (message 5 comes out as two fragments).
template <class Msg>
std::vector<std::string> EncodeSentences(const Msg& m, Source source = Source::VDM, char channel = 'A', int seqId = 0)
{
    return Sentences(Encode(m), source, channel, seqId);
}

} // namespace AisEncoder
