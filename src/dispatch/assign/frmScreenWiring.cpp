// The assignment's commands on the dispatch screen: its buttons and menus, and the letters
// typed in its ride list.
#include "frmAssignDialogs.h"
#include "screencommands.h"
#include "services.h"

#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <fleet/services.h>
#include <intake/services.h>
#include <invoicing/services.h>
#include <shell/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

namespace dispatch {

// Runs a screen command with the application's handling of failures.
void guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (...) {
        shell::handleException();
    }
}

// The first menu of the screen that holds the command.
QMenu *menuOf(TFRittenscherm *s, const char *command)
{
    QAction *a = s->action(QString::fromLatin1(command));
    if (!a)
        return nullptr;
    for (QObject *o : a->associatedObjects())
        if (auto *m = qobject_cast<QMenu *>(o))
            return m;
    return nullptr;
}

// A customer's bookings; a booking chosen there opens in the ride request to be changed.
void customerBookings(TFRittenscherm *s)
{
    platform::Db &db = shell::session().db();
    const std::optional<invoicing::DebtorChoice> debtor = invoicing::ZoekenDebiteur(s, db, shell::session().company());
    if (!debtor || debtor->rei_id <= 0)
        return;
    shell::session().handOver.OvergenomenRit = 0;
    const int chosen = shell::openWindow(shell::WindowIds::ArchiefPerKlant, QStringLiteral("archief per klant"), s,
                                         QVariantList{debtor->rei_id, true})
                           .toInt();
    // A booking taken over is changed by "Wijzigen ritaanvraag", with that command's checks.
    if (chosen > 0 && s->myAgendaKnop == 0) {
        shell::session().handOver.OvergenomenRit = chosen;
        s->action(QStringLiteral("Wijzigen1"))->trigger();
    }
    shell::session().handOver.OvergenomenRit = 0;
}

namespace {

platform::Db &db() { return shell::session().db(); }
int company() { return shell::session().company(); }
int user() { return shell::session().userId(); }

// A command that another workstation overtook (the ride or vehicle moved on since the list
// was read) changed nothing and says why.
bool done(QWidget *parent, bool ok, const char *why)
{
    if (!ok)
        platform::warning(parent, QString::fromUtf8(why), QStringLiteral("Controle gegevens"));
    return ok;
}

// Refresh by view: the ride list (and vehicles) in every view but 0, else the vehicles.
void refreshByView(TFRittenscherm *s)
{
    if (s->myAgendaKnop != 0)
        s->UpdateAgenda();
    else
        s->UpdateWagens();
}

std::optional<fleet::Vehicle> askVehicle(QWidget *parent, const QString &caption, const QString &initial = {})
{
    const std::optional<QString> text = platform::askText(parent, caption, QStringLiteral("Wagennummer"), initial);
    if (!text)
        return std::nullopt;
    const int number = text->trimmed().toInt();
    if (number <= 0)
        return std::nullopt;
    auto v = fleet::vehicleByNumber(db(), company(), number);
    if (!v)
        platform::information(parent, QStringLiteral("Ongeldig wagennummer voor dit bedrijf"));
    return v;
}

std::optional<int> openSheetIn(int wagId, const QString &state)
{
    const QVariant lsn = db().scalar(QStringLiteral("select lsn_id from ritstaten where lsn_wag_id = :w and lsn_status = 0"
                                                    " and lsn_actie = :a"),
                                     {{QStringLiteral(":w"), wagId}, {QStringLiteral(":a"), state}});
    return lsn.isValid() ? std::optional(lsn.toInt()) : std::nullopt;
}

// Plans a vehicle (or removes the planning, number 0) on the ride or its whole route.
void planVehicle(const RowData &ride, int number, QWidget *parent)
{
    const int rit = ride.integer(QStringLiteral("pla_id")), route = ride.integer(QStringLiteral("pla_route"));
    std::optional<fleet::Vehicle> v;
    if (number != 0) {
        v = fleet::vehicleByNumber(db(), company(), number);
        if (!v) {
            platform::warning(parent, QStringLiteral("Ongeldig wagennummer voor dit bedrijf"));
            return;
        }
    }
    const QString where = route > 0 ? QStringLiteral(" where pla_route = :k and pla_bdr_id = :c")
                                    : QStringLiteral(" where pla_id = :k and pla_bdr_id = :c");
    platform::Transaction tx(db());
    db().exec(QStringLiteral("update planning set pla_cloud = 2, pla_wagenplanner_minuten = 0, pla_wagenplanner = 0,"
                             " pla_auto_wagen = 0, pla_nooitplannen = :never, pla_planning_kavri = :kavri,"
                             " pla_planning = :wag")
                  + where,
              {{QStringLiteral(":never"), v ? 1 : 0}, {QStringLiteral(":kavri"), v ? v->wag_kavri : 0},
               {QStringLiteral(":wag"), v ? v->wag_id : 0}, {QStringLiteral(":k"), route > 0 ? route : rit},
               {QStringLiteral(":c"), company()}});
    if (route <= 0)
        shell::LogTransactie(db(), user(), 0, rit, 0, 0, 201,
                             v ? QStringLiteral("W: %1").arg(v->wag_kavri) : QStringLiteral("Verwijderd van wagenplanning"));
    tx.commit();
}

void planDriver(const RowData &ride, int driver)
{
    planDriverOnRide(db(), company(), user(), ride.integer(QStringLiteral("pla_id")), ride.integer(QStringLiteral("pla_route")),
                     driver);
}

// The ride request's starting values from the vehicle's last ride: its destination becomes
// the pickup, with the remark; nothing when the sheet has no last ride.
QVariantMap startFromLastRide(int lsn, const QString &remark)
{
    QVariantMap values;
    QSqlQuery q = db().exec(QStringLiteral("select p.pla_besstraat, p.pla_bestnummer, p.pla_bestnummertoe, p.pla_beststad,"
                                           " p.pla_bestpostcode, p.pla_best_land from ritstaten s"
                                           " join planning p on p.pla_id = s.lsn_rit where s.lsn_id = :l"),
                            {{QStringLiteral(":l"), lsn}});
    if (!q.next())
        return values;
    const char *pickup[] = {"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophstad", "pla_ophpostcode",
                            "pla_oph_land"};
    for (int i = 0; i < 6; ++i)
        values.insert(QString::fromLatin1(pickup[i]), q.value(i));
    values.insert(QStringLiteral("pla_opmerking"), remark);
    return values;
}

// Street pickup: a customer boarded a free vehicle without a booking. The ride is taken in the
// ride request, assigned to the vehicle and put on board at once.
void streetPickup(TFRittenscherm *s, int firm)
{
    const auto v = askVehicle(s, QStringLiteral("Aanmaken instaprit"));
    if (!v)
        return;
    std::optional<int> lsn = openSheetIn(v->wag_id, QStringLiteral("B"));
    if (!lsn)
        lsn = openSheetIn(v->wag_id, QStringLiteral("L"));
    if (!lsn) {
        platform::information(s, QStringLiteral("Huidige status van de wagen niet geschikt"));
        return;
    }
    shell::HandOver &h = shell::session().handOver;
    h.isInstapritRit = true;
    h.isInstapritSleutel = 0;
    shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("ritaanvraag"), s,
                      QVariantList{QStringLiteral("Invoeren van een instaprit"),
                                   startFromLastRide(*lsn, QStringLiteral("Instaprit"))});
    const int created = h.isInstapritSleutel;
    h.isInstapritSleutel = 0;
    h.isInstapritRit = false;
    if (created > 0 && Toewijzen(s, created, v->wag_id, 0, true)) {
        platform::Transaction tx(db());
        db().exec(QStringLiteral("update planning set pla_cloud = 2, pla_tijdstip_bestemmen = %1, pla_status = 'K'"
                                 " where pla_id = :r")
                      .arg(db().dialect().now()),
                  {{QStringLiteral(":r"), created}});
        db().exec(QStringLiteral("update ritstaten set lsn_route = 0, lsn_rit = :r, lsn_actie = 'I'"
                                 " where lsn_id = :l and lsn_status = 0 and lsn_rit = :r"),
                  {{QStringLiteral(":r"), created}, {QStringLiteral(":l"), *lsn}});
        shell::LogTransactie(db(), user(), *lsn, created, v->wag_id, 0, 7, QString());
        recomputeSheet(db(), *lsn, firm);
        tx.commit();
    }
    // The ride list was refreshed when the form saved, before the ride went on board.
    if (created > 0 && s->myAgendaKnop == 0)
        s->UpdateAgenda();
    refreshByView(s);
}

