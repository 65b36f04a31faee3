#include "mailservice.h"

#include "placeholders.h"

#include <shell/services.h>

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/prompts.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSysInfo>

#include <exception>

namespace messaging {

namespace {

const QString kSuiteSubject = QStringLiteral("Kavri Zorvan Business Suite");
const QString kHelpdeskName = QStringLiteral("Kavri Zorvan Helpdesk");

const QString kSentence1 =
    QStringLiteral("Deze e-mail is elektronisch verzonden. Gelieve dit bericht niet te beantwoorden. ");
const QString kSentence1Status = QStringLiteral(
    "Deze e-mail is elektronisch verzonden. Gelieve dit bericht niet te beantwoorden want uw reactie zal niet"
    " aankomen bij de afzender van dit bericht. ");
const QString kSentence2 = QStringLiteral("De inhoud van dit bericht en de eventueel daarbij behorende "
                                          "bijlagen zijn persoonlijk gericht aan en derhalve"
                                          " uitsluitend bestemd voor de geadresseerde. Zij kunnen gegevens "
                                          "met betrekking tot een derde bevatten. ");
const QString kSentence3 =
    QStringLiteral("De ontvanger die niet de geadresseerde is, noch bevoegd is dit bericht namens "
                   "geadresseerde te ontvangen,"
                   " wordt verzocht de afzender onmiddellijk op de hoogte te stellen van de ontvangst. ");
const QString kSentence4 = QStringLiteral(
    "Elk gebruik van de inhoud van dit bericht en/of van de daarbij behorende bijlagen door een ander dan de"
    " geadresseerde is onrechtmatig jegens afzender respectievelijk de hiervoor bedoelde derde.<BR>");
const QString kStars = QString(76, QLatin1Char('*'));

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm"));
}

// The addresses of a status report: ";" counts as ",", entries are separated by commas or
// blanks, and an entry in double quotes may hold both.
QStringList commaText(QString text)
{
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    QStringList out;
    QString current;
    bool quoted = false, any = false;
    for (QChar ch : text) {
        if (ch == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (ch == QLatin1Char(',') || ch.isSpace())) {
            if (any || !current.isEmpty())
                out << current;
            current.clear();
            any = false;
        } else {
            current += ch;
        }
    }
    if (any || !current.isEmpty())
        out << current;
    out.removeAll(QString());
    return out;
}

QString what(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &x) {
        return platform::failureText(x);
    } catch (...) {
        return QStringLiteral("Onbekende fout");
    }
}

} // namespace

QStringList standardDisclaimer()
{
    return {QStringLiteral("<BR><BR><SMALL>** DISCLAIMER **<BR>"),
            kSentence1,
            kSentence2,
            kSentence3,
            kSentence4,
            QStringLiteral("</SMALL><BR><BR>")};
}

QStringList statusReportDisclaimer()
{
    return {QStringLiteral("<BR><SMALL>** DISCLAIMER **<BR>"),
            kSentence1Status,
            kSentence2,
            kSentence3,
            kSentence4,
            QStringLiteral("</SMALL><BR><BR>")};
}

QStringList documentFooter()
{
    return {QStringLiteral("<BR><SMALL>") + kStars + QStringLiteral("<BR>"), kSentence2, kSentence3,
            kSentence4, kStars + QStringLiteral("</SMALL><BR><BR>")};
}

QString helpdeskDisclaimer()
{
    return QStringLiteral("<BR><SMALL>** DISCLAIMER **<BR>") + kSentence1 + kSentence2 + kSentence3 +
           kSentence4 + QStringLiteral("</SMALL><BR><BR>");
}

SmtpAccount accountOf(const SenderProfile &p, const QString &caFile)
{
    SmtpAccount a;
    a.host = p.smtpServer;
    a.port = p.smtpPoort > 0 ? p.smtpPoort : 25;
    a.security = !p.tls ? SmtpSecurity::None : a.port == 465 ? SmtpSecurity::Smtps : SmtpSecurity::StartTls;
    a.login = p.smtpInloggen;
    a.user = p.smtpInlognaam;
    a.password = p.smtpWachtwoord;
    a.caFile = caFile;
    return a;
}

