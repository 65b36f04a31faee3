// Address rules and searches, via legs, the call bus, traffic incidents and the railway
// service, without the forms.
#include <intake/address/addressstore.h>
#include <intake/address/callbus.h>
#include <intake/address/railway.h>
#include <intake/address/traffic.h>
#include <intake/address/viapoints.h>

#include <shell/services.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <QTimeZone>
#include <gtest/gtest.h>

using intake::PrefixCode;
using testsupport::StubResponse;

namespace {

// ---- prefix codes and the small rules ----------------------------------------------------------

struct PrefixCase {
    const char *name;
    const char *box;
    const char *city;
    PrefixCode::Kind kind;
    const char *street;
    const char *lookCity;
    int code;
};
const PrefixCase kPrefixCases[] = {
    {"equals_street_and_city", "=kerk utrecht", "", PrefixCode::Kind::StreetAndCity, "kerk", "utrecht", 0},
    {"equals_city_after_the_first_blank", "=kerk  den haag ", "", PrefixCode::Kind::StreetAndCity, "kerk", "den haag", 0},
    {"equals_alone_is_no_code", "= ", "", PrefixCode::Kind::None, "", "", 0},
    {"star_uses_the_city_box", "*laan", "Utrecht", PrefixCode::Kind::StreetInCity, "laan", "Utrecht", 0},
    {"plus_street_start", "+Dorps", "Zeist", PrefixCode::Kind::StreetStart, "Dorps", "Zeist", 0},
    {"minus_code", "-12", "", PrefixCode::Kind::FixedByCode, "", "", 12},
    {"minus_letters_is_code_0", "-ab", "", PrefixCode::Kind::FixedByCode, "", "", 0},
    {"plain_street", "Kerkstraat", "", PrefixCode::Kind::None, "", "", 0},
};
class PrefixCodes : public testing::TestWithParam<PrefixCase> {};
TEST_P(PrefixCodes, ReadTheBox)
{
    const PrefixCase &c = GetParam();
    const PrefixCode p = intake::parsePrefixCode(QString::fromUtf8(c.box), QString::fromUtf8(c.city));
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.street, QString::fromUtf8(c.street));
    EXPECT_EQ(p.city, QString::fromUtf8(c.lookCity));
    EXPECT_EQ(p.code, c.code);
}
INSTANTIATE_TEST_SUITE_P(Address, PrefixCodes, testing::ValuesIn(kPrefixCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AddressRules, HouseNumbersPostcodesAndSeries)
{
    const QList<QPair<QString, int>> numbers = {{"12", 12}, {"  7a", 7}, {"12-14", 12}, {"a12", 0}, {"", 0}, {"99999999999", 0}};
    for (const auto &[text, n] : numbers)
        EXPECT_EQ(intake::leadingHouseNumber(text), n) << text.toStdString();
    const intake::DutchPostcode p = intake::splitDutchPostcode(" 1234ab ");
    EXPECT_EQ(p.digits, "1234");
    EXPECT_EQ(p.letters, "AB");
    EXPECT_FALSE(intake::splitDutchPostcode("1234").complete());
    EXPECT_EQ(intake::houseNumberSeries(14), "1");
    EXPECT_EQ(intake::houseNumberSeries(13), "0");
}

TEST(AddressRules, StreetPostcodeFollowsTheCountryAndFixedAddressAddsToTheRemark)
{
    intake::StreetHit s;
    s.str_straatnaam = "Kerkstraat";
    s.str_plaatsnaam = "Gent";
    s.str_wijkcode = "9000";
    s.str_lettercombinatie = "AB";
    s.str_zone = 3;
    s.str_taxizone = 4;
    intake::RideValues ride{{"pla_oph_land", "BE"}, {"pla_best_land", ""}};
    intake::putStreet(ride, intake::pickupSide(), s);
    intake::putStreet(ride, intake::destinationSide(), s);
    EXPECT_EQ(ride.value("pla_ophpostcode").toString(), "9000");
    EXPECT_EQ(ride.value("pla_bestpostcode").toString(), "9000 AB");
    EXPECT_EQ(ride.value("pla_zone_van").toInt(), 3);
    EXPECT_EQ(ride.value("pla_oph_taxizone").toInt(), 4);

    intake::FixedAddress a;
    a.vas_straat = "Stationsplein";
    a.vas_opmerking = "Station Centraal";
    ride.insert("pla_opmerking", "  rolstoel ");
    intake::putFixedAddress(ride, intake::pickupSide(), a);
    EXPECT_EQ(ride.value("pla_opmerking").toString(), "rolstoel*Station Centraal");
    EXPECT_EQ(ride.value("pla_oph_syn").toString(), "Station Centraal");
}

// ---- searches on the program's tables ------------------------------------------------------------

class AddressStoreTest : public testsupport::ProgramTest {
protected:
    void street(const QString &name, const QString &city, const QString &digits, const QString &letters, int from,
                int to, const QString &series, int zone = 0)
    {
        db().exec("insert into straten (str_straatnaam, str_plaatsnaam, str_gemeentenaam, str_wijkcode,"
                  " str_lettercombinatie, str_huisnr_van, str_huisnr_tm, str_reeksindicatie, str_zone, str_taxizone)"
                  " values (:s, :c, :c, :d, :l, :f, :t, :r, :z, :z)",
                  {{":s", name}, {":c", city}, {":d", digits}, {":l", letters}, {":f", from}, {":t", to},
                   {":r", series}, {":z", zone}});
    }
    int fixed(int company, int code, const QString &description, int active = 1)
    {
        return int(db().insert("insert into vasteadressen (vas_bdr_id, vas_code, vas_opmerking, vas_straat, vas_stad,"
                               " vas_actief) values (:b, :c, :o, 'Plein', 'Utrecht', :a) returning vas_id",
                               {{":b", company}, {":c", code}, {":o", description}, {":a", active}}));
    }
    static QStringList names(const QList<intake::StreetHit> &hits)
    {
        QStringList out;
        for (const auto &h : hits)
            out << h.str_straatnaam + "/" + h.str_plaatsnaam;
        return out;
    }
};

TEST_P(AddressStoreTest, PrefixSearchesMatchAsTheCodesSay)
{
    street("Kerkstraat", "Utrecht", "3511", "AA", 1, 99, "0");
    street("Achter de Kerk", "Utrecht Overvecht", "3533", "BB", 1, 99, "0");
    street("Kerkstraat", "Zeist", "3701", "CC", 1, 99, "0");
    street("Dorpsstraat", "Zeist", "3702", "DD", 1, 99, "0");
    street("Oude Dorpsweg", "Zeist", "3703", "EE", 1, 99, "0");
    street("Dorpsstraat", "Zeist-West", "3704", "FF", 1, 99, "0");

    EXPECT_EQ(names(intake::streetsForPrefix(db(), intake::parsePrefixCode("=KERK utrecht", ""))),
              (QStringList{"Achter de Kerk/Utrecht Overvecht", "Kerkstraat/Utrecht"}));
    EXPECT_EQ(names(intake::streetsForPrefix(db(), intake::parsePrefixCode("+dorps", "zeist"))),
              QStringList{"Dorpsstraat/Zeist"});
    EXPECT_EQ(names(intake::streetsForPrefix(db(), intake::parsePrefixCode("*dorps", "Zeist"))),
              (QStringList{"Dorpsstraat/Zeist", "Oude Dorpsweg/Zeist"}));
}

TEST_P(AddressStoreTest, TypedQuotesAndWildcardsFindWhatTheySay)
{
    street("'s-Gravenweg", "'s-Hertogenbosch", "5211", "AA", 1, 99, "0");
    street("Laan 100%", "Ede", "6711", "BB", 1, 99, "0");
    street("Laan 1000", "Ede", "6711", "CC", 1, 99, "0");
    street("A_B", "Ede", "6711", "DD", 1, 99, "0");
    street("AxB", "Ede", "6711", "EE", 1, 99, "0");

    EXPECT_EQ(names(intake::searchStreets(db(), {0, "'s-grav", "", "", "", ""})),
              QStringList{"'s-Gravenweg/'s-Hertogenbosch"});
    EXPECT_EQ(names(intake::searchStreets(db(), {0, "100%", "", "", "", ""})), QStringList{"Laan 100%/Ede"});
    EXPECT_EQ(names(intake::searchStreets(db(), {0, "a_b", "ede", "", "", ""})), QStringList{"A_B/Ede"});
    EXPECT_EQ(names(intake::streetsForPrefix(db(), intake::parsePrefixCode("+laan 100%", "Ede"))),
              QStringList{"Laan 100%/Ede"});
    street("\u00c9\u00e9nhoorn", "Ede", "6711", "FF", 1, 99, "0");
    EXPECT_EQ(names(intake::streetsStartingWith(db(), "\u00c9\u00e9n")), QStringList{"\u00c9\u00e9nhoorn/Ede"});
    EXPECT_EQ(names(intake::streetsStartingWith(db(), "laan 1")), (QStringList{"Laan 100%/Ede", "Laan 1000/Ede"}));
    EXPECT_TRUE(intake::searchStreets(db(), {0, "x' or '1'='1", "", "", "", ""}).isEmpty());
    EXPECT_EQ(db().scalar("select count(*) from straten").toInt(), 6);
}

TEST_P(AddressStoreTest, StreetSearchMethodsAndEmptyFields)
{
    street("Kerkstraat", "Utrecht", "3511", "AA", 1, 99, "0");
    street("Kerkweg", "Zeist", "3701", "AB", 2, 98, "1");
    EXPECT_EQ(intake::searchStreets(db(), {0, "kerk", "", "", "", ""}).size(), 2);   // any city
    EXPECT_EQ(names(intake::searchStreets(db(), {2, "", "", "37", "", ""})), QStringList{"Kerkweg/Zeist"});
    EXPECT_EQ(names(intake::searchStreets(db(), {3, "kerk", "", "", "", "utr"})), QStringList{"Kerkstraat/Utrecht"});
    EXPECT_EQ(intake::searchStreets(db(), {2, "", "", "3511", "", ""}).first().rangeText(), "3511 AA 1-99");
}

// The substring searches through the trigram index: the same rows on both engines, in the same
// order, with the index and without it (a server where pg_trgm could not be created).
struct SubstringCase {
    const char *name;
    int method;
    const char *straat, *stad, *cijfers, *letters, *gemeente;
    QStringList expected;
};
const SubstringCase kSubstringCases[] = {
    {"ascii_case_ignored", 0, "GRAVEN", "", "", "", "", {"'s-Gravenweg/'s-Hertogenbosch"}},
    {"quote_in_term", 0, "'s-g", "", "", "", "", {"'s-Gravenweg/'s-Hertogenbosch"}},
    {"double_quote_in_term", 0, "\"hof\"", "", "", "", "", {"Het \"Hof\"/Ede"}},
    {"percent_is_a_character", 0, "100%", "", "", "", "", {"Laan 100%/Ede"}},
    {"underscore_is_a_character", 0, "a_b", "", "", "", "", {"A_B/Ede"}},
    {"one_character_term", 0, "_", "", "", "", "", {"A_B/Ede"}},
    {"two_character_term", 0, "aa", "", "", "", "", {"Laan 100%/Ede", "Laan 1000/Ede"}},
    {"accents_count", 0, "eeswijk", "", "", "", "", {}},
    {"accented_lower_case", 0, "\u00e9\u00e9swijk", "", "", "", "", {"H\u00e9\u00e9swijk/Ede"}},
    {"accented_capitals_as_they_stand", 0, "\u00c9\u00c9N", "", "", "", "", {}},
    {"accented_capital_exact", 0, "\u00c9\u00e9nhoorn", "", "", "", "", {"\u00c9\u00e9nhoorn/Ede"}},
    {"street_and_place_in_byte_order", 0, "laan", "e", "", "", "", {"Laan 100%/Ede", "Laan 1000/Ede"}},
    {"empty_fields_match_all_places", 0, "n", "", "", "", "",
     {"'s-Gravenweg/'s-Hertogenbosch", "Laan 100%/Ede", "Laan 1000/Ede", "\u00c9\u00e9nhoorn/Ede"}},
    {"postcode_digits_and_letters", 2, "", "", "671", "c", "", {"Laan 1000/Ede"}},
    {"municipality", 3, "laan", "", "", "", "EDE", {"Laan 100%/Ede", "Laan 1000/Ede"}},
    {"text_that_looks_like_sql", 0, "x' or '1'='1", "", "", "", "", {}},
    {"place_that_no_name_holds", 1, "laan", "zzz", "", "", "", {}},
    {"street_that_no_name_holds", 1, "zzz", "ede", "", "", "", {}},
    {"double_quote_in_both_terms", 1, "\"hof\"", "\"e", "", "", "", {}},
    {"double_quote_and_place", 1, "t \"hof", "ede", "", "", "", {"Het \"Hof\"/Ede"}},
    {"accented_street_and_municipality", 3, "\u00e9\u00e9swijk", "", "", "", "ede", {"H\u00e9\u00e9swijk/Ede"}},
};

class StreetSubstringTest : public AddressStoreTest {
protected:
    void fill()
    {
        street("'s-Gravenweg", "'s-Hertogenbosch", "5211", "AA", 1, 99, "0");
        street("Laan 100%", "Ede", "6711", "BB", 1, 99, "0");
        street("Laan 1000", "Ede", "6711", "CC", 1, 99, "0");
        street("A_B", "Ede", "6711", "DD", 1, 99, "0");
        street("AxB", "Ede", "6711", "EE", 1, 99, "0");
        street("\u00c9\u00e9nhoorn", "Ede", "6711", "FF", 1, 99, "0");
        street("H\u00e9\u00e9swijk", "Ede", "6711", "GG", 1, 99, "0");
        street("Het \"Hof\"", "Ede", "6711", "HH", 1, 99, "0");
    }
    void expectTable(const char *pass)
    {
        for (const SubstringCase &c : kSubstringCases)
            EXPECT_EQ(names(intake::searchStreets(db(), {c.method, QString::fromUtf8(c.straat), QString::fromUtf8(c.stad),
                                                         QString::fromUtf8(c.cijfers), QString::fromUtf8(c.letters),
                                                         QString::fromUtf8(c.gemeente)})),
                      c.expected)
                << pass << ": " << c.name;
        EXPECT_EQ(names(intake::streetsForPrefix(db(), intake::parsePrefixCode("=AAN ede", ""))),
                  (QStringList{"Laan 100%/Ede", "Laan 1000/Ede"}))
            << pass;
        EXPECT_EQ(names(intake::streetsForPrefix(db(), intake::parsePrefixCode("*\u00e9\u00e9", "EDE"))),
                  QStringList{"H\u00e9\u00e9swijk/Ede"})
            << pass;
    }
};

TEST_P(StreetSubstringTest, SameRowsWithAndWithoutTheIndex)
{
    fill();
    const bool sqlite = GetParam() == platform::Engine::SQLite;
    if (sqlite)
        EXPECT_TRUE(db().tableExists("stratenwaarden_zoek"));
    else   // the test server's user may create the extension
        EXPECT_EQ(db().scalar("select count(*) from pg_indexes where schemaname = current_schema()"
                              " and indexname = 'stratenwaarden_trgm'").toInt(), 1);
    expectTable("indexed");
    if (sqlite)
        db().execScript("drop trigger stratenwaarden_zoek_ai;\ndrop table stratenwaarden_zoek;");
    else
        db().execScript("drop index stratenwaarden_trgm;");
    expectTable("without index");
}

TEST_P(StreetSubstringTest, TextsHeldByManyNamesFindTheirRowsAllTheSame)
{
    // More names per text than the choice of the leading text reads.
    platform::Transaction tx(db());
    for (int i = 1; i <= 250; ++i)
        street(QStringLiteral("Brink %1").arg(i), QStringLiteral("Brinkdorp %1").arg(i), "7000", "AA", 1, 99, "0");
    tx.commit();
    EXPECT_EQ(intake::searchStreets(db(), {1, "brink", "brinkdorp", "", "", ""}).size(), 250);
    const QStringList found = names(intake::searchStreets(db(), {1, "rink 17", "dorp 17", "", "", ""}));
    ASSERT_EQ(found.size(), 11);
    EXPECT_EQ(found.first(), "Brink 17/Brinkdorp 17");
    EXPECT_EQ(found.last(), "Brink 179/Brinkdorp 179");
    EXPECT_EQ(names(intake::searchStreets(db(), {3, "brink 25", "", "", "", "dorp 250"})), QStringList{"Brink 250/Brinkdorp 250"});
}

// A text with many rows is walked in the list's own order, page by page; the pages together are
// the list found the other way, through the names (one name of many rows, and many names).
TEST_P(StreetSubstringTest, ManyRowsComePageByPageInTheListsOrder)
{
    platform::Transaction tx(db());
    for (int i = 0; i < 120; ++i)
        street("Kerkstraat", QStringLiteral("Stad %1").arg((i * 37) % 120, 3, 10, QLatin1Char('0')), "3511",
               i % 2 ? "AB" : "AA", 1, 99, "0");
    for (int i = 0; i < 250; ++i)
        street(QStringLiteral("Kerklaan %1").arg(i), QStringLiteral("Dorp %1").arg(i % 7), "3512", "AA", 1, 99, "0");
    for (int i = 0; i < 30; ++i)
        street(QStringLiteral("Dorpsweg %1").arg(i), "Stad 001", "3513", "AA", 1, 99, "0");
    tx.commit();
    for (const char *text : {"kerkstraat", "kerklaan"}) {
        const QList<intake::StreetHit> whole = intake::searchStreets(db(), {0, text, "", "", "", ""});
        QList<intake::StreetHit> paged;
        for (int offset = 0; offset < whole.size(); offset += 40)
            paged += intake::searchStreets(db(), {0, text, "", "", "", ""}, 40, offset);
        EXPECT_EQ(whole.size(), std::string(text) == "kerkstraat" ? 120 : 250) << text;
        EXPECT_TRUE(names(paged) == names(whole)) << text;
        QStringList keys;
        for (const intake::StreetHit &h : paged)
            keys << h.str_plaatsnaam + QLatin1Char('/') + h.str_straatnaam + QLatin1Char('/') + h.str_lettercombinatie;
        QStringList sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_TRUE(keys == sorted) << text;
    }
}

// A screenful is read one of two ways, chosen by the number of rows the text finds against the
// rows asked for: page sizes from a few rows to more than the text finds cross that choice, and
// every page is its slice of the whole list (read the other way) with no row missing or twice.
// Absent places come first, capitals before small letters, and rows alike in every shown column
// by their key.
TEST_P(StreetSubstringTest, EveryPageIsItsSliceOfTheWholeListWhicheverWayItIsRead)
{
    platform::Transaction tx(db());
    const QStringList places{"Aa", "aa", "Ede", "Zeist", "\u00c9de", "B"};
    for (int i = 0; i < 150; ++i) {
        const QString name = i % 3 == 0 ? QStringLiteral("Hovenweg") : QStringLiteral("Achterhoven %1").arg(i % 40);
        street(name, places.at(i % places.size()), QString::number(3500 + i % 4), i % 5 ? "AA" : "AB", 1, 99, "0");
        if (i % 10 == 0)   // the same street in the same postcode twice
            street(name, places.at(i % places.size()), QString::number(3500 + i % 4), i % 5 ? "AA" : "AB", 1, 99, "0");
        street(QStringLiteral("Kerkstraat %1").arg(i), places.at(i % places.size()), "3600", "AA", 1, 99, "0");
    }
    for (int i = 0; i < 5; ++i)
        db().exec("insert into straten (str_straatnaam, str_wijkcode, str_lettercombinatie) values ('Hovenlaan', '3700', 'AA')");
    tx.commit();
    const intake::StreetSearch search{0, "HOVEN", "", "", "", ""};
    const QList<intake::StreetHit> whole = intake::searchStreets(db(), search);
    ASSERT_EQ(whole.size(), 170);
    const auto key = [](const intake::StreetHit &h) {
        return QStringList{h.str_plaatsnaam, h.str_straatnaam, h.str_wijkcode, h.str_lettercombinatie,
                           QStringLiteral("%1").arg(h.str_id, 8, 10, QLatin1Char('0'))}
            .join(QChar(1))
            .toUtf8();
    };
    EXPECT_TRUE(whole.first().str_plaatsnaam.isEmpty());
    for (qsizetype i = 1; i < whole.size(); ++i)
        EXPECT_LT(key(whole.at(i - 1)), key(whole.at(i))) << i;
    QList<int> ids;
    for (const intake::StreetHit &h : whole)
        ids << h.str_id;
    for (int size : {1, 7, 40, 100, 170, 400}) {
        for (int offset = 0; offset < whole.size(); offset += size) {
            const QList<intake::StreetHit> page = intake::searchStreets(db(), search, size, offset);
            QList<int> pageIds;
            for (const intake::StreetHit &h : page)
                pageIds << h.str_id;
            EXPECT_EQ(pageIds, ids.mid(offset, size)) << "page of " << size << " from " << offset;
        }
    }
}

TEST_P(StreetSubstringTest, EveryWriterKeepsTheIndexInStep)
{
    fill();
    db().exec("update straten set str_straatnaam = 'Molenpad' where str_straatnaam = 'Laan 1000'");
    db().exec("update straten set str_plaatsnaam = 'Wageningen' where str_straatnaam = 'A_B'");
    db().exec("delete from straten where str_straatnaam = 'Laan 100%'");
    EXPECT_TRUE(intake::searchStreets(db(), {0, "laan", "", "", "", ""}).isEmpty());
    EXPECT_EQ(names(intake::searchStreets(db(), {0, "olenp", "", "", "", ""})), QStringList{"Molenpad/Ede"});
    EXPECT_EQ(names(intake::searchStreets(db(), {0, "a_b", "ningen", "", "", ""})), QStringList{"A_B/Wageningen"});
    EXPECT_EQ(names(intake::searchStreets(db(), {1, "", "wageni", "", "", ""})), QStringList{"A_B/Wageningen"});
    // A register filled before the index was there is taken in when the schema is applied.
    if (GetParam() == platform::Engine::SQLite)
        db().execScript("drop trigger straten_waarden_ai;\ndrop trigger straten_waarden_au;\n"
                        "drop trigger stratenwaarden_zoek_ai;\ndrop table stratenwaarden_zoek;\ndrop table stratenwaarden;");
    else
        db().execScript("drop trigger straten_waarden on straten;\ndrop function straten_waarden();\n"
                        "drop table stratenwaarden;");
    street("Nieuwe Gracht", "Utrecht", "3512", "AA", 1, 99, "0");
    platform::applySchema(db(), {intake::addressSchema()});
    EXPECT_EQ(names(intake::searchStreets(db(), {0, "gracht", "", "", "", ""})), QStringList{"Nieuwe Gracht/Utrecht"});
    EXPECT_EQ(db().scalar("select count(*) from stratenwaarden where stw_kolom = 'str_plaatsnaam'").toInt(), 4);
    street("Oudegracht", "Utrecht", "3511", "AA", 1, 99, "0");
    EXPECT_EQ(names(intake::searchStreets(db(), {0, "gracht", "", "", "", ""})),
              (QStringList{"Nieuwe Gracht/Utrecht", "Oudegracht/Utrecht"}));
}

// On PostgreSQL each name carries its number of register rows, which chooses how a screenful is
// read: every write keeps it, and a database from before the numbers gets them.
TEST_P(StreetSubstringTest, NamesKeepTheirNumbersOfRowsThroughEveryWrite)
{
    if (GetParam() != platform::Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite counts the rows as it searches";
    const auto wrongCounts = [this] {
        return db().scalar("select count(*) from stratenwaarden w where stw_aantal <> case stw_kolom"
                           " when 'str_straatnaam' then (select count(*) from straten where str_straatnaam = w.stw_waarde)"
                           " when 'str_plaatsnaam' then (select count(*) from straten where str_plaatsnaam = w.stw_waarde)"
                           " when 'str_gemeentenaam' then (select count(*) from straten where str_gemeentenaam = w.stw_waarde)"
                           " else (select count(*) from straten where str_wijkcode = w.stw_waarde) end")
            .toInt();
    };
    fill();
    street("Laan 1000", "Ede", "6711", "CC", 1, 99, "0");
    EXPECT_EQ(db().scalar("select stw_aantal from stratenwaarden where stw_kolom = 'str_plaatsnaam'"
                          " and stw_waarde = 'Ede'").toInt(), 8);
    db().exec("update straten set str_straatnaam = 'Molenpad', str_wijkcode = '6712' where str_straatnaam = 'Laan 1000'");
    db().exec("update straten set str_zone = 3 where str_straatnaam = 'A_B'");
    db().exec("delete from straten where str_straatnaam = 'Laan 100%'");
    EXPECT_EQ(wrongCounts(), 0);
    EXPECT_EQ(db().scalar("select stw_aantal from stratenwaarden where stw_kolom = 'str_straatnaam'"
                          " and stw_waarde = 'Laan 100%'").toInt(), 0);

    db().execScript("alter table stratenwaarden drop column stw_aantal;\n"
                    "update zorvan_schema set version = 1 where component = 'intake_address';");
    platform::applySchema(db(), {intake::addressSchema()});
    EXPECT_EQ(platform::schemaVersion(db(), "intake_address"), 2);
    EXPECT_EQ(wrongCounts(), 0);
    street("Oudegracht", "Ede", "3511", "AA", 1, 99, "0");
    EXPECT_EQ(wrongCounts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StreetSubstringTest, testsupport::engines(), testsupport::engineName);

TEST_P(AddressStoreTest, PostcodeLookupTakesTheSeriesOfTheNumberThenTheService)
{
    street("Oneven", "Utrecht", "3511", "AB", 1, 99, "0", 5);
    street("Even", "Utrecht", "3511", "AB", 2, 98, "1", 6);
    int serviceCalls = 0;
    QString asked;
    bool askedOdd = false;
    const intake::PostcodeService service = [&](const QString &p, bool odd) -> std::optional<std::pair<QString, QString>> {
        ++serviceCalls;
        asked = p;
        askedOdd = odd;
        return std::pair(QStringLiteral("Webstraat"), QStringLiteral("Webstad"));
    };
    const intake::DutchPostcode p{"3511", "AB"};
    EXPECT_EQ(intake::lookUpPostcode(db(), p, 13, true, service).straatnaam, "Oneven");
    const intake::PostcodeStreet even = intake::lookUpPostcode(db(), p, 14, true, service);
    EXPECT_EQ(even.straatnaam, "Even");
    EXPECT_EQ(even.str_taxizone, 6);
    EXPECT_EQ(even.postcode, "3511 AB");
    EXPECT_EQ(serviceCalls, 0);

    const intake::PostcodeStreet web = intake::lookUpPostcode(db(), p, 101, true, service);
    EXPECT_TRUE(web.found);
    EXPECT_FALSE(web.fromRegister);
    EXPECT_EQ(web.plaatsnaam, "Webstad");
    EXPECT_EQ(asked, "3511AB101");
    EXPECT_TRUE(askedOdd);
    EXPECT_FALSE(intake::lookUpPostcode(db(), p, 101, false, service).found);   // offline: nothing
    EXPECT_EQ(serviceCalls, 1);

    // A street typed into the register with its postcode only holds every house number.
    street("Handmatig", "Utrecht", "3511", "AB", 0, 0, "");
    EXPECT_EQ(intake::lookUpPostcode(db(), p, 101, true, service).straatnaam, "Handmatig");
    EXPECT_EQ(intake::lookUpPostcode(db(), p, 14, true, service).straatnaam, "Even");
    EXPECT_EQ(serviceCalls, 1);
}

TEST_P(AddressStoreTest, FixedAddressesOfTheActiveCompanyOnly)
{
    const int other = program.addCompany("Ander bedrijf");
    fixed(other, 12, "Elders");
    fixed(program.company(), 12, "Ziekenhuis West");
    fixed(program.company(), 13, "Oud adres", 0);
    EXPECT_EQ(intake::fixedAddressByCode(db(), program.company(), 12)->vas_opmerking, "Ziekenhuis West");
    EXPECT_FALSE(intake::fixedAddressByCode(db(), program.company(), 13));
    EXPECT_FALSE(intake::fixedAddressByCode(db(), program.company(), 0));
    EXPECT_EQ(intake::fixedAddressesDescribed(db(), program.company(), "WEST").size(), 1);
    EXPECT_EQ(intake::searchFixedAddresses(db(), program.company(), "plein").size(), 1);
}

TEST_P(AddressStoreTest, AWebPlaceIsAddedOnce)
{
    const intake::WebPlace place{"Museum 'De Kam'", "Kamstraat", "3", "1234 AB", "Nijmegen", "NL"};
    const int first = intake::addWebPlace(db(), program.company(), place);
    EXPECT_EQ(intake::addWebPlace(db(), program.company(), place), first);
    EXPECT_EQ(db().scalar("select count(*) from vasteadressen").toInt(), 1);
    const auto a = intake::fixedAddressById(db(), program.company(), first);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->vas_opmerking, "Museum 'De Kam'");
    EXPECT_EQ(a->vas_latitude, "0");
}

TEST_P(AddressStoreTest, ForeignPostcodeFromTheCityRegister)
{
    db().exec("insert into steden (ste_stad, ste_postcode, ste_land, ste_actief) values ('Aachen', 'D-52062', 'DE', 1),"
              " ('Oud', 'B-1000', 'BE', 0)");
    const auto city = intake::cityByPostcode(db(), "d-52062");
    ASSERT_TRUE(city);
    EXPECT_EQ(city->ste_stad, "Aachen");
    EXPECT_FALSE(intake::cityByPostcode(db(), "B-1000"));
}

TEST_P(AddressStoreTest, TheCityLookUpOfTheOtherWindowsGivesTheCountryTheRowHolds)
{
    db().exec("insert into steden (ste_stad, ste_postcode, ste_land, ste_actief) values ('Aachen', 'D-52062', 'DE', 1),"
              " ('Luxemburg', 'L-1009', null, 1), ('Oud', 'B-1000', 'BE', 0)");
    const shell::OwnerServices &o = shell::owners();
    ASSERT_TRUE(o.cityByPostcode);
    const std::optional<shell::CityFound> aachen = o.cityByPostcode(db(), "d-52062");
    ASSERT_TRUE(aachen);
    EXPECT_EQ(aachen->postcode, "D-52062");
    EXPECT_EQ(aachen->stad, "Aachen");
    EXPECT_EQ(aachen->land, "DE");
    const std::optional<shell::CityFound> luxemburg = o.cityByPostcode(db(), "L-1009");
    ASSERT_TRUE(luxemburg);
    EXPECT_TRUE(luxemburg->land.isEmpty());
    EXPECT_FALSE(o.cityByPostcode(db(), "B-1000"));
}

// ---- via points -------------------------------------------------------------------------------

intake::ViaStop stop(double km, double minutes)
{
    intake::ViaStop s;
    s.plv_km = km;
    s.plv_minuten = minutes;
    return s;
}

TEST(ViaTotals, WholeMinutesPerStopAndTheClockWraps)
{
    const intake::ViaTotals t = intake::viaTotals({stop(0, 0), stop(1234.5, 12.9), stop(2.25, 7.5)});
    EXPECT_EQ(t.minutes, 19);
    EXPECT_EQ(t.minutesText(), "00:19");
    EXPECT_EQ(t.kmText(), "1,236.75");
    EXPECT_EQ(intake::viaTotals({stop(0, 1500)}).minutesText(), "01:00");
    EXPECT_EQ(intake::viaTotals({}).minutesText(), "00:00");

    // A leg the service could not answer is counted apart, not summed as -1 km.
    const intake::ViaTotals unknown = intake::viaTotals({stop(0, 0), stop(-1, 0), stop(5.5, 7)});
    EXPECT_EQ(unknown.unknownLegs, 1);
    EXPECT_DOUBLE_EQ(unknown.km, 5.5);
    EXPECT_EQ(unknown.minutes, 7);
}

TEST(ViaLegs, EachStopFromTheOneBeforeAndTheTakeOver)
{
    QList<intake::ViaStop> stops;
    for (const char *street : {"Start", "Via 1", "Via 2", "Eind"}) {
        intake::ViaStop s;
        s.plv_straat = street;
        stops << s;
    }
    stops[0].plv_km = 99;   // the first stop is never touched
    QStringList legs;
    intake::recalculateLegs(stops, true, [&](const intake::ZorvanAfstandVia &r) {
        legs << r.oph_straat + ">" + r.best_straat;
        EXPECT_TRUE(r.Afronden);
        EXPECT_FALSE(r.ViaPunt);
        intake::ZorvanAfstandVia a = r;
        a.Afstand = legs.size() * 10;
        a.Minuten = legs.size();
        return a;
    });
    EXPECT_EQ(legs, (QStringList{"Start>Via 1", "Via 1>Via 2", "Via 2>Eind"}));
    EXPECT_EQ(stops[0].plv_km, 99);
    EXPECT_EQ(stops[3].plv_km, 30);

    intake::RideValues ride;
    intake::takeOverVia(ride, intake::viaTotals(stops.mid(1)));
    EXPECT_EQ(ride.value("pla_tussenstops").toInt(), 1);
    EXPECT_EQ(ride.value("pla_km_sqr").toDouble(), 60);
    EXPECT_EQ(ride.value("pla_minuten").toInt(), 6);
    EXPECT_EQ(ride.value("pla_bloktijd").toInt(), 1);
    EXPECT_EQ(ride.value("pla_via").toInt(), 1);
    intake::takeOverVia(ride, intake::viaTotals(stops.mid(0, 2)));
    EXPECT_EQ(ride.value("pla_tussenstops").toInt(), 0);

    QList<intake::ViaStop> one = stops.mid(0, 1);
    intake::recalculateLegs(one, false, [](const intake::ZorvanAfstandVia &) -> intake::ZorvanAfstandVia {
        ADD_FAILURE() << "no leg for a single stop";
        return {};
    });
}

class ViaStoreTest : public testsupport::ProgramTest {};

TEST_P(ViaStoreTest, ARideWithoutStopsGetsItsStartAndEndOnce)
{
    intake::RideValues ride{{"pla_ophstraat", "Kerkstraat"}, {"pla_ophnummer", "1"}, {"pla_ophstad", "Utrecht"},
                            {"pla_oph_land", "NL"},           {"pla_besstraat", "Markt"}, {"pla_beststad", "Zeist"},
                            {"pla_best_land", "NL"},          {"pla_datum", QDate(2025, 3, 10)},
                            {"pla_tijdstip", QDateTime(QDate(2025, 3, 10), QTime(9, 15))},
                            {"pla_tijdstip_locatie", QDateTime(QDate(2025, 3, 10), QTime(9, 45))}};
    const intake::ViaDefaults d{77, QDateTime(QDate(2025, 3, 10), QTime(9, 15)), 2, 1, "0612", "Jansen"};
    EXPECT_TRUE(intake::ensureViaStartAndEnd(db(), ride, d));
    EXPECT_FALSE(intake::ensureViaStartAndEnd(db(), ride, d));
    QList<intake::ViaStop> stops = intake::viaStops(db(), 77);
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops[0].plv_volgorde, 1);
    EXPECT_EQ(stops[0].plv_type, 1);
    EXPECT_EQ(stops[0].plv_straat, "Kerkstraat");
    EXPECT_EQ(stops[0].plv_tijdstip.time(), QTime(9, 15));
    EXPECT_EQ(stops[0].plv_lopers, 2);
    EXPECT_EQ(stops[1].plv_volgorde, 999);
    EXPECT_EQ(stops[1].plv_type, 2);
    EXPECT_EQ(stops[1].plv_tijdstip.time(), QTime(9, 45));

    intake::ViaStop via = intake::newViaStop(d, stops[0].plv_volgorde);
    via.plv_straat = "Tussenweg";
    intake::saveViaStop(db(), via);
    stops = intake::viaStops(db(), 77);
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops[1].plv_straat, "Tussenweg");
    EXPECT_EQ(stops[1].plv_volgorde, 2);
    EXPECT_EQ(stops[1].plv_status, "W");
}

