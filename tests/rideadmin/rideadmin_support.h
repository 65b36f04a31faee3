#pragma once

// Rows the ride administration's tests build on: rides, travellers with their home address,
// schedules and the transactions written about a ride.
#include <intake/services.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <programfixture.h>

#include <QDateTime>
#include <QSqlQuery>

namespace rideadmin::test {

class RideAdminTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }
    int ride(const QDateTime &at, const QVariantMap &extra = {})
    {
        QVariantMap v{{"pla_bdr_id", company()}, {"pla_status", "W"}, {"pla_soortrit", "S"}, {"pla_mut", 1},
                      {"pla_datum", QDateTime(at.date(), QTime(0, 0))}, {"pla_tijdstip", at}};
        v.insert(extra);
        return intake::insertRide(db(), v);
    }
    int traveller(const QString &name, const QVariantMap &extra = {})
    {
        QVariantMap v{{"rei_bdr_id", company()}, {"rei_naam", name}, {"rei_actief", 1}};
        v.insert(extra);
        const int id = platform::RowWriter(db(), "reizigers", "rei_id").insert(v).toInt();
        const int adr = platform::RowWriter(db(), "adressen", "adr_id")
                            .insert({{"adr_rei_id", id}, {"adr_straat", "Dorpsstraat"}, {"adr_huisnummer", "1"},
                                     {"adr_postcode", "1234AB"}, {"adr_stad", "Zwolle"}})
                            .toInt();
        db().exec("update reizigers set rei_primair = :a where rei_id = :id", {{":a", adr}, {":id", id}});
        return id;
    }
    int schedule(int templateId, int active, const QVariantMap &extra = {})
    {
        QVariantMap v{{"ntr_pla_id", templateId}, {"ntr_actief", active}};
        v.insert(extra);
        return platform::RowWriter(db(), "noteerritten", "ntr_id").insert(v).toInt();
    }
    QVariant column(int rideId, const QString &col)
    {
        return db().scalar("select " + col + " from planning where pla_id = :id", {{":id", rideId}});
    }
    QString status(int rideId) { return column(rideId, "pla_status").toString(); }
    // "code:remark" per transaction of the ride, oldest first.
    QStringList transactions(int rideId)
    {
        QStringList out;
        QSqlQuery q = db().exec("select tra_code, tra_opmerking from transacties where tra_rit = :id order by tra_id",
                                {{":id", rideId}});
        while (q.next())
            out << q.value(0).toString() + ":" + q.value(1).toString();
        return out;
    }
};

} // namespace rideadmin::test
