#pragma once
// Sentence framing as the transponder does it: every sentence it sends carries a correct
// checksum; every received line is checked before it is looked at.

#include <QByteArray>
#include <QByteArrayList>

namespace SimNmea {

// XOR of all body bytes.
quint8 checksum(const QByteArray& body);
// "$" (or the given start) + body + "*" + two uppercase hex digits + CR LF.
QByteArray frame(const QByteArray& body, char start = '$');

enum class LineCheck { Ok, NoStart, NoChecksum, BadChecksum };

struct ParsedLine {
    LineCheck check = LineCheck::NoStart;
    char start = 0;     // '$' or '!'
    QByteArray body;    // between the start and the '*'
};

// Takes one received line without its LF (a trailing CR is ignored). Sentences without a
// checksum are refused too: a command is only acted upon when its checksum proves it intact.
ParsedLine parse(QByteArray line);

// Fields of a body split at ',' (empty fields kept).
inline QByteArrayList fields(const QByteArray& body) { return body.split(','); }

} // namespace SimNmea