// ---- call bus ---------------------------------------------------------------------------------

TEST(CallBus, DayFilterFollowsTheSummerSettingOnWeekdaysOnly)
{
    const QDate monday(2025, 3, 10), saturday(2025, 3, 15), sunday(2025, 3, 16);
    EXPECT_EQ(intake::callBusDay(monday, true).dayColumn, "bel_ma");
    EXPECT_EQ(intake::callBusDay(monday, true).bel_zomer, 1);
    EXPECT_EQ(intake::callBusDay(monday, false).bel_zomer, 0);
    EXPECT_EQ(intake::callBusDay(saturday, true).dayColumn, "bel_za");
    EXPECT_EQ(intake::callBusDay(saturday, true).bel_zomer, 0);
    EXPECT_EQ(intake::callBusDay(sunday, true).dayColumn, "bel_zo");
}

intake::CallBusRow busStop(int id, QTime start, const char *syn, const char *text)
{
    intake::CallBusRow r;
    r.bel_id = id;
    r.bel_isstop = 1;
    r.bel_route = 4;
    r.bel_start = start;
    r.bel_start_syn = syn;
    r.bel_start_omschrijving = text;
    r.bel_straatnaam = QStringLiteral("Halte %1").arg(id);
    return r;
}

TEST(CallBus, BoardingAndAlightingGiveMinutesMarkerAndText)
{
    intake::RideValues ride{{"pla_datum", QDate(2025, 3, 10)}, {"pla_bloktijd", 0}};
    intake::applyCallBusBoarding(ride, busStop(1, QTime(9, 10), "HAL1", "Halte Markt"));
    EXPECT_EQ(ride.value("pla_km_sqr").toInt(), -2);
    EXPECT_EQ(ride.value("pla_opmerking").toString(), "*HAL1");
    intake::applyCallBusAlighting(ride, busStop(2, QTime(9, 35), "HAL2", "Halte Station"));
    EXPECT_EQ(ride.value("pla_minuten").toInt(), 25);
    EXPECT_EQ(ride.value("pla_km_sqr").toInt(), -2);
    EXPECT_EQ(ride.value("pla_tekst").toString(), "Halte Markt\r\nHalte Station");
    EXPECT_EQ(ride.value("pla_opmerking").toString(), "*HAL1*HAL2");
    EXPECT_EQ(ride.value("pla_besstraat").toString(), "Halte 2");
    EXPECT_EQ(ride.value("pla_belbus").toInt(), 2);
    EXPECT_EQ(ride.value("pla_tijdstip_locatie").toDateTime(), QDateTime(QDate(2025, 3, 10), QTime(9, 35)));

    intake::RideValues back{{"pla_datum", QDate(2025, 3, 10)}, {"pla_bloktijd", 1}};
    intake::applyCallBusBoarding(back, busStop(3, QTime(9, 40), "A", "A"));
    intake::applyCallBusAlighting(back, busStop(4, QTime(9, 12), "B", "B"));
    EXPECT_EQ(back.value("pla_minuten").toInt(), 28);   // listed before the boarding stop: still positive
    EXPECT_FALSE(back.contains("pla_tijdstip_locatie"));  // a blocked time stays
}

