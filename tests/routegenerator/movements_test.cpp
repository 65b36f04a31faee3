// Transport movements on the program's own tables: collecting a paying agency's rides, the
// user's own list, the revenue and the route elements, and the analyses of transport.
#include <routegenerator/services.h>

#include <intake/ridestore.h>

#include <platform/workbook.h>
#include <platform/xlsx.h>

#include <programfixture.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace routegenerator;
using platform::Decimal;

namespace movementstest {

const QDate kDay(2026, 3, 10); // a Tuesday

class Movements : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        db().exec("delete from vervoersvormen where vor_id in ('Q', 'Y')");
        db().exec("insert into vervoersvormen (vor_id, vor_omschrijving, vor_pseudoniem) values ('Q', 'Taxi', 'Taxivorm')");
        db().exec("insert into vervoersvormen (vor_id, vor_omschrijving, vor_pseudoniem) values ('Y', 'Bus', 'Busvorm')");
        agency = debtor(company(), "Gemeente", 500);
        db().exec("update reizigers set rei_betalende = rei_id where rei_id = :a", {{":a", agency}}); // pays its own rides
        traveller = debtor(company(), "Jansen", 501, agency);
    }

    int company() const { return program.company(); }
    ListOwner owner() const { return {program.company(), program.user()}; }

    int debtor(int bdr, const QString &name, int kavri, int payer = 0, int active = 1)
    {
        return int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_kavri, rei_betalende, rei_actief)"
                               " values (:b, :n, :k, :p, :a) returning rei_id",
                               {{":b", bdr}, {":n", name}, {":k", kavri}, {":p", payer}, {":a", active}}));
    }

    int sheet(int status, const QDateTime &start, int bdr = 0)
    {
        return int(db().insert("insert into ritstaten (lsn_bdr_id, lsn_status, lsn_aanvang, lsn_wag_id, lsn_chf_id)"
                               " values (:b, :s, :a, :w, :ch) returning lsn_id",
                               {{":b", bdr ? bdr : company()}, {":s", status}, {":a", start}, {":w", vehicle}, {":ch", driver}}));
    }

    int ride(const QDateTime &at, QVariantMap values = {})
    {
        values.insert("pla_bdr_id", values.value("pla_bdr_id", company()));
        values.insert("pla_datum", QDateTime(at.date(), QTime(0, 0)));
        values.insert("pla_tijdstip", at);
        values.insert("pla_reiziger", values.value("pla_reiziger", traveller));
        values.insert("pla_soortvervoer", values.value("pla_soortvervoer", "Q"));
        values.insert("pla_status", values.value("pla_status", "V"));
        values.insert("pla_ophstraat", values.value("pla_ophstraat", "Dorpsstraat"));
        values.insert("pla_ophnummer", "1");
        values.insert("pla_ophnummertoe", "a");
        values.insert("pla_ophpostcode", values.value("pla_ophpostcode", "1234 AB"));
        values.insert("pla_ophstad", "Utrecht");
        values.insert("pla_besstraat", "Schoolweg");
        values.insert("pla_bestnummer", "2");
        values.insert("pla_bestnummertoe", "b");
        values.insert("pla_bestpostcode", values.value("pla_bestpostcode", "5678 CD"));
        values.insert("pla_beststad", "Zeist");
        return intake::insertRide(db(), values);
    }

    RideSelection selection(DataKind kind) const
    {
        return {kind, {"Q"}, QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59)), "500", agency, true};
    }

    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }

    int agency = 0, traveller = 0, vehicle = 7, driver = 8;
};

