// The dispatch screen's commands that change a ride outside its states: copies, return rides
// and splits, time and planning changes, noted rides, deletion, route membership, and the
// vehicle and driver proposals.
#include "frmKopieRitOpdracht.h"
#include "frmProposals.h"
#include "screencommands.h"
#include "services.h"

#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <dispatch/routeops.h>
#include <intake/geo/services.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/procedures.h>
#include <platform/prompts.h>

#include <QAction>
#include <QDateTime>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

namespace dispatch {

namespace {

bool ask(QWidget *parent, const QString &text, const QString &caption, bool defaultYes = true)
{
    return platform::askYesNo(parent, text, caption, defaultYes);
}

void refused(QWidget *parent, const char *why, const QString &caption = QStringLiteral("Controle gegevens"))
{
    platform::warning(parent, QString::fromUtf8(why), caption);
}

std::optional<RowData> currentOf(QTableView *grid, ListModel *model)
{
    if (!grid || !model)
        return std::nullopt;
    const int row = grid->currentIndex().row();
    if (row < 0 || row >= model->rowCount())
        return std::nullopt;
    return model->row(row);
}

int id(const RowData &r) { return r.integer(QStringLiteral("pla_id")); }

// The copy window on a copy just made; the list follows afterwards.
void showCopyWindow(TFRittenscherm *s, int copy)
{
    if (copy <= 0)
        return;
    TFKopieRitOpdracht window(copy, s);
    window.exec();
}

void copyCommand(TFRittenscherm *s)
{
    const auto r = s->currentRide();
    if (!r || !ask(s, QStringLiteral("Wenst u een kopie aan te maken van de rit?"), QStringLiteral("Kopie maken van de rit")))
        return;
    const int copy = copyRideWithViaPoints(screenDb(), screenCompany(), screenUser(), id(*r));
    if (copy <= 0)
        refused(s, kRideChanged);
    showCopyWindow(s, copy);
    s->UpdateAgenda();
}

void returnCommand(TFRittenscherm *s)
{
    const auto r = s->currentRide();
    if (!r)
        return;
    if (r->integer(QStringLiteral("pla_via")) == 1)
        return refused(s, kNoReturnWithVia, QStringLiteral("Controle"));
    if (!ask(s, QStringLiteral("Wenst u retour aan te maken van rit?"), QStringLiteral("Retourrit aanmaken")))
        return;
    const int back = makeReturnRide(screenDb(), screenCompany(), screenUser(), id(*r));
    if (back <= 0)
        refused(s, kRideChanged);
    showCopyWindow(s, back);
    s->UpdateAgenda();
}

void splitCommand(TFRittenscherm *s)
{
    const auto r = s->currentRide();
    if (!r)
        return;
    QString kind = r->text(QStringLiteral("pla_soortwagen"));
    if (!ask(s, QStringLiteral("Wenst u de rit %1  te splitsen?").arg(id(*r)), QStringLiteral("Splitsen van een ritopdracht")))
        return;
    if ((kind == QLatin1String("B") || kind == QLatin1String("R"))
        && ask(s, QStringLiteral("Wenst u de de bus om te zetten in een taxi?"), QStringLiteral("Omzetten wagensoort"), false))
        kind = QStringLiteral("T");
    if (splitRide(screenDb(), screenCompany(), id(*r), kind) <= 0)
        refused(s, kRideChanged);
    s->UpdateAgenda();
}

void warehouseSplitCommand(TFRittenscherm *s)
{
    const auto r = s->currentRide();
    if (!r)
        return;
    if (!ask(s, QStringLiteral("Rit %1 via centraal magazijn splitsen?").arg(id(*r)), QStringLiteral("Splitsen van een ritopdracht")))
        return;
    if (splitViaWarehouse(screenDb(), screenCompany(), id(*r), QDateTime::currentDateTime(), intake::roadLegBetween) <= 0)
        refused(s, kRideChanged);
    s->UpdateAgenda();
}

// The ride request form on an existing ride; the list follows when the form saved.
void changeInRequestForm(TFRittenscherm *s, int ride, bool refresh)
{
    shell::session().handOver.isHistorieRit = false;
    bool saved = false;
    const QMetaObject::Connection listening =
        QObject::connect(&shell::session(), &shell::Session::ridesChanged, s, [&saved](int) { saved = true; });
    shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("ritaanvraag"), s, ride);
    QObject::disconnect(listening);
    if (refresh && saved) {
        s->dbAgendaLocatie = ride;
        s->UpdateAgenda();
    }
}

void deleteRide(TFRittenscherm *s, const RowData &r)
{
    const int route = r.integer(QStringLiteral("pla_route"));
    if (route <= 0) {
        shell::openWindow(shell::WindowIds::VerwijderenRitopdracht, QStringLiteral("verwijderen ritopdracht"), s, id(r));
        s->UpdateAgenda();
        return;
    }
    const auto reason = platform::askText(s, QStringLiteral("Verwijderen van een route"), QStringLiteral("Voer de reden in:"));
    if (!reason || reason->trimmed().isEmpty())
        return;
    platform::MessageRequest m;
    m.kind = platform::MessageKind::Warning;
    m.caption = QStringLiteral("Verwijderen van een route");
    m.text = QStringLiteral("Wenst u de route te verwijderen naar de historie?");
    m.buttons = platform::Button::Yes | platform::Button::No;
    m.defaultButton = platform::Button::No;
    if (platform::showMessage(s, m) != platform::Button::Yes)
        return;
    // The whole route goes to the history at once, or nothing of it when a ride is under way.
    int deleted = 0;
    try {
        deleted = platform::callProcedure(screenDb(), QStringLiteral("PROC_ROUTEVERWIJDEREN"),
                                          {{QStringLiteral("route"), route},
                                           {QStringLiteral("reden"), reason->trimmed().toUpper()},
                                           {QStringLiteral("gebruiker"), screenUser()},
                                           {QStringLiteral("bedrijf"), screenCompany()}})
                      .toInt();
    } catch (...) {
        return void(platform::handleException(s));
    }
    if (deleted <= 0)
        refused(s, kRideChanged);
    s->UpdateAgenda();
}

// "Verplaatsen" on the route tab: the ride to another waiting route of the company.
void moveRideToRoute(TFRittenscherm *s)
{
    const auto r = currentOf(s->routeGrid, s->routeRides);
    if (!r)
        return;
    const int ride = id(*r);
    const int oldRoute = r->integer(QStringLiteral("pla_route"));
    s->dbAgendaLocatie = ride;
    if (!ask(s, QStringLiteral("Wenst u de rit %1 te verplaatsen?").arg(ride), QStringLiteral("Onderdeel verplaatsen"), false))
        return;
    QSqlQuery q = screenDb().exec(QStringLiteral("select pla_route, pla_ophstraat, pla_ophstad, pla_ophnummer, pla_besstraat,"
                                           " pla_bestnummer, pla_beststad from planning where pla_van = 1 and pla_route > 0"
                                           " and pla_status = 'W' and pla_bdr_id = :c and pla_route <> :old"
                                           " order by pla_datumtijd"),
                            {{QStringLiteral(":c"), screenCompany()}, {QStringLiteral(":old"), oldRoute}});
    QStringList items;
    QList<int> routes;
    while (q.next()) {
        routes << q.value(0).toInt();
        items << QStringLiteral("%1 %2 %3 > %4 %5 %6 (%7)")
                     .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                          q.value(5).toString(), q.value(6).toString(), q.value(0).toString());
    }
    q.finish();
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken route voor verplaatsing");
    request.prompt = QStringLiteral("Selecteer de route");
    request.items = items;
    const auto chosen = platform::askItem(s, request);
    // Both routes are numbered again in the move itself.
    if (chosen && items.contains(*chosen)
        && !moveToRoute(screenDb(), screenCompany(), ride, oldRoute, routes.value(int(items.indexOf(*chosen)))))
        refused(s, kRideChanged);
    s->UpdateAgenda();
}

