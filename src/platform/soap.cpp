#include "soap.h"

#include "http.h"
#include "log.h"

#include <QUrl>
#include <QXmlStreamWriter>

namespace platform::soap {

namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString hostOf(const QString &url)
{
    return QUrl(url).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toString();
}

Response failed(const QString &endpoint, const QString &why)
{
    Response r;
    r.error = why;
    logLine(QStringLiteral("SOAP %1: %2").arg(hostOf(endpoint), why));
    return r;
}

} // namespace

QByteArray envelope(const QString &ns, const QString &operation,
                    const std::function<void(QXmlStreamWriter &)> &arguments)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, operation);
    if (arguments)
        arguments(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

Response call(const QString &endpoint, const QString &soapAction, const QByteArray &envelope, int timeoutMs)
{
    if (endpoint.trimmed().isEmpty())
        return failed(endpoint, QStringLiteral("geen adres van de dienst ingesteld"));
    HttpRequest request;
    request.method = "POST";
    request.url = endpoint;
    request.body = envelope;
    request.timeoutMs = timeoutMs;
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"SOAPAction", '"' + soapAction.toUtf8() + '"'}};
    const HttpResponse http = httpRequest(request);
    if (!http.ok)
        return failed(endpoint, http.error);

    Response r;
    QString parseError;
    if (!r.document.setContent(http.body, true, &parseError)) {
        return failed(endpoint,
                      QStringLiteral("%1, geen SOAP-antwoord (%2)").arg(http.describe(), parseError));
    }
    const QDomElement env = r.document.documentElement();
    const QDomElement body = child(env, QStringLiteral("Body"));
    if (env.localName() != QLatin1String("Envelope") || body.isNull())
        return failed(endpoint, QStringLiteral("%1, geen SOAP-envelop").arg(http.describe()));
    const QDomElement fault = child(body, QStringLiteral("Fault"));
    if (!fault.isNull()) {
        Fault f{childText(fault, QStringLiteral("faultcode")),
                childText(fault, QStringLiteral("faultstring")), childText(fault, QStringLiteral("detail"))};
        Response out = failed(endpoint, QStringLiteral("SOAP-fout %1: %2").arg(f.code, f.text));
        out.error = f.text.isEmpty() ? f.code : f.text;
        out.fault = f;
        return out;
    }
    if (http.status < 200 || http.status >= 300)
        return failed(endpoint, http.describe());
    r.answer = body.firstChildElement();
    if (r.answer.isNull())
        return failed(endpoint, QStringLiteral("leeg SOAP-antwoord"));
    r.ok = true;
    return r;
}

WsdlPort parseWsdlPort(const QByteArray &wsdl, const QString &service, const QString &port)
{
    WsdlPort p;
    QDomDocument doc;
    if (!doc.setContent(wsdl, true)) {
        p.error = QStringLiteral("WSDL onleesbaar");
        return p;
    }
    const QDomElement defs = doc.documentElement();
    p.targetNamespace = defs.attribute(QStringLiteral("targetNamespace"));
    for (const QDomElement &s : children(defs, QStringLiteral("service"))) {
        if (s.attribute(QStringLiteral("name")) != service)
            continue;
        for (const QDomElement &pt : children(s, QStringLiteral("port"))) {
            if (pt.attribute(QStringLiteral("name")) != port)
                continue;
            p.address = child(pt, QStringLiteral("address")).attribute(QStringLiteral("location"));
        }
    }
    if (p.address.isEmpty())
        p.error = QStringLiteral("poort %1/%2 niet gevonden in de WSDL").arg(service, port);
    return p;
}

WsdlPort readWsdlPort(const QString &wsdlUrl, const QString &service, const QString &port, int timeoutMs)
{
    WsdlPort p;
    if (wsdlUrl.trimmed().isEmpty()) {
        p.error = QStringLiteral("geen adres van de dienst ingesteld");
        logLine(QStringLiteral("WSDL: %1").arg(p.error));
        return p;
    }
    HttpRequest request;
    request.url = wsdlUrl;
    request.timeoutMs = timeoutMs;
    const HttpResponse http = httpRequest(request);
    if (!http.success()) {
        p.error = http.describe();
    } else {
        p = parseWsdlPort(http.body, service, port);
    }
    if (!p.error.isEmpty())
        logLine(QStringLiteral("WSDL %1: %2").arg(hostOf(wsdlUrl), p.error));
    return p;
}

QDomElement child(const QDomElement &parent, const QString &localName)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == localName || (e.localName().isEmpty() && e.tagName() == localName))
            return e;
    return {};
}

QList<QDomElement> children(const QDomElement &parent, const QString &localName)
{
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == localName || (e.localName().isEmpty() && e.tagName() == localName))
            out.append(e);
    return out;
}

QString childText(const QDomElement &parent, const QString &localName)
{
    return child(parent, localName).text();
}

qint64 childInt(const QDomElement &parent, const QString &localName, qint64 fallback)
{
    bool ok = false;
    const qint64 v = childText(parent, localName).trimmed().toLongLong(&ok);
    return ok ? v : fallback;
}

} // namespace platform::soap
