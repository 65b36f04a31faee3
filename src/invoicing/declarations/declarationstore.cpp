#include "declarationstore.h"

#include <platform/db.h>
#include <platform/procedures.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace invoicing::declarations {

using platform::Decimal;

namespace {

const QString kDeclarationColumns = QStringLiteral(
    "vk1_id, vk1_bdr_id, vk1_vek_id, vk1_def, vk1_export, vk1_uzovinummer, vk1_codeservicebureau,"
    " vk1_zorgverlenerscode, vk1_indicbetalingaan, vk1_begindatum, vk1_einddatum, vk1_dagtekening,"
    " vk1_exportdatum, vk1_factuurnummer, vk1_btw, vk1_valuta, vk1_omschrijving, vk1_doelbestand,"
    " vk1_aantal_records, vk1_aantal_debiteuren, vk1_aantal_prestaties, vk1_declaratiebedrag");

Declaration declarationOf(const QSqlQuery &q)
{
    Declaration d;
    int i = 0;
    d.vk1_id = q.value(i++).toInt();
    d.vk1_bdr_id = q.value(i++).toInt();
    d.vk1_vek_id = q.value(i++).toInt();
    d.vk1_def = q.value(i++).toInt();
    d.vk1_export = q.value(i++).toInt();
    d.vk1_uzovinummer = q.value(i++).toInt();
    d.vk1_codeservicebureau = q.value(i++).toInt();
    d.vk1_zorgverlenerscode = q.value(i++).toInt();
    d.vk1_indicbetalingaan = q.value(i++).toInt();
    d.vk1_begindatum = q.value(i++).toDateTime();
    d.vk1_einddatum = q.value(i++).toDateTime();
    d.vk1_dagtekening = q.value(i++).toDateTime();
    d.vk1_exportdatum = q.value(i++).toDateTime();
    d.vk1_factuurnummer = q.value(i++).toString();
    d.vk1_btw = q.value(i++).toString();
    d.vk1_valuta = q.value(i++).toString();
    d.vk1_omschrijving = q.value(i++).toString();
    d.vk1_doelbestand = q.value(i++).toString();
    d.vk1_aantal_records = q.value(i++).toInt();
    d.vk1_aantal_debiteuren = q.value(i++).toInt();
    d.vk1_aantal_prestaties = q.value(i++).toInt();
    d.vk1_declaratiebedrag = Decimal::fromVariant(q.value(i++));
    return d;
}

const QString kParameterColumns = QStringLiteral(
    "vek_id, vek_uzovi, vek_eenheid, vek_wagennummer, vek_zorgverlenerscode, vek_indicbetalingaan,"
    " vek_codeservicebureau, vek_faktuur, vek_zorgverlener, vek_btw, vek_muntcode, vek_doelbestand, vek_omschrijving");

ParameterSet parameterSetOf(const QSqlQuery &q)
{
    ParameterSet p;
    int i = 0;
    p.vek_id = q.value(i++).toInt();
    p.vek_uzovi = q.value(i++).toInt();
    p.vek_eenheid = q.value(i++).toInt();
    p.vek_wagennummer = q.value(i++).toInt();
    p.vek_zorgverlenerscode = q.value(i++).toInt();
    p.vek_indicbetalingaan = q.value(i++).toInt();
    p.vek_codeservicebureau = q.value(i++).toInt();
    p.vek_faktuur = q.value(i++).toInt();
    p.vek_zorgverlener = q.value(i++).toString();
    p.vek_btw = q.value(i++).toString();
    p.vek_muntcode = q.value(i++).toString();
    p.vek_doelbestand = q.value(i++).toString();
    p.vek_omschrijving = q.value(i++).toString();
    return p;
}

} // namespace

QList<Declaration> declarations(platform::Db &db, int company, int month, int year)
{
    QList<Declaration> out;
    QSqlQuery q = db.exec(QStringLiteral("select ") + kDeclarationColumns +
                              QStringLiteral(" from vektisvoorloop where vk1_bdr_id = :c"
                                             " order by vk1_def, vk1_begindatum desc, vk1_id desc"),
                          {{QStringLiteral(":c"), company}});
    while (q.next()) {
        Declaration d = declarationOf(q);
        const QDate begin = d.vk1_begindatum.date();
        if ((month && begin.month() != month) || (year && begin.year() != year))
            continue;
        out.append(std::move(d));
    }
    return out;
}

