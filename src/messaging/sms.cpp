#include "sms.h"

#include <shell/services.h>

#include <platform/http.h>

#include <QDateTime>
#include <QRandomGenerator>

namespace messaging {

namespace {

const QString kSmsTitle = QStringLiteral("Kavri Zorvan SMS diensten");

// Keeps every character a request target carries as it is; the others (blanks, controls,
// non-ASCII, and those that would end the parameter or the target) travel percent-encoded.
QString targetValue(const QString &value)
{
    static const QByteArray keep = "-._~!$'()*,;:@/";
    QString out;
    for (const char ch : value.toUtf8()) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            keep.contains(char(c)))
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm"));
}

} // namespace

SmsSettings SmsSettings::fromConstants(const shell::ConstantsRow &c)
{
    SmsSettings s;
    s.kind = c.integer(QStringLiteral("con_sms_gateway"));
    s.server = c.text(QStringLiteral("con_sms_server")).trimmed();
    s.action = c.text(QStringLiteral("con_sms_actie"));
    s.user = c.text(QStringLiteral("con_sms_inlognaam"));
    s.password = c.text(QStringLiteral("con_sms_wachtwoord"));
    s.cut160 = c.integer(QStringLiteral("con_sms_160_tekens")) != 0;
    s.sender = c.text(QStringLiteral("con_sms_afzender"));
    return s;
}

