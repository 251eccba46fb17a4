#pragma once
// The parsers that turn the transponder's answers into values (DeviceReplies.h) and updates of
// the device records, and the test that decides whether a line is the answer the polling machine
// waits for. Answers are read at fixed character positions counted from the line's first
// character. A parser returns nothing when a value it needs is missing or not a number; the line
// then does not count as the answer, and the request is repeated at its timeout.

#include "DeviceReplies.h"
#include "UnitStatic.h"

#include <QString>
#include <optional>

namespace ReplyParsers {

// The value of `line` when it is the answer awaited in `status` (a REQ_ state).
std::optional<DeviceReply> takeAwaitedAnswer(TScanStatus status, const QString& line, UnitStatic& records);
// The identification takes any MMSI answer as the proof that a transponder is there.
bool isIdentification(const QString& line);

std::optional<DeviceReply> MMSIPacket(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SSDPacket(const QString& line, UnitStatic& records);
std::optional<DeviceReply> VSDPacket(const QString& line, UnitStatic& records);
std::optional<DeviceReply> VERPacket(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetBAUD_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetMUX_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetALM_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetVSWR_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetGPS_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetCPA_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetAnchor_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetDFilt_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetSwitch_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetSIL_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetHOOK_Values(const QString& line, UnitStatic& records);
std::optional<DeviceReply> SetDEMO_Values(const QString& line, UnitStatic& records);

} // namespace ReplyParsers
