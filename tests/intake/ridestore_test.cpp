#include "intakefixture.h"

#include <intake/pricing.h>
#include <intake/ridestore.h>

#include <platform/textlimits.h>
#include <platform/procedures.h>

#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RideStoreTest : public IntakeDbTest {
protected:
    static QVariantMap rideValues(const QVariantMap &extra = {})
    {
        QVariantMap values{{"pla_bdr_id", 1},
                           {"pla_temp", QStringLiteral("P2024031514300535" "7")},
                           {"pla_status", QStringLiteral("T")},
                           {"pla_vervoer", 40},
                           {"pla_datum", QDateTime(QDate(2026, 3, 15), QTime(0, 0))},
                           {"pla_tijdstip", QDateTime(QDate(1899, 12, 30), QTime(14, 30))},
                           {"pla_ophstraat", QStringLiteral("Markt")},
                           {"pla_ophnummer", QStringLiteral("1")},
                           {"pla_ophpostcode", QStringLiteral("8011 AB")},
                           {"pla_ophstad", QStringLiteral("Zwolle")},
                           {"pla_oph_latitude", 52.51234},
                           {"pla_besstraat", QStringLiteral("Oudestraat")},
                           {"pla_bestnummer", QStringLiteral("5")},
                           {"pla_bestpostcode", QStringLiteral("8261 CD")},
                           {"pla_beststad", QStringLiteral("Kampen")},
                           {"pla_best_latitude", 52.55},
                           {"pla_zone_van", 3},
                           {"pla_zone_naar", 7},
                           {"pla_wagen", 12},
                           {"pla_naam_reiziger", QStringLiteral("J. de Vries")},
                           {"pla_tekst", QStringLiteral("Rolstoel mee, 'graag' bellen")},
                           {"pla_bedrag", 24.5}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            values.insert(it.key(), it.value());
        return values;
    }

    int addRide(const QVariantMap &extra = {}) { return intake::insertRide(db, rideValues(extra)); }

    QVariant column(int rideId, const QString &name)
    {
        return db.scalar(QStringLiteral("select %1 from planning where pla_id = :id").arg(name), {{":id", rideId}});
    }

    QSqlRecord row(int rideId)
    {
        QSqlQuery q = db.exec(QStringLiteral("select * from planning where pla_id = :id"), {{":id", rideId}});
        EXPECT_TRUE(q.next());
        return q.record();
    }
};

TEST(TempKey, FollowsTheStampPatternWithMonthAndSecondsRepeated)
{
    EXPECT_EQ(intake::makeTempKey(QStringLiteral("P"), QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)), 7),
              QStringLiteral("P20240315143005357"));
    EXPECT_EQ(intake::makeTempKey(QStringLiteral("K_"), QDateTime(QDate(2024, 11, 2), QTime(8, 5, 40)), 0),
              QStringLiteral("K_2024110208054011400"));
    const QString fresh = intake::newTempKey();
    EXPECT_TRUE(fresh.startsWith(QLatin1Char('P')));
    EXPECT_GE(fresh.size(), 17);
}

TEST_P(RideStoreTest, ANewRideIsFoundByItsKeyButAnEmptyKeyFindsNothing)
{
    const int first = addRide();
    const int second = addRide({{"pla_temp", QStringLiteral("P202603151430003157")}});
    const int keyless = addRide({{"pla_temp", QString()}});
    EXPECT_EQ(intake::findRideByTempKey(db, QStringLiteral("P20240315143005357")), first);
    EXPECT_EQ(intake::findRideByTempKey(db, QStringLiteral("P202603151430003157")), second);
    EXPECT_FALSE(intake::findRideByTempKey(db, QString()));
    EXPECT_GT(keyless, second);
}

