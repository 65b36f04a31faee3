#include "http.h"

#include "curltransfer.h"
#include "log.h"
#include "outside.h"

#include <QDebug>
#include <QUrl>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::once_flag g_curlInit;

struct Transfer {
    QByteArray body;
    QByteArray contentType;
    qint64 limit = 0;
    bool tooLarge = false;
    bool cancel = false; // the request's own progress hook asked to stop
    OutsideCall *call = nullptr;
    // Set when the progress hook runs on the transfer's own thread.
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
    if (t->call)
        t->call->setProgress(dlNow, dlTotal);
    if (t->directProgress && *t->directProgress && !(*t->directProgress)(dlNow, dlTotal))
        t->cancel = true;
    return t->cancel || (t->call && t->call->cancelled()) ? 1 : 0;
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
    const QByteArray proxy = request.proxy.toUtf8();
    if (!proxy.isEmpty()) {
        // The proxy asked for is used for every host, whatever the environment exempts.
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    }
    const QByteArray method = request.method.toUpper();
    if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method == "POST") {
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

    const CURLcode code = performTransfer(curl, t.call);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char *type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        r.ok = true;
        r.status = int(status);
        r.body = std::move(t.body);
        r.contentType = type ? QByteArray(type) : QByteArray();
        curl_off_t length = -1;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            r.contentLength = qint64(length);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.cancelled = true;
        r.error = QStringLiteral("Aanvraag afgebroken");
    } else if (t.tooLarge) {
        r.error = QStringLiteral("Antwoord groter dan %1 bytes").arg(request.maxBodyBytes);
    } else {
        const TransferFailure failure = transferFailure(code, QUrl(request.url).host(), errorText);
        r.error = failure.text;
        r.detail = failure.code;
        logLine(QStringLiteral("HTTP-aanvraag naar %1 mislukt: %2 (%3)")
                    .arg(QUrl(request.url).host(), failure.text, failure.code));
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

TransferFailure transferFailure(CURLcode code, const QString &server, const char *curlText)
{
    TransferFailure f;
    f.detail = QString::fromUtf8(curlText && curlText[0] ? curlText : curl_easy_strerror(code)).trimmed();
    f.code = QStringLiteral("curl %1").arg(int(code));
    qWarning().noquote() << "transfer to" << server << "failed:" << f.detail;
    const QString at = server.isEmpty() ? QStringLiteral("de server") : QStringLiteral("de server ") + server;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        f.text = QStringLiteral("%1 is niet gevonden: controleer de internetverbinding en het adres in de instellingen").arg(at);
        break;
    case CURLE_COULDNT_RESOLVE_PROXY: f.text = QStringLiteral("De proxyserver is niet gevonden"); break;
    case CURLE_COULDNT_CONNECT: f.text = QStringLiteral("%1 neemt geen verbinding aan").arg(at); break;
    case CURLE_OPERATION_TIMEDOUT: f.text = QStringLiteral("%1 antwoordde niet op tijd").arg(at); break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
        f.text = QStringLiteral("De beveiligde verbinding met %1 kon niet worden opgezet").arg(at);
        break;
    case CURLE_LOGIN_DENIED: f.text = QStringLiteral("%1 weigerde de aanmelding").arg(at); break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        f.text = QStringLiteral("De verbinding met %1 werd onderbroken").arg(at);
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: f.text = QStringLiteral("Het adres van %1 is ongeldig").arg(at); break;
    default: f.text = QStringLiteral("%1 kon niet worden bereikt").arg(at); break;
    }
    f.text[0] = f.text[0].toUpper();
    return f;
}

CURLcode performTransfer(CURL *easy, OutsideCall *call)
{
    if (!call)
        return curl_easy_perform(easy);
    CURLM *multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, easy);
    call->setWake([multi] { curl_multi_wakeup(multi); });
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        if (call->cancelled()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        int left = 0;
        while (CURLMsg *m = curl_multi_info_read(multi, &left)) {
            if (m->msg == CURLMSG_DONE && m->easy_handle == easy) {
                result = m->data.result;
                finished = true;
            }
        }
        if (!finished && running == 0)
            finished = true;
        if (!finished)
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // From here a cancel no longer reaches the transfer: it must not wake a freed handle.
    call->setWake({});
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return result;
}

HttpResponse httpPerform(const HttpRequest &request)
{
    Transfer t;
    t.directProgress = &request.progress;
    return perform(request, t);
}

HttpResponse httpPerform(const HttpRequest &request, OutsideCall &call)
{
    Transfer t;
    t.call = &call;
    return perform(request, t);
}

HttpResponse httpRequest(const HttpRequest &request)
{
    if (!onUserInterfaceThread())
        return httpPerform(request);
    HttpResponse result;
    const bool ran = runOutside(
        waitingFor(request.url), [&](OutsideCall &call) { result = httpPerform(request, call); },
        [&request](OutsideCall &call) {
            if (request.progress && !request.progress(call.done(), call.total()))
                call.cancel();
        });
    if (!ran) {
        result.error = QStringLiteral("Er loopt al een netwerkaanvraag");
        logLine(QStringLiteral("HTTP-aanvraag naar %1 geweigerd: er loopt al een aanvraag").arg(hostOf(request.url)));
    }
    return result;
}

bool httpBusy()
{
    return outsideBusy();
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
