// The commands of messaging in the main window.
#include "services.h"

#include "forms/dialogs.h"
#include "forms/frmAssistent.h"
#include "forms/frmBevestigingen.h"
#include "forms/frmTelefoonboek.h"
#include "forms/frmNieuwsberichten.h"
#include "forms/frmBrievenbus.h"
#include "forms/frmEmailformulieren.h"
#include "forms/frmSMS.h"
#include "forms/frmMessagesPanel.h"
#include "notices.h"

#include <shell/host/messaginghooks.h>
#include <shell/services.h>

#include <platform/prompts.h>

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QDir>
#include <QStyle>

namespace messaging {

namespace {

FillContext rideMailFill(shell::Session &s)
{
    FillContext f;
    f.decimalPoint = QLocale().decimalPoint().at(0);
    f.userName = s.Gebruiker.Gebruikersnaam;
    return f;
}

// The bulk confirmations and the e-mail assistant.
void registerRideMailCommands(shell::CommandRegistry &r, const QString &owner)
{
    using shell::Guard;
    using shell::Show;
    const auto confirmations = [&r, &owner](const char *objectName, const char *caption, ConfirmTarget target,
                                            QPointer<TFVerzendenBevestigingen> *global) {
        r.add({.objectName = QLatin1String(objectName),
               .menu = QStringLiteral("&Communicatie"),
               .caption = QLatin1String(caption),
               .category = QStringLiteral("Communicatie"),
               .guards = Guard::LogIn | Guard::Company,
               .show = Show::Modal,
               .open = [target, global](shell::ModuleContext &c) -> QWidget * {
                   if (!*global)
                       *global = new TFVerzendenBevestigingen(c.db(), target, sessionMailSettings(),
                                                              rideMailFill(c.session), c.parent);
                   return global->data();
               },
               .owner = owner});
    };
    confirmations("Bevestigenritopdrachtenchauffeurs1", "Bevestigen ritopdrachten chauffeurs", ConfirmTarget::Drivers,
                  &FVerzendenChauffeursBevestigingen);
    confirmations("Bevestigenritopdrachtenklanten1", "Bevestigen ritopdrachten klanten", ConfirmTarget::Customers,
                  &FVerzendenKlantenBevestigingen);
    r.add({.objectName = QStringLiteral("actAssistentEmail"),
           .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Rit assistent"),
           .category = QStringLiteral("Communicatie"),
           .guards = Guard::LogIn | Guard::Company,
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               // One assistant per workstation: an open one is closed first.
               if (FAssistent) {
                   FAssistent->close();
                   QApplication::processEvents();
               }
               AssistantChannels ch;
               ch.mail = [](const QString &body, const QString &to, const QString &name) {
                   return mailService().StuurEmailGeenBerichten(body, to, name);
               };
               ch.sms = [](const QString &text, const QString &number) {
                   return VerzendenSMSViaGateway(text, number);
               };
               ch.log = [&host = c.host](int ride, const QString &remark, int code) {
                   host.LogTransactie(0, ride, 0, 0, code, remark);
               };
               FAssistent = new TFAssistent(
                   c.db(), c.company(),
                   QDir(c.session.programFolder()).filePath(QString::fromLatin1(kAssistantSettingsFile)), ch,
                   c.parent);
               FAssistent->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
               return FAssistent.data();
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actTelefoonboek"),
           .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Telefoonboek"),
           .category = QStringLiteral("Communicatie"),
           .shortcut = QStringLiteral("Ctrl+F"),
           .guards = Guard::LogIn | Guard::Company,
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               if (FTelefoonboek)
                   return FTelefoonboek.data();
               FTelefoonboek = new TFTelefoonboek(c.db(), c.company(), c.parent);
               FTelefoonboek->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
               return FTelefoonboek.data();
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Nieuwsberichten1"),
           .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Nieuwsberichten"),
           .category = QStringLiteral("Communicatie"),
           .guards = Guard::LogIn | Guard::Company,
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               delete FNieuwsberichten.data();
               FNieuwsberichten = new TFNieuwsberichten(
                   c.db(), c.session.settings().text(QStringLiteral("P_YOSID")), c.parent);
               FNieuwsberichten->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
               return FNieuwsberichten.data();
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actHelpdeskTicket"),
           .menu = QStringLiteral("&Help"),
           .caption = QStringLiteral("Helpdesk ticket"),
           .category = QStringLiteral("Help"),
           .guards = Guard::LogIn | Guard::Company,
           .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               if (!FHelpdeskTicket) {
                   const MailSettings settings = sessionMailSettings();
                   QWidget *parent = c.parent;
                   FHelpdeskTicket = new TFHelpdeskTicket(
                       settings.userEmail,
                       [parent](const QString &text, const QString &address, const QString &subject) {
                           return mailService(FHelpdeskTicket ? FHelpdeskTicket.data() : parent)
                               .StuurTicketToHelpdesk(text, address, subject);
                       },
                       c.parent);
               }
               return FHelpdeskTicket.data();
           },
           .owner = owner});
}

} // namespace

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Guard;
    using shell::Show;
    registerDialogWindows(r);
    // The account mail needs the preview dialog, so the form library offers it.
    shell::messagingHooks().sendAccountMail = [](QWidget *parent, const shell::MessagingHooks::AccountMail &m)
        -> std::optional<QString> {
        ComposeRequest request;
        request.Account = m.account;
        request.Extern = m.externalUser;
        request.AccountWachtwoord = m.password;
        const ComposedMail composed = composeEmail(parent, request, m.address);
        if (!composed.Verzenden)
            return std::nullopt;
        const QString address = composed.address.trimmed();
        if (address.isEmpty()) {
            platform::information(parent, QStringLiteral("Geen emailadres bekend in deze ritaanvraag"));
            return std::nullopt;
        }
        if (!mailService(parent).StuurEmailAccountCustomer(composed.subject, composed.body, address, m.name))
            return std::nullopt;
        return address;
    };
    const QString owner = QStringLiteral("messaging");
    const QString sms = QStringLiteral("SMS Bericht");
    r.addMenu({.path = sms, .objectName = QStringLiteral("SMSBericht1"), .order = 8});
    // Sending goes out in the company's name: only a logged-in user sends.
    r.add({.objectName = QStringLiteral("actSMS"),
           .menu = sms,
           .caption = QStringLiteral("SMS Bericht"),
           .category = QStringLiteral("Communicatie"),
           .shortcut = QStringLiteral("Ctrl+S"),
           .hint = QStringLiteral("SMS bericht verzenden"),
           .guards = Guard::LogIn | Guard::Company,
           .show = Show::Run,
           .open = [](shell::ModuleContext &c) { composeSms(c.parent); },
           .owner = owner,
           .menuCaption = QStringLiteral("SMS Bericht verzenden")});
    const auto groupSms = [](shell::ModuleContext &c) -> QWidget * {
        FGroepsSMS = new TFGroepsSMS(c.db(), c.company(), c.parent);
        return FGroepsSMS;
    };
    r.add({.objectName = QStringLiteral("SMSberichtverzendenaangroep2"),
           .menu = sms,
           .caption = QStringLiteral("SMS bericht verzenden aan groep"),
           .guards = Guard::LogIn | Guard::Company,
           .show = Show::Modal,
           .open = groupSms,
           .owner = owner});
    // The tool bar's SMS menu: the same two sendings under their own captions.
    const QString toolbarSms = QStringLiteral("Knoppenbalk > SMS");
    r.add({.objectName = QStringLiteral("SMSberichtverzendennaarpersoon1"),
           .menu = toolbarSms,
           .caption = QStringLiteral("SMS bericht verzenden naar persoon"),
           .guards = Guard::LogIn | Guard::Company,
           .right = QStringLiteral("actSMS"),
           .show = Show::Run,
           .open = [](shell::ModuleContext &c) { composeSms(c.parent); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("SMSberichtverzendenaangroep1"),
           .menu = toolbarSms,
           .caption = QStringLiteral("SMS bericht verzenden naar groep"),
           .guards = Guard::LogIn | Guard::Company,
           .show = Show::Modal,
           .open = groupSms,
           .owner = owner});
    r.add({.objectName = QStringLiteral("SMSberichten2"),
           .menu = sms,
           .caption = QStringLiteral("SMS berichten"),
           .hint = QStringLiteral("Standaard SMS berichten"),
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FBasisSMS = new TFBasisSMS(c.db(), c.company(), c.parent);
               FBasisSMS->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
               return FBasisSMS;
           },
           .separatorBefore = true,
           .owner = owner});
    r.add({.objectName = QStringLiteral("Standaardemailberichten1"),
           .menu = QStringLiteral("&Tabellen > Communicatie instellingen"),
           .caption = QStringLiteral("Standaard email berichten"),
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FEmailformulieren = new TFEmailformulieren(c.db(), c.company(), c.parent);
               FEmailformulieren->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
               return FEmailformulieren;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actBerichtenGebruikers"),
           .menu = QStringLiteral("Bestand > Berichten"),
           .caption = QStringLiteral("Brievenbus"),
           .category = QStringLiteral("Communicatie"),
           .guards = Guard::LogIn,
           .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FBrievenbus =
                   new TFBrievenbus(c.db(), c.session.userId(), c.session.Gebruiker.Gebruikersnaam, c.parent);
               // Shown modally and freed by the main window; the action's image goes back to "none".
               QObject::connect(FBrievenbus, &QObject::destroyed, &noticeBoard(),
                                [] { noticeBoard().setUnread(0); });
               return FBrievenbus;
           },
           .toolbar = true,
           .separatorBefore = true,
           .owner = owner});
    registerRideMailCommands(r, owner);
    r.addPanel({.objectName = QStringLiteral("BerichtenV2"),
                .title = QStringLiteral("Berichten"),
                .create = [](shell::ModuleContext &c) -> QWidget * {
                    shell::Session &s = c.session;
                    auto *panel = new TBerichtenPanel(
                        noticeBoard(), messageGroup(), s.connected() ? &s.db() : nullptr, s.connected() ? s.company() : 0,
                        QDir(s.programFolder()).filePath(QStringLiteral("Gebruikers/V2Messenger.ini")), c.parent);
                    const auto follow = [panel, &s] {
                        panel->setCompany(s.connected() ? &s.db() : nullptr, s.connected() ? s.company() : 0);
                    };
                    QObject::connect(&s, &shell::Session::companyChanged, panel, follow);
                    QObject::connect(&s, &shell::Session::connectionChanged, panel, follow);
                    return panel;
                },
                .owner = owner,
                .shown = [](shell::Session &s) { return s.loggedIn(); }});
    r.addPanel(
        {.objectName = QStringLiteral("WaarschuwingenV2"),
         .title = QStringLiteral("Waarschuwingen"),
         .create = [](shell::ModuleContext &c) -> QWidget * {
             auto *panel = new TBerichtenPanel(
                 noticeBoard(), warningGroup(), nullptr, 0,
                 QDir(c.session.programFolder()).filePath(QStringLiteral("Gebruikers/V2Waarschuwingen.ini")), c.parent);
             // The mailbox action's image tells whether unread messages wait.
             QWidget *window = c.parent;
             QObject::connect(&noticeBoard(), &NoticeBoard::unreadChanged, panel, [window](int count) {
                 if (auto *a = window ? window->findChild<QAction *>(QStringLiteral("actBerichtenGebruikers"))
                                      : nullptr)
                     a->setIcon(window->style()->standardIcon(count > 0 ? QStyle::SP_MessageBoxWarning
                                                                        : QStyle::SP_DialogYesButton));
             });
             emit noticeBoard().unreadChanged(noticeBoard().unread());
             return panel;
         },
         .owner = owner,
         .shown = [](shell::Session &s) { return s.loggedIn(); }});
}

} // namespace messaging