TEST_P(Movements, ClosedTripSheetsGiveTheAgencysCompletedRides)
{
    const int closed = sheet(2, QDateTime(kDay, QTime(7, 0)));
    const int wheelchair = ride(QDateTime(kDay, QTime(8, 0)), {{"pla_lsn", closed}, {"pla_rolstoel", 1}, {"pla_begeleiding", 1}});
    ride(QDateTime(kDay, QTime(9, 0)), {{"pla_lsn", closed}});
    ride(QDateTime(kDay, QTime(9, 30)), {{"pla_lsn", closed}, {"pla_status", "W"}});           // not completed
    ride(QDateTime(kDay, QTime(10, 0)), {{"pla_lsn", closed}, {"pla_soortvervoer", "Y"}});     // kind not chosen
    ride(QDateTime(kDay, QTime(10, 30)), {{"pla_lsn", closed}, {"pla_reiziger", agency}});     // the agency itself
    ride(QDateTime(kDay, QTime(11, 0)), {{"pla_lsn", sheet(1, QDateTime(kDay, QTime(7, 0)))}}); // service only ended
    ride(QDateTime(kDay, QTime(12, 0)), {{"pla_lsn", sheet(2, QDateTime(kDay.addDays(1), QTime(0, 0)))}}); // sheet after the period

    EXPECT_EQ(collectMovements(db(), owner(), selection(DataKind::ClosedSheets)), 2);
    const QList<TransportMovement> list = movementList(db(), owner());
    ASSERT_EQ(list.size(), 2);
    const TransportMovement &m = list.at(0).veb_pla_id == wheelchair ? list.at(0) : list.at(1);
    EXPECT_EQ(m.veb_naam, "Jansen");
    EXPECT_EQ(m.veb_rei_id, traveller);
    EXPECT_EQ(m.veb_lsn_id, closed);
    EXPECT_EQ(m.veb_oph_toevoeging, "a");
    EXPECT_EQ(m.veb_bes_toevoeging, "b");
    EXPECT_EQ(m.veb_datum, QDateTime(kDay, QTime(8, 0)));
    EXPECT_EQ(std::tuple(m.veb_roller, m.veb_loper, m.veb_begeleider), std::tuple(1, 0, 1));
    const TransportMovement &other = list.at(0).veb_pla_id == wheelchair ? list.at(1) : list.at(0);
    EXPECT_EQ(std::tuple(other.veb_roller, other.veb_loper, other.veb_begeleider), std::tuple(0, 1, 0));

    // Without the exclusion the agency's own ride comes too; a second collection adds again.
    RideSelection all = selection(DataKind::ClosedSheets);
    all.excludeAgency = false;
    EXPECT_EQ(collectMovements(db(), owner(), all), 3);
    EXPECT_EQ(movementList(db(), owner()).size(), 5);
    // Ended services are the other trip-sheet kind.
    EXPECT_EQ(collectMovements(db(), owner(), selection(DataKind::EndedServices)), 1);
}

TEST_P(Movements, PlannedRidesAreBoundedToTheMinute)
{
    ride(QDateTime(kDay, QTime(0, 0)), {{"pla_status", "W"}});
    ride(QDateTime(kDay, QTime(23, 59)), {{"pla_status", "W"}});
    ride(QDateTime(kDay, QTime(23, 59, 30)), {{"pla_status", "W"}}); // past "23:59"
    ride(QDateTime(kDay, QTime(12, 0)), {{"pla_status", "V"}});      // driven, not planned

    EXPECT_EQ(collectMovements(db(), owner(), selection(DataKind::PlannedRides)), 2);
    for (const TransportMovement &m : movementList(db(), owner())) {
        EXPECT_EQ(m.veb_lsn_id, 0);
        EXPECT_EQ(m.veb_oph_toevoeging, "");
    }
    EXPECT_EQ(collectMovements(db(), owner(), selection(DataKind::DrivenRides)), 1);
}

TEST_P(Movements, ThePayingAgencyIsTheCompanysDebtor)
{
    // Another company has a debtor with the same number, paying for a traveller of its own.
    const int other = program.addCompany("Ander");
    const int foreignAgency = debtor(other, "Elders", 500);
    const int foreignTraveller = debtor(other, "Pietersen", 502, foreignAgency);
    ride(QDateTime(kDay, QTime(9, 0)), {{"pla_status", "W"}, {"pla_reiziger", foreignTraveller}, {"pla_bdr_id", other}});
    ride(QDateTime(kDay, QTime(9, 0)), {{"pla_status", "W"}});

    EXPECT_EQ(collectMovements(db(), owner(), selection(DataKind::PlannedRides)), 1);
    EXPECT_EQ(movementList(db(), owner()).value(0).veb_naam, "Jansen");

    // A debtor number that nobody has gives nothing.
    RideSelection unknown = selection(DataKind::PlannedRides);
    unknown.debtorNumber = "999";
    EXPECT_EQ(collectMovements(db(), owner(), unknown), 0);
}

TEST_P(Movements, EachUserKeepsAListOfHisOwn)
{
    const ListOwner mine = owner(), colleague{company(), program.user() + 100}, otherCompany{company() + 100, program.user()};
    TransportMovement m;
    m.veb_naam = "Bakker";
    const int kept = insertMovement(db(), colleague, m);
    insertMovement(db(), otherCompany, m);
    const int own = insertMovement(db(), mine, m);
    insertMovement(db(), mine, m);

    EXPECT_FALSE(deleteMovement(db(), mine, kept));
    EXPECT_FALSE(storeDistance(db(), mine, kept, Decimal::fromInt(5), 9));
    EXPECT_TRUE(deleteMovement(db(), mine, own));
    EXPECT_EQ(clearMovements(db(), mine), 1);
    EXPECT_EQ(movementList(db(), colleague).size(), 1);
    EXPECT_EQ(movementList(db(), otherCompany).size(), 1);
}

