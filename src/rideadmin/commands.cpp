// The ride administration's commands of the main window, its tables and its openers.
#include "services.h"

#include "frmBasisReizigers.h"
#include "frmGrafiefPerMaandWeigeren.h"
#include "frmHistorieritten.h"
#include "frmImporterenLuchthavenritten.h"
#include "frmKlachten.h"
#include "frmKlachtenRegister.h"
#include "frmNoteerritten.h"
#include "frmOnderbrekingen.h"
#include "frmOnderhoudRitten.h"
#include "frmReserveringen.h"
#include "frmRittenVerwijderen.h"
#include "frmSelectieRittenPerDebiteur.h"
#include "procedures.h"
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

// A modal dialog of this part, freed after use and its global cleared.
template <typename Dialog>
QVariant runDialog(QPointer<Dialog> &global, Dialog *dialog)
{
    global = dialog;
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete global;
    return accepted;
}

void addWindow(shell::CommandRegistry &r, shell::WindowId id, shell::NoRight noRight,
               std::function<QVariant(QWidget *, const QVariant &)> open)
{
    r.addWindow({.id = id, .open = std::move(open), .owner = QStringLiteral("rideadmin"), .noRight = noRight});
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
    registerProcedures();
    // The dispatch screen registers a complaint on its current ride by this window's id.
    r.addWindow({.id = shell::WindowIds::KlachtOpRit,
                 .open = [](QWidget *parent, const QVariant &value) {
                     const QVariantMap v = value.toMap();
                     openComplaintOnRide(parent, v.value(QStringLiteral("rit")).toInt(),
                                         v.value(QStringLiteral("debiteur")).toInt());
                     return QVariant(true);
                 },
                 .owner = QStringLiteral("rideadmin"), .noRight = shell::NoRight::Detail});
    // The debtor file: a traveller's interruptions and his removal from all transport.
    addWindow(r, shell::WindowIds::Onderbrekingen, shell::NoRight::Detail, [](QWidget *parent, const QVariant &traveller) {
        shell::Session &s = shell::session();
        return runDialog(FOnderbrekingen, new TFOnderbrekingen(s.db(), s.company(), s.userId(), traveller.toInt(), parent));
    });
    addWindow(r, shell::WindowIds::Overleden, shell::NoRight::Detail, [](QWidget *parent, const QVariant &traveller) {
        shell::Session &s = shell::session();
        return runDialog(FOverleden, new TFOverleden(s.db(), s.company(), s.userId(), traveller.toInt(), parent));
    });
    // The weekday times of a noted ride, for the dispatch screen and the board of unplanned
    // rides: the value is the template ride (pla_id); the answer whether they were saved.
    addWindow(r, shell::WindowIds::NTRTijdstippen, shell::NoRight::Detail, [](QWidget *parent, const QVariant &ride) {
        shell::Session &s = shell::session();
        return runDialog(FNTRTijdstippen, new TFNTRTijdstippen(s.db(), s.company(), ride.toInt(), parent));
    });
    // The dispatch screen: many rides of a day deleted at once, and the base travellers of a
    // ride's standing ride into its route ({rit, ntr, sv}).
    addWindow(r, shell::WindowIds::RittenVerwijderen, shell::NoRight::Detail, [](QWidget *parent, const QVariant &) {
        shell::Session &s = shell::session();
        const QVariant done = runDialog(FRittenVerwijderen, new TFRittenVerwijderen(s.db(), s.company(), s.userId(), parent));
        s.ridesChanged(0);
        return done;
    });
    addWindow(r, shell::WindowIds::SelecteerBasisReizigers, shell::NoRight::Detail, [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        const QVariantMap v = value.toMap();
        const QVariant done = runDialog(
            FSelecteerBasisReizigers,
            new TFSelecteerBasisReizigers(s.db(), s.company(), s.userId(), v.value(QStringLiteral("rit")).toInt(),
                                          v.value(QStringLiteral("ntr")).toInt(), v.value(QStringLiteral("sv")).toString(),
                                          parent));
        s.ridesChanged(0);
        return done;
    });
    // "Overzicht ritten per debiteur per periode": without a value every debtor's driven rides (the
    // trip-sheet screen); with a debtor number (rei_kavri) that debtor's rides (the debtor file).
    // The same print as the menu's "Overzicht ritten per debiteur per periode", and its right.
    r.addWindow({.id = shell::WindowIds::RittenPerDebiteur,
                 .open = [](QWidget *parent, const QVariant &debtor) {
                     if (debtor.toInt() > 0)
                         openRidesPerDebtor(parent, debtor.toInt());
                     else
                         openRidesPerDebtor(parent);
                     return QVariant(true);
                 },
                 .owner = QStringLiteral("rideadmin"), .command = QStringLiteral("Overzichtrittenperdebiteurperperiode1")});
    // The trip-sheet screen: the rides of a trip sheet ({ritstaat, datum}).
    addWindow(r, shell::WindowIds::OnderhoudRitopdrachten, shell::NoRight::Detail, [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        const QVariantMap v = value.toMap();
        auto *form = new TFOnderhoudRitopdrachten(s.db(), s.company(), parent);
        const QDate day = v.value(QStringLiteral("datum")).toDate();
        form->selection.ritstaat = v.value(QStringLiteral("ritstaat")).toInt();
        form->selection.jaar = day.year();
        form->selection.maand = day.month();
        form->selection.dag = day.day();
        return runDialog(FOnderhoudRitopdrachten, form);
    });

    shell::Command standing = command(
        "actNoteerritten", "&Planning", "Noteerritten", "Agenda", shell::Show::Docked,
        [](shell::ModuleContext &c) -> QWidget * {
            const bool onlyActive = c.session.settings().isOn(QStringLiteral("std_actiefBedrijf"));
            const bool info = c.session.settings().isOn(QStringLiteral("std_infopaneel"));
            FNoteerritten = new TFNoteerritten(c.db(), c.company(), c.session.userId(), onlyActive, info,
                                               [&host = c.host](QWidget *f) { host.dockForm(f); }, c.parent);
            return FNoteerritten;
        });
    standing.shortcut = QStringLiteral("Ctrl+Alt+N");
    standing.right = QStringLiteral("actNoteerritten");
    r.add(standing);

    shell::Command history = command(
        "actHistorie", "&Diensten", "Historie", "Diensten", shell::Show::DockedReuse,
        [](shell::ModuleContext &c) -> QWidget * {
            const int sub = c.session.handOver.isSubCentrale ? c.session.handOver.isSubCentraleNummer : 0;
            FHistorieRitten = new TFHistorieRitten(c.db(), c.company(), c.session.userId(), sub,
                                                   [&host = c.host](QWidget *f) { host.dockForm(f); }, c.parent);
            return FHistorieRitten;
        });
    history.shortcut = QStringLiteral("Ctrl+I");
    history.toolbar = true;
    r.add(history);

    shell::Command collect = command("actVerzamelen", "&Administratie", "Verzamelen", "Administratie",
                                     shell::Show::Run, [](shell::ModuleContext &c) {
                                         runDialog(FVerzamelen, new TFVerzamelen(c.db(), c.company(), c.parent));
                                     });
    collect.shortcut = QStringLiteral("Ctrl+M");
    collect.right = QStringLiteral("AdvAdministratie1");
    collect.rightVisible = true;
    r.add(collect);

    // The import writes into shared tables, so it asks for a log-in and the action's right.
    shell::Command import = command("actImportLuchthavenRitten", "&Koppelingen > Importeren", "Excel bestanden", "SQL",
                                    shell::Show::Run, [](shell::ModuleContext &c) {
                                        runDialog(FImportLuchthavenRitten,
                                                  new TFImportLuchthavenRitten(c.db(), c.company(), c.session.userId(),
                                                                               c.session.programFolder(), c.parent));
                                    });
    import.right = QStringLiteral("actImportLuchthavenRitten");
    r.add(import);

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
