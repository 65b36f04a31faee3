#include "routefixture.h"

#include <baseroutes/weekdays.h>

#include <platform/tablestore.h>

#include <QFile>

#include <gtest/gtest.h>

using namespace baseroutes;

// Every value the norming stores for a table of routes, compared with the rows recorded in
// data/normedrows-<engine>.txt: the norm rows with their keys in the order written, the route's
// and the travellers' day columns, the log rows. A value is written as its type and its text, so
// a number stored as text, or a time with other digits, shows as a difference.
class NormedRowsTest : public RouteTest {
protected:
    static constexpr int kDays[] = {0, 2};   // Monday and Wednesday

    // One route at its own location with Jan (Straat 3) and Piet (Straat 5), running Monday and
    // Wednesday at 08:30, with the case's columns.
    int addCase(const QVariantMap &columns)
    {
        ++cases;
        const int location = addLocation(QStringLiteral("School %1").arg(cases), QStringLiteral("Schoolweg %1").arg(8 + cases));
        QVariantMap row{{"roo_omschrijving", QStringLiteral("Route %1").arg(cases)}, {"roo_di", 0}, {"roo_do", 0}, {"roo_vr", 0},
                        {"roo_wo", 1}};
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            row.insert(it.key(), it.value());
        const int rooId = addRoute(row, location);
        for (const char *name : {"Jan", "Piet"}) {
            const QString street = QStringLiteral("Straat %1").arg(QLatin1String(name) == QLatin1String("Jan") ? 3 : 5);
            addTraveller(db(), company(), rooId, newTraveller(QLatin1String(name), street), std::nullopt);
        }
        return rooId;
    }

    static QString cell(const QVariant &v)
    {
        if (v.isNull())
            return QStringLiteral("null");
        return QLatin1String(v.metaType().name()) + QLatin1Char(':')
            + (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs) : v.toString());
    }

    void dump(QStringList &out, const QString &title, const QString &sql, const QVariantMap &binds)
    {
        const platform::RecordSet set = platform::readRecords(db(), sql, binds);
        for (int r = 0; r < set.rows.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < set.fields.size(); ++c)
                cells << set.fields.at(c) + QLatin1Char('=') + cell(set.rows.at(r).at(c));
            out << title + QLatin1Char(' ') + cells.join(QLatin1Char(' '));
        }
    }

    // What the norming stored for the route.
    QString stored(int rooId)
    {
        QStringList out, routeColumns{QStringLiteral("roo_wijziging")}, travellerColumns{QStringLiteral("ver_id")};
        for (const int d : kDays) {
            for (const char *prefix : {"roo_norm_km_", "roo_norm_minuten_", "roo_norm_aanaf_km_", "roo_norm_aanaf_minuten_",
                                       "roo_norm_afrij_km_", "roo_norm_afrij_minuten_", "roo_start_chauffeur_",
                                       "roo_einde_chauffeur_", "roo_norm_direct_km_", "roo_norm_direct_min_", "roo_norm_omzet_",
                                       "roo_norm_kost_chf_", "roo_norm_kost_wgn_", "roo_norm_dekking_"})
                routeColumns << routeColumn(prefix, d);
            routeColumns << routeApproach(d);
            for (const char *suffix : {"_tijd", "_pos", "_pos_uit", "_km", "_min"})
                travellerColumns << travellerColumn(d, suffix);
            travellerColumns << QStringLiteral("ver_norm_direct_km_") + dayCode(d) << QStringLiteral("ver_norm_direct_min_") + dayCode(d);
        }
        const QVariantMap route{{":r", rooId}};
        dump(out, "normering", "select * from normering where nor_roo_id = :r order by nor_id", route);
        dump(out, "roosters", QStringLiteral("select %1 from roosters where roo_id = :r").arg(routeColumns.join(", ")), route);
        dump(out, "vervoer",
             QStringLiteral("select %1 from vervoer where ver_roo_id = :r order by ver_id").arg(travellerColumns.join(", ")), route);
        dump(out, "transacties",
             "select tra_gebruiker, tra_ritstaat, tra_rit, tra_wagen, tra_chauffeur, tra_code, tra_opmerking, tra_link"
             " from transacties where tra_rit = :r order by tra_id",
             route);
        return out.join(QLatin1Char('\n'));
    }

    int cases = 0;
};
INSTANTIATE_TEST_SUITE_P(Engines, NormedRowsTest, testsupport::engines(), testsupport::engineName);

