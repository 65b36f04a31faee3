#include "routefixture.h"

#include <baseroutes/places/frmDagbestedingen.h>
#include <baseroutes/places/frmLocaties.h>
#include <baseroutes/places/frmOpdrachtgevers.h>
#include <baseroutes/places/frmSchoolVakanties.h>
#include <baseroutes/places/frmWoonhuizen.h>
#include <baseroutes/places/frmWoonhuizentijden.h>

#include <shell/host/ownerservices.h>
#include <shell/host/session.h>

#include <platform/procedures.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace baseroutes;
using platform::Button;

// ---- the postcode and house-number look-up ------------------------------------------------------

struct PostcodeCase {
    const char *name, *postcode, *number;
    const char *digits, *letters;
    int houseNumber;
    bool valid;
};
const PostcodeCase kPostcodeCases[] = {
    {"lower_case_with_blank_and_addition", "1234 ab", "12a", "1234", "AB", 12, true},
    {"blanks_around_the_number", " 1234AB ", "  7 ", "1234", "AB", 7, true},
    {"four_characters_only", "1234", "12", "1234", "", 12, false},
    {"house_number_zero", "1234AB", "0", "1234", "AB", 0, false},
    {"house_number_starts_with_a_letter", "1234AB", "a12", "1234", "AB", 0, false},
};
class PlacePostcodeParse : public testing::TestWithParam<PostcodeCase> {};
TEST_P(PlacePostcodeParse, SplitsDigitsLettersAndNumber)
{
    const PostcodeCase &c = GetParam();
    const PlacePostcode p = parsePlacePostcode(QString::fromUtf8(c.postcode), QString::fromUtf8(c.number));
    EXPECT_EQ(p.digits, c.digits);
    EXPECT_EQ(p.letters, c.letters);
    EXPECT_EQ(p.number, c.houseNumber);
    EXPECT_EQ(p.valid(), c.valid);
}
INSTANTIATE_TEST_SUITE_P(Places, PlacePostcodeParse, testing::ValuesIn(kPostcodeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlaceChecks, RefusalsComeInTheirOrder)
{
    // A new location without client and name names the client only.
    EXPECT_EQ(locationRefusal(newLocationRow(1))->text, "Voer een geldige opdrachtgever in en probeer opnieuw");
    EXPECT_EQ(locationRefusal({{"sch_opd_id", 3}, {"sch_naam", " "}})->text, "Voer een naam locatie in en probeer opnieuw");
    EXPECT_FALSE(locationRefusal({{"sch_opd_id", 3}, {"sch_naam", "School"}}));
    EXPECT_EQ(clientRefusal({{"opd_naam", "Gemeente"}, {"opd_rei_id", 0}})->text,
              "Selecteer een betalende instantie voor deze opdrachtgever");

    QVariantMap place = newPlaceRow(1);
    const QStringList expected{"Voer geldige omschrijving in en probeer opnieuw",
                               "Voer een geldige locatie sleutel in en probeer opnieuw",
                               "Voer geldige straat in en probeer opnieuw", "Voer geldige stad in en probeer opnieuw",
                               "Voer geldige locatie soort in en probeer opnieuw"};
    const QList<QPair<QString, QVariant>> fills{{"loc_omschrijving", "De Linde"}, {"loc_locatieid", 12},
                                                {"loc_straat", "Lindelaan"}, {"loc_stad", "Utrecht"},
                                                {"loc_locatiesoortid", "wo"}};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(placeRefusal(place)->text, expected[i]);
        place.insert(fills[i].first, fills[i].second);
    }
    EXPECT_FALSE(placeRefusal(place));

    const QVariantMap link = newPlaceLinkRow(5, QDate(2026, 12, 15));
    EXPECT_EQ(link.value("wor_einde").toDate(), QDate(2027, 1, 14));
    EXPECT_EQ(link.value("wor_actief").toInt(), 1);
    EXPECT_EQ(placeLinkRefusal(link)->text, "Voer een geldige locatie in en probeer opnieuw");
    EXPECT_EQ(placeLinkRefusal(link)->kind, platform::MessageKind::Information);
    EXPECT_EQ(newPlaceTimeRow(4).value("wot_einde").toInt(), 2359);
}

