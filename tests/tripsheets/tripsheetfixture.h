#pragma once

#include <intake/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QDateTime>

// The program on one engine with helpers that make the vehicles, drivers and rides a trip
// sheet needs, as the program's own tables hold them.
class TripSheetTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }

    static QDateTime at(const QString &text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm")); }

    int addVehicle(int number, const QDateTime &apk = QDateTime::currentDateTime().addYears(1), double km = 1000)
    {
        return int(db().insert(
            QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving, wag_kenteken, wag_apk, wag_kmstand)"
                           " values (:c, :n, 'Mercedes E', 'ab-123-c', :apk, :km) returning wag_id"),
            {{":c", company()}, {":n", number}, {":apk", apk}, {":km", km}}));
    }

    int addDriver(int number, const QString &name, double contractHours = 0, const QString &workPhone = {})
    {
        return int(db().insert(
            QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_vergunning,"
                           " chf_aantal_uren, chf_werktelefoon) values (:c, :n, :naam, :naam, :verg, :uren, :tel)"
                           " returning chf_id"),
            {{":c", company()}, {":n", number}, {":naam", name}, {":verg", QDateTime::currentDateTime().addYears(1)},
             {":uren", contractHours}, {":tel", workPhone}}));
    }

    int addRide(const QDateTime &moment, const QVariantMap &extra = {})
    {
        QVariantMap values{{"pla_bdr_id", company()},
                           {"pla_datum", QDateTime(moment.date(), QTime(0, 0))},
                           {"pla_tijdstip", moment}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values.insert(it.key(), it.value());
        return intake::insertRide(db(), values);
    }

    int addEndedSheet(int wagId, int chfId, const QDateTime &start, const QDateTime &end, int pauze = 0)
    {
        return tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wagId}, {"lsn_chf_id", chfId},
                                              {"lsn_aanvang", start}, {"lsn_einde", end}, {"lsn_status", 1},
                                              {"lsn_actie", "E"}, {"lsn_pauze", pauze}});
    }

    QVariant sheetValue(int lsnId, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from ritstaten where lsn_id = :id").arg(QLatin1String(column)),
                           {{":id", lsnId}});
    }
    QVariant rideValue(int rideId, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from planning where pla_id = :id").arg(QLatin1String(column)),
                           {{":id", rideId}});
    }
};
