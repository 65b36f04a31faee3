// The ride request's commands without the form: swap, clear, alarm, colour, the pickers'
// take-overs, the refusal count and the block list.
#include "requestfixture.h"

#include <intake/request/formcommands.h>
#include <intake/request/ridechecks.h>

#include <gtest/gtest.h>

using namespace intake;

namespace {

RideValues twoPlaces()
{
    RideValues r;
    const QStringList pickup = {"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophpostcode",
                                "pla_ophstad",   "pla_oph_land",  "pla_oph_syn"};
    const QStringList destination = {"pla_besstraat",    "pla_bestnummer", "pla_bestnummertoe",
                                     "pla_bestpostcode", "pla_beststad",   "pla_best_land",
                                     "pla_bes_syn"};
    const QStringList a = {"Dam", "1", "a", "1012 JS", "Amsterdam", "NL", "Paleis"};
    const QStringList b = {"Grote Markt", "7", "", "2000", "Antwerpen", "BE", ""};
    for (int i = 0; i < pickup.size(); ++i) {
        r.insert(pickup[i], a[i]);
        r.insert(destination[i], b[i]);
    }
    r.insert("pla_oph_taxizone", 3);
    r.insert("pla_bes_taxizone", 0);
    r.insert("pla_zone_van", 11);
    r.insert("pla_zone_naar", 12);
    r.insert("pla_reiziger", 5);
    return r;
}

} // namespace

TEST(RideFormCommands, SwappingAddressesTwiceRestoresTheRideZonesIncluded)
{
    const RideValues original = twoPlaces();
    RideValues r = original;
    swapAddresses(r);
    EXPECT_EQ(textOf(r, "pla_ophstad"), "Antwerpen");
    EXPECT_EQ(textOf(r, "pla_besstraat"), "Dam");
    EXPECT_EQ(textOf(r, "pla_bestnummertoe"), "a");
    EXPECT_EQ(textOf(r, "pla_bes_syn"), "Paleis");
    EXPECT_EQ(textOf(r, "pla_oph_land"), "BE");
    EXPECT_EQ(intOf(r, "pla_bes_taxizone"), 3);
    EXPECT_EQ(intOf(r, "pla_zone_van"), 12);
    EXPECT_EQ(intOf(r, "pla_zone_naar"), 11);
    EXPECT_EQ(intOf(r, "pla_reiziger"), 5);
    swapAddresses(r);
    EXPECT_EQ(r, original);
}

TEST(RideFormCommands, ClearingSetsNumbersToZeroTextsEmptyAndMomentsEmpty)
{
    RideValues r;
    r.insert("pla_planning", 7);
    r.insert("pla_planning_kavri", 12);
    r.insert("pla_planning_chauffeur", 44);
    r.insert("pla_begeleider", 3);
    r.insert("pla_filter", "A");
    r.insert("pla_tijdstip_toewijzer", QDateTime(QDate(2025, 3, 10), QTime(9, 50)));
    r.insert("pla_eta", QDateTime(QDate(2025, 3, 10), QTime(9, 55)));
    clearColumns(r, kPlannedVehicleColumns + QStringList{"pla_filter", "pla_tijdstip_toewijzer", "pla_eta"});
    for (const char *c : {"pla_planning", "pla_planning_kavri", "pla_planning_chauffeur", "pla_begeleider"})
        EXPECT_EQ(r.value(c), QVariant(0)) << c;
    EXPECT_EQ(r.value("pla_filter"), QVariant(QString()));
    for (const char *c : {"pla_tijdstip_toewijzer", "pla_eta"}) {
        EXPECT_TRUE(r.value(c).isNull()) << c;
        EXPECT_EQ(r.value(c).typeId(), QMetaType::QDateTime) << c;
    }
}