void removeRideFromRoute(TFRittenscherm *s)
{
    const auto held = s->currentRide();
    const auto r = currentOf(s->routeGrid, s->routeRides);
    if (!r)
        return;
    s->dbAgendaLocatie = held ? id(*held) : 0;
    if (!ask(s, QStringLiteral("Wenst u de rit %1 uit de route te halen?").arg(id(*r)), QStringLiteral("Onderdeel verwijderen"),
             false))
        return;
    const int route = r->integer(QStringLiteral("pla_route"));
    if (!removeFromRoute(screenDb(), screenCompany(), id(*r), route))
        refused(s, kRideChanged);
    s->UpdateAgenda();
}

// The depot proposal of the proposal menu: the chosen vehicle planned on the ride or route.
void depotProposal(TFRittenscherm *s, int soort, bool app)
{
    const auto r = s->currentRide();
    if (!r)
        return;
    const int ride = id(*r), route = r->integer(QStringLiteral("pla_route"));
    const Passengers p = passengersOf(screenDb(), screenCompany(), ride, route);
    const ChosenVehicle chosen = TFDichtWagenStalling(s, ride, p.walkers, p.wheelchair, soort);
    // A vehicle without a current inspection is not planned.
    if (chosen.kavri <= 0 || chosen.id <= 0)
        return;
    s->dbAgendaLocatie = ride;
    if (!planDepotVehicle(screenDb(), screenCompany(), screenUser(), ride, route, chosen.kavri, chosen.id, app))
        refused(s, kRideChanged);
    s->UpdateAgenda();
}

