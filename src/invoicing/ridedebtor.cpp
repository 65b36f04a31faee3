// What the ride request reads of a debtor: the debtor with its primary address and pass,
// its transport forms and its authorisations.
#include "services.h"

#include "debtors/debtorrules.h"

#include <platform/db.h>

#include <QSqlRecord>

namespace invoicing {

namespace {

// The debtor with its primary address and its unblocked travel pass. A debtor whose home
// address was never entered (a care client the insurer sent without one) is offered too,
// with empty address columns: the ride then keeps the pickup it has.
const QString kDebtorSelect = QStringLiteral(
    "select substr(rei_naam, 1, 40) as naam, substr(rei_voornaam, 1, 15) as roepnaam,"
    " substr(adr_zoeker, 1, 50) as adresregel, reizigers.*, adressen.*, vpn_pasnummer, vpn_saldo"
    " from reizigers left join adressen on adr_id = rei_primair"
    " left join vpnpas on vpn_rei_id = rei_id and vpn_blokkeren = 0");

QList<DebtorValues> readRows(QSqlQuery &q)
{
    QList<DebtorValues> rows;
    while (q.next()) {
        const QSqlRecord r = q.record();
        DebtorValues v;
        for (int i = 0; i < r.count(); ++i)
            v.insert(r.fieldName(i).toLower(), r.value(i));
        rows.append(v);
    }
    return rows;
}

} // namespace

QList<DebtorValues> debtorsForRide(platform::Db &db, int company, bool activeOnly)
{
    QSqlQuery q = db.exec(kDebtorSelect + QStringLiteral(" where rei_bdr_id = :company")
                              + (activeOnly ? QStringLiteral(" and rei_actief = 1") : QString())
                              + QStringLiteral(" order by rei_naam, rei_id"),
                          {{QStringLiteral(":company"), company}});
    return readRows(q);
}

QList<DebtorValues> debtorsWithNameLike(platform::Db &db, int company, const QString &text)
{
    QSqlQuery q = db.exec(kDebtorSelect + QStringLiteral(" where rei_bdr_id = :company and ")
                              + db.dialect().ciLike(QStringLiteral("rei_naam"), QStringLiteral(":text"))
                              + QStringLiteral(" order by rei_zoeknaam, rei_id"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":text"), platform::likeContains(text)}});
    return readRows(q);
}

std::optional<DebtorValues> debtorForRide(platform::Db &db, int company, int reiId)
{
    QSqlQuery q = db.exec(kDebtorSelect + QStringLiteral(" where rei_bdr_id = :company and rei_id = :id"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":id"), reiId}});
    const QList<DebtorValues> rows = readRows(q);
    return rows.isEmpty() ? std::nullopt : std::optional<DebtorValues>(rows.first());
}

QList<DebtorValues> debtorsByTransportPass(platform::Db &db, int company, const QString &transportForm)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select substr(rei_naam, 1, 40) as naam, rei_id, rei_kavri, vpd_pasnummer"
        " from reizigers left join adressen on adr_id = rei_primair"
        " left join vervoersvormenperdebiteur on vpd_rei_id = rei_id and vpd_vor_id = :form"
        " where rei_bdr_id = :company order by vpd_pasnummer, rei_id"),
        {{QStringLiteral(":form"), transportForm}, {QStringLiteral(":company"), company}});
    return readRows(q);
}

QList<DebtorValues> courierCustomers(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select reizigers.*, adressen.*, vpd_vor_id, vpd_combineren, vpd_oprekening, vpd_begeleiding, vpd_tarief,"
        " vpd_wso_id from reizigers inner join adressen on adr_id = rei_primair"
        " inner join vervoersvormenperdebiteur on vpd_rei_id = rei_id and vpd_vor_id = 'K'"
        " where rei_actief = 1 and rei_bdr_id = :company order by rei_naam, rei_id"),
        {{QStringLiteral(":company"), company}});
    return readRows(q);
}

QList<DebtorTransportForm> activeTransportForms(platform::Db &db, int reiId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select vpd_vor_id, vor_omschrijving, vpd_wso_id, vpd_pasnummer, vpd_combineren, vpd_begeleiding,"
        " vpd_oprekening, vpd_tarief from vervoersvormenperdebiteur inner join vervoersvormen on vor_id = vpd_vor_id"
        " where vpd_rei_id = :debtor and vpd_actief = 1 order by vor_omschrijving, vpd_id"),
        {{QStringLiteral(":debtor"), reiId}});
    QList<DebtorTransportForm> forms;
    while (q.next())
        forms.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt()});
    return forms;
}

QList<platform::LookupItem> activeDepartments(platform::Db &db, int reiId)
{
    return platform::readLookup(db,
                                QStringLiteral("select apd_code, apd_osmchrijving from afdelingenperdebiteur"
                                               " where apd_actief = 1 and apd_rei_id = :debtor"
                                               " order by apd_osmchrijving, apd_id"),
                                {{QStringLiteral(":debtor"), reiId}});
}

QList<Authorisation> validAuthorisations(platform::Db &db, int reiId, const QDate &day)
{
    // A period authorisation also covers the day after its end (whole days compared).
    QSqlQuery q = db.exec(QStringLiteral(
        "select mac_id, mac_soort, coalesce(mac_resterend, 0), coalesce(red_code, 0), coalesce(ver_code, 0), mac_nummer,"
        " mac_omschrijving, mac_start, mac_einde from machtigingen"
        " left join verwijzers on ver_id = mac_ver_id left join redenen on red_id = mac_red_id"
        " where mac_rei_id = :debtor and ((mac_resterend > 0 and mac_soort = 1)"
        " or (mac_soort = 0 and mac_start < :nextDay and %1 >= :day))"
        " order by mac_omschrijving, mac_id").arg(db.dialect().addDays(QStringLiteral("mac_einde"), QStringLiteral("1"))),
        {{QStringLiteral(":debtor"), reiId}, {QStringLiteral(":day"), QDateTime(day, QTime(0, 0))},
         {QStringLiteral(":nextDay"), QDateTime(day.addDays(1), QTime(0, 0))}});
    QList<Authorisation> rows;
    while (q.next()) {
        Authorisation a;
        a.mac_id = q.value(0).toInt();
        a.mac_soort = q.value(1).toInt();
        a.mac_resterend = q.value(2).toInt();
        a.red_code = q.value(3).toInt();
        a.ver_code = q.value(4).toInt();
        a.mac_nummer = q.value(5).toString();
        a.mac_omschrijving = q.value(6).toString();
        a.mac_start = q.value(7).toDateTime();
        a.mac_einde = q.value(8).toDateTime();
        rows.append(a);
    }
    return rows;
}

} // namespace invoicing
