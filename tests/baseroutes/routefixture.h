#pragma once

#include "normgeostub.h"

#include <baseroutes/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QDate>
#include <QHash>

// The program on one engine with helpers that make what base routes need, as the program's
// own tables hold it: a client with a location, travellers with a primary address and the
// group-transport form, vehicles, drivers, tariffs, and the geo stub of normgeostub.h.
class RouteTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }
    static QDate today() { return QDate::currentDate(); }
    static QDateTime at(const QDate &d, int h, int m) { return QDateTime(d, QTime(h, m)); }

    int addLocation(const QString &name = QStringLiteral("School"), const QString &street = QStringLiteral("Schoolweg 0"))
    {
        if (client == 0)
            client = int(db().insert(QStringLiteral("insert into opdrachtgevers (opd_naam, opd_bdr_id) values ('Gemeente', :c)"
                                                    " returning opd_id"),
                                     {{":c", company()}}));
        return int(db().insert(QStringLiteral("insert into locaties (sch_naam, sch_opd_id, sch_adres, sch_huisnummer, sch_postcode,"
                                              " sch_stad, sch_xmltag) values (:n, :o, :s, '1', '1234 AB', 'Utrecht', :c)"
                                              " returning sch_id"),
                               {{":n", name}, {":o", client}, {":s", street}, {":c", company()}}));
    }

    // A traveller living at `street` (house number 1); `groupForm` gives him the form "S".
    int newTraveller(const QString &name, const QString &street, bool groupForm = true, int wheelchair = 0)
    {
        const int rei = int(db().insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_actief,"
                                                       " rei_rolstoel, rei_opteltijd) values (:c, :n, 1, :w, 2) returning rei_id"),
                                        {{":c", company()}, {":n", name}, {":w", wheelchair}}));
        const int adr = int(db().insert(QStringLiteral("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_postcode,"
                                                       " adr_stad, adr_land, adr_actief) values (:r, :s, '1', '1234 AB', 'Utrecht',"
                                                       " 'NL', 1) returning adr_id"),
                                        {{":r", rei}, {":s", street}}));
        db().exec(QStringLiteral("update reizigers set rei_primair = :a where rei_id = :r"), {{":a", adr}, {":r", rei}});
        if (groupForm)
            db().exec(QStringLiteral("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_actief) values (:r, 'S', 1)"),
                      {{":r", rei}});
        return rei;
    }

    int addVehicle(int number, double hourCost = 0, double kmCost = 0, int subcentral = 0)
    {
        return int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving, wag_zoeker, wag_actief,"
                                              " wag_uurkosten, wag_kost_per_km, wag_subcentrale, wag_vertrekstraat,"
                                              " wag_vertrekhuisnummer, wag_vertrekstad) values (:c, :n, 'Bus', :z, 1, :u, :k, :s,"
                                              " 'Garageweg', '2', 'Utrecht') returning wag_id"),
                               {{":c", company()}, {":n", number}, {":z", QStringLiteral("BUS %1").arg(number)},
                                {":u", QString::number(hourCost)}, {":k", QString::number(kmCost)}, {":s", subcentral}}));
    }

    int addDriver(int number, const QString &name, double wage = 0)
    {
        return int(db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_actief,"
                                              " chf_loonkost, chf_straat, chf_huisnummer, chf_stad) values (:c, :n, :naam, :naam,"
                                              " 1, :l, 'Thuisweg', '3', 'Utrecht') returning chf_id"),
                               {{":c", company()}, {":n", number}, {":naam", name}, {":l", QString::number(wage)}}));
    }

    int addTariff(int kind, const QString &unit, const QString &extra = QStringLiteral("0"),
                  const QString &wait = QStringLiteral("0"), const QString &vatCode = QString())
    {
        return int(db().insert(QStringLiteral("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_actief, bta_soort,"
                                              " bta_bedrag, bta_extra, bta_wachttarief, bta_btw_id) values (:c, :o, 1, :k, :u,"
                                              " :x, :w, :b) returning bta_id"),
                               {{":c", company()}, {":o", QStringLiteral("Tarief %1").arg(kind)}, {":k", kind}, {":u", unit},
                                {":x", extra}, {":w", wait}, {":b", vatCode}}));
    }

    // A stored route at a location, running the given weekdays (Monday to Friday by default),
    // its day time 08:30, from today for a year and processed two weeks ahead.
    int addRoute(const QVariantMap &extra = {}, int location = 0)
    {
        QVariantMap row = baseroutes::newRouteValues(company(), QDateTime::currentDateTime());
        row.insert("roo_sch_id", location ? location : (defaultLocation ? defaultLocation : (defaultLocation = addLocation())));
        for (int d = 0; d < 7; ++d)
            row.insert(baseroutes::routeTime(d), at(today(), 8, 30));
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        const baseroutes::RouteSave saved = baseroutes::saveRoute(db(), company(), row);
        EXPECT_FALSE(saved.refusal.has_value());
        return saved.rooId;
    }

    QVariant routeValue(int rooId, const QString &column)
    {
        return db().scalar(QStringLiteral("select %1 from roosters where roo_id = :r").arg(column), {{":r", rooId}});
    }
    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }

    baseroutes::NormGeo geo() { return stubNormGeo(&roadLegs, &roadLookups); }

    int client = 0;
    int defaultLocation = 0;
    int roadLookups = 0;
    // Road legs by "from > to" address texts.
    QHash<QString, intake::RoadLeg> roadLegs;
};
