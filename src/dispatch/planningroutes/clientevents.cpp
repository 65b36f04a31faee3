#include "clientevents.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace dispatch::planningroutes {

QList<ClientRide> clientRides(platform::Db &db, int company, const QString &ebr_code, const QDate &from, const QDate &to,
                              SheetState state)
{
    const QString sheet = state == SheetState::Open     ? QStringLiteral(" and lsn_status = 0")
                          : state == SheetState::Closed ? QStringLiteral(" and lsn_status = 1")
                                                        : QString();
    // Only the active company's rides: each company reports to its own parties.
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_status, pla_eigenaar, pla_datumtijd, pla_naam_reiziger, pla_ophstraat,"
                                         " pla_ophstad, pla_besstraat, pla_beststad, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden"
                                         " from planning inner join ritstaten on lsn_id = pla_lsn")
                              + sheet
                              + QStringLiteral(" inner join externebronnen on ebr_code = pla_eigenaar and ebr_code = :code"
                                               " where pla_datumtijd >= :from and pla_datumtijd < :to and pla_bdr_id = :c"
                                               " and pla_status in ('V', 'L') order by pla_datumtijd, pla_id"),
                          {{QStringLiteral(":code"), ebr_code}, {QStringLiteral(":from"), from.startOfDay()},
                           {QStringLiteral(":to"), to.addDays(1).startOfDay()}, {QStringLiteral(":c"), company}});
    QList<ClientRide> rides;
    while (q.next()) {
        ClientRide r;
        r.roo_pla_id = q.value(0).toInt();
        r.roo_status = q.value(1).toString();
        r.roo_eigenaar = q.value(2).toString();
        r.roo_start = q.value(3).toDateTime();
        r.roo_naam_reiziger = q.value(4).toString().left(30);
        r.roo_van = (q.value(5).toString() + u' ' + q.value(6).toString()).toLower().left(100);
        r.roo_naar = (q.value(7).toString() + u' ' + q.value(8).toString()).toLower().left(100);
        r.roo_instaptijd = q.value(9).toDateTime();
        r.roo_uitstaptijd = q.value(10).toDateTime();
        rides << r;
    }
    return rides;
}

int sendClientEvents(platform::Db &db, const QList<ClientRide> &rides, EventKind kind, const QDateTime &now)
{
    platform::Transaction tx(db);
    int sent = 0;
    for (const ClientRide &r : rides) {
        if (!r.roo_actief)
            continue;
        QVariant type, moment;
        switch (kind) {
        case EventKind::Boarding:
            type = r.roo_status == QLatin1String("V") ? 3 : 7;
            moment = r.roo_instaptijd;
            break;
        case EventKind::Alighting:
            // A no-show never alighted: a row without an event would be malformed for the link service.
            if (r.roo_status != QLatin1String("V"))
                continue;
            type = 4;
            moment = r.roo_uitstaptijd;
            break;
        case EventKind::Administration:
            type = 0;
            moment = now;
            break;
        }
        db.exec(QStringLiteral("insert into koppelingen (kop_pla_id, kop_eigenaar, kop_type, kop_status, kop_datumtijd,"
                               " kop_latitude, kop_longitude, kop_odometer, kop_snelheid) values (:r, :e, :t, 0, :d, 0, 0, 0, 0)"),
                {{QStringLiteral(":r"), r.roo_pla_id}, {QStringLiteral(":e"), r.roo_eigenaar}, {QStringLiteral(":t"), type},
                 {QStringLiteral(":d"), moment.isValid() && moment.toDateTime().isValid() ? moment
                                                                                        : QVariant(QMetaType(QMetaType::QDateTime))}});
        ++sent;
    }
    tx.commit();
    return sent;
}

} // namespace dispatch::planningroutes