TEST_P(Movements, RevenueGoesOnlyToRidesWhoseAmountMayChange)
{
    const int open = ride(QDateTime(kDay, QTime(9, 0)), {{"pla_mut", 1}, {"pla_bedrag", "10"}});
    const int fixed = ride(QDateTime(kDay, QTime(9, 0)), {{"pla_mut", 0}, {"pla_bedrag", "10"}});
    const int foreign = ride(QDateTime(kDay, QTime(9, 0)), {{"pla_mut", 1}, {"pla_bedrag", "10"}, {"pla_bdr_id", company() + 100}});
    for (int rideId : {open, fixed, foreign}) {
        TransportMovement m;
        m.veb_pla_id = rideId;
        m.veb_afstand = *Decimal::parse(u"12.35");
        insertMovement(db(), owner(), m);
    }
    const auto amount = [&](int id) { return Decimal::fromVariant(db().scalar("select pla_bedrag from planning where pla_id = :p", {{":p", id}})); };

    EXPECT_EQ(revenueToRides(db(), owner(), Decimal()), 0); // no standard revenue: nothing to write
    EXPECT_EQ(revenueToRides(db(), owner(), *Decimal::parse(u"1.15")), 1);
    EXPECT_EQ(amount(open), *Decimal::parse(u"14.2025"));
    EXPECT_EQ(amount(fixed), Decimal::fromInt(10));
    EXPECT_EQ(amount(foreign), Decimal::fromInt(10));
}

TEST_P(Movements, OnlyMovementsWithBothEndsBecomeRouteElementsOfTheUsersBatch)
{
    const auto element = [&](const QString &street, const QString &destination, int batch) {
        db().exec("insert into routeelementenimport (iel_bedrijf, iel_gebruiker, iel_ophstraat, iel_beststraat)"
                  " values (:c, :b, :s, :d)",
                  {{":c", company()}, {":b", batch}, {":s", street}, {":d", destination}});
    };
    element("Oud", "Oud", program.user());
    element("Ander", "Ander", program.user() + 1);
    const auto movement = [&](const QString &street, const QString &destination) {
        TransportMovement m;
        m.veb_naam = "O'Neill";
        m.veb_ophaaladres = street;
        m.veb_oph_toevoeging = "bis-achter";
        m.veb_bes_straat = destination;
        m.veb_roller = 1;
        m.veb_rei_id = 42;
        insertMovement(db(), owner(), m);
    };
    movement("Dorpsstraat", "Schoolweg");
    movement("", "Schoolweg");             // no pick-up street
    movement("Nergens", "Schoolweg");      // pick-up not found
    movement("Dorpsstraat", "Westelijk");  // destination without a positive longitude
    const Geocoder geocode = [](const Address &a) -> LatLong {
        if (a.straat == "Nergens")
            return {};
        if (a.straat == "Westelijk")
            return {52.0, -0.5};
        return {52.1, 5.1};
    };

    EXPECT_EQ(exportToRouteGenerator(db(), owner(), geocode), 1);
    QSqlQuery q = db().exec("select iel_ophstraat, iel_ophtoevoeging, iel_naam_reiziger, iel_ref_deb, iel_roller, iel_instap_minuten"
                            " from routeelementenimport where iel_bedrijf = :c and iel_gebruiker = :u",
                            {{":c", company()}, {":u", program.user()}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Dorpsstraat");
    EXPECT_EQ(q.value(1).toString(), "bis-ac");
    EXPECT_EQ(q.value(2).toString(), "O'Neill"); // names keep their apostrophes
    EXPECT_EQ(q.value(3).toString(), "42");
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toInt(), 2);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(count("select count(*) from routeelementenimport where iel_gebruiker = :b", {{":b", program.user() + 1}}), 1);
}

TEST_P(Movements, ASheetMissingAColumnIsRefusedWhole)
{
    const QStringList columns{"iel_naam_reiziger", "iel_ophstraat", "iel_ophnummer", "iel_ophpostcode", "iel_ophstad",
                              "iel_beststraat",    "iel_bestnummer", "iel_bestpostcode", "iel_beststad"};
    platform::Worksheet sheet{"Blad1", columns, {{" D'Hondt ", "Dorpsstraat", "1", "1234AB", "Utrecht", "Schoolweg", "2", "5678CD", "Zeist"}}};
    const SheetCollect done = collectFromSheet(db(), owner(), sheet);
    EXPECT_EQ(done.added, 1);
    EXPECT_FALSE(done.refusal);
    const TransportMovement m = movementList(db(), owner()).value(0);
    EXPECT_EQ(m.veb_naam, "D'Hondt");
    EXPECT_EQ(m.veb_bes_postcode, "5678CD");
    EXPECT_EQ(m.veb_pla_id, 0);
    EXPECT_LE(qAbs(m.veb_datum.secsTo(QDateTime::currentDateTime())), 120);

    for (const QString &missing : {QString("iel_naam_reiziger"), QString("iel_beststad")}) {
        platform::Worksheet bad = sheet;
        const int at = int(bad.columns.indexOf(missing));
        bad.columns.removeAt(at);
        bad.rows[0].removeAt(at);
        EXPECT_EQ(collectFromSheet(db(), owner(), bad).refusal, kBadSheet) << missing.toStdString();
    }
    EXPECT_EQ(movementList(db(), owner()).size(), 1);
}

TEST_P(Movements, DistanceAndTotals)
{
    struct Road : routeengine::DistanceProvider {
        std::optional<routeengine::DrivingLeg> leg(double, double, double, double) override { return routeengine::DrivingLeg{12.345, 17}; }
    } road;
    TransportMovement m;
    m.veb_ophaaladres = "Dorpsstraat";
    m.veb_oph_stad = "Utrecht";
    EXPECT_EQ(addressWarnings(m), (QList<QPair<QString, QString>>{{kNoDestination, "Opslaan ritaanvraag"}}));
    m.veb_bes_straat = "Schoolweg";
    m.veb_bes_stad = "Zeist";
    EXPECT_TRUE(addressWarnings(m).isEmpty());
    const Geocoder found = [](const Address &) { return LatLong{52.1, 5.1}; };
    const Geocoder lost = [](const Address &a) { return a.straat == "Schoolweg" ? LatLong{} : LatLong{52.1, 5.1}; };
    ASSERT_TRUE(movementDistance(m, found, road));
    EXPECT_EQ(movementDistance(m, found, road)->minutes, 17);
    EXPECT_FALSE(movementDistance(m, lost, road));

    Totals t;
    m.veb_afstand = *Decimal::parse(u"1234.5");
    m.veb_minuten = 90;
    t.add(m, *Decimal::parse(u"2"));
    t.add(m, *Decimal::parse(u"2"));
    EXPECT_EQ(t.kmText(), "2.469,00");
    EXPECT_EQ(t.hoursText(), "3,00");
    EXPECT_EQ(t.revenueText(), "4.938,00");
}

TEST(MovementChecks, TheSelectionIsCheckedInOrder)
{
    const RideSelection good{DataKind::ClosedSheets, {"Q"}, QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(0, 0)), "500", 0, true};
    EXPECT_EQ(checkSelection(good), std::nullopt); // same day, times not compared
    RideSelection s = good;
    s.transportKinds.clear();
    s.from = s.from.addDays(2);
    EXPECT_EQ(checkSelection(s), kNoKind);
    s.transportKinds = {"Q"};
    EXPECT_EQ(checkSelection(s), kEndBeforeStart);
    for (const char *typed : {"", "0", "abc", " x12"}) {
        s = good;
        s.debtorNumber = typed;
        EXPECT_EQ(checkSelection(s), kNoAgency) << typed;
    }
    s.debtorNumber = "12abc";
    EXPECT_EQ(checkSelection(s), std::nullopt);
    EXPECT_EQ(debtorNumberOf("12abc"), 12);
}

