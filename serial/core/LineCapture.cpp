#include "LineCapture.h"

LineCapture::LineCapture(QObject* parent) : QObject(parent) {}

void LineCapture::setActive(bool active)
{
    m_active = active;
    m_buffer.clear();
}

void LineCapture::feed(const QByteArray& bytes)
{
    if (!m_active || m_endMark.isEmpty())
        return;
    // Keep just enough to hold a full message plus a partly received end mark.
    const qsizetype keep = MaxMessageBytes + m_endMark.size() - 1;
    for (const char c : bytes) {
        m_buffer.append(c);
        if (m_buffer.endsWith(m_endMark)) {
            m_buffer.chop(m_endMark.size());
            const QByteArray line = m_buffer.size() > MaxMessageBytes ? m_buffer.right(MaxMessageBytes) : m_buffer;
            m_buffer.clear();
            emit message(line);
            if (!m_active) // a handler switched the capture off
                return;
        } else if (m_buffer.size() > keep) {
            m_buffer.remove(0, m_buffer.size() - keep);
        }
    }
}