TEST_P(RideStoreTest, NewRideTakesTheDefaultsAndKeepsItsDerivedColumns)
{
    const QString longRemark(60, QLatin1Char('x'));
    const int id = addRide({{"pla_opmerking", longRemark}, {"pla_btw_perc", 9}, {"pla_minuten", 25},
                            {"pla_tijdstip_locatie", QDateTime(QDate(2026, 3, 15), QTime(15, 10))}});
    EXPECT_EQ(column(id, "pla_opmerking").toString(), longRemark.left(50));
    EXPECT_EQ(column(id, "pla_soortrit").toString(), QStringLiteral("S"));
    EXPECT_EQ(column(id, "pla_eigenaar").toString(), QStringLiteral("000"));
    EXPECT_EQ(column(id, "pla_lopers").toInt(), 1);
    EXPECT_EQ(column(id, "pla_mut").toInt(), 1);
    EXPECT_EQ(column(id, "pla_datumtijd").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(14, 30)));
    EXPECT_EQ(column(id, "pla_reistijd_sqr").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(14, 55)));
    EXPECT_EQ(column(id, "pla_tijdsverschil").toInt(), 40);
    EXPECT_EQ(column(id, "pla_zoeker").toString(), QStringLiteral("J. de Vries Markt 1 Zwolle"));
    EXPECT_DOUBLE_EQ(column(id, "pla_totaal").toDouble(), 24.5);
    EXPECT_NEAR(column(id, "pla_netto").toDouble() + column(id, "pla_btw").toDouble(), 24.5, 1e-9);
    EXPECT_DOUBLE_EQ(column(id, "pla_netto").toDouble(), 22.4771);   // 24.5 / 1.09 to four decimals

    intake::updateRide(db, id, {{"pla_tijdstip", QDateTime(QDate(1899, 12, 30), QTime(16, 0))}});
    EXPECT_EQ(column(id, "pla_datumtijd").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(16, 0)));
    EXPECT_EQ(column(id, "pla_cloud").toInt(), 2);

    EXPECT_THROW(intake::updateRide(db, id, {{"pla_bedrag = 0, pla_status", QStringLiteral("D")}}), platform::DbError);
    EXPECT_EQ(column(id, "pla_status").toString(), QStringLiteral("T"));
}

// A ride the store writes takes its change stamp as a plain insert gives it, and a stamp
// handed in with a ride is replaced: the dispatch lists read again what changed after it.
TEST_P(RideStoreTest, ANewRideIsStampedAsAPlainInsertStampsIt)
{
    const auto plain = [&](const QVariant &stamp) {
        return int(db.insert(QStringLiteral("insert into planning (pla_bdr_id, pla_status, pla_wijziging)"
                                            " values (1, 'W', :s) returning pla_id"),
                             {{":s", stamp}}));
    };
    const auto stamp = [&](int rideId) { return column(rideId, "pla_wijziging").toLongLong(); };
    const int first = plain(0);
    const int stored = addRide();
    const int last = plain(0);
    const qint64 step = stamp(stored) - stamp(first);
    EXPECT_GT(step, 0);
    EXPECT_EQ(stamp(last) - stamp(stored), step);
    // An old stamp and the next one a store would give, each handed in by another writer.
    const int old = plain(stamp(first));
    EXPECT_EQ(stamp(old) - stamp(last), step);
    const int next = plain(stamp(old) + step);
    EXPECT_EQ(stamp(next) - stamp(old), step);
    const int storedAgain = addRide({{"pla_temp", QStringLiteral("P1")}, {"pla_wijziging", stamp(first)}});
    EXPECT_EQ(stamp(storedAgain) - stamp(next), step);
    // Rides written together, in three sets of columns, and copies of a stored ride (which has a
    // stamp of its own to copy), each after the one before, a plain insert between them.
    QList<int> stamped = intake::insertRides(db, {rideValues(), rideValues({{"pla_wijziging", stamp(first)}}),
                                                  rideValues({{"pla_minuten", 12}}), rideValues()});
    stamped << plain(0);
    stamped << intake::insertRideCopies(db, {{storedAgain, {}}, {first, {{"pla_minuten", 14}}}, {storedAgain, {}}});
    stamped << plain(0);
    // A set goes in by its columns: its keys rise in the order of writing.
    std::sort(stamped.begin(), stamped.end());
    qint64 before = stamp(storedAgain);
    for (const int ride : std::as_const(stamped)) {
        EXPECT_EQ(stamp(ride) - before, step) << ride;
        before = stamp(ride);
    }
    if (GetParam() == platform::Engine::SQLite) {
        EXPECT_EQ(db.scalar(QStringLiteral("select wzg_volgnummer from wijzigingen where wzg_bron = 'teller'")).toLongLong(),
                  stamp(stamped.last()));
    }
}