TEST_P(Movements, ARoutesHeadRideListsTheOtherRidesOfItsRoute)
{
    db().exec("delete from wagensoorten where wso_id = 'K'");
    db().exec("insert into wagensoorten (wso_id, wso_omschrijving) values ('K', 'Kleine bus')");
    const int closed = sheet(2, QDateTime(kDay, QTime(7, 0)));
    const QVariantMap common{{"pla_lsn", closed}, {"pla_soortwagen", "K"}, {"pla_route", 5}};
    const auto routeRide = [&](int van, const QString &postcode, int reiziger) {
        QVariantMap v = common;
        v.insert("pla_van", van);
        v.insert("pla_ophpostcode", postcode);
        v.insert("pla_reiziger", reiziger);
        return ride(QDateTime(kDay, QTime(8, van)), v);
    };
    const int second = debtor(company(), "Visser", 503, agency);
    routeRide(1, "1000 AA", traveller);
    routeRide(3, "3000 CC", second);
    routeRide(2, "2000 BB", traveller);
    ride(QDateTime(kDay, QTime(9, 0)), {{"pla_lsn", closed}, {"pla_soortwagen", "K"}}); // a single ride

    const QList<RouteLine> heads = drivenRoutes(db(), company(), selection(DataKind::ClosedSheets), true);
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads[0].veb_oph_postcodes, "2000BB/3000CC");
    EXPECT_EQ(heads[0].veb_bes_postcodes, "5678CD/5678CD");
    EXPECT_EQ(heads[0].veb_namen, "Jansen/Visser");
    EXPECT_EQ(heads[0].veb_start, "1000AA");
    EXPECT_EQ(heads[0].veb_soortwagen, "Kleine bus");
    EXPECT_EQ(heads[0].veb_naam, "Jansen");

    const QList<RouteLine> all = drivenRoutes(db(), company(), selection(DataKind::ClosedSheets), false);
    ASSERT_EQ(all.size(), 4);
    int singles = 0;
    for (const RouteLine &l : all) {
        if (l.veb_route == 0) {
            ++singles;
            EXPECT_EQ(l.veb_namen, "");
        } else {
            EXPECT_EQ(l.veb_namen, "Jansen/Visser"); // a member lists its route's rides, itself included
        }
    }
    EXPECT_EQ(singles, 1);
}

