#pragma once
// The tone through the sound output (QtMultimedia): a sine of the given pitch for the given
// time, played without holding up the window. Without an audio device it stays silent.

#include "Tone.h"

#include <QBuffer>
#include <QByteArray>
#include <memory>

class QAudioSink;

class ToneOutput final : public TonePlayer {
public:
    ToneOutput();
    ~ToneOutput() override;
    void play(int hz, int ms) override;
    // A tone was started on a sound output (none without an audio device).
    bool sounding() const { return m_sink != nullptr; }

private:
    QByteArray m_samples;
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
};
