#pragma once
// The tone through the sound output (ALSA's default device, which the sound server takes over
// where one runs): a sine of the given pitch for the given time, played on a thread of its own so
// the window is never held up. Without an audio device it stays silent and says nothing.

#include "Tone.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// The samples of a tone: 16-bit mono at `rate` per second, faded in and out over a few
// milliseconds so it starts and stops without a click.
std::vector<std::int16_t> ToneSamples(int hz, int ms, int rate);

class ToneOutput final : public TonePlayer {
public:
    // `device` is an ALSA device name; tests name one that does not exist, or "null".
    explicit ToneOutput(std::string device = "default");
    ~ToneOutput() override;
    ToneOutput(const ToneOutput&) = delete;
    ToneOutput& operator=(const ToneOutput&) = delete;

    // Stops a tone still sounding and starts this one.
    void play(int hz, int ms) override;
    // The last tone was started on a sound output (never without an audio device).
    bool sounding() const { return m_sounding; }

private:
    void stop();

    std::string m_device;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    bool m_sounding = false;
};
