// Real AIS messages received over the air, checked against gpsd's independent decoding.
#include "AIS_Analysis.h"
#include "AIS_ConfigTool.h"
#include "AIS_Payload.h"
#include "AIS_Texts.h"
#include "CodecTestSupport.h"
#include "LogLine.h"
#include "NMEA_VD.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using nlohmann::json;

namespace {

std::string RightTrimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// gpsd cuts texts at the first "@" and trims blanks; our rules keep the characters. Compare the
// characters gpsd shows.
// How a text rule shows the characters gpsd prints.
enum class Rule { T1, T2, T3 };

// Applies our substitutions to gpsd's text so that both sides can be compared. T1 changes nothing,
// T2 turns each "&" except one in first place into "_", and T3 turns each "&" into "_" and angle
// brackets into blanks. "&A&B" becomes "&A_B" under T2 and "_A_B" under T3. Characters are
// replaced one for one, so positions stay the same.
std::string Cleaned(std::string text, Rule rule)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        if (rule == Rule::T3 && (c == '<' || c == '>'))
            c = ' ';
        if (c == '&' && (rule == Rule::T3 || (rule == Rule::T2 && i > 0)))
            c = '_';
    }
    return text;
}

// Checks that our text begins with gpsd's, since ours may go on where gpsd cuts. "SEA GULL@@@@"
// passes against "SEA GULL" because only the first eight characters are compared. If raw lacks the
// key, nothing is checked.
void ExpectText(const std::string& ours, const json& raw, const char* key, Rule rule, const std::string& where)
{
    if (!raw.contains(key))
        return;
    const std::string theirs = RightTrimmed(Cleaned(raw[key].get<std::string>(), rule));
    const std::string mine = RightTrimmed(ours);
    // An empty prefix would match anything, so this case lists what ours may be: empty, "n.a." or
    // a text starting with "@", where gpsd cuts.
    if (theirs.empty()) {
        EXPECT_TRUE(mine.empty() || mine == "n.a." || mine.substr(0, 1) == "@") << where << " " << key << ": " << mine;
        return;
    }
    EXPECT_EQ(mine.substr(0, theirs.size()), theirs) << where << " " << key;
}

void ExpectNumber(const std::string& ours, double expected, double tolerance, const std::string& where, const char* what)
{
    // The assertion must come before std::stod, which throws on "n.a.". On failure it leaves only
    // this helper, and the caller goes on with its next field.
    ASSERT_NE(ours, "n.a.") << where << " " << what;
    EXPECT_NEAR(std::stod(ours), expected, tolerance) << where << " " << what;
}

void CheckPosition(const std::string& speed, const std::string& lon, const std::string& lat,
                   const std::string& cog, const std::string& th, const json& raw, const std::string& where)
{
    const int sog = raw["speed"];
    if (sog == 1023) {
        EXPECT_EQ(speed, "n.a.") << where;
    } else {
        // Raw speed is in tenths, and the tolerance lets ours be rounded to a whole number: 127
        // gives 12.7, so "13" passes and "12" does not.
        ExpectNumber(speed, sog / 10.0, 0.5, where, "speed");
    }
    const int64_t x = raw["lon"], y = raw["lat"];
    // Coordinates count 1/600000 of a degree, so 6000000 is 10 degrees. 181 degrees lies outside
    // the valid range and marks a missing longitude, as 91 does for latitude.
    if (x == 181 * 600000) {
        EXPECT_EQ(lon, "n.a.") << where;
    } else {
        // Half a unit in the sixth decimal is 5e-7; the slightly larger tolerance leaves room for
        // floating-point error when ours is rounded to six decimals.
        ExpectNumber(lon, x / 600000.0, 5.1e-7, where, "lon");
    }
    if (y == 91 * 600000) {
        EXPECT_EQ(lat, "n.a.") << where;
    } else {
        ExpectNumber(lat, y / 600000.0, 5.1e-7, where, "lat");
    }
    const int course = raw["course"];
    if (course >= 3600) {
        EXPECT_EQ(cog, "n.a.") << where;
    } else {
        ExpectNumber(cog, course / 10.0, 0.5, where, "course");
    }
    const int heading = raw["heading"];
    if (heading >= 360) {
        EXPECT_EQ(th, "n.a.") << where;
    } else {
        EXPECT_EQ(th, std::to_string(heading)) << where;
    }
}