SmsRequest buildSmsRequest(const SmsSettings &s, const QString &Bericht, const QString &Nummer, int reference)
{
    const QString text = s.cut160 ? Bericht.left(160) : Bericht;
    QString parameters;
    SmsRequest r;
    if (s.kind == 1) {
        r.method = "GET";
        parameters = QStringLiteral("username=") + targetValue(s.user) + QStringLiteral("&password=") +
                     targetValue(s.password) + QStringLiteral("&destination=") + targetValue(Nummer) +
                     QStringLiteral("&body=") + targetValue(text) + QStringLiteral("&sender=") +
                     targetValue(s.sender) + QStringLiteral("&reference=") + QString::number(reference);
    } else {
        r.method = "POST";
        parameters = QStringLiteral("userid=") + targetValue(s.user) + QStringLiteral("&passw=") +
                     targetValue(s.password) + QStringLiteral("&text=") + targetValue(text) +
                     QStringLiteral("&gsm=") + targetValue(Nummer) + QStringLiteral("&sender=") +
                     targetValue(s.sender);
    }
    // The password travels in the request target, so the gateway is reached over TLS unless
    // its address says plainly that it has none.
    QString base = s.server;
    if (!base.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        base = QStringLiteral("https://") + base;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString action = s.action;
    if (!action.startsWith(QLatin1Char('/')))
        action.prepend(QLatin1Char('/'));
    r.url = base + action + parameters;
    return r;
}

QString smsStatus(int kind, const QString &reply)
{
    static const QList<QPair<QString, QString>> kind0{
        {QStringLiteral("99"), QStringLiteral("SMS- bericht werd niet verzonden")},
        {QStringLiteral("91"), QStringLiteral("SMS- niet alle berichten konden worden verstuurd")},
        {QStringLiteral("97"), QStringLiteral("SMS- bericht werd niet verzonden, onvoldoende krediet")},
        {QStringLiteral("98"),
         QStringLiteral("SMS- bericht werd niet verzonden, uw IP adres werd geweigerd")},
        {QStringLiteral("92"), QStringLiteral("SMS- bericht werd niet verzonden, foutief wachtwoord")},
        {QStringLiteral("95"), QStringLiteral("SMS- afzender is onjuist")},
        {QStringLiteral("96"), QStringLiteral("SMS- er zijn lege velden")},
    };
    static const QList<QPair<QString, QString>> kind1{
        {QStringLiteral("01"), QStringLiteral("SMS- bericht met succes verzonden")},
        {QStringLiteral("69"), QStringLiteral("SMS- er is een verkeerde timestamp notatie gebruikt")},
        {QStringLiteral("71"), QStringLiteral("SMS- de timestamp ligt in het verleden")},
        {QStringLiteral("72"), QStringLiteral("SMS- het bericht is te lang")},
        {QStringLiteral("89"), QStringLiteral("SMS- ongeldige afzender")},
        {QStringLiteral("93"), QStringLiteral("SMS- 1 of meerdere ontvangers zijn ongeldig")},
        {QStringLiteral("95"), QStringLiteral("SMS- er is geen of een leeg bericht meegegeven")},
        {QStringLiteral("96"), QStringLiteral("SMS- bericht werd niet verzonden, onvoldoende krediet")},
        {QStringLiteral("97"), QStringLiteral("SMS- ongeldige gebruikersnaam en/of wachtwoord")},
        {QStringLiteral("98"), QStringLiteral("SMS- uw IP adres is niet toegestaan met dit account")},
        {QStringLiteral("99"), QStringLiteral("SMS- kan geen verbinding maken met server")},
    };
    if (kind == 0 && reply.contains(QLatin1String("ID:")))
        return QStringLiteral("SMS- met succes verzonden - ") + reply;
    QString status = reply;
    for (const auto &[code, text] : kind == 1 ? kind1 : kind0)
        if (reply.contains(code))
            status = text;
    return status;
}

bool smsAccepted(int kind, const QString &reply)
{
    // Only the gateway's own success answer counts: an error page, an empty or a strange
    // reply says nothing about the message and must not be told as sent.
    const QString status = smsStatus(kind, reply);
    if (kind == 0)
        return reply.contains(QLatin1String("ID:"));
    return kind == 1 && status == QLatin1String("SMS- bericht met succes verzonden");
}

bool VerzendenSMSViaGateway(shell::Host &host, const SmsSettings &settings, const QString &Bericht,
                            const QString &Nummer)
{
    if (Bericht.isEmpty() || Nummer.isEmpty()) {
        host.ZorvanPOPUP(kSmsTitle, QStringLiteral("Controleer lengte van bericht of SMS nummer"));
        return false;
    }
    if (settings.server.isEmpty()) {
        const QString error = QStringLiteral("geen SMS server ingesteld in de constanten");
        host.ZorvanPOPUP(kSmsTitle, QStringLiteral("SMS niet verzonden: ") + error);
        host.InvoegenLogboek(stamp() + QStringLiteral(" - SMS niet verzonden: ") + error);
        return false;
    }
    const SmsRequest request =
        buildSmsRequest(settings, Bericht, Nummer, int(QRandomGenerator::global()->bounded(100000)));
    platform::HttpRequest http;
    http.method = request.method;
    http.url = request.url;
    http.userAgent = "Zorvan";
    http.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    const platform::HttpResponse reply = platform::httpRequest(http);
    // An HTTP error page is no gateway reply: the message did not go out.
    if (!reply.success()) {
        QString error = reply.describe();
        if (!settings.password.isEmpty())
            error.replace(settings.password, QStringLiteral("********"));
        host.ZorvanPOPUP(QStringLiteral("Kavri Zorvan netwerkdiensten"), QStringLiteral("SMS niet verzonden: ") + error);
        host.InvoegenLogboek(stamp() + QStringLiteral(" - SMS niet verzonden: ") + error);
        host.Loggen(QStringLiteral("SMS niet verzonden: ") + error);
        return false;
    }
    // The reply is read one character per byte.
    const QString status = smsStatus(settings.kind, QString::fromLatin1(reply.body));
    if (!status.isEmpty()) {
        host.ZorvanPOPUP(kSmsTitle, status);
        host.InvoegenLogboek(stamp() + QStringLiteral(" - ") + status);
    }
    // A refusal of the gateway is no message sent: callers log only what went out.
    return smsAccepted(settings.kind, QString::fromLatin1(reply.body));
}

} // namespace messaging