TEST_P(Movements, GroupTransportListsTheDaysActiveMemberships)
{
    const auto location = [&](const QString &name, const QString &street) {
        return int(db().insert("insert into locaties (sch_naam, sch_adres, sch_huisnummer, sch_postcode, sch_stad)"
                               " values (:n, :s, '1', '1111AA', 'Utrecht') returning sch_id",
                               {{":n", name}, {":s", street}}));
    };
    const int school = location("School", "Schoolweg"), day = location("Dagbesteding", "Werkweg");
    const auto route = [&](const QString &name, int active, int richting, int mondays) {
        return int(db().insert("insert into roosters (roo_omschrijving, roo_actief, roo_sch_id, roo_richting, roo_soort_loc_tijd,"
                               " roo_ma, roo_ma_tijd, roo_di, roo_xmltag) values (:n, :a, :s, :r, 1, :ma, :t, 1, :c) returning roo_id",
                               {{":n", name}, {":a", active}, {":s", school}, {":r", richting}, {":ma", mondays},
                                {":t", QDateTime(QDate(1899, 12, 30), QTime(8, 15))}, {":c", company()}}));
    };
    const int address = int(db().insert("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_postcode, adr_stad)"
                                         " values (:r, 'Thuisweg', '9', '2222BB', 'Zeist') returning adr_id",
                                         {{":r", traveller}}));
    db().exec("update reizigers set rei_primair = :a, rei_voornaam = 'Jan', rei_tussenvoegsel = '', rei_rolstoel = 1 where rei_id = :r",
              {{":a", address}, {":r", traveller}});
    const auto member = [&](int roo, int active, int mondays, int mondayLocation, int tuesdayLocation) {
        db().exec("insert into vervoer (ver_roo_id, ver_rei_id, ver_actief, ver_ma, ver_di, ver_ma_locatie, ver_di_locatie)"
                  " values (:r, :t, :a, :m, 1, :ml, :dl)",
                  {{":r", roo}, {":t", traveller}, {":a", active}, {":m", mondays}, {":ml", mondayLocation}, {":dl", tuesdayLocation}});
    };
    member(route("Heen", 1, 0, 1), 1, 1, 0, day);      // Monday: the route's school
    member(route("Terug", 1, 1, 1), 1, 1, day, 0);     // Monday: the day location, from it
    member(route("Stil", 0, 0, 1), 1, 1, 0, 0);        // inactive route
    member(route("Oud", 1, 0, 1), 0, 1, 0, 0);         // inactive membership
    member(route("Dinsdag", 1, 0, 0), 1, 1, 0, 0);     // the route does not run on Monday

    const platform::XlsxTable monday = groupTransport(db(), company(), agency, 0);
    ASSERT_EQ(monday.rows.size(), 2);
    const auto column = [&](const QVariantList &row, const char *name) { return row.value(monday.titles.indexOf(name)).toString(); };
    const QVariantList &towards = column(monday.rows[0], "Route") == "Heen" ? monday.rows[0] : monday.rows[1];
    const QVariantList &back = column(monday.rows[0], "Route") == "Heen" ? monday.rows[1] : monday.rows[0];
    EXPECT_EQ(column(towards, "Reiziger"), "Jan  Jansen");
    EXPECT_EQ(column(towards, "Locatietijd"), "08:15:00");
    EXPECT_EQ(column(towards, "Soortijd"), "Vertrek");
    EXPECT_EQ(column(towards, "Mobiliteit"), "Roller");
    EXPECT_EQ(column(towards, "Richting"), "Naar");
    EXPECT_EQ(column(towards, "Ophaalstraat"), "Thuisweg");
    EXPECT_EQ(column(towards, "Locatie"), "School");
    EXPECT_EQ(column(towards, "Bestemmingsadres"), "Schoolweg");
    EXPECT_EQ(column(back, "Richting"), "Vanuit");
    EXPECT_EQ(column(back, "Locatie"), "Dagbesteding");
    EXPECT_EQ(column(back, "Ophaalstraat"), "Werkweg");
    EXPECT_EQ(column(back, "Bestemmingspostccode"), "2222BB");

    // Another paying agency's travellers are not listed.
    EXPECT_TRUE(groupTransport(db(), company(), traveller, 0).rows.isEmpty());
}