QString versionLines()
{
    return QStringLiteral("Database versie: ") + shell::ZorvanDatabaseVersie + QStringLiteral("<BR>") +
           QStringLiteral("Software versie: ") + QCoreApplication::applicationVersion() +
           QStringLiteral("<BR>") + QStringLiteral("Windows versie: ") + QSysInfo::prettyProductName();
}

MailSettings sessionMailSettings()
{
    shell::Session &s = shell::session();
    MailSettings m;
    m.db = s.dbOrNull();
    m.company = s.company();
    m.profile1 = s.mailAccount(1);
    m.profile2 = s.mailAccount(2);
    m.companyName = s.companyRow().bdr_bedrijfsnaam;
    m.isMailserverdienst = s.companyRow().bdr_mailserver == 1;
    const shell::WorkstationSettings &w = s.settings();
    m.postmasterKopie = w.isOn(QStringLiteral("PostmasterKopie"));
    m.memoMeezenden = w.isOn(QStringLiteral("MemoMeezenden"));
    m.userName = s.Gebruiker.Gebruikersnaam;
    m.userEmail = s.MijnEmailadres.isEmpty() ? s.emaladres_gebruiker : s.MijnEmailadres;
    m.installationCode = s.Zorvan.YOSID;
    m.helpdesk.host = w.text(QStringLiteral("HelpdeskServer"));
    m.helpdesk.port =
        w.number(QStringLiteral("HelpdeskPoort")) > 0 ? w.number(QStringLiteral("HelpdeskPoort")) : 25;
    // The helpdesk account logs in with its password: never over a connection without TLS.
    m.helpdesk.security = m.helpdesk.port == 465 ? SmtpSecurity::Smtps : SmtpSecurity::StartTls;
    m.helpdeskSoftwareAddress = w.text(QStringLiteral("HelpdeskSoftwareEmail"));
    m.helpdeskAddress = w.text(QStringLiteral("HelpdeskEmail"));
    m.helpdesk.login = true;
    m.helpdesk.user = m.helpdeskSoftwareAddress;
    m.helpdesk.password = w.text(QStringLiteral("HelpdeskWachtwoord"));
    return m;
}

MailSettings companyMailSettings(platform::Db &db, int company)
{
    MailSettings m;
    m.db = &db;
    m.company = company;
    if (const std::optional<shell::CompanyRow> row = shell::companyById(db, company)) {
        m.profile1 = shell::mailAccountOf(*row, 1);
        m.profile2 = shell::mailAccountOf(*row, 2);
        m.companyName = row->bdr_bedrijfsnaam;
        m.isMailserverdienst = row->bdr_mailserver == 1;
    }
    return m;
}

MailService::MailService(MailSettings settings, shell::Host &host, QWidget *parent)
    : m_settings(std::move(settings)), m_host(host), m_parent(parent)
{
}

const SenderProfile &MailService::profile(int server) const
{
    return server == 0 ? m_settings.profile1 : m_settings.profile2;
}

QString MailService::fillCommon(QString text, const QString &block) const
{
    text.replace(QStringLiteral("[ZORVANBLOK]"), block);
    FillContext c;
    c.userName = m_settings.userName;
    replaceCommon(text, c);
    return text;
}

bool MailService::ask()
{
    return platform::askYesNo(m_parent, QStringLiteral("Wenst u het emailbericht nu te verzenden?"));
}

void MailService::logFailure(const QString &error, const QString &detail)
{
    // The on-screen log gets the time and the reason as all its lines have them; the daily log
    // also the transport's error number.
    m_host.InvoegenLogboek(stamp() + QStringLiteral(" - ") + error);
    m_host.Loggen(QStringLiteral("E-mail niet verzonden: ") + error
                  + (detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail)));
}

