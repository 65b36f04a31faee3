#pragma once

#include <messaging/compose.h>
#include <messaging/mailservice.h>
#include <messaging/notices.h>
#include <messaging/smtp.h>

#include <platform/lookup.h>
#include <platform/schema.h>

#include <QMetaType>
#include <QString>
#include <QStringList>

class QWidget;
namespace platform {
class Db;
}
namespace shell {
class Host;
struct OwnerServices;
class CommandRegistry;
} // namespace shell

namespace messaging {

// The tables of messaging: the e-mail templates, the personal mailbox, the mail queue, the
// standard SMS texts and the call requests.
platform::SchemaComponent schema();

// What messaging offers the shell: the look-ups, the mailbox clean-up, the checks after a
// log-in and the error report to the helpdesk.
void registerServices(shell::OwnerServices &owners);
// The commands of messaging: SMS, standard texts, e-mail templates and the mailbox.
void registerCommands(shell::CommandRegistry &registry);

// The company's e-mail templates by description: all of them, or those of one kind.
QList<platform::LookupItem> emailTemplates(platform::Db &db, int company);
QList<platform::LookupItem> emailTemplatesOfKind(platform::Db &db, int company, int kind);

// The kind of the templates of the reports sent automatically.
inline constexpr int kReportTemplateKind = 21;

// Removes the personal messages marked deleted that a user of the company sent.
void purgeDeletedMessages(platform::Db &db, int company);
// Removes the queued mails (zrxemail) sent from these addresses: the queue has no company
// column, so a company's mails are those of its own sender addresses.
void purgeMailQueue(platform::Db &db, const QStringList &senders);

// ---- sending -------------------------------------------------------------------------------------
// The sending operations (StuurEmailTrip, StuurEmailPlanning, ...) for the active company,
// the logged-in user and the workstation's settings.
MailService mailService(QWidget *parent = nullptr);

// Sends one SMS through the active company's gateway (its status goes to the pop-up and the
// on-screen log). Callers prepare the text (one line, lower case).
bool VerzendenSMSViaGateway(const QString &Bericht, const QString &Nummer);

// Sends one SMS through the gateway of a company read from the database (work done without a
// session: the database side's jobs), as one line in lower case as every SMS leaves the
// program; the gateway's status goes to the host given. False when nothing was sent or the
// gateway refused it.
bool sendCompanySms(platform::Db &db, int company, shell::Host &host, const QString &text, const QString &number);

// ---- dialogs (shown by the messaging form library) ------------------------------------------
// "Verzenden van een email": composes one mail from a template about the request's source.
struct ComposedMail {
    bool Verzenden = false;
    QString address, subject, body; // body with "<br>" for its line breaks
    int sender = 0;                 // 0 first profile, 1 second
};
ComposedMail composeEmail(QWidget *parent, const ComposeRequest &request, const QString &address);

// The compose pattern of an SMS: the dialog with the proposed text and number, then the
// text without line breaks and in lower case to the gateway. False when nothing was sent.
bool composeSms(QWidget *parent, const QString &text = {}, const QString &number = {});

// The SMS dialog with a proposed text and number, without sending: the text and number as
// they stand when it closes ("AFBREKEN" empties both), for callers that finish the text first.
struct SmsDraft {
    QString text, number;
};
SmsDraft editSms(QWidget *parent, const QString &text, const QString &number);

// "Verzenden van een document per email".
struct DocumentMail {
    QString DocSoort, DocBijlage, DocOntvanger, DocOnderwerp, DocToelichting, Voorwaarden;
    int emasoort = -1; // template kind offered; -1 none
    int docbron = 0, docsleutel = 0;
    QString AfzenderEmail; // the sender profile chosen first: its mailbox ("info") or name; empty the first
};
// Subsystems that may not link the messaging forms open it as the window "VerzendenDocument", whose
// value is a DocumentMail (QVariant::fromValue); it answers whether the mail server accepted
// the document (false also when the dialog was closed without sending).
bool sendDocumentByEmail(QWidget *parent, const DocumentMail &document);

// "Bellen via Skype": a call request for the outside calling process.
void callViaSkype(QWidget *parent, const QString &number, int ride);

} // namespace messaging

Q_DECLARE_METATYPE(messaging::DocumentMail)
