#include <routeengine/services.h>
#include <routeengine/stopbuilder.h>

#include <platform/utils/conversionerror.h>

#include <gtest/gtest.h>

#include <bit>
#include <iomanip>
#include <cmath>
#include <limits>
#include <random>

using namespace routeengine;

namespace {

// A stop as five fields at (lat, lon); "1" with a time makes it an earliest time.
QString at(double lat, double lon, const QString &name = QStringLiteral("adres"), const QString &time = {})
{
    return QStringList{name, numberText(lat), numberText(lon), time.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"), time}
        .join(u';');
}

QString traveller(const QString &id, const QString &from, const QString &to, int minutes = 1, int walkers = 1)
{
    return QStringList{id, from, to, QString::number(minutes), QString::number(walkers), QStringLiteral("0")}.join(u';');
}

QString head(const QString &from, const QString &to)
{
    return QStringList{QStringLiteral("0"), from, to, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}.join(u';');
}

// Name and boarding/alighting numbers of every result line, e.g. "A:2/4".
QStringList numbering(const QString &result)
{
    QStringList out;
    for (const ResultLine &l : readResultLines(result))
        out << QStringLiteral("%1:%2/%3").arg(l.name, l.fields.value(0), l.fields.value(6));
    return out;
}

// The addresses of the chain, in order.
QStringList order(const TRoute &route)
{
    QStringList out;
    for (const auto &s : route.chain())
        out << s->adres;
    return out;
}

TEST(RouteEngine, StraightLineDistance)
{
    EXPECT_EQ(distance(52.1, 5.1, 52.1, 5.1, 1), 0);
    // Amsterdam Dam to Utrecht Dom: about 35 km; miles and nautical miles from the same arc.
    const long double km = distance(52.3731, 4.8932, 52.0907, 5.1214, 1);
    EXPECT_NEAR(double(km), 35.3, 0.5);
    EXPECT_NEAR(double(distance(52.3731, 4.8932, 52.0907, 5.1214, 0) * 1.609344L), double(km), 1e-9);
    EXPECT_NEAR(double(distance(52.3731, 4.8932, 52.0907, 5.1214, 2) / 0.8684L * 1.609344L), double(km), 1e-9);
}

// Merging: same position = one stop; the latest earliest time wins; head positions catch
// pickups at the begin and drop-offs at the end.
TEST(RouteEngine, StopsAtOnePositionAreMerged)
{
    TRoute route({head(at(0, 0, "Garage"), at(0, 1, "School")),
                  traveller("1", at(0, 0.2, "Halte", "2026-03-02 08:00"), at(0, 1)),
                  traveller("2", at(0, 0.2, "Halte", "2026-03-02 08:10"), at(0, 0.5, "Markt")),
                  traveller("3", at(0, 0, "Bij garage"), at(0, 0.5))});
    ASSERT_EQ(order(route), (QStringList{"Garage", "Halte", "Markt", "School"}));
    const TLocatie &halte = *route.chain()[1];
    EXPECT_EQ(halte.aantal_instappen, 2);
    EXPECT_TRUE(halte.tijd_vanaf_controleren);
    EXPECT_EQ(halte.tijd_vanaf.toString("hh:mm"), "08:10");
    EXPECT_EQ(route.chain()[0]->aantal_instappen, 1);  // traveller 3 boards at the garage
    EXPECT_EQ(route.chain()[3]->aantal_uitstappen, 1); // traveller 1 alights at the school
    EXPECT_EQ(route.locaties, 2);
}

// Positions are one stop when they read alike to 15 digits, however many digits they came with.
TEST(RouteEngine, PositionsAlikeToFifteenDigitsAreOneStop)
{
    const auto written = [](const QString &lat, const QString &name) { return QStringList{name, lat, "5.1", "0", ""}.join(u';'); };
    TRoute route({head(at(52, 5, "Garage"), at(52, 5.5, "School")),
                  traveller("1", written("52.1", "Halte"), at(52, 5.5)),
                  traveller("2", written("52.10000000000001", "Halte bis"), at(52, 5.5)),
                  traveller("3", written("52.1000000001", "Overkant"), at(52, 5.5)),
                  traveller("4", written("-0", "Nul"), at(52, 5.5)),
                  traveller("5", written("0", "Nul bis"), at(52, 5.5))});
    const QStringList stops = order(route);
    EXPECT_TRUE(stops.contains("Halte") && stops.contains("Overkant") && stops.contains("Nul")) << stops.join(u',').toStdString();
    EXPECT_FALSE(stops.contains("Halte bis"));
    EXPECT_EQ(stops.contains("Nul bis"), numberText(-0.0) != numberText(0.0)); // as the positions read
    for (const auto &stop : route.chain()) {
        if (stop->adres == "Halte") {
            EXPECT_EQ(stop->aantal_instappen, 2);
        }
    }
}

// Nearest first, but never to a stop where someone alights who is not on board; ties go to
// the stop met first.
TEST(RouteEngine, GreedyOrderKeepsPickupsBeforeDropOffs)
{
    TRoute route({head(at(0, 0, "Begin"), at(0, 1, "Eind")),
                  traveller("A", at(0, 0.1, "A in"), at(0, 0.3, "A uit")),
                  traveller("B", at(0, 0.2, "B in"), at(0, 0.05, "B uit"))});
    EXPECT_EQ(order(route), (QStringList{"Begin", "A in", "B in", "A uit", "B uit", "Eind"}));
    EXPECT_EQ(numbering(route.GenerateVanNaar()), (QStringList{"0:1/6", "A:2/4", "B:3/5"}));

    TRoute tie({traveller("X", at(0, 0, "Start"), at(0, 0.3, "Uit")), traveller("Y", at(0, 0.1, "Oost"), at(0, 0.3)),
                traveller("Z", at(0, -0.1, "West"), at(0, 0.3))});
    EXPECT_EQ(order(tie).mid(0, 2), (QStringList{"Start", "Oost"}));
}

TEST(RouteEngine, ResultLinesNumberEveryBoardingAndAlighting)
{
    const QString a = at(0, 0, "Begin"), e = at(0, 1, "Eind");
    const QString t1 = traveller("7", at(0, 0.2, "P"), at(0, 0.4, "Q"), 2, 3);
    const struct {
        const char *name;
        QStringList lines;
        QStringList numbers;
    } cases[] = {
        {"no head", {t1}, {"7:1/2"}},
        {"head", {head(a, e), t1}, {"0:1/4", "7:2/3"}},
        {"head not first is a traveller", {t1, traveller("0", at(0, 0.6), at(0, 0.8))}, {"7:1/2", "0:3/4"}},
        {"approach", {head(a, e), QStringLiteral("-1;") + at(1, 1, "Depot") + u';' + a, t1},
         {"0:1/6", "-1:2/3", "7:4/5"}},
        {"return", {head(a, e), t1, QStringLiteral("-2;") + e + u';' + at(1, 1, "Depot")},
         {"0:1/6", "7:2/3", "-2:4/5"}},
    };
    for (const auto &c : cases) {
        TRoute route(c.lines);
        EXPECT_EQ(numbering(route.GenerateVanNaar()), c.numbers) << c.name;
    }
    TRoute route({head(a, e), t1});
    const QStringList lines = route.GenerateVanNaar().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), "0=1;Begin;0;0;0;1899-12-30 00:00;4;Eind;0;1;0;1899-12-30 00:00;0;0;0");
    EXPECT_EQ(lines.value(1), "7=2;P;0;0.2;0;1899-12-30 00:00;3;Q;0;0.4;0;1899-12-30 00:00;2;3;0");
}

