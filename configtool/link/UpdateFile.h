#pragma once
// The update file (".ksv"): a text header in lines ended by CR and/or LF, closed by the first run
// of four consecutive CR/LF bytes, then the payload the bootloader receives, byte for byte.

#include <QByteArray>
#include <QString>

class QIODevice;

struct UpdateHeader {
    enum Result {
        Ok,
        Unreadable,   // cannot be opened or read
        NoHeaderEnd,  // no run of four CR/LF bytes before the end: not an update file
        BadHwVersion, // HWmin or HWmax is not an integer
    };
    Result result = Unreadable;
    QByteArray text;    // the header exactly as read, its closing run included
    QString swVersion;  // rest of the "SWver: " line; empty when there is none
    int hwMin = 0;      // a missing line counts as 0
    int hwMax = 0;
    qint64 payloadOffset = 0; // first payload byte, valid when result is Ok
};

namespace UpdateFile {

// Reads the header from the current position of `in` up to its closing run; `in` is then at
// the first payload byte.
UpdateHeader readHeader(QIODevice& in);
UpdateHeader readHeader(const QString& path);

// True when the device's hardware version (its text from the version reply) lies within the
// file's HWmin..HWmax, or when no hardware version is known yet (empty text).
bool hardwareFits(const UpdateHeader& header, const QString& hwVer);

} // namespace UpdateFile