TEST_P(Movements, TheAnalysisTakesTheCompanysRidesOnTripSheetsOfWholeDays)
{
    db().exec("delete from externebronnen where ebr_code = 'T01'");
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('t01', 'T01', 'Testeigenaar')");
    vehicle = int(db().insert("insert into wagens (wag_bdr_id, wag_kavri, wag_kenteken) values (:c, 31, 'AB-12-CD') returning wag_id",
                              {{":c", company()}}));
    driver = int(db().insert("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_zoeknaam) values (:c, 'Rijder', 41, 'RIJDER')"
                             " returning chf_id",
                             {{":c", company()}}));
    db().exec("update reizigers set rei_eigenaar = 'T01' where rei_id = :r", {{":r", traveller}});
    const int closed = sheet(2, QDateTime(kDay, QTime(7, 0)));
    const QVariantMap onSheet{{"pla_lsn", closed}, {"pla_eigenaar", "T01"}, {"pla_bedrag", "12.5"}};
    ride(QDateTime(kDay, QTime(8, 0)), onSheet);
    QVariantMap late = onSheet;
    late.insert("pla_route", 3);
    ride(QDateTime(kDay.addDays(1), QTime(23, 30)), late);                   // late on the last day
    ride(QDateTime(kDay, QTime(9, 0)), {{"pla_eigenaar", "T01"}});            // no trip sheet
    QVariantMap elsewhere = onSheet;
    elsewhere.insert("pla_bdr_id", company() + 100);
    ride(QDateTime(kDay, QTime(10, 0)), elsewhere);                          // another company

    AnalysisChoice c;
    c.from = kDay;
    c.to = kDay.addDays(1);
    c.owner = "T01";
    c.reports = {"VervoerPerRoute", "VervoersprestatiesPerWoonhuis"};
    const AnalysisData data = analysisData(db(), company(), c);
    ASSERT_EQ(data.rows.size(), 2);
    const auto value = [&](int row, const char *name) { return data.rows[row].value(data.columns.indexOf(name)); };
    EXPECT_FALSE(data.columns.contains("Woonhuis"));
    EXPECT_EQ(value(0, "Dag").toString(), "Dinsdag");
    EXPECT_EQ(value(1, "Dag").toString(), "Woensdag");
    EXPECT_EQ(value(0, "Reiziger").toString(), "JANSEN");
    EXPECT_EQ(value(0, "Vervoersvorm").toString(), "Taxivorm");
    EXPECT_EQ(value(0, "Wagen").toInt(), 31);
    EXPECT_DOUBLE_EQ(value(0, "Bedrag").toDouble(), 12.5);
    EXPECT_EQ(value(0, "Uur").toInt(), 8);
    EXPECT_EQ(value(0, "Week").toInt(), 11);
    EXPECT_EQ(value(0, "Gecombineerd").toInt(), 0);
    EXPECT_EQ(value(1, "Gecombineerd").toInt(), 1);
    EXPECT_EQ(value(0, "Intramuraal").toString(), "Extramuraal");

    // Another owner has none of these rides; without a restriction they all count.
    c.owner = "000";
    EXPECT_TRUE(analysisData(db(), company(), c).rows.isEmpty());
    c.restriction = 3;
    EXPECT_EQ(analysisData(db(), company(), c).rows.size(), 2);

    // The workbook: the data sheet first, then the pivot sheets asked for, with their charts.
    c.charts = true;
    const QList<platform::XlsxSheet> sheets = analysisWorkbook(data, c);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(sheets[0].hidden);
    EXPECT_EQ(sheets[1].chartSeries.size(), sheets[1].table.titles.size() - 4); // not the two labels and two totals
    QTemporaryDir dir;
    const QString file = dir.filePath("analyse.xlsx");
    ASSERT_EQ(platform::writeXlsxBook(file, analysisWorkbook(data, c)), QString());
    const std::optional<platform::Workbook> book = platform::readWorkbook(file);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.size(), 2);
    EXPECT_EQ(book->sheets[0].name, "Data");
    EXPECT_EQ(book->sheets[0].rows.size(), 2);
    EXPECT_EQ(book->sheets[1].name, "VervoerPerRoute");
}

