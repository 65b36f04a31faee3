#include <app/programschema.h>
#include <shell/company/constants.h>
#include <shell/services.h>

#include <platform/schema.h>

#include <testsupport.h>

#include <QLocale>
#include <QSet>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <mutex>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace shell;
using platform::Db;
using platform::Engine;

class ConstantsTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());
    void SetUp() override { platform::applySchema(db, app::programSchema()); }
};

TEST_P(ConstantsTest, NewRowGetsTheDefaultsOnceAndCountersStayEmpty)
{
    ensureConstantsRow(db, 3);
    ensureConstantsRow(db, 3);
    EXPECT_EQ(db.scalar("select count(*) from constanten where con_bdr_id = 3").toInt(), 1);

    QSqlQuery q = db.exec("select * from constanten where con_bdr_id = 3");
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    const std::pair<const char *, QVariant> expected[] = {
        {"con_com_klant_minuten", 60}, {"con_com_chauffeur_minuten", 60}, {"con_wagenplanner_minuten", 60},
        {"con_soap_transfer_einde", 23}, {"con_lsn_online_dagen", 7}, {"con_sms_160_tekens", 1},
        {"con_portaal_links", 1}, {"con_portaal_tracking", 1}, {"con_online_registreren", 1},
        {"con_sms_afzender", "ZORVAN"}, {"con_por_rek1", "Rek 1"}, {"con_por_rek2", "Rek 2"},
        {"con_automaat", 0}, {"con_google_bing", 0}, {"con_faktuurtekst", 0}, {"con_interval_t", 0},
        {"con_planning_wagen", 0}, {"con_sms_wachtwoord", ""}, {"con_portaal_payment_wachtwoord", ""},
        {"con_link_l_filter", ""}, {"con_btw_vrijstelling_code", ""},
    };
    for (const auto &[column, value] : expected)
        EXPECT_EQ(r.value(column).toString(), value.toString()) << column;
    EXPECT_DOUBLE_EQ(r.value("con_cor_perc_km").toDouble(), 0.0);
    for (const char *column : {"con_aanvraag_start", "con_aanvraag_einde", "con_mobile_start", "con_mobile_eindtijd"})
        EXPECT_EQ(r.value(column).toDateTime().date(), QDate::currentDate()) << column;
    for (const char *column : {"con_ordernummer", "con_factuurnummer", "con_offertenummer", "con_rouworder",
                               "con_planner_methode", "con_stad"})
        EXPECT_TRUE(r.isNull(column)) << column;
}

TEST_P(ConstantsTest, CountersCountPerCompanyAndCreateTheRow)
{
    EXPECT_EQ(nextNumber(db, 1, Counter::Order), 1);
    EXPECT_EQ(nextNumber(db, 1, Counter::Order), 2);
    EXPECT_EQ(nextNumber(db, 1, Counter::Invoice), 1);
    EXPECT_EQ(nextNumber(db, 2, Counter::Order), 1);
    db.exec("update constanten set con_offertenummer = 500 where con_bdr_id = 1");
    EXPECT_EQ(nextNumber(db, 1, Counter::Quote), 501);
    EXPECT_EQ(nextNumber(db, 1, Counter::FuneralOrder), 1);
}

TEST_P(ConstantsTest, TwoWorkstationsNeverReceiveTheSameNumber)
{
    ensureConstantsRow(db, 1);
    constexpr int kPerWorkstation = 40;
    std::mutex openLock;
    QList<int> numbers[2];
    testsupport::onThreadsAtOnce(2, [&](int index) {
        std::unique_lock lock(openLock);
        Db own = db.clone();
        lock.unlock();
        for (int i = 0; i < kPerWorkstation; ++i)
            numbers[index].append(nextNumber(own, 1, Counter::Invoice));
    });
    QSet<int> all;
    for (const QList<int> &list : numbers)
        for (int n : list)
            all.insert(n);
    EXPECT_EQ(all.size(), 2 * kPerWorkstation);
    EXPECT_EQ(db.scalar("select con_factuurnummer from constanten where con_bdr_id = 1").toInt(), 2 * kPerWorkstation);
}

