#include "LinkSession.h"

#include "NmeaFraming.h"

LinkSession::LinkSession(LinkView& view, TimeSource& time, SerialPorts& serial, TcpClient& tcp)
    : vdl(records.VDL, [&time] { return time.localNow(); }), link(time, view, serial, tcp, records),
      machine(time, records, link, view), configRead(LinkParts{link, machine, view, time, records, server}),
      connection(LinkParts{link, machine, view, time, records, server})
{
    // Forwarding is the first step of every line's fan-out: connected before anyone else.
    QObject::connect(&link, &DeviceLink::lineReceived, &server, &ForwardServer::forward);
    QObject::connect(&link, &DeviceLink::Misc_Packet, &link, [this](const QString& line) { machine.Misc_Packet(line); });
    QObject::connect(&server, &ForwardServer::logEvent, &server, [&view](const QString& text) { view.logEvent(text); });
    QObject::connect(&link, &DeviceLink::rmcCounted, &vdl, &VdlLoad::rmcCounted);
    // The one RES report the chart takes: the carrier-sense trials of an own transmission.
    QObject::connect(&link, &DeviceLink::RES_Packet, &vdl, [this](const QString& line) {
        if (NmeaFraming::hasAt(line, 10, QLatin1StringView("TX-TRIALS,")))
            vdl.SetTxTrials_Values(line);
    });
}