void CheckMsg1(const std::string& payload, const json& raw, const std::string& where)
{
    const auto cfg = ConfigCodec::Msg1Decode(payload);
    const auto ana = AnalysisCodec::Msg1Decode(payload);
    EXPECT_EQ(cfg.MMSI, std::to_string(raw["mmsi"].get<int64_t>())) << where;
    // GetNavStatus turns gpsd's number into the expected wording, so this checks the decoded
    // number, not the wording itself.
    EXPECT_EQ(cfg.NavStatus, ConfigCodec::GetNavStatus(raw["status"])) << where;
    CheckPosition(cfg.Speed, cfg.Lon, cfg.Lat, cfg.COG, cfg.TH, raw, where);
    EXPECT_EQ(ana.MsgID, std::to_string(raw["type"].get<int>())) << where;
    EXPECT_EQ(ana.RI, std::to_string(raw["repeat"].get<int>())) << where;
    // gpsd gives the turn rate as a signed number while ours is the raw byte: -5 masked with 0xFF
    // becomes 251, and -128 becomes 128.
    EXPECT_EQ(ana.ROT, std::to_string(raw["turn"].get<int>() & 0xFF)) << where;
    EXPECT_EQ(ana.PA, raw["accuracy"].get<bool>() ? "1" : "0") << where;
}

void CheckMsg18(const std::string& payload, const json& raw, const std::string& where)
{
    const auto m = Msg18Decode(payload);
    EXPECT_EQ(m.MMSI, std::to_string(raw["mmsi"].get<int64_t>())) << where;
    CheckPosition(m.SOG, m.Lon, m.Lat, m.COG, m.TH, raw, where);
    EXPECT_EQ(m.TimeStamp, std::to_string(raw["second"].get<int>())) << where;
    EXPECT_EQ(m.CB_Unit, raw["cs"].get<bool>() ? "1" : "0") << where;
    EXPECT_EQ(m.CB_Disp, raw["display"].get<bool>() ? "1" : "0") << where;
    EXPECT_EQ(m.CB_DSC, raw["dsc"].get<bool>() ? "1" : "0") << where;
    EXPECT_EQ(m.CB_Band, raw["band"].get<bool>() ? "1" : "0") << where;
    EXPECT_EQ(m.CB_M22, raw["msg22"].get<bool>() ? "1" : "0") << where;
    EXPECT_EQ(m.RAIM, raw["raim"].get<bool>() ? "1" : "0") << where;
    EXPECT_EQ(m.Sp1, std::to_string(raw["regional"].get<int>())) << where;
}