TEST(CallBus, ATripFillsTheWholeRide)
{
    intake::CallBusRow trip;
    trip.bel_id = 9;
    trip.bel_start = QTime(7, 30);
    trip.bel_tijd = QTime(1, 5);
    trip.bel_afstand = 23.5;
    trip.bel_start_syn = "BEGIN";
    trip.bel_eind_syn = "EIND";
    trip.bel_start_omschrijving = "Busstation";
    trip.bel_einde_omschrijving = "Ziekenhuis";
    trip.bel_straatnaam_stop = "Ziekenhuisweg";
    intake::RideValues ride{{"pla_datum", QDate(2025, 3, 10)}};
    intake::applyCallBusTrip(ride, trip);
    EXPECT_EQ(ride.value("pla_minuten").toInt(), 65);
    EXPECT_DOUBLE_EQ(ride.value("pla_km_sqr").toDouble(), 23.5);
    EXPECT_EQ(ride.value("pla_tijdstip").toDateTime(), QDateTime(QDate(2025, 3, 10), QTime(7, 30)));
    EXPECT_EQ(ride.value("pla_tijdstip_locatie").toDateTime(), QDateTime(QDate(2025, 3, 10), QTime(8, 35)));
    EXPECT_EQ(ride.value("pla_opmerking").toString(), "*BEGIN*EIND");
    EXPECT_EQ(ride.value("pla_tekst").toString(), "Busstation\r\nZiekenhuis");
    EXPECT_EQ(ride.value("pla_besstraat").toString(), "Ziekenhuisweg");
}