std::optional<Declaration> declaration(platform::Db &db, int company, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("select ") + kDeclarationColumns +
                              QStringLiteral(" from vektisvoorloop where vk1_bdr_id = :c and vk1_id = :id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":id"), id}});
    return q.next() ? std::optional(declarationOf(q)) : std::nullopt;
}

QList<int> declarationYears(platform::Db &db, int company, int currentYear)
{
    QList<int> years{currentYear};
    QSqlQuery q = db.exec(QStringLiteral("select vk1_begindatum from vektisvoorloop where vk1_bdr_id = :c"),
                          {{QStringLiteral(":c"), company}});
    while (q.next()) {
        const int y = q.value(0).toDateTime().date().year();
        if (y > 0 && !years.contains(y))
            years.append(y);
    }
    std::sort(years.begin(), years.end());
    return years;
}

std::optional<ParameterSet> parameterSet(platform::Db &db, int company, int vekId)
{
    QSqlQuery q = db.exec(QStringLiteral("select ") + kParameterColumns +
                              QStringLiteral(" from vektis where vek_id = :id and vek_bdr_id = :c"),
                          {{QStringLiteral(":id"), vekId}, {QStringLiteral(":c"), company}});
    return q.next() ? std::optional(parameterSetOf(q)) : std::nullopt;
}

QList<ParameterSet> parameterSets(platform::Db &db, int company)
{
    QList<ParameterSet> out;
    QSqlQuery q = db.exec(QStringLiteral("select ") + kParameterColumns +
                              QStringLiteral(" from vektis where vek_bdr_id = :c order by vek_omschrijving, vek_id"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        out.append(parameterSetOf(q));
    return out;
}

QList<DeclaredRide> declaredRides(platform::Db &db, int company, int declarationId)
{
    const QVariantMap binds{{QStringLiteral(":id"), declarationId}, {QStringLiteral(":c"), company}};
    // A ride is large (some 1 KB) and a quarter's declaration holds tens of thousands: the list
    // is sized from a count first, so it is neither copied as it grows nor first touched in
    // pieces. The count is only a size hint: a ride added or removed in between changes nothing
    // but the reservation.
    QList<DeclaredRide> out;
    out.reserve(db.scalar(QStringLiteral("select count(*) from planning join reizigers on rei_id = pla_reiziger"
                                         " where pla_vektis = :id and pla_bdr_id = :c and pla_bedrag_2 <> 0"),
                          binds)
                    .toLongLong());
    QSqlQuery q = db.read(QStringLiteral(
        "select pla_id, pla_bdr_id, pla_reiziger, pla_datum, pla_datumtijd, pla_tijdstip_bestemmen,"
        " pla_tijdstip_vrijmelden, pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad,"
        " pla_oph_land, pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad,"
        " pla_best_land, pla_km_sqr, pla_bedrag_2, pla_btw_perc, pla_machtiging, pla_verwijzer, pla_reden,"
        " pla_begeleiding, pla_route, pla_wagen, pla_lsn, pla_soortwagen, pla_wachtrit, pla_start_wacht,"
        " pla_eind_wacht, pla_start_retour, pla_eind_retour, pla_soortrit, pla_soortvervoer, pla_opmerking,"
        " pla_netto, pla_btw, pla_totaal, pla_km_map, pla_lopers, pla_rollers, pla_chauffeur, pla_rolstoel,"
        " pla_tijdstip_toewijzen, wag_kenteken, wag_kavri,"
        " (select min(ver_behandelingssoort) from verwijzers where ver_code = pla_verwijzer),"
        " rei_id, rei_kavri, rei_bsn, rei_zf_nummer, rei_naam, rei_tussenvoegsel, rei_voorletters,"
        " rei_uzovi, rei_gebdatum, re_geslacht, rei_naamgebruik, rei_naamgebruik2, rei_naamgebruik3,"
        " adr_postcode, adr_huisnummer, adr_toevoeging"
        " from planning join reizigers on rei_id = pla_reiziger"
        " left join adressen on adr_id = rei_primair"
        " left join wagens on wag_id = pla_wagen"
        " where pla_vektis = :id and pla_bdr_id = :c and pla_bedrag_2 <> 0"
        " order by pla_reiziger, pla_datumtijd, pla_id"),
        binds);
    // Each ride is filled where it stays.
    while (q.next()) {
        DeclaredRide &r = out.emplaceBack();
        int i = 0;
        const auto text = [&] { return q.value(i++).toString(); };
        const auto number = [&] { return q.value(i++).toInt(); };
        const auto moment = [&] { return q.value(i++).toDateTime(); };
        const auto amount = [&] { return Decimal::fromVariant(q.value(i++)); };
        r.pla_id = number();
        r.pla_bdr_id = number();
        r.pla_reiziger = number();
        r.pla_datum = moment().date();
        r.pla_datumtijd = moment();
        r.pla_tijdstip_bestemmen = moment();
        r.pla_tijdstip_vrijmelden = moment();
        r.pla_ophstraat = text();
        r.pla_ophnummer = text();
        r.pla_ophnummertoe = text();
        r.pla_ophpostcode = text();
        r.pla_ophstad = text();
        r.pla_oph_land = text();
        r.pla_besstraat = text();
        r.pla_bestnummer = text();
        r.pla_bestnummertoe = text();
        r.pla_bestpostcode = text();
        r.pla_beststad = text();
        r.pla_best_land = text();
        r.pla_km_sqr = amount();
        r.pla_bedrag_2 = amount();
        r.pla_btw_perc = amount();
        r.pla_machtiging = text();
        r.pla_verwijzer = number();
        r.pla_reden = number();
        r.pla_begeleiding = number();
        r.pla_route = number();
        r.pla_wagen = number();
        r.pla_lsn = number();
        r.pla_soortwagen = text();
        r.pla_wachtrit = number();
        r.pla_start_wacht = moment();
        r.pla_eind_wacht = moment();
        r.pla_start_retour = moment();
        r.pla_eind_retour = moment();
        r.pla_soortrit = text();
        r.pla_soortvervoer = text();
        r.pla_opmerking = text();
        r.pla_netto = amount();
        r.pla_btw = amount();
        r.pla_totaal = amount();
        r.pla_km_map = amount();
        r.pla_lopers = number();
        r.pla_rollers = number();
        r.pla_chauffeur = number();
        r.pla_rolstoel = number();
        r.pla_tijdstip_toewijzen = moment();
        r.wag_kenteken = text();
        r.wag_kavri = number();
        const QVariant kind = q.value(i++);
        if (!kind.isNull())
            r.ver_behandelingssoort = kind.toInt();
        DeclaredDebtor &e = r.debtor.emplace();
        e.rei_id = number();
        e.rei_kavri = number();
        e.rei_bsn = text();
        e.rei_zf_nummer = text();
        e.rei_naam = text();
        e.rei_tussenvoegsel = text();
        e.rei_voorletters = text();
        e.rei_uzovi = number();
        e.rei_gebdatum = moment().date();
        e.re_geslacht = number();
        e.rei_naamgebruik = number();
        e.rei_naamgebruik2 = number();
        e.rei_naamgebruik3 = number();
        e.adr_postcode = text();
        e.adr_huisnummer = text();
        e.adr_toevoeging = text();
    }
    return out;
}

const QStringList &rideDetailColumns()
{
    static const QStringList columns{
        QStringLiteral("pla_id"), QStringLiteral("pla_datum"), QStringLiteral("pla_tijdstip"), QStringLiteral("pla_telefoon"),
        QStringLiteral("pla_ophstraat"), QStringLiteral("pla_ophnummer"), QStringLiteral("pla_ophpostcode"),
        QStringLiteral("pla_ophstad"), QStringLiteral("pla_besstraat"), QStringLiteral("pla_bestnummer"),
        QStringLiteral("pla_bestpostcode"), QStringLiteral("pla_beststad"), QStringLiteral("pla_tekst"), QStringLiteral("pla_bedrag"), QStringLiteral("pla_bedrag_1"), QStringLiteral("pla_bedrag_2"),
        QStringLiteral("pla_bedrag_3"), QStringLiteral("pla_bedrag_4"), QStringLiteral("pla_bedrag_5"), QStringLiteral("pla_netto"),
        QStringLiteral("pla_btw_perc"), QStringLiteral("pla_btw"), QStringLiteral("pla_totaal"),
        QStringLiteral("pla_tijdstip_locatie"), QStringLiteral("pla_tijdstip_toewijzen"),
        QStringLiteral("pla_tijdstip_bestemmen"), QStringLiteral("pla_tijdstip_vrijmelden"),
        QStringLiteral("pla_tijdsverschil"), QStringLiteral("pla_km_sqr"), QStringLiteral("pla_km_map"),
        QStringLiteral("pla_wagen"), QStringLiteral("pla_chauffeur"), QStringLiteral("pla_lsn")};
    return columns;
}

QVariantMap rideDetails(platform::Db &db, int company, int rideId)
{
    QVariantMap out;
    QSqlQuery q = db.exec(QStringLiteral("select ") + rideDetailColumns().join(QStringLiteral(", ")) +
                              QStringLiteral(" from planning where pla_id = :id and pla_bdr_id = :c"),
                          {{QStringLiteral(":id"), rideId}, {QStringLiteral(":c"), company}});
    if (q.next())
        for (int i = 0; i < rideDetailColumns().size(); ++i)
            out.insert(rideDetailColumns()[i], q.value(i));
    return out;
}

QString checkDeclaration(const Declaration &edited, const Declaration &stored)
{
    if (edited.vk1_def == 1 && edited.vk1_factuurnummer.size() < 3)
        return QString::fromUtf8(kNoReference);
    if (stored.vk1_def == 1 && stored.vk1_export == 1 && edited.vk1_def != 1)
        return QString::fromUtf8(kExportedStaysFinal);
    return {};
}

QString storeDeclaration(platform::Db &db, int company, const Declaration &edited)
{
    // Checked against the row as it is, held until stored: a final file another workstation
    // writes meanwhile is not set back to trial by a screen that still showed it as one.
    platform::Transaction tx(db);
    platform::lockRow(db, QStringLiteral("vektisvoorloop"), QStringLiteral("vk1_id"), edited.vk1_id);
    const std::optional<Declaration> stored = declaration(db, company, edited.vk1_id);
    if (!stored)
        return {};
    const QString refusal = checkDeclaration(edited, *stored);
    if (!refusal.isEmpty())
        return refusal;
    db.exec(QStringLiteral("update vektisvoorloop set vk1_omschrijving = :o, vk1_dagtekening = :d,"
                           " vk1_factuurnummer = :f, vk1_def = :def where vk1_id = :id and vk1_bdr_id = :c"),
            {{QStringLiteral(":o"), edited.vk1_omschrijving.left(50)},
             {QStringLiteral(":d"), edited.vk1_dagtekening},
             {QStringLiteral(":f"), edited.vk1_factuurnummer.left(12)},
             {QStringLiteral(":def"), edited.vk1_def},
             {QStringLiteral(":id"), edited.vk1_id},
             {QStringLiteral(":c"), company}});
    tx.commit();
    return {};
}

bool deleteDeclaration(platform::Db &db, int company, int id)
{
    return db.exec(QStringLiteral("delete from vektisvoorloop where vk1_id = :id and vk1_bdr_id = :c and vk1_def = 0"),
                   {{QStringLiteral(":id"), id}, {QStringLiteral(":c"), company}})
               .numRowsAffected()
           == 1;
}

void storeWrittenFile(platform::Db &db, int company, int id, const QString &path, const BuiltFile &file,
                      const QDate &today)
{
    db.exec(QStringLiteral(
                "update vektisvoorloop set vk1_doelbestand = :p, vk1_aantal_prestaties = :s,"
                " vk1_aantal_debiteuren = :i, vk1_aantal_records = :r, vk1_declaratiebedrag = :b,"
                " vk1_export = case when vk1_def = 1 then 1 else vk1_export end,"
                " vk1_exportdatum = case when vk1_def = 1 then :today else vk1_exportdatum end"
                " where vk1_id = :id and vk1_bdr_id = :c"),
            {{QStringLiteral(":p"), path.left(254)},
             {QStringLiteral(":s"), file.services},
             {QStringLiteral(":i"), file.insured},
             {QStringLiteral(":r"), file.services + file.insured},
             {QStringLiteral(":b"), file.total.toVariant()},
             {QStringLiteral(":today"), QDateTime(today, QTime(0, 0))},
             {QStringLiteral(":id"), id},
             {QStringLiteral(":c"), company}});
}

int createDeclaration(platform::Db &db, int company, const std::optional<ParameterSet> &set, const QDateTime &now)
{
    // Without a parameter set the declaration keeps the values a new one starts with.
    const ParameterSet p = set.value_or(ParameterSet{
        .vek_btw = QStringLiteral("NL"), .vek_doelbestand = QStringLiteral("VEKT_"),
        .vek_omschrijving = QStringLiteral("Standaard declaratie ") + now.toString(QStringLiteral("ddMMyyyy"))});
    return int(db.insert(
        QStringLiteral(
            "insert into vektisvoorloop (vk1_zorgverlenerscode, vk1_btw, vk1_codeservicebureau, vk1_indicbetalingaan,"
            " vk1_doelbestand, vk1_dagtekening, vk1_omschrijving, vk1_bdr_id, vk1_uzovinummer, vk1_begindatum,"
            " vk1_einddatum, vk1_factuurnummer, vk1_valuta, vk1_vek_id, vk1_def, vk1_export)"
            " values (:zc, :btw, :sb, :ind, :doel, :dag, :oms, :c, :uzovi, :now, :now, :fak, :val, :vek, 0, 0)"
            " returning vk1_id"),
        {{QStringLiteral(":zc"), p.vek_zorgverlenerscode},
         {QStringLiteral(":btw"), p.vek_btw.left(14)},
         {QStringLiteral(":sb"), p.vek_codeservicebureau},
         {QStringLiteral(":ind"), p.vek_indicbetalingaan},
         {QStringLiteral(":doel"), p.vek_doelbestand.left(254)},
         {QStringLiteral(":dag"), QDateTime(now.date(), QTime(0, 0))},
         {QStringLiteral(":oms"), p.vek_omschrijving.left(50)},
         {QStringLiteral(":c"), company},
         {QStringLiteral(":uzovi"), p.vek_uzovi},
         {QStringLiteral(":now"), now},
         {QStringLiteral(":fak"), set ? QString::number(p.vek_faktuur).left(12) : QString()},
         {QStringLiteral(":val"), p.vek_muntcode.left(3)},
         {QStringLiteral(":vek"), p.vek_id}}));
}

void replaceReturnInfo(platform::Db &db, int company, const QList<ReturnRow> &rows)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from retourinfo where rin_bdr_id = :c"), {{QStringLiteral(":c"), company}});
    for (const ReturnRow &r : rows) {
        db.exec(QStringLiteral(
                    "insert into retourinfo (rin_bdr_id, rin_kenmerk, rin_code1, rin_code2, rin_code3, rin_opmerking,"
                    " rin_debiteur, rin_rit, rin_bsn, rin_verzekerde, rin_refzorg, rin_bedrag, rin_vlag)"
                    " values (:c, :k, :c1, :c2, :c3, :o, :d, :r, :b, :v, :ref, :bedrag, :vlag)"),
                {{QStringLiteral(":c"), company},
                 {QStringLiteral(":k"), r.rin_kenmerk},
                 {QStringLiteral(":c1"), r.rin_code1},
                 {QStringLiteral(":c2"), r.rin_code2},
                 {QStringLiteral(":c3"), r.rin_code3},
                 {QStringLiteral(":o"), r.rin_opmerking},
                 {QStringLiteral(":d"), r.rin_debiteur},
                 {QStringLiteral(":r"), r.rin_rit},
                 {QStringLiteral(":b"), r.rin_bsn},
                 {QStringLiteral(":v"), r.rin_verzekerde.left(15)},
                 {QStringLiteral(":ref"), r.rin_refzorg.left(24)},
                 {QStringLiteral(":bedrag"), r.rin_bedrag.toVariant()},
                 {QStringLiteral(":vlag"), r.rin_vlag}});
    }
    tx.commit();
}

QList<ReturnInfoRow> returnInfo(platform::Db &db, int company, qint64 bsnFilter, int codeFilter)
{
    QString sql = QStringLiteral(
        "select rin_id, rin_kenmerk, rin_code1, rin_code2, rin_code3, rin_opmerking, rin_debiteur, rin_rit, rin_bsn,"
        " rin_verzekerde, rin_refzorg, rin_bedrag, rin_vlag,"
        " (select min(v.vre_toelichting) from vektisretourcodes v where v.vre_code = rin_code1),"
        " (select min(v.vre_toelichting) from vektisretourcodes v where v.vre_code = rin_code2),"
        " (select min(v.vre_toelichting) from vektisretourcodes v where v.vre_code = rin_code3),"
        " r.lsn_id, d.rei_zoeknaam"
        " from retourinfo left join planning p on p.pla_id = rin_rit and p.pla_bdr_id = rin_bdr_id"
        " left join ritstaten r on r.lsn_id = p.pla_lsn"
        " left join reizigers d on d.rei_id = coalesce(nullif(rin_debiteur, 0), p.pla_reiziger) and d.rei_bdr_id = rin_bdr_id"
        " where rin_bdr_id = :c");
    QVariantMap binds{{QStringLiteral(":c"), company}};
    if (bsnFilter) {
        sql += QStringLiteral(" and rin_bsn = :bsn");
        binds.insert(QStringLiteral(":bsn"), bsnFilter);
    }
    if (codeFilter) {
        sql += QStringLiteral(" and (rin_code1 = :code or rin_code2 = :code or rin_code3 = :code)");
        binds.insert(QStringLiteral(":code"), codeFilter);
    }
    sql += QStringLiteral(" order by rin_kenmerk, rin_id");
    QList<ReturnInfoRow> out;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        ReturnInfoRow x;
        int i = 0;
        x.rin_id = q.value(i++).toInt();
        ReturnRow &r = x.row;
        r.rin_kenmerk = q.value(i++).toInt();
        r.rin_code1 = q.value(i++).toInt();
        r.rin_code2 = q.value(i++).toInt();
        r.rin_code3 = q.value(i++).toInt();
        r.rin_opmerking = q.value(i++).toString();
        r.rin_debiteur = q.value(i++).toInt();
        r.rin_rit = q.value(i++).toInt();
        r.rin_bsn = q.value(i++).toLongLong();
        r.rin_verzekerde = q.value(i++).toString();
        r.rin_refzorg = q.value(i++).toString();
        r.rin_bedrag = Decimal::fromVariant(q.value(i++));
        r.rin_vlag = q.value(i++).toInt();
        x.explanation1 = returnCodeExplanation(r.rin_code1, q.value(i++).toString());
        x.explanation2 = returnCodeExplanation(r.rin_code2, q.value(i++).toString());
        x.explanation3 = returnCodeExplanation(r.rin_code3, q.value(i++).toString());
        x.lsn_id = q.value(i++).toInt();
        x.rei_zoeknaam = q.value(i++).toString();
        out.append(std::move(x));
    }
    return out;
}

void toggleHandled(platform::Db &db, int company, int rinId)
{
    db.exec(QStringLiteral("update retourinfo set rin_vlag = case when rin_vlag = 0 then 1 else 0 end"
                           " where rin_id = :id and rin_bdr_id = :c"),
            {{QStringLiteral(":id"), rinId}, {QStringLiteral(":c"), company}});
}

void deleteReturnRow(platform::Db &db, int company, int rinId)
{
    db.exec(QStringLiteral("delete from retourinfo where rin_id = :id and rin_bdr_id = :c"),
            {{QStringLiteral(":id"), rinId}, {QStringLiteral(":c"), company}});
}

int copyRideOntoSheet(platform::Db &db, int company, int rideId, int sheetId, bool credit)
{
    platform::Transaction tx(db);
    QSqlQuery sheet = db.exec(QStringLiteral("select lsn_chf_id, lsn_wag_id from ritstaten"
                                             " where lsn_id = :l and lsn_bdr_id = :c"),
                              {{QStringLiteral(":l"), sheetId}, {QStringLiteral(":c"), company}});
    if (!sheet.next())
        return 0;
    const int driver = sheet.value(0).toInt();
    const int vehicle = sheet.value(1).toInt();
    // The copy's key comes back from the copying procedure itself, never as the highest key.
    const int copy = platform::callProcedure(db, QStringLiteral("PROC_KOPIE"),
                                             {{QStringLiteral("pla_id"), rideId}, {QStringLiteral("pla_bdr_id"), company}})
                         .toInt();
    if (copy == 0)
        return 0;
    const QString sign = credit ? QStringLiteral("-") : QString();
    db.exec(QStringLiteral("update planning set pla_lsn = :l, pla_chauffeur = :chf, pla_wagen = :wag, pla_vektis = 0,"
                           " pla_mut = 1, pla_cloud = 2, pla_bedrag = %1pla_bedrag, pla_bedrag_2 = %1pla_bedrag_2"
                           " where pla_id = :id and pla_bdr_id = :c")
                .arg(sign),
            {{QStringLiteral(":l"), sheetId},
             {QStringLiteral(":chf"), driver},
             {QStringLiteral(":wag"), vehicle},
             {QStringLiteral(":id"), copy},
             {QStringLiteral(":c"), company}});
    tx.commit();
    return copy;
}

} // namespace invoicing::declarations
