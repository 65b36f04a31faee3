// The ride administration's commands of the main window, its tables and its openers.
#include "services.h"

#include "frmGrafiefPerMaandWeigeren.h"
#include "frmKlachten.h"
#include "frmKlachtenRegister.h"
#include "frmReserveringen.h"
#include "frmSelectieRittenPerDebiteur.h"
#include "reports.h"

#include <shell/services.h>

#include <QDateEdit>
#include <QSpinBox>

namespace rideadmin {

namespace {

shell::Command command(const char *objectName, const char *menu, const char *caption, const char *category,
                       shell::Show show, shell::Opener open)
{
    shell::Command c;
    c.objectName = QString::fromLatin1(objectName);
    c.menu = QString::fromUtf8(menu);
    c.caption = QString::fromUtf8(caption);
    c.category = QString::fromUtf8(category);
    c.show = show;
    c.open = std::move(open);
    c.owner = QStringLiteral("rideadmin");
    return c;
}

void ridesPerDebtor(QWidget *parent, int fromDebtor, int toDebtor, const QString &status)
{
    shell::Session &s = shell::session();
    TFSelectieRittenPerDebiteur selection(fromDebtor, toDebtor, status, parent);
    if (selection.exec() != QDialog::Accepted)
        return;
    RapportRittenPerDebiteur(parent, s.db(), s.programFolder(), s.company(), selection.DebiteurVanaf->value(),
                             selection.DebiteurTm->value(), selection.status(), selection.Startdatum->date(),
                             selection.Einddatum->date());
}

} // namespace

void openComplaintOnRide(QWidget *parent, int rideId, int debtor)
{
    shell::Session &s = shell::session();
    openComplaintDialog(parent, s.db(), s.company(), s.userId(), rideId, debtor);
}

void openRidesPerDebtor(QWidget *parent) { ridesPerDebtor(parent, 0, 99999999, QStringLiteral("V")); }

void openRidesPerDebtor(QWidget *parent, int debtorNumber)
{
    ridesPerDebtor(parent, debtorNumber, debtorNumber, QStringLiteral("W"));
}

void registerCommands(shell::CommandRegistry &r)
{
    // The dispatch screen registers a complaint on its current ride by this window's id.
    r.addWindow({.objectName = QStringLiteral("KlachtOpRit"),
                 .open = [](QWidget *parent, const QVariant &value) {
                     const QVariantMap v = value.toMap();
                     openComplaintOnRide(parent, v.value(QStringLiteral("rit")).toInt(),
                                         v.value(QStringLiteral("debiteur")).toInt());
                     return QVariant(true);
                 },
                 .owner = QStringLiteral("rideadmin")});
    shell::Command complaints = command(
        "actKlachten", "&Communicatie", "Klachten", "Communicatie", shell::Show::Docked,
        [](shell::ModuleContext &c) -> QWidget * {
            FKlachten = new TFKlachten(c.db(), c.company(), c.session.userId(), c.session.Gebruiker.Groep,
                                       c.session.programFolder(), c.parent);
            FKlachten->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
            FKlachten->Openen();
            return FKlachten;
        });
    complaints.shortcut = QStringLiteral("Ctrl+H");
    r.add(complaints);

    shell::Command agenda = command(
        "actTotaalAgenda", "&Planning", "Dagplanning", "Agenda", shell::Show::Docked,
        [](shell::ModuleContext &c) -> QWidget * {
            const int sub = c.session.handOver.isSubCentrale ? c.session.handOver.isSubCentraleNummer : 0;
            FReserveringen = new TFReserveringen(c.db(), c.company(), sub,
                                                 [&host = c.host](QWidget *f) { host.dockForm(f); }, c.parent);
            return FReserveringen;
        });
    agenda.hint = QStringLiteral("Dagplanning agenda");
    agenda.menuCaption = QStringLiteral("Dagplanning agenda");
    r.add(agenda);

    shell::Command chart = command("Grafiekgeweigerderitten1", "Gra&fieken", "Grafiek geweigerde ritten per maand / dag",
                                   "Grafieken", shell::Show::Run, [](shell::ModuleContext &c) {
                                       if (!FGrafiefPerMaandWeigeren) {
                                           FGrafiefPerMaandWeigeren = new TFGrafiefPerMaandWeigeren(c.db(), c.parent);
                                           FGrafiefPerMaandWeigeren->setAttribute(Qt::WA_DeleteOnClose);
                                       }
                                       FGrafiefPerMaandWeigeren->exec();
                                   });
    chart.hint = QStringLiteral("Overzicht per maand");
    r.add(chart);

    shell::Command perDebtor = command("Overzichtrittenperdebiteurperperiode1", "&Planning",
                                       "Overzicht ritten per debiteur per periode", "Rapporten", shell::Show::Run,
                                       [](shell::ModuleContext &c) { openRidesPerDebtor(c.parent); });
    r.add(perDebtor);
}

} // namespace rideadmin