// Rides written together are stored as each written alone: awkward texts, empty values,
// moments and fractions included, in sets that name different columns, interleaved.
TEST_P(RideStoreTest, RidesWrittenTogetherAreStoredAsEachWrittenAlone)
{
    const QList<QVariantMap> extras{
        {{"pla_tekst", QStringLiteral("\"quoted\" \\ back\nline\ttab \u00e9\u20ac \U0001F695 \x01")}},
        {{"pla_tekst", QVariant(QMetaType(QMetaType::QString))}, {"pla_bedrag", QVariant(QMetaType(QMetaType::Double))}},
        {{"PLA_OPMERKING", QString(60, QLatin1Char('y'))}, {"pla_minuten", 25}, {"pla_oph_latitude", 0.1}},
        {{"pla_tijdstip_locatie", QDateTime(QDate(2026, 3, 15), QTime(15, 10, 30, 250))}, {"pla_is_koprit", 1}},
        {}};
    QList<QVariantMap> rides;
    for (qsizetype i = 0; i < extras.size(); ++i) {
        rides << rideValues(extras.at(i));
        rides.last().insert(QStringLiteral("pla_temp"), QStringLiteral("K%1").arg(i));
    }
    QHash<QString, QSqlRecord> alone;
    for (const QVariantMap &ride : rides) {
        const int id = intake::insertRide(db, ride);
        alone.insert(ride.value("pla_temp").toString(), row(id));
        db.exec(QStringLiteral("delete from planning where pla_id = :id"), {{":id", id}});
    }
    const QList<int> keys = intake::insertRides(db, rides);
    ASSERT_EQ(keys.size(), rides.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QSqlRecord together = row(keys.at(i));
        EXPECT_EQ(together.value("pla_temp").toString(), QStringLiteral("K%1").arg(i));   // keys in the rides' order
        const QSqlRecord single = alone.value(together.value("pla_temp").toString());
        ASSERT_FALSE(single.isEmpty()) << i;
        for (int c = 0; c < together.count(); ++c) {
            const QString name = together.fieldName(c);
            if (name != QLatin1String("pla_id") && name != QLatin1String("pla_wijziging")) {
                EXPECT_EQ(together.value(c), single.value(name))
                    << name.toStdString() << " of " << together.value("pla_temp").toString().toStdString();
            }
        }
    }

    // A refused ride anywhere in the set writes none of them.
    const QVariant before = db.scalar(QStringLiteral("select count(*) from planning"));
    EXPECT_THROW(intake::insertRides(db, {rideValues(), rideValues({{"pla_bestaat_niet", 1}})}), platform::DbError);
    EXPECT_THROW(intake::insertRides(db, {rideValues(), rideValues({{"pla_ophstraat", QString(500, QLatin1Char('s'))}})}),
                 platform::InputRefused);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from planning")), before);
    EXPECT_TRUE(intake::insertRides(db, {}).isEmpty());
}

// Sets larger than one statement takes (and the rest in smaller ones): every ride and copy gets
// its own key, in the order given, with its own values and its source's others.
TEST_P(RideStoreTest, ManyRidesAndCopiesWrittenTogetherKeepTheirOrderAndValues)
{
    const int a = addRide();
    const int b = addRide({{"pla_ophstraat", QStringLiteral("Brink")}});
    QList<QVariantMap> rides;
    QList<intake::RideCopy> copies;
    for (int i = 0; i < 150; ++i) {
        rides << rideValues({{"pla_minuten", i}});
        copies.append({i % 3 == 0 ? b : a, {{"pla_minuten", 1000 + i}}});
    }
    const QList<int> rideKeys = intake::insertRides(db, rides);
    const QList<int> copyKeys = intake::insertRideCopies(db, copies);
    ASSERT_EQ(rideKeys.size(), rides.size());
    ASSERT_EQ(copyKeys.size(), copies.size());
    EXPECT_TRUE(std::is_sorted(rideKeys.cbegin(), rideKeys.cend()));
    EXPECT_TRUE(std::is_sorted(copyKeys.cbegin(), copyKeys.cend()));
    EXPECT_GT(copyKeys.first(), rideKeys.last());
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(column(rideKeys.at(i), "pla_minuten").toInt(), i);
        EXPECT_EQ(column(copyKeys.at(i), "pla_minuten").toInt(), 1000 + i);
        EXPECT_EQ(column(copyKeys.at(i), "pla_ophstraat").toString(), i % 3 == 0 ? "Brink" : "Markt") << i;
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from planning")).toInt(), 302);
}

