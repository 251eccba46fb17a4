#include "ToneOutput.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 22050;
constexpr unsigned kLatencyUs = 100000;
constexpr int kFadeMs = 5;

// ALSA prints its complaints (no card, unknown device) to standard error; a missing sound output
// is normal for this program and no reason to say anything.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

} // namespace

std::vector<std::int16_t> ToneSamples(int hz, int ms, int rate)
{
    const int count = std::max(0, static_cast<int>(static_cast<long long>(rate) * ms / 1000));
    const int fade = std::min(count / 2, rate * kFadeMs / 1000);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        double gain = 1.0;
        if (fade > 0)
            gain = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
        samples[std::size_t(i)] =
            static_cast<std::int16_t>(std::lround(12000 * gain * std::sin(2 * std::numbers::pi * hz * i / rate)));
    }
    return samples;
}

ToneOutput::ToneOutput(std::string device) : m_device(std::move(device)) {}

ToneOutput::~ToneOutput() { stop(); }

void ToneOutput::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_stop = false;
}

void ToneOutput::play(int hz, int ms)
{
    stop();
    m_sounding = false;
    snd_lib_error_set_handler(quietAlsa);
    snd_pcm_t* pcm = nullptr;
    // Opened without waiting, so a device another program holds cannot stall the window.
    if (snd_pcm_open(&pcm, m_device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return;
    if (snd_pcm_nonblock(pcm, 0) < 0
        || snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1, kLatencyUs) < 0) {
        snd_pcm_close(pcm);
        return;
    }
    m_sounding = true;
    m_thread = std::thread([this, pcm, samples = ToneSamples(hz, ms, kRate)] {
        // Written in short pieces, so a newer tone or the program's end stops this one quickly.
        constexpr snd_pcm_uframes_t piece = kRate / 20;
        snd_pcm_uframes_t done = 0;
        while (!m_stop && done < samples.size()) {
            const snd_pcm_uframes_t n = std::min<snd_pcm_uframes_t>(piece, samples.size() - done);
            snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples.data() + done, n);
            if (written < 0)
                written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
            if (written < 0)
                break;
            done += static_cast<snd_pcm_uframes_t>(written);
        }
        if (m_stop)
            snd_pcm_drop(pcm);
        else
            snd_pcm_drain(pcm);
        snd_pcm_close(pcm);
    });
}
