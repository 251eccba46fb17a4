#pragma once
// The log evaluation's rule for multi-sentence AIS messages: the first of two fragments is kept
// with its sequential identifier, and a later fragment with the same identifier completes it.
// Unlike the configuration tool's assembly, the stored first part stays after use (a repeated
// second fragment is decoded again) and a mismatching fragment does not discard it. Start a new
// object for every stretch of log that must not join with the one before.
#include "LogLine.h"

#include <string>
#include <string_view>

class TLogFragments {
public:
    // `f` are the seven fields of an AIS report line (head, fragment count, fragment number,
    // sequential identifier, channel, payload, fill bits). True when `payload` holds a message to
    // decode; it stays valid until the next call.
    bool take(const TFieldViews& f, std::string_view& payload);

private:
    std::string m_seqId;
    std::string m_firstPart;
    std::string m_joined;
};
