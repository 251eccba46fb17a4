#include "LogFragments.h"

#include "AIS_Payload.h"

bool TLogFragments::take(const TFieldViews& f, std::string_view& payload)
{
    if (f.size() != 7)
        return false;
    // A payload character outside the armouring alphabet makes the message invalid; a bad
    // first fragment is kept, so the message it starts is refused when joined.
    if (f[1] == "1") {
        payload = f[5];
        return IsArmouredPayload(payload);
    }
    if (f[1] != "2")
        return false; // more than two fragments: not decoded
    if (f[2] == "1") {
        m_seqId.assign(f[3]);
        m_firstPart.assign(f[5]);
        return false;
    }
    if (f[3] != m_seqId)
        return false;
    m_joined.assign(m_firstPart);
    m_joined += f[5];
    payload = m_joined;
    return IsArmouredPayload(payload);
}
