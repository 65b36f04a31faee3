#include "ridelist.h"

#include <platform/db.h>

#include <QRegularExpression>
#include <QSet>

namespace dispatch {

namespace {

// The ride list's columns in the order the grid and its fields know them.
const QStringList &rideColumnOrder()
{
    static const QStringList columns{
    "pla_id", "pla_bdr_id", "pla_datum", "pla_tijdstip", "pla_tijdstip_locatie", "pla_extern", "pla_kavri",
    "pla_ophstraat", "pla_ophnummer", "pla_ophpostcode", "pla_ophstad", "pla_besstraat", "pla_bestnummer",
    "pla_bestpostcode", "pla_beststad", "pla_opmerking", "pla_vervoer", "pla_rolstoel", "pla_combineren",
    "pla_lopers", "pla_rollers", "pla_reiziger", "pla_wagen", "pla_chauffeur", "pla_route", "pla_van",
    "pla_naar", "pla_mut", "pla_km_sqr", "pla_km_map", "pla_hulpstukken", "pla_minuten", "pla_soortvervoer",
    "pla_soortwagen", "pla_soortrit", "pla_filter", "pla_bedrag_1", "pla_bedrag_2", "pla_bedrag_3",
    "pla_bedrag_4", "pla_bedrag_5", "pla_bedrag", "pla_naam_reiziger", "pla_status", "pla_proces",
    "pla_telefoon", "pla_bellen", "pla_voorin", "pla_tarief_bedrijf", "pla_verwijzer", "pla_reden",
    "pla_machtiging", "pla_begeleiding", "pla_tekst", "pla_rc", "pla_lsn", "pla_tijdstip_toewijzen",
    "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden", "pla_vektis", "pla_vektis_subnummer", "pla_uzovi",
    "pla_ntr", "pla_temp", "pla_referentie", "pla_reistijd_sqr", "pla_tijdsverschil", "pla_btw_perc",
    "pla_xmltag", "pla_vlucht", "pla_iata", "pla_vluchttijd", "pla_nss_code", "pla_oph_land",
    "pla_best_land", "pla_ophnummertoe", "pla_bestnummertoe", "pla_zoeker", "pla_kavri_export",
    "pla_kavri_datum", "pla_email", "pla_spoed", "pla_planning", "pla_indicaties", "pla_aankomst",
    "pla_eindpunt", "pla_pasnummer", "pla_start_straat", "pla_start_stad", "pla_eind_straat",
    "pla_eind_stad", "pla_odo_start", "pla_odo_stop", "pla_txtext_opmerking", "pla_txtext_ontvanger",
    "pla_txtext_vanaf", "pla_txtext_actief", "pla_tvtext_verwacht", "pla_soap_status", "pla_extern_locatie",
    "pla_extern_kostenplaats", "pla_extern_ritnummer", "pla_extern_statuscode", "pla_vip",
    "pla_oph_latitude", "pla_oph_longitude", "pla_best_latitude", "pla_best_longitude", "pla_eigenaar",
    "pla_isretour", "pla_isretour_datum", "pla_isretour_tijdstip", "pla_kopie_ritten", "pla_zone_van",
    "pla_zone_naar", "pla_zone_aantal", "pla_zone_gemeente", "pla_zone_begeleiding", "pla_zone_familie",
    "pla_zone_passagier", "pla_planning_kavri", "pla_planning_chauffeur", "pla_extern_projectnummer",
    "pla_nooitplannen", "pla_routesleutel", "pla_emailassistent", "pla_col_tariefletter", "pla_subcentrale",
    "pla_zone_vervoersoort", "pla_zone_familie_aantal", "pla_zone_begeleiding_aantal", "pla_retour_rbs",
    "pla_coupon", "pla_tijdstip_aanrijden", "pla_tijdstip_toewijzer", "pla_auto_toewijzen", "pla_datumtijd",
    "pla_sms", "pla_smsnummer", "pla_vrij_factuur1", "pla_vrij_factuur2", "pla_wachttijd_bedrag",
    "pla_wachttijd_minuten", "pla_belbus", "pla_oph_syn", "pla_bes_syn", "pla_barcode", "pla_wachtseconden",
    "pla_tijdstip_in_minimaal", "pla_tijdstip_in_maximaal", "pla_tijdstip_uit_maximaal", "pla_auto_start",
    "pla_auto_einde", "pla_auto_wagen", "pla_auto_prioriteit", "pla_oph_taxizone", "pla_bes_taxizone",
    "pla_kleur", "pla_redenloosmelden", "pla_norm_aanrijkm", "pla_norm_aanrijtijd", "pla_norm_segmentkm",
    "pla_norm_segmenttijd", "pla_is_koprit", "pla_is_materiaal", "pla_vlag", "pla_wachtrit",
    "pla_start_wacht", "pla_eind_wacht", "pla_start_retour", "pla_eind_retour", "pla_heenrit",
    "pla_zitplaats", "pla_alarm", "pla_alarm_verwerkt", "pla_alarm_soort", "pla_alarm_trigger",
    "pla_alarm_minuten", "pla_zones_extern", "pla_centralist_trigger", "pla_centralist_trigger_teller",
    "pla_begeleider", "pla_bedrag_opd", "pla_bedrag_onder", "pla_netto_opd", "pla_netto_onder",
    "pla_btw_opd", "pla_btw_onder", "pla_totaal_opd", "pla_totaal_onder", "pla_beladen_minuten",
    "pla_onbeladen_minuten", "pla_beladen_km", "pla_onbeladen_km", "pla_tx_payment_type", "pla_tx_stop_type",
    "pla_tx_max_speed", "pla_tx_beladen", "pla_tx_arrival_stop", "pla_tx_paid_amount", "pla_tx_paid_extra",
    "pla_cloud", "pla_distributie", "pla_ntr_route", "pla_via", "pla_viastraat", "pla_vianummer",
    "pla_vianummertoe", "pla_viapostcode", "pla_viastad", "pla_via_latitude", "pla_via_longitude",
    "pla_chf_uit_route", "pla_chf_niet_vandaag", "pla_frommunicipality", "pla_fromregion",
    "pla_tomunicipality", "pla_toregion", "pla_bloktijd", "pla_wagenplanner", "pla_wagenplanner_minuten",
    "pla_europallet", "pla_blokpallet", "pla_pallet", "pla_max_hoogte", "pla_max_lengte", "pla_max_breedte",
    "pla_laadklep", "pla_origin", "pla_target", "pla_rouw_intake", "pla_naam_bestemming",
    "pla_datumtijd_oph_vanaf", "pla_datumtijd_oph_tot", "pla_datumtijd_best_vanaf", "pla_datumtijd_best_tot",
    "pla_com_status", "pla_totaal", "pla_btw", "pla_netto", "pla_tx_oph_latitude", "pla_tx_oph_longitude",
    "pla_tx_best_latitude", "pla_tx_best_longitude", "pla_eta", "pla_chauffeur_email", "pla_klant_email",
    "pla_minuten_afwijking", "pla_minuten_extra", "pla_eta_latitude", "pla_eta_longitude", "pla_etd",
    "pla_etd_latitude", "pla_etd_longitude", "pla_eta_klok", "pla_etd_klok", "pla_zorvanlink_eta",
    "pla_zorvanlink_etd", "pla_mirelta_status", "pla_taal", "pla_vast_oph_id", "pla_vast_best_id",
    "pla_electrische_rolstoel", "pla_opvouwbare_rolstoel", "pla_rollator", "pla_scootmobiel", "pla_soho",
    "pla_inuitassistentie", "pla_blind", "pla_doof", "pla_tx_opmerking", "pla_cc_groupid", "pla_cc_id",
    "pla_cc_status", "pla_oph_min", "pla_oph_max", "pla_best_min", "pla_tussenstops", "pla_best_max",
    "pla_wijziging",    };
    return columns;
}

// The columns of the joined colour, vehicle and driver tables.
const QStringList &joinedColumns()
{
    static const QStringList columns{"kpf_code", "kpf_tekst", "kpv_code", "kpv_tekst", "kpw_code", "kpw_tekst",
                                     "chf_loonkost", "wag_uurkosten", "wag_kost_per_km", "chf_zoeknaam", "chf_naam",
                                     "kpf_regel", "wag_kavri"};
    return columns;
}

// What a list row needs besides the fields the grid shows: its key and change stamp, the
// fields of its colours and icons and of the calculated columns, and what the commands over
// every listed ride take from it. A command on the current ride reads that ride whole.
const QSet<QString> &rowFields()
{
    static const QSet<QString> fields{
        "pla_id", "pla_wijziging", "pla_bdr_id", "pla_naam_reiziger", "pla_route", "pla_planning",
        "pla_alarm_soort", "pla_alarm_verwerkt", "pla_auto_toewijzen", "pla_belbus", "pla_bellen", "pla_beststad",
        "pla_blind", "pla_com_status", "pla_combineren", "pla_datum", "pla_datumtijd", "pla_doof", "pla_eta", "pla_etd",
        "pla_filter", "pla_hulpstukken", "pla_inuitassistentie", "pla_kleur", "pla_km_sqr", "pla_lopers", "pla_minuten",
        "pla_mirelta_status", "pla_netto", "pla_nooitplannen", "pla_ntr", "pla_ophstad", "pla_opmerking",
        "pla_planning_chauffeur", "pla_planning_kavri", "pla_rc", "pla_rollator", "pla_rollers", "pla_rolstoel",
        "pla_scootmobiel", "pla_soap_status", "pla_soho", "pla_soortrit", "pla_soortvervoer", "pla_soortwagen",
        "pla_spoed", "pla_status", "pla_telefoon", "pla_temp", "pla_tijdstip", "pla_tijdstip_aanrijden",
        "pla_tijdstip_locatie", "pla_tijdstip_toewijzer", "pla_tussenstops", "pla_vip", "pla_voorin", "pla_wagenplanner",
        "pla_wagenplanner_minuten", "pla_zitplaats", "pla_wagen", "pla_van", "pla_naar"};
    return fields;
}

QString firstLetter(const QString &text) { return text.trimmed().left(1); }

} // namespace

QString viewCaption(int view)
{
    switch (view) {
    case 1: return QStringLiteral("Onderweg naar klant");
    case 2: return QStringLiteral("Onderweg naar bestemming");
    case 3: return QStringLiteral("Actuele ritten");
    case 4: return QStringLiteral("Afgewerkte ritten");
    default: return QStringLiteral("Openstaande ritten");
    }
}

QString viewSortCaption(int view)
{
    return view == 0 || view == 4 ? QStringLiteral("Spoed, datum, tijd") : QStringLiteral("Datum, tijd");
}

QString etaColumnTitle(int view)
{
    switch (view) {
    case 1: return QStringLiteral("ETA");
    case 2: return QStringLiteral("ETD");
    default: return QStringLiteral("ETA/D");
    }
}

QString viewDefaultOrder(int view)
{
    if (view == 0)
        return QStringLiteral("pla_spoed desc, pla_datumtijd");
    if (view == 4)
        return QStringLiteral("pla_datumtijd desc");
    return QStringLiteral("pla_datumtijd");
}

QString viewCondition(int view)
{
    switch (view) {
    case 1: return QStringLiteral("(pla_soortrit='S') and (pla_status='T')");
    case 2: return QStringLiteral("(pla_soortrit='S') and (pla_status='K')");
    case 3: return QStringLiteral("(pla_soortrit='S') and (pla_status in ('B','T','W','K'))");
    case 4: return QStringLiteral("(pla_soortrit='S') and (pla_status in ('V','L','D'))");
    default: return QStringLiteral("((pla_van < 2) and pla_soortrit='S') and (pla_status='W')");
    }
}

QStringList rideListColumns(const QStringList &available)
{
    QStringList out;
    for (const QString &c : rideColumnOrder())
        if (available.contains(c))
            out << c;
    return out;
}

bool isValidOrder(const QString &orderBy, const QStringList &columns)
{
    static const QRegularExpression term(QStringLiteral("^\\s*([a-z_0-9]+)(\\s+(asc|desc))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QStringList parts = orderBy.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QRegularExpressionMatch m = term.match(part);
        if (!m.hasMatch() || !columns.contains(m.captured(1).toLower()))
            return false;
    }
    return !parts.isEmpty();
}

BuiltQuery buildRideList(const RideListState &state, const platform::Dialect &dialect, const QStringList &planningColumns)
{
    BuiltQuery q;
    const QStringList rideColumns = rideListColumns(planningColumns);
    QStringList sortable = rideColumns + joinedColumns();
    sortable << QStringLiteral("pla_datumtijd");

    // The filter letter, a whole condition, the sub-centrals; then the transport kind.
    QStringList filterParts;
    if (!firstLetter(state.filter).isEmpty()) {
        filterParts << QStringLiteral("(pla_filter = :f_filter)");
        q.binds.insert(QStringLiteral(":f_filter"), firstLetter(state.filter));
    }
    auto addCondition = [&](const SqlCondition &c) {
        if (c.isEmpty())
            return;
        // A stored condition that could escape its parentheses lists nothing rather than more.
        if (conditionShapeRefusal(c.text, c.binds.keys())) {
            filterParts << QStringLiteral("(1 = 0)");
            return;
        }
        filterParts << QStringLiteral("(") + c.text + QStringLiteral(")");
        for (auto it = c.binds.begin(); it != c.binds.end(); ++it)
            q.binds.insert(it.key(), it.value());
    };
    addCondition(state.filterFromTable);
    addCondition(state.ownSubcentrale);
    if (state.chosenSubcentraleNummer > 0)
        addCondition(state.chosenSubcentrale);
    QString kindPart;
    if (!firstLetter(state.kind).isEmpty()) {
        kindPart = QStringLiteral("(pla_soortvervoer = :f_kind)");
        q.binds.insert(QStringLiteral(":f_kind"), firstLetter(state.kind));
    }
    QString subPart;
    if (state.chosenSubcentraleNummer > 0) {
        subPart = QStringLiteral("(pla_subcentrale = :f_sub)");
        q.binds.insert(QStringLiteral(":f_sub"), state.chosenSubcentraleNummer);
    }
    QStringList filterAll = filterParts;
    if (!kindPart.isEmpty())
        filterAll << kindPart;
    if (!subPart.isEmpty())
        filterAll << subPart;
    q.filterPart = filterAll.join(QStringLiteral(" and "));

    QString order = state.orderBy.trimmed();
    if (order.isEmpty() || !isValidOrder(order, sortable))
        order = QStringLiteral("pla_datumtijd");
    // A stable order among equal sort values, so a refresh keeps rows where they were.
    if (!order.contains(QLatin1String("pla_id")))
        order += QStringLiteral(", pla_id");

    QStringList where{viewCondition(state.view)};
    where += filterAll;

    // The period: in the history it looks back from now; otherwise it bounds the pickup
    // moment from above, so rides never dispatched stay in view.
    const int days[] = {1, 2, 7, 14, 30};
    const int p = int(state.period);
    if (state.period == Period::SpecificDate && state.specificDate.isValid()) {
        // The day bounds the moment as well, which holds the ride's day and is in the indexes:
        // the list in urgency order walks the view's index and skips other days' rides inside
        // it, the lists in time order read the day from the moment index in their order; no
        // list sorts the whole day. On SQLite the ride date stays out of the index choice, and
        // for the urgency order the moment too, which would pick the moment index and a sort.
        const bool sqlite = dialect.engine() == platform::Engine::SQLite;
        const QString hide = sqlite ? QStringLiteral("+") : QString();
        where << QStringLiteral("(%1pla_datum >= :p_from and %1pla_datum < :p_to)").arg(hide)
              << QStringLiteral("(%1pla_datumtijd >= :p_from and %1pla_datumtijd < :p_to)")
                     .arg(sqlite && order.startsWith(QLatin1String("pla_spoed")) ? hide : QString());
        q.binds.insert(QStringLiteral(":p_from"), QDateTime(state.specificDate, QTime(0, 0)));
        q.binds.insert(QStringLiteral(":p_to"), QDateTime(state.specificDate.addDays(1), QTime(0, 0)));
    } else if (p >= 0 && p < 5) {
        // The day counts are the menu's own constants, not values from outside.
        if (state.view == 4)
            where << QStringLiteral("(pla_datum <= %1 and pla_datum >= %2)")
                         .arg(dialect.now(), dialect.addDays(dialect.now(), QString::number(-days[p])));
        else
            // The bound from above keeps nearly the whole history, so the rides are found by
            // their status, in the order of the view's index. Without statistics SQLite would
            // read them through the moment index and sort them all; the unary plus keeps the
            // bound out of its index choice, for the keys of a refresh as for the full list.
            where << QStringLiteral("(%1pla_datumtijd <= %2)")
                         .arg(dialect.engine() == platform::Engine::SQLite ? QStringLiteral("+") : QString(),
                              dialect.addDays(dialect.now(), QString::number(days[p])));
    }

    // An office that runs several companies may see them all in one list.
    if (state.onlyActiveCompany) {
        where << QStringLiteral("(pla_bdr_id = :company)");
        q.binds.insert(QStringLiteral(":company"), state.company);
    }

    QStringList select;
    for (const QString &c : rideColumns)
        if (state.shownFields.isEmpty() || state.shownFields.contains(c) || rowFields().contains(c))
            select << QStringLiteral("planning.") + c;
    select << joinedColumns();
    select << QStringLiteral("coalesce(sub_kleur, '') as sub_kleur");

    q.where = where.join(QStringLiteral(" and "));
    q.sql = QStringLiteral("select ") + select.join(QStringLiteral(", "))
        + rideListFrom() + QStringLiteral(" where ")
        + q.where + QStringLiteral(" order by ") + order + QStringLiteral(" limit :rows");
    if (rideColumns.contains(QLatin1String("pla_wijziging"))) {
        // The joined tables add columns to a ride's row: unless the condition
        // or the order names one of their columns, the keys come from the rides alone.
        static const QRegularExpression joined(QStringLiteral("\\b(kp[fvw]|sub|wag|chf)_"),
                                               QRegularExpression::CaseInsensitiveOption);
        const bool needsJoins = (q.where + QLatin1Char(' ') + order).contains(joined);
        q.keysSql = QStringLiteral("select planning.pla_id, planning.pla_wijziging")
            + (needsJoins ? rideListFrom() : QStringLiteral(" from planning")) + QStringLiteral(" where ") + q.where
            + QStringLiteral(" order by ") + order + QStringLiteral(" limit :rows");
        q.rowsSql = QStringLiteral("select ") + select.join(QStringLiteral(", ")) + rideListFrom()
            + QStringLiteral(" where planning.pla_id in (%KEYS%)")
            + (state.onlyActiveCompany ? QStringLiteral(" and pla_bdr_id = :company") : QString());
    }
    q.binds.insert(QStringLiteral(":rows"), qBound(1, state.rows, 999));
    return q;
}

BuiltQuery buildRideById(int rideId, int company, const QStringList &planningColumns)
{
    BuiltQuery q;
    QStringList select;
    for (const QString &c : rideListColumns(planningColumns))
        select << QStringLiteral("planning.") + c;
    select << joinedColumns();
    select << QStringLiteral("coalesce(sub_kleur, '') as sub_kleur");
    q.where = QStringLiteral("planning.pla_id = :id and pla_bdr_id = :company");
    q.sql = QStringLiteral("select ") + select.join(QStringLiteral(", ")) + rideListFrom() + QStringLiteral(" where ") + q.where;
    q.binds = {{QStringLiteral(":id"), rideId}, {QStringLiteral(":company"), company}};
    return q;
}

QString rideListFrom()
{
    // The vehicle kind colours are keyed by a number column that holds the kind letter's code
    // as text; the cast lets both engines compare it with the ride's letter.
    return QStringLiteral(" from planning"
                          " left join kleurenpervervoersvorm on kpv_vor_id = pla_soortvervoer"
                          " left join kleurenperfilter on kpf_vor_id = pla_filter"
                          " left join kleurenperwagensoort on cast(kpw_wso_id as varchar(10)) = pla_soortwagen"
                          " left join subcentrales on sub_id = pla_subcentrale"
                          " left join wagens on wag_id = pla_wagen"
                          " left join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_actief = 1"
                          " and chf_bdr_id = pla_bdr_id");
}

QStringList vehicleOrders()
{
    return {QStringLiteral("wag_kavri"),
            QStringLiteral("pla_status desc, pla_tijdstip_toewijzen"),
            QStringLiteral("pla_status desc, pla_tijdstip_bestemmen"),
            QStringLiteral("pla_status desc, pla_tijdstip_vrijmelden"),
            QStringLiteral("lsn_aanvang desc"),
            QStringLiteral("lsn_einde"),
            QStringLiteral("lsn_pauze")};
}

BuiltQuery buildVehicleList(const VehicleListState &state)
{
    BuiltQuery q;
    QStringList where{QStringLiteral("ritstaten.lsn_status = 0")};
    if (state.onlyActiveCompany) {
        where << QStringLiteral("ritstaten.lsn_bdr_id = :company");
        q.binds.insert(QStringLiteral(":company"), state.company);
    }
    if (state.workstationIsSubcentrale) {
        where << QStringLiteral("wag_subcentrale = :w_own");
        q.binds.insert(QStringLiteral(":w_own"), state.workstationSubcentrale);
    }
    if (state.chosenSubcentraleNummer > 0) {
        where << QStringLiteral("wag_subcentrale = :w_sub");
        q.binds.insert(QStringLiteral(":w_sub"), state.chosenSubcentraleNummer);
    }
    if (!state.groups.isEmpty()) {
        QStringList names;
        for (int i = 0; i < state.groups.size(); ++i) {
            const QString name = QStringLiteral(":w_grp%1").arg(i);
            names << name;
            q.binds.insert(name, state.groups.at(i));
        }
        where << QStringLiteral("wag_groep in (") + names.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    const QString order = vehicleOrders().contains(state.orderBy) ? state.orderBy : QStringLiteral("wag_kavri");
    q.where = where.join(QStringLiteral(" and "));
    const QString from = QStringLiteral(
        " from ritstaten left join planning on ritstaten.lsn_rit = planning.pla_id"
        " inner join wagens on ritstaten.lsn_wag_id = wagens.wag_id"
        " inner join chauffeurs on ritstaten.lsn_chf_id = chauffeurs.chf_id"
        " inner join bedrijven on bedrijven.bdr_id = ritstaten.lsn_bdr_id");
    // A trip sheet's row changes with the sheet and with its current ride.
    q.keysSql = QStringLiteral("select lsn_id, lsn_wijziging, pla_wijziging") + from + QStringLiteral(" where ") + q.where
        + QStringLiteral(" order by ") + order + QStringLiteral(", lsn_id");
    q.sql = QStringLiteral(
                "select lsn_wijziging, pla_wijziging, lsn_actie, pla_wagen, lsn_bdr_id, lsn_id, lsn_wag_id, pla_bes_syn, pla_oph_syn, pla_bestnummertoe,"
                " lsn_rit, pla_route, wag_kavri, wag_id, pla_lsn, wag_lopers, wag_rollers, pla_opmerking,"
                " lsn_pau_id, lsn_einde, pla_datumtijd, pla_tijdstip_locatie, chf_telefoon, chf_werktelefoon,"
                " pla_id, wag_dat_id, lsn_status, lsn_chf_id, lsn_route, wag_type, chf_zoeknaam, pla_status,"
                " lsn_loos, lsn_ritten, lsn_pauze, lsn_gewerkt, lsn_aanvang, chf_mobiel, pla_ophnummertoe,"
                " pla_tijdstip_toewijzen, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden, pla_naam_reiziger,"
                " pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer,"
                " pla_bestpostcode, pla_beststad, chf_naam, chf_kavri, wag_kenteken, bdr_bedrijfsnaam, wag_apk,"
                " wag_omschrijving")
        + from;
    q.rowsSql = q.sql + QStringLiteral(" where lsn_id in (%KEYS%)")
        + (state.onlyActiveCompany ? QStringLiteral(" and ritstaten.lsn_bdr_id = :company") : QString());
    q.sql += QStringLiteral(" where ") + q.where + QStringLiteral(" order by ") + order + QStringLiteral(", lsn_id");
    return q;
}

BuiltQuery buildPlannedRides(int wagId, int company, const platform::Dialect &dialect)
{
    Q_UNUSED(dialect);
    BuiltQuery q;
    q.where = QStringLiteral("pla_planning = :wag and pla_status = 'W' and pla_bdr_id = :company");
    q.sql = QStringLiteral("select pla_id, pla_datumtijd, pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophstad,"
                           " pla_besstraat, pla_bestnummer, pla_beststad from planning where ")
        + q.where + QStringLiteral(" order by pla_spoed desc, pla_datumtijd, pla_id limit 20");
    q.binds = {{QStringLiteral(":wag"), wagId}, {QStringLiteral(":company"), company}};
    return q;
}

} // namespace dispatch