void CheckMsg5(const std::string& payload, const json& raw, const std::string& where)
{
    // Both decoders fill a TMsg5, so one set of checks serves both; only the text rules for ship
    // name and destination differ.
    for (const bool analysis : {false, true}) {
        const TMsg5 m = analysis ? AnalysisCodec::Msg5Decode(payload) : ConfigCodec::Msg5Decode(payload);
        EXPECT_EQ(m.MMSI, std::to_string(raw["mmsi"].get<int64_t>())) << where;
        const int64_t imo = raw["imo"];
        if (imo != 0) {
            EXPECT_EQ(m.IMO, std::to_string(imo)) << where;
        }
        ExpectText(m.CallSign, raw, "callsign", Rule::T1, where);
        ExpectText(m.ShipName, raw, "shipname", analysis ? Rule::T3 : Rule::T2, where);
        ExpectText(m.Destination, raw, "destination", analysis ? Rule::T3 : Rule::T1, where);
        EXPECT_EQ(m.ShipsType, GetTypeOfShip(raw["shiptype"])) << where;
        EXPECT_EQ(m.GNSS, GetTypeOfGNSS(raw["epfd"])) << where;
        const int len = raw["to_bow"].get<int>() + raw["to_stern"].get<int>();
        const int beam = raw["to_port"].get<int>() + raw["to_starboard"].get<int>();
        // Length and beam are sums of two distances, so 100 to the bow and 20 to the stern must
        // read "120". A sum of 0 means no dimensions were given and must read "n.a.".
        EXPECT_EQ(m.Dimension.Laenge, len ? std::to_string(len) : "n.a.") << where;
        EXPECT_EQ(m.Dimension.Breite, beam ? std::to_string(beam) : "n.a.") << where;
        // The raw draught is in tenths, so 85 must read as 8.5. 0 stands for not available, and
        // 255 is left uncompared.
        const int draught = static_cast<int>(std::lround(raw["draught"].get<double>()));
        if (draught == 0) {
            EXPECT_EQ(m.Draught, "n.a.") << where;
        } else if (draught < 255) {
            ExpectNumber(m.Draught, draught / 10.0, 1e-9, where, "draught");
        }
        const int day = raw["eta_day"], hour = raw["eta_hour"], minute = raw["eta_minute"];
        if (day >= 1 && day <= 31) {
            EXPECT_EQ(m.ETA.substr(0, m.ETA.find('.')), std::to_string(day)) << where;
        }
        if (hour <= 23 && minute <= 59) {
            // The leading blank pins the first digit of the hour: without it "17:05 UTC" would
            // pass for hour 7 and minute 5, which give " 7:05 UTC".
            std::string hm = " ";
            hm += std::to_string(hour);
            hm += minute < 10 ? ":0" : ":";
            hm += std::to_string(minute);
            hm += " UTC";
            EXPECT_TRUE(m.ETA.ends_with(hm)) << where << " " << m.ETA;
        }
    }
}

// Parts A and B carry different fields, so the ID from GetMsgID picks the decoder. When a record
// holds both parts, each payload is compared with the same raw object.
void CheckMsg24(const std::string& payload, int id, const json& raw, const std::string& where)
{
    if (id == kMsgID24A) {
        const auto m = Msg24ADecode(payload);
        EXPECT_EQ(m.MMSI, std::to_string(raw["mmsi"].get<int64_t>())) << where;
        EXPECT_EQ(m.PN, "A") << where;
        ExpectText(m.Name, raw, "shipname", Rule::T2, where);
        return;
    }
    const auto m = Msg24BDecode(payload);
    EXPECT_EQ(m.MMSI, std::to_string(raw["mmsi"].get<int64_t>())) << where;
    EXPECT_EQ(m.PN, "B") << where;
    if (raw.contains("shiptype")) {
        EXPECT_EQ(m.ShipType, GetTypeOfShip(raw["shiptype"])) << where;
    }
    ExpectText(m.CallSign, raw, "callsign", Rule::T2, where);
    // gpsd shows the first three characters (the manufacturer) of the vendor ID field.
    if (raw.contains("vendorid") && !raw["vendorid"].get<std::string>().empty()) {
        EXPECT_EQ(m.VendorID.substr(0, 3), Cleaned(raw["vendorid"].get<std::string>().substr(0, 3), Rule::T2)) << where;
    }
    // Auxiliary craft carry a mother ship MMSI in place of the dimensions.
    if (raw.contains("to_bow") && !raw.contains("mothership_mmsi")) {
        // Each distance stands alone here and 0 must read "0", unlike the sums in CheckMsg5, which
        // become "n.a.".
        EXPECT_EQ(m.Dimension.A, std::to_string(raw["to_bow"].get<int>())) << where;
        EXPECT_EQ(m.Dimension.B, std::to_string(raw["to_stern"].get<int>())) << where;
        EXPECT_EQ(m.Dimension.C, std::to_string(raw["to_port"].get<int>())) << where;
        EXPECT_EQ(m.Dimension.D, std::to_string(raw["to_starboard"].get<int>())) << where;
    }
}

