// The analyses of transport: driven routes, group transport per weekday, and the workbook.
#include "analysis.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

namespace routegenerator {

namespace {

QString noSpaces(QString text)
{
    text.remove(u' ');
    return text;
}

void bindKinds(QVariantMap &binds, const QStringList &kinds, QString *filter)
{
    QStringList names;
    for (int i = 0; i < kinds.size(); ++i) {
        names << QStringLiteral(":k%1").arg(i);
        binds.insert(names.last(), kinds.at(i));
    }
    *filter = names.isEmpty() ? QString() : QStringLiteral(" and pla_soortvervoer in (%1)").arg(names.join(u','));
}

const QStringList kDays{QStringLiteral("Maandag"),   QStringLiteral("Dinsdag"), QStringLiteral("Woensdag"),
                        QStringLiteral("Donderdag"), QStringLiteral("Vrijdag"), QStringLiteral("Zaterdag"),
                        QStringLiteral("Zondag")};

} // namespace

// ---- driven routes ---------------------------------------------------------------------------

QList<RouteLine> drivenRoutes(platform::Db &db, int company, const RideSelection &s, bool onlyRoutes)
{
    QVariantMap binds{{QStringLiteral(":c"), company},
                      {QStringLiteral(":d"), debtorNumberOf(s.debtorNumber)},
                      {QStringLiteral(":s"), s.from},
                      {QStringLiteral(":e"), s.to}};
    QString kinds;
    bindKinds(binds, s.transportKinds, &kinds);
    const QString head = onlyRoutes ? QStringLiteral(" and pla_van = 1") : QString();
    const QString agency =
        QStringLiteral(" inner join reizigers on rei_id = pla_reiziger and rei_betalende = (select a.rei_id from reizigers a"
                       " where a.rei_kavri = :d and a.rei_bdr_id = :c order by a.rei_id%1)"
                       " inner join wagensoorten on wso_id = pla_soortwagen")
            .arg(db.dialect().limit(1));
    QString sql = QStringLiteral("select pla_reiziger, pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad,"
                                 " pla_oph_land, pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad,"
                                 " pla_best_land, pla_km_sqr, pla_minuten, rei_naam, pla_opmerking, pla_id, pla_lsn, pla_lopers,"
                                 " pla_rollers, wso_omschrijving, pla_datumtijd, pla_soortvervoer, pla_route");
    const bool fromSheets = s.kind == DataKind::ClosedSheets || s.kind == DataKind::EndedServices;
    if (fromSheets) {
        binds.insert(QStringLiteral(":st"), s.kind == DataKind::ClosedSheets ? 2 : 1);
        sql += QStringLiteral(" from ritstaten inner join planning on pla_lsn = lsn_id and pla_status = 'V' and pla_bdr_id = :c")
            + head + kinds + agency
            + QStringLiteral(" where lsn_status = :st and lsn_bdr_id = :c and lsn_aanvang >= :s and lsn_aanvang <= :e"
                             " order by lsn_aanvang, pla_datumtijd, pla_id");
    } else {
        binds.insert(QStringLiteral(":st"), s.kind == DataKind::PlannedRides ? QStringLiteral("W") : QStringLiteral("V"));
        sql += QStringLiteral(" from planning") + agency
            + QStringLiteral(" where pla_bdr_id = :c and pla_datumtijd >= :s and pla_datumtijd <= :e and pla_soortrit = 'S'")
            + head + QStringLiteral(" and pla_status = :st") + kinds + QStringLiteral(" order by pla_datumtijd, pla_id");
    }
    QList<RouteLine> lines;
    QSqlQuery q = db.exec(sql, binds);
    const auto cut = [](const QVariant &v, int size) { return v.toString().left(size); };
    while (q.next()) {
        RouteLine l;
        l.veb_rei_id = q.value(0).toInt();
        l.veb_ophaaladres = cut(q.value(1), 50);
        l.veb_oph_nummer = cut(q.value(2), 10);
        l.veb_oph_toevoeging = s.kind == DataKind::ClosedSheets ? cut(q.value(3), 10) : QString();
        l.veb_oph_postcode = cut(q.value(4), 10);
        l.veb_oph_stad = cut(q.value(5), 50);
        l.veb_oph_land = cut(q.value(6), 2);
        l.veb_bes_straat = cut(q.value(7), 50);
        l.veb_bes_nummer = cut(q.value(8), 10);
        l.veb_bes_toevoeging = s.kind == DataKind::ClosedSheets ? cut(q.value(9), 10) : QString();
        l.veb_bes_postcode = cut(q.value(10), 10);
        l.veb_bes_stad = cut(q.value(11), 50);
        l.veb_bes_land = cut(q.value(12), 2);
        l.veb_afstand = platform::Decimal::fromVariant(q.value(13)).rounded(2);
        l.veb_minuten = q.value(14).toInt();
        l.veb_naam = cut(fromSheets ? q.value(15) : q.value(16), 50);
        l.veb_pla_id = q.value(17).toInt();
        l.veb_lsn_id = q.value(18).toInt();
        l.veb_lopers = q.value(19).toInt();
        l.veb_rollers = q.value(20).toInt();
        l.veb_soortwagen = cut(q.value(21), 20);
        l.veb_start = noSpaces(q.value(4).toString()).left(10);
        l.veb_einde = noSpaces(q.value(10).toString()).left(10);
        l.veb_datum = q.value(22).toDateTime();
        l.veb_sv = cut(q.value(23), 1);
        l.veb_route = q.value(24).toInt();
        lines << l;
    }
    for (RouteLine &l : lines) {
        if (l.veb_route <= 0)
            continue;
        QStringList from, to, names;
        QSqlQuery m = db.exec(QStringLiteral("select pla_ophpostcode, pla_bestpostcode, rei_naam from planning"
                                             " inner join reizigers on rei_id = pla_reiziger"
                                             " where pla_route = :r and pla_van <> 1 and pla_bdr_id = :c order by pla_van, pla_naar, pla_id"),
                              {{QStringLiteral(":r"), l.veb_route}, {QStringLiteral(":c"), company}});
        while (m.next()) {
            from << noSpaces(m.value(0).toString());
            to << noSpaces(m.value(1).toString());
            names << m.value(2).toString();
        }
        l.veb_oph_postcodes = from.join(u'/').left(254);
        l.veb_bes_postcodes = to.join(u'/').left(254);
        l.veb_namen = names.join(u'/').left(254);
    }
    return lines;
}

platform::XlsxTable routeLinesTable(const QList<RouteLine> &lines)
{
    platform::XlsxTable t;
    t.titles = QStringList{"veb_rei_id", "veb_ophaaladres", "veb_oph_nummer", "veb_oph_toevoeging", "veb_oph_postcode",
                           "veb_oph_stad", "veb_oph_land", "veb_bes_straat", "veb_bes_nummer", "veb_bes_toevoeging",
                           "veb_bes_postcode", "veb_bes_stad", "veb_bes_land", "veb_afstand", "veb_minuten", "veb_naam",
                           "veb_pla_id", "veb_lsn_id", "veb_oph_postcodes", "veb_bes_postcodes", "veb_namen", "veb_lopers",
                           "veb_rollers", "veb_soortwagen", "veb_start", "veb_einde", "veb_datum", "veb_sv", "veb_route"};
    for (const RouteLine &l : lines)
        t.rows << QVariantList{l.veb_rei_id, l.veb_ophaaladres, l.veb_oph_nummer, l.veb_oph_toevoeging, l.veb_oph_postcode,
                               l.veb_oph_stad, l.veb_oph_land, l.veb_bes_straat, l.veb_bes_nummer, l.veb_bes_toevoeging,
                               l.veb_bes_postcode, l.veb_bes_stad, l.veb_bes_land, l.veb_afstand.toDouble(), l.veb_minuten,
                               l.veb_naam, l.veb_pla_id, l.veb_lsn_id, l.veb_oph_postcodes, l.veb_bes_postcodes, l.veb_namen,
                               l.veb_lopers, l.veb_rollers, l.veb_soortwagen, l.veb_start, l.veb_einde, l.veb_datum, l.veb_sv,
                               l.veb_route};
    return t;
}

// ---- group transport per paying agency -------------------------------------------------------

platform::XlsxTable groupTransport(platform::Db &db, int company, int payingAgency, int weekday)
{
    static const char *const kFlags[] = {"ma", "di", "wo", "do", "vr", "za", "zo"};
    const QString day = QLatin1String(kFlags[std::clamp(weekday, 0, 6)]);
    // Friday's time at the location has a column name of its own.
    const QString time = day == QLatin1String("vr") ? QStringLiteral("roo_vrij_tijd") : QStringLiteral("roo_%1_tijd").arg(day);
    const QString location = QStringLiteral("ver_%1_locatie").arg(day);
    const QString towards = QStringLiteral("roo_richting = 0");
    const auto place = [&](const char *column) {
        return QStringLiteral("case when %1 <> 0 then LR.%2 else L.%2 end").arg(location, QLatin1String(column));
    };
    const auto either = [&](const QString &home, const QString &loc) {
        return QStringLiteral("case when %1 then %2 else %3 end").arg(towards, home, loc);
    };
    const QString sql =
        QStringLiteral("select roo_omschrijving, %1, roo_soort_loc_tijd, coalesce(rei_voornaam, ''), coalesce(rei_tussenvoegsel, ''),"
                       " coalesce(rei_naam, ''), rei_bsn, rei_kavri, rei_rolstoel, %2, %3, %4, %5, roo_richting, %6, %7, %8, %9, %10"
                       " from vervoer"
                       " inner join reizigers R on R.rei_id = ver_rei_id and R.rei_betalende = :agency and R.rei_bdr_id = :c"
                       " inner join adressen A on A.adr_id = R.rei_primair"
                       " inner join roosters on roo_id = ver_roo_id and roo_actief = 1 and roo_%11 = 1 and roo_xmltag = :c"
                       " left join locaties L on L.sch_id = roosters.roo_sch_id"
                       " left join locaties LR on LR.sch_id = %12"
                       " where ver_actief = 1 and ver_%11 = 1 order by roo_omschrijving, ver_id")
            .arg(time,
                 either(QStringLiteral("A.adr_straat"), place("sch_adres")),
                 either(QStringLiteral("A.adr_huisnummer"), place("sch_huisnummer")),
                 either(QStringLiteral("A.adr_postcode"), place("sch_postcode")),
                 either(QStringLiteral("A.adr_stad"), place("sch_stad")),
                 place("sch_naam"),
                 either(place("sch_adres"), QStringLiteral("A.adr_straat")),
                 either(place("sch_huisnummer"), QStringLiteral("A.adr_huisnummer")),
                 either(place("sch_postcode"), QStringLiteral("A.adr_postcode")))
            .arg(either(place("sch_stad"), QStringLiteral("A.adr_stad")), day, location);
    platform::XlsxTable t;
    t.titles = QStringList{"Route", "Locatietijd", "Soortijd", "Reiziger", "BSN", "Debiteur", "Mobiliteit", "Ophaalstraat",
                           "Ophaalnummer", "Ophaalpostcode", "Ophaalstad", "Richting", "Locatie", "Bestemmingsadres",
                           "Bestemmingsnummer", "Bestemmingspostccode", "Bestemmingsstad"};
    QSqlQuery q = db.exec(sql, {{QStringLiteral(":agency"), payingAgency}, {QStringLiteral(":c"), company}});
    while (q.next()) {
        const int kind = q.value(2).toInt();
        const QVariant at = q.value(1);
        t.rows << QVariantList{
            q.value(0).toString(),
            at.isNull() ? QString() : at.toDateTime().time().toString(QStringLiteral("hh:mm:ss")),
            kind == 0 ? QStringLiteral("Aankomst") : kind == 1 ? QStringLiteral("Vertrek") : QStringLiteral("Woning"),
            // An empty infix leaves two spaces, as the names were always joined.
            q.value(3).toString() + u' ' + q.value(4).toString() + u' ' + q.value(5).toString(),
            q.value(6).toString(),
            q.value(7),
            q.value(8).toInt() == 0 ? QStringLiteral("Loper") : QStringLiteral("Roller"),
            q.value(9).toString(), q.value(10).toString(), q.value(11).toString(), q.value(12).toString(),
            q.value(13).toInt() == 0 ? QStringLiteral("Naar") : QStringLiteral("Vanuit"),
            q.value(14).toString(),
            q.value(15).toString(), q.value(16).toString(), q.value(17).toString(), q.value(18).toString()};
    }
    return t;
}

// ---- transport analysis workbook ------------------------------------------------------------

std::optional<Refusal> checkAnalysis(const AnalysisChoice &c)
{
    if (c.to < c.from)
        return Refusal{QStringLiteral("Controleer de ingevoerde periode en probeer opnieuw"), QStringLiteral("Weeknummers")};
    if (c.owner.isEmpty() && c.restriction == 0)
        return Refusal{QStringLiteral("Selecteer een eigenaar en probeer opnieuw"), QStringLiteral("Eigenaar")};
    if (c.reports.isEmpty() && !c.all && (c.kind == 0 || c.kind == 2))
        return Refusal{QStringLiteral("Selecteer minimaal een rapport om te produceren"), QStringLiteral("Controle")};
    if (c.restriction == 1 && !c.debtor)
        return Refusal{QStringLiteral("Selecteer debiteur en probeer opnieuw"), QStringLiteral("Debiteuren")};
    if (c.restriction == 2 && !c.debtor)
        return Refusal{QStringLiteral("Selecteer betalende instantie en probeer opnieuw"), QStringLiteral("Debiteuren")};
    return std::nullopt;
}

bool withResidences(const AnalysisChoice &c)
{
    return c.owner == kResidenceOwner && c.restriction == 0;
}

namespace {

enum class Kind { Int, Amount, Text, Moment };
enum class Shape { AsIs, Upper, Weekday, Week };

struct Column {
    const char *name;
    QString expr;
    Kind kind;
    Shape shape = Shape::AsIs;
};

QVariant shaped(const QVariant &v, const Column &c)
{
    switch (c.shape) {
    case Shape::Upper: return v.isNull() ? QVariant(QString()) : QVariant(v.toString().toUpper());
    case Shape::Weekday: {
        const QDateTime m = v.toDateTime();
        return m.isValid() ? kDays.at(m.date().dayOfWeek() - 1) : QStringLiteral("Overig");
    }
    case Shape::Week: return v.toDateTime().isValid() ? QVariant(v.toDateTime().date().weekNumber()) : QVariant();
    case Shape::AsIs: break;
    }
    switch (c.kind) {
    case Kind::Int: return v.isNull() ? QVariant() : QVariant(v.toLongLong());
    case Kind::Amount: return v.isNull() ? QVariant() : QVariant(platform::Decimal::fromVariant(v).toDouble());
    case Kind::Moment: return v.isNull() ? QVariant() : QVariant(v.toDateTime());
    case Kind::Text: break;
    }
    // A text that Excel would read as a formula is left out of its cell.
    const QString text = v.toString();
    return text.startsWith(u'=') ? QVariant() : QVariant(text);
}

std::vector<Column> analysisColumns(const platform::Dialect &d, const AnalysisChoice &c)
{
    const bool residences = withResidences(c);
    std::vector<Column> cols{{"Dag", "pla_datumtijd", Kind::Text, Shape::Weekday},
                             {"Vervoersvorm", "vor_pseudoniem", Kind::Text},
                             {"Aantal", "1", Kind::Int}};
    if (residences)
        cols.push_back({"Woonhuis", "loc_omschrijving", Kind::Text});
    cols.push_back({"Reiziger", "rei_naam", Kind::Text, Shape::Upper});
    if (c.kind == 0 || c.kind == 1) {
        cols.push_back({"Bedrag", "pla_bedrag", Kind::Amount});
        cols.push_back({"KM", "pla_km_sqr", Kind::Amount});
    }
    cols.push_back({"Ritnummer", "pla_id", Kind::Int});
    cols.push_back({"Route", "pla_route", Kind::Int});
    if (c.kind == 0 || c.kind == 2) {
        cols.insert(cols.end(), {{"Minuten", "pla_minuten", Kind::Int},
                                 {"BeladenMinuten", "pla_beladen_minuten", Kind::Int},
                                 {"OnbeladenMinuten", "pla_onbeladen_minuten", Kind::Int},
                                 {"OnbeladenKM", "pla_onbeladen_km", Kind::Amount},
                                 {"BeladenKM", "pla_beladen_km", Kind::Amount},
                                 {"Zones", "pla_zone_aantal", Kind::Int},
                                 {"ZoneVan", "pla_zone_van", Kind::Int},
                                 {"ZoneNaar", "pla_zone_naar", Kind::Int}});
    }
    if (c.kind == 2) {
        cols.insert(cols.end(), {{"VPNSaldo", "vpn_saldo", Kind::Amount},
                                 {"VPNTransactieBedrag", "vpt_bedrag", Kind::Amount},
                                 {"VPNTransactieOmschrijving", "vpc_omschrijving", Kind::Text}});
    }
    cols.insert(cols.end(), {{"Rolstoel", "pla_rolstoel", Kind::Int},
                             {"Ritstaat", "lsn_id", Kind::Int},
                             {"Gecombineerd", "case pla_route when 0 then 0 else 1 end", Kind::Int},
                             {"Wagen", "wag_kavri", Kind::Int},
                             {"Kenteken", "wag_kenteken", Kind::Text},
                             {"Chauffeur", "chf_kavri", Kind::Int},
                             {"Chauffeursnaam", "chf_zoeknaam", Kind::Text},
                             {"Debiteur", "rei_kavri", Kind::Int},
                             {"Filter", "pla_filter", Kind::Text},
                             {"Ophaalpostcode", "pla_ophpostcode", Kind::Text},
                             {"Bestemmingspostcode", "pla_bestpostcode", Kind::Text},
                             {"Ophaalstraat", "pla_ophstraat", Kind::Text, Shape::Upper},
                             {"Ophaalnummer", "pla_ophnummer", Kind::Text, Shape::Upper},
                             {"Ophaalstad", "pla_ophstad", Kind::Text, Shape::Upper},
                             {"Bestemmingstraat", "pla_besstraat", Kind::Text, Shape::Upper},
                             {"Bestemmingnummer", "pla_bestnummer", Kind::Text, Shape::Upper},
                             {"Bestemmingstad", "pla_beststad", Kind::Text, Shape::Upper},
                             {"Kalenderdatum", "pla_datumtijd", Kind::Moment},
                             {"Uur", d.datePart(platform::Dialect::Part::Hour, QStringLiteral("pla_datumtijd")), Kind::Int},
                             {"Week", "pla_datumtijd", Kind::Int, Shape::Week},
                             {"Pasnummer", "pla_pasnummer", Kind::Text},
                             {"Eigenaar", "ebr_omschrijving", Kind::Text},
                             {"BSN", "rei_bsn", Kind::Text},
                             {"Status", "pla_status", Kind::Text},
                             {"Zorgverzekeraar", "rei_uzovi", Kind::Int},
                             {"Instantie", "rei_betalende", Kind::Int},
                             {"Declaratie", "pla_vektis", Kind::Int}});
    if (c.kind == 1) {
        const QString early = d.minutesBetween(QStringLiteral("pla_datumtijd"), QStringLiteral("pla_tijdstip_bestemmen"));
        const QString extra = d.minutesBetween(QStringLiteral("pla_tijdstip_locatie"), QStringLiteral("pla_tijdstip_vrijmelden"));
        cols.insert(cols.end(),
                    {{"KwNormTevroeg", "ebk_tb_min", Kind::Int},
                     {"KwNormTeLaat", "ebk_tb_plus", Kind::Int},
                     {"KwNormTeLang", "ebk_tv_extra", Kind::Int},
                     {"Gevraagd", "pla_datumtijd", Kind::Moment},
                     {"Locatietijd", "pla_tijdstip_locatie", Kind::Moment},
                     {"Ingestapt", "pla_tijdstip_bestemmen", Kind::Moment},
                     {"Uitgestapt", "pla_tijdstip_vrijmelden", Kind::Moment},
                     {"MinutenTeVroeg", early, Kind::Int},
                     {"InstapTeVroeg", QStringLiteral("case when %1 < (ebk_tb_min * -1) then 1 else 0 end").arg(early), Kind::Int},
                     {"InstapTeLaat", QStringLiteral("case when %1 > ebk_tb_plus then 1 else 0 end").arg(early), Kind::Int},
                     {"ExtraReistijd", extra, Kind::Int},
                     {"UitstapTeLaat", QStringLiteral("case when %1 > ebk_tv_extra then 1 else 0 end").arg(extra), Kind::Int}});
    }
    if (c.kind == 3) {
        cols.insert(cols.end(),
                    {{"Transactie", "case tra_link when 0 then 'Intern' else 'Extern' end", Kind::Text},
                     {"TransactieDatum", "tra_datum", Kind::Moment},
                     {"Taak", "tro_omschrijving", Kind::Text},
                     {"Uitvoerder",
                      "case coalesce(por_id, 0) when 0 then case length(coalesce(poe_naam, '')) when 0 then 'Systeem' else poe_naam end"
                      " else case length(coalesce(por_naam, '')) when 0 then 'Systeem' else por_naam end end",
                      Kind::Text},
                     {"TransactieVerschil", d.minutesBetween(QStringLiteral("tra_datum"), QStringLiteral("pla_datumtijd")), Kind::Int}});
    }
    cols.push_back({"Intramuraal", "case rei_intramuraal when 0 then 'Extramuraal' else 'Intramuraal' end", Kind::Text});
    return cols;
}

} // namespace

AnalysisData analysisData(platform::Db &db, int company, const AnalysisChoice &c)
{
    const platform::Dialect &d = db.dialect();
    const std::vector<Column> cols = analysisColumns(d, c);
    QStringList select;
    for (const Column &col : cols)
        select << col.expr;
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":from"), c.from}, {QStringLiteral(":to"), c.to}};
    QString sql = QStringLiteral("select ") + select.join(QStringLiteral(", "))
        + QStringLiteral(" from planning inner join reizigers on rei_id = pla_reiziger"
                         " inner join vervoersvormen on vor_id = pla_soortvervoer"
                         " inner join ritstaten on lsn_id = pla_lsn"
                         " inner join wagens on wag_id = lsn_wag_id"
                         " inner join chauffeurs on chf_id = lsn_chf_id"
                         " inner join externebronnen on ebr_code = pla_eigenaar");
    if (c.kind == 2)
        sql += QStringLiteral(" inner join vpnpas on vpn_rei_id = rei_id"
                              " inner join vpntransacties on vpt_vpn_pasnummer = vpn_pasnummer and vpt_rit = pla_id"
                              " inner join vpntransactiecodes on vpc_id = vpt_vpc_id");
    if (c.kind == 1)
        sql += QStringLiteral(" inner join externebronnenkwaliteit on ebk_eigenaar = pla_eigenaar and ebk_vor_id = pla_soortvervoer");
    if (c.kind == 3)
        sql += QStringLiteral(" inner join transacties on tra_rit = pla_id inner join transactieomschrijvingen on tro_id = tra_code"
                              " left join portaal on tra_link = 0 and tra_gebruiker = por_id"
                              " left join portaalextern on tra_link = 1 and tra_gebruiker = poe_id");
    if (withResidences(c)) {
        sql += QStringLiteral(" inner join woonhuizenreizigers on wor_rei_id = rei_id and coalesce(wor_actief, 0) = 1"
                              " inner join woonhuizen on loc_id = wor_loc_id and coalesce(loc_actief, 0) = 1 and ")
            + d.ciLike(QStringLiteral("coalesce(loc_locatiesoortid, '')"), QStringLiteral(":wo"));
        binds.insert(QStringLiteral(":wo"), platform::likeStartsWith(QStringLiteral("wo")));
    }
    // The period compares the ride's day, so rides late on the last day are in.
    sql += QStringLiteral(" where pla_bdr_id = :c and ") + d.dateOf(QStringLiteral("pla_datumtijd"))
        + QStringLiteral(" between :from and :to");
    static const char *const kStatuses[] = {" and pla_status = 'V'", " and pla_status = 'V' and pla_mut = 0", " and pla_status = 'L'",
                                            " and pla_status in ('L', 'V')", " and pla_status in ('L', 'V', 'D')"};
    sql += QLatin1String(kStatuses[std::clamp(c.statuses, 0, 4)]);
    switch (c.restriction) {
    case 0:
        sql += QStringLiteral(" and rei_eigenaar = :owner");
        binds.insert(QStringLiteral(":owner"), c.owner);
        break;
    case 1:
        sql += QStringLiteral(" and rei_id = :debtor");
        binds.insert(QStringLiteral(":debtor"), c.debtor.value_or(0));
        break;
    case 2:
        sql += QStringLiteral(" and rei_betalende = :debtor");
        binds.insert(QStringLiteral(":debtor"), c.debtor.value_or(0));
        break;
    default: break;
    }
    if (c.excludeGroup)
        sql += QStringLiteral(" and pla_soortvervoer <> 'S'");
    if (c.looseAndShared && !c.looseOnly)
        sql += QStringLiteral(" and pla_van <= 1");
    if (c.looseOnly && !c.looseAndShared)
        sql += QStringLiteral(" and pla_van = 0");
    if (c.withUnloadedTime)
        sql += QStringLiteral(" and pla_onbeladen_minuten > 0");
    if (c.withLoadedTime)
        sql += QStringLiteral(" and pla_beladen_minuten > 0");
    if (c.withLoadedKm)
        sql += QStringLiteral(" and pla_beladen_km > 0");
    if (c.withUnloadedKm)
        sql += QStringLiteral(" and pla_onbeladen_km > 0");
    if (c.distribution)
        sql += QStringLiteral(" and pla_distributie > 0");
    sql += QStringLiteral(" order by pla_datumtijd, pla_id");

    AnalysisData data;
    for (const Column &col : cols)
        data.columns << QLatin1String(col.name);
    QSqlQuery q = db.read(sql, binds);
    while (q.next()) {
        QVariantList row;
        row.reserve(int(cols.size()));
        for (int i = 0; i < int(cols.size()); ++i)
            row << shaped(q.value(i), cols[size_t(i)]);
        data.rows << row;
    }
    return data;
}

