#pragma once
// Sentences of generated traffic and logs: a vessel in the units of the AIS messages, its
// position and static reports as encapsulation sentences, and the own fix as $GPRMC and ZDA.
// Every sentence carries a correct checksum and no line end; the writer adds CR LF.
#include "AIS_Encoder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace NmeaGen {

using Lines = std::vector<std::string>;

// What the reports of one vessel say. Raw message units where the message has them.
struct Vessel {
    uint32_t mmsi = 0;
    uint32_t imo = 0;
    std::string name, callSign, destination, vendorId;
    unsigned shipType = 0;
    unsigned dimA = 0, dimB = 0, dimC = 0, dimD = 0; // metres from the reference point
    unsigned draught = 0;      // 1/10 m
    unsigned epfd = 0;
    unsigned navStatus = 15;   // 15: not defined
    int rot = -128;            // -128: not available
    double lat = 91, lon = 181; // decimal degrees; 91 / 181: not available
    unsigned sog = 1023;       // 1/10 knot; 1023: not available
    unsigned cog = 3600;       // 1/10 degree; 3600: not available
    unsigned heading = 511;    // degrees; 511: not available
};

// How a report goes out: own (VDO) or received (VDM), the VHF channel, and the sequential
// identifier that pairs the two fragments of message 5.
struct Send {
    AisEncoder::Source source = AisEncoder::Source::VDM;
    char channel = 'A';
    int seqId = 0;
};

// Class A position report: message 1, 2 or 3.
Lines ClassAPosition(const Vessel& v, unsigned timeStamp = 60, const Send& send = {}, unsigned msgId = 1);
// Class B position report: message 18.
Lines ClassBPosition(const Vessel& v, unsigned timeStamp = 60, const Send& send = {});
// Class A static and voyage data: message 5, two fragments.
Lines ClassAStatic(const Vessel& v, const Send& send = {});
// Class B static data: message 24 part A (name) and part B (type, vendor, call sign, size).
Lines ClassBName(const Vessel& v, const Send& send = {});
Lines ClassBData(const Vessel& v, const Send& send = {});
// Safety related broadcast: message 14, as an AIS-SART sends it.
Lines SafetyText(const Vessel& v, std::string_view text, const Send& send = {});

struct UtcTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// "ddmm.mmmm,N,dddmm.mmmm,E": the position fields of an RMC sentence.
std::string LatLonFields(double lat, double lon);

// The own fix as a $GPRMC sentence with the mode field (13 fields). The position is given as
// its four fields (LatLonFields), so a test can also write broken ones.
struct Fix {
    UtcTime time;
    char status = 'A';
    std::string position = LatLonFields(53.5, 8.0);
    std::string sog = "0.0", cog = "0.0";
};
std::string Rmc(const Fix& fix);
// Date and time as a ZDA sentence of the given talker ("GP", "EC").
std::string Zda(const UtcTime& time, std::string_view talker = "GP");

} // namespace NmeaGen