TEST_P(ConstantsTest, InterleavedWorkstationsContinueEachOthersCount)
{
    Db other = db.clone();
    EXPECT_EQ(nextNumber(db, 1, Counter::Order), 1);
    EXPECT_EQ(nextNumber(other, 1, Counter::Order), 2);
    EXPECT_EQ(nextNumber(db, 1, Counter::Order), 3);
}

TEST_P(ConstantsTest, ComplaintCategoryIsStoredPerCompany)
{
    ComplaintCategory c = newComplaintCategory(4);
    EXPECT_EQ(c.klp_actief, 1);
    EXPECT_EQ(c.klp_bdr_id, 4);
    c.klp_id = 7;
    c.klp_omschrijving = "Te laat, 'echt'";
    c.klp_ontvanger = 12;
    storeComplaintCategory(db, c);
    c.klp_omschrijving = "Te laat";
    storeComplaintCategory(db, c);
    c.klp_bdr_id = 5;
    storeComplaintCategory(db, c);
    EXPECT_EQ(db.scalar("select count(*) from klachtenportaal").toInt(), 2);
    EXPECT_EQ(db.scalar("select klp_omschrijving from klachtenportaal where klp_bdr_id = 4").toString(), "Te laat");
}

INSTANTIATE_TEST_SUITE_P(Engines, ConstantsTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

struct CategoryCase {
    const char *name;
    int id;
    const char *description;
    int receiver;
    const char *message;
};
const CategoryCase kCategoryCases[] = {
    {"complete", 3, "Bejegening", 9, ""},
    {"id_zero", 0, "Bejegening", 9, "Voer een geldige ID in en probeer opnieuw"},
    {"id_zero_before_the_rest", 0, "", 0, "Voer een geldige ID in en probeer opnieuw"},
    {"no_description", 3, "", 9, "Voer een omschrijving in en probeer opnieuw"},
    {"no_receiver", 3, "Bejegening", 0, "Voer een geldige verantwoordelijke in en probeer opnieuw"},
};
class ComplaintCategoryCheck : public testing::TestWithParam<CategoryCase> {};
TEST_P(ComplaintCategoryCheck, RefusesWithTheFirstFault)
{
    const CategoryCase &c = GetParam();
    ComplaintCategory category = newComplaintCategory(1);
    category.klp_id = c.id;
    category.klp_omschrijving = c.description;
    category.klp_ontvanger = c.receiver;
    EXPECT_EQ(checkComplaintCategory(category), QString(c.message));
}
INSTANTIATE_TEST_SUITE_P(Constants, ComplaintCategoryCheck, testing::ValuesIn(kCategoryCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ConstantsRules, MapCentreUsesPointsWhateverTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    EXPECT_EQ(mapCentreText(52.37, 4.89), "52.37,4.89");
    EXPECT_EQ(mapCentreText(-33.5, 151.25), "-33.5,151.25");
    QLocale::setDefault(previous);
}

TEST(ConstantsRules, GaragePostcodeSplitsDigitsLettersAndParity)
{
    const GaragePostcode p = parseGaragePostcode("1234 ab", "12");
    EXPECT_TRUE(p.valid());
    EXPECT_EQ(p.digits, "1234");
    EXPECT_EQ(p.letters, "AB");
    EXPECT_TRUE(p.even());
    EXPECT_EQ(p.postcode(), "1234 AB");
    EXPECT_FALSE(parseGaragePostcode("1234 ab", "12a").valid());
    EXPECT_FALSE(parseGaragePostcode("1234 ab", "").valid());
    EXPECT_FALSE(parseGaragePostcode("1234", "12").valid());
    EXPECT_FALSE(parseGaragePostcode("", "12").valid());
    EXPECT_FALSE(parseGaragePostcode("1234 AB", "7").even());
}
