#pragma once
// Sentence framing of the transponder link: checksum and framing of sent bodies, and the
// table that routes a received line to its handler by fixed character positions.

#include "UnitStatic.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace NmeaFraming {

// The bytes of a sentence as sent: "$" + body + "*" + two uppercase hex digits + CR LF. The body
// is encoded once as Latin-1 ("?" for a character it cannot hold) and the checksum is taken over
// exactly those bytes.
QByteArray frame(const QString& body);
// True when the characters of `line` starting at `pos` equal `text` (a short line fails).
bool hasAt(const QString& line, int pos, QLatin1StringView text);

// The field split of VER, ALR, TXT and the GP sentences: cut at every "," and "*", skip blanks at
// the start of a field, drop empty fields (later fields move forward). A field that begins with a
// quote runs to the matching quote, separators included, and loses its quotes.
QStringList splitFields(const QString& text);

enum class LineHandler { None, Misc, TXT, RES, GPS, ALR, VDM, VDO };

// Where EvalMessage sends a line: Misc_Packet while a request is outstanding, else the first
// matching entry of the head table.
LineHandler route(const QString& line, TScanStatus status);

} // namespace NmeaFraming