TEST_P(NormedRowsTest, EveryStoredValueOfATableOfRoutes)
{
    const int driver = addDriver(5, "Jansen", 31.5);
    const int vehicle = addVehicle(12, 27.25, 0.35);
    const int perTraveller = addTariff(1, "12.5");
    const QString legFromDepot = QStringLiteral("Depot 9 1234 AB Utrecht > Straat 3 1 1234 AB Utrecht");
    db().exec("update constanten set con_vertrekstraat = 'Depot', con_vertreknummer = '9',"
              " con_vertrekpostcode = '1234 AB', con_vertrekstad = 'Utrecht' where con_bdr_id = :c",
              {{":c", company()}});
    const struct {
        const char *name;
        QVariantMap columns;
    } table[] = {
        {"optimised_to_the_location", {{"roo_tarief", perTraveller}, {"roo_wagen", vehicle}, {"roo_chauffeur", driver}}},
        {"stored_positions_from_the_location", {{"roo_optimaliseren", 0}, {"roo_richting", 1}}},
        {"time_at_the_first_address", {{"roo_soort_loc_tijd", 1}, {"roo_richting", 1}}},
        {"direct_figures_kind_26", {{"roo_tarief", addTariff(26, "2", "5")}, {"roo_tarief_bedrijf", addTariff(26, "2", "5")}}},
        {"direct_figures_kind_27", {{"roo_tarief", addTariff(27, "30", "1.25")}, {"roo_tarief_bedrijf", addTariff(27, "30")}}},
        {"direct_distances_of_the_head_ride_only", {{"roo_tarief", addTariff(26, "1.5")}, {"roo_tarief_bedrijf", perTraveller}}},
        {"approach_and_return_legs", {{"roo_stalling", 0}, {"roo_ntr_einde", 2}, {"roo_chauffeur", driver},
                                      {"roo_wagen", vehicle}, {"roo_tarief", perTraveller}}},
        {"unknown_return_leg", {{"roo_stalling", 0}, {"roo_ntr_einde", 2}, {"roo_chauffeur", driver}}},
    };
    QStringList routes;
    for (const auto &c : table)
        routes << QString::number(addCase(c.columns));
    // The stored positions of the second case: Piet first.
    db().exec("update vervoer set ver_ma_pos = 2, ver_ma_pos_uit = 4, ver_wo_pos = 2, ver_wo_pos_uit = 4"
              " where ver_roo_id = :r and ver_id = (select min(ver_id) from vervoer where ver_roo_id = :r)",
              {{":r", routes.at(1).toInt()}});
    db().exec("update vervoer set ver_ma_pos = 1, ver_ma_pos_uit = 3, ver_wo_pos = 1, ver_wo_pos_uit = 3"
              " where ver_roo_id = :r and ver_id = (select max(ver_id) from vervoer where ver_roo_id = :r)",
              {{":r", routes.at(1).toInt()}});
    roadLegs.insert(legFromDepot, {7.5, 12});
    roadLegs.insert(QStringLiteral("Schoolweg 15 1 1234 AB Utrecht > Thuisweg 3 Utrecht"), {6.25, 9});

    QFile file(QStringLiteral(ZORVAN_NORMED_ROWS_DIR "/normedrows-%1.txt").arg(QString::fromStdString(platform::engineTestName(GetParam()))));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // A case's rows follow a line "=== <case>".
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QStringLiteral("=== "), Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), std::size(table));
    const NormOptions options{.today = QDate(2030, 3, 4)};
    for (int i = 0; i < routes.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        const WeekNormOutcome week = normRouteWeek(db(), company(), routes.at(i).toInt(), geo(), options);
        EXPECT_TRUE(week.complete);
        const QString actual = QLatin1String(table[i].name) + QLatin1Char('\n') + stored(routes.at(i).toInt());
        EXPECT_EQ(actual.toStdString(), expected.at(i).trimmed().toStdString());
    }
}

// A day of more travellers than one statement takes: every norm row is written, in the order of
// the day's stops, each beside its traveller's own day columns.
TEST_P(NormedRowsTest, ADayOfManyTravellersIsWrittenWhole)
{
    const int rooId = addRoute({{"roo_di", 0}, {"roo_wo", 0}, {"roo_do", 0}, {"roo_vr", 0}, {"roo_optimaliseren", 0}});
    for (int t = 0; t < 40; ++t)
        addTraveller(db(), company(), rooId, newTraveller(QStringLiteral("Reiziger %1").arg(t), QStringLiteral("Straat %1").arg(t + 1)),
                     std::nullopt);
    ASSERT_EQ(normRouteDay(db(), company(), rooId, 0, geo()).kind, DayNormOutcome::Normed);
    const platform::RecordSet rows = platform::readRecords(
        db(), "select nor_ver_id, nor_rei_instap, ver_ma_pos from normering inner join vervoer on ver_id = nor_ver_id"
              " where nor_roo_id = :r order by nor_id",
        {{":r", rooId}});
    ASSERT_EQ(rows.rows.size(), 40);
    for (int i = 0; i < rows.rows.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_LT(rows.rows.at(i - 1).at(0).toInt(), rows.rows.at(i).at(0).toInt());
        }
        EXPECT_EQ(rows.rows.at(i).at(1).toInt(), rows.rows.at(i).at(2).toInt());
    }
}