void MailService::sentMessage(const QString &toEmail)
{
    platform::warning(m_parent, QStringLiteral("Emailbericht werd verzonden aan ") + toEmail.toLower());
}

bool MailService::queue(const SenderProfile &p, QueueRow row, bool postmasterCopy)
{
    if (!m_settings.db) {
        logFailure(QStringLiteral("Geen databaseverbinding"));
        return false;
    }
    row.zrx_smtp_port = p.smtpPoort;
    row.zrx_smtp_host = p.smtpServer;
    // A row sent from the second profile names that profile's log-in as well; the service
    // would otherwise log in to one server with the other's account. Its password the service
    // takes from the company's mail settings, never from the row.
    row.zrx_smtp_username = p.smtpInlognaam;
    if (postmasterCopy && m_settings.postmasterKopie && row.zrx_Bcc.isEmpty()) {
        row.zrx_Bcc = p.postmaster;
        row.zrx_BccName = p.postnaam;
    }
    try {
        appendQueueRow(*m_settings.db, row);
        return true;
    } catch (...) {
        logFailure(what(std::current_exception()));
        return false;
    }
}

QList<qint64> MailService::recordSending(const SenderProfile &p, const MailMessage &message)
{
    QList<qint64> rows;
    if (!m_settings.db)
        return rows;
    // The row names the profile by its server and sender; its credentials stay out, so the
    // outside mail service can neither send the mail nor read the password.
    const QDateTime now = QDateTime::currentDateTime();
    try {
        platform::Transaction tx(*m_settings.db);
        for (const MailAddress &to : message.to) {
            QueueRow row;
            row.zrx_SendStatus = kQueueSending;
            row.zrx_Creation = now;
            row.zrx_Send = now;
            row.zrx_smtp_host = p.smtpServer;
            row.zrx_smtp_port = p.smtpPoort;
            row.zrx_To = to.address;
            row.zrx_ToName = to.name;
            row.zrx_From = message.from.address;
            row.zrx_FromName = message.from.name;
            row.zrx_Subject = message.subject;
            row.zrx_Body = message.htmlBody;
            row.zrx_Attachment = message.attachments.value(0);
            if (!message.bcc.isEmpty()) {
                row.zrx_Bcc = message.bcc.first().address;
                row.zrx_BccName = message.bcc.first().name;
            }
            rows.append(appendQueueRow(*m_settings.db, row));
        }
        tx.commit();
    } catch (...) {
        // Without its row the mail still goes: the record is a safeguard, not a condition.
        logFailure(what(std::current_exception()));
        rows.clear();
    }
    return rows;
}

bool MailService::send(const SenderProfile &p, const MailMessage &message)
{
    const QList<qint64> rows = recordSending(p, message);
    SendResult r;
    // A connection that broke or a server that was busy for the moment gets the mail again
    // at once; a refusal for good does not.
    for (int attempt = 1; attempt <= kMailAttempts; ++attempt) {
        r = sendMail(accountOf(p, m_settings.caFile), message);
        if (r.sent || r.permanent)
            break;
    }
    try {
        for (const qint64 id : rows)
            finishQueueRow(*m_settings.db, id, r.sent, r.error);
    } catch (...) {
        logFailure(what(std::current_exception()));
    }
    if (r.sent)
        return true;
    logFailure(r.error, r.detail);
    return false;
}

void MailService::reportInterruptedMails(const QDateTime &now)
{
    if (!m_settings.db)
        return;
    const QDateTime before = now.addSecs(-kLongestSendSeconds);
    for (const InterruptedMail &m :
         takeInterruptedMails(*m_settings.db, {m_settings.profile1.postmaster, m_settings.profile2.postmaster}, before)) {
        const QString line = QStringLiteral("E-mail aan %1 (%2, %3) mogelijk niet verzonden: %4")
                                 .arg(m.zrx_To, m.zrx_Subject,
                                      m.zrx_Send.toString(QStringLiteral("dd-MM-yyyy hh:mm")), kInterruptedReason);
        m_host.InvoegenLogboek(stamp() + QStringLiteral(" - ") + line);
        m_host.Loggen(line);
    }
}