class CallBusStoreTest : public testsupport::ProgramTest {
protected:
    void row(int company, int route, int trip, int isstop, int za, int zomer, const char *start)
    {
        db().exec("insert into belbus (bel_bdr_id, bel_route, bel_block, bel_trip, bel_isstop, bel_start, bel_za,"
                  " bel_ma, bel_zomer, bel_start_omschrijving) values (:c, :r, 1, :t, :s, :st, :za, 1, :z, 'x')",
                  {{":c", company}, {":r", route}, {":t", trip}, {":s", isstop},
                   {":st", QDateTime(QDate(1899, 12, 30), QTime::fromString(start, "hh:mm"))}, {":za", za},
                   {":z", zomer}});
    }
};

TEST_P(CallBusStoreTest, SaturdayWithSummerSettingOffersOnlyNonSummerSaturdayRows)
{
    const int other = program.addCompany("Ander bedrijf");
    row(program.company(), 1, 1, 0, 1, 0, "08:00");
    row(program.company(), 1, 1, 1, 1, 0, "08:10");
    row(program.company(), 2, 1, 0, 1, 1, "09:00");   // summer only
    row(program.company(), 3, 1, 0, 0, 0, "10:00");   // not on Saturday
    row(other, 1, 1, 0, 1, 0, "08:00");
    const QDate saturday(2025, 3, 15);
    const QList<intake::CallBusRow> rows = intake::callBusRows(db(), program.company(), saturday, true, std::nullopt);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].bel_isstop, 0);
    EXPECT_EQ(rows[1].bel_start, QTime(8, 10));
    EXPECT_EQ(intake::callBusRows(db(), program.company(), saturday, true, intake::CallBusTrip{2, 1, 1}).size(), 0);
    EXPECT_EQ(intake::callBusRows(db(), program.company(), QDate(2025, 3, 10), true, intake::CallBusTrip{2, 1, 1}).size(),
              1);
}

