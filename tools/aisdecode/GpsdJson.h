#pragma once
// The AIS JSON of gpsd's decoders ("class":"AIS", scaled values): one object per message with
// the keys, scaling and value texts that tools built on gpsd read. Message 24 is printed once
// both parts of a station have come, as one object.
//
// Written for speed: keys are precomposed literals copied whole, numbers are formatted by
// integer arithmetic (no locale, no streams), text runs without characters to escape are copied
// in one piece.
#include "AIS_Decode.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TGpsdJson {
public:
    // Appends the object of `m` and a newline to `out`; false (nothing appended) when the
    // message prints nothing (a message 24 part waiting for its other part).
    bool write(const TAisMessage& m, std::string& out);
    // Forgets the waiting message 24 parts.
    void clear();

private:
    struct Waiting24 {
        uint32_t mmsi = 0;
        bool used = false;
        TAisText<20> name;
    };
    // Part A names waiting for part B, a few stations at a time as receivers interleave them.
    std::array<Waiting24, 8> m_waiting{};
    std::size_t m_nextSlot = 0;
};

// The value texts of gpsd's AIS JSON.
std::string_view GpsdNavStatusText(uint32_t code);
std::string_view GpsdShipTypeText(uint32_t code);
std::string_view GpsdAidTypeText(uint32_t code);
std::string_view GpsdStationTypeText(uint32_t code);
// EPFD texts; codes without a name give "Reserved (N)", written by the caller.
std::string_view GpsdEpfdText(uint32_t code);
