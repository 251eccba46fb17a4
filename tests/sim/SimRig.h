#pragma once
// The transponder model on a virtual clock, with everything it sent recorded per link.

#include "SimNmea.h"
#include "TimeSource.h"
#include "TransponderModel.h"

#include <QList>
#include <QObject>

struct SimRig {
    explicit SimRig(SimConfig config = {}) : model(time, std::move(config))
    {
        QObject::connect(&model, &TransponderModel::send, [this](int link, const QByteArray& bytes) {
            sent.append({link, bytes});
        });
        QObject::connect(&model, &TransponderModel::journal, [this](const QByteArray& line) { journal << line; });
        QObject::connect(&model, &TransponderModel::lineSpeed, [this](int, int baud) { speeds << baud; });
        QString error;
        started = model.start(&error);
    }

    void command(const QByteArray& body, int link = 1) { model.receive(link, SimNmea::frame(body)); }

    // Lines (without CR LF) sent to `link`, including those sent to every link.
    QByteArrayList lines(int link = 1) const
    {
        QByteArray all;
        for (const auto& s : sent)
            if (s.first == link || s.first == TransponderModel::AllLinks)
                all += s.second;
        QByteArrayList out = all.split('\n');
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        for (QByteArray& l : out)
            if (l.endsWith('\r'))
                l.chop(1);
        return out;
    }
    QByteArrayList linesStarting(const QByteArray& head, int link = 1) const
    {
        QByteArrayList out;
        for (const QByteArray& l : lines(link))
            if (l.startsWith(head))
                out << l;
        return out;
    }
    void clear() { sent.clear(); }

    // The answer to one query, or empty.
    QByteArray ask(const QByteArray& body, int link = 1)
    {
        clear();
        command(body, link);
        const QByteArrayList l = lines(link);
        return l.isEmpty() ? QByteArray() : l.first();
    }

    VirtualTimeSource time;
    TransponderModel model;
    QList<QPair<int, QByteArray>> sent;
    QByteArrayList journal;
    QList<int> speeds;
    bool started = false;
};

// True when the line carries a correct checksum.
inline bool checksumOk(const QByteArray& line)
{
    return SimNmea::parse(line).check == SimNmea::LineCheck::Ok;
}
