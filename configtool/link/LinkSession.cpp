#include "LinkSession.h"

#include "MainPages.h"

LinkSession::LinkSession(MainPages& pages, TimeSource& time, Dialogs& dialogs, SerialAccess serial, TcpClient& tcp)
    : parsers(pages, records), link(time, dialogs, std::move(serial), tcp, records), machine(time, records, parsers),
      configRead(LinkParts{link, machine, pages, dialogs, time, records}),
      connection(LinkParts{link, machine, pages, dialogs, time, records})
{
    link.Misc_Packet = [this](const QString& line) { machine.Misc_Packet(line); };
    link.handlers.showRawLine = [&pages](const QString& line) { pages.Diag->Memo1->setPlainText(line); };
    machine.send = [this](const QString& body) { return link.SendNMEA(body); };

    StaticPage* p = pages.Static;
    QObject::connect(p->BitBtn_Connect, &QPushButton::clicked, p, [this] { connection.BitBtn_ConnectClick(); });
    QObject::connect(p->BitBtn_Disconnect, &QPushButton::clicked, p, [this] { connection.BitBtn_DisconnectClick(); });
    QObject::connect(p->RadioButton_TCPIP, &QRadioButton::toggled, p, [this] { connection.RadioButton_TCPIPClick(); });
    QObject::connect(p, &StaticPage::memoTcpEventsRightClicked, p, [this] { connection.Memo_TCP_EventsMouseDown(); });
}
