#pragma once

#include <intake/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QDateTime>

// The program on one engine with the rides, vehicles, drivers and open services the
// dispatch screen lists, made as the program's own stores make them.
class DispatchTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }

    int addRide(const QDateTime &moment, const QVariantMap &extra = {}, int companyId = 0)
    {
        QVariantMap values{{"pla_bdr_id", companyId ? companyId : company()},
                           {"pla_datum", QDateTime(moment.date(), QTime(0, 0))},
                           {"pla_tijdstip", moment}, {"pla_naam_reiziger", "Jansen"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values.insert(it.key(), it.value());
        return intake::insertRide(db(), values);
    }

    int addVehicle(int number, const QVariantMap &extra = {})
    {
        QVariantMap values{{":c", company()}, {":n", number}};
        QString columns = "wag_bdr_id, wag_kavri, wag_omschrijving", params = ":c, :n, 'Mercedes E'";
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            columns += ", " + it.key();
            params += ", :" + it.key();
            values.insert(":" + it.key(), it.value());
        }
        return int(db().insert("insert into wagens (" + columns + ") values (" + params + ") returning wag_id", values));
    }

    int addDriver(int number, const QString &name)
    {
        return int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam)"
                               " values (:c, :n, :naam, :naam) returning chf_id",
                               {{":c", company()}, {":n", number}, {":naam", name}}));
    }

    // An open service of the vehicle with the driver, in the given state.
    int openService(int wagId, int chfId, const QString &actie = "B", int rit = 0)
    {
        return tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wagId}, {"lsn_chf_id", chfId},
                                              {"lsn_aanvang", QDateTime::currentDateTime().addSecs(-3600)},
                                              {"lsn_einde", QDateTime::currentDateTime().addSecs(6 * 3600)},
                                              {"lsn_status", 0}, {"lsn_actie", actie}, {"lsn_rit", rit}});
    }
};
