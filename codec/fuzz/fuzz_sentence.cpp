// Sentence split with message 5 assembly, then the decoders, as the configuration tool runs them.
// The input is cut at line feeds into a sequence of sentences so that fragment pairs are reached.
#include "AIS_Codec.h"
#include "AIS_Decode.h"
#include "AIS_Fragments.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    TMsg5_setup setup;
    TAisFragments fragments;
    static TAisMessage numeric;
    while (!input.empty()) {
        const std::size_t nl = input.find('\n');
        const std::string_view line = input.substr(0, nl);
        input = nl == std::string_view::npos ? std::string_view() : input.substr(nl + 1);
        // The gpsd-format road: any talker, fragments per channel and identifier, every type.
        TVdmSentence sentence;
        std::string_view joined;
        int fill = 0;
        if (ParseVdmSentence(line, sentence) && fragments.add(sentence, joined, fill))
            DecodeAis(joined, fill, numeric);
        T_NMEA_VD vd;
        if (!Eval_NMEA_Sentence(line, vd, setup))
            continue;
        switch (vd.MsgID) {
        case 1: case 2: case 3: ConfigCodec::Msg1_To_Dyn(ConfigCodec::Msg1Decode(vd.MsgStr)); break;
        case 5: ConfigCodec::Msg5_To_Stat(ConfigCodec::Msg5Decode(vd.MsgStr)); break;
        case 18: ConfigCodec::Msg18_To_Dyn(Msg18Decode(vd.MsgStr)); break;
        case kMsgID24A: ConfigCodec::Msg24A_To_Stat(Msg24ADecode(vd.MsgStr)); break;
        case kMsgID24B: ConfigCodec::Msg24B_To_Stat(Msg24BDecode(vd.MsgStr)); break;
        default: break;
        }
    }
    return 0;
}