void CheckMsg14(const std::string& payload, const json& raw, const std::string& where)
{
    const auto m = AnalysisCodec::Msg14Decode(payload);
    EXPECT_EQ(m.MMSI, std::to_string(raw["mmsi"].get<int64_t>())) << where;
    // Only the first 16 characters of gpsd's text count; ours may be longer, as the next line cuts
    // it to the same length.
    const std::string text = Cleaned(raw["text"].get<std::string>().substr(0, 16), Rule::T3);
    EXPECT_EQ(RightTrimmed(m.Text).substr(0, RightTrimmed(text).size()), RightTrimmed(text)) << where;
}

// Walks JSON records, one per line: evaluates the sentences, joins fragments into payloads and
// sends each payload to the check for its type. The count goes out through a reference because the
// ASSERT macros need a function returning void. An ASSERT failing in this function abandons the
// rest of the file.
void CheckFile(const std::string& file, int& checked)
{
    const auto lines = ReadLines(FixturePath("ais-vectors/" + file));
    checked = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const json v = json::parse(lines[n]);
        if (v.contains("expect") || v["gpsd_raw"].is_null() || !v.contains("gpsd_raw"))
            continue;
        const json& raw = v["gpsd_raw"];
        const std::string where = file + ":" + std::to_string(n + 1);
        const int type = v["type"];
        std::vector<std::string> payloads;
        // All sentences of a record share this object, so the second fragment is evaluated with
        // the one the first was given; the next record starts with a new one.
        TMsg5_setup setup;
        for (const auto& s : v["sentences"]) {
            const std::string line = s.get<std::string>();
            TFieldList f;
            const int kind = ClassifyLogLine(line, f);
            ASSERT_EQ(f.size(), 7u) << where;
            if (f[0] == "!AIVDM" || f[0] == "!AIVDO") {
                EXPECT_EQ(kind, f[0] == "!AIVDM" ? LogLineVDM : LogLineVDO) << where; // real checksums hold
                T_NMEA_VD vd;
                const bool complete = Eval_NMEA_Sentence(line, vd, setup);
                // Complete: a single sentence without sequential identifier (not message 5, which
                // only comes in two) on channel A or B, or the second of two fragments, whose
                // channel does not decide.
                const bool channelOk = f[4] == "A" || f[4] == "B";
                const bool single = f[1] == "1" && f[3].empty() && type != 5 && channelOk;
                const bool second = f[1] == "2" && f[2] == "2";
                EXPECT_EQ(complete, single || second) << where;
                if (complete) {
                    EXPECT_EQ(vd.Source, f[0] == "!AIVDM" ? T_AI_VD::VDM : T_AI_VD::VDO) << where;
                }
            }
            // The test joins payloads itself instead of taking them from vd, so decoding is also
            // checked where Eval_NMEA_Sentence must report incomplete, such as a single sentence
            // with a sequential identifier.
            if (f[1] == "2" && f[2] == "2" && !payloads.empty())
                payloads.back() += f[5];
            else
                payloads.push_back(f[5]);
        }
        for (const auto& p : payloads) {
            const int id = GetMsgID(p);
            if (type == 24) {
                ASSERT_TRUE(id == kMsgID24A || id == kMsgID24B) << where;
            } else {
                ASSERT_EQ(id, type) << where;
            }
            switch (type) {
            case 1: case 2: case 3: CheckMsg1(p, raw, where); break;
            case 5: CheckMsg5(p, raw, where); break;
            case 14: CheckMsg14(p, raw, where); break;
            case 18: CheckMsg18(p, raw, where); break;
            case 24: CheckMsg24(p, id, raw, where); break;
            default: ADD_FAILURE() << where << " unexpected type " << type;
            }
            // Counts payloads, not records: a record with both parts of message 24 as separate
            // payloads adds two.
            ++checked;
        }
    }
}

} // namespace

TEST(RealMessages, AgreeWithGpsd)
{
    int checked = 0;
    CheckFile("gpsd_vectors.jsonl", checked);
    // The lower bound makes the test fail when too few payloads were checked, for instance because
    // records were skipped.
    EXPECT_GE(checked, 398);
}

TEST(RealMessages, AgreeWithOtherDecoders)
{
    int checked = 0;
    CheckFile("extra_vectors.jsonl", checked);
    EXPECT_GE(checked, 20);
}