// a, b, c, d where a-c-b-d is shorter: swapped, unless c drops someone who boards at b.
TEST(RouteEngine, SwapsNeighboursOnlyWhenNobodyAlightsEarly)
{
    const QString a = at(0, 0, "a"), b = at(0, 1, "b"), c = at(0, -1.05, "c"), d = at(2.1, 1, "d"), e = at(5, 1, "e");
    const QString end = at(9, 9, "eind");
    TRoute free({head(a, end), traveller("1", b, end), traveller("2", c, end), traveller("3", d, end),
                 traveller("4", e, end)});
    ASSERT_EQ(order(free).mid(0, 4), (QStringList{"a", "b", "c", "d"}));
    free.OptimaliseerRoute();
    EXPECT_EQ(order(free).mid(0, 4), (QStringList{"a", "c", "b", "d"}));

    TRoute held({head(a, end), traveller("1", b, c), traveller("2", c, end), traveller("3", d, end),
                 traveller("4", e, end)});
    held.OptimaliseerRoute();
    EXPECT_EQ(order(held).mid(0, 4), (QStringList{"a", "b", "c", "d"}));

    TRoute few({head(a, end), traveller("1", b, end), traveller("2", c, end), traveller("3", d, end)});
    few.OptimaliseerRoute();
    EXPECT_EQ(order(few).mid(0, 4), (QStringList{"a", "b", "c", "d"}));
}

