#pragma once
// Split of one "!AIVDM"/"!AIVDO" encapsulation sentence into source, channel, message identifier
// and armoured payload, with the assembly of the two-sentence message 5.
#include <cstdint>
#include <string>
#include <string_view>

// Scoped so that the one-letter channel names do not leak into every including file.
enum class T_AI_VD : uint8_t { VDM = 0, VDO = 1 };
enum class T_AI_Chan : uint8_t { A = 0, B = 1 };

struct T_NMEA_VD {
    T_AI_VD Source = T_AI_VD::VDM;
    T_AI_Chan Channel = T_AI_Chan::A;
    int32_t MsgID = 0;
    std::string MsgStr; // armoured payload; message 5: both fragments joined
};

// The first fragment of a message 5 that waits for its second.
struct TMsg5_setup {
    std::string Inhalt; // payload of the first fragment
    std::string Step;   // "1" while waiting, "0" or empty otherwise
    std::string Nummer; // sequential message identifier of the waiting fragment
};

// The configuration tool's one pending slot, shared by received and own sentences.
extern TMsg5_setup Msg5_Setup;

// True when NMEA_VD holds a complete payload for a decoder. The checksum is not tested.
bool Eval_NMEA_Sentence(std::string_view Sentence, T_NMEA_VD& NMEA_VD, TMsg5_setup& setup);
// The same with the program-wide slot Msg5_Setup.
bool Eval_NMEA_Sentence(std::string_view Sentence, T_NMEA_VD& NMEA_VD);