// Relocation: the vehicle drives empty to another place, taken as a ride in state M. Only a
// saved relocation ride puts the vehicle in M; a form closed without saving changes nothing.
void relocateVehicle(TFRittenscherm *s, int firm, const fleet::Vehicle &vehicle);

void relocation(TFRittenscherm *s, int firm)
{
    if (const auto v = askVehicle(s, QStringLiteral("Verplaatsen van een wagen")))
        relocateVehicle(s, firm, *v);
}

void relocateVehicle(TFRittenscherm *s, int firm, const fleet::Vehicle &vehicle)
{
    const fleet::Vehicle *v = &vehicle;
    const std::optional<int> lsn = openSheetIn(v->wag_id, QStringLiteral("B"));
    if (!lsn) {
        platform::information(s, QStringLiteral("Huidige status van de wagen niet geschikt"));
        return;
    }
    try {
        const QVariant now = db().scalar(QStringLiteral("select ") + db().dialect().now());
        QVariantMap values = startFromLastRide(*lsn, QStringLiteral("Verplaatsing"));
        values.insert(QStringLiteral("pla_status"), QStringLiteral("M"));
        values.insert(QStringLiteral("pla_wagen"), v->wag_id);
        values.insert(QStringLiteral("pla_lsn"), *lsn);
        values.insert(QStringLiteral("pla_bdr_id"), firm);
        values.insert(QStringLiteral("pla_mut"), 0);
        for (const char *moment : {"pla_tijdstip_toewijzen", "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden"})
            values.insert(QString::fromLatin1(moment), now);
        shell::HandOver &h = shell::session().handOver;
        h.isVerplaatsing = true;
        h.isVerplaatsingRit = 0;
        shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("ritaanvraag"), s,
                          QVariantList{QStringLiteral("Verplaatsen van wagen"), values});
        const int created = h.isVerplaatsingRit;
        if (created <= 0) {
            s->UpdateWagens();
            return;
        }
        platform::Transaction tx(db());
        // The vehicle relocates only while still free: one assigned at another workstation
        // meanwhile keeps its ride, and the relocation ride made for it lapses.
        const bool relocating =
            db().exec(QStringLiteral("update ritstaten set lsn_actie = 'M', lsn_rit = :r where lsn_id = :l"
                                     " and lsn_status = 0 and lsn_actie = 'B'"),
                      {{QStringLiteral(":r"), created}, {QStringLiteral(":l"), *lsn}})
                .numRowsAffected()
            == 1;
        if (!relocating)
            db().exec(QStringLiteral("update planning set pla_cloud = 2, pla_status = 'D' where pla_id = :r"
                                     " and pla_status = 'M'"),
                      {{QStringLiteral(":r"), created}});
        if (relocating)
            shell::LogTransactie(db(), user(), *lsn, created, v->wag_id, 0, 25, QString());
        recomputeSheet(db(), *lsn, firm);
        tx.commit();
        done(s, relocating, kVehicleNotFree);
    } catch (...) {
        s->UpdateWagens();
        throw;
    }
    s->UpdateWagens();
}