bool MailService::StuurEmailTrip(const QString &Onderwerp, const QString &Bericht, const QString &ToEmail,
                                 const QString &ToNaam, int FromTrip, int Server)
{
    if (!ask())
        return false;
    try {
        if (!m_settings.db || !m_settings.db
                                   ->exec(QStringLiteral("select pla_id from planning where pla_id = :id"),
                                          {{QStringLiteral(":id"), FromTrip}})
                                   .next()) {
            platform::warning(m_parent, QStringLiteral("Geen standaard emailbericht in constanten"));
            return false;
        }
    } catch (...) {
        logFailure(what(std::current_exception()));
        return false;
    }
    const SenderProfile &p = profile(Server);
    const QString body = fillCommon(Bericht, Bericht) + standardDisclaimer().join(QString());
    bool done;
    if (m_settings.isMailserverdienst) {
        QueueRow row = queueDefaults(m_settings.profile1);
        row.zrx_To = ToEmail;
        row.zrx_ToName = ToNaam;
        row.zrx_From = p.postmaster;
        row.zrx_FromName = p.postnaam;
        row.zrx_Subject = kSuiteSubject;
        row.zrx_Body = body;
        done = queue(p, row);
    } else {
        MailMessage m{{p.postmaster, p.postnaam}, {{ToEmail, ToNaam}}, {}, Onderwerp, body, {}, {}};
        if (m_settings.postmasterKopie)
            m.bcc.append({p.postmaster, p.postnaam});
        done = send(p, m);
    }
    if (done)
        sentMessage(ToEmail);
    return done;
}

bool MailService::StuurEmailMirelta(const QString &Bericht, const QString &Subject, const QString &ToEmail,
                                    const QString &ToNaam, bool silent)
{
    if (!silent && !ask())
        return false;
    const bool done = deliver(m_settings.profile1, Subject, Bericht + standardDisclaimer().join(QString()), ToEmail,
                              ToNaam, m_settings.companyName);
    if (done && !silent)
        sentMessage(ToEmail);
    return done;
}

bool MailService::StuurEmailNaMelding(const QString &bericht, const QString &locatie, const QString &adressen)
{
    const SenderProfile &p = m_settings.profile1;
    const QString body =
        QStringLiteral("Hallo,<BR><BR>") +
        QStringLiteral("Onderstaande gegevens werden verzonden vanuit de software naar aanleiding van een"
                       " statusmelding.<BR><BR>") +
        bericht + QStringLiteral("Met vriendelijke groet,<BR><BR>") + m_settings.userName +
        QStringLiteral("<BR><BR><BR>") + statusReportDisclaimer().join(QString());
    const QStringList addresses = commaText(adressen);
    if (m_settings.isMailserverdienst) {
        bool all = true;
        for (const QString &a : addresses) {
            QueueRow row = queueDefaults(p);
            row.zrx_To = a;
            row.zrx_ToName = a;
            row.zrx_FromName = m_settings.userName;
            row.zrx_Subject = locatie;
            row.zrx_Body = body;
            all = queue(p, row) && all;
        }
        return all;
    }
    MailMessage m{{p.postmaster, p.postnaam}, {}, {}, locatie, body, {}, {}};
    for (const QString &a : addresses)
        m.to.append({a, QString()});
    return send(p, m);
}