QList<PivotSpec> pivotSpecs(const AnalysisChoice &c)
{
    const auto wanted = [&](const char *report) { return c.all || c.reports.contains(QLatin1String(report)); };
    const bool amounts = c.kind == 0 || c.kind == 1;
    const bool times = c.kind == 0 || c.kind == 2;
    const QString euro = QStringLiteral("_-\u20ac * #,##0.00_-;_-\u20ac * #,##0.00-;_-\u20ac * \"-\"??_-;_-@_-");
    const QString whole = QStringLiteral("#,##0");
    const QStringList perTraveller{QStringLiteral("Vervoersvorm"), QStringLiteral("Reiziger")};
    const QStringList day{QStringLiteral("Dag")};
    QList<PivotSpec> out;
    if (wanted("Vervoersprestaties"))
        out << PivotSpec{"Vervoersprestaties", {"Vervoersvorm", "Ritstaat", "Reiziger"}, day, {}, {"Aantal"}, {}};
    if (wanted("VervoersprestatiesPerWoonhuis") && withResidences(c))
        out << PivotSpec{"VervoersprestatiesPerWoonhuis", {"Vervoersvorm", "Woonhuis"}, day, {}, {"Aantal"}, {}};
    if (wanted("VervoersprestatiesPerReiziger"))
        out << PivotSpec{"VervoersprestatiesPerReiziger", perTraveller, day, {}, {"Aantal"}, {}};
    if (wanted("VervoersBedragenPerReiziger") && amounts)
        out << PivotSpec{"VervoersBedragenPerReiziger", perTraveller, day, {}, {"Bedrag"}, euro};
    if (wanted("VervoersKMPerReiziger") && amounts)
        out << PivotSpec{"VervoersKMPerReiziger", perTraveller, day, {}, {"KM"}, QStringLiteral("#,##0.00")};
    if (wanted("BeladentijdPerReiziger") && times)
        out << PivotSpec{"BeladentijdPerReiziger", perTraveller, day, {}, {"Minuten"}, whole};
    if (wanted("ZonesPerReiziger") && times)
        out << PivotSpec{"ZonesPerReiziger", perTraveller, day, {}, {"Zones"}, whole};
    if (wanted("Rolstoelvervoer"))
        out << PivotSpec{"Rolstoelvervoer", perTraveller, day, {}, {"Rolstoel"}, whole};
    if (wanted("VervoerPerRoute") && times)
        out << PivotSpec{"VervoerPerRoute", perTraveller, day, {}, {"Gecombineerd", "Aantal"}, whole};
    if (wanted("VervoerPerWagen"))
        out << PivotSpec{"VervoerPerWagen", {"Vervoersvorm", "Wagen"}, day, {}, {"Aantal"}, whole};
    if (wanted("InzetWagens"))
        out << PivotSpec{"WagensPerVoersvorm", {"Dag", "Vervoersvorm", "Wagen"}, {}, {}, {"Wagen"}, whole};
    if (c.kind == 1)
        out << PivotSpec{"Kwaliteitsanalyse", {"Vervoersvorm", "Wagen"}, day, {},
                         {"Aantal", "InstapTeVroeg", "InstapTeLaat", "ExtraReistijd"}, whole};
    if (c.kind == 3) {
        out << PivotSpec{"Uitvoerders", {"Ritnummer"}, {"Transactie", "Uur"}, {"Vervoersvorm", "Taak", "Uitvoerder", "Dag"},
                         {"Aantal"}, {}};
        out << PivotSpec{"Transacties", {"Ritnummer"}, {"Taak"}, {"Transactie", "Uitvoerder"}, {"Aantal"}, {}};
    }
    return out;
}

