// The assignment's commands of the main window. The dispatch screen offers the same
// operations on its selected ride and vehicle; from the main window they ask for the number.
#include "frmAssignDialogs.h"
#include "frmKopieRitOpdracht.h"
#include "frmProposals.h"
#include "screencommands.h"
#include "services.h"

#include <dispatch/frmRittenscherm.h>
#include <dispatch/services.h>
#include <fleet/services.h>
#include <shell/services.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QDateTimeEdit>
#include <QSpinBox>

namespace dispatch {

namespace {

// Asks a number; nothing on cancel. Text that is no number reads as 0.
std::optional<int> askNumber(QWidget *parent, const QString &caption, const QString &prompt)
{
    const std::optional<QString> text = platform::askText(parent, caption, prompt);
    if (!text)
        return std::nullopt;
    return text->trimmed().toInt();
}

// The company's ride with this number: its route and planned vehicle; a message when unknown.
struct RideFound {
    int pla_route = 0, pla_planning = 0, pla_planning_chauffeur = 0;
};
std::optional<RideFound> findRide(QWidget *parent, int ride)
{
    QSqlQuery q = shell::session().db().exec(
        QStringLiteral("select pla_route, pla_planning, pla_planning_chauffeur from planning where pla_id = :id"
                       " and pla_bdr_id = :c"),
        {{QStringLiteral(":id"), ride}, {QStringLiteral(":c"), shell::session().company()}});
    if (!q.next()) {
        platform::warning(parent, QStringLiteral("Ongeldig ritnummer voor dit bedrijf"), QStringLiteral("Controle gegevens"));
        return std::nullopt;
    }
    return RideFound{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
}

void assignByNumber(QWidget *parent)
{
    const auto ride = askNumber(parent, QStringLiteral("Toewijzen aan een wagen"), QStringLiteral("Ritnummer"));
    if (!ride)
        return;
    if (const auto found = findRide(parent, *ride))
        Toewijzen(parent, *ride, found->pla_planning, found->pla_route, false);
}

void resendByNumber(QWidget *parent)
{
    const auto ride = askNumber(parent, QStringLiteral("Nazenden van een ritopdracht"), QStringLiteral("Ritnummer"));
    if (!ride)
        return;
    if (const auto found = findRide(parent, *ride))
        Nazenden(parent, *ride, found->pla_planning, found->pla_route);
}

void noShowByVehicle(QWidget *parent)
{
    const auto number = askNumber(parent, QStringLiteral("Rit loosmelden"), QStringLiteral("Wagennummer"));
    if (!number)
        return;
    const auto v = fleet::vehicleByNumber(shell::session().db(), shell::session().company(), *number);
    if (!v) {
        platform::information(parent, QStringLiteral("Ongeldig wagennummer voor dit bedrijf"));
        return;
    }
    if (!LoosmeldenViaAutomaat(parent, v->wag_id))
        platform::information(parent, QStringLiteral("Geen rit van wagen %1 werd losgemeld.").arg(*number));
}

void planDriverByNumber(QWidget *parent)
{
    const auto ride = askNumber(parent, QStringLiteral("Chauffeur inplannen"), QStringLiteral("Ritnummer"));
    if (!ride)
        return;
    const auto found = findRide(parent, *ride);
    if (!found)
        return;
    const int driver = choosePlannedDriver(parent, found->pla_planning_chauffeur);
    planDriverOnRide(shell::session().db(), shell::session().company(), shell::session().userId(), *ride,
                     found->pla_route, driver);
    UpdateAgenda();
}

void automaticByNumber(QWidget *parent)
{
    const auto ride = askNumber(parent, QStringLiteral("Automatische toewijzing ritopdracht"), QStringLiteral("Ritnummer"));
    if (ride && findRide(parent, *ride))
        openAutomaticAssignment(parent, *ride);
}

} // namespace

// A command of the data-communication menu: the vehicle by number, the question, one row.
void terminalCommand(QWidget *parent, const vehiclecomm::TerminalCommand &command)
{
    const auto number = askNumber(parent, command.inputCaption, QStringLiteral("Wagennummer"));
    if (!number)
        return;
    platform::Db &db = shell::session().db();
    const auto v = fleet::vehicleByNumber(db, shell::session().company(), *number);
    if (!v)
        return;   // an unknown vehicle ends the command without a message
    if (!platform::askYesNo(parent, command.question + QString::number(v->wag_kavri) + QStringLiteral("?"),
                            QStringLiteral("Controle gegevens")))
        return;
    vehiclecomm::queueCommand(db, vehiclecomm::terminalCommandRow(command, shell::session().company(), v->wag_id,
                                                                  QDateTime::currentDateTime()));
}

namespace {

// "Registratie van een pauze": a pause that already happened, on a running service.
void registerPastPause(QWidget *parent)
{
    TFPauzeRegistreren dialog(shell::session().db(), shell::session().company(), parent);
    dialog.exec();
}

} // namespace

void registerAssignCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const QString owner = QStringLiteral("dispatch_assign");
    screenExtension() = [](TFRittenscherm &screen) { wireDispatchScreen(screen); };
    const QString menu = QStringLiteral("&Planning > Toewijzen");
    r.addMenu({.path = menu, .objectName = QStringLiteral("AdvToewijzen1"), .order = 40});
    // The copy of a ride just made elsewhere (a return ride from the history): kept or dropped there.
    r.addWindow({.id = shell::WindowIds::KopieRitOpdracht, .open = [](QWidget *parent, const QVariant &value) {
        TFKopieRitOpdracht window(value.toInt(), parent);
        return QVariant(window.exec() == QDialog::Accepted);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    // "Locatie en afstand chauffeur" from an address (street, house number and city with blanks
    // between them), at this moment and for no ride.
    r.addWindow({.id = shell::WindowIds::DichtChauffeur, .open = [](QWidget *parent, const QVariant &value) {
        TFDichtChauffeur dialog(0, 0, value.toString(), QString(), QDateTime::currentDateTime(), parent);
        dialog.exec();
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Lookup});
    // The vehicle proposal "Wagenpositie / ritopdracht" for the board of unplanned rides: the value
    // is the ride (pla_id); the answer the chosen vehicle's fleet number, 0 when none was chosen.
    r.addWindow({.id = shell::WindowIds::DichtWagen, .open = [](QWidget *parent, const QVariant &ride) {
        return QVariant(TFDichtWagen(parent, ride.toInt()).kavri);
    }, .owner = owner, .noRight = shell::NoRight::Lookup});
    auto run = [&](const char *name, const char *caption, const char *hint, void (*fn)(QWidget *), int order) {
        r.add({.objectName = QString::fromLatin1(name), .menu = menu, .caption = QString::fromUtf8(caption),
               .category = QStringLiteral("Rittenscherm"), .hint = QString::fromUtf8(hint), .show = Show::Run,
               .open = [fn](shell::ModuleContext &c) { fn(c.parent); }, .owner = owner, .order = order});
    };
    run("actToewijzenaanWagen", "Toewijzen aan een wagen", "Ritopdracht toewijzen aan een wagen", assignByNumber, 10);
    run("actNazenden", "Rit nazenden aan de wagen", "Ritopdracht nazenden aan huidige toewijzing", resendByNumber, 20);
    run("actOngedaanMaken", "Ongedaan maken toewijzing", "Ongedaan maken van een eerdere toewijzing aan wagen",
        [](QWidget *p) { undoFromDialog(p, 0); }, 30);
    run("actRitloosmelden", "Rit loosmelden", "Klant niet gevonden", noShowByVehicle, 40);
    run("actPlanningChauffeurs", "Overzicht chauffeurs / planning", "Chauffeur inplannen op een ritopdracht",
        planDriverByNumber, 50);
    run("Planningroutesrittenperchauffeur1", "Planning routes / ritten per chauffeur",
        "Afdrukken planning en routes per chauffeur", [](QWidget *p) {
            TFSelectieChauffeursLeeg selection(shell::session().db(), shell::session().company(), p);
            if (selection.exec() != QDialog::Accepted)
                return;
            // The waiting routes and rides of the drivers' numbers in the period.
            shell::openWindow(shell::WindowIds::PlanningRoutesPerChauffeur, QStringLiteral("overzicht planning routes"), p,
                              QVariantMap{{QStringLiteral("status"), QStringLiteral("W")},
                                          {QStringLiteral("from"), selection.DatumVanaf->date()},
                                          {QStringLiteral("to"), selection.DatumTot->date()},
                                          {QStringLiteral("rangeFrom"), selection.ReeksStart->value()},
                                          {QStringLiteral("rangeTo"), selection.ReeksEinde->value()}});
        }, 55);
    run("actAutomatischeToewijzing", "Automatische toewijzing ritopdracht", "Activeren automatische toewijzing",
        automaticByNumber, 60);
    run("actPauzeActiveren", "Pauze activeren", "Pauze activeren in RUD", [](QWidget *p) {
        TFBCTPauze dialog(shell::session().db(), shell::session().company(), p);
        dialog.exec();
    }, 70);
    run("actActiviteitVerzenden", "Activiteit verzenden", "Verzenden activiteit naar RUD voertuig", [](QWidget *p) {
        TFVerzendenActiviteit dialog(shell::session().db(), shell::session().company(), p);
        dialog.exec();
    }, 80);
    run("actPauzeRegistreren", "Registratie van een pauze", "Pauze registreren", registerPastPause, 85);
    const QString datacom = QStringLiteral("&Planning > Datacommunicatie");
    r.addMenu({.path = datacom, .objectName = QStringLiteral("AdvDatacommunicatie1"), .order = 41});
    int order = 0;
    for (const vehiclecomm::TerminalCommand &c : vehiclecomm::terminalCommands()) {
        const QString sub = datacom + QStringLiteral(" > ") + c.submenu;
        QString name = QStringLiteral("actTerminal") + c.submenu + c.item;
        name.remove(QLatin1Char(' '));
        r.add({.objectName = name, .menu = sub, .caption = c.item, .category = QStringLiteral("Datacommunicatie"),
               .show = Show::Run, .open = [c](shell::ModuleContext &ctx) { terminalCommand(ctx.parent, c); },
               .owner = owner, .order = ++order});
    }
    run("actChatberichtWagen", "Chatbericht wagen", "Verzenden van een chatbericht",
        [](QWidget *p) { shell::openWindow(shell::WindowIds::Chatbericht, QStringLiteral("chatbericht"), p); }, 90);
}

} // namespace dispatch
