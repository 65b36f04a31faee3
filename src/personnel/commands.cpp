// The staff commands of the main window and what personnel offers the shell's forms.
#include "freefields.h"
#include "frmPersoneel.h"
#include "services.h"
#include "workbooks.h"

#include "dayplanning/frmDagplanning.h"
#include "interruptions/frmOnderbrekingenPersoneel.h"
#include "rosters/rostercommands.h"
#include "performance/frmSelectieChauffeurs.h"
#include "sending/frmverzendenPlanningWagens.h"
#include "trainings/frmOpleidingen.h"

#include <shell/host/docking.h>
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
    c.programFolder = s.programFolder();
    c.scanFolder = k.text(QStringLiteral("con_scan_map"));
    c.sickColour = k.integer(QStringLiteral("con_standaard_kleurziek"));
    return c;
}

DayPlanningContext dayPlanningContext(shell::Session &s)
{
    DayPlanningContext c;
    c.company = s.company();
    c.holidayActivity = s.constants().integer(QStringLiteral("con_rooster_vakantie"));
    c.mayDelete = s.handOver.Dagplanningverwijderen;
    c.userName = s.Gebruiker.Gebruikersnaam;
    c.messages.withVehicle = s.settings().isOn(QStringLiteral("chkDienstWagen"));
    c.messages.withRemark = s.settings().isOn(QStringLiteral("chkDienstOpmerking"));
    return c;
}

// The driver picker for the senders of plannings and worked times. The value: a map with
// soort (0 pre-planning in a period, 1 trip sheets of a month), maand, jaar, and optionally
// caption, finishCaption and hidePeriod. The answer: a map with verzenden, Start, Tot,
// ExtraBCC and drivers, the marked rows (chd_id, chf_email, chf_zoeknaam, chf_kavri).
QVariant pickDrivers(QWidget *parent, const QVariant &value)
{
    const QVariantMap v = value.toMap();
    shell::Session &s = shell::session();
    FverzendenPlanningWagens = new TFverzendenPlanningWagens(s.db(), s.company(), s.emaladres_gebruiker, parent);
    TFverzendenPlanningWagens &dialog = *FverzendenPlanningWagens;
    dialog.soort = v.value(QStringLiteral("soort")).toInt();
    dialog.maand = v.value(QStringLiteral("maand")).toInt();
    dialog.jaar = v.value(QStringLiteral("jaar")).toInt();
    if (v.contains(QStringLiteral("caption")))
        dialog.setWindowTitle(v.value(QStringLiteral("caption")).toString());
    if (v.contains(QStringLiteral("finishCaption")))
        dialog.BtnFinish->setText(v.value(QStringLiteral("finishCaption")).toString());
    dialog.Panel1->setVisible(!v.value(QStringLiteral("hidePeriod")).toBool());
    dialog.exec();
    QVariantList marked;
    for (const DriverCandidate &d : dialog.JvRoutes)
        if (d.chf_actief == 1)
            marked.append(QVariantMap{{QStringLiteral("chd_id"), d.chd_id},
                                      {QStringLiteral("chf_email"), d.chf_email},
                                      {QStringLiteral("chf_zoeknaam"), d.chf_zoeknaam},
                                      {QStringLiteral("chf_kavri"), d.chf_kavri}});
    const QVariantMap answer{{QStringLiteral("verzenden"), dialog.verzenden},
                             {QStringLiteral("Start"), dialog.Start->date()},
                             {QStringLiteral("Tot"), dialog.Tot->date()},
                             {QStringLiteral("ExtraBCC"), dialog.ExtraBCC->text()},
                             {QStringLiteral("drivers"), marked}};
    delete FverzendenPlanningWagens.data();
    return answer;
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
    registerRosterCommands(r);
    const QString owner = QStringLiteral("personnel");
    r.add({.objectName = QStringLiteral("actStamPersoneel"), .menu = QStringLiteral("&Stamgegevens"),
           .caption = QStringLiteral("Personeel"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+P"), .right = QStringLiteral("actStamPersoneel"), .rightFirst = true,
           .show = shell::Show::Run, .open = openPersoneel, .toolbar = true, .owner = owner});
    r.add({.objectName = QStringLiteral("actDagplanning"), .menu = QStringLiteral("&Planning"),
           .caption = QStringLiteral("Werktijden"), .category = QStringLiteral("Diensten"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FDagplanning, c, new TFDagplanning(c.db(), dayPlanningContext(c.session), c.parent));
           },
           .toolbar = true, .owner = owner});
    r.add({.objectName = QStringLiteral("actPrestatieUren"), .menu = QStringLiteral("&Diensten"),
           .caption = QStringLiteral("Prestatierapport"), .category = QStringLiteral("Rapporten"),
           .hint = QStringLiteral("Prestatierapport chauffeurs"), .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FSelectieChauffeurs = new TFSelectieChauffeurs(c.db(), c.company(), c.session.userId(), c.parent);
               return FSelectieChauffeurs;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Onderhoudopleidingen1"), .menu = QStringLiteral("&Tabellen > Overige tabellen"),
           .caption = QStringLiteral("Onderhoud opleidingen"), .category = QStringLiteral("Basisbestanden"),
           .hint = QStringLiteral("Onderhoud standaard opleidingen"), .show = shell::Show::DockedReuse,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FOpleidingen, c, new TFOpleidingen(c.db(), c.company(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Redenafwijkingen1"), .menu = QStringLiteral("&Tabellen > Rooster tabellen"),
           .caption = QStringLiteral("Reden afwijkingen"), .category = QStringLiteral("Diensten"),
           .hint = QStringLiteral("Tabel afwijkingen wagens en personeel"), .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FRedenenOnderbrekingen, c, new TFRedenenOnderbrekingen(c.db(), c.company(), c.parent));
           },
           .owner = owner});
    r.addWindow({.id = shell::WindowIds::verzendenPlanningWagens, .open = pickDrivers, .owner = owner, .noRight = shell::NoRight::Lookup});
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
