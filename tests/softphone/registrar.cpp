#include "registrar.h"

#include <QCryptographicHash>
#include <QNetworkDatagram>

namespace softphone::test {

FakeRegistrar::FakeRegistrar(quint16 port, const QHostAddress &address)
{
    if (!m_socket.bind(address, port))
        qFatal("fake registrar cannot bind");
    connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_socket.receiveDatagram();
            m_peer = d.senderAddress();
            m_peerPort = quint16(d.senderPort());
            received.append(d.data());
            if (answer)
                for (const QByteArray &reply : answer(d.data()))
                    if (!reply.isEmpty())
                        send(reply);
            emit datagram();
        }
    });
}

void FakeRegistrar::send(const QByteArray &datagram)
{
    m_socket.writeDatagram(datagram, m_peer, m_peerPort);
}

QByteArray headerLine(const QByteArray &request, const QByteArray &header)
{
    for (const QByteArray &line : request.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.toLower().startsWith(header.toLower() + ':'))
            return l;
    }
    return {};
}

QByteArray FakeRegistrar::response(const QByteArray &request, const QByteArray &status,
                                   const QByteArray &extraHeaders)
{
    QByteArray r = "SIP/2.0 " + status + "\r\n";
    for (const char *h : {"Via", "From", "To", "Call-ID", "CSeq"}) {
        QByteArray line = headerLine(request, h);
        if (qstrcmp(h, "To") == 0 && !line.contains("tag="))
            line += ";tag=srv1";
        r += line + "\r\n";
    }
    return r + extraHeaders + "Content-Length: 0\r\n\r\n";
}

QByteArray headerParam(const QByteArray &request, const QByteArray &header, const QByteArray &name)
{
    const QByteArray line = headerLine(request, header);
    qsizetype at = -1;
    for (qsizetype from = 0; (at = line.indexOf(name + '=', from)) >= 0; from = at + 1)
        if (at == 0 || line[at - 1] == ',' || line[at - 1] == ' ' || line[at - 1] == ';')
            break;
    if (at < 0)
        return {};
    QByteArray rest = line.mid(at + name.size() + 1);
    if (rest.startsWith('"'))
        return rest.mid(1, rest.indexOf('"', 1) - 1);
    const qsizetype end = rest.indexOf(rest.contains(',') ? ',' : ';');
    return end < 0 ? rest : rest.left(end);
}

QByteArray expectedDigest(const QByteArray &request, const QByteArray &password)
{
    const QByteArray header = headerLine(request, "Authorization").isEmpty() ? "Proxy-Authorization"
                                                                             : "Authorization";
    const auto md5 = [](const QByteArray &t) { return QCryptographicHash::hash(t, QCryptographicHash::Md5).toHex(); };
    const auto p = [&](const char *name) { return headerParam(request, header, name); };
    const QByteArray method = request.left(request.indexOf(' '));
    const QByteArray ha1 = md5(p("username") + ':' + p("realm") + ':' + password);
    const QByteArray ha2 = md5(method + ':' + p("uri"));
    if (p("qop").isEmpty())
        return md5(ha1 + ':' + p("nonce") + ':' + ha2);
    return md5(ha1 + ':' + p("nonce") + ':' + p("nc") + ':' + p("cnonce") + ':' + p("qop") + ':' + ha2);
}

} // namespace softphone::test
