#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace testsupport {

// What a client sent to the stub.
struct StubRequest {
    QByteArray method;
    QString target;                       // path and query as sent (still percent-encoded)
    QString path;                         // decoded path
    QUrlQuery query;                      // the query string
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    // A query value, fully decoded ("+" stays a plus).
    QString queryValue(const QString &key) const;
};

// How the stub answers one request.
struct StubResponse {
    enum class Mode { Answer, Hang, Close };
    int status = 200;
    QByteArray contentType = "text/xml; charset=utf-8";
    QByteArray body;
    Mode mode = Mode::Answer; // Hang: never answers (the client times out); Close: drops the connection
    bool withLength = true;   // false: no Content-Length, the body ends with the connection

    static StubResponse xml(const QByteArray &body, int status = 200);
    static StubResponse json(const QByteArray &body, int status = 200);
    static StubResponse hang();
    static StubResponse close();
};

// A small HTTP/1.1 server on 127.0.0.1 for tests of the outside services. It runs in a
// thread of its own, so a client may block the test's thread while it waits for the
// answer. One request per connection. Answers come from the handler, or, without one,
// from the routes by path; an unknown path gets 404.
class StubHttpServer {
public:
    using Handler = std::function<StubResponse(const StubRequest &)>;

    StubHttpServer();
    ~StubHttpServer();
    StubHttpServer(const StubHttpServer &) = delete;
    StubHttpServer &operator=(const StubHttpServer &) = delete;

    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    quint16 port() const;

    void setHandler(Handler handler);
    void route(const QString &path, StubResponse response);

    QList<StubRequest> requests() const;
    int requestCount() const;
    StubRequest lastRequest() const;
    void clearRequests();

    // Stops listening; later connections are refused.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A base address on which nothing listens: connections are refused.
QString refusedBaseUrl();

} // namespace testsupport
