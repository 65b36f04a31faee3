#include "lookups.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace baseroutes {

namespace {
QVariantMap companyBind(int company) { return {{QStringLiteral(":c"), company}}; }
} // namespace

QList<platform::LookupItem> vehicleChoices(platform::Db &db, int company)
{
    QList<platform::LookupItem> out;
    QSqlQuery q = db.exec(QStringLiteral("select wag_id, wag_kavri, wag_omschrijving, wag_kenteken from wagens"
                                         " where wag_bdr_id = :c and wag_actief = 1 order by wag_kavri, wag_id"),
                          companyBind(company));
    while (q.next())
        out.append({q.value(0), QStringLiteral("%1 - %2 - %3").arg(q.value(1).toString(), q.value(2).toString().toUpper(),
                                                                    q.value(3).toString().toUpper())});
    return out;
}

QList<platform::LookupItem> driverChoices(platform::Db &db, int company)
{
    return platform::readLookup(db, QStringLiteral("select chf_id, upper(chf_zoeknaam) from chauffeurs where chf_bdr_id = :c"
                                                   " and chf_actief = 1 order by chf_zoeknaam, chf_id"),
                                companyBind(company));
}

QList<platform::LookupItem> escortChoices(platform::Db &db, int company)
{
    return platform::readLookup(db, QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs where chf_bdr_id = :c"
                                                   " and chf_actief = 1 and chf_begeleider = 1 order by chf_zoeknaam, chf_id"),
                                companyBind(company));
}

QList<platform::LookupItem> locationChoices(platform::Db &db, int company)
{
    return platform::readLookup(db, QStringLiteral("select sch_id, sch_naam from locaties inner join opdrachtgevers"
                                                   " on opd_id = sch_opd_id and opd_bdr_id = :c order by sch_naam, sch_id"),
                                companyBind(company));
}

QList<platform::LookupItem> headTariffChoices(platform::Db &db, int company)
{
    return platform::readLookup(db, QStringLiteral("select bta_id, bta_omschrijving from bedrijfstarieven where bta_bdr_id = :c"
                                                   " and bta_actief = 1 order by bta_omschrijving, bta_id"),
                                companyBind(company));
}

QList<platform::LookupItem> tariffChoices(platform::Db &db, int company)
{
    return platform::readLookup(db, QStringLiteral("select bta_id, bta_omschrijving from bedrijfstarieven"
                                                   " left join btw on btw_id = bta_btw_id where bta_bdr_id = :c"
                                                   " order by bta_omschrijving, bta_id"),
                                companyBind(company));
}

QList<platform::LookupItem> residenceChoices(platform::Db &db, int company)
{
    return platform::readLookup(db, QStringLiteral("select loc_id, loc_omschrijving from woonhuizen where loc_bdr_id = :c"
                                                   " and loc_actief = 1 order by loc_omschrijving, loc_id"),
                                companyBind(company));
}

QList<platform::LookupItem> otherRouteChoices(platform::Db &db, int company)
{
    QList<platform::LookupItem> out;
    QSqlQuery q = db.exec(QStringLiteral("select roo_id, roo_omschrijving, sch_adres, sch_huisnummer, sch_stad from roosters"
                                         " inner join locaties on sch_id = roo_sch_id where roo_xmltag = :c"
                                         " order by roo_omschrijving, roo_id"),
                          companyBind(company));
    while (q.next())
        out.append({q.value(0), QStringLiteral("%1 (%2 %3 %4)").arg(q.value(1).toString(), q.value(2).toString(),
                                                                     q.value(3).toString(), q.value(4).toString())});
    return out;
}

QList<platform::LookupItem> subcentralChoices(platform::Db &db, int company)
{
    return platform::readLookup(db, QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_bdr_id = :c"
                                                   " and sub_actief = 1 order by sub_omschrijving, sub_id"),
                                companyBind(company));
}

QList<Candidate> vehicleCandidates(platform::Db &db, int company)
{
    QList<Candidate> out;
    QSqlQuery q = db.exec(QStringLiteral("select wag_zoeker, wag_kavri, wag_id from wagens where wag_bdr_id = :c"
                                         " and wag_actief = 1 order by wag_kavri, wag_id"),
                          companyBind(company));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()});
    return out;
}

QList<Candidate> staffCandidates(platform::Db &db, int company, bool bySearchName)
{
    QList<Candidate> out;
    QSqlQuery q = db.exec(QStringLiteral("select chf_naam, chf_zoeknaam, chf_kavri, chf_id from chauffeurs where chf_bdr_id = :c"
                                         " and chf_actief = 1 order by chf_naam, chf_id"),
                          companyBind(company));
    while (q.next())
        out.append({q.value(bySearchName ? 1 : 0).toString(), q.value(2).toInt(), q.value(3).toInt()});
    return out;
}

QString locationAddress(platform::Db &db, int company, int schId)
{
    QSqlQuery q = db.exec(QStringLiteral("select sch_adres, sch_huisnummer, sch_stad from locaties inner join opdrachtgevers"
                                         " on opd_id = sch_opd_id and opd_bdr_id = :c where sch_id = :s"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":s"), schId}});
    if (!q.next())
        return {};
    return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join(QLatin1Char(' '));
}

QString vehicleDepot(platform::Db &db, int company, int wagId)
{
    QSqlQuery q = db.exec(QStringLiteral("select wag_vertrekstraat, wag_vertrekhuisnummer, wag_vertrekstad from wagens"
                                         " where wag_id = :w and wag_bdr_id = :c"),
                          {{QStringLiteral(":w"), wagId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return {};
    return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join(QLatin1Char(' '));
}

} // namespace baseroutes