TEST_P(RideStoreTest, ProcKopieCopiesEveryColumnWithANewHigherKey)
{
    const int source = addRide();
    const int other = addRide({{"pla_temp", QStringLiteral("P1")}});
    const QVariant copy = platform::callProcedure(db, QStringLiteral("PROC_KOPIE"),
                                                  {{"pla_id", source}, {"pla_bdr_id", 1}});
    ASSERT_GT(copy.toInt(), other);
    const QSqlRecord a = row(source);
    const QSqlRecord b = row(copy.toInt());
    for (int i = 0; i < a.count(); ++i) {
        // The key and the change stamp are the copy's own.
        if (a.fieldName(i).toLower() == QLatin1String("pla_id") || a.fieldName(i).toLower() == QLatin1String("pla_wijziging"))
            continue;
        EXPECT_EQ(a.value(i), b.value(i)) << a.fieldName(i).toStdString();
    }
    // Copies are found by the source's key: the newest row with it, or the company's newest waiting one.
    EXPECT_EQ(intake::findRideByTempKey(db, QStringLiteral("P20240315143005357")), copy.toInt());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from planning where pla_vervoer = 40")).toInt(), 3);

    // A ride of another company is not copied.
    EXPECT_EQ(intake::copyRide(db, source, 2), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from planning")).toInt(), 3);
}

TEST_P(RideStoreTest, ProcKopieRetourMakesTheWayBackWaiting)
{
    const int source = addRide({{"pla_isretour", 1},
                                {"pla_isretour_datum", QDateTime(QDate(2026, 3, 16), QTime(0, 0))},
                                {"pla_isretour_tijdstip", QDateTime(QDate(1899, 12, 30), QTime(17, 15))}});
    const int back = intake::copyReturnRide(db, source, 1);
    ASSERT_GT(back, source);
    EXPECT_EQ(column(back, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(column(back, "pla_temp").toString(), QStringLiteral("P20240315143005357"));
    EXPECT_EQ(column(back, "pla_ophstraat").toString(), QStringLiteral("Oudestraat"));
    EXPECT_EQ(column(back, "pla_ophpostcode").toString(), QStringLiteral("8261 CD"));
    EXPECT_EQ(column(back, "pla_beststad").toString(), QStringLiteral("Zwolle"));
    EXPECT_NEAR(column(back, "pla_best_latitude").toDouble(), 52.51234, 1e-9);
    EXPECT_EQ(column(back, "pla_zone_van").toInt(), 7);
    EXPECT_EQ(column(back, "pla_zone_naar").toInt(), 3);
    EXPECT_EQ(column(back, "pla_heenrit").toInt(), 0);
    EXPECT_EQ(column(back, "pla_isretour").toInt(), 0);
    EXPECT_EQ(column(back, "pla_origin").toInt(), source);
    EXPECT_EQ(column(back, "pla_wagen").toInt(), 0);
    EXPECT_EQ(column(back, "pla_vervoer").toInt(), 40);
    EXPECT_EQ(column(back, "pla_datumtijd").toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(17, 15)));
    EXPECT_EQ(db.scalar(QStringLiteral("select max(pla_id) from planning where pla_status = 'W' and pla_bdr_id = 1"))
                  .toInt(),
              back);
}

TEST_P(RideStoreTest, RitopmerkingFillsTheTerminalRemark)
{
    const int id = addRide({{"pla_opmerking", QStringLiteral("Bij de achteringang")}});
    intake::completeRideRemarks(db, id);
    EXPECT_EQ(column(id, "pla_tx_opmerking").toString(), QStringLiteral("Bij de achteringang"));
    const int own = addRide({{"pla_opmerking", QStringLiteral("a")}, {"pla_tx_opmerking", QStringLiteral("b")}});
    intake::completeRideRemarks(db, own);
    EXPECT_EQ(column(own, "pla_tx_opmerking").toString(), QStringLiteral("b"));
}

TEST_P(RideStoreTest, RepricingAStoredRideGivesTheSamePrice)
{
    const int tariff = addTariff(1, 7, 0, 0, 0, 30);
    const int id = addRide({{"pla_tarief_bedrijf", tariff}, {"pla_bedrag", 50}, {"pla_wachttijd_minuten", 30}});
    for (int run = 0; run < 2; ++run) {
        const auto ride = intake::readRide(db, id);
        ASSERT_TRUE(ride);
        const intake::PriceResult r = intake::priceRideWithLookups(db, *ride);
        ASSERT_TRUE(r.priced);
        intake::writeRidePrice(db, id, r);
        EXPECT_DOUBLE_EQ(column(id, "pla_bedrag").toDouble(), 65);
        EXPECT_DOUBLE_EQ(column(id, "pla_wachttijd_bedrag").toDouble(), 15);
        EXPECT_DOUBLE_EQ(column(id, "pla_totaal").toDouble(), 65);
    }

    // A refused price leaves the stored amounts as they are.
    intake::updateRide(db, id, {{"pla_tarief_bedrijf", 9999}});
    const intake::PriceResult refused = intake::priceRideWithLookups(db, *intake::readRide(db, id));
    EXPECT_FALSE(refused.priced);
    intake::writeRidePrice(db, id, refused);
    EXPECT_DOUBLE_EQ(column(id, "pla_bedrag").toDouble(), 65);
}

TEST_P(RideStoreTest, RepricingARunPricesOnlyTheCompanysRidesAndKeepsRefusedOnes)
{
    const int perKm = addTariff(1, 9, 2, 5);
    const int own = addRide({{"pla_tarief_bedrijf", perKm}, {"pla_km_sqr", 10}});
    const int unknownTariff = addRide({{"pla_tarief_bedrijf", 9999}});
    const int otherCompany = addRide({{"pla_bdr_id", 2}, {"pla_tarief_bedrijf", perKm}, {"pla_km_sqr", 10}});
    EXPECT_EQ(intake::repriceRides(db, 1, {own, unknownTariff, otherCompany, 123456}), 1);
    EXPECT_DOUBLE_EQ(column(own, "pla_bedrag").toDouble(), 25);
    EXPECT_DOUBLE_EQ(column(own, "pla_totaal").toDouble(), 25);
    EXPECT_DOUBLE_EQ(column(own, "pla_netto").toDouble(), 22.9358);   // 25 / 1.09 to four decimals
    EXPECT_DOUBLE_EQ(column(unknownTariff, "pla_bedrag").toDouble(), 24.5);
    EXPECT_DOUBLE_EQ(column(otherCompany, "pla_bedrag").toDouble(), 24.5);
}

// A completed ride is booked once off its traveller's open pass, and nothing happens without one.
TEST_P(RideStoreTest, ACompletedRideIsBookedOnceOffTheTravellersPass)
{
    intake::registerProcedures();
    db.exec(QStringLiteral("insert into vpnpas (vpn_pasnummer, vpn_rei_id, vpn_bdr_id, vpn_saldo, vpn_blokkeren)"
                           " values ('P-OUD', 7, 1, 100, 1), ('P-1', 7, 1, 100, 0), ('P-ANDER', 7, 2, 100, 0)"));
    const int ride = addRide({{"pla_reiziger", 7}, {"pla_bedrag", 12.5}});
    const int nobody = addRide({{"pla_reiziger", 0}, {"pla_bedrag", 9}});
    for (int time = 0; time < 2; ++time)
        platform::callProcedure(db, QStringLiteral("PROC_VPN_AFBOEKEN"), {{"pla_id", ride}});
    platform::callProcedure(db, QStringLiteral("PROC_VPN_AFBOEKEN"), {{"pla_id", nobody}});
    const auto balance = [&](const char *pass) {
        return db.scalar(QStringLiteral("select vpn_saldo from vpnpas where vpn_pasnummer = :p"), {{":p", pass}}).toDouble();
    };
    EXPECT_DOUBLE_EQ(balance("P-1"), 87.5);
    EXPECT_DOUBLE_EQ(balance("P-OUD"), 100) << "a blocked pass is left alone";
    EXPECT_DOUBLE_EQ(balance("P-ANDER"), 100) << "another company's pass is left alone";
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from vpntransacties")).toInt(), 1);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("select vpt_bedrag from vpntransacties where vpt_rit = :r"), {{":r", ride}})
                         .toDouble(),
                     -12.5);
}

// A ride's zones are booked off the pass as points, once, beside its amount: each booking is
// refused only by itself, in either order.
TEST_P(RideStoreTest, ARidesZonesAreBookedOnceBesideItsAmount)
{
    intake::registerProcedures();
    db.exec(QStringLiteral("insert into vpnpas (vpn_pasnummer, vpn_rei_id, vpn_bdr_id, vpn_saldo, vpn_blokkeren)"
                           " values ('P-1', 7, 1, 100, 0)"));
    const int ride = addRide({{"pla_reiziger", 7}, {"pla_bedrag", 12.5}, {"pla_zone_aantal", 3}});
    const int noZones = addRide({{"pla_reiziger", 7}, {"pla_bedrag", 4}, {"pla_zone_aantal", 0}});
    const int nobody = addRide({{"pla_reiziger", 0}, {"pla_zone_aantal", 2}});
    const auto zones = [&](int r) {
        return platform::callProcedure(db, QStringLiteral("PROC_VPN_AFBOEKEN_SALDI"),
                                       {{"pla_id", r}, {"bron", QStringLiteral("Ritstaatverwerking")}})
            .toBool();
    };
    const auto amount = [&](int r) {
        return platform::callProcedure(db, QStringLiteral("PROC_VPN_AFBOEKEN"), {{"pla_id", r}}).toBool();
    };
    const auto balance = [&] { return db.scalar(QStringLiteral("select vpn_saldo from vpnpas where vpn_pasnummer = 'P-1'")).toDouble(); };
    EXPECT_TRUE(zones(ride));
    EXPECT_FALSE(zones(ride)) << "booked twice";
    EXPECT_DOUBLE_EQ(balance(), 97);
    EXPECT_TRUE(amount(ride)) << "the zones do not count as the ride's amount";
    EXPECT_FALSE(amount(ride));
    EXPECT_DOUBLE_EQ(balance(), 84.5);
    EXPECT_FALSE(zones(noZones)) << "a ride without zones books nothing";
    EXPECT_FALSE(zones(nobody)) << "nor one without a traveller's pass";
    EXPECT_DOUBLE_EQ(balance(), 84.5);
    QSqlQuery q = db.exec(QStringLiteral("select vpt_omschrijving, vpt_bedrag from vpntransacties where vpt_rit = :r order by vpt_id"),
                          {{":r", ride}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Zones rit %1").arg(ride));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -3);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Rit %1").arg(ride));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -12.5);
    EXPECT_FALSE(q.next());
}