void driverProposal(TFRittenscherm *s, bool fromPickup)
{
    const auto r = s->currentRide();
    if (!r)
        return;
    const QString from = fromPickup ? QStringLiteral("%1 %2 %3").arg(r->text(QStringLiteral("pla_ophstraat")),
                                                                     r->text(QStringLiteral("pla_ophnummer")),
                                                                     r->text(QStringLiteral("pla_ophstad")))
                                    : QStringLiteral("%1 %2 %3").arg(r->text(QStringLiteral("pla_besstraat")),
                                                                     r->text(QStringLiteral("pla_bestnummer")),
                                                                     r->text(QStringLiteral("pla_beststad")));
    const QString postcode = screenDb().scalar(QStringLiteral("select %1 from planning where pla_id = :r")
                                             .arg(fromPickup ? QStringLiteral("pla_ophpostcode") : QStringLiteral("pla_bestpostcode")),
                                         {{QStringLiteral(":r"), id(*r)}})
                                 .toString();
    TFDichtChauffeur dialog(id(*r), r->integer(QStringLiteral("pla_route")), from, postcode,
                            r->moment(QStringLiteral("pla_datumtijd")), s);
    dialog.exec();
}

void ZoekDichtbij(TFRittenscherm *s)
{
    s->Nearby->setText(QStringLiteral("????"));
    const auto r = s->currentRide();
    if (!r)
        return;
    const int kavri = nearestVehicleByGps(screenDb(), screenCompany(), r->number(QStringLiteral("pla_oph_latitude")),
                                          r->number(QStringLiteral("pla_oph_longitude")));
    if (kavri > 0)
        s->Nearby->setText(QString::number(kavri));
}

void nearbyClick(TFRittenscherm *s)
{
    bool ok = false;
    const int kavri = s->Nearby->text().toInt(&ok);
    if (!ok)
        return;
    QSqlQuery q = screenDb().exec(QStringLiteral("select wag_latitude, wag_longitude, wag_zoeker from wagens where wag_latitude <> 0"
                                                 " and wag_longitude <> 0 and wag_actief = 1 and wag_kavri = :k"
                                                 " and wag_bdr_id = :c"),
                                  {{QStringLiteral(":k"), kavri}, {QStringLiteral(":c"), screenCompany()}});
    if (!q.next())
        return platform::information(s, QStringLiteral("Van deze wagen zijn geen GPS gegevens bekend"),
                                     QStringLiteral("GPS locatie per wagen"));
    // The vehicle's last position in the ride intake's location window.
    const auto coordinate = [](const QVariant &v) { return v.toString().replace(QLatin1Char(','), QLatin1Char('.')); };
    const QStringList value{QStringLiteral("LOCATIE WAGEN ") + q.value(2).toString(),
                            shell::session().constants().text(QStringLiteral("con_map_center")),
                            QLatin1Char('\'') + coordinate(q.value(0)) + QLatin1Char(' ') + coordinate(q.value(1)) +
                                QLatin1Char('\'')};
    q.finish();
    shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("locatie wagen op de kaart"), s, value);
}

