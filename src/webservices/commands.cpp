// What the external data services offer the shell's forms.
#include "frmWebservices.h"
#include "frmWebservicesInternationaal.h"
#include "frmWebservicesKVK.h"
#include "frmWebservicesKenteken.h"
#include "frmZorvanFTP.h"
#include "frmAchemaDebiteur.h"
#include "frmAchmeaErrors.h"
#include "frmWebservicesPostcode.h"
#include "services.h"

#include <shell/host/docking.h>
#include <shell/services.h>

#include <platform/prompts.h>

#include <QLineEdit>

namespace webservices {

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const QString owner = QStringLiteral("webservices");
    const char *webdiensten = "&Communicatie > Webdiensten";
    r.add({.objectName = QStringLiteral("actFTPRapporten"), .menu = QStringLiteral("Rapporte&n"),
           .caption = QStringLiteral("Online"), .category = QStringLiteral("Rapporten"),
           .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * { return FZorvanFTP = new TFZorvanFTP(c.db(), c.company(), c.parent); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actWebservices"), .menu = QString::fromUtf8(webdiensten),
           .caption = QStringLiteral("Instellingen"), .category = QStringLiteral("Overig"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FWebservices, [&c] { return new TFWebservices(c.db(), c.company(), c.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actInternationaal"), .menu = QString::fromUtf8(webdiensten),
           .caption = QStringLiteral("Adressen"), .category = QStringLiteral("Overig"), .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return FWebservicesInternationaal = new TFWebservicesInternationaal(c.db(), c.company(), c.parent);
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actWebdienstKenteken"), .menu = QString::fromUtf8(webdiensten),
           .caption = QStringLiteral("Kenteken zoeken"), .category = QStringLiteral("Overig"), .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return FWebservicesKenteken = new TFWebservicesKenteken(c.db(), c.company(), c.parent);
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actWebdienstPostcode"), .menu = QString::fromUtf8(webdiensten),
           .caption = QStringLiteral("Postcode check "), .category = QStringLiteral("Overig"),
           .hint = QStringLiteral("Opzoeken postcode"), .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * { return FWebservicesPostcode = new TFWebservicesPostcode(c.parent); },
           .owner = owner});
    // The KvK look-up's menu item is hidden; the action is there for the rights.
    r.add({.objectName = QStringLiteral("actWebdienstKVK"), .menu = QString::fromUtf8(webdiensten),
           .caption = QStringLiteral("KvK gegevens"), .category = QStringLiteral("Overig"), .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return FWebservicesKVK = new TFWebservicesKVK(c.db(), c.company(), c.parent);
           },
           .visible = false, .owner = owner});
    // The register look-ups as other forms open them: the value is the debtor's register
    // number or the vehicle's plate, put in before the dialog shows.
    r.addWindow({.id = shell::WindowIds::WebdienstKVK, .open = [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        TFWebservicesKVK window(s.db(), s.company(), parent);
        FWebservicesKVK = &window;
        window.KVKNummer->setText(value.toString());
        window.exec();
        FWebservicesKVK = nullptr;
        return QVariant(true);
    }, .owner = owner, .command = QStringLiteral("actWebdienstKVK")});
    r.addWindow({.id = shell::WindowIds::WebdienstKenteken, .open = [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        TFWebservicesKenteken window(s.db(), s.company(), parent);
        FWebservicesKenteken = &window;
        window.Kenteken->setText(value.toString());
        window.exec();
        FWebservicesKenteken = nullptr;
        return QVariant(true);
    }, .owner = owner, .command = QStringLiteral("actWebdienstKenteken")});
    // The insurer link: the value holds the task ("taak"), the ride ("ritnummer"), the reason of a
    // cancellation ("dereden") and a citizen service number ("bsn"); it answers whether the task was
    // carried out without an error of the insurer ("gelukt"), and a client fetch with "debiteur" and
    // "isnieuw".
    r.addWindow({.id = shell::WindowIds::AchmeaKoppeling, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantMap v = value.toMap();
        shell::Session &s = shell::session();
        TFAchemaDebiteur window(s.db(), s.company(), parent);
        FAchemaDebiteur = &window;
        window.taak = v.value(QStringLiteral("taak")).toInt();
        window.ritnummer = v.value(QStringLiteral("ritnummer")).toInt();
        window.dereden = v.value(QStringLiteral("dereden")).toString();
        // The debtor screen hands its debtor's citizen service number to the client fetch.
        if (v.contains(QStringLiteral("bsn")))
            window.BSN->setText(v.value(QStringLiteral("bsn")).toString());
        window.exec();
        FAchemaDebiteur = nullptr;
        return QVariant(QVariantMap{{QStringLiteral("debiteur"), window.debiteur},
                                    {QStringLiteral("isnieuw"), window.isnieuw},
                                    {QStringLiteral("gelukt"), window.gelukt}});
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    // Without a logged-in user the list of refused rides does nothing, and asks for no log-in.
    r.add({.objectName = QStringLiteral("actVelmoran"), .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Achmea vervoer"), .category = QStringLiteral("Communicatie"),
           .guards = shell::Guard::None, .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               if (!c.session.Zorvan.Ingelogd || !c.session.connected() || c.company() == 0)
                   return;
               TFAchmeaErrors window(c.db(), c.company(), c.parent);
               FAchmeaErrors = &window;
               window.exec();
               FAchmeaErrors = nullptr;
           },
           .owner = owner});
}

} // namespace webservices