// A run reads and writes its rides in chunks: every ride of a run longer than a chunk gets
// exactly the columns that pricing it alone writes, whatever its tariff.
TEST_P(RideStoreTest, ARunOverManyRidesWritesWhatPricingEachAloneWrites)
{
    const int tariffs[] = {addTariff(1, 9, 2, 5), addTariff(1, 7, 0, 0, 0, 30), addTariff(1, 9, 1.75, 3.1, 4)};
    QList<int> ids;
    {
        platform::Transaction tx(db);
        for (int i = 0; i < 1005; ++i)
            ids.append(addRide({{"pla_tarief_bedrijf", tariffs[i % 3]}, {"pla_km_sqr", 0.5 + i % 70 * 0.33},
                                {"pla_bedrag", 10 + i % 9}, {"pla_wachttijd_minuten", i % 4 == 0 ? 25 : 0}}));
        tx.commit();
    }
    const QStringList priced{"pla_bedrag", "pla_bedrag_opd", "pla_bedrag_onder", "pla_bedrag_4", "pla_marge",
                             "pla_btw_perc", "pla_wachttijd_bedrag", "pla_belbus", "pla_km_sqr",
                             "pla_onbeladen_minuten", "pla_onbeladen_km", "pla_cloud", "pla_totaal"};
    const auto columns = [&] {
        QMap<int, QStringList> all;
        QSqlQuery q = db.exec(QStringLiteral("select pla_id, %1 from planning").arg(priced.join(QLatin1String(", "))));
        while (q.next())
            for (int c = 1; c <= priced.size(); ++c)
                all[q.value(0).toInt()].append(QString::number(q.value(c).toDouble(), 'f', 2));
        return all;
    };
    {
        platform::Transaction tx(db);
        for (int id : ids)
            intake::writeRidePrice(db, id, intake::priceRideWithLookups(db, *intake::readRide(db, id)));
        tx.commit();
    }
    const QMap<int, QStringList> alone = columns();
    db.exec(QStringLiteral("update planning set pla_marge = 0, pla_btw_perc = 0, pla_bedrag_4 = -1, pla_cloud = 0"));
    EXPECT_EQ(intake::repriceRides(db, 1, ids), ids.size());
    EXPECT_EQ(columns(), alone);
}