TEST(RideFormCommands, TheAlarmFallsBeforeOrAfterThePickupMoment)
{
    RideValues r;
    r.insert("pla_datum", QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
    r.insert("pla_tijdstip", QDateTime(QDate(1899, 12, 30), QTime(0, 10)));
    r.insert("pla_alarm_minuten", 30);
    r.insert("pla_alarm_trigger", 0);
    putAlarmMoment(r);
    // Before: across midnight to the day before.
    EXPECT_EQ(momentOf(r, "pla_tijdstip_toewijzer"), QDateTime(QDate(2025, 3, 9), QTime(23, 40)));
    EXPECT_EQ(momentOf(r, "pla_tijdstip_aanrijden"), QDateTime(QDate(2025, 3, 9), QTime(23, 40)));
    r.insert("pla_alarm_trigger", 1);
    putAlarmMoment(r);
    EXPECT_EQ(momentOf(r, "pla_tijdstip_toewijzer"), QDateTime(QDate(2025, 3, 10), QTime(0, 40)));
}

TEST(RideFormCommands, QuarterBlocksAndColours)
{
    const std::pair<QTime, int> blocks[] = {{QTime(10, 0), 1},     {QTime(10, 14, 59), 1}, {QTime(10, 15), 2},
                                            {QTime(10, 29), 2},    {QTime(10, 30), 3},     {QTime(10, 45), 4},
                                            {QTime(23, 59, 59), 4}};
    for (const auto &[time, block] : blocks)
        EXPECT_EQ(quarterBlock(time), block) << time.toString().toStdString();
    EXPECT_EQ(rideColour(QColor(255, 0, 16)), "ff0010");
    EXPECT_EQ(rideColour(QColor(0xAB, 0xCD, 0xEF)), "abcdef");
}

TEST(RideFormCommands, TheTakeOversFillTheAddressTheCursorWasIn)
{
    RideValues r = twoPlaces();
    r.insert("pla_opmerking", QString(48, QLatin1Char('x')));
    putFixedAddress(r, true,
                    {{"vas_id", 9},
                     {"vas_straat", "Schiphol Boulevard"},
                     {"vas_nummer", "1"},
                     {"vas_postcode", "1118 BG"},
                     {"vas_stad", "Schiphol"},
                     {"vas_land", "NL"},
                     {"vas_zone", 40},
                     {"vas_taxizone", 2},
                     {"vas_opmerking", "Luchthaven"}});
    EXPECT_EQ(textOf(r, "pla_besstraat"), "Schiphol Boulevard");
    EXPECT_EQ(textOf(r, "pla_bes_syn"), "Luchthaven");
    EXPECT_EQ(intOf(r, "pla_zone_naar"), 40);
    EXPECT_EQ(intOf(r, "pla_vast_best_id"), 9);
    EXPECT_EQ(textOf(r, "pla_ophstraat"), "Dam"); // the pickup stays
    EXPECT_EQ(textOf(r, "pla_opmerking"), QString(48, QLatin1Char('x')) + "*Luchthaven");
    // The save keeps the first 50 characters of the driver's remark.
    BeforePostInputs in;
    in.now = QDateTime(QDate(2025, 3, 10), QTime(9, 0));
    r.insert("pla_tarief_bedrijf", 1);
    r.insert("pla_soortvervoer", "P");
    checkBeforePost(r, in);
    EXPECT_EQ(textOf(r, "pla_opmerking"), QString(48, QLatin1Char('x')) + "*L");

    clearSynonym(r, true);
    EXPECT_EQ(textOf(r, "pla_bes_syn"), "");
    EXPECT_EQ(intOf(r, "pla_vast_best_id"), 0);

    putDebtorAddress(r, false,
                     {{"adr_straat", "Kerkstraat"},
                      {"adr_huisnummer", "4"},
                      {"adr_stad", "Utrecht"},
                      {"adr_land", "NL"},
                      {"adr_telefoon", "030-111"},
                      {"adr_gsm", "06-222"}});
    EXPECT_EQ(textOf(r, "pla_ophstraat"), "Kerkstraat");
    EXPECT_EQ(textOf(r, "pla_ophnummertoe"), "");
    EXPECT_EQ(textOf(r, "pla_oph_syn"), "");
    EXPECT_EQ(intOf(r, "pla_zone_van"), 0);
    EXPECT_EQ(intOf(r, "pla_oph_taxizone"), 0);
    EXPECT_EQ(textOf(r, "pla_telefoon"), "030-111");
    EXPECT_EQ(textOf(r, "pla_smsnummer"), "06-222");

    putAuthorisationAddress(r, true,
                            {{"apm_straat", "Ziekenhuislaan"},
                             {"apm_stad", "Utrecht"},
                             {"apm_poi", "UMC"},
                             {"apm_municipality", "Utrecht"},
                             {"apm_region", "Midden"}});
    EXPECT_EQ(textOf(r, "pla_best_land"), "NL"); // no country given
    EXPECT_EQ(textOf(r, "pla_bes_syn"), "UMC");
    EXPECT_EQ(textOf(r, "pla_toregion"), "Midden");

    putContact(r, {"Anna de Vries", "020-1", "06-9", "anna@example.org", "K12", {}});
    EXPECT_EQ(textOf(r, "pla_telefoon"), "06-9"); // the mobile
    EXPECT_EQ(textOf(r, "pla_referentie"), "K12");
}

TEST(RideFormCommands, AStandardRemarkIsAddedToTheText)
{
    RideValues r;
    putStandardRemark(r, "Rolstoel meenemen");
    EXPECT_EQ(textOf(r, "pla_tekst"), "Rolstoel meenemen");
    putStandardRemark(r, "Bellen bij aankomst");
    EXPECT_EQ(textOf(r, "pla_tekst"), "Rolstoel meenemen - Bellen bij aankomst");
}

TEST(RideFormCommands, EachTransportKindShowsItsOwnPage)
{
    EXPECT_EQ(tabOfTransportKind("K"), "Pakketdienst");
    EXPECT_EQ(tabOfTransportKind("Z"), "Zorgvervoer");
    EXPECT_EQ(tabOfTransportKind("L"), "Luchthavenvervoer");
    EXPECT_EQ(tabOfTransportKind("T"), "Treintaxi");
    EXPECT_EQ(tabOfTransportKind("C"), "Collectief vervoer");
    EXPECT_EQ(tabOfTransportKind("P"), "");
    EXPECT_TRUE(seatTransportEnabled("S", false));
    EXPECT_FALSE(seatTransportEnabled("S", true));
    EXPECT_FALSE(seatTransportEnabled("#", false));
}

class RideFormStoreTest : public RequestTest {};

TEST_P(RideFormStoreTest, ARefusalIsCountedInItsQuarterWithLogCode99)
{
    recordRefusal(db(), program.company(), program.user(), QDateTime(QDate(2025, 3, 10), QTime(10, 30)));
    recordRefusal(db(), program.company(), program.user(), QDateTime(QDate(2025, 3, 10), QTime(10, 29, 59)));
    QSqlQuery q =
        db().exec("select wei_bdr_id, wei_gebruiker, wei_jaar, wei_maand, wei_dag, wei_uur, wei_minutenblok,"
                  " wei_reden from weigeringen order by wei_minutenblok");
    QList<int> blocks;
    while (q.next()) {
        EXPECT_EQ(q.value(0).toInt(), program.company());
        EXPECT_EQ(q.value(1).toInt(), program.user());
        EXPECT_EQ(q.value(2).toInt() * 10000 + q.value(3).toInt() * 100 + q.value(4).toInt(), 20250310);
        EXPECT_EQ(q.value(5).toInt(), 10);
        EXPECT_EQ(q.value(7).toString(), "");
        blocks << q.value(6).toInt();
    }
    EXPECT_EQ(blocks, (QList<int>{2, 3}));
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_code = 99 and tra_rit = 0").toInt(), 2);
}

TEST_P(RideFormStoreTest, TheBlockListKeepsTheReasonAsTyped)
{
    blockRequester(db(), "Spam'); delete from planning; --", "  192.168.1.20  ");
    QSqlQuery q = db().exec("select zwa_reden, zwa_sleutel from zwartelijst");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Spam'); delete from planning; --");
    EXPECT_EQ(q.value(1).toString(), "192.168.1.20");
}

TEST_P(RideFormStoreTest, TheAttentionNoteOfTheCompanysDebtorIsRemoved)
{
    const int debtor = addDebtor("Jansen", "Dam");
    clearAttention(db(), program.company() + 1, debtor); // another company's: untouched
    EXPECT_EQ(
        db().scalar("select rei_aandacht from reizigers where rei_id = :r", {{":r", debtor}}).toString(),
        "Slechthorend");
    clearAttention(db(), program.company(), debtor);
    EXPECT_EQ(
        db().scalar("select rei_aandacht from reizigers where rei_id = :r", {{":r", debtor}}).toString(), "");
}

TEST_P(RideFormStoreTest, TheListsHoldTheCompanysActiveRows)
{
    db().exec(
        "insert into opmerkingen (opm_omschrijving, opm_tekst) values ('Rolstoel', 'Rolstoel meenemen')");
    const QList<ListItem> remarks = standardRemarks(db());
    ASSERT_EQ(remarks.size(), 1);
    EXPECT_EQ(remarks[0].text, "Rolstoel");
    EXPECT_EQ(remarks[0].extra.toString(), "Rolstoel meenemen");

    const int debtor = addDebtor("Jansen", "Dam");
    db().exec(
        "insert into adressen (adr_rei_id, adr_straat, adr_stad, adr_actief) values (:r, 'Oud', 'Delft', 0),"
        " (:r, 'Achterweg', 'Delft', 1)",
        {{":r", debtor}});
    const QList<QVariantMap> addresses = debtorAddresses(db(), program.company(), debtor);
    ASSERT_EQ(addresses.size(), 2);
    EXPECT_EQ(addresses[0].value("adr_straat").toString(), "Achterweg");
    EXPECT_EQ(addresses[1].value("adr_straat").toString(), "Dam");
    EXPECT_TRUE(debtorAddresses(db(), program.company() + 1, debtor).isEmpty());
    const int department = int(db().insert(
        "insert into afdelingenperdebiteur (apd_rei_id, apd_code, apd_osmchrijving) values (:r, 'K12', 'Inkoop')"
        " returning apd_id",
        {{":r", debtor}}));
    db().exec("insert into contactenperreiziger (cpr_rei_id, cpr_voornaam, cpr_tussenvoegsel, cpr_naam, cpr_mobiel,"
              " cpr_email, cpr_afdeling) values (:r, 'Anna', 'de', 'Vries', '06-9', 'anna@example.org', :a),"
              " (:r, 'Piet', '', 'Bakker', '', '', 0)",
              {{":r", debtor}, {":a", department}});
    const QList<DebtorContact> contacts = debtorContacts(db(), program.company(), debtor);
    ASSERT_EQ(contacts.size(), 2);
    EXPECT_EQ(contacts.at(0).naam, "Piet Bakker");   // no infix: no double blank
    EXPECT_EQ(contacts.at(1).naam, "Anna de Vries");
    EXPECT_EQ(contacts.at(1).afdeling, "K12");
    EXPECT_TRUE(debtorContacts(db(), program.company() + 1, debtor).isEmpty());

    db().exec("insert into stations (nss_code, nss_omschrijving, nss_actief, nss_bdr_id) values"
              " ('UT', 'Utrecht', 1, :c), ('OUD', 'Oud station', 0, :c), ('AMS', 'Amsterdam', 1, :o)",
              {{":c", program.company()}, {":o", program.company() + 1}});
    const QList<ListItem> stations = codeTable(db(), "stations", "nss_code", "nss_omschrijving", "nss_bdr_id",
                                               program.company(), "nss_actief");
    ASSERT_EQ(stations.size(), 1);
    EXPECT_EQ(stations[0].key.toString(), "UT");
    // A code table the program does not install (yet) gives an empty list, no error.
    EXPECT_TRUE(codeTable(db(), "geentabel", "a", "b").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, RideFormStoreTest, testsupport::engines(), testsupport::engineName);
