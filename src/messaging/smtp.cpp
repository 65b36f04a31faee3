#include "smtp.h"

#include <platform/curltransfer.h>
#include <platform/outside.h>

#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace messaging {

namespace {

std::once_flag g_curlInit;

bool isPlainAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7e || (c.unicode() < 0x20 && c != QLatin1Char('\t')))
            return false;
    return true;
}

// Header values never carry line breaks: a subject typed with one would start a header
// of its own.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QByteArray rfc2822Date(const QDateTime &moment)
{
    const QDateTime local = moment.isValid() ? moment : QDateTime::currentDateTime();
    const int offset = local.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(local, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zone).toLatin1();
}

QByteArray messageId(const QString &from)
{
    QString domain = from.section(QLatin1Char('@'), 1).trimmed();
    if (domain.isEmpty() || !isPlainAscii(domain))
        domain = QStringLiteral("localhost");
    return "<" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + domain.toLatin1() +
           ">";
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

struct CurlFree {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};

struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *user)
{
    auto *u = static_cast<Upload *>(user);
    const size_t n = qMin<size_t>(size * count, size_t(u->data.size() - u->offset));
    memcpy(buffer, u->data.constData() + u->offset, n);
    u->offset += qsizetype(n);
    return n;
}

void append(std::unique_ptr<curl_slist, CurlFree> &list, const QByteArray &line)
{
    curl_slist *grown = curl_slist_append(list.get(), line.constData());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

QString hostForUrl(const QString &host)
{
    // Only an IPv6 address holds colons; in an address it goes between brackets.
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        return QLatin1Char('[') + host + QLatin1Char(']');
    return host;
}

} // namespace

QByteArray encodeHeaderWord(const QString &text)
{
    const QString line = oneLine(text);
    if (isPlainAscii(line))
        return line.toLatin1();
    // Encoded words hold at most 75 characters; split on whole characters so no UTF-8
    // sequence is cut in two.
    QByteArray out;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        qsizetype len = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray piece = line.mid(i, len).toUtf8();
        if ((chunk.size() + piece.size() + 2) / 3 * 4 > 60)
            flush();
        chunk += piece;
        i += len - 1;
    }
    flush();
    return out;
}

QByteArray formatAddress(const MailAddress &address)
{
    const QByteArray mailbox = "<" + oneLine(address.address).trimmed().toUtf8() + ">";
    const QString name = oneLine(address.name).trimmed();
    if (name.isEmpty())
        return mailbox;
    if (isPlainAscii(name)) {
        QString quoted = name;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
        return "\"" + quoted.toLatin1() + "\" " + mailbox;
    }
    return encodeHeaderWord(name) + " " + mailbox;
}

