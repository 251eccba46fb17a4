#pragma once
// The own transmissions: VDO_Packet turns an "!AIVDO" line into the values of the "Sent data"
// page and the own position; the time stamps give the ages of the last own reports.

#include "DeviceReplies.h"

#include <QString>
#include <vector>

struct T_TimeStamp_old {
    double Msg18 = 0, Msg24A = 0, Msg24B = 0; // days, UTC
};

class UnitSent {
public:
    explicit UnitSent(TGeoCoor& ownCoord) : m_own(ownCoord) { }

    // The values to render, in order (empty when the line is not taken).
    std::vector<DeviceReply> VDO_Packet(const QString& Data, bool suppressed, double now);
    void Init_Time_Stamp(double now);
    // The two ages, once the connection was completed.
    std::optional<Reply::OwnReportAges> Update_Time_Stamp(double now) const;

    T_TimeStamp_old TimeStamp_old;
    bool TimeStamp_enable = false;

private:
    TGeoCoor& m_own;
};
