#include "routefixture.h"

#include <baseroutes/norming/routeday.h>
#include <baseroutes/routes/travellers.h>

#include <platform/utils/conversionerror.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace baseroutes;

namespace {

const QString kJanHome = QStringLiteral("Straat 3 1 1234 AB Utrecht");
const QString kSchool = QStringLiteral("Schoolweg 9 1 1234 AB Utrecht");

} // namespace

// A route to the school (Schoolweg 9) with Jan (Straat 3) and Piet (Straat 5) on Monday, 08:30 at
// the school.
class NormingTest : public RouteTest {
protected:
    int route = 0, jan = 0, piet = 0;
    void SetUp() override
    {
        defaultLocation = addLocation("School", "Schoolweg 9");
        route = addRoute({{"roo_omschrijving", "Route Noord"}, {"roo_di", 0}, {"roo_wo", 0}, {"roo_do", 0}, {"roo_vr", 0}});
        jan = addTraveller(db(), company(), route, newTraveller("Jan", "Straat 3"), std::nullopt).verId;
        piet = addTraveller(db(), company(), route, newTraveller("Piet", "Straat 5"), std::nullopt).verId;
        db().exec("update constanten set con_vertrekstraat = 'Depot', con_vertreknummer = '9',"
                  " con_vertrekpostcode = '1234 AB', con_vertrekstad = 'Utrecht' where con_bdr_id = :c",
                  {{":c", company()}});
    }
    void set(const QVariantMap &values)
    {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            db().exec(QStringLiteral("update roosters set %1 = :v where roo_id = :r").arg(it.key()), {{":v", it.value()}, {":r", route}});
    }
    QVariant ver(int verId, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from vervoer where ver_id = :v").arg(QLatin1String(column)), {{":v", verId}});
    }
    QTime timeOf(const QVariant &v) { return v.toDateTime().time(); }
    DayNormOutcome norm(int day = 0) { return normRouteDay(db(), company(), route, day, geo()); }
};
INSTANTIATE_TEST_SUITE_P(Engines, NormingTest, testsupport::engines(), testsupport::engineName);

// The engine orders the stops nearest first and anchors the last drop-off at the day time: two
// stop minutes per traveller at each stop, a minute per km between them.
TEST_P(NormingTest, TheEngineOrdersAndTimesTheDay)
{
    const DayNormOutcome o = norm();
    ASSERT_EQ(o.kind, DayNormOutcome::Normed) << o.message.toStdString();
    EXPECT_TRUE(o.engineProblem.isEmpty());
    EXPECT_EQ(ver(jan, "ver_ma_pos").toInt(), 1);
    EXPECT_EQ(ver(piet, "ver_ma_pos").toInt(), 2);
    EXPECT_EQ(timeOf(ver(jan, "ver_ma_tijd")), QTime(8, 16));
    EXPECT_EQ(timeOf(ver(piet, "ver_ma_tijd")), QTime(8, 20));
    EXPECT_EQ(ver(jan, "ver_ma_min").toInt(), 2);   // the leg leaving his stop
    EXPECT_EQ(routeValue(route, "roo_norm_minuten_ma").toInt(), 6);
    EXPECT_EQ(timeOf(routeValue(route, "roo_start_chauffeur_ma")), QTime(8, 16));
    EXPECT_EQ(timeOf(routeValue(route, "roo_einde_chauffeur_ma")), QTime(8, 30));
    EXPECT_EQ(count("select count(*) from normering where nor_roo_id = :r and nor_dag = 0", {{":r", route}}), 2);
    EXPECT_EQ(timeOf(db().scalar("select nor_rei_aankomsttijd_best from normering where nor_ver_id = :v", {{":v", piet}})),
              QTime(8, 26));
    EXPECT_EQ(db().scalar("select nor_rei_ophstraat from normering where nor_ver_id = :v", {{":v", jan}}).toString(), "Straat 3");
    EXPECT_EQ(db().scalar("select nor_rei_beststraat from normering where nor_ver_id = :v", {{":v", jan}}).toString(), "Schoolweg 9");
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 602 and tra_rit = :r and tra_opmerking = 'Maandag'",
                    {{":r", route}}),
              1);
    EXPECT_EQ(normedText(0), "Route werd genormeerd voor de maandag");

    // Norming again replaces the day's norm rows.
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(count("select count(*) from normering where nor_roo_id = :r", {{":r", route}}), 2);
}