RideRef rideOfVehicleRow(const RowData &v)
{
    return {v.integer(QStringLiteral("lsn_rit")), v.integer(QStringLiteral("lsn_id")), v.integer(QStringLiteral("lsn_wag_id")),
            v.integer(QStringLiteral("pla_route")), v.integer(QStringLiteral("lsn_bdr_id"))};
}

// The ride of a typed vehicle whose open trip sheet is in `state` goes on (boarded or
// completed); the sheet is recomputed and the lists follow.
void typedVehicleRide(TFRittenscherm *s, const QString &title, const QString &state, const QString &refusal,
                      bool (*step)(platform::Db &, int, const RideRef &))
{
    const auto v = askVehicle(s, title);
    if (!v)
        return;
    const auto lsn = openSheetIn(v->wag_id, state);
    if (!lsn)
        return platform::information(s, refusal);
    const int current = db().scalar(QStringLiteral("select lsn_rit from ritstaten where lsn_id = :l"),
                                    {{QStringLiteral(":l"), *lsn}}).toInt();
    done(s, step(db(), user(), {current, *lsn, v->wag_id, 0, company()}), kRideChanged);
    recomputeSheet(db(), *lsn, company());
    refreshByView(s);
}

// The list's current single ride in `status` goes on (boarded or completed) and stays current.
void currentRideTo(TFRittenscherm *s, const RowData &ride, const QString &status,
                   bool (*step)(platform::Db &, int, const RideRef &))
{
    const int rit = ride.integer(QStringLiteral("pla_id"));
    const int route = ride.integer(QStringLiteral("pla_route"));
    if (ride.text(QStringLiteral("pla_status")) != status || route > 0)
        return;
    const RideRef r{rit, ride.integer(QStringLiteral("pla_lsn")), ride.integer(QStringLiteral("pla_wagen")), route,
                    ride.integer(QStringLiteral("pla_bdr_id"))};
    if (done(s, step(db(), user(), r), kRideChanged))
        recomputeSheet(db(), r.lsn, r.company);
    s->dbAgendaLocatie = rit;
    s->UpdateAgenda();
}