// A new ride at a fixed address of the company: its pickup and its description as remark and
// traveller, in the ride request form.
void rideAtFixedAddress(TFRittenscherm *s, const QString &where, const QVariantMap &binds)
{
    QSqlQuery q = screenDb().exec(QStringLiteral("select vas_straat, vas_nummer, vas_stad, vas_postcode, vas_opmerking"
                                           " from vasteadressen where vas_bdr_id = :c and vas_actief = 1 and ")
                                + where + QStringLiteral(" order by vas_opmerking"),
                            binds);
    if (!q.next())
        return platform::warning(s, QStringLiteral("Ongeldige code vast adres, probeer opnieuw"));
    QVariantMap values{{QStringLiteral("pla_ophstraat"), q.value(0)}, {QStringLiteral("pla_ophnummer"), q.value(1)},
                       {QStringLiteral("pla_ophstad"), q.value(2)},   {QStringLiteral("pla_ophpostcode"), q.value(3)},
                       {QStringLiteral("pla_opmerking"), q.value(4)}, {QStringLiteral("pla_naam_reiziger"), q.value(4)}};
    q.finish();
    shell::session().handOver.isHistorieRit = false;
    shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("ritaanvraag"), s,
                      QVariantList{QStringLiteral("Ritaanvraag vast adres"), values});
}

void fixedAddressByCode(TFRittenscherm *s)
{
    const auto text = platform::askText(s, QStringLiteral("Ritaanvraag vast adres"), QStringLiteral("Code vast adres: "));
    if (!text)
        return;
    bool ok = false;
    const int code = text->trimmed().toInt(&ok);
    if (!ok || code == 0)
        return platform::warning(s, QStringLiteral("Ongeldige code vast adres, probeer opnieuw"));
    rideAtFixedAddress(s, QStringLiteral("vas_code = :code"), {{QStringLiteral(":c"), screenCompany()}, {QStringLiteral(":code"), code}});
}

void fixedAddressFromList(TFRittenscherm *s)
{
    QSqlQuery q = screenDb().exec(QStringLiteral("select vas_id, vas_opmerking from vasteadressen where vas_bdr_id = :c"
                                           " and vas_actief = 1 order by vas_opmerking"),
                            {{QStringLiteral(":c"), screenCompany()}});
    QStringList items;
    QList<int> keys;
    while (q.next()) {
        keys << q.value(0).toInt();
        items << q.value(1).toString();
    }
    q.finish();
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken naar vast adres");
    request.prompt = QStringLiteral("Voer omschrijving in");
    request.items = items;
    const auto chosen = platform::askItemRow(s, request);
    if (!chosen)
        return;
    rideAtFixedAddress(s, QStringLiteral("vas_id = :id"),
                       {{QStringLiteral(":c"), screenCompany()}, {QStringLiteral(":id"), keys.value(int(*chosen))}});
    s->UpdateAgenda();
}

QAction *item(TFRittenscherm *s, QMenu *menu, const QString &caption, const QString &hint, std::function<void()> work)
{
    QAction *a = menu->addAction(caption);
    a->setToolTip(hint);
    QObject::connect(a, &QAction::triggered, s, [work] { guarded(work); });
    return a;
}

} // namespace

