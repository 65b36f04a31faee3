#include "soap.h"

#include "http.h"
#include "log.h"
#include "outside.h"

#include <QUrl>
#include <QXmlStreamReader>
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

QString tooDeepText(int maxDepth)
{
    return QStringLiteral("Het antwoord van de dienst is te diep genest (meer dan %1 niveaus) en wordt niet gelezen")
        .arg(maxDepth);
}

QString dtdText()
{
    return QStringLiteral("Het antwoord van de dienst bevat een DTD en wordt niet gelezen");
}

bool readAnswerDocument(const QByteArray &xml, QDomDocument &document, QString *error, int maxDepth)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // A DOM parser takes more than linear time on deep nesting; the streaming pass stops at the
    // first element too deep, whatever follows it.
    QXmlStreamReader check(xml);
    int depth = 0;
    while (!check.atEnd()) {
        switch (check.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return fail(tooDeepText(maxDepth));
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::DTD: return fail(dtdText());
        default: break;
        }
    }
    if (check.hasError())
        return fail(check.errorString());
    QString parseError;
    if (!document.setContent(xml, true, &parseError))
        return fail(parseError);
    return true;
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
    request.maxBodyBytes = kMaxAnswerBytes;
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"SOAPAction", '"' + soapAction.toUtf8() + '"'}};
    HttpResponse http;
    Response r;
    bool parsed = false;
    QString parseError;
    // The answer is read where it was received, so a large one never holds the windows.
    const bool ran = runOutside(waitingFor(endpoint), [&](OutsideCall &outside) {
        http = httpPerform(request, outside);
        if (http.ok)
            parsed = readAnswerDocument(http.body, r.document, &parseError);
    });
    if (!ran)
        return failed(endpoint, QStringLiteral("Er loopt al een netwerkaanvraag"));
    if (!http.ok)
        return failed(endpoint, http.error);
    if (!parsed)
        return failed(endpoint, QStringLiteral("%1, geen SOAP-antwoord (%2)").arg(http.describe(), parseError));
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
    QString why;
    if (!readAnswerDocument(wsdl, doc, &why)) {
        p.error = QStringLiteral("WSDL onleesbaar (%1)").arg(why);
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
    request.maxBodyBytes = kMaxAnswerBytes;
    const bool ran = runOutside(waitingFor(wsdlUrl), [&](OutsideCall &outside) {
        const HttpResponse http = httpPerform(request, outside);
        if (!http.success())
            p.error = http.describe();
        else
            p = parseWsdlPort(http.body, service, port);
    });
    if (!ran)
        p.error = QStringLiteral("Er loopt al een netwerkaanvraag");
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