// Routes of random stops from a fixed generator, each with the order the engine chose for it
// when it worked out every distance and every traveller set afresh: what it keeps of them
// between candidates must not change a single choice.
struct OrderCase {
    const char *name;
    quint64 seed;
    int travellers;
    double spread;   // degrees of latitude the stops spread over
    int grid;        // above 0: positions rounded to 1/grid degree, so stops coincide
    const char *order;
};

QStringList randomRoute(const OrderCase &c)
{
    quint64 state = c.seed;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / double(1ULL << 53);
    };
    const auto coord = [&](double base, double span) {
        const double v = next() * span;
        return base + (c.grid > 0 ? std::round(v * c.grid) / c.grid : v);
    };
    QStringList lines;
    if (c.seed % 2 == 0)
        lines << head(at(52, 5, "Garage"), at(52 + c.spread, 5 + c.spread, "Eind"));
    for (int i = 1; i <= c.travellers; ++i) {
        const double a = coord(52, c.spread), b = coord(5, c.spread * 1.5), d = coord(52, c.spread),
                     e = coord(5, c.spread * 1.5);
        lines << traveller(QString::number(i), at(a, b, QStringLiteral("A%1").arg(i)), at(d, e, QStringLiteral("B%1").arg(i)));
    }
    return lines;
}

const OrderCase kOrderCases[] = {
    {"three_travellers", 1, 3, 0.2, 0, "A1 B1 A2 A3 B2 B3"},
    {"five_travellers", 2, 5, 0.2, 0, "Garage A5 A2 A4 A1 B1 B4 A3 B5 B2 B3 Eind"},
    {"eight_travellers", 3, 8, 0.2, 0, "A1 A7 A6 B7 A2 B1 B6 A8 B2 A3 A4 A5 B8 B5 B4 B3"},
    {"twelve_travellers", 4, 12, 0.3, 0,
     "Garage A10 A2 A5 A9 A6 A1 B10 B6 A8 B5 A3 A12 A11 B1 B2 B11 B3 B8 B12 A7 B9 B7 A4 B4 Eind"},
    {"twenty_travellers", 5, 20, 0.3, 0,
     "A1 A4 B1 A13 A12 A19 A7 A9 A11 A8 A2 A18 B19 B7 A17 A10 A20 A16 B2 B4 A6 B16 B12 B8 A5 B20 B13 B17 B11 B9 B5 B6"
     " A3 B3 A14 A15 B10 B15 B14 B18"},
    {"thirty_travellers", 6, 30, 0.5, 0,
     "Garage A19 A30 A1 A20 A15 A23 A29 B23 A26 B30 A28 B28 A4 A8 B29 A10 B8 A18 A3 B20 A16 A25 A17 B19 A13 B1 A2 B17"
     " B16 A24 A6 B24 B26 A14 A7 B4 A12 B2 A11 B11 A5 A21 B6 A22 B14 B25 B13 A9 B21 B5 B7 B10 B18 B15 A27 B27 B3 B22"
     " B12 B9 Eind"},
    {"shared_positions", 7, 14, 0.2, 12, "A1 A12 B12 A4 B5 B3 B2 A2 B10 A3 B1"},
    {"one_street", 8, 10, 0.0005, 0,
     "Garage A3 A6 B6 B3 A10 B10 A5 A4 B4 B5 A8 B8 A1 B1 A9 A7 A2 B2 B7 B9 Eind"},
    {"nearly_equal_legs", 9, 16, 0.2, 40,
     "A1 A6 A13 B13 A7 B9 A10 A3 A5 B1 A15 B6 B7 A4 A16 B12 A2 A8 A14 B8 A11 B11 B2 B16 B15 B10 B3 B5 B4"},
};

class RouteOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(RouteOrder, ChoosesTheSameOrder)
{
    TRoute route(randomRoute(GetParam()));
    route.OptimaliseerRoute();
    EXPECT_EQ(order(route).join(u' '), QLatin1String(GetParam().order));
}

INSTANTIATE_TEST_SUITE_P(RouteEngine, RouteOrder, testing::ValuesIn(kOrderCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RouteEngine, BadLinesAreRefused)
{
    for (const QString &line : {QStringLiteral("1;a;x;0;0;;b;0;0;0;;1;1;0"), QStringLiteral("1;a;0;0;0;;b;0;0"),
                                QStringLiteral("1;a;0;0;1;geen tijd;b;0;0;0;;1;1;0")})
        EXPECT_THROW(TRoute({line}), RouteError) << qPrintable(line);
}

// ---- norm times ----

QString normLine(const QString &id, int van, const QString &from, int naar, const QString &to, int minutes = 1,
                 int walkers = 3)
{
    return id + u'=' + QStringList{QString::number(van), from, QString::number(naar), to, QString::number(minutes),
                                   QString::number(walkers), QStringLiteral("0")}
                           .join(u';');
}

QString normHead(const QString &from, const QString &to)
{
    return QStringLiteral("0=1;") + from + QStringLiteral(";9;") + to + QStringLiteral(";0;0;0");
}

// Every 0.1 degree of longitude is 10 km and 10 minutes.
std::optional<DrivingLeg> tenPerTenth(double, double lon1, double, double lon2)
{
    const double tenths = std::round(std::abs(lon2 - lon1) * 10);
    return DrivingLeg{tenths * 10, int(tenths * 10)};
}

ResultLine lineNamed(const QString &result, const QString &name)
{
    for (const ResultLine &l : readResultLines(result))
        if (l.name == name)
            return l;
    return {};
}

QString hhmm(const QString &time)
{
    return time.mid(11, 5);
}

TEST(RouteNorms, TasksAnchorTheRouteTimes)
{
    const QDateTime anchor(QDate(2026, 3, 2), QTime(8, 30), Qt::UTC);
    // 20 driving minutes and 3 + 3 stop minutes.
    const QStringList lines{normHead(at(0, 0, "Garage"), at(0, 0.2, "School")),
                            normLine("5", 2, at(0, 0.1, "Thuis", "2026-03-02 09:00"), 3, at(0, 0.2, "School"))};
    const struct {
        int task;
        QString start, pickup, end;
    } cases[] = {
        {1, "08:04", "08:14", "08:27"}, // the last alighting is done at the anchor
        {2, "08:30", "09:00", "09:13"}, // runs from the anchor, waits for the checked earliest time
        {3, "08:20", "08:30", "08:43"}, // the stop after the begin is reached at the anchor
    };
    for (const auto &c : cases) {
        TNormering n(lines, {.lookup = tenPerTenth});
        const QString out = n.GenerateNormering(c.task, anchor, 0);
        const ResultLine h = lineNamed(out, "0"), r = lineNamed(out, "5");
        EXPECT_EQ(hhmm(h.fields.value(6)), c.start) << c.task;
        EXPECT_EQ(hhmm(r.fields.value(6)), c.pickup) << c.task;
        EXPECT_EQ(hhmm(h.fields.value(16)), c.end) << c.task;
        EXPECT_EQ(h.fields.value(8), "4");
        EXPECT_EQ(h.fields.value(14), "20");
        EXPECT_EQ(r.fields.value(14), "10"); // ridden one leg
        EXPECT_EQ(r.fields.value(15), "10");
    }
    TNormering first(lines, {.lookup = tenPerTenth});
    EXPECT_EQ(hhmm(lineNamed(first.GenerateNormering(1, anchor, 0), "0").fields.value(17)), "08:30");
}

// The answer's times are written digit by digit: they must read as Qt's own format writes them,
// padded, and outside four-digit years by that format itself.
TEST(RouteNorms, AnswerTimesAreWrittenAsTheFormatWritesThem)
{
    const QDateTime cases[] = {
        QDateTime(QDate(2026, 3, 2), QTime(8, 5, 7), Qt::UTC),   QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)),       QDateTime(QDate(999, 1, 1), QTime(1, 2, 3), Qt::UTC),
        QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC),     QDateTime(),
    };
    for (const QDateTime &t : cases) {
        EXPECT_EQ(detail::stampText(t), t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) << t.toString().toStdString();
        EXPECT_EQ(detail::stampText(t, false), t.toString(QStringLiteral("yyyy-MM-dd hh:mm"))) << t.toString().toStdString();
    }
}

