#include "ToneOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <cmath>

ToneOutput::ToneOutput() = default;
ToneOutput::~ToneOutput()
{
    if (m_sink)
        m_sink->stop();
}

void ToneOutput::play(int hz, int ms)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return; // no sound output: the second passes silently
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    if (m_sink)
        m_sink->stop();
    const int count = format.sampleRate() * ms / 1000;
    m_samples.resize(count * 2);
    auto* out = reinterpret_cast<qint16*>(m_samples.data());
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<qint16>(12000 * std::sin(2 * M_PI * hz * i / format.sampleRate()));
    m_buffer.close();
    m_buffer.setData(m_samples);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(&m_buffer);
}
