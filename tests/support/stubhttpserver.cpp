#include "stubhttpserver.h"

#include <QMutex>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace testsupport {

QString StubRequest::queryValue(const QString &key) const
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

StubResponse StubResponse::xml(const QByteArray &body, int status)
{
    StubResponse r;
    r.status = status;
    r.body = body;
    return r;
}

StubResponse StubResponse::json(const QByteArray &body, int status)
{
    StubResponse r = xml(body, status);
    r.contentType = "application/json";
    return r;
}

StubResponse StubResponse::hang()
{
    StubResponse r;
    r.mode = Mode::Hang;
    return r;
}

StubResponse StubResponse::close()
{
    StubResponse r;
    r.mode = Mode::Close;
    return r;
}

struct StubHttpServer::Impl {
    int listenFd = -1;
    int wakePipe[2] = {-1, -1};
    quint16 port = 0;
    std::thread thread;
    std::atomic<bool> stopping{false};
    mutable QMutex mutex;
    Handler handler;
    QMap<QString, StubResponse> routes;
    QList<StubRequest> requests;
    QList<int> hanging;

    void run();
    bool readRequest(int fd, StubRequest &req);
    void answer(int fd, const StubRequest &req, const StubResponse &response);
};

namespace {

bool waitReadable(int fd, int wakeFd)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, -1);
        if (n < 0)
            return false;
        if (fds[1].revents)
            return false;
        if (fds[0].revents)
            return true;
    }
}

void writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace

bool StubHttpServer::Impl::readRequest(int fd, StubRequest &req)
{
    QByteArray data;
    qsizetype headerEnd = -1;
    char buf[4096];
    while (headerEnd < 0) {
        if (!waitReadable(fd, wakePipe[0]))
            return false;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        data.append(buf, n);
        headerEnd = data.indexOf("\r\n\r\n");
    }
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0);
    req.target = QString::fromLatin1(first.value(1));
    const qsizetype q = req.target.indexOf(QLatin1Char('?'));
    req.path = QUrl::fromPercentEncoding(req.target.left(q < 0 ? req.target.size() : q).toLatin1());
    if (q >= 0)
        req.query.setQuery(req.target.mid(q + 1));
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            req.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = req.headers.value("content-length").toLongLong();
    QByteArray body = data.mid(headerEnd + 4);
    while (body.size() < length) {
        if (!waitReadable(fd, wakePipe[0]))
            return false;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        body.append(buf, n);
    }
    req.body = body;
    return true;
}

void StubHttpServer::Impl::answer(int fd, const StubRequest &req, const StubResponse &r)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " Stub\r\n";
    out += "Content-Type: " + r.contentType + "\r\n";
    if (r.withLength)
        out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (req.method != "HEAD")   // the answer to HEAD has the headers of a GET and no body
        out += r.body;
    writeAll(fd, out);
}

void StubHttpServer::Impl::run()
{
    while (!stopping) {
        if (!waitReadable(listenFd, wakePipe[0]))
            break;
        const int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        StubRequest req;
        if (!readRequest(fd, req)) {
            ::close(fd);
            continue;
        }
        StubResponse response;
        {
            QMutexLocker lock(&mutex);
            requests.append(req);
            if (handler)
                response = handler(req);
            else if (routes.contains(req.path))
                response = routes.value(req.path);
            else
                response = StubResponse::xml("not found", 404);
        }
        switch (response.mode) {
        case StubResponse::Mode::Answer:
            answer(fd, req, response);
            ::close(fd);
            break;
        case StubResponse::Mode::Close: ::close(fd); break;
        case StubResponse::Mode::Hang:
            hanging.append(fd); // closed when the server stops
            break;
        }
    }
    for (int fd : std::as_const(hanging))
        ::close(fd);
    hanging.clear();
}

StubHttpServer::StubHttpServer() : d(std::make_unique<Impl>())
{
    if (::pipe(d->wakePipe) != 0)
        qFatal("stub server: pipe failed");
    d->listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(d->listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(d->listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(d->listenFd, 16) != 0)
        qFatal("stub server: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(d->listenFd, reinterpret_cast<sockaddr *>(&addr), &len);
    d->port = ntohs(addr.sin_port);
    d->thread = std::thread([this] { d->run(); });
}

StubHttpServer::~StubHttpServer()
{
    stop();
    ::close(d->wakePipe[0]);
    ::close(d->wakePipe[1]);
}

void StubHttpServer::stop()
{
    if (d->stopping.exchange(true))
        return;
    const char wake = 1;
    (void)!::write(d->wakePipe[1], &wake, 1);
    if (d->thread.joinable())
        d->thread.join();
    ::close(d->listenFd);
}

QString StubHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

quint16 StubHttpServer::port() const
{
    return d->port;
}

void StubHttpServer::setHandler(Handler handler)
{
    QMutexLocker lock(&d->mutex);
    d->handler = std::move(handler);
}

void StubHttpServer::route(const QString &path, StubResponse response)
{
    QMutexLocker lock(&d->mutex);
    d->routes.insert(path, std::move(response));
}

QList<StubRequest> StubHttpServer::requests() const
{
    QMutexLocker lock(&d->mutex);
    return d->requests;
}

int StubHttpServer::requestCount() const
{
    QMutexLocker lock(&d->mutex);
    return int(d->requests.size());
}

StubRequest StubHttpServer::lastRequest() const
{
    QMutexLocker lock(&d->mutex);
    return d->requests.isEmpty() ? StubRequest{} : d->requests.last();
}

void StubHttpServer::clearRequests()
{
    QMutexLocker lock(&d->mutex);
    d->requests.clear();
}

QString refusedBaseUrl()
{
    // Bind a port, then close it without listening: nothing answers there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    ::close(fd);
    return QStringLiteral("http://127.0.0.1:%1").arg(ntohs(addr.sin_port));
}

} // namespace testsupport