namespace {

SendResult sendOn(const SmtpAccount &account, const MailMessage &message, platform::OutsideCall &call)
{
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    SendResult result;
    if (account.host.trimmed().isEmpty()) {
        result.error = QStringLiteral("Geen SMTP server ingesteld");
        result.permanent = true;
        return result;
    }
    QList<MailAddress> recipients;
    for (const MailAddress &a : message.to + message.bcc)
        if (!a.address.trimmed().isEmpty())
            recipients.append(a);
    if (recipients.isEmpty()) {
        result.error = QStringLiteral("Geen ontvanger opgegeven");
        result.permanent = true;
        return result;
    }
    for (const QString &file : message.attachments)
        if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable()) {
            result.error = QStringLiteral("Bijlage kan niet gelezen worden: %1").arg(file);
            result.permanent = true;
            return result;
        }

    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) {
        result.error = QStringLiteral("SMTP-client kon niet gestart worden");
        return result;
    }
    CURL *c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    const bool smtps = account.security == SmtpSecurity::Smtps;
    const QByteArray url =
        QStringLiteral("%1://%2:%3")
            .arg(smtps ? QStringLiteral("smtps") : QStringLiteral("smtp"), hostForUrl(account.host.trimmed()))
            .arg(account.port > 0 ? account.port : (smtps ? 465 : 25))
            .toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(qMax(10, account.timeoutSeconds)));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = account.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     long(account.security == SmtpSecurity::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    // Credentials travel only inside an encrypted session; on a plain one the server gets none.
    const QByteArray user = account.user.toUtf8(), password = account.password.toUtf8();
    if (account.login && account.security != SmtpSecurity::None && !account.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray from = "<" + message.from.address.trimmed().toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, CurlFree> rcpt;
    for (const MailAddress &a : recipients)
        append(rcpt, "<" + a.address.trimmed().toUtf8() + ">");
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    QList<QByteArray> headers;
    headers << "Date: " + rfc2822Date(message.date);
    headers << "From: " + formatAddress(message.from);
    QByteArray to;
    for (const MailAddress &a : message.to) {
        if (a.address.trimmed().isEmpty())
            continue;
        if (!to.isEmpty())
            to += ",\r\n ";
        to += formatAddress(a);
    }
    if (!to.isEmpty())
        headers << "To: " + to;
    headers << "Subject: " + encodeHeaderWord(message.subject);
    headers << "Message-ID: " + messageId(message.from.address);
    headers << "X-Mailer: Zorvan";

    std::unique_ptr<curl_slist, CurlFree> headerList;
    std::unique_ptr<curl_mime, CurlFree> mime;
    Upload upload;
    if (message.attachments.isEmpty()) {
        headers << "MIME-Version: 1.0"
                << "Content-Type: text/html; charset=UTF-8"
                << "Content-Transfer-Encoding: base64";
        for (const QByteArray &h : headers)
            upload.data += h + "\r\n";
        upload.data += "\r\n" + base64Lines(message.htmlBody.toUtf8());
        curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
        curl_easy_setopt(c, CURLOPT_READDATA, &upload);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    } else {
        for (const QByteArray &h : headers)
            append(headerList, h);
        mime.reset(curl_mime_init(c));
        curl_mimepart *text = curl_mime_addpart(mime.get());
        const QByteArray body = message.htmlBody.toUtf8();
        curl_mime_data(text, body.constData(), size_t(body.size()));
        curl_mime_type(text, "text/html; charset=UTF-8");
        curl_mime_encoder(text, "quoted-printable");
        for (const QString &file : message.attachments) {
            curl_mimepart *part = curl_mime_addpart(mime.get());
            const QByteArray path = QFileInfo(file).absoluteFilePath().toLocal8Bit();
            curl_mime_filedata(part, path.constData());
            const QByteArray name = QFileInfo(file).fileName().toUtf8();
            curl_mime_filename(part, name.constData());
            curl_mime_type(part, "application/octet-stream");
            curl_mime_encoder(part, "base64");
        }
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    }

    const CURLcode code = platform::performTransfer(c, &call);
    if (code == CURLE_OK) {
        result.sent = true;
        return result;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = QStringLiteral("Verzenden afgebroken");
        return result;
    }
    const platform::TransferFailure failure = platform::transferFailure(code, account.host, errorText);
    result.error = failure.text;
    result.detail = failure.code;
    long reply = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    if (reply >= 400 && !result.error.contains(QString::number(reply)))
        result.error = QStringLiteral("%1 (%2)").arg(result.error).arg(reply);
    // A session that cannot be made safe or a log-in the server refused stays refused.
    result.permanent = (reply >= 500 && reply < 600) || code == CURLE_LOGIN_DENIED ||
                       code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_USE_SSL_FAILED ||
                       code == CURLE_SSL_CACERT_BADFILE;
    if (!account.password.isEmpty()) {
        result.error.replace(account.password, QStringLiteral("********"));
        result.detail.replace(account.password, QStringLiteral("********"));
    }
    return result;
}

} // namespace

SendResult sendMail(const SmtpAccount &account, const MailMessage &message)
{
    SendResult result;
    const bool ran = platform::runOutside(platform::waitingFor(QStringLiteral("smtp://") + account.host.trimmed()),
                                          [&](platform::OutsideCall &call) { result = sendOn(account, message, call); });
    if (!ran)
        result.error = QStringLiteral("Er loopt al een netwerkaanvraag");
    return result;
}

} // namespace messaging
