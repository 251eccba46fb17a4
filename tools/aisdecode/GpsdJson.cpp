/*
 * Prints a decoded AIS message as one line of gpsd-style JSON. TGpsdJson::write first settles
 * whether there is anything to print, then writes the common head into a TWriter block on the
 * stack, lets the type held in the message body choose the function for the remaining keys, and
 * appends the finished block to the caller's string. Those functions start each key with a comma,
 * so they rely on the head being there already, and the order of their calls is the key order of
 * the output. The state kept from one message to the next is the small ring of names from part A
 * of message 24, which a later part B of the same MMSI uses up.
 */
#include "GpsdJson.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Indexed by the navigation status code, so the position of an entry is its meaning: 5 gives
// "Moored". Repeated "Reserved" entries hold the places of codes 11 to 14.
constexpr std::array<std::string_view, 16> kNavStatus{
    "Under way using engine", "At anchor", "Not under command", "Restricted maneuverability",
    "Constrained by her draught", "Moored", "Aground", "Engaged in fishing", "Under way sailing",
    "Reserved for HSC", "Reserved for WIG", "Reserved", "Reserved", "Reserved", "Reserved",
    "Not defined"};

// Covers codes 0 to 8. Higher codes have no entry, and Epfd composes a text for them.
constexpr std::array<std::string_view, 9> kEpfd{
    "Undefined", "GPS", "GLONASS", "Combined GPS/GLONASS", "Loran-C", "Chayka",
    "Integrated navigation system", "Surveyed", "Galileo"};

// Indexed by aid type: 14 gives "Beacon, Starboard hand". The texts are written to JSON without
// escaping, so an entry must not contain a quote or a backslash.
constexpr std::array<std::string_view, 32> kAidType{
    "Unspecified", "Reference point", "RACON", "Fixed offshore structure",
    "Spare, Reserved for future use.", "Light, without sectors", "Light, with sectors",
    "Leading Light Front", "Leading Light Rear", "Beacon, Cardinal N", "Beacon, Cardinal E",
    "Beacon, Cardinal S", "Beacon, Cardinal W", "Beacon, Port hand", "Beacon, Starboard hand",
    "Beacon, Preferred Channel port hand", "Beacon, Preferred Channel starboard hand",
    "Beacon, Isolated danger", "Beacon, Safe water", "Beacon, Special mark", "Cardinal Mark N",
    "Cardinal Mark E", "Cardinal Mark S", "Cardinal Mark W", "Port hand Mark",
    "Starboard hand Mark", "Preferred Channel Port hand", "Preferred Channel Starboard hand",
    "Isolated danger", "Safe Water", "Special Mark", "Light Vessel / LANBY / Rigs"};

constexpr std::array<std::string_view, 16> kStationType{
    "All types of mobiles", "Reserved for future use", "All types of Class B mobile stations",
    "SAR airborne mobile station", "Aid to Navigation station", "Class B shipborne mobile station",
    "Regional use and inland waterways", "Regional use and inland waterways",
    "Regional use and inland waterways", "Regional use and inland waterways",
    "Reserved for future use", "Reserved for future use", "Reserved for future use",
    "Reserved for future use", "Reserved for future use", "Reserved for future use"};

// Ship and cargo types 20..99 by tens: the class, then its second digit.
constexpr std::array<std::string_view, 10> kShipCategory{
    "", "", "Wing in ground (WIG)", "", "High speed craft (HSC)", "", "Passenger", "Cargo",
    "Tanker", "Other Type"};
// Indexed by the second digit of the types that are composed from two parts. Types 29 and 99 do
// not follow this pattern and get their own texts in TShipTypeTexts.
constexpr std::array<std::string_view, 10> kShipHazard{
    "all ships of this type", "Hazardous category A", "Hazardous category B",
    "Hazardous category C", "Hazardous category D", "Reserved for future use",
    "Reserved for future use", "Reserved for future use", "Reserved for future use",
    "No additional information"};
// Types 30 to 39 have a full text each, because their second digit names an activity and not a
// hazard. This is why the entry for 3 in kShipCategory is empty; the table for 50 to 59 does the
// same for the entry for 5.
constexpr std::array<std::string_view, 10> kShipType30{
    "Fishing", "Towing", "Towing: length exceeds 200m or breadth exceeds 25m",
    "Dredging or underwater ops", "Diving ops", "Military ops", "Sailing", "Pleasure Craft",
    "Reserved", "Reserved"};
constexpr std::array<std::string_view, 10> kShipType50{
    "Pilot Vessel", "Search and Rescue vessel", "Tug", "Port Tender", "Anti-pollution equipment",
    "Law Enforcement", "Spare - Local Vessel", "Spare - Local Vessel", "Medical Transport",
    "Ship according to RR Resolution No. 18"};

