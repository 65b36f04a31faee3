#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace platform {

// One blocking HTTP(S) request over libcurl. TLS peers are always verified.
struct HttpRequest {
    QByteArray method = "GET";
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray userAgent;
    // "host:port" of an HTTP proxy to go through; empty: none besides what the environment names.
    QString proxy;
    int timeoutMs = 30000; // whole transfer
    int connectTimeoutMs = 10000;
    qint64 maxBodyBytes = 64ll * 1024 * 1024;
    // Called on the calling thread while the transfer runs (bytes received, expected
    // total or 0); returning false cancels the transfer. For long downloads.
    std::function<bool(qint64 received, qint64 total)> progress;
};

struct HttpResponse {
    bool ok = false; // an answer arrived (any status)
    int status = 0;  // HTTP status code
    QByteArray body;
    QByteArray contentType;
    qint64 contentLength = -1; // the answer's Content-Length, also of a HEAD; -1 without one
    QString error;  // why no answer arrived, for the user: time-out, refused, cancelled, ...
    QString detail; // curl's error number for support ("curl 7"); the request logged it with `error`
    bool cancelled = false;

    bool success() const { return ok && status >= 200 && status < 300; }
    // One line for the user or the log: the status, or why no answer arrived.
    QString describe() const;
};

class OutsideCall;

// Runs the request on the calling thread and returns when it is done. Within an outside call
// (outside.h) the transfer stops as soon as that call is cancelled.
HttpResponse httpPerform(const HttpRequest &request);
HttpResponse httpPerform(const HttpRequest &request, OutsideCall &call);

// The request as the user interface makes it: an outside call (outside.h), so on the
// user-interface thread the windows stay responsive and, after a moment, a wait window
// offers "Annuleren" (the answer is then `cancelled`). A request started while another
// outside call of the user-interface thread is still running is refused (error text,
// nothing sent), so a timer cannot start a second request inside the first. Elsewhere it is
// httpPerform.
HttpResponse httpRequest(const HttpRequest &request);

// True while an outside call of the user-interface thread is running.
bool httpBusy();

// Percent-encodes every character except the unreserved ones (A-Z a-z 0-9 - . _ ~),
// for a value inside a query string or a path segment.
QString urlEncode(const QString &text);

// Base address and path joined with exactly one "/" between them.
QString joinUrl(const QString &base, const QString &pathAndQuery);

} // namespace platform
