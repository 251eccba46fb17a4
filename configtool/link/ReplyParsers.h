#pragma once
// The parsers that turn the transponder's answers into the records and the window's controls,
// and the test that decides whether a line is the answer the polling machine waits for.
// Answers are read at fixed character positions counted from the line's first character.
// A parser returns false when a value it needs is missing or not a number; the line then does
// not count as the answer, and the request is repeated at its timeout.

#include "UnitStatic.h"

#include <QString>
#include <functional>

class MainPages;

class ReplyParsers {
public:
    ReplyParsers(MainPages& pages, UnitStatic& records);

    // True when `line` is the answer awaited in `status` and its values were taken.
    bool takeAwaitedAnswer(TScanStatus status, const QString& line);

    bool MMSIPacket(const QString& line);
    bool SSDPacket(const QString& line);
    bool VSDPacket(const QString& line);
    bool VERPacket(const QString& line);
    bool SetBAUD_Values(const QString& line);
    bool SetMUX_Values(const QString& line);
    bool SetALM_Values(const QString& line);
    bool SetVSWR_Values(const QString& line);
    bool SetGPS_Values(const QString& line);
    bool SetCPA_Values(const QString& line);
    bool SetAnchor_Values(const QString& line);
    bool SetDFilt_Values(const QString& line);
    bool SetSwitch_Values(const QString& line);
    bool SetSIL_Values(const QString& line);
    bool SetHOOK_Values(const QString& line);
    bool SetDEMO_Values(const QString& line);

    // The window caption follows the hardware version.
    std::function<void(const QString&)> setCaption;
    // Full path of the check-mark picture shown on program buttons after an answer.
    QString Glyph_Haken_Datei;

private:
    MainPages& m_pages;
    UnitStatic& m_records;
};