bool MailService::StuurEmailAccountCustomer(const QString &Onderwerp, const QString &Bericht,
                                            const QString &ToEmail, const QString &ToNaam)
{
    const SenderProfile &p = m_settings.profile1;
    const QString body = Bericht + standardDisclaimer().join(QString());
    if (m_settings.isMailserverdienst) {
        QueueRow row = queueDefaults(p);
        row.zrx_To = ToEmail;
        row.zrx_ToName = ToNaam;
        row.zrx_FromName = p.postnaam;
        row.zrx_Subject = kSuiteSubject;
        row.zrx_Body = body;
        if (!queue(p, row))
            return false;
        sentMessage(ToEmail);
        return true;
    }
    MailMessage m{{p.postmaster, p.postnaam}, {{ToEmail, ToNaam}}, {}, Onderwerp, body, {}, {}};
    if (m_settings.postmasterKopie)
        m.bcc.append({p.postmaster, p.postnaam});
    return send(p, m);
}

bool MailService::StuurEmailBetaling(const QString &Onderwerp, const QString &Bericht, const QString &ToEmail,
                                     const QString &ToNaam)
{
    const SenderProfile &p = m_settings.profile1;
    MailMessage m{{p.postmaster, p.postnaam},
                  {{ToEmail, ToNaam}},
                  {},
                  Onderwerp,
                  Bericht + standardDisclaimer().join(QString()),
                  {},
                  {}};
    if (m_settings.postmasterKopie)
        m.bcc.append({p.postmaster, p.postnaam});
    if (!send(p, m))
        return false;
    sentMessage(ToEmail);
    return true;
}

bool MailService::StuurEmailGeenBerichten(const QString &Bericht, const QString &ToEmail,
                                          const QString &ToNaam)
{
    QString text, subject;
    try {
        const int layout = shell::session().constants().integer(QStringLiteral("con_email_rit"));
        QSqlQuery q;
        if (m_settings.db)
            q = m_settings.db->exec(
                QStringLiteral("select ema_tekst, ema_omschrijving from email"
                               " where ema_id = :id and ema_bdr_id = :company"),
                {{QStringLiteral(":id"), layout}, {QStringLiteral(":company"), m_settings.company}});
        if (!m_settings.db || layout == 0 || !q.next()) {
            platform::warning(m_parent, QStringLiteral("Geen standaard emailbericht in constanten"));
            return false;
        }
        text = q.value(0).toString();
        subject = q.value(1).toString();
    } catch (...) {
        logFailure(what(std::current_exception()));
        return false;
    }
    const SenderProfile &p = m_settings.profile1;
    MailMessage m{{p.postmaster, p.postnaam},
                  {{ToEmail, ToNaam}},
                  {},
                  subject,
                  fillCommon(text, Bericht) + standardDisclaimer().join(QString()),
                  {},
                  {}};
    if (m_settings.postmasterKopie)
        m.bcc.append({p.postmaster, p.postnaam});
    return send(p, m);
}

bool MailService::StuurEmailPlanning(const QString &Onderwerp, const QStringList &Bericht,
                                     const QString &ToEmail, const QString &ToNaam, const QString &Bijlage,
                                     const QString &xBCC)
{
    const SenderProfile &p = m_settings.profile1;
    MailMessage m{{p.postmaster, p.postnaam},
                  {{ToEmail, ToNaam}},
                  {},
                  Onderwerp,
                  (Bericht + standardDisclaimer()).join(QStringLiteral("\r\n")),
                  {Bijlage},
                  {}};
    if (!xBCC.isEmpty())
        m.bcc.append({xBCC, QStringLiteral("Postmaster groepsvervoer")});
    else if (m_settings.postmasterKopie)
        m.bcc.append({p.postmaster, p.postnaam});
    return send(p, m);
}