// Composed once: "Cargo - Hazardous category A" and the like.
struct TShipTypeTexts {
    // Owns the composed strings. GpsdShipTypeText hands out views into them, so they must not
    // change after construction.
    std::array<std::string, 100> text;
    TShipTypeTexts()
    {
        // The special cases must be tested before the general one. Types below 20 and those in the
        // thirties and fifties would meet an empty category, and 29 and 99 would get the wrong
        // ending. Type 71 falls through to the last branch: tens 7 gives "Cargo", unit 1 gives
        // "Hazardous category A", joined by " - ".
        for (int c = 0; c < 100; ++c) {
            const int tens = c / 10, unit = c % 10;
            std::string& t = text[static_cast<std::size_t>(c)];
            if (c == 0)
                t = "Not available";
            else if (c < 20)
                t = "Reserved for future use";
            else if (tens == 3)
                t = kShipType30[static_cast<std::size_t>(unit)];
            else if (tens == 5)
                t = kShipType50[static_cast<std::size_t>(unit)];
            else if (c == 99)
                t = "Other Type - no additional information";
            else if (tens == 2 && unit == 9)
                t = "Wing in ground (WIG) - Reserved for future use";
            else
                t = std::string(kShipCategory[static_cast<std::size_t>(tens)]) + " - "
                    + std::string(kShipHazard[static_cast<std::size_t>(unit)]);
        }
    }
};