// ---- traffic ------------------------------------------------------------------------------------

QByteArray incident(const char *type, const char *severity, const char *start)
{
    return QByteArray("<TrafficIncident><Point><Latitude>52.1</Latitude><Longitude>5.1</Longitude></Point>"
                      "<IncidentId>7</IncidentId><LastModifiedUTC>2013-07-01T09:00:00</LastModifiedUTC>"
                      "<StartTimeUTC>") +
           start + "</StartTimeUTC><EndTimeUTC>2013-07-01T11:30:00</EndTimeUTC><Type>" + type +
           "</Type><Severity>" + severity +
           "</Severity><Verified>true</Verified><RoadClosed>false</RoadClosed><Description>A12 dicht</Description>"
           "<ToPoint><Latitude>52.2</Latitude><Longitude>5.2</Longitude></ToPoint></TrafficIncident>";
}

QByteArray incidentAnswer(const char *status, int total, const QByteArray &incidents)
{
    return "<Response><StatusCode>" + QByteArray(status) + "</StatusCode><ResourceSets><ResourceSet><EstimatedTotal>" +
           QByteArray::number(total) + "</EstimatedTotal><Resources>" + incidents +
           "</Resources></ResourceSet></ResourceSets></Response>";
}

TEST(Traffic, IncidentsAreReadWithTheirTextsAndLocalTimes)
{
    const QTimeZone amsterdam("Europe/Amsterdam");
    ASSERT_TRUE(amsterdam.isValid());
    const intake::IncidentAnswer a = intake::parseIncidents(
        QString::fromUtf8(incidentAnswer("200", 3,
                                         incident("Construction", "Serious", "2013-07-01T10:00:00") +
                                             incident("Accident", "LowImpact", "2013-01-15T10:00:00") +
                                             incident("Flood", "Huge", "bad"))),
        amsterdam);
    ASSERT_EQ(a.incidents.size(), 3);
    EXPECT_EQ(intake::incidentCountText(a.estimatedTotal),
              "INCIDENTEN LANGS DE ROUTE: 3 - RAADPLEEG DE VERKEERSINFORMATIE");
    EXPECT_EQ(intake::incidentText(a.incidents[0].IncidentType), "Werkzaamheden");
    EXPECT_EQ(intake::severityText(a.incidents[0].Severity), "Ernstig");
    EXPECT_EQ(a.incidents[0].StartTimeUTC.toString("dd-MM hh:mm"), "01-07 12:00");   // summer time
    EXPECT_EQ(a.incidents[1].StartTimeUTC.toString("dd-MM hh:mm"), "15-01 11:00");   // winter time
    EXPECT_EQ(intake::incidentText(a.incidents[2].IncidentType), "");
    EXPECT_EQ(intake::severityText(a.incidents[2].Severity), "");
    EXPECT_FALSE(a.incidents[2].StartTimeUTC.isValid());
    EXPECT_DOUBLE_EQ(a.incidents[0].ToLatitude, 52.2);
    EXPECT_EQ(a.incidents[0].Verified, 1);
    EXPECT_EQ(intake::closedText(a.incidents[0].RoadClosed), "Nee");
    EXPECT_EQ(intake::incidentCountText(0), "GEEN INCIDENTEN OP DE ROUTE");
}