TEST(RouteNorms, SharedStopsRiddenLegsAndMinimumStopTime)
{
    const QDateTime anchor(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    TNormering n({normHead(at(0, 0, "Garage"), at(0, 0.4, "Eind")), normLine("1", 2, at(0, 0.1, "Halte"), 5, at(0, 0.3, "Uit")),
                  normLine("2", 3, at(0, 0.1, "Halte"), 4, at(0, 0.2, "Markt"), 2, 1)},
                 {.lookup = tenPerTenth});
    const QString out = n.GenerateNormering(2, anchor, 5);
    const ResultLine one = lineNamed(out, "1"), two = lineNamed(out, "2"), h = lineNamed(out, "0");
    // One stop for both pickups: 3 + 2 minutes, the leg shown on the second entry only.
    EXPECT_EQ(one.fields.value(4), "0");
    EXPECT_EQ(two.fields.value(4), "10");
    EXPECT_EQ(hhmm(one.fields.value(7)), "08:20"); // arrives 08:15 (5 minimum at the garage + 10), 5 minutes there
    EXPECT_EQ(hhmm(h.fields.value(7)), "08:05");   // the empty garage stop takes the minimum too
    EXPECT_EQ(one.fields.value(14), "20");         // two legs on board
    EXPECT_EQ(two.fields.value(14), "10");
    EXPECT_EQ(n.totaal_norm_afstand, 40);
    EXPECT_EQ(n.onbekende_trajecten, 0);
    EXPECT_EQ(h.fields.value(4), "0"); // the begin holds no entry
}

TEST(RouteNorms, UnknownLegsCountAsZeroAndAreReported)
{
    int calls = 0;
    auto flaky = [&](double a, double b, double c, double d) -> std::optional<DrivingLeg> {
        return ++calls == 2 ? std::nullopt : tenPerTenth(a, b, c, d);
    };
    TNormering n({normLine("1", 1, at(0, 0), 3, at(0, 0.2)), normLine("2", 2, at(0, 0.1), 4, at(0, 0.3))},
                 {.lookup = flaky, .cor_afstand = 110, .cor_tijd = 0});
    n.GenerateNormering(3, QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC), 0);
    EXPECT_EQ(n.onbekende_trajecten, 1);
    EXPECT_DOUBLE_EQ(n.totaal_norm_afstand, 22); // two known legs of 10 km, +10 %
    EXPECT_EQ(n.totaal_norm_reistijd, 20);
    EXPECT_FALSE(n.met_kop);
}

TEST(RouteNorms, WrongPositionsAreRefused)
{
    const auto norm = [](const QStringList &lines) {
        TNormering n(lines, {.lookup = tenPerTenth});
        n.GenerateNormering(3, QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC), 0);
    };
    EXPECT_THROW(norm({normLine("1", 1, at(0, 0), 2, at(0, 0.2)), normLine("2", 4, at(0, 0.1), 3, at(0, 0.3))}),
                 RouteError);
    EXPECT_THROW(norm({normLine("1", 1, at(0, 0), 3, at(0, 0.2)), normLine("1", 2, at(0, 0.1), 4, at(0, 0.3))}),
                 RouteError);
    EXPECT_THROW(norm({}), RouteError);
}