// A JSON object written into a fixed block; the longest message object is far below its size.
class TWriter {
public:
    // For string literals: N counts the closing zero, so N - 1 characters are copied. A partly
    // filled char array would be copied in full; use raw with a length for that.
    template <std::size_t N>
    void lit(const char (&s)[N])
    {
        std::memcpy(m_p, s, N - 1);
        m_p += N - 1;
    }
    // Copies the text as it stands, with neither quotes nor escaping. It suits the fixed tables of
    // this file, while text taken from a message goes through str.
    void raw(std::string_view s)
    {
        std::memcpy(m_p, s.data(), s.size());
        m_p += s.size();
    }
    void u(uint32_t v)
    {
        // Ten digits are enough for the largest value, 4294967295.
        char tmp[10];
        int n = 0;
        // The digits come out lowest first, so they are collected here and written in reverse
        // below. The test at the end of the loop makes 0 print as one digit.
        do {
            tmp[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        while (n)
            *m_p++ = tmp[--n];
    }
    void i(int32_t v)
    {
        if (v < 0) {
            *m_p++ = '-';
            u(static_cast<uint32_t>(-static_cast<int64_t>(v)));
        } else {
            u(static_cast<uint32_t>(v));
        }
    }
    void flag(bool v)
    {
        if (v)
            lit("true");
        else
            lit("false");
    }
    // n / 10^decimals, n >= 0, with all its decimals.
    void decimal(uint64_t n, int decimals, bool negative)
    {
        // The sign comes separately because n is a magnitude. A value between -1 and 0 has a whole
        // part of 0, which could not carry the sign itself.
        if (negative)
            *m_p++ = '-';
        uint64_t scale = 1;
        for (int k = 0; k < decimals; ++k)
            scale *= 10;
        // The whole part must fit 32 bits, which it does for the degrees, knots and metres passed
        // here.
        u(static_cast<uint32_t>(n / scale));
        *m_p++ = '.';
        uint64_t frac = n % scale;
        // Fills the decimals from right to left, so leading zeros are kept: n = 50005 with 4
        // decimals gives "5.0005". m_p moves only after the loop, since the digits are placed
        // relative to it.
        for (int k = decimals - 1; k >= 0; --k) {
            m_p[k] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        m_p += decimals;
    }
    // Tenths as "12.3".
    void tenths(uint32_t v) { decimal(v, 1, false); }
    // raw * num / 3 rounded to nearest, written with `decimals` places: the degrees of a
    // coordinate in 1/10000 minute (num 50, 7 places) or 1/10 minute (num 50 for 4 places,
    // 5000 for 6). A third never ends in a half, so this is printf's rounding exactly.
    void thirds(int32_t raw, uint64_t num, int decimals)
    {
        // Widened to 64 bits before the sign change and the product. A raw longitude of 108600000
        // times 50 is 5430000000, too large for 32 bits; a third of it is 1810000000, printed with
        // 7 places as 181.0000000.
        const uint64_t mag = static_cast<uint64_t>(raw < 0 ? -static_cast<int64_t>(raw) : raw) * num;
        // Division drops the remainder, so a remainder of 2 rounds up and 1 rounds down. Raw -1
        // with num 50 gives 50 / 3, rounded to 17, and prints as -0.0000017 with 7 places.
        decimal(mag / 3 + (mag % 3 == 2 ? 1 : 0), decimals, raw < 0);
    }
    void printf1(double v)
    {
        // snprintf returns the length without the closing zero, so the next write starts on that
        // zero and replaces it.
        m_p += std::snprintf(m_p, 32, "%.1f", v);
    }
    // A quoted text, escaped for JSON.
    void str(std::string_view s)
    {
        *m_p++ = '"';
        // from marks the start of the text not yet copied. Plain stretches are copied in one
        // piece, and the loop stops only for a quote or a backslash; other characters pass
        // unchanged.
        std::size_t from = 0;
        for (std::size_t k = 0; k < s.size(); ++k) {
            const char c = s[k];
            if (c == '"' || c == '\\') {
                raw(s.substr(from, k - from));
                *m_p++ = '\\';
                *m_p++ = c;
                // Continue after the escaped character, which has just been written.
                from = k + 1;
            }
        }
        // Writes what follows the last escape, or the whole text if nothing was escaped. An empty
        // text gives just the two quotes.
        raw(s.substr(from));
        *m_p++ = '"';
    }
    // Binary payload as gpsd prints it: "bits:hex" in whole bytes, the last one completed by
    // the message bits that follow the payload (zeros past the message end).
    void data(const TAisBits& b, TAisData d)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        *m_p++ = '"';
        // The number before the colon counts bits, not bytes, so a reader can tell how much of the
        // last byte belongs to the payload.
        u(static_cast<uint32_t>(d.bits));
        *m_p++ = ':';
        // Steps by whole bytes until the payload is covered: 12 bits take the steps 0 and 8 and
        // give four hex digits. An empty payload prints as "0:".
        for (int at = 0; at < d.bits; at += 8) {
            const uint32_t byte = b.u(d.start + at, 8);
            *m_p++ = kHex[byte >> 4];
            *m_p++ = kHex[byte & 15];
        }
        *m_p++ = '"';
    }
    // The view points into this writer, so it must be copied before the writer goes out of scope;
    // write does so by appending it to out.
    std::string_view text() const { return {m_buf.data(), static_cast<std::size_t>(m_p - m_buf.data())}; }

private:
    // Left uninitialised on purpose of no consequence: text() shows only the part up to m_p, which
    // has been written.
    std::array<char, 4096> m_buf;
    // Points into the object's own block. A copied writer would still point into the block of the
    // first, so the functions below take TWriter by reference.
    char* m_p = m_buf.data();
};

void Epfd(TWriter& w, uint32_t epfd)
{
    w.lit(",\"epfd\":");
    w.u(epfd);
    w.lit(",\"epfd_text\":\"");
    // The bound separates named codes from the rest: 8 prints "Galileo", while 15 has no entry and
    // prints "Reserved (15)".
    if (epfd < kEpfd.size()) {
        w.raw(kEpfd[epfd]);
    } else {
        w.lit("Reserved (");
        w.u(epfd);
        w.lit(")");
    }
    w.lit("\"");
}

void ShipType(TWriter& w, uint32_t type)
{
    w.lit(",\"shiptype\":");
    w.u(type);
    w.lit(",\"shiptype_text\":\"");
    // The text needs no escaping, since it comes from the fixed ship type tables.
    w.raw(GpsdShipTypeText(type));
    w.lit("\"");
}

void Dimensions(TWriter& w, uint32_t bow, uint32_t stern, uint32_t port, uint32_t starboard)
{
    w.lit(",\"to_bow\":");
    w.u(bow);
    w.lit(",\"to_stern\":");
    w.u(stern);
    w.lit(",\"to_port\":");
    w.u(port);
    w.lit(",\"to_starboard\":");
    w.u(starboard);
}

// Coordinates in 1/10000 minute.
void LonLat(TWriter& w, int32_t lon, int32_t lat)
{
    w.lit(",\"lon\":");
    // Raw 600000 is 60 minutes: 600000 * 50 / 3 is 10000000, printed with 7 places as 1.0000000.
    // Integer arithmetic keeps the last place exact.
    w.thirds(lon, 50, 7);
    w.lit(",\"lat\":");
    w.thirds(lat, 50, 7);
}

// Speed in 1/10 knot with its two markers.
void SpeedTenths(TWriter& w, uint32_t speed)
{
    w.lit(",\"speed\":");
    // The two marker values must be caught before the division by ten, or 1023 would read as a
    // real 102.3 knots. They print as quoted texts, so this key can hold a number or a string.
    if (speed == 1023)
        w.lit("\"n/a\"");
    else if (speed == 1022)
        w.lit("\"fast\"");
    else
        w.tenths(speed);
}

// An area corner in 1/10 minute, as a quoted six-decimal text.
void Corner(TWriter& w, int32_t raw)
{
    w.lit("\"");
    // Raw 600 is one degree: 600 * 5000 / 3 is 1000000, printed with 6 places as 1.000000. The
    // surrounding quotes make it a JSON string, unlike the values of LonLat.
    w.thirds(raw, 5000, 6);
    w.lit("\"");
}

void Area(TWriter& w, int32_t neLon, int32_t neLat, int32_t swLon, int32_t swLat)
{
    // Each corner is written longitude first. The four values share a type, so a call with two of
    // them swapped would still compile.
    w.lit(",\"ne_lon\":");
    Corner(w, neLon);
    w.lit(",\"ne_lat\":");
    Corner(w, neLat);
    w.lit(",\"sw_lon\":");
    Corner(w, swLon);
    w.lit(",\"sw_lat\":");
    Corner(w, swLat);
}

void Turn(TWriter& w, int32_t turn)
{
    w.lit(",\"turn\":");
    // These three values are markers, not rates, and must be taken out before the formula is
    // applied.
    if (turn == -128) {
        w.lit("\"n/a\"");
    } else if (turn == -127) {
        w.lit("\"fastleft\"");
    } else if (turn == 127) {
        w.lit("\"fastright\"");
    } else {
        // Degrees per minute: (turn / 4.733)^2, with the sign of the turn.
        const double r = turn / 4.733;
        char tmp[32];
        // Squaring loses the sign, so it is put back here: 20 gives (20 / 4.733)^2, printed as
        // "17.86", and -20 gives "-17.86". The quotes are part of the format, so this key is a
        // string in each case.
        const int n = std::snprintf(tmp, sizeof tmp, "\"%.2f\"", turn < 0 ? -r * r : r * r);
        w.raw(std::string_view(tmp, static_cast<std::size_t>(n)));
    }
}

void PositionA(TWriter& w, const TAisPositionA& m)
{
    w.lit(",\"status\":");
    w.u(m.status);
    w.lit(",\"status_text\":\"");
    w.raw(GpsdNavStatusText(m.status));
    w.lit("\"");
    Turn(w, m.turn);
    SpeedTenths(w, m.speed);
    w.lit(",\"accuracy\":");
    w.flag(m.accuracy);
    LonLat(w, m.lon, m.lat);
    w.lit(",\"course\":");
    w.tenths(m.course);
    w.lit(",\"heading\":");
    // Heading, second and maneuver are printed as their raw codes, without markers: a heading of
    // 511 prints as 511.
    w.u(m.heading);
    w.lit(",\"second\":");
    w.u(m.second);
    w.lit(",\"maneuver\":");
    w.u(m.maneuver);
    w.lit(",\"raim\":");
    w.flag(m.raim);
    w.lit(",\"radio\":");
    w.u(m.radio);
}

void TwoDigits(TWriter& w, uint32_t v)
{
    // Pads but never cuts: 7 gives 07, while 123 would print in full. The year of a base station
    // report depends on this.
    if (v < 10)
        w.lit("0");
    w.u(v);
}

void BaseStation(TWriter& w, const TAisBaseStation& m)
{
    w.lit(",\"timestamp\":\"");
    // Together with TwoDigits this pads the year to four digits: 45 gets two zeros here and prints
    // as 0045, 123 gets one and prints as 0123, and 0 prints as 0000.
    if (m.year < 1000)
        w.lit("0");
    if (m.year < 100)
        w.lit("0");
    TwoDigits(w, m.year);
    w.lit("-");
    // The date and time parts are printed as received, without a range check, so an hour of 24
    // appears as 24.
    TwoDigits(w, m.month);
    w.lit("-");
    TwoDigits(w, m.day);
    w.lit("T");
    TwoDigits(w, m.hour);
    w.lit(":");
    TwoDigits(w, m.minute);
    w.lit(":");
    TwoDigits(w, m.second);
    w.lit("Z\"");
    w.lit(",\"accuracy\":");
    w.flag(m.accuracy);
    LonLat(w, m.lon, m.lat);
    Epfd(w, m.epfd);
    w.lit(",\"raim\":");
    w.flag(m.raim);
    w.lit(",\"radio\":");
    w.u(m.radio);
}

void StaticVoyage(TWriter& w, const TAisStaticVoyage& m)
{
    w.lit(",\"imo\":");
    w.u(m.imo);
    w.lit(",\"ais_version\":");
    w.u(m.aisVersion);
    w.lit(",\"callsign\":");
    // Callsign, name and destination come from the message and may hold a quote or a backslash,
    // hence str and not raw.
    w.str(m.callSign.shown());
    w.lit(",\"shipname\":");
    w.str(m.shipName.shown());
    ShipType(w, m.shipType);
    Dimensions(w, m.toBow, m.toStern, m.toPort, m.toStarboard);
    Epfd(w, m.epfd);
    // The arrival time has no year. Its parts are printed unchecked: month 0, day 0, hour 24 and
    // minute 60 give "00-00T24:60Z".
    w.lit(",\"eta\":\"");
    TwoDigits(w, m.month);
    w.lit("-");
    TwoDigits(w, m.day);
    w.lit("T");
    TwoDigits(w, m.hour);
    w.lit(":");
    TwoDigits(w, m.minute);
    w.lit("Z\"");
    w.lit(",\"draught\":");
    w.tenths(m.draught);
    w.lit(",\"destination\":");
    w.str(m.destination.shown());
    w.lit(",\"dte\":");
    // Written as 1 or 0, whereas flags such as accuracy and raim print as true or false. Readers
    // of the JSON see a different type.
    w.u(m.dte ? 1 : 0);
}

void Acknowledge(TWriter& w, const TAisAcknowledge& m)
{
    // The four keys are written whatever the values are, so an unused place shows the number the
    // decoder left in it.
    w.lit(",\"mmsi1\":");
    w.u(m.mmsi[0]);
    w.lit(",\"mmsi2\":");
    w.u(m.mmsi[1]);
    w.lit(",\"mmsi3\":");
    w.u(m.mmsi[2]);
    w.lit(",\"mmsi4\":");
    w.u(m.mmsi[3]);
}

void SarAircraft(TWriter& w, const TAisSarAircraft& m)
{
    w.lit(",\"alt\":");
    // The markers 4095 and 4094 become quoted texts; other altitudes print as plain numbers.
    if (m.alt == 4095)
        w.lit("\"n/a\"");
    else if (m.alt == 4094)
        w.lit("\"high\"");
    else
        w.u(m.alt);
    // SpeedTenths does not fit here although the markers are the same: this speed is in whole
    // knots, so 100 must print as 100 and not as 10.0.
    w.lit(",\"speed\":");
    if (m.speed == 1023)
        w.lit("\"n/a\"");
    else if (m.speed == 1022)
        w.lit("\"fast\"");
    else
        w.u(m.speed);
    w.lit(",\"accuracy\":");
    w.flag(m.accuracy);
    LonLat(w, m.lon, m.lat);
    w.lit(",\"course\":");
    w.tenths(m.course);
    w.lit(",\"second\":");
    w.u(m.second);
    w.lit(",\"regional\":");
    w.u(m.regional);
    w.lit(",\"dte\":");
    w.u(m.dte ? 1 : 0);
    w.lit(",\"raim\":");
    w.flag(m.raim);
    w.lit(",\"radio\":");
    w.u(m.radio);
}

// The head of the addressed messages (binary 6, safety text 12), in gpsd's order.
template <class Addressed>
void AddressedHead(TWriter& w, const Addressed& b)
{
    w.lit(",\"seqno\":");
    w.u(b.seqno);
    w.lit(",\"dest_mmsi\":");
    w.u(b.destMmsi);
    w.lit(",\"retransmit\":");
    w.flag(b.retransmit);
}

// The application identifier and the undecoded payload of binary messages 6 and 8.
template <class Bits, class Binary>
void ApplicationData(TWriter& w, const Bits& bits, const Binary& b)
{
    w.lit(",\"dac\":");
    w.u(b.dac);
    w.lit(",\"fid\":");
    w.u(b.fid);
    w.lit(",\"data\":");
    // The binary body holds only the start and length of its payload, so the bits of the whole
    // message are needed to print it.
    w.data(bits, b.data);
}

// The motion fields the standard and the extended class B reports share, in gpsd's order.
template <class ClassBReport>
void ClassBMotion(TWriter& w, const ClassBReport& m)
{
    w.lit(",\"reserved\":");
    w.u(m.reserved);
    // Class B speeds have no markers: 1023 prints as 102.3.
    w.lit(",\"speed\":");
    // This is why SpeedTenths is not used here.
    w.tenths(m.speed);
    w.lit(",\"accuracy\":");
    w.flag(m.accuracy);
    LonLat(w, m.lon, m.lat);
    w.lit(",\"course\":");
    w.tenths(m.course);
    w.lit(",\"heading\":");
    w.u(m.heading);
    w.lit(",\"second\":");
    w.u(m.second);
    w.lit(",\"regional\":");
    w.u(m.regional);
}

void PositionB(TWriter& w, const TAisPositionB& m)
{
    // The shared motion keys come first; the keys that follow are those in which the two class B
    // reports differ.
    ClassBMotion(w, m);
    w.lit(",\"cs\":");
    w.flag(m.cs);
    w.lit(",\"display\":");
    w.flag(m.display);
    w.lit(",\"dsc\":");
    w.flag(m.dsc);
    w.lit(",\"band\":");
    w.flag(m.band);
    w.lit(",\"msg22\":");
    w.flag(m.msg22);
    w.lit(",\"raim\":");
    w.flag(m.raim);
    w.lit(",\"radio\":");
    w.u(m.radio);
}

void PositionBExtended(TWriter& w, const TAisPositionBExtended& m)
{
    ClassBMotion(w, m);
    w.lit(",\"shipname\":");
    w.str(m.shipName.shown());
    // From here to the equipment type the extended report carries ship data of the kind message 5
    // has, so it uses the same helpers and the same key names.
    ShipType(w, m.shipType);
    Dimensions(w, m.toBow, m.toStern, m.toPort, m.toStarboard);
    Epfd(w, m.epfd);
    w.lit(",\"raim\":");
    w.flag(m.raim);
    w.lit(",\"dte\":");
    w.u(m.dte ? 1 : 0);
    w.lit(",\"assigned\":");
    w.flag(m.assigned);
}

void DataLink(TWriter& w, const TAisDataLink& m)
{
    // The keys are stored complete with comma, quotes and colon, so the loop can copy them and
    // needs no number formatting. A row belongs to a block, a column to one of its fields.
    static constexpr std::array<std::array<std::string_view, 4>, 4> kKeys{{
        {",\"offset1\":", ",\"number1\":", ",\"timeout1\":", ",\"increment1\":"},
        {",\"offset2\":", ",\"number2\":", ",\"timeout2\":", ",\"increment2\":"},
        {",\"offset3\":", ",\"number3\":", ",\"timeout3\":", ",\"increment3\":"},
        {",\"offset4\":", ",\"number4\":", ",\"timeout4\":", ",\"increment4\":"},
    }};
    // Prints the four blocks without testing whether they are in use, so the object has the same
    // keys for each message of this type.
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& b = m.block[k];
        w.raw(kKeys[k][0]);
        w.u(b.offset);
        w.raw(kKeys[k][1]);
        w.u(b.number);
        w.raw(kKeys[k][2]);
        w.u(b.timeout);
        w.raw(kKeys[k][3]);
        w.u(b.increment);
    }
}

void AidToNavigation(TWriter& w, const TAisAidToNavigation& m)
{
    w.lit(",\"aid_type\":");
    w.u(m.aidType);
    w.lit(",\"aid_type_text\":\"");
    w.raw(GpsdAidTypeText(m.aidType));
    // The first character closes the quote opened for aid_type_text, so this literal and the one
    // before the text must be changed together.
    w.lit("\",\"name\":");
    w.str(m.name.shown());
    LonLat(w, m.lon, m.lat);
    w.lit(",\"accuracy\":");
    w.flag(m.accuracy);
    Dimensions(w, m.toBow, m.toStern, m.toPort, m.toStarboard);
    Epfd(w, m.epfd);
    w.lit(",\"second\":");
    w.u(m.second);
    w.lit(",\"regional\":");
    w.u(m.regional);
    w.lit(",\"off_position\":");
    w.flag(m.offPosition);
    w.lit(",\"raim\":");
    w.flag(m.raim);
    w.lit(",\"virtual_aid\":");
    w.flag(m.virtualAid);
}

void ChannelManagement(TWriter& w, const TAisChannelManagement& m)
{
    w.lit(",\"channel_a\":");
    w.u(m.channelA);
    w.lit(",\"channel_b\":");
    w.u(m.channelB);
    w.lit(",\"txrx\":");
    w.u(m.txrx);
    w.lit(",\"power\":");
    w.flag(m.power);
    // The message carries either two destinations or an area, and only the matching keys are
    // written. The addressed key below tells a reader which of the two to expect.
    if (m.addressed) {
        w.lit(",\"dest1\":");
        w.u(m.dest1);
        w.lit(",\"dest2\":");
        w.u(m.dest2);
    } else {
        Area(w, m.neLon, m.neLat, m.swLon, m.swLat);
    }
    w.lit(",\"addressed\":");
    w.flag(m.addressed);
    w.lit(",\"band_a\":");
    w.flag(m.bandA);
    w.lit(",\"band_b\":");
    w.flag(m.bandB);
    w.lit(",\"zonesize\":");
    w.u(m.zoneSize);
}

void GroupAssignment(TWriter& w, const TAisGroupAssignment& m)
{
    Area(w, m.neLon, m.neLat, m.swLon, m.swLat);
    w.lit(",\"stationtype\":");
    w.u(m.stationType);
    w.lit(",\"stationtype_text\":\"");
    w.raw(GpsdStationTypeText(m.stationType));
    w.lit("\"");
    // The ship type here selects the stations addressed, but it is the same code as in a static
    // report and so gets the same text.
    ShipType(w, m.shipType);
    w.lit(",\"interval\":");
    w.u(m.interval);
    w.lit(",\"quiet\":");
    w.u(m.quiet);
}

void StaticReport(TWriter& w, const TAisText<20>& name, const TAisStaticReport& m, uint32_t mmsi)
{
    w.lit(",\"shipname\":");
    // The name comes from part A, received earlier, while the rest of the object comes from the
    // part B in m.
    w.str(name.shown());
    ShipType(w, m.shipType);
    w.lit(",\"vendorid\":");
    w.str(m.vendorId.shown());
    w.lit(",\"model\":");
    w.u(m.model);
    w.lit(",\"serial\":");
    w.u(m.serial);
    w.lit(",\"callsign\":");
    w.str(m.callSign.shown());
    // Tests the first two digits of a nine-digit MMSI: 987654321 / 10000000 is 98, the range used
    // for craft associated with a parent ship. For these the mothership's MMSI is printed in place
    // of the dimensions.
    if (mmsi / 10000000 == 98) {
        w.lit(",\"mothership_mmsi\":");
        w.u(m.mothershipMmsi);
    } else {
        Dimensions(w, m.toBow, m.toStern, m.toPort, m.toStarboard);
    }
}

void SlotBinary(TWriter& w, const TAisMessage& msg, const TAisSlotBinary& m)
{
    // dest_mmsi and app_id are written whatever these two flags say, so a reader has to look at
    // the flags before using them.
    w.lit(",\"addressed\":");
    w.flag(m.addressed);
    w.lit(",\"structured\":");
    w.flag(m.structured);
    w.lit(",\"dest_mmsi\":");
    w.u(m.destMmsi);
    w.lit(",\"app_id\":");
    w.u(m.appId);
    w.lit(",\"data\":");
    w.data(msg.bits, m.data);
    // gpsd's JSON names the communication state of message 26 but always writes 0 for it.
    if (msg.type == 26)
        w.lit(",\"radio\":0");
}

void LongRange(TWriter& w, const TAisLongRange& m)
{
    w.lit(",\"status\":");
    w.u(m.status);
    w.lit(",\"status_text\":\"");
    w.raw(GpsdNavStatusText(m.status));
    w.lit("\",\"accuracy\":");
    w.flag(m.accuracy);
    w.lit(",\"lon\":");
    // These coordinates are in 1/10 minute, not in the finer unit LonLat expects: raw 600 gives
    // 600 * 50 / 3 = 10000, printed with 4 places as 1.0000.
    w.thirds(m.lon, 50, 4);
    w.lit(",\"lat\":");
    w.thirds(m.lat, 50, 4);
    w.lit(",\"speed\":");
    // Whole knots, and the course below whole degrees, so neither goes through tenths. Marker
    // values are not translated.
    w.u(m.speed);
    w.lit(",\"course\":");
    w.u(m.course);
    w.lit(",\"raim\":");
    w.flag(m.raim);
    w.lit(",\"gnss\":");
    w.flag(m.gnss);
}

} // namespace

