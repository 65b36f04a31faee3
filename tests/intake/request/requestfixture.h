#pragma once

#include <intake/request/ridedefaults.h>
#include <intake/services.h>

#include <programfixture.h>

#include <QList>

// The program on one engine with what a ride request needs: a VAT code, tariffs and debtors
// of the fixture's company, and the company's booking periods open.
class RequestTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('L', 'Laag', 9)");
        const QDate today = QDate::currentDate();
        for (const QDate &d : {QDate(2025, 3, 1), today, today.addMonths(1)})
            db().exec("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:b, :j, :m, 0)",
                      {{":b", program.company()}, {":j", d.year()}, {":m", d.month()}});
    }

    int addTariff(int kind, double bedrag, double extra, double kmGrens = 0)
    {
        return int(db().insert(
            "insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort, bta_bedrag, bta_extra, bta_km_grens,"
            " bta_btw_id, bta_actief) values (:c, :o, :k, :b, :e, :g, 'L', 1) returning bta_id",
            {{":c", program.company()}, {":o", QStringLiteral("Tarief %1").arg(kind)}, {":k", kind}, {":b", bedrag},
             {":e", extra}, {":g", kmGrens}}));
    }

    // A debtor with its primary address; its id. Debtor numbers count from 500, one per debtor,
    // as the company's numbers are unique.
    int addDebtor(const QString &name, const QString &street, int active = 1)
    {
        const int number = db().scalar("select coalesce(max(rei_kavri), 499) + 1 from reizigers where rei_bdr_id = :c",
                                       {{":c", program.company()}})
                               .toInt();
        const int debtor = int(db().insert(
            "insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_aanhefnaam, rei_actief,"
            " rei_aandacht, rei_email) values (:c, :k, :n, :n, :a, 'Slechthorend', 'jan@example.org')"
            " returning rei_id",
            {{":c", program.company()}, {":k", number}, {":n", name}, {":a", active}}));
        const int address = int(db().insert(
            "insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_postcode, adr_stad, adr_land,"
            " adr_telefoon) values (:r, :s, '12', '1012 AB', 'Amsterdam', 'NL', '020-1234567')"
            " returning adr_id",
            {{":r", debtor}, {":s", street}}));
        db().exec("update reizigers set rei_primair = :a where rei_id = :r", {{":a", address}, {":r", debtor}});
        return debtor;
    }

    void addTransportForm(int debtor, const QString &form, int tariff)
    {
        db().exec("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_actief, vpd_tarief, vpd_wso_id)"
                  " values (:r, :f, 1, :t, 'T')",
                  {{":r", debtor}, {":f", form}, {":t", tariff}});
    }

    intake::RideValues newRide(int tariff)
    {
        intake::NewRideInputs in;
        in.now = QDateTime(QDate(2025, 3, 10), QTime(10, 0));
        in.company = program.company();
        in.tempKey = intake::newTempKey();
        in.con_tarief = tariff;
        in.con_stad = QStringLiteral("Amsterdam");
        in.con_land = QStringLiteral("NL");
        intake::RideValues r = intake::newRideDefaults(in);
        r.insert("pla_ophstraat", QStringLiteral("Stationsplein"));
        return r;
    }

    QList<int> logCodes(int ride)
    {
        QList<int> codes;
        QSqlQuery q = db().exec("select tra_code from transacties where tra_rit = :r order by tra_code", {{":r", ride}});
        while (q.next())
            codes << q.value(0).toInt();
        return codes;
    }

    int count(const QString &table) { return db().scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
};
