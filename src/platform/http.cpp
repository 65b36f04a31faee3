#include "http.h"

#include "log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace platform {

namespace {

std::once_flag g_curlInit;
bool g_busy = false; // touched on the user-interface thread only

struct Transfer {
    QByteArray body;
    QByteArray contentType;
    qint64 limit = 0;
    bool tooLarge = false;
    std::atomic<bool> cancel{false};
    std::atomic<qint64> received{0};
    std::atomic<qint64> total{0};
    // Set when the progress callback runs on the transfer's own thread.
    const std::function<bool(qint64, qint64)> *directProgress = nullptr;
};

size_t onWrite(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    if (t->body.size() + qint64(n) > t->limit) {
        t->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    t->body.append(data, qsizetype(n));
    return n;
}

int onProgress(void *user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    t->received = dlNow;
    t->total = dlTotal;
    if (t->directProgress && *t->directProgress && !(*t->directProgress)(dlNow, dlTotal))
        t->cancel = true;
    return t->cancel ? 1 : 0;
}

HttpResponse perform(const HttpRequest &request, Transfer &t)
{
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResponse r;
    CURL *curl = curl_easy_init();
    if (!curl) {
        r.error = QStringLiteral("HTTP-client kon niet gestart worden");
        return r;
    }
    t.limit = request.maxBodyBytes;
    const QByteArray url = request.url.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (!request.userAgent.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.constData());
    const QByteArray method = request.method.toUpper();
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.constData());
        if (!request.body.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        }
    }
    curl_slist *headers = nullptr;
    QList<QByteArray> headerLines;
    for (const auto &h : request.headers)
        headerLines.append(h.first + ": " + h.second);
    if (method == "POST")
        headerLines.append("Expect:"); // no 100-continue round trip
    for (const QByteArray &line : headerLines)
        headers = curl_slist_append(headers, line.constData());
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char *type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        r.ok = true;
        r.status = int(status);
        r.body = std::move(t.body);
        r.contentType = type ? QByteArray(type) : QByteArray();
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.cancelled = true;
        r.error = QStringLiteral("Aanvraag afgebroken");
    } else if (t.tooLarge) {
        r.error = QStringLiteral("Antwoord groter dan %1 bytes").arg(request.maxBodyBytes);
    } else {
        r.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}

QString hostOf(const QString &url)
{
    return QUrl(url).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemovePath).toString();
}

} // namespace

QString HttpResponse::describe() const
{
    if (ok)
        return QStringLiteral("HTTP %1").arg(status);
    return error;
}

HttpResponse httpPerform(const HttpRequest &request)
{
    Transfer t;
    t.directProgress = &request.progress;
    return perform(request, t);
}

HttpResponse httpRequest(const HttpRequest &request)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return httpPerform(request);
    if (g_busy) {
        HttpResponse refused;
        refused.error = QStringLiteral("Er loopt al een netwerkaanvraag");
        logLine(QStringLiteral("HTTP-aanvraag naar %1 geweigerd: er loopt al een aanvraag")
                    .arg(hostOf(request.url)));
        return refused;
    }
    g_busy = true;
    Transfer t;
    HttpResponse result;
    QEventLoop loop;
    std::atomic<bool> done{false};
    QTimer tick;
    if (request.progress) {
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (!request.progress(t.received, t.total))
                t.cancel = true;
        });
        tick.start(50);
    }
    std::thread worker([&] {
        result = perform(request, t);
        done = true;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    while (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    tick.stop();
    // The quit posted by the worker may still be queued; it must not reach a dead loop.
    QCoreApplication::removePostedEvents(&loop);
    g_busy = false;
    return result;
}

bool httpBusy()
{
    return g_busy;
}

QString urlEncode(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString joinUrl(const QString &base, const QString &pathAndQuery)
{
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    QString p = pathAndQuery;
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return b + QLatin1Char('/') + p;
}

} // namespace platform
