#include "movements.h"

#include "../weekdays.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace baseroutes {

namespace {

// The wished time is a time of day on the client's zero date.
QDateTime storedTime(const QTime &t) { return QDateTime(QDate(1899, 12, 30), QTime(t.hour(), t.minute())); }

bool travellerOfCompany(platform::Db &db, int company, int reiId)
{
    return db.scalar(QStringLiteral("select rei_id from reizigers where rei_id = :r and rei_bdr_id = :c"),
                     {{QStringLiteral(":r"), reiId}, {QStringLiteral(":c"), company}})
        .isValid();
}

int insertMovement(platform::Db &db, const Movement &m)
{
    return int(db.insert(QStringLiteral("insert into vervoerperreiziger (vpr_dag, vpr_tijdstip, vpr_actief, vpr_type, vpr_rei_id,"
                                        " vpr_adr_id, vpr_vpd_id, vpr_vas_id) values (:d, :t, :a, :y, :r, :adr, :vpd, :vas)"
                                        " returning vpr_id"),
                         {{QStringLiteral(":d"), m.vpr_dag}, {QStringLiteral(":t"), storedTime(m.vpr_tijdstip)},
                          {QStringLiteral(":a"), m.vpr_actief}, {QStringLiteral(":y"), m.vpr_type}, {QStringLiteral(":r"), m.vpr_rei_id},
                          {QStringLiteral(":adr"), m.vpr_adr_id}, {QStringLiteral(":vpd"), m.vpr_vpd_id},
                          {QStringLiteral(":vas"), m.vpr_vas_id}}));
}

} // namespace

