#pragma once
// The transponder's bootloader as seen from the serial line. It is entered by the update
// program's restart text and then speaks a byte protocol, not NMEA: a wake-up line, the
// announcement, "______DataStart", a 32-byte opening block and the image in blocks of up to
// 1552 bytes, each answered by "Next" (or "Repeat"), the end by "Done".
// Pure: bytes in, texts out; the caller supplies time-outs and the restart afterwards.

#include "FirmwareImage.h"

#include <QByteArrayList>

class Bootloader {
public:
    static constexpr int BlockSize = 1552;

    // Faults for tests. Blocks are counted from 0 = the opening block.
    struct Faults {
        bool oldVersion = false;   // no "BootL Ver:" announcement
        int repeatBlock = -1;      // answer "Repeat" the first time this block arrives
        int corruptBlock = -1;     // answer "Data Corrupted" when this block arrives
    };

    enum class State { WaitWake, WaitDataStart, OpeningBlock, Image, Finished };

    Bootloader() = default;
    explicit Bootloader(Faults faults) : m_faults(faults) {}

    // Bytes received on the line; returns the texts to send (each with its CR LF).
    QByteArrayList feed(const QByteArray& bytes);

    State state() const { return m_state; }
    bool initialized() const { return m_state != State::WaitWake; }
    bool finished() const { return m_state == State::Finished; }
    bool succeeded() const { return m_succeeded; }
    QByteArray image() const { return m_image; }
    QByteArray version() const { return m_header.version; }
    int blocksReceived() const { return m_block; }
    // Why a transfer failed, for the journal.
    QString failure() const { return m_failure; }

private:
    QByteArrayList wakeLine(const QByteArray& line);
    QByteArrayList takeBlocks();
    QByteArrayList blockArrived(const QByteArray& block);
    QByteArrayList fail(const QString& why);
    int expectedBlockSize() const;

    Faults m_faults;
    State m_state = State::WaitWake;
    QByteArray m_buffer;
    FirmwareImage::OpeningBlock m_header;
    QByteArray m_image;
    int m_block = 0;
    bool m_repeated = false;
    bool m_succeeded = false;
    QString m_failure;
};
