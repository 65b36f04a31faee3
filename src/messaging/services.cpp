#include "services.h"

#include "loginchecks.h"
#include "sms.h"
#include "smstexts.h"

#include <shell/host/messaginghooks.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>

#include <QSet>

QList<platform::SchemaFile> messagingSchemaFiles();
QList<platform::SchemaFile> messagingSchemaFilesMailbox();
QList<platform::SchemaFile> messagingSchemaFilesQueue();
QList<platform::SchemaFile> messagingSchemaFilesNews();

namespace messaging {

platform::SchemaComponent schema()
{
    // Version 2: the personal mailbox, for databases made before it existed.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : messagingSchemaFilesMailbox())
        v2.sql += f.sql + QStringLiteral("\n");
    // Version 3: the mail queue, the standard SMS texts and the call requests.
    platform::Migration v3;
    v3.version = 3;
    for (const platform::SchemaFile &f : messagingSchemaFilesQueue())
        v3.sql += f.sql + QStringLiteral("\n");
    // Version 4: the news messages.
    platform::Migration v4;
    v4.version = 4;
    for (const platform::SchemaFile &f : messagingSchemaFilesNews())
        v4.sql += f.sql + QStringLiteral("\n");
    // Version 5: queued rows no longer hold the SMTP password; older rows lose theirs.
    platform::Migration v5;
    v5.version = 5;
    v5.sql = QStringLiteral("update zrxemail set zrx_smtp_password = null where zrx_smtp_password is not null;");
    return {QStringLiteral("messaging"),
            messagingSchemaFiles() + messagingSchemaFilesMailbox() + messagingSchemaFilesQueue() +
                messagingSchemaFilesNews(),
            {v2, v3, v4, v5}};
}

QList<platform::LookupItem> emailTemplates(platform::Db &db, int company)
{
    return platform::readLookup(
        db,
        QStringLiteral("select ema_id, ema_omschrijving from email where ema_bdr_id = :company"
                       " order by ema_omschrijving"),
        {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> emailTemplatesOfKind(platform::Db &db, int company, int kind)
{
    return platform::readLookup(
        db,
        QStringLiteral("select ema_id, ema_omschrijving from email where ema_bdr_id = :company"
                       " and ema_soort = :kind order by ema_omschrijving"),
        {{QStringLiteral(":company"), company}, {QStringLiteral(":kind"), kind}});
}

void purgeDeletedMessages(platform::Db &db, int company)
{
    db.exec(QStringLiteral("delete from berichtengebruikers where bge_markeerverwijderd = 1"
                           " and bge_verzender in (select por_id from portaal where por_bedrijf = :company)"),
            {{QStringLiteral(":company"), company}});
}

// The mail queue carries no company: it is emptied for every company.
void purgeMailQueue(platform::Db &db, const QStringList &senders)
{
    for (const QString &sender : senders)
        if (!sender.trimmed().isEmpty())
            db.exec(QStringLiteral("delete from zrxemail where ") +
                        db.dialect().ciEquals(QStringLiteral("zrx_from"), QStringLiteral(":sender")),
                    {{QStringLiteral(":sender"), sender.trimmed()}});
}

MailService mailService(QWidget *parent)
{
    return MailService(sessionMailSettings(), shell::host(), parent ? parent : shell::host().mainWidget());
}

bool VerzendenSMSViaGateway(const QString &Bericht, const QString &Nummer)
{
    // The gateway's settings are read at every call: a change of the constants counts at once.
    shell::session().reloadConstants();
    return VerzendenSMSViaGateway(shell::host(), SmsSettings::fromConstants(shell::session().constants()),
                                  Bericht, Nummer);
}

bool sendCompanySms(platform::Db &db, int company, shell::Host &host, const QString &text, const QString &number)
{
    return VerzendenSMSViaGateway(host, SmsSettings::fromConstants(shell::ConstantsRow(shell::constantsRow(db, company))),
                                  smsText(text), number);
}

namespace {

CheckOutput sessionCheckOutput()
{
    CheckOutput out;
    out.popup = [](const QString &kop, const QString &bericht) { shell::host().ZorvanPOPUP(kop, bericht); };
    out.log = [](const QString &line) { shell::host().InvoegenLogboek(line); };
    out.board = &noticeBoard();
    out.report = [](std::exception_ptr e) { platform::handleException(nullptr, e); };
    out.notAvailable = [](const QString &what) {
        // Said once per run, in the daily log: the checks run at every log-in.
        static QSet<QString> told;
        if (!told.contains(what)) {
            told.insert(what);
            platform::logLine(platform::serviceNotAvailableText(what));
        }
    };
    return out;
}

// Errors go to the application's handler, which shows them over the main window.
void afterLogIn(QWidget *, bool periodic)
{
    shell::Session &s = shell::session();
    if (!s.loggedIn() || !s.connected())
        return;
    const CheckOutput out = sessionCheckOutput();
    try {
        noticeBoard().setUnread(GebruikersBerichten(s.db(), s.userId(), out));
    } catch (...) {
        platform::handleException();
    }
    if (periodic)
        return;
    try {
        mailService().reportInterruptedMails();
    } catch (...) {
        platform::handleException();
    }
    const CheckSwitches on = CheckSwitches::fromSession(s);
    s.reloadConstants();
    const LeadTimes lead = LeadTimes::fromConstants(s.constants());
    if (on.klachten) {
        try {
            CheckKlachten(s.db(), s.company(), s.userId(), out);
        } catch (...) {
            platform::handleException();
        }
    }
    CheckKeuringen(s.db(), s.company(), on, lead, out);
    CheckOpleidingen(s.db(), s.company(), on, lead, out);
}

} // namespace

void registerServices(shell::OwnerServices &o)
{
    o.emailTemplates = emailTemplates;
    o.reportEmailTemplates = [](platform::Db &db, int company) {
        return emailTemplatesOfKind(db, company, kReportTemplateKind);
    };
    o.purgeDeletedMessages = purgeDeletedMessages;
    o.purgeMailQueue = purgeMailQueue;
    shell::MessagingHooks &hooks = shell::messagingHooks();
    hooks.afterLogIn = afterLogIn;
    hooks.afterLogOut = [] {
        noticeBoard().clearAll();
        noticeBoard().setUnread(0);
    };
    hooks.VerzendenSMSViaGateway = [](const QString &Bericht, const QString &Nummer) {
        return VerzendenSMSViaGateway(Bericht, Nummer);
    };
    hooks.StuurEmailToBugHelpdesk = [](const QString &bericht, const QString &locatie) {
        return mailService().StuurEmailToBugHelpdesk(bericht, locatie);
    };
}

// The dialogs live in the form library, which registers them as windows: a part that calls
// these links only this core.
ComposedMail composeEmail(QWidget *parent, const ComposeRequest &request, const QString &address)
{
    return shell::openWindow(shell::WindowIds::EmailOpstellen, QStringLiteral("e-mail opstellen"), parent,
                             QVariantList{QVariant::fromValue(request), address})
        .value<ComposedMail>();
}

bool composeSms(QWidget *parent, const QString &text, const QString &number)
{
    return shell::openWindow(shell::WindowIds::SmsOpstellen, QStringLiteral("SMS"), parent, QStringList{text, number})
        .toBool();
}

SmsDraft editSms(QWidget *parent, const QString &text, const QString &number)
{
    return shell::openWindow(shell::WindowIds::SmsBewerken, QStringLiteral("SMS"), parent, QStringList{text, number})
        .value<SmsDraft>();
}

void callViaSkype(QWidget *parent, const QString &number, int ride)
{
    shell::openWindow(shell::WindowIds::BellenViaSkype, QStringLiteral("bellen via Skype"), parent,
                      QVariantList{number, ride});
}

} // namespace messaging
