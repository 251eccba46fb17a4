#pragma once
// Our own firmware image format, as the simulated bootloader expects it. An update file is a
// few text header lines for the update program ("SWver: ", "HWmin: ", "HWmax: ", a blank line)
// followed by the payload the bootloader receives: a 32-byte opening block and the image.
//
// Opening block (all integers little-endian):
//   0-3   magic "BXFW"
//   4     format version (1)
//   5-7   zero
//   8-11  image length in bytes
//   12-15 CRC-32 (the zlib/IEEE polynomial) of the image
//   16-31 firmware version text, ASCII, padded with NUL

#include <QByteArray>

namespace FirmwareImage {

constexpr int OpeningBlockSize = 32;
constexpr int MaxVersionLength = 16;
// A transponder's flash is small; a bigger image is refused instead of filling memory.
constexpr quint32 MaxImageLength = 16u * 1024 * 1024;

quint32 crc32(const QByteArray& data);

struct OpeningBlock {
    bool valid = false;
    quint32 length = 0;
    quint32 crc = 0;
    QByteArray version;
};

// Version texts must survive a VER answer: printable ASCII without ',', '*', '$', '!'.
bool isValidVersion(const QByteArray& version);

QByteArray makeOpeningBlock(const QByteArray& image, const QByteArray& version);
OpeningBlock parseOpeningBlock(const QByteArray& block);

// The whole update file.
QByteArray makeUpdateFile(const QByteArray& image, const QByteArray& version, int hwMin, int hwMax);

} // namespace FirmwareImage