// A route from the school starts there at the day time (task 2); a route whose day time is the
// first pickup starts at it whatever its direction (task 3).
TEST_P(NormingTest, TheKindOfTimeAnchorsTheRoute)
{
    set({{"roo_richting", 1}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(timeOf(routeValue(route, "roo_start_chauffeur_ma")), QTime(8, 30));
    EXPECT_EQ(db().scalar("select nor_rei_ophstraat from normering where nor_ver_id = :v", {{":v", jan}}).toString(), "Schoolweg 9");

    set({{"roo_richting", 0}, {"roo_soort_loc_tijd", 1}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(timeOf(ver(jan, "ver_ma_tijd")), QTime(8, 30));
    EXPECT_EQ(normTask(1, 1), 3);
}

// Without automatic positions the stored positions plus one are kept.
TEST_P(NormingTest, StoredPositionsWhenTheRouteDecidesThem)
{
    set({{"roo_optimaliseren", 0}});
    db().exec("update vervoer set ver_ma_pos = 2, ver_ma_pos_uit = 4 where ver_id = :v", {{":v", jan}});
    db().exec("update vervoer set ver_ma_pos = 1, ver_ma_pos_uit = 3 where ver_id = :v", {{":v", piet}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(ver(piet, "ver_ma_pos").toInt(), 1);
    EXPECT_EQ(ver(jan, "ver_ma_pos").toInt(), 2);
    EXPECT_EQ(ver(jan, "ver_ma_pos_uit").toInt(), 4);
    EXPECT_LT(ver(piet, "ver_ma_tijd").toDateTime(), ver(jan, "ver_ma_tijd").toDateTime());
}

// The approach from the company's address and the return to the driver's home move the
// driver's start and end; a leg with km but no minutes is not added.
TEST_P(NormingTest, ApproachAndReturnLegs)
{
    const int driver = addDriver(5, "Jansen");
    set({{"roo_stalling", 0}, {"roo_ntr_einde", 2}, {"roo_chauffeur", driver}});
    roadLegs.insert(QStringLiteral("Depot 9 1234 AB Utrecht > ") + kJanHome, {7.5, 12});
    roadLegs.insert(kSchool + QStringLiteral(" > Thuisweg 3 Utrecht"), {6, 9});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(timeOf(routeValue(route, "roo_start_chauffeur_ma")), QTime(8, 4));
    EXPECT_EQ(timeOf(routeValue(route, "roo_ma_aanrijden")), QTime(8, 4));
    EXPECT_EQ(timeOf(routeValue(route, "roo_einde_chauffeur_ma")), QTime(8, 39));
    EXPECT_EQ(routeValue(route, "roo_norm_aanaf_minuten_ma").toInt(), 12);
    EXPECT_EQ(platform::Decimal::fromVariant(routeValue(route, "roo_norm_afrij_km_ma")).toString(2), "6.00");
    EXPECT_EQ(routeValue(route, "roo_norm_minuten_ma").toInt(), 6 + 12 + 9);

    roadLegs.insert(QStringLiteral("Depot 9 1234 AB Utrecht > ") + kJanHome, {7.5, 0});
    set({{"roo_ntr_einde", 3}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(routeValue(route, "roo_norm_aanaf_minuten_ma").toInt(), 0);
    EXPECT_EQ(platform::Decimal::fromVariant(routeValue(route, "roo_norm_aanaf_km_ma")).toString(2), "0.00");
    EXPECT_EQ(timeOf(routeValue(route, "roo_start_chauffeur_ma")), QTime(8, 16));
}

// A day deviation's start place replaces the route's; one that is not filled in refuses the
// norming before anything is written.
TEST_P(NormingTest, AStartPlaceNotFilledInRefusesTheNorming)
{
    QVariantMap deviation = newDayPreferences(*readRoute(db(), company(), route), 0);
    deviation.insert("rop_roo_stalling", 7);
    saveDayPreferences(db(), company(), deviation);
    const DayNormOutcome o = norm();
    EXPECT_EQ(o.kind, DayNormOutcome::Refused);
    EXPECT_EQ(o.message, kNoFixedAddress);
    EXPECT_EQ(count("select count(*) from normering"), 0);
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 602"), 0);
    EXPECT_EQ(roadLookups, 0);

    const struct {
        DayPlaces places;
        const QString *text;
    } cases[] = {{{.stalling = 4}, &kNoOtherRoute}, {{.stalling = 5}, &kNoOtherRoute}, {{.stalling = 6}, &kNoResidence},
                 {{.ntrEinde = 4}, &kNoFixedAddress}};
    for (const auto &c : cases)
        EXPECT_EQ(placeRefusal(c.places), *c.text);
    EXPECT_FALSE(placeRefusal({.stalling = 4, .vorigeRoute = 9}));
}

// Start kind 4 of a route from the school starts at the other route's last drop-off of that day.
TEST_P(NormingTest, TheEndOfAnotherRouteAsStartPlace)
{
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    const int second = addRoute({{"roo_richting", 1}, {"roo_stalling", 4}, {"roo_vorige_route", route}});
    addTraveller(db(), company(), second, newTraveller("Kees", "Straat 7"), std::nullopt);
    // The first route's last drop-off is the school (no postcode in the norm rows): the leg
    // to the school is asked without postcode too.
    roadLegs.insert(QStringLiteral("Schoolweg 9 1 Utrecht > Schoolweg 9 1 Utrecht"), {0.5, 1});
    ASSERT_EQ(normRouteDay(db(), company(), second, 0, geo()).kind, DayNormOutcome::Normed);
    EXPECT_EQ(routeValue(second, "roo_norm_aanaf_minuten_ma").toInt(), 1);
}

TEST_P(NormingTest, BlockedRoutesAndEmptyDays)
{
    setRouteBlocked(db(), company(), route, true);
    const DayNormOutcome blocked = norm();
    EXPECT_EQ(blocked.kind, DayNormOutcome::Blocked);
    EXPECT_EQ(blocked.message, "Normeren werd uitgeschakeld voor route noord");
    setRouteBlocked(db(), company(), route, false);

    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    db().exec("update vervoer set ver_ma = 0 where ver_roo_id = :r", {{":r", route}});
    const int minutes = routeValue(route, "roo_norm_minuten_ma").toInt();
    EXPECT_EQ(norm().kind, DayNormOutcome::NoTravellers);
    EXPECT_EQ(count("select count(*) from normering"), 0);
    EXPECT_EQ(routeValue(route, "roo_norm_minuten_ma").toInt(), minutes);
}

// With a tariff of kind 26 the travellers' norms hold their direct distances; the day's revenue
// is stored from the figures just normed.
TEST_P(NormingTest, DirectDistancesAndTheDaysRevenue)
{
    const int direct = addTariff(26, "2", "5");
    set({{"roo_tarief", direct}, {"roo_tarief_bedrijf", direct}});
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    EXPECT_EQ(platform::Decimal::fromVariant(db().scalar("select nor_afstand from normering where nor_ver_id = :v", {{":v", jan}}))
                  .toString(2),
              "4.50");
    EXPECT_EQ(db().scalar("select nor_minuten from normering where nor_ver_id = :v", {{":v", jan}}).toInt(), 9);
    EXPECT_EQ(platform::Decimal::fromVariant(routeValue(route, "roo_norm_direct_km_ma")).toString(2), "9.00");
    EXPECT_EQ(routeValue(route, "roo_norm_direct_min_ma").toInt(), 18);
    // 2.00 x 9 km + 5.00 = 23.00 including 6 % VAT.
    EXPECT_EQ(platform::Decimal::fromVariant(routeValue(route, "roo_norm_omzet_ma")).toString(2), "21.70");
}

TEST_P(NormingTest, TheWeekNormsTheRunningDaysOnly)
{
    set({{"roo_wo", 1}});
    db().exec("update vervoer set ver_wo = 1 where ver_roo_id = :r", {{":r", route}});
    db().exec("insert into normering (nor_roo_id, nor_dag, nor_ver_id) values (:r, 3, :v)", {{":r", route}, {":v", jan}});
    QList<int> done;
    const WeekNormOutcome week = normRouteWeek(db(), company(), route, geo(), {}, [&](int d) { done << d; });
    EXPECT_TRUE(week.complete);
    EXPECT_EQ(week.days.size(), 2);
    EXPECT_EQ(done, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(count("select count(*) from normering where nor_dag = 3"), 0);
    EXPECT_EQ(count("select count(*) from normering where nor_dag = 2"), 2);
}

// A workstation that keeps the engine's texts gets the last request and answer of the norm
// times, a line per stop row and per traveller; the stored norms are the same either way.
TEST_P(NormingTest, TheEngineTextsAreKeptWhereAsked)
{
    ASSERT_EQ(norm().kind, DayNormOutcome::Normed);
    const QVariant normed = ver(jan, "ver_ma_tijd");
    QTemporaryDir keep;
    ASSERT_EQ(normRouteDay(db(), company(), route, 0, geo(), {.keepFolder = keep.filePath("Logboeken")}).kind,
              DayNormOutcome::Normed);
    EXPECT_EQ(ver(jan, "ver_ma_tijd"), normed);
    const auto kept = [&](const char *name) {
        QFile f(keep.filePath(QStringLiteral("Logboeken/") + QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QStringList request = kept("route_request_fase_2.txt").split(QLatin1Char('\n'));
    ASSERT_EQ(request.size(), 3);
    EXPECT_TRUE(request.at(0).startsWith("0=1;;0;0;0;")) << request.at(0).toStdString();
    EXPECT_TRUE(request.at(1).startsWith(QStringLiteral("%1=2;Straat 3;52.03;5;0;").arg(jan))) << request.at(1).toStdString();
    const std::vector<routeengine::ResultLine> answer = routeengine::readResultLines(kept("route_time_result.txt"));
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer.at(1).name, QString::number(jan));
    EXPECT_EQ(answer.at(1).fields.value(6).mid(11, 5), "08:16");
}

namespace {

// ---- the engine asked in records ----

// Every column of a stop row, its numbers to the last bit.
QStringList described(const StopRow &r)
{
    const auto n = [](double v) { return QString::number(v, 'g', 17); };
    const auto t = [](const QDateTime &v) { return v.toString(Qt::ISODateWithMs) + QString::number(int(v.timeSpec())); };
    return {QString::number(r.pla_ver_id), QString::number(r.pla_reiziger), r.pla_rei_naam, QString::number(r.pla_rolstoel),
            QString::number(r.pla_lopers), QString::number(r.pla_rollers), QString::number(r.pla_opteltijd),
            QString::number(r.pla_dag), QString::number(r.pla_richting), QString::number(r.pla_van), QString::number(r.pla_naar),
            r.pla_ophstraat, r.pla_ophnummer, r.pla_ophtoe, r.pla_ophpostcode, r.pla_ophstad, r.pla_ophland, r.pla_besstraat,
            r.pla_bestnummer, r.pla_besttoe, r.pla_bestpostcode, r.pla_beststad, r.pla_bestland, n(r.pla_oph_latitude),
            n(r.pla_oph_longitude), n(r.pla_best_latitude), n(r.pla_best_longitude), t(r.pla_aankomsttijd),
            t(r.pla_vertrektijd), t(r.pla_aankomsttijdB), t(r.pla_vertrektijdB), t(r.pla_datumtijd),
            t(r.pla_tijdstip_locatie), n(r.pla_afstand), QString::number(r.pla_minuten), n(r.norm_segmentkm),
            QString::number(r.norm_segmenttijd), n(r.norm_aanrijkm), QString::number(r.norm_aanrijtijd), n(r.direct_afstand),
            QString::number(r.direct_minuten), QString::number(r.pla_wachtenopadres)};
}

QList<QStringList> described(const QList<StopRow> &rows)
{
    QList<QStringList> out;
    for (const StopRow &r : rows)
        out << described(r);
    return out;
}

StopRow *rowOf(QList<StopRow> &rows, int verId)
{
    for (StopRow &r : rows)
        if (r.pla_ver_id == verId)
            return &r;
    return nullptr;
}

QDateTime minuteOf(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

// The stop rows as they were read from the engine's answer texts (the fields by their place).
void readPositionAnswer(QList<StopRow> &rows, const QString &answer)
{
    for (const routeengine::ResultLine &l : routeengine::readResultLines(answer))
        if (StopRow *r = rowOf(rows, l.name.toInt()); r && l.fields.size() >= 10) {
            const QStringList &f = l.fields;
            r->pla_van = f[0].toInt();
            r->pla_naar = f[6].toInt();
            r->pla_oph_latitude = platform::textToDouble(f[2]);
            r->pla_oph_longitude = platform::textToDouble(f[3]);
            r->pla_best_latitude = platform::textToDouble(f[8]);
            r->pla_best_longitude = platform::textToDouble(f[9]);
        }
}

void readTimeAnswer(QList<StopRow> &rows, const QString &answer)
{
    for (const routeengine::ResultLine &l : routeengine::readResultLines(answer))
        if (StopRow *r = rowOf(rows, l.name.toInt()); r && l.fields.size() >= 18) {
            const QStringList &f = l.fields;
            r->pla_van = f[0].toInt();
            r->pla_naar = f[8].toInt();
            r->pla_minuten = f[15].toInt();
            r->pla_afstand = platform::textToDouble(f[14]);
            r->norm_segmentkm = platform::textToDouble(f[4]);
            r->norm_segmenttijd = f[5].toInt();
            if (r->pla_ver_id > 0) {
                r->norm_aanrijkm = platform::textToDouble(f[12]);
                r->norm_aanrijtijd = f[13].toInt();
            }
            r->pla_datumtijd = r->pla_aankomsttijd = minuteOf(f[6]);
            r->pla_vertrektijd = minuteOf(f[7]);
            r->pla_tijdstip_locatie = r->pla_aankomsttijdB = minuteOf(f[16]);
            r->pla_vertrektijdB = minuteOf(f[17]);
        }
}

// Positions of many digits, some halfway between two 15-digit numbers ("Straat 2" lies at
// 52 + 2/16384); the house numbers say nothing. Legs starting north of 52.6 are not measured.
NormGeo awkwardGeo(NormGeo g)
{
    g.latLong = [](const QString &text) {
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return GeoPoint{};
        const int n = words.size() > 1 ? words.at(1).toInt() : 0;
        return GeoPoint{52 + (n % 2 ? n / 3.0 : n / 16384.0), 5 + n / 7.0};
    };
    g.driving = [](double a, double b, double c, double d) -> std::optional<routeengine::DrivingLeg> {
        if (a > 52.6)
            return std::nullopt;
        const double km = double(routeengine::distance(a, b, c, d, 1)) * 1.3;
        return routeengine::DrivingLeg{km, int(km * 1.5)};
    };
    return g;
}

struct EngineCase {
    const char *name;
    QVariantMap route;
    int headKind = 0;
    bool awkward = false;
    // ver_ma_pos and ver_ma_pos_uit of Jan, Piet, Kees and Mies, when given.
    std::vector<int> stored = {};
};

const EngineCase kEngineCases[] = {
    {"to_the_location", {}},
    {"from_the_location", {{"roo_richting", 1}}},
    {"first_pickup_anchored", {{"roo_soort_loc_tijd", 1}}},
    {"stored_positions", {{"roo_optimaliseren", 0}}, 0, false, {1, 5, 0, 4, 2, 6, 3, 7}},
    {"stored_positions_alighting_first", {{"roo_optimaliseren", 0}}, 0, false, {4, 0, 1, 5, 2, 6, 3, 7}},
    {"direct_figures_26", {}, 26},
    {"direct_figures_27", {{"roo_richting", 1}}, 27},
    {"positions_of_many_digits_unknown_legs", {}, 0, true},
    {"positions_of_many_digits_from_the_location", {{"roo_richting", 1}, {"roo_soort_loc_tijd", 1}}, 0, true},
    {"positions_of_many_digits_stored", {{"roo_optimaliseren", 0}}, 0, true, {0, 4, 1, 5, 2, 6, 3, 7}},
};

} // namespace

// The engine is asked and answers in records; what the stop rows take from its answer is what
// they took from its answer's text, to the bit, and the texts kept are the engine's own texts.
TEST_P(NormingTest, TheEngineAnswersInRecordsAsItsTextsRead)
{
    // Kees shares Jan's stop; Mies has no address the geo services can place.
    const int kees = addTraveller(db(), company(), route, newTraveller("Kees", "Straat 3"), std::nullopt).verId;
    const int mies = addTraveller(db(), company(), route, newTraveller("Mies", "Straat 8"), std::nullopt).verId;
    db().exec("update adressen set adr_straat = '', adr_stad = '' where adr_id = (select ver_ma_adres from vervoer"
              " where ver_id = :v)",
              {{":v", mies}});
    for (const EngineCase &c : kEngineCases) {
        SCOPED_TRACE(c.name);
        set({{"roo_richting", 0}, {"roo_soort_loc_tijd", 0}, {"roo_optimaliseren", 1}});
        set(c.route);
        const int travellers[] = {jan, piet, kees, mies};
        for (size_t i = 0; i + 1 < c.stored.size(); i += 2)
            db().exec("update vervoer set ver_ma_pos = :p, ver_ma_pos_uit = :u where ver_id = :v",
                      {{":p", c.stored[i]}, {":u", c.stored[i + 1]}, {":v", travellers[i / 2]}});
        const QVariantMap row = *readRoute(db(), company(), route);
        const int richting = row.value("roo_richting").toInt();
        const NormGeo g = c.awkward ? awkwardGeo(geo()) : geo();
        RouteDay day(db(), company(), row, 0, travellersToNorm(db(), company(), route, 0, richting != 0), g, today(),
                     {routeLocation(db(), row), c.headKind});
        day.keepTexts = true;
        day.fillTable();

        QList<StopRow> expected = day.rows;
        if (row.value("roo_optimaliseren").toInt() == 1) {
            day.decidePositions();
            routeengine::TRoute byText(day.positionRequest.split(QLatin1Char('\n')));
            byText.OptimaliseerRoute();
            const QString answer = byText.GenerateVanNaar();
            EXPECT_EQ(day.positionResult, answer);
            readPositionAnswer(expected, answer);
            ASSERT_EQ(described(day.rows), described(expected));
        }

        const QTime dayTime = row.value(routeTime(0)).toDateTime().time();
        const QDateTime anchor(today(), QTime(dayTime.hour(), dayTime.minute()));
        const int task = normTask(row.value("roo_soort_loc_tijd").toInt(), richting);
        const std::optional<QString> refusal = day.normTimes(task, anchor);
        const routeengine::DrivingLookup lookup = [&g](double a, double b, double cc, double d)
            -> std::optional<routeengine::DrivingLeg> {
            if ((a == 0 && b == 0) || (cc == 0 && d == 0))
                return routeengine::DrivingLeg{0, 0};
            return g.driving(a, b, cc, d);
        };
        routeengine::TNormering byText(day.timeRequest.split(QLatin1Char('\n')), {.lookup = lookup});
        try {
            const QString answer =
                byText.GenerateNormering(task, QDateTime(anchor.date(), anchor.time(), Qt::UTC), 0);
            EXPECT_FALSE(refusal.has_value());
            EXPECT_EQ(day.timeResult, answer);
            EXPECT_EQ(day.unknownLegs, byText.onbekende_trajecten);
            readTimeAnswer(expected, answer);
        } catch (const routeengine::RouteError &e) {
            EXPECT_EQ(refusal, kWrongPositions + e.text());
        }
        EXPECT_EQ(described(day.rows), described(expected));
        // The cases reach what they are about: unmeasured legs, the engine's refusal.
        if (c.awkward) {
            EXPECT_GT(day.unknownLegs, 0);
        }
        EXPECT_EQ(refusal.has_value(), QLatin1String(c.name) == QLatin1String("stored_positions_alighting_first"));
    }
}
