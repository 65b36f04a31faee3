#include "planningboard.h"

#include <orders/queryrows.h>

#include <platform/db.h>

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

namespace orders::funeral {

namespace {

// The line with its article, header, company, task, action, funeral order, client and the
// task's sub-central. The task keeps its preferred vehicle by number, so the vehicle is the
// company's vehicle with that number.
const QString kBoardFrom = QStringLiteral(
    " from opdrachtregels inner join artikelen on art_id = reg_code inner join opdrachten on opd_id = reg_opd_id"
    " inner join bedrijven on bdr_id = opd_bdr_id inner join uitvaartwerkzaamheden on uiw_id = reg_rou_sub"
    " inner join rouwdienstenacties on rac_id = uiw_code inner join uitvaartorder on uit_id = uiw_uit_id"
    " inner join reizigers on rei_id = uit_opdrachtgever inner join subcentrales on sub_id = uiw_toewijzing_sub");
const QString kVehicleJoin =
    QStringLiteral(" left join wagens on wag_kavri = uiw_toewijzing_wagen and wag_bdr_id = opd_bdr_id");

// ":s0, :s1, ..." bound to the ids.
QString idList(const QList<int> &ids, const QString &prefix, QVariantMap &binds)
{
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = QStringLiteral(":%1%2").arg(prefix).arg(i);
        names << name;
        binds.insert(name, ids[i]);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

BoardQuery boardQuery(const BoardFilter &f)
{
    BoardQuery q;
    q.binds.insert(QStringLiteral(":company"), f.company);
    QString where = QStringLiteral(" where opd_bdr_id = :company");
    if (f.dossier.isEmpty()) {
        // Dates only: the end date counts from its midnight.
        where += QStringLiteral(" and uiw_begintijd_uitvoering >= :start and uiw_begintijd_uitvoering <= :end");
        q.binds.insert(QStringLiteral(":start"), QDateTime(f.start, QTime(0, 0)));
        q.binds.insert(QStringLiteral(":end"), QDateTime(f.end, QTime(0, 0)));
    }
    where += QStringLiteral(" and art_tonen_werkbriefjes > 0");
    if (f.subcentralsOn && !f.subcentrals.isEmpty())
        where += QStringLiteral(" and uiw_toewijzing_sub in (%1)").arg(idList(f.subcentrals, QStringLiteral("sub"), q.binds));
    if (f.wagen > 0) {
        where += QStringLiteral(" and wag_id = :wagen");
        q.binds.insert(QStringLiteral(":wagen"), f.wagen);
    }
    if (!f.wagensoort.isEmpty()) {
        where += QStringLiteral(" and wag_type = :soort");
        q.binds.insert(QStringLiteral(":soort"), f.wagensoort);
    }
    if (f.chauffeur > 0) {
        where += QStringLiteral(" and (uiw_toewijzing_chf = :chf or uiw_toewijzing_chf_2 = :chf or uiw_toewijzing_chf_3 = :chf)");
        q.binds.insert(QStringLiteral(":chf"), f.chauffeur);
    }
    if (!f.dossier.isEmpty()) {
        where += QStringLiteral(" and uit_dossiernummer = :dossier");
        q.binds.insert(QStringLiteral(":dossier"), f.dossier);
    }
    if (f.opdrachtgever > 0) {
        where += QStringLiteral(" and uit_opdrachtgever = :rei");
        q.binds.insert(QStringLiteral(":rei"), f.opdrachtgever);
    }
    q.sql = QStringLiteral(
                "select uit_id, uit_id as uitvaartorder, uit_naam, uit_voorvoegsel, uit_voorletters, uit_meisjesnaam,"
                " uit_geboortedatum, uit_geslacht, uit_aanhef, uit_persoon, uit_dossiernummer, uit_subcentrale, uit_opd_id,"
                " uit_status, uit_opdrachtgever, uit_toelichting_adres, uit_bijzonderheden, rei_bedrijfsnaam,"
                " opd_opdracht, opd_datum, bdr_bedrijfsnaam, bdr_stad, uiw_id, uiw_beschrijving, uiw_begintijd_uitvoering,"
                " uiw_eindtijd_uitvoering, uiw_toewijzing_wagen, uiw_toewijzing_chf, uiw_toewijzing_chf_2,"
                " uiw_toewijzing_chf_3, uiw_toewijzing_sub, uiw_trigger, rac_omschrijving, sub_omschrijving, sub_kleur,"
                " reg_id, reg_rit, reg_datum, art_nummer, reg_aantal, reg_eenheidsprijs, art_omschrijving,"
                " art_tonen_werkbriefjes, coalesce(art_std_minuten, 0) as normmin, coalesce(art_std_km, 0) as stdkm,"
                " wag_id, wag_kenteken, wag_kavri, wag_type, pla_id, pla_status, pla_van, pla_route, pla_planning_kavri,"
                " pla_tussenstops, pla_datumtijd, pla_tijdstip_locatie, pla_tijdstip_aanrijden, pla_tekst,"
                " pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land, pla_oph_syn,"
                " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land,"
                " pla_bes_syn, pla_km_sqr, pla_minuten, substr(pla_tekst, 1, 255) as opmerkingen,"
                " case when pla_id is null then '' else coalesce(pla_ophstraat, '') || ' ' || coalesce(pla_ophnummer, '')"
                " || ' ' || coalesce(pla_ophnummertoe, '') || ' - ' || coalesce(pla_ophpostcode, '') || ' '"
                " || coalesce(pla_ophstad, '') end as aanvangslocatie,"
                " case when pla_id is null then '' else coalesce(pla_besstraat, '') || ' ' || coalesce(pla_bestnummer, '')"
                " || ' ' || coalesce(pla_bestnummertoe, '') || ' - ' || coalesce(pla_bestpostcode, '') || ' '"
                " || coalesce(pla_beststad, '') end as eindlocatie")
            + kBoardFrom + QStringLiteral(" left join planning on pla_id = reg_rit") + kVehicleJoin + where
            + QStringLiteral(" order by uiw_begintijd_uitvoering, reg_rit desc, reg_id");
    return q;
}

QList<QVariantMap> boardRows(platform::Db &db, const BoardFilter &filter)
{
    const BoardQuery q = boardQuery(filter);
    return rowsOf(db, q.sql, q.binds);
}

QString boardLocation(const QString &street, const QString &number, const QString &addition, const QString &postcode,
                      const QString &city, const QString &synonym)
{
    QString text = street + QLatin1Char(' ') + number + QLatin1Char(' ') + addition + QStringLiteral(" - ") + postcode
                   + QLatin1Char(' ') + city;
    if (!synonym.isEmpty() && synonym != street + QLatin1Char(' ') + number)
        text += QLatin1Char('\n') + synonym;
    return text;
}

QList<DueAlarm> dueAlarms(platform::Db &db, int company, AlarmCheck check, const std::optional<QList<int>> &subcentrals)
{
    const platform::Dialect &d = db.dialect();
    const bool transport = check == AlarmCheck::TransportOnly;
    const QString moment = transport ? QStringLiteral("pla_tijdstip_aanrijden") : QStringLiteral("uiw_begintijd_uitvoering");
    QVariantMap binds{{QStringLiteral(":company"), company}};
    QString sql = QStringLiteral("select uiw_id, %1, uit_naam, art_omschrijving, rei_bedrijfsnaam").arg(moment) + kBoardFrom
                  + (transport ? QStringLiteral(" inner join planning on pla_id = reg_rit")
                               : QStringLiteral(" left join planning on pla_id = reg_rit"))
                  + QStringLiteral(" where opd_bdr_id = :company and uiw_trigger = 0 and %1 < %2")
                        .arg(moment, d.addMinutes(d.now(), QStringLiteral("uiw_trigger_minuten")));
    // As on the board, the filter without a ticked sub-central takes them all.
    if (subcentrals && !subcentrals->isEmpty())
        sql += QStringLiteral(" and uiw_toewijzing_sub in (%1)").arg(idList(*subcentrals, QStringLiteral("sub"), binds));
    sql += QStringLiteral(" order by %1, uiw_id").arg(moment);
    QList<DueAlarm> due;
    QSet<int> seen;
    QSqlQuery q = db.exec(sql, binds);
    // A task with several lines is due once.
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        due.append({id, q.value(1).toDateTime(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
    }
    return due;
}

bool acknowledgeAlarm(platform::Db &db, int uiwId, int user)
{
    QSqlQuery q = db.exec(QStringLiteral("update uitvaartwerkzaamheden set uiw_trigger = 1, uiw_trigger_gebruiker = :user"
                                         " where uiw_id = :id and uiw_trigger = 0"),
                          {{QStringLiteral(":user"), user}, {QStringLiteral(":id"), uiwId}});
    return q.numRowsAffected() > 0;
}

QList<QVariantMap> viaPoints(platform::Db &db, int rideId)
{
    return rowsOf(db, QStringLiteral("select * from planningviapunten where plv_pla_id = :ride order by plv_volgorde, plv_id"),
                  {{QStringLiteral(":ride"), rideId}});
}

std::optional<StaffMember> staffMember(platform::Db &db, int company, int number)
{
    if (number <= 0)
        return std::nullopt;
    QSqlQuery q = db.exec(QStringLiteral("select chf_id, upper(coalesce(chf_zoeknaam, chf_naam)), chf_werktelefoon"
                                         " from chauffeurs where chf_bdr_id = :company and chf_kavri = :number"
                                         " and chf_actief = 1 order by chf_id"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":number"), number}});
    if (!q.next())
        return std::nullopt;
    return StaffMember{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

QVariantMap boardRide(platform::Db &db, int rideId)
{
    return rowsOf(db, QStringLiteral("select pla_id, pla_status, pla_van, pla_route, pla_datumtijd, pla_ophstraat,"
                                     " pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land,"
                                     " pla_oph_syn, pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode,"
                                     " pla_beststad, pla_best_land, pla_bes_syn from planning where pla_id = :id"),
                  {{QStringLiteral(":id"), rideId}})
        .value(0);
}

QList<QVariantMap> filterVehicles(platform::Db &db, int company)
{
    return rowsOf(db, QStringLiteral("select wag_kavri as nummer, wag_omschrijving as omschrijving, wag_type as soort,"
                                     " wag_kenteken as kenteken, wag_id as id from wagens where wag_bdr_id = :company"
                                     " and wag_actief = 1 order by wag_kavri"),
                  {{QStringLiteral(":company"), company}});
}

QList<QVariantMap> filterStaff(platform::Db &db, int company)
{
    return rowsOf(db, QStringLiteral("select chf_zoeknaam as zoeknaam, chf_naam as naam, chf_kavri as nummer,"
                                     " chf_id as sleutel from chauffeurs where chf_bdr_id = :company and chf_actief = 1"
                                     " order by chf_zoeknaam, chf_id"),
                  {{QStringLiteral(":company"), company}});
}

QList<QVariantMap> filterVehicleKinds(platform::Db &db)
{
    return rowsOf(db, QStringLiteral("select wso_omschrijving as omschrijving, wso_id as soort from wagensoorten"
                                     " order by wso_omschrijving, wso_id"));
}

QList<QVariantMap> filterDossiers(platform::Db &db, int company)
{
    return rowsOf(db, QStringLiteral("select distinct uit_dossiernummer as dossier, uit_naam as naam from uitvaartorder"
                                     " inner join opdrachten on opd_id = uit_opd_id where opd_mut = 1"
                                     " and opd_bdr_id = :company and uit_dossiernummer <> '' order by 1, 2"),
                  {{QStringLiteral(":company"), company}});
}

namespace {

YearFigures figures(platform::Db &db, const QString &sql, const QVariantMap &binds)
{
    YearFigures f;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        const platform::Decimal amount = platform::Decimal::fromVariant(q.value(1));
        f.rows.append({q.value(0).isNull() ? QStringLiteral("Overig") : q.value(0).toString(), amount});
        f.total += amount;
    }
    return f;
}

// Rows without a sub-central ("Overig") come first, then the sub-centrals by description.
const QString kBySubcentral = QStringLiteral(
    " group by sub_id, sub_omschrijving order by case when sub_id is null then 0 else 1 end, sub_omschrijving, sub_id");

} // namespace

YearFigures revenueBySubcentral(platform::Db &db, int company, int year)
{
    const platform::Dialect &d = db.dialect();
    return figures(db,
                   QStringLiteral("select sub_omschrijving, %2 from opdrachten"
                                  " left join reizigers on rei_id = opd_reiziger left join subcentrales on sub_id = rei_subcentrale"
                                  " where opd_bdr_id = :company and opd_factuur_mut = 0 and %1 = :year")
                           .arg(d.datePart(platform::Dialect::Part::Year, QStringLiteral("opd_factuurdatum")),
                                d.sumMoney(QStringLiteral("opd_netto")))
                       + kBySubcentral,
                   {{QStringLiteral(":company"), company}, {QStringLiteral(":year"), year}});
}

YearFigures ordersBySubcentral(platform::Db &db, int company, int year)
{
    const platform::Dialect &d = db.dialect();
    return figures(db,
                   QStringLiteral("select sub_omschrijving, count(*) from uitvaartorder"
                                  " inner join reizigers on rei_id = uit_opdrachtgever"
                                  " left join subcentrales on sub_id = uit_subcentrale"
                                  " where rei_bdr_id = :company and uit_status in (0, 1) and %1 = :year")
                           .arg(d.datePart(platform::Dialect::Part::Year, QStringLiteral("uit_begin_uitvoering")))
                       + kBySubcentral,
                   {{QStringLiteral(":company"), company}, {QStringLiteral(":year"), year}});
}

QList<QPair<int, QString>> funeralDirectors(platform::Db &db, int company)
{
    QList<QPair<int, QString>> out;
    QSqlQuery q = db.exec(QStringLiteral("select vas_id, vas_opmerking, vas_stad from vasteadressen where vas_bdr_id = :company"
                                         " and vas_actief = 1 and vas_groep = 15 order by vas_opmerking, vas_id"),
                          {{QStringLiteral(":company"), company}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString()});
    return out;
}

QList<QVariantMap> directorLinks(platform::Db &db, int company)
{
    return rowsOf(db, QStringLiteral("select bpr_id, bpr_rei_id, bpr_vas_id, rei_zoeknaam, vas_opmerking"
                                     " from begrafenisondernemersperreiziger"
                                     " inner join reizigers on rei_id = bpr_rei_id inner join vasteadressen on vas_id = bpr_vas_id"
                                     " where rei_bdr_id = :company and rei_actief = 1 and vas_actief = 1"
                                     " order by rei_zoeknaam, bpr_id"),
                  {{QStringLiteral(":company"), company}});
}

int storeDirectorLink(platform::Db &db, int bprId, int debtor, int director)
{
    if (bprId > 0) {
        db.exec(QStringLiteral("update begrafenisondernemersperreiziger set bpr_rei_id = :rei, bpr_vas_id = :vas"
                               " where bpr_id = :id"),
                {{QStringLiteral(":rei"), debtor}, {QStringLiteral(":vas"), director}, {QStringLiteral(":id"), bprId}});
        return bprId;
    }
    return int(db.insert(QStringLiteral("insert into begrafenisondernemersperreiziger (bpr_rei_id, bpr_vas_id)"
                                        " values (:rei, :vas) returning bpr_id"),
                         {{QStringLiteral(":rei"), debtor}, {QStringLiteral(":vas"), director}}));
}

void deleteDirectorLink(platform::Db &db, int bprId)
{
    db.exec(QStringLiteral("delete from begrafenisondernemersperreiziger where bpr_id = :id"), {{QStringLiteral(":id"), bprId}});
}

} // namespace orders::funeral