TEST(Traffic, RequestsAreBuiltAsTheServiceExpects)
{
    EXPECT_EQ(intake::incidentArea(52.5, 5.0, 51.9, 4.5), "51.900000,4.500000,52.500000,5.000000");
    EXPECT_EQ(intake::incidentsPath("a", 0, 0, "k&1"), "/REST/v1/Traffic/Incidents/a?&c=nl&o=xml&key=k%261");
    EXPECT_EQ(intake::incidentsPath("a", 2, 9, "k"), "/REST/v1/Traffic/Incidents/a?&s=2&t=9&c=nl&o=xml&key=k");
    intake::RouteImageRequest r;
    r.bingURL = intake::waypointText({"Lange Nieuwstraat 1 Utrecht", "Markt&wp.9=x Zeist"});
    r.noHighways = r.noTolls = true;
    r.trafficFlow = true;
    r.width = 330;
    r.height = 230;
    const QString path = intake::routeImagePath(r);
    EXPECT_TRUE(path.startsWith("/REST/v1/Imagery/Map/Road/Routes?wp.0=Lange%20Nieuwstraat%201%20Utrecht&wp.1=Markt"))
        << path.toStdString();
    EXPECT_TRUE(path.contains("&mapLayer=TrafficFlow&avoid=highways,tolls&centerPoint=0.000000,0.000000"
                              "&zoomLevel=10&dcl=0&mapSize=300,200&key="));
}