void wireRideChanges(TFRittenscherm &screen)
{
    TFRittenscherm *s = &screen;
    auto handle = [s](const char *name, std::function<void()> work) {
        s->setHandler(QString::fromLatin1(name), [work] { guarded(work); });
    };
    handle("Kopieerrit", [s] { copyCommand(s); });
    handle("Retourrit", [s] { returnCommand(s); });
    handle("Splitsritaanvraagtweedeopdracht", [s] { splitCommand(s); });
    handle("Splitsritaanvraagviacentraalmagazijn", [s] { warehouseSplitCommand(s); });
    handle("Ritomzettennaarhuidigtijdstip", [s] {
        const auto r = s->currentRide();
        if (!r || !ask(s, QStringLiteral("Wenst u het tijdstip van rit %1  om te zetten?").arg(id(*r)),
                       QStringLiteral("Bevestiging")))
            return;
        if (!moveToNow(screenDb(), screenCompany(), screenUser(), id(*r)))
            refused(s, kRideChanged);
        s->dbAgendaLocatie = id(*r);
        s->UpdateAgenda();
    });
    handle("Omzettennaareennoteerrit", [s] {
        const auto r = s->currentRide();
        if (!r || !ask(s, QStringLiteral("Wenst u een noteerrit te maken van deze rit?"), QStringLiteral("Bevestiging")))
            return;
        s->naarNoteerrit = id(*r);
        if (!toNotedRide(screenDb(), screenCompany(), screenUser(), id(*r)))
            refused(s, kRideChanged);
        else
            shell::openWindow(shell::WindowIds::NTRTijdstippen, QStringLiteral("onderhoud tijdstippen noteerrit"), s, id(*r));
        s->UpdateAgenda();
    });
    handle("Verwijderenritopdracht", [s] {
        if (const auto r = s->currentRide())
            deleteRide(s, *r);
    });
    handle("Verwijderenvanderitopdracht", [s] {
        const auto r = currentOf(s->DBGrid1, s->searchResults);
        if (!r)
            return;
        if (r->text(QStringLiteral("pla_status")) != QLatin1String("W"))
            return refused(s, "Status van de rit staat verwijderen niet meer toe (reeds in historie)");
        deleteRide(s, *r);
    });
    handle("Wijzigenvanderitopdracht", [s] {
        const auto r = currentOf(s->DBGrid1, s->searchResults);
        if (!r)
            return;
        if (r->text(QStringLiteral("pla_status")) != QLatin1String("W"))
            return refused(s, "Status van de rit staat wijzigen niet meer toe (reeds in historie)");
        if (s->myAgendaKnop == 0)
            changeInRequestForm(s, id(*r), false);
    });
    handle("Verplaatsennaardeagenda", [s] {
        const auto r = currentOf(s->DBGrid1, s->searchResults);
        if (!r)
            return;
        const QString status = r->text(QStringLiteral("pla_status"));
        if (status == QLatin1String("W"))
            return refused(s, kAlreadyInAgenda);
        if (!ask(s, QStringLiteral("Rit verplaatsen naar de centrale agenda?"), QStringLiteral("Controle gegevens"), false))
            return;
        if (!backToAgenda(screenDb(), screenCompany(), screenUser(), id(*r), status))
            refused(s, kRideChanged);
    });
    handle("BtnExport", [s] { moveRideToRoute(s); });
    handle("BtnDeleteRecord", [s] { removeRideFromRoute(s); });
    // "Standaard reiziger": the base travellers of the ride's standing ride into its route.
    handle("BtnChangeOptions1", [s] {
        const auto r = currentOf(s->routeGrid, s->routeRides);
        if (!r)
            return;
        QSqlQuery q = screenDb().exec(QStringLiteral("select pla_ntr, pla_soortvervoer from planning where pla_id = :id"),
                                      {{QStringLiteral(":id"), id(*r)}});
        if (!q.next())
            return;
        shell::openWindow(shell::WindowIds::SelecteerBasisReizigers, QStringLiteral("standaard reiziger"), s,
                          QVariantMap{{QStringLiteral("rit"), id(*r)}, {QStringLiteral("ntr"), q.value(0)},
                                      {QStringLiteral("sv"), q.value(1)}});
    });

    // The nearest vehicle by GPS follows every click on a ride; its button shows where it is.
    if (s->Nearby && s->dbAgenda) {
        QObject::connect(s->dbAgenda, &QTableView::clicked, s, [s] { guarded([s] { ZoekDichtbij(s); }); });
        QObject::connect(s->Nearby, &QPushButton::clicked, s, [s] { guarded([s] { nearbyClick(s); }); });
        s->Nearby->setToolTip(QStringLiteral("Wagen in de buurt van geselecteerde ritopdracht"));
    }
    if (auto *bar = s->findChild<QWidget *>(QStringLiteral("RzToolbar2"))) {
        QAction *fixed = bar->addAction(QStringLiteral("Vast adres"));
        fixed->setObjectName(QStringLiteral("BtnInsertRecord1"));
        fixed->setToolTip(QStringLiteral("Ritaanvraag naar vast adres invoeren"));
        QObject::connect(fixed, &QAction::triggered, s, [s] { guarded([s] { fixedAddressByCode(s); }); });
        QAction *fromList = bar->addAction(QStringLiteral("Vast adres zoeken"));
        fromList->setObjectName(QStringLiteral("SpeedButton4"));
        fromList->setToolTip(QStringLiteral("Rit boeken vanuit vast adres"));
        QObject::connect(fromList, &QAction::triggered, s, [s] { guarded([s] { fixedAddressFromList(s); }); });
        QAction *bookings = bar->addAction(QStringLiteral("Boekingen"));
        bookings->setObjectName(QStringLiteral("SpeedButton6"));
        bookings->setToolTip(QStringLiteral("Boekingen per debiteur"));
        QObject::connect(bookings, &QAction::triggered, s, [s] { guarded([s] { customerBookings(s); }); });
        QAction *bulk = bar->addAction(QStringLiteral("Verwijderen ritten"));
        bulk->setObjectName(QStringLiteral("VerwijderenVanRitten"));
        bulk->setToolTip(QStringLiteral("Verwijderen van meerdere ritten uit de agenda"));
        // The bulk deletion window belongs to the ride administration.
        QObject::connect(bulk, &QAction::triggered, s, [s] {
            shell::openWindow(shell::WindowIds::RittenVerwijderen, QStringLiteral("verwijderen van meerdere ritten"), s);
        });
    }
    if (s->routeGrid) {
        auto *change = new QAction(QStringLiteral("Wijzig de ritaanvraag"), s->routeGrid);
        change->setObjectName(QStringLiteral("Wijzigderitaanvraag1"));
        QObject::connect(change, &QAction::triggered, s, [s] {
            guarded([s] {
                if (const auto r = currentOf(s->routeGrid, s->routeRides)) {
                    shell::session().handOver.OvergenomenRit = 0;
                    changeInRequestForm(s, id(*r), true);
                }
            });
        });
        s->routeGrid->addAction(change);
        s->routeGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    QMenu *rideMenu = menuOf(s, "Toonritinformatie");
    if (rideMenu) {
        // Shift+F2, and a double click on a waiting ride of the list.
        s->setHandler(QStringLiteral("Wijzigen1"), [s] {
            guarded([s] {
                const auto r = s->currentRide();
                if (!r || r->text(QStringLiteral("pla_status")) != QLatin1String("W") || r->integer(QStringLiteral("pla_van")) != 0)
                    return;
                const int taken = shell::session().handOver.OvergenomenRit;
                changeInRequestForm(s, taken > 0 ? taken : id(*r), true);
            });
        });
        for (QAction *a : rideMenu->actions())
            if (a->menu() && a->text() == QLatin1String("Automatische planning")) {
                QAction *again = item(s, a->menu(), QStringLiteral("Rit inplannen"),
                                      QStringLiteral("Ritopdracht herplannen indien mogelijk"), [s] {
                                          const auto r = s->currentRide();
                                          if (!r)
                                              return;
                                          if (!planAgain(screenDb(), screenCompany(), id(*r)))
                                              refused(s, kRideChanged);
                                          s->dbAgendaLocatie = id(*r);
                                          s->UpdateAgenda();
                                      });
                again->setObjectName(QStringLiteral("Ritherplannen1"));
            }
        // The complaint register belongs to the ride administration: its window by id.
        item(s, s->findChild<QMenu *>(QStringLiteral("Communicatie1")), QStringLiteral("Klacht registreren op deze rit"), QStringLiteral("Inkomende klacht registreren op deze rit"),
             [s] {
                 if (const auto r = s->currentRide())
                     shell::openWindow(shell::WindowIds::KlachtOpRit, QStringLiteral("klachtenregister"), s,
                                       QVariantMap{{QStringLiteral("rit"), r->integer(QStringLiteral("pla_id"))},
                                                   {QStringLiteral("debiteur"), r->integer(QStringLiteral("pla_reiziger"))}});
             })
            ->setObjectName(QStringLiteral("Klachtregistrerenopdezerit1"));
        item(s, rideMenu, QStringLiteral("Vertrekplaatsen wagens"), QStringLiteral("Toon vertrekplaatsen van de wagens"),
             [s] { TFVertrekplaatsen(s); })
            ->setObjectName(QStringLiteral("Vertrelplaatsenwagens1"));
    }
    // The proposals come first in the menu of "CHAUFFEUR OF WAGEN VOORSTEL", before its conversions.
    if (auto *proposals = s->findChild<QMenu *>(QStringLiteral("AdvPopupVoorstel"))) {
        QAction *before = proposals->actions().value(0);
        const struct {
            const char *name, *caption;
            std::function<void()> work;
        } entries[] = {
            {"Zoekendichtbijzijndechauffeur1", "Zoeken dichtbijzijnde chauffeur vanuit huisadres naar ophaaladres",
             [s] { driverProposal(s, true); }},
            {"Zoekendichtbijzijndechauffeurvanuithuisadresnaarophaaladres1",
             "Zoeken dichtbijzijnde chauffeur vanuit huisadres naar bestemmingsadres", [s] { driverProposal(s, false); }},
            // The vehicle assistant of the side buttons, by GPS.
            {"Zoekendichtbijzijndewagennaarophaaladres1", "Zoeken dichtbijzijnde wagen naar ophaaladres vanuit GPS",
             [s] {
                 if (auto *assistant = s->findChild<QToolButton *>(QStringLiteral("SpeedVisueel")))
                     assistant->click();
             }},
            {"Zoekendichtbijzijndewagennaarophaaladresvanuitstalling1",
             "Zoeken dichtbijzijnde wagen naar ophaaladres vanuit stalling", [s] { depotProposal(s, 1, false); }},
            {"Zoekendichtbijzijndewagennaarbestemmingvanuitstalling1",
             "Zoeken dichtbijzijnde wagen naar bestemming vanuit stalling", [s] { depotProposal(s, 2, false); }},
            {"ZoekendichtbijzijndewagennaarophaaladresvanuitstallingMirelta1",
             "Zoeken dichtbijzijnde wagen naar ophaaladres vanuit stalling (Mirelta)", [s] { depotProposal(s, 1, true); }},
            {"ZoekendichtbijzijndewagennaarbestemmingvanuitstallingMirelta1",
             "Zoeken dichtbijzijnde wagen naar bestemming vanuit stalling (Mirelta)", [s] { depotProposal(s, 2, true); }},
        };
        for (const auto &e : entries) {
            QAction *a = new QAction(QString::fromUtf8(e.caption), proposals);
            a->setObjectName(QString::fromLatin1(e.name));
            QObject::connect(a, &QAction::triggered, s, [work = e.work] { guarded(work); });
            proposals->insertAction(before, a);
        }
        if (before)
            proposals->insertSeparator(before);
    }
    if (QMenu *vehicleMenu = menuOf(s, "Einddienstwagen")) {
        QAction *zone = item(s, vehicleMenu, QStringLiteral("Verplaatsen naar zone"), QStringLiteral("Wagen verplaatsen naar zone"),
                             [s] {
                                 const auto v = s->currentVehicle();
                                 if (!v)
                                     return;
                                 const auto text = platform::askText(s, QStringLiteral("Zoneverplaatsing"),
                                                                     QStringLiteral("Zonenummer:"));
                                 bool ok = false;
                                 const int zone = text ? text->trimmed().toInt(&ok) : 0;
                                 if (!ok || zone <= 0)
                                     return;
                                 const int lsn = v->integer(QStringLiteral("lsn_id"));
                                 platform::Transaction tx(screenDb());
                                 if (screenDb().exec(QStringLiteral("update ritstaten set lsn_taxizone_tijd = %1, lsn_taxizone = :z"
                                                              " where lsn_id = :l and lsn_status = 0 and lsn_bdr_id = :c")
                                                   .arg(screenDb().dialect().now()),
                                               {{QStringLiteral(":z"), zone}, {QStringLiteral(":l"), lsn},
                                                {QStringLiteral(":c"), v->integer(QStringLiteral("lsn_bdr_id"))}})
                                         .numRowsAffected()
                                     != 1)
                                     return refused(s, kVehicleNotFree);
                                 shell::LogTransactie(screenDb(), screenUser(), lsn, 0, v->integer(QStringLiteral("lsn_wag_id")), 0, 200,
                                                      QString::number(zone));
                                 tx.commit();
                             });
        zone->setObjectName(QStringLiteral("Verplaatsennaarzone1"));
    }
}

} // namespace dispatch
