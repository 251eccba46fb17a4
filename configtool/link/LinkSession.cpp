#include "LinkSession.h"

LinkSession::LinkSession(LinkView& view, TimeSource& time, SerialPorts& serial, TcpClient& tcp)
    : link(time, view, machine, serial, tcp, records), machine(time, records, link, view),
      configRead(LinkParts{link, machine, view, time, records}), connection(LinkParts{link, machine, view, time, records})
{
}