TEST_P(Movements, QualityNormsMarkEarlyAndLateBoardingAndLongRides)
{
    db().exec("delete from externebronnen where ebr_code = 'T03'");
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('t03', 'T03', 'Kwaliteit')");
    db().exec("insert into externebronnenkwaliteit (ebk_eigenaar, ebk_vor_id, ebk_tb_min, ebk_tb_plus, ebk_tv_extra)"
              " values ('T03', 'Q', 10, 5, 30)");
    vehicle = int(db().insert("insert into wagens (wag_bdr_id, wag_kavri) values (:c, 32) returning wag_id", {{":c", company()}}));
    driver = int(db().insert("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri) values (:c, 'R', 42) returning chf_id",
                             {{":c", company()}}));
    const int closed = sheet(2, QDateTime(kDay, QTime(6, 0)));
    const QDateTime asked(kDay, QTime(9, 0));
    const auto normed = [&](int boardedAfter, int rideMinutes) {
        ride(asked, {{"pla_lsn", closed}, {"pla_eigenaar", "T03"},
                     {"pla_tijdstip_locatie", asked.addSecs(-300)},
                     {"pla_tijdstip_bestemmen", asked.addSecs(boardedAfter * 60)},
                     {"pla_tijdstip_vrijmelden", asked.addSecs(-300 + rideMinutes * 60)}});
    };
    normed(-11, 20); // boarded too early
    normed(6, 31);   // too late, and a ride too long
    normed(5, 30);   // on the edges
    AnalysisChoice c;
    c.from = c.to = kDay;
    c.kind = 1;
    c.restriction = 3;
    const AnalysisData data = analysisData(db(), company(), c);
    ASSERT_EQ(data.rows.size(), 3);
    QList<QList<int>> marks;
    for (const QVariantList &row : data.rows) {
        QList<int> m;
        for (const char *name : {"MinutenTeVroeg", "InstapTeVroeg", "InstapTeLaat", "ExtraReistijd", "UitstapTeLaat"})
            m << row.value(data.columns.indexOf(name)).toInt();
        marks << m;
    }
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (QList<QList<int>>{{-11, 1, 0, 20, 0}, {5, 0, 0, 30, 0}, {6, 0, 1, 31, 1}}));
    EXPECT_EQ(pivotSpecs(c).value(0).sheet, "Kwaliteitsanalyse");
}

TEST_P(Movements, EveryKindOfAnalysisReadsItsColumns)
{
    struct Case {
        int kind;
        const char *owner;
        int restriction;
        int statuses;
        const char *column; // a column only this choice reads
    };
    const Case cases[] = {{0, "015", 0, 0, "Woonhuis"},  {1, "000", 3, 1, "UitstapTeLaat"},
                          {2, "000", 1, 3, "VPNSaldo"},   {3, "000", 2, 4, "Uitvoerder"}};
    for (const Case &c : cases) {
        AnalysisChoice choice;
        choice.kind = c.kind;
        choice.owner = c.owner;
        choice.restriction = c.restriction;
        choice.statuses = c.statuses;
        choice.debtor = traveller;
        choice.excludeGroup = choice.looseAndShared = choice.withLoadedKm = choice.distribution = true;
        const AnalysisData data = analysisData(db(), company(), choice);
        EXPECT_TRUE(data.columns.contains(c.column)) << c.kind;
        EXPECT_TRUE(data.rows.isEmpty()) << c.kind;
    }
}

// Four rides, counted and summed by hand.
AnalysisData pivotFixture()
{
    return {{"Dag", "Vervoersvorm", "Aantal", "Reiziger", "Gecombineerd", "Wagen", "Bedrag"},
            {{"Maandag", "Taxi", 1, "A", 1, 11, 10.5},
             {"Maandag", "Taxi", 1, "B", 0, 12, 4.25},
             {"Dinsdag", "Taxi", 1, "A", 1, 11, 3.0},
             {"Maandag", "Bus", 1, "A", 1, 11, 1.0}}};
}

TEST(TransportPivots, CountsPerTravellerAndDay)
{
    const platform::XlsxSheet s =
        pivotSheet(pivotFixture(), {"VervoersprestatiesPerReiziger", {"Vervoersvorm", "Reiziger"}, {"Dag"}, {}, {"Aantal"}, {}});
    EXPECT_EQ(s.table.sheetName, "VervoersprestatiesPerReiziger");
    EXPECT_EQ(s.table.titles, (QStringList{"Vervoersvorm", "Reiziger", "Maandag", "Dinsdag", "Eindtotaal"}));
    const QList<QVariantList> expected{{"Bus", "A", 1.0, QVariant(), 1.0},
                                       {"Taxi", "A", 1.0, 1.0, 2.0},
                                       {"Taxi", "B", 1.0, QVariant(), 1.0},
                                       {"Eindtotaal", QVariant(), 3.0, 1.0, 4.0}};
    EXPECT_EQ(s.table.rows, expected);
}

