// Every decoder and conversion of both programs on an arbitrary payload of any length.
#include "AIS_Codec.h"
#include "AIS_Decode.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The results are dropped on purpose: a run counts as failed only when a call crashes, throws or
// trips a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view p(reinterpret_cast<const char*>(data), size);
    GetMsgID(p);
    static TAisMessage numeric;
    // The remainder keeps the second argument within 0 to 5, and the size test keeps data[0] from
    // being read on empty input.
    DecodeAis(p, size > 0 ? data[0] % 6 : 0, numeric);
    ConfigCodec::Msg1_To_Dyn(ConfigCodec::Msg1Decode(p));
    AnalysisCodec::Msg1_To_Dyn(AnalysisCodec::Msg1Decode(p));
    ConfigCodec::Msg5_To_Stat(ConfigCodec::Msg5Decode(p));
    AnalysisCodec::Msg5_To_Stat(AnalysisCodec::Msg5Decode(p));
    AnalysisCodec::Msg14_To_Stat(AnalysisCodec::Msg14Decode(p));
    const TMsg18 m18 = Msg18Decode(p);
    ConfigCodec::Msg18_To_Dyn(m18);
    AnalysisCodec::Msg18_To_Dyn(m18);
    const TMsg24A a = Msg24ADecode(p);
    ConfigCodec::Msg24A_To_Stat(a);
    AnalysisCodec::Msg24A_To_Stat(a);
    const TMsg24B b = Msg24BDecode(p);
    ConfigCodec::Msg24B_To_Stat(b);
    AnalysisCodec::Msg24B_To_Stat(b);
    // Eight bytes fill the double, so infinities and NaN occur too. The first two bytes also
    // choose 1 to 12 significant digits and 0 to 9 decimals: 25 and 13 give FixedText(v, 2, 3).
    if (size >= 8) {
        double v;
        __builtin_memcpy(&v, data, sizeof v);
        FixedText(v, 1 + data[0] % 12, data[1] % 10);
    }
    return 0;
}