TEST(Traffic, LocationPageKeepsTheAddressAsTextAndSaysWhenThereIsNoMap)
{
    const QString page = intake::locationPage("52.09,5.12", "Kerk'straat </script><b>1 Utrecht", "http://kaart/js");
    EXPECT_TRUE(page.contains("Kerk&#39;straat &lt;/script&gt;&lt;b&gt;1 Utrecht") ||
                page.contains("Kerk'straat &lt;/script&gt;&lt;b&gt;1 Utrecht"));
    EXPECT_FALSE(page.contains("</script><b>"));
    EXPECT_TRUE(page.contains(intake::noMapText()));
    EXPECT_TRUE(page.contains("<title>Kavri Zorvan Maps</title>"));
    EXPECT_TRUE(page.contains("zoom: 16"));
}

class TrafficServiceTest : public testing::Test {
protected:
    testsupport::StubHttpServer server;
};

TEST_F(TrafficServiceTest, AnswersAndFailuresOfTheIncidentService)
{
    server.route("/REST/v1/Traffic/Incidents/area", StubResponse::xml(incidentAnswer("200", 1, incident("Alert", "Minor", "2013-07-01T10:00:00"))));
    intake::IncidentFetch f = intake::fetchIncidents(server.baseUrl(), "/REST/v1/Traffic/Incidents/area?&c=nl&o=xml&key=k", 3000);
    ASSERT_TRUE(f.arrived);
    EXPECT_EQ(f.answer.incidents.size(), 1);

    struct Case {
        const char *name;
        StubResponse answer;
        bool arrived;
        const char *status;
    };
    const Case cases[] = {
        {"refused_key", StubResponse::xml(incidentAnswer("401", 0, ""), 401), true, "401"},
        {"malformed", StubResponse::xml("<Response><StatusCode>20"), true, "500"},
        {"no_status_at_all", StubResponse::xml("nonsense", 500), true, "500"},
        {"hangs", StubResponse::hang(), false, ""},
        {"drops", StubResponse::close(), false, ""},
    };
    for (const Case &c : cases) {
        server.route("/REST/v1/Traffic/Incidents/area", c.answer);
        f = intake::fetchIncidents(server.baseUrl(), "/REST/v1/Traffic/Incidents/area?&c=nl", 1500);
        EXPECT_EQ(f.arrived, c.arrived) << c.name;
        if (c.arrived && std::string(c.name) != "malformed") {
            EXPECT_EQ(f.answer.status, c.status) << c.name;
        }
        if (!c.arrived) {
            EXPECT_FALSE(f.error.isEmpty()) << c.name;
        }
        EXPECT_TRUE(f.answer.incidents.isEmpty()) << c.name;
    }
    f = intake::fetchIncidents(testsupport::refusedBaseUrl(), "/x", 1500);
    EXPECT_FALSE(f.arrived);
}

