/*
 * Cuts a line into sentence fields, then joins fragments into whole messages. ParseVdmSentence
 * copies no text: the views it leaves in TVdmSentence point into the caller's line, which must
 * outlive their use by TAisFragments::add. A slot there collects the text of one channel and
 * identifier pair; its next number says which fragment may follow, and 0 marks it idle. Joined
 * text moves to m_done, where the returned payload then points.
 */
#include "AIS_Fragments.h"

#include "NMEAChecksum.h"

#include <array>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Takes exactly one digit, so an empty field or "10" fails and leaves v as it was.
bool SmallNumber(std::string_view f, int& v)
{
    if (f.size() != 1 || f[0] < '0' || f[0] > '9')
        return false;
    v = f[0] - '0';
    return true;
}

// Room kept for messages waiting for their next fragment; more than receivers interleave.
constexpr std::size_t kMaxSlots = 32;

} // namespace

bool ParseVdmSentence(std::string_view line, TVdmSentence& s)
{
    // A line starting with "#" is a comment, even when it quotes a sentence.
    if (!line.empty() && line[0] == '#')
        return false;
    const std::size_t bang = line.find('!');
    if (bang == std::string_view::npos)
        return false;
    line.remove_prefix(bang + 1);
    // Talker (two characters) and "VDM" or "VDO".
    if (line.size() < 6 || line[5] != ',' || line[2] != 'V' || line[3] != 'D')
        return false;
    if (line[4] == 'M')
        s.own = false;
    else if (line[4] == 'O')
        s.own = true;
    else
        return false;
    // Six fields after the head; the sixth ends at "*" (or at the line end without checksum).
    std::array<std::string_view, 6> f;
    // With "!" removed, a head such as "AIVDM," fills places 0 to 5.
    std::size_t at = 6;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::size_t comma = line.find(',', at);
        if (comma == std::string_view::npos)
            return false;
        f[k] = line.substr(at, comma - at);
        at = comma + 1;
    }
    const std::size_t star = line.find('*', at);
    std::size_t end = star;
    if (star == std::string_view::npos) {
        end = line.find_first_of(",\r\n", at);
        if (end == std::string_view::npos)
            end = line.size();
    } else {
        // The checksum covers the text between "!" and "*"; "*5C" means 5 * 16 + 12 = 92. A
        // missing digit becomes -1 and fails.
        const int hi = star + 1 < line.size() ? HexDigit(line[star + 1]) : -1;
        const int lo = star + 2 < line.size() ? HexDigit(line[star + 2]) : -1;
        if (hi < 0 || lo < 0)
            return false;
        if (NMEAChecksum(line.substr(0, star)) != static_cast<unsigned>(hi * 16 + lo))
            return false;
    }
    f[5] = line.substr(at, end - at);
    if (!SmallNumber(f[0], s.count) || !SmallNumber(f[1], s.number) || !SmallNumber(f[5], s.fillBits))
        return false;
    if (s.count < 1 || s.number < 1 || s.number > s.count || s.fillBits > 5)
        return false;
    s.seqId = f[2];
    s.channel = f[3];
    s.payload = f[4];
    return true;
}

bool TAisFragments::add(const TVdmSentence& s, std::string_view& payload, int& fillBits)
{
    // Set on every call, so a joined message ends up with the fill bits of its last fragment.
    fillBits = s.fillBits;
    if (s.count == 1) {
        payload = s.payload;
        return true;
    }
    Slot* slot = nullptr;
    for (auto& candidate : m_slots)
        if (candidate.channel == s.channel && candidate.seqId == s.seqId) {
            slot = &candidate;
            break;
        }
    if (s.number == 1) {
        if (!slot) {
            // The slot created earliest gives way, even if its message is still unfinished.
            if (m_slots.size() == kMaxSlots)
                m_slots.erase(m_slots.begin());
            slot = &m_slots.emplace_back();
            slot->channel.assign(s.channel);
            slot->seqId.assign(s.seqId);
        }
        slot->count = s.count;
        slot->next = 2;
        slot->text.assign(s.payload);
        return false;
    }
    if (!slot || slot->next == 0)
        return false;
    // After fragment 1 of 3, next is 2. If 3 arrives instead, the slot goes idle, and a late 2 is
    // refused above until a new fragment 1 restarts it.
    if (slot->count != s.count || slot->next != s.number) {
        slot->next = 0;
        return false;
    }
    slot->text.append(s.payload);
    if (s.number < s.count) {
        ++slot->next;
        return false;
    }
    slot->next = 0;
    // The slot gets m_done's old text in exchange; the next fragment 1 overwrites it.
    m_done.swap(slot->text);
    payload = m_done;
    return true;
}