// ---- records and texts ----

// The numbers a line carries read back exactly as their text does: 15 digits rounded, halfway
// cases (52.00006103515625) as the text rounds them, and what the text writes beyond numbers.
TEST(RouteLines, NumbersReadBackAsTheirText)
{
    std::vector<double> values{0.0, -0.0, 52.03, 52.0 + 1.0 / 16384, 1234567890123455.0, 1234567890123465.0, 0.1 + 0.2,
                               1.0 / 3, 1e-7 / 3, 1e22 / 3, 5e-324, std::numeric_limits<double>::max(), -52.1,
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 4000; ++i) {
        const double unit = std::uniform_real_distribution<double>(0, 1)(random);
        values.push_back(50 + 4 * unit);                               // positions of 17 digits
        values.push_back(std::round(unit * 1e6) / 1e6 + 52);           // positions as a geocoder gives them
        values.push_back(std::ldexp(std::round(unit * 65536), -14));   // few binary digits: many halfway cases
        values.push_back(unit * 37.5 * 1.1);                           // km with a correction
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any))
            values.push_back(any);
    }
    for (const double v : values) {
        bool ok = false, textOk = false;
        const double read = lineNumber(v, &ok), text = platform::textToDouble(numberText(v), &textOk);
        EXPECT_EQ(ok, textOk) << numberText(v).toStdString();
        if (std::isnan(text))
            EXPECT_TRUE(std::isnan(read));
        else
            EXPECT_EQ(std::bit_cast<quint64>(read), std::bit_cast<quint64>(text))
                << std::setprecision(17) << v << " reads " << read << ", its text " << text;
    }
}

// A stop of a line, as a record and as the line's five fields.
struct StopCase {
    const char *name;
    double lat, lon;
    const char *time = ""; // an earliest time when not empty
    StopEntry entry() const
    {
        const QString t = QLatin1String(time);
        return {QLatin1String(name), lat, lon, !t.isEmpty(), t.isEmpty() ? QDateTime() : detail::readTime(t)};
    }
    QString text() const { return at(lat, lon, QLatin1String(name), QLatin1String(time)); }
};

struct LineCase {
    const char *id;
    StopCase van, naar;
    int vanNr = 0, naarNr = 0, minutes = 1, walkers = 1, wheelchairs = 0;
    RouteLine entry() const
    {
        return {QLatin1String(id), van.entry(), naar.entry(), vanNr, naarNr, minutes, walkers, wheelchairs};
    }
    QString orderText() const
    {
        return QStringList{QLatin1String(id), van.text(), naar.text(), QString::number(minutes), QString::number(walkers),
                           QString::number(wheelchairs)}
            .join(u';');
    }
    QString normText() const
    {
        return QLatin1String(id) + u'='
               + QStringList{QString::number(vanNr), van.text(), QString::number(naarNr), naar.text(), QString::number(minutes),
                             QString::number(walkers), QString::number(wheelchairs)}
                     .join(u';');
    }
};

struct EntryCase {
    const char *name;
    std::vector<LineCase> lines;
};

const StopCase kGarage{"Garage", 52, 5}, kSchool{"School", 52.2, 5.3}, kDepot{"Depot", 51.9, 4.9};
const double kThird = 52 + 1.0 / 3, kHalfway = 52 + 1.0 / 16384;