// The letters of the ride list. True when the key ran a command.
bool rideListKey(TFRittenscherm *s, const QString &key)
{
    const std::optional<RowData> ride = s->currentRide();
    const std::optional<RowData> vehicle = s->currentVehicle();
    const int view = s->myAgendaKnop;
    const int rit = ride ? ride->integer(QStringLiteral("pla_id")) : 0;
    const int route = ride ? ride->integer(QStringLiteral("pla_route")) : 0;
    auto refuseRoute = [s] {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Warning;
        m.caption = QStringLiteral("Controle gegevens");
        m.text = QStringLiteral("Routes kunnen niet op deze manier toegewezen worden.");
        platform::showMessage(s, m);
    };
    if (key == QLatin1String("P") && view == 0) {
        TFPauzeRegistreren dialog(db(), company(), s);
        dialog.exec();
        return true;
    }
    if (key == QLatin1String("O") && (view == 0 || view == 1)) {
        undoFromDialog(s, 0);
        return true;
    }
    if (key == QLatin1String("Z") && view == 0) {
        const auto v = askVehicle(s, QStringLiteral("Zoneverplaatsing wagen"));
        if (!v)
            return true;
        QSqlQuery q = db().exec(QStringLiteral("select lsn_id, lsn_rit, lsn_wag_id from ritstaten where lsn_wag_id = :w"
                                               " and lsn_status = 0"),
                                {{QStringLiteral(":w"), v->wag_id}});
        if (!q.next()) {
            platform::information(s, QStringLiteral("Wagen is niet toegewezen aan opdracht"));
            return true;
        }
        const int lsn = q.value(0).toInt(), lastRide = q.value(1).toInt();
        q.finish();
        const auto zone = platform::askText(s, QStringLiteral("Zoneverplaatsing"), QStringLiteral("Zonenummer:"));
        if (zone && zone->trimmed().toInt() > 0) {
            platform::Transaction tx(db());
            db().exec(QStringLiteral("update ritstaten set lsn_taxizone_tijd = %1, lsn_taxizone = :z where lsn_id = :l"
                                     " and lsn_status = 0")
                          .arg(db().dialect().now()),
                      {{QStringLiteral(":z"), zone->trimmed().toInt()}, {QStringLiteral(":l"), lsn}});
            shell::LogTransactie(db(), user(), lsn, lastRide, v->wag_id, 0, 200, zone->trimmed());
            tx.commit();
        }
        return true;
    }
    if (key == QLatin1String("H") && view == 0) {
        customerBookings(s);
        return true;
    }
    if (key == QLatin1String("A") && view == 0) {
        // The distance and price calculator, as its command in the main window.
        QWidget *main = shell::host().mainWidget();
        QAction *calculator = main ? main->findChild<QAction *>(QStringLiteral("actAfstanden")) : nullptr;
        if (calculator && calculator->isEnabled())
            calculator->trigger();
        else if (!calculator)
            platform::serviceNotAvailable(s, QStringLiteral("afstanden en prijzen berekenen"));
        return true;
    }
    if (key == QLatin1String("+") && view == 0) {
        // The same as the route command of the screen, which checks the active route itself.
        if (QAction *take = s->action(QStringLiteral("Opnemenincombinatie")))
            take->trigger();
        return true;
    }
    if (key == QLatin1String("I") && view == 0) {
        streetPickup(s, ride ? ride->integer(QStringLiteral("pla_bdr_id")) : company());
        return true;
    }
    if (key == QLatin1String("M") && view == 0) {
        relocation(s, ride ? ride->integer(QStringLiteral("pla_bdr_id")) : company());
        return true;
    }
    if (!ride)
        return false;
    if (key == QLatin1String("-") && view == 0 && route > 0
        && ride->text(QStringLiteral("pla_status")) == QLatin1String("W")) {
        if (QAction *dissolve = s->action(QStringLiteral("Combinatieopheffen")))
            dissolve->trigger();
        return true;
    }
    if (key == QLatin1String("K") && view == 0) {
        shell::openWindow(shell::WindowIds::KlachtOpRit, QStringLiteral("Klachtenregistratie"), s,
                          QVariantMap{{QStringLiteral("rit"), rit},
                                      {QStringLiteral("debiteur"), ride->integer(QStringLiteral("pla_reiziger"))}});
        return true;
    }
    if (key == QLatin1String("T") && view == 0) {
        const int planned = ride->integer(QStringLiteral("pla_planning"));
        Toewijzen(s, rit, planned >= 1 ? planned : (vehicle ? vehicle->integer(QStringLiteral("wag_id")) : 0), route, false);
        return true;
    }
    if (key == QLatin1String("N") && view == 0) {
        const int planned = ride->integer(QStringLiteral("pla_planning"));
        Nazenden(s, rit, planned >= 1 ? planned : (vehicle ? vehicle->integer(QStringLiteral("wag_id")) : 0), route);
        return true;
    }
    if (key == QLatin1String("Q") && view == 0) {
        if (route > 0)
            return refuseRoute(), true;
        const QString planned = ride->text(QStringLiteral("pla_planning_kavri"));
        const auto v = askVehicle(s, QStringLiteral("Toewijzen en bestemmen"), planned == QLatin1String("0") ? QString() : planned);
        if (v && assignAndBoard(s, rit, route, v->wag_kavri, true)) {
            // A ride that was already driven keeps its own planned moment as the times.
            db().exec(QStringLiteral("update planning set pla_tijdstip_toewijzen = pla_datumtijd,"
                                     " pla_tijdstip_bestemmen = pla_datumtijd where pla_id = :id"),
                      {{QStringLiteral(":id"), rit}});
            s->dbAgendaLocatie = rit;
            s->UpdateAgenda();
        }
        return true;
    }
    if (key == QLatin1String("B") && view == 0)
        return typedVehicleRide(s, QStringLiteral("Bestemmen van een wagen"), QStringLiteral("T"),
                                QStringLiteral("Wagen is niet toegewezen aan opdracht"), boardRide), true;
    if (key == QLatin1String("V") && view == 0)
        return typedVehicleRide(s, QStringLiteral("Vrijmelden van een wagen"), QStringLiteral("K"),
                                QStringLiteral("Klant is nooit ingestapt in wagen"), completeRide), true;
    if (key == QLatin1String("D") && view == 0) {
        // The right of "In dienst nemen" is asked before the vehicle, as its menu item asks it.
        if (!shell::mayOpenWindow(shell::WindowIds::Indienstnemen))
            return true;
        const auto v = askVehicle(s, QStringLiteral("In dienst nemen van een wagen"));
        if (v) {
            shell::session().handOver.OvergenomenIndienstnemen = v->wag_id;
            shell::openWindow(shell::WindowIds::Indienstnemen, QStringLiteral("in dienst nemen"), s);
            s->UpdateWagens();
        }
        return true;
    }
    if (key == QLatin1String("C") && (view == 0 || view == 3)) {
        planDriver(*ride, choosePlannedDriver(s, ride->integer(QStringLiteral("pla_planning_chauffeur"))));
        s->UpdateAgenda();
        return true;
    }
    if (key == QLatin1String("W") && (view == 0 || view == 3)) {
        const auto text = platform::askText(s, QStringLiteral("Rit inplannen op wagen"), QStringLiteral("Wagennummer"));
        if (text) {
            planVehicle(*ride, text->trimmed().toInt(), s);
            s->UpdateAgenda();
        }
        return true;
    }
    if (key == QLatin1String("B") && view == 1)
        return currentRideTo(s, *ride, QStringLiteral("T"), boardRide), true;
    if (key == QLatin1String("V") && view == 2)
        return currentRideTo(s, *ride, QStringLiteral("K"), completeRide), true;
    return false;
}

class KeyCommands final : public QObject {
public:
    explicit KeyCommands(TFRittenscherm *screen) : QObject(screen), m_screen(screen) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text().toUpper();
            if (text.size() == 1 && (text.at(0).isLetter() || text == QLatin1String("+") || text == QLatin1String("-"))) {
                try {
                    rideListKey(m_screen, text);
                } catch (...) {
                    shell::handleException();
                }
            }
        }
        return QObject::eventFilter(watched, event);   // the key is not consumed
    }

private:
    TFRittenscherm *m_screen;
};


// A double click on a vehicle acts by its state; the second grid leaves out M, p and I.
void vehicleDoubleClicked(TFRittenscherm *s, bool firstGrid)
{
    const std::optional<RowData> v = s->currentVehicle();
    if (!v)
        return;
    const QString state = v->text(QStringLiteral("lsn_actie"));
    const int lsn = v->integer(QStringLiteral("lsn_id")), company = v->integer(QStringLiteral("lsn_bdr_id"));
    const int route = v->integer(QStringLiteral("pla_route"));
    const RideRef r{v->integer(QStringLiteral("lsn_rit")), lsn, v->integer(QStringLiteral("lsn_wag_id")), route, company};
    if (state == QLatin1String("R")) {
        if (platform::askYesNo(s, QStringLiteral("Wenst u de route volledig vrij te melden?"))
            && done(s, freeRoute(db(), lsn), kVehicleNotFree))
            recomputeSheet(db(), lsn, company);
        refreshByView(s);
    } else if (state == QLatin1String("B") || state == QLatin1String("L") || (firstGrid && state == QLatin1String("M"))) {
        if (QAction *assign = s->action(QStringLiteral("Toewijzenrit")); assign && assign->isEnabled())
            assign->trigger();
        recomputeSheet(db(), lsn, company);
        emit shell::session().sheetChanged(0);
    } else if (state == QLatin1String("P") || (firstGrid && state == QLatin1String("p"))) {
        if (done(s, tripsheets::stopBreak(db(), company, lsn), kVehicleNotFree)) {
            recomputeSheet(db(), lsn, company);
            if (firstGrid)
                shell::LogTransactie(db(), user(), lsn, 0, r.vehicle, 0, 44, QString());
        }
        s->UpdateWagens();
        emit shell::session().sheetChanged(0);
    } else if (state == QLatin1String("T") && route <= 0) {
        done(s, boardRide(db(), user(), r), kRideChanged);
        recomputeSheet(db(), lsn, company);
        refreshByView(s);
    } else if ((state == QLatin1String("K") || (firstGrid && state == QLatin1String("I"))) && route <= 0) {
        done(s, completeRide(db(), user(), r), kRideChanged);
        recomputeSheet(db(), lsn, company);
        refreshByView(s);
    }
}


