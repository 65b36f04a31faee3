#pragma once

#include <dispatch/assign/services.h>
#include <shell/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QApplication>
#include <QDateTime>
#include <QWidget>

// A company with vehicles in service and rides to give them, on the program's own schema.
// The shown top-level window of type W, as a modal dialog of a command shows it; null when none.
template<typename W>
W *shown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = dynamic_cast<W *>(w); found && found->isVisible())
            return found;
    return nullptr;
}

class AssignTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }
    int user() const { return shell::session().userId(); }

    int addVehicle(int kavri, int datId = 2, const QVariantMap &extra = {})
    {
        QVariantMap v{{":c", company()}, {":k", kavri}, {":d", datId}};
        const int id = int(db().insert(
            QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_dat_id, wag_omschrijving,"
                           " wag_kenteken, wag_zoeker, wag_apk) values (:c, :k, 1, :d, 'mercedes', 'ab-12-cd', :k, '2099-01-01')"
                           " returning wag_id"),
            v));
        for (auto it = extra.begin(); it != extra.end(); ++it)
            db().exec(QStringLiteral("update wagens set %1 = :v where wag_id = :id").arg(it.key()),
                      {{QStringLiteral(":v"), it.value()}, {QStringLiteral(":id"), id}});
        return id;
    }
    int addSheet(int wagId, const QString &actie = QStringLiteral("B"), int chf = 0)
    {
        static int driver = 500;
        if (!chf) {
            // A driver of the company, as the vehicle list shows a service with its driver.
            ++driver;
            chf = int(db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_zoeknaam,"
                                                 " chf_actief) values (:c, :n, :k, :n, 1) returning chf_id"),
                                  {{":c", company()}, {":n", QStringLiteral("Chauffeur %1").arg(driver)}, {":k", driver}}));
        }
        return tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wagId},
                                              {"lsn_chf_id", chf}, {"lsn_status", 0},
                                              {"lsn_actie", actie}, {"lsn_taxizone", 7},
                                              {"lsn_aanvang", QDateTime::currentDateTime().addSecs(-3600)}});
    }
    int addRide(const QVariantMap &extra = {})
    {
        // Ten minutes ahead, on today's date even in the day's last ten minutes: the boards list
        // the day's rides.
        QDateTime pickup = QDateTime::currentDateTime().addSecs(600);
        if (pickup.date() != QDate::currentDate())
            pickup = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
        const int id = int(db().insert(
            QStringLiteral("insert into planning (pla_bdr_id, pla_status, pla_soortrit, pla_datum, pla_tijdstip,"
                           " pla_ophstraat, pla_ophnummer, pla_ophstad, pla_telefoon, pla_km_sqr, pla_bedrag)"
                           " values (:c, 'W', 'S', :d, :t, 'Markt', '1', 'Utrecht', '', 10, 20) returning pla_id"),
            {{":c", company()}, {":d", QDateTime(pickup.date(), QTime(0, 0))}, {":t", pickup}}));
        for (auto it = extra.begin(); it != extra.end(); ++it)
            db().exec(QStringLiteral("update planning set %1 = :v where pla_id = :id").arg(it.key()),
                      {{QStringLiteral(":v"), it.value()}, {QStringLiteral(":id"), id}});
        return id;
    }
    QVariant ride(int id, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from planning where pla_id = :id").arg(QLatin1String(column)),
                           {{QStringLiteral(":id"), id}});
    }
    QVariant sheet(int id, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from ritstaten where lsn_id = :id").arg(QLatin1String(column)),
                           {{QStringLiteral(":id"), id}});
    }
    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }
    int transactions(int code, int rideId)
    {
        return count(QStringLiteral("select count(*) from transacties where tra_code = :c and tra_rit = :r"),
                     {{QStringLiteral(":c"), code}, {QStringLiteral(":r"), rideId}});
    }
    int queueRows(const QString &where = QStringLiteral("1 = 1"), const QVariantMap &binds = {})
    {
        return count(QStringLiteral("select count(*) from berichtenbox where ") + where, binds);
    }
    dispatch::AssignRequest request(int rideId, int wagId, int datId = 2)
    {
        dispatch::AssignRequest r;
        r.company = company();
        r.user = user();
        r.ride = rideId;
        r.vehicle = wagId;
        r.wagDatId = datId;
        return r;
    }
    dispatch::AssignVehicle listed(int wagId)
    {
        for (const dispatch::AssignVehicle &v : dispatch::assignableVehicles(db(), company()))
            if (v.wag_id == wagId)
                return v;
        for (const dispatch::AssignVehicle &v : dispatch::busyVehicles(db(), company()))
            if (v.wag_id == wagId)
                return v;
        return {};
    }
};