class PlacesTest : public RouteTest {
protected:
    int addClient(const QString &name, int active = 1)
    {
        return int(db().insert("insert into opdrachtgevers (opd_naam, opd_bdr_id, opd_actief, opd_rei_id) values (:n, :c, :a, 1)"
                               " returning opd_id",
                               {{":n", name}, {":c", company()}, {":a", active}}));
    }
    int addSchool(int opd, const QString &name, int active = 1)
    {
        return int(db().insert("insert into locaties (sch_naam, sch_opd_id, sch_stad, sch_actief, sch_xmltag) values"
                               " (:n, :o, 'Utrecht', :a, :c) returning sch_id",
                               {{":n", name}, {":o", opd}, {":a", active}, {":c", company()}}));
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, PlacesTest, testsupport::engines(), testsupport::engineName);

TEST_P(PlacesTest, PostcodeLookUpAsksTheRegisterFirstThenTheServiceWhenOnline)
{
    // The street register of the look-ups' owner knows 1234 AB 2-20; the service knows the rest.
    shell::OwnerServices &o = shell::owners();
    const auto savedStreets = o.streetByPostcode;
    const auto savedService = o.postcodeService;
    QStringList registerAsked;
    o.streetByPostcode = [&](platform::Db &, const QString &digits, const QString &letters,
                             int number) -> std::optional<shell::StreetFound> {
        registerAsked << digits + letters + QString::number(number);
        if (number % 2 == 0 && number <= 20)
            return shell::StreetFound{QStringLiteral("Evenstraat"), QStringLiteral("Utrecht")};
        return std::nullopt;
    };
    QString asked;
    bool oddAsked = false;
    o.postcodeService = [&](QWidget *, const QString &postcode, bool odd) {
        asked = postcode;
        oddAsked = odd;
        return shell::PostcodeAnswer{true, QStringLiteral("Dienstweg"), QStringLiteral("Zeist")};
    };
    const bool wasOnline = shell::session().Zorvan.Online;
    shell::session().Zorvan.Online = true;
    const auto found = lookupPlaceAddress(nullptr, db(), parsePlacePostcode("1234 ab", "12a"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->postcode, "1234 AB");
    EXPECT_EQ(found->street, "Evenstraat");
    EXPECT_EQ(registerAsked, QStringList{"1234AB12"});
    EXPECT_TRUE(asked.isEmpty());

    const auto online = lookupPlaceAddress(nullptr, db(), parsePlacePostcode("1234AB", "41"));
    shell::session().Zorvan.Online = false;
    EXPECT_EQ(asked, "1234AB41");
    asked.clear();
    const auto offline = lookupPlaceAddress(nullptr, db(), parsePlacePostcode("1234AB", "41"));
    shell::session().Zorvan.Online = wasOnline;
    o.streetByPostcode = savedStreets;
    o.postcodeService = savedService;
    ASSERT_TRUE(online);
    EXPECT_TRUE(oddAsked);
    EXPECT_EQ(online->postcode, "1234 AB");
    EXPECT_EQ(online->city, "Zeist");
    EXPECT_EQ(online->street, "Dienstweg");
    EXPECT_FALSE(offline);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_P(PlacesTest, TravellersOfALocationFollowTheChosenDaysLocationAndTheCompany)
{
    const int school = addLocation("School");
    const int other = addLocation("Sportschool");
    const int route = addRoute({}, school);
    const int jan = addTraveller(db(), company(), route, newTraveller("Jan", "Straat 3"), std::nullopt).verId;
    ASSERT_NE(jan, 0);
    // On Tuesday Jan goes to the other location.
    db().exec("update vervoer set ver_actief = 1, ver_di_locatie = :o where ver_id = :v", {{":o", other}, {":v", jan}});
    const auto names = [&](int sch, int day) {
        const platform::RecordSet r = travellersOfLocation(db(), company(), sch, day);
        QStringList out;
        for (int i = 0; i < r.rows.size(); ++i)
            out << r.value(i, "rei_zoeknaam").toString();
        return out;
    };
    EXPECT_EQ(names(school, 0).size(), 1);
    EXPECT_TRUE(names(school, 1).isEmpty());
    EXPECT_EQ(names(other, 1).size(), 1);
    // Another company sees nobody of this one.
    EXPECT_TRUE(travellersOfLocation(db(), program.addCompany("Ander"), school, 0).rows.isEmpty());
}

TEST_P(PlacesTest, HolidaysAreAddedToTheListedLocations)
{
    const int gemeente = addClient("Gemeente");
    const int school = addSchool(gemeente, "Basisschool");
    const int sport = addSchool(gemeente, "Sportschool");
    addSchool(gemeente, "Gesloten school", 0);
    const int provincie = addClient("Provincie");
    const int college = addSchool(provincie, "College");
    addClient("Slapend", 0);
    TFSchoolVakanties page(db(), company());
    ASSERT_EQ(page.Opdrachtgevers->rowCount(), 2);   // active clients only
    page.Opdrachtgevers->setCurrentCell(0, 0);
    ASSERT_EQ(page.Locaties->rowCount(), 2);         // active locations only
    const auto holidays = [&](int sch) {
        return count("select count(*) from vakanties where vak_sch_id = :s and vak_xmltag = :c and vak_actief = 1",
                     {{":s", sch}, {":c", company()}});
    };

    // The checks come before any row.
    page.ToevoegenOpdrachtgever();
    EXPECT_EQ(program.prompts.lastText(), "Voer een omschrijving in voor de vakantie periode");
    page.edtOmschrijving->setText("Kerstvakantie");
    page.edtStart->setFieldValue(QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
    page.edtEinde->setFieldValue(QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    page.ToevoegenOpdrachtgever();
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige periode in voor de vakantie");
    page.edtEinde->setFieldValue(QDateTime(QDate(2027, 1, 2), QTime(0, 0)));
    program.prompts.answers = {Button::No};
    page.ToevoegenOpdrachtgever();
    EXPECT_EQ(program.prompts.lastText(), kAddHolidayQuestion);
    EXPECT_EQ(holidays(school), 0);

    // The location filter narrows the action; adding twice gives two rows.
    page.FilterLocatie->setChecked(true);
    page.edtLocatie->setText("sport");
    page.Herladen();
    ASSERT_EQ(page.Locaties->rowCount(), 1);
    program.prompts.answers = {Button::Yes, Button::Yes};
    page.ToevoegenOpdrachtgever();
    page.ToevoegenOpdrachtgever();
    EXPECT_EQ(holidays(sport), 2);
    EXPECT_EQ(holidays(school), 0);

    page.FilterLocatie->setChecked(false);
    page.Herladen();
    program.prompts.answers = {Button::Yes};
    page.ToevoegenAlleOpdrachtgevers();
    EXPECT_EQ(holidays(school), 1);
    EXPECT_EQ(holidays(sport), 3);
    EXPECT_EQ(holidays(college), 1);
    EXPECT_EQ(count("select count(*) from vakanties"), 5);
    EXPECT_EQ(db().scalar("select vak_einde from vakanties where vak_sch_id = :s", {{":s", college}}).toDate(),
              QDate(2027, 1, 2));

    // A client filter with a quote is only a text to look for.
    page.FilterOpdrachtgever->setChecked(true);
    page.edtOpdrachtgever->setText("x' or '1'='1");
    page.Herladen();
    EXPECT_EQ(page.Opdrachtgevers->rowCount(), 0);
}

TEST_P(PlacesTest, ANewHolidayIsASchoolHolidayOfToday)
{
    addSchool(addClient("Gemeente"), "Basisschool");
    TFSchoolVakanties page(db(), company());
    ASSERT_TRUE(page.insertRow());
    ASSERT_TRUE(page.post());
    const QVariantMap row = page.currentRow();
    EXPECT_EQ(row.value("vak_omschrijving").toString(), "Schoolvakantie");
    EXPECT_EQ(row.value("vak_start").toDate(), QDate::currentDate());
    EXPECT_EQ(row.value("vak_einde").toDate(), QDate::currentDate());
    EXPECT_EQ(page.xvak, page.currentKey().toInt());
}

TEST_P(PlacesTest, ClientsAndLocationsNeedTheirLinks)
{
    TFOpdrachtgevers clients(db(), company());
    ASSERT_TRUE(clients.insertRow());
    platform::setEditorValue(clients.editor("opd_naam"), "Gemeente");
    EXPECT_FALSE(clients.post());
    EXPECT_EQ(program.prompts.lastText(), "Selecteer een betalende instantie voor deze opdrachtgever");
    const int debtor = newTraveller("Zorgkantoor", "Kantoorweg 1");
    program.prompts.itemAnswers = {db().scalar("select rei_zoeknaam from reizigers where rei_id = :r", {{":r", debtor}}).toString()};
    clients.SelecteerBetalende();
    ASSERT_TRUE(clients.post());
    EXPECT_EQ(count("select count(*) from opdrachtgevers where opd_rei_id = :r and opd_bdr_id = :c",
                    {{":r", debtor}, {":c", company()}}),
              1);

    TFLocaties locations(db(), company());
    ASSERT_TRUE(locations.insertRow());
    EXPECT_FALSE(locations.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige opdrachtgever in en probeer opnieuw");
}

TEST_P(PlacesTest, PlacesAndTheirTravellers)
{
    db().exec("insert into locatiesoorten (los_id, los_omschrijving, los_bdr_id) values ('wo', 'Woonhuis', :c)",
              {{":c", company()}});
    TFWoonhuizen places(db(), company());
    ASSERT_TRUE(places.insertRow());
    EXPECT_FALSE(places.BtnTijden->isEnabled());
    EXPECT_FALSE(places.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer geldige omschrijving in en probeer opnieuw");
    places.Kaart();
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldig adres in");
    for (const auto &[column, value] : QList<QPair<QString, QVariant>>{{"loc_omschrijving", "De Linde"},
                                                                         {"loc_locatieid", 12}, {"loc_straat", "Lindelaan"},
                                                                         {"loc_stad", "Utrecht"}, {"loc_locatiesoortid", "wo"}})
        platform::setEditorValue(places.editor(column), value);
    ASSERT_TRUE(places.post());
    EXPECT_TRUE(places.BtnTijden->isEnabled());
    const int place = places.currentKey().toInt();
    EXPECT_EQ(places.currentRow().value("loc_land").toString(), "NL");

    // "Tijden": the place's own different times, kept apart from another place's.
    db().exec("insert into woonhuizentijden (wot_loc_id, wot_start, wot_einde) values (:l, 700, 900)", {{":l", place + 1}});
    QString caption;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        ASSERT_NE(FWoonhuizentijden.data(), nullptr);
        EXPECT_EQ(FWoonhuizentijden->rowCount(), 0);
        ASSERT_TRUE(FWoonhuizentijden->insertRow());
        platform::setEditorValue(FWoonhuizentijden->editor("wot_start"), 800);
        platform::setEditorValue(FWoonhuizentijden->editor("wot_einde"), 1600);
        EXPECT_TRUE(FWoonhuizentijden->post());
        EXPECT_EQ(FWoonhuizentijden->rowCount(), 1);
        dialog->findChild<QPushButton *>("BtnSluit")->click();
    });
    places.Tijden();
    EXPECT_EQ(caption, "Afwijkende tijden locaties");
    EXPECT_EQ(count("select count(*) from woonhuizentijden where wot_loc_id = :l and wot_start = 800 and wot_einde = 1600",
                    {{":l", place}}),
              1);

    const int traveller = newTraveller("Jan", "Straat 3");
    TFDagbestedingen links(db(), company(), traveller);
    ASSERT_TRUE(links.insertRow());
    EXPECT_FALSE(links.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige locatie in en probeer opnieuw");
    platform::setEditorValue(links.editor("wor_loc_id"), place);
    ASSERT_TRUE(links.post());
    ASSERT_EQ(links.rowCount(), 1);
    EXPECT_EQ(links.model()->data(links.model()->index(0, 1)).toString(), "De Linde");
    // Deleting a link asks nothing; deleting the place asks and leaves its links.
    const size_t asked = program.prompts.messages.size();
    links.deleteRow();
    EXPECT_EQ(program.prompts.messages.size(), asked);
    EXPECT_EQ(links.rowCount(), 0);
    db().exec("insert into woonhuizenreizigers (wor_rei_id, wor_loc_id) values (:r, :l)", {{":r", traveller}, {":l", place}});
    program.prompts.answers = {Button::Yes};
    places.deleteRow();
    EXPECT_EQ(program.prompts.lastText(), kDeletePlaceQuestion);
    EXPECT_EQ(count("select count(*) from woonhuizen"), 0);
    EXPECT_EQ(count("select count(*) from woonhuizenreizigers"), 1);
}

TEST_P(PlacesTest, ATravellerLeavesTheBaseRoutes)
{
    const int first = addRoute();
    const int second = addRoute();
    const int jan = newTraveller("Jan", "Straat 3");
    const int piet = newTraveller("Piet", "Straat 5");
    for (const int route : {first, second})
        addTraveller(db(), company(), route, jan, std::nullopt);
    addTraveller(db(), company(), first, piet, std::nullopt);
    ASSERT_FALSE(switchRouteOn(db(), company(), first));
    db().exec("update roosters set roo_wijziging = 0");
    const auto value = [&](int route, const char *column) { return routeValue(route, QString::fromUtf8(column)).toInt(); };

    // Another company's call leaves the routes alone.
    const QVariantMap foreign{{"reiziger", jan}, {"verwijderen", 1}, {"hernormeren", 1}, {"uitschakelen", 1},
                              {"bedrijf", company() + 1000}, {"gebruiker", program.user()}};
    EXPECT_EQ(platform::callProcedure(db(), "PROC_OVERLEDEN_BASISROUTES", foreign).toInt(), 0);
    EXPECT_EQ(value(first, "roo_actief"), 1);

    // Only re-norming: the routes are marked, the traveller stays.
    QVariantMap args{{"reiziger", jan}, {"verwijderen", 0}, {"hernormeren", 1}, {"uitschakelen", 0},
                     {"bedrijf", company()}, {"gebruiker", program.user()}};
    EXPECT_EQ(platform::callProcedure(db(), "PROC_OVERLEDEN_BASISROUTES", args).toInt(), 2);
    EXPECT_EQ(value(first, "roo_wijziging"), 1);
    EXPECT_EQ(value(second, "roo_wijziging"), 1);
    EXPECT_EQ(count("select count(*) from vervoer where ver_rei_id = :r", {{":r", jan}}), 2);
    EXPECT_EQ(value(first, "roo_actief"), 1);

    args["verwijderen"] = 1;
    args["hernormeren"] = 0;
    args["uitschakelen"] = 1;
    platform::callProcedure(db(), "PROC_OVERLEDEN_BASISROUTES", args);
    EXPECT_EQ(count("select count(*) from vervoer where ver_rei_id = :r", {{":r", jan}}), 0);
    EXPECT_EQ(count("select count(*) from vervoer where ver_rei_id = :r", {{":r", piet}}), 1);
    EXPECT_EQ(value(first, "roo_actief"), 0);
    EXPECT_EQ(count("select count(*) from planning where pla_rooster = :r and pla_status = 'W'", {{":r", first}}), 0);
}

// ---- planning travellers into routes -------------------------------------------------------------

#include <baseroutes/travellers/frmSchoolRoosterInplannen.h>
#include <baseroutes/travellers/frminstellingenPerReiziger.h>
#include <baseroutes/travellers/frmTravellerPages.h>

#include <QLabel>
#include <QTabBar>
#include <QTableView>

class PlanningTest : public RouteTest {
protected:
    void SetUp() override
    {
        db().exec("update constanten set con_groepsvervoer = 'S' where con_bdr_id = :c", {{":c", company()}});
    }
    void combinable(int rei) { db().exec("update vervoersvormenperdebiteur set vpd_combineren = 1 where vpd_rei_id = :r", {{":r", rei}}); }
    int addAddress(int rei, const QString &street)
    {
        return int(db().insert("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_stad, adr_actief) values"
                               " (:r, :s, '9', 'Zeist', 1) returning adr_id",
                               {{":r", rei}, {":s", street}}));
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, PlanningTest, testsupport::engines(), testsupport::engineName);

TEST_P(PlanningTest, ATravellerIsPlannedIntoAFurtherRouteAndTakenOutAgain)
{
    const int route = addRoute({{"roo_omschrijving", "Ochtendroute"}});
    const int jan = newTraveller("Jan", "Straat 3");
    combinable(jan);
    newTraveller("Piet", "Straat 5");   // group transport, but not combinable: not listed
    db().exec("update roosters set roo_wijziging = 0");

    TFSchoolRoosterInplannen screen(db(), company());
    ASSERT_EQ(screen.Reizigers->rowCount(), 1);
    EXPECT_EQ(screen.currentTraveller(), jan);
    EXPECT_EQ(screen.Routes->rowCount(), 0);

    program.prompts.itemAnswers = {QStringLiteral("Ochtendroute")};
    screen.NieuweRoute();
    ASSERT_TRUE(screen.inserting());
    EXPECT_FALSE(screen.Pages->editor("ver_actief")->isEnabled());
    ASSERT_TRUE(screen.Opslaan());
    ASSERT_EQ(screen.Routes->rowCount(), 1);
    const int row = screen.currentRouteRow();
    const QVariantMap stored = *readTravellerRow(db(), company(), row);
    EXPECT_EQ(stored.value("ver_actief").toInt(), 0);
    EXPECT_EQ(stored.value("ver_ma").toInt(), 1);
    EXPECT_EQ(stored.value("ver_ma_locatie").toInt(), routeValue(route, "roo_sch_id").toInt());
    EXPECT_EQ(stored.value("ver_einde").toDate(), today().addDays(365));
    EXPECT_EQ(routeValue(route, "roo_wijziging").toInt(), 1);

    // A second row for the same route is allowed; editing switches it on.
    platform::setEditorValue(screen.Pages->editor("ver_actief"), 1);
    ASSERT_TRUE(screen.Opslaan());
    EXPECT_EQ(readTravellerRow(db(), company(), row)->value("ver_actief").toInt(), 1);

    db().exec("update roosters set roo_wijziging = 0");
    program.prompts.answers = {Button::Yes};
    screen.RouteVerwijderen();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u het rooster OCHTENDROUTE te verwijderen?");
    EXPECT_EQ(screen.Routes->rowCount(), 0);
    EXPECT_EQ(routeValue(route, "roo_wijziging").toInt(), 1);
}

TEST_P(PlanningTest, AddingToGroupTransport)
{
    const int jan = newTraveller("Jan", "Straat 3", false);
    EXPECT_EQ(addToGroupTransport(db(), company(), jan), GroupTransportAdd::Added);
    EXPECT_EQ(count("select count(*) from vervoersvormenperdebiteur where vpd_rei_id = :r and vpd_vor_id = 'S'"
                    " and vpd_combineren = 1 and vpd_actief = 1 and vpd_wso_id = 'B'",
                    {{":r", jan}}),
              1);
    EXPECT_EQ(plannedTravellers(db(), company()).rows.size(), 1);
    EXPECT_EQ(addToGroupTransport(db(), company(), jan), GroupTransportAdd::AlreadyListed);
    const int homeless = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_actief) values (:c, 'Kees', 1)"
                                         " returning rei_id",
                                         {{":c", company()}}));
    EXPECT_EQ(addToGroupTransport(db(), company(), homeless), GroupTransportAdd::NoPrimaryAddress);
    // Another company's traveller cannot be added here.
    EXPECT_EQ(addToGroupTransport(db(), program.addCompany("Ander"), jan), GroupTransportAdd::NoPrimaryAddress);
}

TEST_P(PlanningTest, SettingsPerTravellerChooseWeekdayAddressesAndSaveOnClose)
{
    const int school = addLocation("School");
    const int route = addRoute({}, school);
    const int jan = newTraveller("Jan", "Straat 3");
    const int ver = addTraveller(db(), company(), route, jan, std::nullopt).verId;
    const int other = addAddress(jan, "Oma's laan");
    db().exec("update vervoer set ver_di_adres = :a where ver_id = :v", {{":a", other}, {":v", ver}});
    db().exec("update roosters set roo_wijziging = 0");

    TFinstellingenPerReiziger dialog(db(), company());
    ASSERT_TRUE(dialog.open(route, jan));
    EXPECT_FALSE(dialog.Pages->AddressLamps[0]->property("lit").toBool());
    EXPECT_TRUE(dialog.Pages->AddressLamps[1]->property("lit").toBool());
    EXPECT_FALSE(dialog.Pages->LocationLamps[0]->property("lit").toBool());

    // Stopping the look-up changes nothing; a choice changes the column but not the lamp.
    program.prompts.itemAnswers = {std::nullopt};
    dialog.Pages->chooseAddress(2);
    EXPECT_FALSE(dialog.Pages->edited());
    const QString otherText = db().scalar("select adr_zoeker from adressen where adr_id = :a", {{":a", other}}).toString();
    program.prompts.itemAnswers = {otherText};
    dialog.Pages->chooseAddress(2);
    EXPECT_EQ(program.prompts.items.back().prompt, "Selecteer de straat");
    EXPECT_FALSE(dialog.Pages->AddressLamps[2]->property("lit").toBool());
    // Only the route's listed locations are offered.
    program.prompts.itemAnswers = {std::nullopt};
    dialog.Pages->chooseLocation(0);
    EXPECT_EQ(program.prompts.items.back().items.size(),
              count("select count(*) from locatiesperrooster where lpr_roo_id = :r", {{":r", route}}));

    dialog.accept();
    EXPECT_EQ(db().scalar("select ver_wo_adres from vervoer where ver_id = :v", {{":v", ver}}).toInt(), other);
    EXPECT_EQ(routeValue(route, "roo_wijziging").toInt(), 1);
    EXPECT_FALSE(dialog.open(route, newTraveller("Piet", "Straat 5")));
}

#include <baseroutes/travellers/frmOpnemenInRoute.h>

TEST_P(PlanningTest, MarkedTravellersArePlacedOnceInTheChosenRoute)
{
    const int route = addRoute({{"roo_omschrijving", "Middagroute"}, {"roo_tarief", 7}});
    const int jan = newTraveller("Jan", "Straat 3");
    const int piet = newTraveller("Piet", "Straat 5");
    const int kees = newTraveller("Kees", "Straat 7");
    for (const int rei : {jan, piet, kees})
        combinable(rei);
    db().exec("update reizigers set rei_afteltijd = 3 where rei_id = :r", {{":r", jan}});
    db().exec("update reizigers set rei_filter = 'K' where rei_id = :r", {{":r", kees}});
    // Piet already rides in the route, inactive.
    db().exec("insert into vervoer (ver_roo_id, ver_rei_id, ver_xmltag, ver_actief) values (:r, :p, :c, 0)",
              {{":r", route}, {":p", piet}, {":c", company()}});
    db().exec("update roosters set roo_wijziging = 0");

    TFOpnemenInRoute dialog(db(), company());
    ASSERT_EQ(dialog.Reizigers->rowCount(), 3);
    dialog.AllesSelecteren();
    EXPECT_EQ(dialog.marks().size(), 3);
    // A filter narrows what is placed to what it lists.
    dialog.CheckBox2->setChecked(true);
    dialog.DebFilter->setCurrentText("K");
    dialog.Filteren();
    ASSERT_EQ(dialog.Reizigers->rowCount(), 1);
    dialog.FiltersUitschakelen();
    dialog.Reizigers->setCurrentCell(0, 0);   // Jan
    dialog.Markeren();
    EXPECT_EQ(dialog.Reizigers->item(0, 0)->text(), "Nee");

    program.prompts.answers = {Button::No};
    dialog.RoutesAanmaken();
    EXPECT_EQ(program.prompts.lastText(), "Geselecteerde reizigers op nemen in Middagroute?");
    EXPECT_EQ(count("select count(*) from vervoer where ver_roo_id = :r", {{":r", route}}), 1);

    program.prompts.answers = {Button::Yes, Button::Ok};
    dialog.RoutesAanmaken();
    EXPECT_EQ(program.prompts.lastText(), kPlacingDone);
    EXPECT_EQ(count("select count(*) from vervoer where ver_roo_id = :r and ver_rei_id = :p", {{":r", route}, {":p", piet}}), 1);
    EXPECT_EQ(count("select count(*) from vervoer where ver_roo_id = :r and ver_rei_id = :j", {{":r", route}, {":j", jan}}), 0);
    const QVariantMap placed = *readTravellerRow(db(), company(), travellerRowOf(db(), company(), route, kees));
    EXPECT_EQ(placed.value("ver_actief").toInt(), 0);
    EXPECT_EQ(placed.value("ver_tar_id").toInt(), 7);
    EXPECT_EQ(placed.value("ver_ma").toInt(), 1);
    EXPECT_EQ(routeValue(route, "roo_wijziging").toInt(), 1);

    // Placing again makes no second row; another company's route takes nobody.
    EXPECT_EQ(placeTravellers(db(), company(), route, {jan, kees}), 1);
    EXPECT_EQ(placeTravellers(db(), company(), route, {jan, kees}), 0);
    EXPECT_EQ(db().scalar("select ver_opteltijd from vervoer where ver_roo_id = :r and ver_rei_id = :j",
                          {{":r", route}, {":j", jan}}).toInt(),
              5);
    EXPECT_EQ(placeTravellers(db(), program.addCompany("Ander"), route, {piet}), 0);
}

TEST_P(PlanningTest, TheNameSearchOffersGroupTransportOnlyAndTheOtherSearchesEveryTraveller)
{
    const int jan = newTraveller("Jan", "Straat 3");
    const int anna = newTraveller("Anna", "Straat 4", false);
    const int kees = newTraveller("Kees", "Straat 5");
    db().exec("update reizigers set rei_actief = 0 where rei_id = :r", {{":r", kees}});
    const auto offered = [&](int search) {
        QList<int> ids;
        for (const auto &[text, id] : searchTravellers(db(), company(), kTravellerSearches[search]))
            ids << id;
        return ids;
    };
    EXPECT_EQ(offered(0), QList<int>({jan})) << "Zoeken op naam";
    EXPECT_EQ(offered(2), QList<int>({jan, anna, kees})) << "Zoeken op referentie";
}

TEST_P(PlanningTest, FellowTravellersAndWaitingRidesOfARouteRow)
{
    const int route = addRoute();
    const int jan = newTraveller("Jan", "Straat 3");
    const int piet = newTraveller("Piet", "Straat 5");
    const int janRow = addTraveller(db(), company(), route, jan, std::nullopt).verId;
    const int pietRow = addTraveller(db(), company(), route, piet, std::nullopt).verId;
    db().exec("update vervoer set ver_di = 0 where ver_id = :v", {{":v", pietRow}});

    EXPECT_EQ(fellowTravellers(db(), company(), route, jan, 0).rows.size(), 1);
    EXPECT_TRUE(fellowTravellers(db(), company(), route, jan, 1).rows.isEmpty());
    EXPECT_TRUE(fellowTravellers(db(), program.addCompany("Ander"), route, jan, 0).rows.isEmpty());

    ASSERT_FALSE(switchRouteOn(db(), company(), route));
    const platform::RecordSet all = routeRides(db(), company(), route, 0, 0, jan);
    ASSERT_FALSE(all.rows.isEmpty());
    EXPECT_EQ(count("select count(*) from planning where pla_vervoer = :v and pla_status = 'W' and pla_van > 1",
                    {{":v", janRow}}),
              all.rows.size());
    const QDate first = all.value(int(all.rows.size()) - 1, "pla_datum").toDate();
    EXPECT_LE(first, all.value(0, "pla_datum").toDate());   // newest first
    const platform::RecordSet month = routeRides(db(), company(), route, first.year(), first.month(), jan);
    for (int r = 0; r < month.rows.size(); ++r)
        EXPECT_EQ(month.value(r, "pla_datum").toDate().month(), first.month());
    // The screen's page lists them for the traveller's route row, every month and year.
    db().exec("update vervoersvormenperdebiteur set vpd_combineren = 1");
    TFSchoolRoosterInplannen screen(db(), company());
    ASSERT_TRUE(screen.locateTraveller(jan));
    screen.Maand->setCurrentIndex(screen.Maand->count() - 1);
    screen.Jaartal->setCurrentIndex(screen.Jaartal->count() - 1);
    screen.Pages->setCurrentWidget(screen.Ritten->parentWidget());
    EXPECT_EQ(screen.Ritten->model()->rowCount(), all.rows.size());
    // A ride taken from the waiting list is not shown any more.
    db().exec("update planning set pla_status = 'V' where pla_id = :p", {{":p", all.value(0, "pla_id")}});
    EXPECT_EQ(routeRides(db(), company(), route, 0, 0, jan).rows.size(), all.rows.size() - 1);
}