namespace {

// Pivot keys sort as Excel lists them: numbers by value, texts alphabetically; weekdays
// from Monday.
bool keyLess(const QVariantList &a, const QVariantList &b)
{
    for (int i = 0; i < a.size(); ++i) {
        const QVariant &x = a.at(i), &y = b.at(i);
        const int dx = kDays.indexOf(x.toString()), dy = kDays.indexOf(y.toString());
        int order = 0;
        if (dx >= 0 && dy >= 0)
            order = dx - dy;
        else if (x.typeId() != QMetaType::QString && y.typeId() != QMetaType::QString)
            order = x.toDouble() < y.toDouble() ? -1 : x.toDouble() > y.toDouble() ? 1 : 0;
        else
            order = QString::compare(x.toString(), y.toString(), Qt::CaseInsensitive);
        if (order != 0)
            return order < 0;
    }
    return false;
}

struct KeyOrder {
    bool operator()(const QVariantList &a, const QVariantList &b) const { return keyLess(a, b); }
};

} // namespace

platform::XlsxSheet pivotSheet(const AnalysisData &data, const PivotSpec &spec, bool percentOfTotal)
{
    const auto positions = [&](const QStringList &names) {
        QList<int> at;
        for (const QString &n : names)
            at << int(data.columns.indexOf(n));
        return at;
    };
    const QList<int> rowAt = positions(spec.rows), colAt = positions(spec.columns), dataAt = positions(spec.data);
    const auto keyOf = [](const QVariantList &row, const QList<int> &at) {
        QVariantList key;
        for (int i : at)
            key << (i >= 0 ? row.value(i) : QVariant());
        return key;
    };
    // A vehicle is counted, every other data field summed.
    const auto countOf = [&](int d) { return spec.data.at(d) == QLatin1String("Wagen"); };
    using Cells = std::map<QVariantList, std::vector<platform::Decimal>, KeyOrder>;
    const int nData = int(spec.data.size());
    std::map<QVariantList, Cells, KeyOrder> cells;
    std::map<QVariantList, std::vector<platform::Decimal>, KeyOrder> rowTotals, colTotals;
    std::vector<platform::Decimal> grand(static_cast<size_t>(nData));
    for (const QVariantList &row : data.rows) {
        const QVariantList r = keyOf(row, rowAt), c = keyOf(row, colAt);
        std::vector<platform::Decimal> &cell = cells[r][c];
        std::vector<platform::Decimal> &rt = rowTotals[r];
        std::vector<platform::Decimal> &ct = colTotals[c];
        cell.resize(size_t(nData));
        rt.resize(size_t(nData));
        ct.resize(size_t(nData));
        for (int d = 0; d < nData; ++d) {
            const QVariant v = dataAt.at(d) >= 0 ? row.value(dataAt.at(d)) : QVariant();
            const platform::Decimal add = countOf(d) ? platform::Decimal::fromInt(v.isNull() ? 0 : 1)
                                                     : platform::Decimal::fromVariant(v);
            cell[size_t(d)] += add;
            rt[size_t(d)] += add;
            ct[size_t(d)] += add;
            grand[size_t(d)] += add;
        }
    }
    const auto label = [&](int d) {
        return (countOf(d) ? QStringLiteral("Aantal van ") : QStringLiteral("Som van ")) + spec.data.at(d);
    };
    const auto shown = [&](int d, platform::Decimal v) -> QVariant {
        if (percentOfTotal && spec.data.at(d) == QLatin1String("Gecombineerd")) {
            const std::optional<platform::Decimal> part = v.divided(grand[size_t(d)]);
            return part ? QVariant(part->toDouble()) : QVariant(0.0);
        }
        return v.toDouble();
    };
    const auto formatOf = [&](int d) {
        if (percentOfTotal && spec.data.at(d) == QLatin1String("Gecombineerd"))
            return QStringLiteral("0.00%");
        return d == 0 ? spec.numberFormat : QString();
    };

    platform::XlsxSheet sheet;
    sheet.table.sheetName = spec.sheet;
    sheet.table.titles = spec.rows;
    for (int i = 0; i < spec.rows.size(); ++i)
        sheet.numberFormats << QString();
    QList<QVariantList> columnKeys;
    for (const auto &[key, totals] : colTotals)
        columnKeys << key;
    for (const QVariantList &key : columnKeys) {
        QStringList parts;
        for (const QVariant &v : key)
            parts << v.toString();
        for (int d = 0; d < nData; ++d) {
            const QString name = spec.columns.isEmpty() ? label(d) : parts.join(QStringLiteral(" - "));
            sheet.table.titles << (nData > 1 && !spec.columns.isEmpty() ? name + QStringLiteral(" - ") + label(d) : name);
            sheet.numberFormats << formatOf(d);
        }
    }
    if (!spec.columns.isEmpty())
        for (int d = 0; d < nData; ++d) {
            sheet.table.titles << (nData > 1 ? QStringLiteral("Totaal ") + label(d) : QStringLiteral("Eindtotaal"));
            sheet.numberFormats << formatOf(d);
        }
    for (const auto &[rowKey, byColumn] : cells) {
        QVariantList line = rowKey;
        for (const QVariantList &key : columnKeys) {
            const auto found = byColumn.find(key);
            for (int d = 0; d < nData; ++d)
                line << (found == byColumn.end() ? QVariant() : shown(d, found->second[size_t(d)]));
        }
        if (!spec.columns.isEmpty())
            for (int d = 0; d < nData; ++d)
                line << shown(d, rowTotals.at(rowKey)[size_t(d)]);
        sheet.table.rows << line;
    }
    QVariantList total{QStringLiteral("Eindtotaal")};
    while (total.size() < spec.rows.size())
        total << QVariant();
    for (const QVariantList &key : columnKeys)
        for (int d = 0; d < nData; ++d)
            total << shown(d, colTotals.at(key)[size_t(d)]);
    if (!spec.columns.isEmpty())
        for (int d = 0; d < nData; ++d)
            total << shown(d, grand[size_t(d)]);
    sheet.table.rows << total;
    return sheet;
}

QList<platform::XlsxSheet> analysisWorkbook(const AnalysisData &data, const AnalysisChoice &c)
{
    QList<platform::XlsxSheet> book;
    book << platform::XlsxSheet{{data.columns, data.rows, QStringLiteral("Data")}, {}, true};
    for (const PivotSpec &spec : pivotSpecs(c)) {
        platform::XlsxSheet sheet = pivotSheet(data, spec, c.combine && spec.sheet == QLatin1String("VervoerPerRoute"));
        if (c.charts) {
            // A column per value of the column fields, by the last row field; totals left out.
            const int labels = int(spec.rows.size());
            const int totals = spec.columns.isEmpty() ? 0 : int(spec.data.size());
            for (int col = labels; col < sheet.table.titles.size() - totals; ++col)
                sheet.chartSeries << col;
            sheet.chartCategories = labels - 1;
            sheet.chartRows = int(sheet.table.rows.size()) - 1;
        }
        book << sheet;
    }
    return book;
}

QString columnLetters(int column)
{
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString cellReference(int column, int row)
{
    return columnLetters(column) + QString::number(row);
}

} // namespace routegenerator