// Runs `step` for every ride the list holds, each in its own error guard; then one refresh.
void forEveryListedRide(TFRittenscherm *s, const std::function<void(const RowData &)> &step)
{
    for (int r = 0; r < s->rides->rowCount(); ++r)
        guarded([&] { step(s->rides->row(r)); });
    s->UpdateAgenda();
}

void addPlanningMenus(TFRittenscherm *s)
{
    auto ride = [s] { return s->currentRide(); };
    auto vehicle = [s] { return s->currentVehicle(); };
    auto item = [s](QMenu *menu, const QString &caption, const QString &hint, std::function<void()> work) {
        QAction *a = menu->addAction(caption);
        a->setToolTip(hint);
        QObject::connect(a, &QAction::triggered, s, [work] { guarded(work); });
    };
    if (QMenu *vehicleMenu = menuOf(s, "Einddienstwagen")) {
        QMenu *planning = vehicleMenu->addMenu(QStringLiteral("Planning"));
        item(planning, QStringLiteral("Inplannen op actieve rit"), {}, [s, ride, vehicle] {
            const auto r = ride();
            const auto v = vehicle();
            if (!r || !v)
                return;
            planVehicleOnRide(db(), company(), r->integer(QStringLiteral("pla_id")), v->integer(QStringLiteral("wag_kavri")),
                              v->integer(QStringLiteral("wag_id")));
            s->UpdateAgenda();
        });
        item(planning, QStringLiteral("Planning verwijderen"), {}, [s, vehicle] {
            if (const auto v = vehicle()) {
                removeVehiclePlanning(db(), company(), v->integer(QStringLiteral("wag_id")));
                s->UpdateAgenda();
            }
        });
        item(vehicleMenu, QStringLiteral("In dienst nemen wagen"), QStringLiteral("In dienst nemen van een chauffeur"), [s] {
            shell::openWindow(shell::WindowIds::Indienstnemen, QStringLiteral("in dienst nemen"), s);
            s->UpdateWagens();
        });
        QMenu *pauses = menuOf(s, "Pauzestarten");
        item(pauses ? pauses : vehicleMenu, QStringLiteral("Wagens in pauze uit pauze halen"), {}, [s] {
            platform::MessageRequest m;
            m.kind = platform::MessageKind::Question;
            m.caption = QStringLiteral("Ritstaatverwerking");
            m.text = QStringLiteral("Wagens in pauze uit de pauze halen?");
            m.buttons = platform::Button::Yes | platform::Button::No;
            m.defaultButton = platform::Button::No;
            if (platform::showMessage(s, m) == platform::Button::Yes)
                endAllPauses(db(), company());
            s->UpdateWagens();
            emit shell::session().sheetChanged(0);
        });
        item(vehicleMenu, QStringLiteral("Vrije wagens uit dienst halen"), {}, [s] {
            platform::MessageRequest m;
            m.kind = platform::MessageKind::Question;
            m.caption = QStringLiteral("Ritstaatverwerking");
            m.text = QStringLiteral("Vrije wagens uit dienst halen?");
            m.buttons = platform::Button::Yes | platform::Button::No;
            m.defaultButton = platform::Button::No;
            if (platform::showMessage(s, m) == platform::Button::Yes)
                endFreeServices(db(), company());
            s->UpdateWagens();
            emit shell::session().sheetChanged(0);
        });
    }
    QMenu *rideMenu = menuOf(s, "Toonritinformatie");
    if (!rideMenu)
        return;
    auto rideId = [ride] { return ride() ? ride()->integer(QStringLiteral("pla_id")) : 0; };
    auto afterwards = [s, rideId](bool ok) {
        s->dbAgendaLocatie = rideId();
        if (ok)
            s->UpdateAgenda();
    };
    QMenu *automaticPlanning = rideMenu->addMenu(QStringLiteral("Automatische planning"));
    item(automaticPlanning, QStringLiteral("Rit nooit inplannen"), QStringLiteral("Ritopdracht nooit inplannen"),
         [rideId, afterwards] { if (rideId()) afterwards(setNeverPlan(db(), company(), rideId())); });
    // The side button of the vehicle planner; the refresh tick runs also without a ride.
    s->setHandler(QStringLiteral("SpeedButton16"), [s, rideId] {
        guarded([s, rideId] {
            if (rideId()) {
                toggleVehiclePlanner(db(), company(), rideId());
                s->UpdateAgenda();
            }
            s->UpdaterTimer();
        });
    });
    QMenu *automaticAssign = rideMenu->addMenu(QStringLiteral("Automatische toewijzing"));
    item(automaticAssign, QStringLiteral("Rit nooit toewijzen"), {},
         [rideId, afterwards] { if (rideId()) afterwards(setAutoAssign(db(), company(), rideId(), false)); });
    item(automaticAssign, QStringLiteral("Rit toewijzen"), {},
         [rideId, afterwards] { if (rideId()) afterwards(setAutoAssign(db(), company(), rideId(), true)); });
    QMenu *centralist = rideMenu->addMenu(QStringLiteral("Automatische centralist"));
    for (const auto &[caption, done] : {std::pair{"Rit verwijderen bij automatische centralist", true},
                                        std::pair{"Rit activeren bij automatische centralist", false}}) {
        const bool d = done;
        item(centralist, QString::fromUtf8(caption), {}, [ride, afterwards, d] {
            if (const auto r = ride())
                afterwards(setCentralistDone(db(), company(), r->integer(QStringLiteral("pla_id")),
                                             r->integer(QStringLiteral("pla_route")), d));
        });
    }
    // The conversions of the whole list, in the menu of "CHAUFFEUR OF WAGEN VOORSTEL".
    QMenu *proposals = s->findChild<QMenu *>(QStringLiteral("AdvPopupVoorstel"));
    item(proposals, QStringLiteral("Wagenplanning omzetten voor de volledige selectie"), {}, [s] {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Question;
        m.caption = QStringLiteral("Plannen wagen");
        m.text = QStringLiteral("Planning aanpassen voor de volledige selectie?");
        m.buttons = platform::Button::Yes | platform::Button::No;
        m.defaultButton = platform::Button::No;
        if (platform::showMessage(s, m) != platform::Button::Yes)
            return;
        const auto text = platform::askText(s, QStringLiteral("Rit inplannen op wagen"), QStringLiteral("Wagennummer"));
        if (!text)
            return;
        const int number = text->trimmed().toInt();
        forEveryListedRide(s, [s, number](const RowData &r) { planVehicle(r, number, s); });
    });
    item(proposals, QStringLiteral("Chauffeursplanning omzetten voor de volledige selectie"), {}, [s] {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Question;
        m.caption = QStringLiteral("Plannen chauffeur");
        m.text = QStringLiteral("Planning aanpassen voor de volledige selectie?");
        m.buttons = platform::Button::Yes | platform::Button::No;
        m.defaultButton = platform::Button::No;
        if (platform::showMessage(s, m) != platform::Button::Yes)
            return;
        const int driver = choosePlannedDriver(s, 0);
        if (driver <= 0)
            return;
        forEveryListedRide(s, [driver](const RowData &r) { planDriver(r, driver); });
    });
}

