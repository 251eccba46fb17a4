#pragma once
// "!xxVDM" / "!xxVDO" sentences and the joining of multi-sentence messages.
//
// Fragments are joined per radio channel and sequential message identifier, so messages sent
// interleaved on both channels (or with different identifiers on one) are each completed. A
// fragment that does not continue its message (a missing or repeated number, another fragment
// count) discards what was collected for that channel and identifier.
#include <string>
#include <string_view>
#include <vector>

struct TVdmSentence {
    bool own = false;          // "VDO": the station's own transponder
    int count = 0;             // fragments of the message, 1..9
    int number = 0;            // this fragment, 1..count
    std::string_view seqId;    // sequential message identifier, empty for single sentences
    std::string_view channel;  // radio channel as sent ("A", "B", "1", "2" or empty)
    std::string_view payload;  // armoured payload of this fragment
    int fillBits = 0;
};

// Splits an encapsulation sentence found anywhere in `line` (text before the "!" is ignored,
// as is text after the checksum; a line starting with "#" is a comment). False for other sentences, a wrong checksum or malformed
// fields. A sentence without checksum is taken as it is.
bool ParseVdmSentence(std::string_view line, TVdmSentence& s);

class TAisFragments {
public:
    // Adds one sentence. True when it completes a message: `payload` and `fillBits` then hold
    // the whole message, valid until the next call.
    bool add(const TVdmSentence& s, std::string_view& payload, int& fillBits);
    // Forgets every waiting fragment.
    void clear() { m_slots.clear(); }

private:
    struct Slot {
        std::string channel, seqId;
        int count = 0;
        int next = 0; // number of the fragment that continues the message
        std::string text;
    };
    std::vector<Slot> m_slots;
    std::string m_done;
};
