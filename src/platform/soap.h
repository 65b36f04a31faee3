#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QXmlStreamWriter;

namespace platform::soap {

// A small SOAP 1.1 client for document/literal services: build the envelope, post
// it, and read either the answer element or the fault. Each contract's proxy writes
// its arguments and reads its result types on top of this.

struct Fault {
    QString code;
    QString text;
    QString detail;
};

struct Response {
    bool ok = false; // an answer element was read
    QString error;   // transport, HTTP or parse failure, or the fault's text
    std::optional<Fault> fault;
    QDomDocument document; // keeps `answer` alive
    QDomElement answer;    // first element inside soap:Body

    explicit operator bool() const { return ok; }
};

// <soap:Envelope><soap:Body><operation xmlns="ns">...</operation></soap:Body></soap:Envelope>;
// `arguments` writes the operation's children (in the default namespace `ns`).
QByteArray envelope(const QString &ns, const QString &operation,
                    const std::function<void(QXmlStreamWriter &)> &arguments);

// Posts the envelope with the SOAPAction header and reads the answer, as an outside call
// (outside.h): on the user-interface thread the transfer and the reading of the answer run
// on a worker while the windows stay responsive, and the user may cancel. Never throws: a
// refused connection, a time-out, a cancel, a fault, an answer past the limits below or a
// body that is not a SOAP answer gives ok false with the reason in `error` (and a log line).
Response call(const QString &endpoint, const QString &soapAction, const QByteArray &envelope,
              int timeoutMs = 30000);

// What an answer of a service may be: its size, and the depth of its elements. An answer
// past them is refused before it is parsed, so a hostile or broken service cannot hold the
// program with it.
inline constexpr qint64 kMaxAnswerBytes = 16ll * 1024 * 1024;
inline constexpr int kMaxAnswerDepth = 100;
// The Dutch refusals of such an answer.
QString tooDeepText(int maxDepth = kMaxAnswerDepth);
QString dtdText();

// Reads an XML answer into `document` (namespace aware) after one streaming pass has checked
// that it is well-formed, nests no deeper than `maxDepth` and declares no DTD (no entities to
// expand); false with the reason in `error` otherwise.
bool readAnswerDocument(const QByteArray &xml, QDomDocument &document, QString *error,
                        int maxDepth = kMaxAnswerDepth);

// The address and target namespace of one port of a WSDL document.
struct WsdlPort {
    QString address;
    QString targetNamespace;
    QString error; // empty when found
};
WsdlPort readWsdlPort(const QString &wsdlUrl, const QString &service, const QString &port,
                      int timeoutMs = 30000);
// Same, from a WSDL text already read.
WsdlPort parseWsdlPort(const QByteArray &wsdl, const QString &service, const QString &port);

// Children of an element by local name, whatever their namespace prefix.
QDomElement child(const QDomElement &parent, const QString &localName);
QList<QDomElement> children(const QDomElement &parent, const QString &localName);
// Text of a child by local name, empty when it is missing.
QString childText(const QDomElement &parent, const QString &localName);
// Integer text of a child; `fallback` when missing or not a number.
qint64 childInt(const QDomElement &parent, const QString &localName, qint64 fallback = 0);

} // namespace platform::soap