// Heads, approach and return legs, shared and timed stops, and positions that only read alike.
const EntryCase kEntryCases[] = {
    {"head_and_shared_timed_stops",
     {{"0", kGarage, kSchool, 1, 9, 0, 0},
      {"11", {"Halte", 52.05, 5.1, "2026-03-02 08:00"}, kSchool, 2, 5, 2, 1, 0},
      {"12", {"Halte", 52.05, 5.1, "2026-03-02 08:10"}, {"Markt", 52.1, 5.2}, 3, 4, 1, 2, 1},
      {"13", {"Bij garage", 52, 5}, {"Markt", 52.1, 5.2, "2026-03-02 08:40"}, 6, 7, 3, 1, 0}}},
    {"no_head",
     {{"7", {"P", 52.02, 5.02}, {"Q", 52.04, 5.05}, 1, 3}, {"8", {"R", 52.01, 5.03}, {"S", 52.2, 5.3}, 2, 4}}},
    {"head_not_first_is_a_traveller",
     {{"7", {"P", 52.02, 5.02}, {"Q", 52.04, 5.05}, 1, 2}, {"0", {"R", 52.01, 5.03}, {"S", 52.2, 5.3}, 3, 4}}},
    {"approach_and_return",
     {{"0", kGarage, kSchool, 1, 7},
      {"-1", kDepot, kGarage},
      {"21", {"Thuis", 52.1, 5.1}, kSchool, 2, 5},
      {"-2", kSchool, kDepot}}},
    {"positions_of_many_digits",
     {{"0", kGarage, kSchool, 1, 9},
      {"31", {"Derde", kThird, 5 + 1.0 / 7}, kSchool, 2, 6},
      {"32", {"Derde bis", kThird + 1e-14, 5 + 1.0 / 7}, {"Half", kHalfway, 5.125}, 3, 5},
      {"33", {"Half bis", kHalfway, 5.125}, kSchool, 4, 7}}},
};

class EntryAgreement : public testing::TestWithParam<EntryCase> {
protected:
    std::vector<RouteLine> entries() const
    {
        std::vector<RouteLine> out;
        for (const LineCase &l : GetParam().lines)
            out.push_back(l.entry());
        return out;
    }
    QStringList texts(QString (LineCase::*text)() const) const
    {
        QStringList out;
        for (const LineCase &l : GetParam().lines)
            out << (l.*text)();
        return out;
    }
};

TEST_P(EntryAgreement, TheStopOrderAnswersAlike)
{
    for (const bool optimise : {false, true}) {
        TRoute byRecord(entries()), byText(texts(&LineCase::orderText));
        if (optimise) {
            byRecord.OptimaliseerRoute();
            byText.OptimaliseerRoute();
        }
        EXPECT_EQ(answerText(byRecord.orderLines()), byText.GenerateVanNaar()) << optimise;
        EXPECT_EQ(order(byRecord), order(byText));
        EXPECT_EQ(byRecord.met_kop, byText.met_kop);
        EXPECT_EQ(byRecord.locaties, byText.locaties);
    }
}

TEST_P(EntryAgreement, TheNormTimesAnswerAlike)
{
    const QDateTime anchor(QDate(2026, 3, 2), QTime(8, 30), Qt::UTC);
    int calls = 0;
    // Every third leg unmeasured, corrected legs otherwise.
    const DrivingLookup flaky = [&](double a, double b, double c, double d) -> std::optional<DrivingLeg> {
        return ++calls % 3 == 0 ? std::nullopt : std::optional(DrivingLeg{double(distance(a, b, c, d, 1)) * 1.3, 7});
    };
    for (const DrivingLookup &lookup : {DrivingLookup(tenPerTenth), flaky})
        for (const int task : {0, 1, 2, 3})
            for (const int minimum : {0, 5}) {
                const auto answer = [&](auto lines) {
                    try {
                        TNormering n(lines, {.lookup = lookup, .cor_afstand = 10, .cor_tijd = 115});
                        const QString text = [&] {
                            if constexpr (std::is_same_v<decltype(lines), QStringList>)
                                return n.GenerateNormering(task, anchor, minimum);
                            else
                                return answerText(n.normLines(task, anchor, minimum));
                        }();
                        return text + QStringLiteral("unknown %1").arg(n.onbekende_trajecten);
                    } catch (const RouteError &e) {
                        return QStringLiteral("refused: ") + e.text();
                    }
                };
                calls = 0;
                const QString byRecord = answer(entries());
                calls = 0;
                EXPECT_EQ(byRecord, answer(texts(&LineCase::normText))) << task << ' ' << minimum;
            }
}

INSTANTIATE_TEST_SUITE_P(RouteLines, EntryAgreement, testing::ValuesIn(kEntryCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