std::string_view GpsdNavStatusText(uint32_t code)
{
    // A code past the end of the table gives an empty view, which prints as an empty text.
    return code < kNavStatus.size() ? kNavStatus[code] : std::string_view();
}

std::string_view GpsdShipTypeText(uint32_t code)
{
    // Built at the first call and kept until the program ends, so the returned views stay valid
    // for callers that store them. The language makes this first construction happen once even
    // with several threads.
    static const TShipTypeTexts texts;
    return code < 100 ? std::string_view(texts.text[code]) : std::string_view("INVALID SHIP TYPE");
}

std::string_view GpsdAidTypeText(uint32_t code)
{
    return code < kAidType.size() ? kAidType[code] : std::string_view();
}

std::string_view GpsdStationTypeText(uint32_t code)
{
    return code < kStationType.size() ? kStationType[code] : std::string_view();
}

std::string_view GpsdEpfdText(uint32_t code)
{
    // Codes from 9 up give an empty view here, while the JSON output of Epfd shows "Reserved (n)"
    // for them.
    return code < kEpfd.size() ? kEpfd[code] : std::string_view();
}

void TGpsdJson::clear()
{
    // Forgets the waiting names, so a part B that comes after this call finds no match until its
    // part A is received again.
    m_waiting = {};
    m_nextSlot = 0;
}

