/*
 * Builds and checks the block that precedes a firmware image, and assembles an update file around
 * the two. Building and parsing mirror each other through fixed offsets, so a layout change must
 * be made in both. Parsing sees only the block, so it passes the stored CRC on for comparison with
 * crc32 over the image.
 */
#include "FirmwareImage.h"

#include <QtEndian>
#include <array>

namespace FirmwareImage {

namespace {

constexpr char Magic[4] = {'B', 'X', 'F', 'W'};
constexpr char FormatVersion = 1;

// Each entry is the result of pushing one byte value through eight shift steps, lowest bit first,
// so crc32 can handle a whole byte per lookup.
std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

} // namespace

quint32 crc32(const QByteArray& data)
{
    static const std::array<quint32, 256> table = makeCrcTable();
    quint32 c = 0xFFFFFFFFu;
    for (char b : data)
        c = table[(c ^ static_cast<quint8>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool isValidVersion(const QByteArray& version)
{
    if (version.isEmpty() || version.size() > MaxVersionLength)
        return false;
    // A space (0x20) is refused too, so "2.10 b" fails.
    for (char c : version)
        if (c <= 0x20 || c > 0x7E || c == ',' || c == '*' || c == '$' || c == '!')
            return false;
    return true;
}

QByteArray makeOpeningBlock(const QByteArray& image, const QByteArray& version)
{
    // Starting from zeros fills the reserved bytes 5 to 7 and pads the version.
    QByteArray block(OpeningBlockSize, '\0');
    std::copy(std::begin(Magic), std::end(Magic), block.begin());
    block[4] = FormatVersion;
    qToLittleEndian<quint32>(quint32(image.size()), block.data() + 8);
    qToLittleEndian<quint32>(crc32(image), block.data() + 12);
    // A version of 16 characters fills the field with no NUL after it, which is why parsing
    // truncates only if it finds one.
    const QByteArray v = version.left(MaxVersionLength);
    std::copy(v.begin(), v.end(), block.begin() + 16);
    return block;
}

OpeningBlock parseOpeningBlock(const QByteArray& block)
{
    OpeningBlock b;
    // The size is tested first, which keeps the fixed-offset reads below within the block. On
    // failure the default result, with valid false, is returned.
    if (block.size() != OpeningBlockSize || !block.startsWith(QByteArray(Magic, 4)) || block[4] != FormatVersion)
        return b;
    b.length = qFromLittleEndian<quint32>(block.constData() + 8);
    b.crc = qFromLittleEndian<quint32>(block.constData() + 12);
    QByteArray v = block.mid(16, MaxVersionLength);
    const qsizetype nul = v.indexOf('\0');
    if (nul >= 0)
        v.truncate(nul);
    b.version = v;
    b.valid = b.length <= MaxImageLength && isValidVersion(v);
    return b;
}

QByteArray makeUpdateFile(const QByteArray& image, const QByteArray& version, int hwMin, int hwMax)
{
    QByteArray file = "SWver: " + version + "\r\nHWmin: " + QByteArray::number(hwMin) + "\r\nHWmax: "
        + QByteArray::number(hwMax) + "\r\n\r\n";
    file += makeOpeningBlock(image, version);
    file += image;
    return file;
}

} // namespace FirmwareImage