// ---- railway -----------------------------------------------------------------------------------

QByteArray departures()
{
    return "<ActueleVertrekTijden>"
           "<VertrekkendeTrein><RitNummer>1234</RitNummer><VertrekTijd>2014-03-02T14:05:00+0100</VertrekTijd>"
           "<EindBestemming>Utrecht Centraal</EindBestemming><TreinSoort>Intercity</TreinSoort>"
           "<Vervoerder>NS</Vervoerder><VertrekSpoor wijziging=\"true\">5b</VertrekSpoor></VertrekkendeTrein>"
           "<VertrekkendeTrein><RitNummer>99</RitNummer><VertrekTijd>0000-00-00T00:00:00</VertrekTijd>"
           "<VertrekVertraging>PT5M</VertrekVertraging><VertrekVertragingTekst>+5 min</VertrekVertragingTekst>"
           "<VertrekSpoor wijziging=\"false\">3</VertrekSpoor><RouteTekst>Gouda</RouteTekst></VertrekkendeTrein>"
           "</ActueleVertrekTijden>";
}

TEST(Railway, DeparturesWithTheirTimesAndChangedTracks)
{
    const QList<intake::Departure> d = intake::parseDepartures(QString::fromUtf8(departures()));
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0].VertrekTijd, "02-03-2014 14:05");
    EXPECT_EQ(d[0].Spoor, "5b *");
    EXPECT_EQ(d[1].Spoor, "3");
    EXPECT_EQ(d[1].VertrekTijd, "");
    EXPECT_EQ(d[1].VertrekVertragingTekst, "+5 min");
    EXPECT_TRUE(intake::parseDepartures("<ActueleVertrekTijden></ActueleVertrekTijden>").isEmpty());
    EXPECT_TRUE(intake::parseDepartures("<ActueleVertrekTijden><VertrekkendeTrein>").size() <= 1);
}

TEST(Railway, StationsOutsideTheNetherlandsAreInactive)
{
    const QList<intake::StationRow> s = intake::parseStations(
        "<stations><station><code>UT</code><name>Utrecht 'Centraal'</name><country>NL</country><lat>52.089</lat>"
        "<long>5.110</long></station><station><code>KOLN</code><name>Koln Hbf</name><country>D</country>"
        "</station></stations>");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].nss_omschrijving, "Utrecht Centraal");
    EXPECT_EQ(s[0].nss_actief, 1);
    EXPECT_DOUBLE_EQ(s[0].nss_latitude, 52.089);
    EXPECT_EQ(s[1].nss_actief, 0);
}

TEST(RailwayService, BasicAuthenticationAndOneRetryAfterARefusal)
{
    testsupport::StubHttpServer server;
    const intake::RailwayAccount account{server.baseUrl(), "planning@example.org", "geheim:54", 2000};
    int calls = 0;
    server.setHandler([&](const testsupport::StubRequest &) {
        return ++calls == 1 ? StubResponse::xml("", 401) : StubResponse::xml(departures());
    });
    intake::RailwayAnswer a = intake::railwayGet(account, "/ns-api-avt?station=ut");
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(server.lastRequest().headers.value("authorization"),
              "Basic " + QByteArray("planning@example.org:geheim:54").toBase64());
    EXPECT_EQ(server.lastRequest().queryValue("station"), "ut");

    calls = 0;
    server.setHandler([&](const testsupport::StubRequest &) {
        ++calls;
        return StubResponse::xml("", 401);
    });
    a = intake::railwayGet(account, "/ns-api-avt?station=ut");
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(calls, 2);   // never more than one retry
    EXPECT_TRUE(a.message.contains("401"));

    server.setHandler([](const testsupport::StubRequest &) { return StubResponse::hang(); });
    a = intake::railwayGet(account, "/ns-api-stations");
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.message.startsWith("De NS reisinformatie is niet bereikbaar"));
    server.setHandler([](const testsupport::StubRequest &) { return StubResponse::xml("", 503); });
    EXPECT_EQ(intake::railwayGet(account, "/x").message, "503");
    EXPECT_FALSE(intake::railwayGet({"", "u", "p"}, "/x").ok);
}

class StationStoreTest : public testsupport::ProgramTest {};

TEST_P(StationStoreTest, ARefreshKeepsTheCodeOfAKnownStation)
{
    const int other = program.addCompany("Ander bedrijf");
    db().exec("insert into stations (nss_bdr_id, nss_code, nss_alias, nss_omschrijving) values (:c, 'UT417', 'UT', 'Oud'),"
              " (:o, 'X1', 'X', 'Elders')",
              {{":c", program.company()}, {":o", other}});
    QList<intake::StationRow> rows = {{"", "UT", "Utrecht Centraal", "NL", 52.0, 5.0, 1},
                                      {"", "KOLN", "Koln Hbf", "D", 50.9, 6.9, 0}};
    EXPECT_EQ(intake::replaceStations(db(), program.company(), rows, [] { return 7; }), 2);
    EXPECT_EQ(db().scalar("select nss_code from stations where nss_alias = 'UT'").toString(), "UT417");
    EXPECT_EQ(db().scalar("select nss_code from stations where nss_alias = 'KOLN'").toString(), "KOLN7");
    const QList<intake::StationChoice> active = intake::activeStationList(db(), program.company());
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].nss_omschrijving, "Utrecht Centraal");
    EXPECT_EQ(db().scalar("select count(*) from stations where nss_bdr_id = :o", {{":o", other}}).toInt(), 1);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, AddressStoreTest, testsupport::engines(), testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, ViaStoreTest, testsupport::engines(), testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, CallBusStoreTest, testsupport::engines(), testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, StationStoreTest, testsupport::engines(), testsupport::engineName);