// "Rit koppelen aan een ritstaat": a ride driven outside dispatch, planned on a vehicle, is
// booked onto a trip sheet of that vehicle.
void bookRideOnSheet(TFRittenscherm *s, const std::optional<RowData> &ride)
{
    QWidget *main = shell::host().mainWidget();
    const QAction *tripSheets = main ? main->findChild<QAction *>(QStringLiteral("actRitstaten")) : nullptr;
    if (tripSheets && !tripSheets->isEnabled()) {
        shell::host().ZorvanPOPUP(QStringLiteral("Rechtenprobleem"), QStringLiteral("Onvoldoende rechten om deze functie te gebruiken"));
        return;
    }
    if (!ride)
        return;
    if (ride->integer(QStringLiteral("pla_planning_kavri")) == 0) {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Information;
        m.caption = QStringLiteral("Afgewezen opdracht");
        m.text = QStringLiteral("Functie niet toegestaan:\r\n\r\nRit of route moet ingepland zijn op een wagen. \r\n\r\n"
                                "De ritstaat kan niet worden aangemaakt op basis van een of meer ontbrekende gegevens."
                                " Gebruik de W functie om wagen te plannen.");
        platform::showMessage(s, m);
        return;
    }
    tripsheets::RideToBook b;
    b.Ritnummer = ride->integer(QStringLiteral("pla_id"));
    b.Route = ride->integer(QStringLiteral("pla_route"));
    b.Wagen = ride->integer(QStringLiteral("pla_planning_kavri"));
    b.Chauffeur = ride->integer(QStringLiteral("pla_planning_chauffeur"));
    b.Aanvang = ride->moment(QStringLiteral("pla_datumtijd"));
    b.Einde = QDateTime(b.Aanvang.date(), ride->moment(QStringLiteral("pla_tijdstip_locatie")).time());
    s->dbAgendaLocatie = b.Ritnummer;
    if (tripsheets::openBookRide(s, b))
        s->UpdaterTimer();
    s->UpdateAgenda();
}

} // namespace