bool TGpsdJson::write(const TAisMessage& m, std::string& out)
{
    // Set only for message 24, to the name stored from its part A. It points into m_waiting and is
    // not a copy.
    const TAisText<20>* name24 = nullptr;
    // Message 24 comes in two parts that are printed as one object, so it is settled before any
    // output is started.
    if (const auto* r = std::get_if<TAisStaticReport>(&m.body)) {
        Waiting24* found = nullptr;
        // The used flag is needed besides the MMSI: a consumed or never filled slot must not
        // match.
        for (auto& slot : m_waiting)
            if (slot.used && slot.mmsi == m.mmsi) {
                found = &slot;
                break;
            }
        if (r->part == 0) {
            // The first name waits; a repeated part A does not replace it.
            if (!found) {
                // The slots are filled in turn, and the next one is overwritten even if its name
                // still waits. A part A whose part B never comes is thus dropped once the ring
                // returns to its slot.
                Waiting24& slot = m_waiting[m_nextSlot];
                m_nextSlot = (m_nextSlot + 1) % m_waiting.size();
                slot = {m.mmsi, true, r->shipName};
            }
            return false;
        }
        // A part B without a waiting name is dropped rather than printed without one, and so is a
        // part number other than 0 or 1.
        if (r->part != 1 || !found)
            return false;
        // The name is used once: a second part B needs a new part A. Clearing the flag leaves the
        // stored name intact, so name24 can still be read during this call.
        found->used = false;
        name24 = &found->name;
    }
    // An empty body means there are no fields to print. Leaving before the writer starts keeps out
    // unchanged.
    if (std::holds_alternative<std::monostate>(m.body))
        return false;

    TWriter w;
    w.lit("{\"class\":\"AIS\",\"type\":");
    w.u(m.type);
    w.lit(",\"repeat\":");
    w.u(m.repeat);
    w.lit(",\"mmsi\":");
    w.u(m.mmsi);
    w.lit(",\"scaled\":true");
    // The branch is chosen at compile time for each body type. There is no final else, so a type
    // added to the variant without a branch here would compile and print only the common head.
    std::visit(
        [&](const auto& b) {
            using T = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<T, TAisPositionA>) {
                PositionA(w, b);
            } else if constexpr (std::is_same_v<T, TAisBaseStation>) {
                BaseStation(w, b);
            } else if constexpr (std::is_same_v<T, TAisStaticVoyage>) {
                StaticVoyage(w, b);
            } else if constexpr (std::is_same_v<T, TAisBinaryAddressed>) {
                AddressedHead(w, b);
                ApplicationData(w, m.bits, b);
            } else if constexpr (std::is_same_v<T, TAisAcknowledge>) {
                Acknowledge(w, b);
            } else if constexpr (std::is_same_v<T, TAisBinaryBroadcast>) {
                ApplicationData(w, m.bits, b);
            } else if constexpr (std::is_same_v<T, TAisSarAircraft>) {
                SarAircraft(w, b);
            } else if constexpr (std::is_same_v<T, TAisUtcEnquiry>) {
                w.lit(",\"dest_mmsi\":");
                w.u(b.destMmsi);
            } else if constexpr (std::is_same_v<T, TAisSafetyAddressed>) {
                AddressedHead(w, b);
                w.lit(",\"text\":");
                w.str(b.text.shown());
            } else if constexpr (std::is_same_v<T, TAisSafetyBroadcast>) {
                w.lit(",\"text\":");
                w.str(b.text.shown());
            } else if constexpr (std::is_same_v<T, TAisInterrogation>) {
                // The second request and the second station are written even when the message does
                // not use them, which keeps the set of keys constant.
                w.lit(",\"mmsi1\":");
                w.u(b.mmsi1);
                w.lit(",\"type1_1\":");
                w.u(b.type1_1);
                w.lit(",\"offset1_1\":");
                w.u(b.offset1_1);
                w.lit(",\"type1_2\":");
                w.u(b.type1_2);
                w.lit(",\"offset1_2\":");
                w.u(b.offset1_2);
                w.lit(",\"mmsi2\":");
                w.u(b.mmsi2);
                w.lit(",\"type2_1\":");
                w.u(b.type2_1);
                w.lit(",\"offset2_1\":");
                w.u(b.offset2_1);
            } else if constexpr (std::is_same_v<T, TAisAssignment>) {
                w.lit(",\"mmsi1\":");
                w.u(b.mmsi1);
                w.lit(",\"offset1\":");
                w.u(b.offset1);
                w.lit(",\"increment1\":");
                w.u(b.increment1);
                w.lit(",\"mmsi2\":");
                w.u(b.mmsi2);
                w.lit(",\"offset2\":");
                w.u(b.offset2);
                w.lit(",\"increment2\":");
                w.u(b.increment2);
            } else if constexpr (std::is_same_v<T, TAisDgnss>) {
                w.lit(",\"lon\":");
                // 600 units of 1/10 minute make one degree. One decimal is printed, so raw 750
                // gives 1.25 degrees before printf rounds it.
                w.printf1(b.lon / 600.0);
                w.lit(",\"lat\":");
                w.printf1(b.lat / 600.0);
                w.lit(",\"data\":");
                w.data(m.bits, b.data);
            } else if constexpr (std::is_same_v<T, TAisPositionB>) {
                PositionB(w, b);
            } else if constexpr (std::is_same_v<T, TAisPositionBExtended>) {
                PositionBExtended(w, b);
            } else if constexpr (std::is_same_v<T, TAisDataLink>) {
                DataLink(w, b);
            } else if constexpr (std::is_same_v<T, TAisAidToNavigation>) {
                AidToNavigation(w, b);
            } else if constexpr (std::is_same_v<T, TAisChannelManagement>) {
                ChannelManagement(w, b);
            } else if constexpr (std::is_same_v<T, TAisGroupAssignment>) {
                GroupAssignment(w, b);
            } else if constexpr (std::is_same_v<T, TAisStaticReport>) {
                // name24 cannot be null here: a static report gets this far only as a part B whose
                // name was found above.
                StaticReport(w, *name24, b, m.mmsi);
            } else if constexpr (std::is_same_v<T, TAisSlotBinary>) {
                SlotBinary(w, m, b);
            } else if constexpr (std::is_same_v<T, TAisLongRange>) {
                LongRange(w, b);
            }
        },
        m.body);
    w.lit("}\n");
    // Appends, so lines already in out are kept and the caller decides when to empty it.
    out.append(w.text());
    return true;
}