bool MailService::StuurEmailCoupon(const QString &Onderwerp, const QString &Bericht, const QString &ToEmail,
                                   const QString &ToNaam, const QString &Bijlage)
{
    const SenderProfile &p = m_settings.profile1;
    QStringList lines = Bericht.split(QLatin1Char('\n'));
    for (QString &l : lines)
        l.remove(QLatin1Char('\r'));
    MailMessage m{{p.postmaster, p.postnaam},
                  {{ToEmail, ToNaam}},
                  {},
                  Onderwerp,
                  (lines + standardDisclaimer()).join(QStringLiteral("\r\n")),
                  {Bijlage},
                  {}};
    if (m_settings.postmasterKopie)
        m.bcc.append({p.postmaster, p.postnaam});
    return send(p, m);
}

bool MailService::StuurEmailBericht(const QString &Onderwerp, const QString &Bericht, const QString &ToEmail,
                                    const QString &ToNaam)
{
    return deliver(m_settings.profile1, Onderwerp, Bericht, ToEmail, ToNaam, m_settings.profile1.postnaam);
}

bool MailService::deliver(const SenderProfile &p, const QString &subject, const QString &body, const QString &toEmail,
                          const QString &toName, const QString &queuedFromName)
{
    if (m_settings.isMailserverdienst) {
        QueueRow row = queueDefaults(p);
        row.zrx_To = toEmail;
        row.zrx_ToName = toName;
        row.zrx_FromName = queuedFromName;
        row.zrx_Subject = subject;
        row.zrx_Body = body;
        return queue(p, row);
    }
    MailMessage m{{p.postmaster, p.postnaam}, {{toEmail, toName}}, {}, subject, body, {}, {}};
    if (m_settings.postmasterKopie)
        m.bcc.append({p.postmaster, p.postnaam});
    return send(p, m);
}

bool MailService::sendDocument(int which, const QStringList &recipients, const QString &subject,
                               const QString &body, const QStringList &attachments)
{
    const SenderProfile &p = profile(which);
    MailMessage m{{p.postmaster, QString()}, {}, {}, subject, body, attachments, {}};
    for (const QString &r : recipients)
        if (!r.trimmed().isEmpty())
            m.to.append({r.trimmed(), QString()});
    if (m_settings.postmasterKopie)
        m.bcc.append({p.postmaster, QString()});
    return send(p, m);
}

QString MailService::notSentText(int which, const QString &notSent) const
{
    if (profile(which).smtpServer.trimmed().isEmpty())
        return notSent + QStringLiteral(": er is geen SMTP server ingesteld, stel die in bij Stamgegevens >"
                                        " Bedrijfsinstellingen > %1")
                             .arg(which == 0 ? QStringLiteral("Communicatie A") : QStringLiteral("Communicatie B"));
    return notSent + QStringLiteral(", zie het logboek voor de reden");
}

bool MailService::StuurTicketToHelpdesk(const QString &bericht, const QString &email,
                                        const QString &onderwerp)
{
    if (!platform::askYesNo(m_parent, QStringLiteral("Wenst u het ticket door te sturen naar de helpdesk?")))
        return false;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    const QString body =
        bericht + QStringLiteral("<BR><BR>") + QStringLiteral("-- Kavri Zorvan gegevens ---<BR><BR>") +
        versionLines() + QStringLiteral("<BR><BR><BR>") + QStringLiteral("-- Bedrijfsgegevens ---<BR><BR>") +
        QStringLiteral("Datum: ") + now + QStringLiteral("<BR>") + QStringLiteral("Email: ") +
        m_settings.profile1.postmaster + QStringLiteral("<BR>") + QStringLiteral("Installatiecode: ") +
        m_settings.installationCode + QStringLiteral("<BR>") + QStringLiteral("Bedrijfsnummer: ") +
        QString::number(m_settings.company) + QStringLiteral("<BR>") + QStringLiteral("Bedrijfsnaam: ") +
        m_settings.companyName + QStringLiteral("<BR>") + QStringLiteral("Gebruiker: ") +
        m_settings.userName + QStringLiteral("<BR><BR><BR>") + helpdeskDisclaimer();
    bool done;
    if (m_settings.isMailserverdienst) {
        QueueRow row = queueDefaults(m_settings.profile1);
        row.zrx_To = m_settings.helpdeskAddress;
        row.zrx_ToName = kHelpdeskName;
        row.zrx_From = email;
        row.zrx_FromName = m_settings.companyName;
        row.zrx_Subject = onderwerp;
        row.zrx_Body = body;
        done = queue(m_settings.profile1, row, false);
    } else {
        const MailMessage m{{email, m_settings.userName},
                            {{m_settings.helpdeskAddress, QString()}},
                            {},
                            onderwerp,
                            body,
                            {},
                            {}};
        const SendResult r = sendMail(m_settings.helpdesk, m);
        done = r.sent;
        if (!done)
            logFailure(r.error, r.detail);
    }
    if (done)
        platform::warning(m_parent, QStringLiteral("Ticket werd verzonden aan de Kavri Zorvan Helpdesk"));
    else
        platform::warning(m_parent, QStringLiteral("Ticket werd niet verzonden aan de Kavri Zorvan Helpdesk,"
                                                   " zie het logboek voor de reden"));
    return done;
}

