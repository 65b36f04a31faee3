// The staff commands of the main window and what personnel offers the shell's forms.
#include "freefields.h"
#include "frmPersoneel.h"
#include "services.h"
#include "workbooks.h"

#include <shell/services.h>

#include <QApplication>

namespace personnel {

namespace {

StaffScreenContext screenContext(shell::Session &s)
{
    StaffScreenContext c;
    c.company = s.company();
    c.user.userId = s.userId();
    c.user.userName = s.Gebruiker.Gebruikersnaam;
    c.personnelFileRight = s.por_con_personeelsdossier;
    c.isoLand = s.ISOland;
    c.online = s.Zorvan.Online;
    const shell::ConstantsRow &k = s.constants();
    c.mail.mailSick = k.integer(QStringLiteral("con_ziek_email")) == 1;
    c.mail.sickRecipients = k.text(QStringLiteral("con_ziek_email_adressen"));
    c.mail.mailWell = k.integer(QStringLiteral("con_beter_email")) == 1;
    c.mail.wellRecipients = k.text(QStringLiteral("con_beter_email_adressen"));
    c.thumbnailBase = k.text(QStringLiteral("con_images_thumbnail"));
    return c;
}

void openPersoneel(shell::ModuleContext &c)
{
    // An open staff screen is closed first, so the new one reads the session afresh.
    if (Fpersoneel) {
        Fpersoneel->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (Fpersoneel)
        return void(Fpersoneel->raise());
    Fpersoneel = new TFpersoneel(c.db(), screenContext(c.session), c.parent);
    Fpersoneel->setDocking([](QWidget *f) { shell::host().dockForm(f); });
    Fpersoneel->setWindowFlag(Qt::Window);
    Fpersoneel->show();
    Fpersoneel->Dock();
}

} // namespace

void registerCommands(shell::CommandRegistry &r)
{
    registerFreeFieldsWindow(r);
    r.add({.objectName = QStringLiteral("actStamPersoneel"), .menu = QStringLiteral("&Stamgegevens"),
           .caption = QStringLiteral("Personeel"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+P"), .right = QStringLiteral("actStamPersoneel"), .rightFirst = true,
           .show = shell::Show::Run, .open = openPersoneel, .toolbar = true, .owner = QStringLiteral("personnel")});
}

void registerServices(shell::OwnerServices &o)
{
    o.activities = [](platform::Db &db, int) { return activities(db); };
    o.baseRosters = baseRosters;
    o.activeDrivers = activeDrivers;
    o.staffSignals = SignalenPersoneel;
    o.employers = employers;
}

} // namespace personnel
