#include "enabling.h"

namespace dispatch {

RideState RideState::fromRow(const RowData &r)
{
    RideState s;
    s.present = true;
    s.pla_status = r.text(QStringLiteral("pla_status"));
    s.pla_soortrit = r.text(QStringLiteral("pla_soortrit"));
    s.pla_soortvervoer = r.text(QStringLiteral("pla_soortvervoer"));
    s.pla_telefoon = r.text(QStringLiteral("pla_telefoon"));
    s.pla_route = r.integer(QStringLiteral("pla_route"));
    s.pla_van = r.integer(QStringLiteral("pla_van"));
    s.pla_naar = r.integer(QStringLiteral("pla_naar"));
    s.pla_ntr = r.integer(QStringLiteral("pla_ntr"));
    s.pla_combineren = r.integer(QStringLiteral("pla_combineren"));
    s.pla_planning_kavri = r.integer(QStringLiteral("pla_planning_kavri"));
    s.pla_subcentrale = r.integer(QStringLiteral("pla_subcentrale"));
    s.pla_id = r.integer(QStringLiteral("pla_id"));
    return s;
}

VehicleState VehicleState::fromRow(const RowData &r)
{
    VehicleState s;
    s.present = true;
    s.lsn_actie = r.text(QStringLiteral("lsn_actie"));
    s.wag_dat_id = r.integer(QStringLiteral("wag_dat_id"));
    s.lsn_wag_id = r.integer(QStringLiteral("lsn_wag_id"));
    return s;
}

QSet<QString> rideCommandNames()
{
    return {"Kopieerrit", "Retourrit", "Ritomzettennaarhuidigtijdstip", "RouteKnop", "SpeedButton10",
            "Omzettennaareennoteerrit", "Loskoppelenritvanuitdenoteerrit",
            "Splitsritaanvraagviacentraalmagazijn", "Splitsritaanvraagtweedeopdracht", "Verwijderenritopdracht",
            "Toewijzenrit", "actToewijzenaanWagen", "OngedaanToewijzing", "BestemmenRit", "actInstappen",
            "VrijmeldenRit", "actKlantStaptUit", "Koerierwerk", "BtnSubcentraleTransacties", "Combinatieopheffen",
            "Combinatieactiveren", "Opnemenincombinatie", "Startpuntcombinatie", "SMSbevestigingverzendennaarklant",
            "Emailbevestigingnaarklantverzenden", "Emailritopdrachtnaarchauffeurverzenden", "OptimaliserenWagen",
            "OptimaliserenGarage", "ToonInUitstapKaart", "Ritudecombinatieverwijderen", "Naarbestemming1",
            "Optimaliserennaarbestemmingwagenlocatiestartpunt1", "Optimaliserenvanuitophaaladreswagenlocatiestartpunt2",
            "Routeelementenexporteren1", "Tijdennormerenvanderoute1", "Normaliseringsrapport1"};
}

// "Loskoppelen route vanuit de noteerrit" is not among the ride commands: only a click in the list
// decides it, and moving through the list by keyboard keeps what the last click said.
QSet<QString> notedRideCommands()
{
    return {"Omzettennaareennoteerrit", "Loskoppelenritvanuitdenoteerrit", "Loskoppelenroutevanuitdenoteerrit"};
}

QSet<QString> enabledRideCommands(const RideState &r, bool routeActief)
{
    QSet<QString> on;
    if (!r.present)
        return on;
    const bool W = r.pla_status == QLatin1String("W"), T = r.pla_status == QLatin1String("T"),
               K = r.pla_status == QLatin1String("K");
    const bool route = r.pla_route >= 1, S = r.pla_soortrit == QLatin1String("S");
    auto when = [&](bool c, std::initializer_list<const char *> names) {
        if (c)
            for (const char *n : names)
                on.insert(QLatin1String(n));
    };
    when(W && r.pla_route < 1, {"Kopieerrit", "Retourrit", "Ritomzettennaarhuidigtijdstip"});
    when(W && route && r.pla_van == 1, {"RouteKnop", "Combinatieactiveren"});
    when(W, {"SpeedButton10", "Verwijderenritopdracht", "Toewijzenrit", "actToewijzenaanWagen",
             "Emailritopdrachtnaarchauffeurverzenden"});
    when(W && r.pla_ntr == 0 && r.pla_route == 0, {"Omzettennaareennoteerrit"});
    when(W && r.pla_ntr >= 1 && S && r.pla_route == 0, {"Loskoppelenritvanuitdenoteerrit"});
    when(W && S && r.pla_soortvervoer == QLatin1String("K") && r.pla_route == 0, {"Splitsritaanvraagviacentraalmagazijn"});
    when(W && r.pla_route == 0, {"Splitsritaanvraagtweedeopdracht"});
    when(T, {"OngedaanToewijzing", "BestemmenRit", "actInstappen"});
    when(K || T, {"VrijmeldenRit"});
    when(K, {"actKlantStaptUit"});
    when(r.pla_soortvervoer == QLatin1String("K"), {"Koerierwerk"});
    when(r.pla_subcentrale >= 1, {"BtnSubcentraleTransacties"});
    when(route && W, {"Combinatieopheffen", "OptimaliserenGarage", "ToonInUitstapKaart", "Naarbestemming1",
                      "Routeelementenexporteren1", "Tijdennormerenvanderoute1", "Normaliseringsrapport1"});
    when(r.pla_route == 0 && r.pla_combineren == 1 && W && routeActief, {"Opnemenincombinatie"});
    when(r.pla_route == 0 && r.pla_combineren == 1 && W && !routeActief, {"Startpuntcombinatie"});
    when(!r.pla_telefoon.isEmpty(), {"SMSbevestigingverzendennaarklant"});
    when(r.pla_id != 0 && W, {"Emailbevestigingnaarklantverzenden"});
    when(route && W && r.pla_planning_kavri > 0, {"OptimaliserenWagen", "Optimaliserennaarbestemmingwagenlocatiestartpunt1",
                                                   "Optimaliserenvanuitophaaladreswagenlocatiestartpunt2"});
    when(T && r.pla_van != 1, {"Ritudecombinatieverwijderen"});
    return on;
}

QSet<QString> clickedNotedRideCommands(const RideState &r)
{
    QSet<QString> on;
    if (!r.present)
        return on;
    const bool S = r.pla_soortrit == QLatin1String("S");
    if (r.pla_ntr == 0 && r.pla_route == 0)
        on << QStringLiteral("Omzettennaareennoteerrit");
    if (r.pla_ntr >= 1 && S && r.pla_route == 0)
        on << QStringLiteral("Loskoppelenritvanuitdenoteerrit");
    if (r.pla_ntr >= 1 && S && r.pla_route > 0)
        on << QStringLiteral("Loskoppelenroutevanuitdenoteerrit");
    return on;
}

QSet<QString> vehicleCommandNames()
{
    return {"Uitdienstnemen", "Pauzestarten2", "Pauzestarten", "Pauzestartenbeschikbaar", "Pauzestoppen",
            "Einddienstwagen", "Wisselenvanwagen", "Rittoewijzen", "Verplaatsenrit", "Vrijnaverplaatsing",
            "Ritbestemmen", "Ritvrijmelden", "Ritnazenden", "Vrijmeldenforceren", "Statusdataterminal",
            "Rittoewijzenenmeteenbestemmen", "Ritbestemmenenvrijmelden", "Pauzestoppen2", "Einddienst2", "Ritbestemmen2",
            "Ritvrijmelden2"};
}

QSet<QString> enabledVehicleCommands(const VehicleState &v, const RideState &ride)
{
    QSet<QString> on;
    if (!v.present)
        return on;
    const QString &a = v.lsn_actie;
    auto in = [&](std::initializer_list<const char *> letters) {
        for (const char *l : letters)
            if (a == QLatin1String(l))
                return true;
        return false;
    };
    auto when = [&](bool c, std::initializer_list<const char *> names) {
        if (c)
            for (const char *n : names)
                on.insert(QLatin1String(n));
    };
    when(in({"B", "L"}), {"Uitdienstnemen", "Pauzestarten2"});
    when(in({"M", "B", "L"}), {"Pauzestarten", "Pauzestartenbeschikbaar", "Einddienstwagen", "Einddienst2", "Wisselenvanwagen",
                               "Rittoewijzen", "Verplaatsenrit"});
    when(a == QLatin1String("P"), {"Pauzestoppen", "Pauzestoppen2"});
    when(a == QLatin1String("M"), {"Vrijnaverplaatsing"});
    when(a == QLatin1String("T"), {"Ritbestemmen", "Ritbestemmen2"});
    when(a == QLatin1String("K"), {"Ritvrijmelden", "Ritvrijmelden2"});
    when(in({"T", "K", "R"}), {"Ritnazenden"});
    when(in({"L", "R", "K", "T"}), {"Vrijmeldenforceren"});
    when(a != QLatin1String("B") && v.wag_dat_id > 0, {"Statusdataterminal"});
    when(ride.present && ride.pla_status == QLatin1String("W") && a == QLatin1String("B"), {"Rittoewijzenenmeteenbestemmen"});
    when(ride.present && ride.pla_status == QLatin1String("T") && a == QLatin1String("T"), {"Ritbestemmenenvrijmelden"});
    return on;
}

QSet<QString> searchCommandNames()
{
    return {"Wijzigenvanderitopdracht", "Wijzigenvanderoute", "Verwijderenvanderitopdracht", "SMSverzendennaarchauffeur",
            "Chatberichtnaarwagen", "Verplaatsennaardeagenda"};
}

QSet<QString> enabledSearchCommands(const RowData *row)
{
    QSet<QString> on;
    if (!row)
        return on;
    const bool ride = !row->isNull(QStringLiteral("pla_id"));
    const int route = row->integer(QStringLiteral("pla_route"));
    if (route == 0 && ride)
        on << QStringLiteral("Wijzigenvanderitopdracht");
    if (route > 0 && ride)
        on << QStringLiteral("Wijzigenvanderoute");
    if (ride)
        on << QStringLiteral("Verwijderenvanderitopdracht") << QStringLiteral("SMSverzendennaarchauffeur");
    if (ride && !row->isNull(QStringLiteral("pla_planning")) && row->integer(QStringLiteral("pla_planning")) > 0)
        on << QStringLiteral("Chatberichtnaarwagen");
    if (QStringList{"V", "D", "L"}.contains(row->text(QStringLiteral("pla_status"))))
        on << QStringLiteral("Verplaatsennaardeagenda");
    return on;
}

QSet<QString> enabledRouteCommands(const RideState &r)
{
    QSet<QString> on;
    if (!r.present)
        return on;
    const bool remove = r.pla_van >= 2 && r.pla_status == QLatin1String("W");
    if (remove)
        on << QStringLiteral("BtnDeleteRecord") << QStringLiteral("BtnExport");
    if (remove && r.pla_van != 1)
        on << QStringLiteral("BtnUp");
    if (remove && r.pla_naar != 999)
        on << QStringLiteral("BtnUp2");
    if (r.pla_van == 1 && r.pla_status == QLatin1String("W") && r.pla_ntr > 0)
        on << QStringLiteral("BtnChangeOptions1");
    return on;
}

} // namespace dispatch