bool MailService::StuurEmailToBugHelpdesk(const QString &bericht, const QString &locatie)
{
    if (!platform::askYesNo(
            m_parent, QStringLiteral("Er is een foutmelding opgetreden tijdens het gebruik van de software,"
                                     " wenst u de informatie over deze fout door te sturen naar de"
                                     " Kavri Zorvan Helpdesk?")))
        return false;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    const QString body =
        QStringLiteral("Beste helpdesk,<BR><BR>") +
        QStringLiteral("Volgende gegevens werden verzonden vanuit de software naar aanleiding van een "
                       "foutmelding.<BR><BR>") +
        QStringLiteral("Met vriendelijke groet,<BR><BR>") +
        QStringLiteral("Kavri Zorvan helpdesk<BR><BR><BR>") +
        QStringLiteral("-- Kavri Zorvan gegevens ---<BR><BR>") + QStringLiteral("Bedrijfsnaam: ") +
        m_settings.companyName + QStringLiteral("<BR>") + versionLines() + QStringLiteral("<BR><BR><BR>") +
        QStringLiteral("-- Productiegegevens ---<BR><BR>") + QStringLiteral("Datum: ") + now +
        QStringLiteral("<BR>") + QStringLiteral("Email: ") + m_settings.profile1.postmaster +
        QStringLiteral("<BR>") + QStringLiteral("Installatiecode: ") + m_settings.installationCode +
        QStringLiteral("<BR>") + QStringLiteral("Bedrijfsnummer: ") + QString::number(m_settings.company) +
        QStringLiteral("<BR>") + QStringLiteral("Gebruiker: ") + m_settings.userName +
        QStringLiteral("<BR>") + QStringLiteral("Communicatie: ") + m_settings.userEmail +
        QStringLiteral("<BR><BR><BR>") + QStringLiteral("-- Melding ---<BR><BR>") +
        QStringLiteral("Aanroep: ") + locatie + QStringLiteral("<BR><BR>") + bericht +
        QStringLiteral("<BR><BR>") + helpdeskDisclaimer();
    const MailMessage m{{m_settings.helpdeskSoftwareAddress, QStringLiteral("Kavri Zorvan helpdesk")},
                        {{m_settings.helpdeskSoftwareAddress, QString()}},
                        {},
                        QStringLiteral("Kavri Zorvan - foutmelding"),
                        body,
                        {},
                        {}};
    const SendResult r = sendMail(m_settings.helpdesk, m);
    if (r.sent) {
        platform::warning(m_parent, QStringLiteral("Bericht werd verzonden aan de Kavri Zorvan Helpdesk"));
        return true;
    }
    logFailure(r.error, r.detail);
    platform::warning(m_parent, QStringLiteral("Bericht werd niet verzonden aan de Kavri Zorvan Helpdesk,"
                                               " zie het logboek voor de reden"));
    return false;
}

} // namespace messaging
