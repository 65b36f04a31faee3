#include "plannerstaff.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace personnel {

QList<PlannerDriver> plannerDrivers(platform::Db &db, int company, std::optional<int> department)
{
    QString sql = QStringLiteral("select chf_id, chf_kavri, chf_naam, chf_zoeknaam, chf_werktelefoon, chf_mobiel,"
                                 " chf_afdeling, chf_subcentrale from chauffeurs where chf_bdr_id = :c and chf_actief = 1");
    QVariantMap binds{{":c", company}};
    if (department) {
        sql += QStringLiteral(" and coalesce(chf_afdeling, 0) = :dep");
        binds.insert(":dep", *department);
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" order by chf_kavri, chf_id"), binds);
    QList<PlannerDriver> list;
    while (q.next()) {
        PlannerDriver d;
        d.chf_id = q.value(0).toInt();
        d.chf_kavri = q.value(1).toInt();
        d.chf_naam = q.value(2).toString();
        d.chf_zoeknaam = q.value(3).toString();
        d.chf_werktelefoon = q.value(4).toString();
        d.chf_mobiel = q.value(5).toString();
        d.chf_afdeling = q.value(6).toInt();
        d.chf_subcentrale = q.value(7).toInt();
        list.append(d);
    }
    return list;
}

QList<platform::LookupItem> staffDepartments(platform::Db &db)
{
    return platform::readLookup(db, QStringLiteral("select bug_id, bug_omschrijving from basisuurroostergroepen"
                                                   " order by bug_omschrijving, bug_id"));
}

QList<StaffAbsence> staffAbsences(platform::Db &db, int company, const QDateTime &from, const QDateTime &to)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select sig_id, sig_sleutel, sig_code, sig_aanvang, sig_einde, sig_opmerking from signaalonderbrekingen"
        " inner join chauffeurs on chf_id = sig_sleutel and chf_bdr_id = :c"
        " where sig_type = 0 and sig_aanvang <= :to and sig_einde >= :from order by sig_aanvang, sig_id"),
        {{":c", company}, {":from", from}, {":to", to}});
    QList<StaffAbsence> list;
    while (q.next()) {
        StaffAbsence a;
        a.sig_id = q.value(0).toInt();
        a.sig_sleutel = q.value(1).toInt();
        a.sig_code = q.value(2).toInt();
        a.sig_aanvang = q.value(3).toDateTime();
        a.sig_einde = q.value(4).toDateTime();
        a.sig_opmerking = q.value(5).toString();
        list.append(a);
    }
    return list;
}

} // namespace personnel