TEST(TransportPivots, SumsAmountsInTheEuroFormat)
{
    const platform::XlsxSheet s = pivotSheet(pivotFixture(), pivotSpecs([] {
                                                                 AnalysisChoice c;
                                                                 c.reports = {"VervoersBedragenPerReiziger"};
                                                                 return c;
                                                             }())
                                                                 .value(0));
    EXPECT_EQ(s.table.rows.value(1), (QVariantList{"Taxi", "A", 10.5, 3.0, 13.5}));
    EXPECT_EQ(s.table.rows.value(3), (QVariantList{"Eindtotaal", QVariant(), 15.75, 3.0, 18.75}));
    EXPECT_TRUE(s.numberFormats.value(2).startsWith(QString::fromUtf8("_-\u20ac")));
}

TEST(TransportPivots, CombinationsAsShareOfAllCombined)
{
    const PivotSpec spec{"VervoerPerRoute", {"Vervoersvorm", "Reiziger"}, {"Dag"}, {}, {"Gecombineerd", "Aantal"}, "#,##0"};
    const platform::XlsxSheet s = pivotSheet(pivotFixture(), spec, true);
    EXPECT_EQ(s.table.titles.mid(2), (QStringList{"Maandag - Som van Gecombineerd", "Maandag - Som van Aantal",
                                                  "Dinsdag - Som van Gecombineerd", "Dinsdag - Som van Aantal",
                                                  "Totaal Som van Gecombineerd", "Totaal Som van Aantal"}));
    // Three combined rides in all: Taxi A has two of them.
    EXPECT_EQ(s.table.rows.value(1), (QVariantList{"Taxi", "A", 0.3333, 1.0, 0.3333, 1.0, 0.6667, 2.0}));
    EXPECT_EQ(s.numberFormats.value(2), "0.00%");
    EXPECT_EQ(s.numberFormats.value(3), "");
}

TEST(TransportPivots, VehiclesAreCountedPerDayAndKind)
{
    const platform::XlsxSheet s =
        pivotSheet(pivotFixture(), {"WagensPerVoersvorm", {"Dag", "Vervoersvorm", "Wagen"}, {}, {}, {"Wagen"}, "#,##0"});
    EXPECT_EQ(s.table.titles, (QStringList{"Dag", "Vervoersvorm", "Wagen", "Aantal van Wagen"}));
    const QList<QVariantList> expected{{"Maandag", "Bus", 11, 1.0},
                                       {"Maandag", "Taxi", 11, 1.0},
                                       {"Maandag", "Taxi", 12, 1.0},
                                       {"Dinsdag", "Taxi", 11, 1.0},
                                       {"Eindtotaal", QVariant(), QVariant(), 4.0}};
    EXPECT_EQ(s.table.rows, expected);
}

TEST(TransportPivots, SheetsFollowTheKindAndOwner)
{
    struct Case {
        int kind;
        QString owner;
        QSet<QString> reports;
        QStringList sheets;
    };
    const Case cases[] = {
        {0, "000", {"VervoersprestatiesPerWoonhuis", "ZonesPerReiziger"}, {"ZonesPerReiziger"}},
        {0, "015", {"VervoersprestatiesPerWoonhuis"}, {"VervoersprestatiesPerWoonhuis"}},
        {2, "000", {"VervoersBedragenPerReiziger", "InzetWagens"}, {"WagensPerVoersvorm"}},
        {1, "000", {}, {"Kwaliteitsanalyse"}},
        {3, "000", {}, {"Uitvoerders", "Transacties"}},
    };
    for (const Case &c : cases) {
        AnalysisChoice choice;
        choice.kind = c.kind;
        choice.owner = c.owner;
        choice.reports = c.reports;
        QStringList names;
        for (const PivotSpec &p : pivotSpecs(choice))
            names << p.sheet;
        EXPECT_EQ(names, c.sheets) << c.kind;
    }
}

TEST(TransportPivots, ChecksBeforeAnythingIsRead)
{
    AnalysisChoice c;
    c.owner = "000";
    EXPECT_EQ(checkAnalysis(c)->text, "Selecteer minimaal een rapport om te produceren");
    c.kind = 3; // its own sheets need no report
    EXPECT_FALSE(checkAnalysis(c));
    c.restriction = 2;
    EXPECT_EQ(checkAnalysis(c)->text, "Selecteer betalende instantie en probeer opnieuw");
    c.from = c.to.addDays(1);
    EXPECT_EQ(checkAnalysis(c)->caption, "Weeknummers");
    EXPECT_EQ(columnLetters(1), "A");
    EXPECT_EQ(columnLetters(26), "Z");
    EXPECT_EQ(columnLetters(27), "AA");
    EXPECT_EQ(columnLetters(53), "BA");
    EXPECT_EQ(cellReference(28, 1), "AB1");
}

INSTANTIATE_TEST_SUITE_P(Engines, Movements, testsupport::engines(), testsupport::engineName);

} // namespace movementstest
