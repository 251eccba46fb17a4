/*
 * Plays the receiving end of a firmware transfer as a state machine over one byte buffer. feed()
 * accepts chunks cut at any point, looks for the wake-up line, then for the data mark, and then
 * cuts off blocks; one call may pass through several states. Success and failure both end in
 * Finished, told apart by m_succeeded and m_failure.
 */
#include "Bootloader.h"

#include <QString>

namespace {

const QByteArray DataStart = "______DataStart";
// Stray bytes before the data phase are thrown away; only this much is kept to find a mark.
constexpr int WakeLineLimit = 256;

} // namespace

QByteArrayList Bootloader::feed(const QByteArray& bytes)
{
    QByteArrayList out;
    m_buffer += bytes;
    while (m_state == State::WaitWake) {
        const qsizetype lf = m_buffer.indexOf('\n');
        if (lf < 0) {
            if (m_buffer.size() > WakeLineLimit)
                m_buffer = m_buffer.right(WakeLineLimit);
            return out;
        }
        const QByteArray line = m_buffer.left(lf);
        m_buffer.remove(0, lf + 1);
        out += wakeLine(line.trimmed());
    }
    if (m_state == State::WaitDataStart) {
        const qsizetype mark = m_buffer.indexOf(DataStart);
        if (mark < 0) {
            // Keeps 14 bytes, one less than the mark, so a mark split between two chunks is still
            // found.
            m_buffer = m_buffer.right(DataStart.size() - 1);
            return out;
        }
        m_buffer.remove(0, mark + DataStart.size());
        m_state = State::OpeningBlock;
    }
    out += takeBlocks();
    return out;
}

QByteArrayList Bootloader::wakeLine(const QByteArray& line)
{
    // The wake-up word comes after a few "_" that give the line time to settle.
    if (!line.endsWith("KSbootload") || line.size() < 10)
        return {};
    m_state = State::WaitDataStart;
    QByteArrayList out;
    if (!m_faults.oldVersion)
        out << "BootL Ver: 2.04\r\n";
    out << "BOOTLDR INITIALIZED\r\n";
    return out;
}

int Bootloader::expectedBlockSize() const
{
    if (m_state == State::OpeningBlock)
        return FirmwareImage::OpeningBlockSize;
    // The last block is shorter: an image of 4000 bytes arrives as 1552, 1552 and 896.
    const qsizetype remaining = qsizetype(m_header.length) - m_image.size();
    return int(std::min<qsizetype>(BlockSize, remaining));
}

QByteArrayList Bootloader::takeBlocks()
{
    QByteArrayList out;
    // State and size are looked up anew each round because blockArrived() can change both. In
    // Finished the expected size may be 0, so only the state test ends the loop.
    while ((m_state == State::OpeningBlock || m_state == State::Image) && m_buffer.size() >= expectedBlockSize()) {
        const int size = expectedBlockSize();
        const QByteArray block = m_buffer.left(size);
        m_buffer.remove(0, size);
        out += blockArrived(block);
    }
    if (m_state == State::Finished)
        m_buffer.clear();
    return out;
}

QByteArrayList Bootloader::blockArrived(const QByteArray& block)
{
    const int number = m_block;
    if (number == m_faults.corruptBlock)
        return fail(QStringLiteral("corrupted at block %1 (test fault)").arg(number));
    // m_block is not advanced, so the block sent again has the same number; m_repeated lets it
    // through the second time.
    if (number == m_faults.repeatBlock && !m_repeated) {
        m_repeated = true;
        return {"Repeat\r\n"};
    }
    ++m_block;
    if (m_state == State::OpeningBlock) {
        m_header = FirmwareImage::parseOpeningBlock(block);
        if (!m_header.valid)
            return fail(QStringLiteral("opening block is not a firmware image"));
        m_state = State::Image;
        // Refused here, as a length of 0 would make the next expected block empty.
        if (m_header.length == 0)
            return fail(QStringLiteral("empty image"));
        return {"Next\r\n"};
    }
    m_image += block;
    if (quint32(m_image.size()) < m_header.length)
        return {"Next\r\n"};
    if (FirmwareImage::crc32(m_image) != m_header.crc)
        return fail(QStringLiteral("CRC-32 of the image does not match"));
    m_state = State::Finished;
    m_succeeded = true;
    return {"Done\r\n"};
}

// "Done" ends a failed transfer too; only the line before it tells the sender that the image was
// rejected.
QByteArrayList Bootloader::fail(const QString& why)
{
    m_state = State::Finished;
    m_failure = why;
    m_image.clear();
    return {"Data Corrupted\r\n", "Done\r\n"};
}