QString Movement::FakeDag() const { return vpr_dag >= 1 && vpr_dag <= 7 ? dayName(vpr_dag - 1) : QString(); }
QString Movement::FakeRichting() const { return vpr_type != 0 ? QStringLiteral("Naar huisadres") : QStringLiteral("Naar de locatie"); }
QString Movement::FakeOphaaladres() const { return vpr_type != 0 ? vas_opmerking : adr_omschrijving; }
QString Movement::FakeBestemming() const { return vpr_type != 0 ? adr_omschrijving : vas_opmerking; }
QString Movement::FakeActief() const { return vpr_actief != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee"); }

QList<Movement> travellerMovements(platform::Db &db, int company, int reiId)
{
    QList<Movement> list;
    QSqlQuery q = db.exec(QStringLiteral("select vpr_id, vpr_rei_id, vpr_dag, vpr_tijdstip, vpr_type, vpr_actief, vpr_adr_id, vpr_vpd_id,"
                                         " vpr_vas_id, vor_omschrijving, adr_omschrijving, vas_opmerking from vervoerperreiziger"
                                         " inner join reizigers on rei_id = vpr_rei_id and rei_bdr_id = :c"
                                         " inner join adressen on adr_id = vpr_adr_id"
                                         " inner join vervoersvormenperdebiteur on vpd_id = vpr_vpd_id"
                                         " inner join vervoersvormen on vor_id = vpd_vor_id"
                                         " inner join vasteadressen on vas_id = vpr_vas_id"
                                         " where vpr_rei_id = :r order by vpr_dag, vpr_tijdstip, vpr_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":r"), reiId}});
    while (q.next()) {
        Movement m;
        m.vpr_id = q.value(0).toInt();
        m.vpr_rei_id = q.value(1).toInt();
        m.vpr_dag = q.value(2).toInt();
        m.vpr_tijdstip = q.value(3).toDateTime().time();
        m.vpr_type = q.value(4).toInt();
        m.vpr_actief = q.value(5).toInt();
        m.vpr_adr_id = q.value(6).toInt();
        m.vpr_vpd_id = q.value(7).toInt();
        m.vpr_vas_id = q.value(8).toInt();
        m.vor_omschrijving = q.value(9).toString();
        m.adr_omschrijving = q.value(10).toString();
        m.vas_opmerking = q.value(11).toString();
        list.append(m);
    }
    return list;
}

int saveMovement(platform::Db &db, int company, Movement m)
{
    if (!travellerOfCompany(db, company, m.vpr_rei_id))
        return 0;
    if (m.vpr_id == 0)
        return insertMovement(db, m);
    db.exec(QStringLiteral("update vervoerperreiziger set vpr_dag = :d, vpr_tijdstip = :t, vpr_actief = :a, vpr_type = :y,"
                           " vpr_adr_id = :adr, vpr_vpd_id = :vpd, vpr_vas_id = :vas where vpr_id = :id and vpr_rei_id = :r"),
            {{QStringLiteral(":d"), m.vpr_dag}, {QStringLiteral(":t"), storedTime(m.vpr_tijdstip)}, {QStringLiteral(":a"), m.vpr_actief},
             {QStringLiteral(":y"), m.vpr_type}, {QStringLiteral(":adr"), m.vpr_adr_id}, {QStringLiteral(":vpd"), m.vpr_vpd_id},
             {QStringLiteral(":vas"), m.vpr_vas_id}, {QStringLiteral(":id"), m.vpr_id}, {QStringLiteral(":r"), m.vpr_rei_id}});
    return m.vpr_id;
}

int copyToWorkdays(platform::Db &db, int company, const Movement &m)
{
    if (!travellerOfCompany(db, company, m.vpr_rei_id))
        return 0;
    platform::Transaction tx(db);
    int copies = 0;
    for (int day = 1; day <= 5; ++day) {
        if (day == m.vpr_dag)
            continue;
        Movement copy = m;
        copy.vpr_dag = day;
        insertMovement(db, copy);
        ++copies;
    }
    tx.commit();
    return copies;
}

int copyToOtherDirection(platform::Db &db, int company, const Movement &m)
{
    if (!travellerOfCompany(db, company, m.vpr_rei_id))
        return 0;
    Movement copy = m;
    copy.vpr_type = m.vpr_type == 0 ? 1 : 0;
    return insertMovement(db, copy);
}

bool deleteMovement(platform::Db &db, int company, int vprId)
{
    return db.exec(QStringLiteral("delete from vervoerperreiziger where vpr_id = :id and vpr_rei_id in"
                                  " (select rei_id from reizigers where rei_bdr_id = :c)"),
                   {{QStringLiteral(":id"), vprId}, {QStringLiteral(":c"), company}})
               .numRowsAffected()
        == 1;
}

namespace {
QList<platform::LookupItem> items(platform::Db &db, const QString &sql, const QVariantMap &binds)
{
    QList<platform::LookupItem> list;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        list.append({q.value(0), q.value(1).toString()});
    return list;
}
} // namespace

QList<platform::LookupItem> movementTransportForms(platform::Db &db, int company, int reiId)
{
    return items(db, QStringLiteral("select vpd_id, vor_omschrijving from vervoersvormenperdebiteur"
                                    " inner join vervoersvormen on vor_id = vpd_vor_id"
                                    " inner join reizigers on rei_id = vpd_rei_id and rei_bdr_id = :c"
                                    " where vpd_rei_id = :r order by vor_omschrijving"),
                 {{QStringLiteral(":c"), company}, {QStringLiteral(":r"), reiId}});
}

QList<platform::LookupItem> movementAddresses(platform::Db &db, int company, int reiId)
{
    return items(db, QStringLiteral("select adr_id, adr_omschrijving from adressen inner join reizigers on rei_id = adr_rei_id"
                                    " and rei_bdr_id = :c where adr_rei_id = :r and adr_actief = 1 order by adr_omschrijving"),
                 {{QStringLiteral(":c"), company}, {QStringLiteral(":r"), reiId}});
}

QList<platform::LookupItem> movementLocations(platform::Db &db, int company)
{
    return items(db, QStringLiteral("select vas_id, vas_opmerking from vasteadressen where vas_bdr_id = :c order by vas_opmerking"),
                 {{QStringLiteral(":c"), company}});
}

} // namespace baseroutes
