#pragma once
// VDM_Packet: one received "!AIVDM" line into the received-targets list.

#include "ShipList.h"

#include <QString>

// True when the line was accepted (Label_Rx then reads "OK"), whether or not its message type is
// listed. `now` in days.
bool VDM_Packet(const QString& Data, bool suppressed, ShipGrid& grid, const TGeoCoor& own, bool validFix, double now);