// The lists and runs select a company's rides by day or by moment, and the fixed-position
// price by its search value without spaces: each is answered by an index on both engines.
TEST_P(RideStoreTest, ListRunAndPositionQueriesUseTheirIndexes)
{
    struct Plan {
        const char *query;
        const char *index;
    };
    const Plan plans[] = {
        {"select pla_id from planning where pla_bdr_id = 1 and pla_datum >= '2026-03-15' and pla_datum < '2026-03-16'",
         "planning_company_day"},
        {"select pla_id from planning where pla_bdr_id = 1 and pla_datumtijd >= '2026-03-15 08:00'"
         " and pla_datumtijd < '2026-03-15 12:00'",
         "planning_company_moment"},
        {"select ttp_bedrag from tarieventussenposities where ttp_bta_id = 1"
         " and replace(ttp_zoekwaarde, ' ', '') = '8011AB18261CD3' order by ttp_zoekwaarde, ttp_id limit 1",
         "tarieventussenposities_bare"},
    };
    // A month of rides of two companies, so the planner weighs the indexes against real rows.
    {
        platform::Transaction tx(db);
        for (int i = 0; i < 3000; ++i)
            db.exec(QStringLiteral("insert into planning (pla_bdr_id, pla_datum, pla_tijdstip) values (:c, :d, :t)"),
                    {{":c", 1 + i % 2},
                     {":d", QDateTime(QDate(2026, 3, 1).addDays(i % 30), QTime(0, 0))},
                     {":t", QDateTime(QDate(1899, 12, 30), QTime(i % 24, 0))}});
        tx.commit();
    }
    QSqlQuery q(db.handle());
    // A small table is read whole by PostgreSQL's planner; without that choice the plan shows
    // which index answers the query.
    if (GetParam() == platform::Engine::PostgreSQL) {
        ASSERT_TRUE(q.exec(QStringLiteral("analyze planning")));
        ASSERT_TRUE(q.exec(QStringLiteral("set enable_seqscan = off")));
    }
    for (const Plan &p : plans) {
        ASSERT_TRUE(q.exec((GetParam() == platform::Engine::SQLite ? QStringLiteral("explain query plan ")
                                                                    : QStringLiteral("explain "))
                           + QLatin1String(p.query)))
            << q.lastError().text().toStdString();
        QString plan;
        while (q.next())
            plan += q.value(q.record().count() - 1).toString() + QLatin1Char('\n');
        EXPECT_TRUE(plan.contains(QLatin1String(p.index))) << p.query << "\n" << plan.toStdString();
    }
}