void wireDispatchScreen(TFRittenscherm &screen)
{
    TFRittenscherm *s = &screen;
    auto ride = [s] { return s->currentRide(); };
    auto vehicle = [s] { return s->currentVehicle(); };
    auto handle = [s](const char *name, std::function<void()> work) {
        s->setHandler(QString::fromLatin1(name), [work] { guarded(work); });
    };
    auto assignCurrent = [s, ride, vehicle] {
        const auto r = ride();
        if (!r)
            return;
        Toewijzen(s, r->integer(QStringLiteral("pla_id")), vehicle() ? vehicle()->integer(QStringLiteral("wag_id")) : 0,
                  r->integer(QStringLiteral("pla_route")), false);
    };
    handle("Toewijzenrit", assignCurrent);
    handle("actToewijzenaanWagen", assignCurrent);
    handle("Rittoewijzen", [s, vehicle, assignCurrent] {
        const auto v = vehicle();
        assignCurrent();
        if (v)
            recomputeSheet(db(), v->integer(QStringLiteral("lsn_id")), v->integer(QStringLiteral("lsn_bdr_id")));
        s->UpdateWagens();
    });
    for (const auto &[name, complete] : {std::pair{"Rittoewijzenenmeteenbestemmen", false},
                                         std::pair{"Ritbestemmenenvrijmelden", true}}) {
        const bool c = complete;
        handle(name, [s, ride, vehicle, c] {
            const auto r = ride();
            const auto v = vehicle();
            if (!r || !v)
                return;
            if (assignAndBoard(s, r->integer(QStringLiteral("pla_id")), r->integer(QStringLiteral("pla_route")),
                               v->integer(QStringLiteral("wag_kavri")), c)) {
                s->dbAgendaLocatie = r->integer(QStringLiteral("pla_id"));
                s->UpdateAgenda();
            }
        });
    }
    handle("OngedaanToewijzing", [s] { undoFromDialog(s, 0); });
    handle("Ongedaanmakentoewijzing1", [s] { undoFromDialog(s, 0); });
    handle("actOngedaanMaken", [s, ride] {
        const auto r = ride();
        if (!r)
            return;
        // The ride picked in the list is undone on its own terms: the undo dialog's last
        // choice (a ride taken out of a route) does not carry over to it.
        undoRide(s, {r->integer(QStringLiteral("pla_id")), r->integer(QStringLiteral("pla_lsn")),
                     r->integer(QStringLiteral("pla_wagen")), r->integer(QStringLiteral("pla_route")),
                     r->integer(QStringLiteral("pla_bdr_id")), false, user()});
        s->dbAgendaLocatie = r->integer(QStringLiteral("pla_id"));
        s->UpdateAgenda();
    });
    handle("RitAfboeken", [s, ride] { bookRideOnSheet(s, ride()); });
    // "Loosmelden ritopdracht": the assigned rides of every vehicle to choose from.
    handle("actLoosmelden", [s] { noShowFromPicker(s, 0); });
    handle("BestemmenRit", [s, ride] {
        const auto r = ride();
        if (!r)
            return;
        done(s, boardRideQuietly(db(), {r->integer(QStringLiteral("pla_id")), r->integer(QStringLiteral("pla_lsn")), 0, 0,
                                        r->integer(QStringLiteral("pla_bdr_id"))}),
             kRideChanged);
        refreshByView(s);
    });
    handle("VrijmeldenRit", [s, vehicle] {
        const auto v = vehicle();
        if (!v || v->integer(QStringLiteral("pla_wagen")) <= 0 || v->integer(QStringLiteral("pla_lsn")) <= 0)
            return;
        done(s, completeRideQuietly(db(), {v->integer(QStringLiteral("pla_id")), v->integer(QStringLiteral("pla_lsn")), 0, 0,
                                           v->integer(QStringLiteral("lsn_bdr_id"))},
                                    s->myAgendaKnop == 1 || s->myAgendaKnop == 3),
             kRideChanged);
        refreshByView(s);
    });
    const auto boardVehicleRide = [s, vehicle] {
        const auto v = vehicle();
        if (!v)
            return;
        done(s, boardRideQuietly(db(), {v->integer(QStringLiteral("pla_id")), v->integer(QStringLiteral("pla_lsn")), 0, 0,
                                        v->integer(QStringLiteral("lsn_bdr_id"))}),
             kRideChanged);
        recomputeSheet(db(), v->integer(QStringLiteral("lsn_id")), v->integer(QStringLiteral("lsn_bdr_id")));
        s->UpdateAgenda();
    };
    handle("Ritbestemmen", boardVehicleRide);
    handle("Ritbestemmen2", boardVehicleRide);
    const auto completeVehicleRide = [s, vehicle] {
        const auto v = vehicle();
        if (!v)
            return;
        const RideRef r = rideOfVehicleRow(*v);
        done(s, completeRide(db(), user(), r), kRideChanged);
        recomputeSheet(db(), r.lsn, r.company);
        refreshByView(s);
    };
    handle("Ritvrijmelden", completeVehicleRide);
    handle("Ritvrijmelden2", completeVehicleRide);
    handle("Vrijnaverplaatsing", [s, vehicle] {
        const auto v = vehicle();
        if (!v)
            return;
        const RideRef r = rideOfVehicleRow(*v);
        if (done(s, freeAfterRelocation(db(), user(), r), kVehicleNotFree))
            recomputeSheet(db(), r.lsn, r.company);
        s->UpdateWagens();
    });
    handle("Vrijmeldenforceren", [s, vehicle] {
        const auto v = vehicle();
        if (!v)
            return;
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Question;
        m.caption = QStringLiteral("Controle wagenstatus");
        m.text = QStringLiteral("Wenst u de wagen beschikbaar te maken?");
        m.buttons = platform::Button::Yes | platform::Button::No;
        m.defaultButton = platform::Button::No;
        if (platform::showMessage(s, m) != platform::Button::Yes)
            return;
        RideRef r = rideOfVehicleRow(*v);
        r.route = v->integer(QStringLiteral("lsn_route"));
        done(s, forceVehicleFree(db(), user(), r, v->integer(QStringLiteral("lsn_chf_id"))), kVehicleNotFree);
        refreshByView(s);
    });
    handle("Ritnazenden", [s, ride, vehicle] {
        const auto r = ride();
        const auto v = vehicle();
        if (!r || !v)
            return;
        if (r->integer(QStringLiteral("pla_route")) >= 1) {
            platform::warning(s, QString::fromLatin1(kNoRouteResend), QStringLiteral("Controle gegevens"));
            return;
        }
        ResendRequest rq;
        rq.ride = r->integer(QStringLiteral("pla_id"));
        rq.vehicle = v->integer(QStringLiteral("lsn_wag_id"));
        rq.wagDatId = v->integer(QStringLiteral("wag_dat_id"));
        rq.company = r->integer(QStringLiteral("pla_bdr_id"));
        rq.owner = r->text(QStringLiteral("pla_eigenaar"));
        rq.fromVehicleMenu = true;
        if (!resendRide(db(), rq))
            platform::warning(s, QStringLiteral("De rit werd niet opnieuw verzonden: ze is niet (meer) toegewezen of de"
                                                " wagen heeft geen open dienst."),
                              QStringLiteral("Controle gegevens"));
        s->dbAgendaLocatie = rq.ride;
        s->UpdateAgenda();
    });
    handle("actInstappen", [s, ride] {
        const auto r = ride();
        if (!r)
            return;
        s->Actierit = r->integer(QStringLiteral("pla_id"));
        s->ActieLSN = r->integer(QStringLiteral("pla_lsn"));
        s->Actiewagen = r->integer(QStringLiteral("pla_wagen"));
        s->ActieRoute = r->integer(QStringLiteral("pla_route"));
        done(s, boardAtPickup(db(), {s->Actierit, s->ActieLSN, s->Actiewagen, s->ActieRoute, r->integer(QStringLiteral("pla_bdr_id"))}),
             kRideChanged);
        refreshByView(s);
    });
    handle("actKlantStaptUit", [s, ride] {
        const auto r = ride();
        if (!r)
            return;
        const RideRef ref{r->integer(QStringLiteral("pla_id")), r->integer(QStringLiteral("pla_lsn")),
                          r->integer(QStringLiteral("pla_wagen")), r->integer(QStringLiteral("pla_route")),
                          r->integer(QStringLiteral("pla_bdr_id"))};
        if (done(s, completeRide(db(), user(), ref), kRideChanged))
            recomputeSheet(db(), ref.lsn, ref.company);
        s->dbAgendaLocatie = r->integer(QStringLiteral("pla_id"));
        refreshByView(s);
    });
    // The vehicle list's service commands: each acts only on a vehicle still in the state
    // the list showed (the trip sheets test it in the statement) and says so otherwise.
    auto serviceCommand = [s, vehicle](const std::function<bool(int, int)> &step) {
        const auto v = vehicle();
        if (!v)
            return false;
        const int lsn = v->integer(QStringLiteral("lsn_id")), firm = v->integer(QStringLiteral("lsn_bdr_id"));
        const bool ok = done(s, step(firm, lsn), kVehicleNotFree);
        if (ok)
            recomputeSheet(db(), lsn, firm);
        s->UpdateWagens();
        emit shell::session().sheetChanged(0);
        return ok;
    };
    auto pauseCommand = [serviceCommand](bool available) {
        serviceCommand([available](int firm, int lsn) { return tripsheets::startBreak(db(), firm, lsn, available); });
    };
    handle("Pauzestarten", [pauseCommand] { pauseCommand(false); });
    handle("Pauzestarten2", [pauseCommand] { pauseCommand(false); });
    handle("Pauzestartenbeschikbaar", [pauseCommand] { pauseCommand(true); });
    // The menu items and the buttons of the page "Wagens" do the same.
    const auto stopPause = [serviceCommand] {
        serviceCommand([](int firm, int lsn) { return tripsheets::stopBreak(db(), firm, lsn); });
    };
    handle("Pauzestoppen", stopPause);
    handle("Pauzestoppen2", stopPause);
    const auto endOfService = [serviceCommand] {
        serviceCommand([](int firm, int lsn) { return tripsheets::endService(db(), firm, lsn); });
    };
    handle("Einddienstwagen", endOfService);
    handle("Einddienst2", endOfService);
    // "Rit loosmelden": the vehicle's assigned rides to choose from, then the no-show.
    const auto noShow = [s, vehicle] {
        if (const auto v = vehicle())
            if (!LoosmeldenViaAutomaat(s, v->integer(QStringLiteral("lsn_wag_id"))))
                s->UpdateAgenda();
    };
    handle("Ritloosmelden1", noShow);
    handle("Ritloosmelden2", noShow);
    handle("Uitdienstnemen", [s, serviceCommand] {
        if (platform::askYesNo(s, QStringLiteral("Wenst u de chauffeur uit dienst te halen?")))
            serviceCommand([](int firm, int lsn) { return tripsheets::endService(db(), firm, lsn, false); });
    });
    handle("Wisselenvanwagen", [s, vehicle, serviceCommand] {
        const auto v = vehicle();
        // The switch ends the service only when the user may start the next one.
        if (!v || !shell::mayOpenWindow(shell::WindowIds::Indienstnemen)
            || !serviceCommand([](int firm, int lsn) { return tripsheets::endService(db(), firm, lsn); }))
            return;
        shell::session().handOver.OvergenomenIndienstnemenChauffeur = v->integer(QStringLiteral("lsn_chf_id"));
        shell::openWindow(shell::WindowIds::Indienstnemen, QStringLiteral("in dienst nemen"), s);
        s->UpdateWagens();
        emit shell::session().sheetChanged(0);
    });
    // "Verplaatsen (rit)" of the vehicle list: the relocation of the listed vehicle.
    handle("Verplaatsenrit", [s, ride, vehicle] {
        const auto v = vehicle();
        if (!v)
            return;
        if (const auto found = fleet::vehicle(db(), v->integer(QStringLiteral("lsn_bdr_id")),
                                              v->integer(QStringLiteral("lsn_wag_id"))))
            relocateVehicle(s, ride() ? ride()->integer(QStringLiteral("pla_bdr_id")) : company(), *found);
    });
    handle("SpeedButton10", [s, ride] {
        if (const auto r = ride())
            openAutomaticAssignment(s, r->integer(QStringLiteral("pla_id")));
    });
    if (s->dbAgenda)
        s->dbAgenda->installEventFilter(new KeyCommands(s));
    addPlanningMenus(s);
    wireRideChanges(screen);
    if (s->DBGridWagens)
        QObject::connect(s->DBGridWagens, &QTableView::doubleClicked, s,
                         [s] { guarded([s] { vehicleDoubleClicked(s, true); }); });
    if (s->DBGrid1Wagens)
        QObject::connect(s->DBGrid1Wagens, &QTableView::doubleClicked, s,
                         [s] { guarded([s] { vehicleDoubleClicked(s, false); }); });
}

} // namespace dispatch