TEST_P(RideStoreTest, ZoneFareIsWrittenWholeAndTheOwnerPathLeavesTheWalkers)
{
    const int id = addRide({{"pla_lopers", 4}});
    intake::ZoneFare fare;
    fare.written = true;
    fare.pla_col_tariefletter = QStringLiteral("A");
    fare.pla_zone_vervoersoort = QStringLiteral("B");
    fare.pla_zone_aantal = 3;
    fare.pla_zone_gemeente = 5.1;
    fare.pla_zone_begeleiding = 1.25;
    fare.pla_zone_passagier = 3.5;
    fare.pla_bedrag = 4.75;
    fare.pla_lopers = 2;
    intake::writeZoneFare(db, id, fare);
    EXPECT_EQ(column(id, "pla_col_tariefletter").toString(), QStringLiteral("A"));
    EXPECT_EQ(column(id, "pla_zone_aantal").toInt(), 3);
    EXPECT_DOUBLE_EQ(column(id, "pla_zone_passagier").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(column(id, "pla_bedrag").toDouble(), 4.75);
    EXPECT_EQ(column(id, "pla_lopers").toInt(), 2);

    fare.ownerPath = true;
    fare.pla_bedrag = 5.1;
    fare.pla_lopers = 9;
    intake::writeZoneFare(db, id, fare);
    EXPECT_DOUBLE_EQ(column(id, "pla_bedrag").toDouble(), 5.1);
    EXPECT_EQ(column(id, "pla_lopers").toInt(), 2);

    intake::writeZoneFare(db, id, intake::ZoneFare::refusal(intake::kInvalidTripText));
    EXPECT_DOUBLE_EQ(column(id, "pla_bedrag").toDouble(), 5.1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RideStoreTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

} // namespace
