// Rental contracts, the rental slips, the planning board and the chain rental, offscreen.
#include "fleet_support.h"

#include <fleet/fleetui.h>
#include <fleet/rental/frmOnlineverhuuropdrachten.h>
#include <fleet/rental/frmPlanbord.h>
#include <fleet/rental/frmReserverenWagen.h>
#include <fleet/rental/frmVerhuurbonnen.h>
#include <fleet/rental/rental.h>
#include <fleet/rental/rentalstore.h>

#include <platform/ui/plannerview.h>

#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace fleettest;
using namespace fleet;

// ---- rules --------------------------------------------------------------------------------------

struct AgeCase {
    const char *name;
    QDate birth;
    bool passes;
};
const QDate kToday(2026, 3, 15);
const AgeCase kAges[] = {
    {"twenty_one_today", QDate(2005, 3, 15), true},
    {"twenty_one_tomorrow", QDate(2005, 3, 16), false},
    {"born_today", kToday, false},
    {"no_birth_date", QDate(), true},
};
class DriverAge : public testing::TestWithParam<AgeCase> {};
TEST_P(DriverAge, IsTwentyOneOrOlder) { EXPECT_EQ(leeftijd_controle(GetParam().birth, kToday), GetParam().passes); }
INSTANTIATE_TEST_SUITE_P(Rental, DriverAge, testing::ValuesIn(kAges), [](const auto &info) { return std::string(info.param.name); });

TEST(RentalRules, NewContractIsTomorrowForTheCashDebtorWithItsOwnChainKey)
{
    const QVariantMap c = newRentalContract(QDateTime(kToday, QTime(9, 41, 7, 12)), 3, 8, 77, 512);
    EXPECT_EQ(c.value("res_start").toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(8, 0)));
    EXPECT_EQ(c.value("res_einddatum").toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(17, 0)));
    EXPECT_EQ(c.value("res_status").toInt(), kVerhuurActief);
    EXPECT_EQ(c.value("res_rei_id").toInt(), 77);
    EXPECT_EQ(c.value("res_afgetankt").toInt(), 1);
    EXPECT_EQ(c.value("res_temp").toString(), "R20260315094107012512");
    EXPECT_EQ(c.value("res_ketting"), c.value("res_temp"));
}

TEST(RentalRules, LineTextHoldsOnlyWhatTheContractHas)
{
    RentalLineText t;
    t.toelichting = "Personenbus";
    t.start = QDateTime(kToday, QTime(8, 0));
    t.einde = QDateTime(kToday, QTime(17, 30));
    EXPECT_EQ(rentalLineText(t), "Personenbus\r\nAanvang: 15-03-2026 08:00\r\nEinde: 15-03-2026 17:30\r\n");
    t.naam_chauffeur = "J. Jansen";
    t.gebdat_chauffeur = QDate(1980, 1, 2);
    t.rijbewijs = "B123";
    t.legitimatie = "P456";
    t.vrije_km = money("100");
    t.km_vertrek = money("12345.5");
    EXPECT_EQ(rentalLineText(t), "Personenbus\r\nAanvang: 15-03-2026 08:00\r\nEinde: 15-03-2026 17:30\r\n"
                                 "\r\nBestuurder: J. Jansen\r\nGeboortedatum: 02-01-1980\r\nRijbewijs: B123\r\nLegitimatie: P456\r\n"
                                 "\r\nGratis kilometers: 100.00\r\n\r\nKM vertrek: 12345.50\r\n");
}

TEST(RentalRules, SaveChecksComeInTheirOrder)
{
    QVariantMap c{{"res_start", QDateTime(kToday, QTime(8, 0))}, {"res_einddatum", QDateTime(kToday, QTime(8, 0))}};
    EXPECT_EQ(checkRentalSave(c, true, true)->text, rentaltext::kPeriode);
    c.insert("res_einddatum", QDateTime(kToday, QTime(9, 0)));
    EXPECT_EQ(checkRentalSave(c, true, true)->text, rentaltext::kArtikel);
    c.insert("res_art_id", 5);
    EXPECT_EQ(checkRentalSave(c, true, true)->text, rentaltext::kNaam);
    EXPECT_FALSE(checkRentalSave(c, false, true));   // object rental: no driver
    c.insert("res_naam_chauffeur", "Piet");
    EXPECT_EQ(checkRentalPapers(c, true)->text, rentaltext::kRijbewijs);
    c.insert({{"res_rijbewijs", "B"}, {"res_legitimatie", "P"}, {"res_kopie_rijbewijs", 1}, {"res_kopie_legitimatie", 1}});
    EXPECT_EQ(checkRentalPapers(c, true)->text, rentaltext::kKmVertrek);
    EXPECT_EQ(checkRentalPapers(c, true)->page, "Gegevens wagen");
    EXPECT_EQ(checkRentalClose(c, true)->text, rentaltext::kKmAankomst);
}

TEST(RentalRules, ChainPeriodsTakeTheTickedWeekdaysBeforeTheEnd)
{
    const bool weekdays[7] = {true, true, true, true, true, false, false};
    const auto periods = chainPeriods(QDate(2026, 3, 16), QDate(2026, 3, 23), weekdays, QTime(8, 0), QTime(17, 0));
    ASSERT_EQ(periods.size(), 5);
    EXPECT_EQ(periods.first().first, QDateTime(QDate(2026, 3, 16), QTime(8, 0)));
    EXPECT_EQ(periods.last().second, QDateTime(QDate(2026, 3, 20), QTime(17, 0)));
}

// ---- the database ---------------------------------------------------------------------------------

class RentalTest : public FleetTest {
protected:
    int cash = 0, renter = 0, bus = 0, busArticle = 0, cleaning = 0, trailer = 0;

    void SetUp() override
    {
        vat("H", "21");
        cash = debtor("Contant");
        renter = debtor("Jansen", {{"rei_bedrijfsnaam", "Jansen BV"}, {"rei_gebdatum", QDateTime(QDate(1980, 5, 1), QTime(0, 0))}});
        db().exec("update constanten set con_contant = :c where con_bdr_id = :b", {{":c", cash}, {":b", company()}});
        bus = vehicle(12, {{"wag_kmstand", 45000}, {"wag_kenteken", "AB-12-CD"}});
        cleaning = article("SCH", "25.00", "H");
        busArticle = article("BUS", "150.00", "H", {{"art_verhuur", 1}, {"art_wgn_id", bus}, {"art_borg", money("500").toVariant()},
                                                    {"art_boete", money("100").toVariant()}, {"art_id_v2", cleaning}});
        trailer = article("AHW", "40.00", "H", {{"art_verhuur", 1}});
    }

    RentalFormContext context(bool objectRental = false)
    {
        return {company(), program.user(), 14, objectRental, program.folder()};
    }

    // A saved contract of the bus for the renter, through the form; its res_id.
    int rentTheBus(const QDateTime &start, const QDateTime &end, bool taken = false)
    {
        TFReserverenWagen form(db(), context());
        form.Openen();
        form.contractFields()->setValue("res_art_id", busArticle);
        form.contractFields()->set({{"res_start", start}, {"res_einddatum", end}, {"res_naam_chauffeur", "J. van Jansen"},
                                    {"res_gebdat_chauffeur", QDateTime(QDate(1980, 5, 1), QTime(0, 0))},
                                    {"res_rijbewijs", "B-123"}, {"res_legitimatie", "NL-9"},
                                    {"res_kopie_rijbewijs", 1}, {"res_kopie_legitimatie", 1}});
        program.prompts.answers = {platform::Button::Yes};
        if (taken)   // the availability warning comes first
            program.prompts.answers.push_front(platform::Button::Ok);
        EXPECT_TRUE(form.Opslaan()) << program.prompts.lastText().toStdString();
        EXPECT_EQ(program.prompts.contains(rentaltext::kNietVrij), taken);
        return form.resId();
    }
};

TEST_P(RentalTest, TheContractShowsTheRentedVehiclesDescriptionCylindersAndFirstUse)
{
    db().exec("update wagens set wag_omschrijving = 'Rouwbus', wag_cylinders = 6, wag_datum_eerste_gebruik = :d where wag_id = :w",
              {{":d", QDateTime(QDate(2019, 5, 1), QTime(0, 0))}, {":w", bus}});
    const QDate day = QDate::currentDate().addDays(3);
    const int res = rentTheBus(QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(17, 0)));
    TFReserverenWagen form(db(), context());
    ASSERT_TRUE(form.HerOpenen(res));
    const QStringList shown = form.WagenInfo->text().split('\n');
    EXPECT_TRUE(shown.contains("Omschrijving: Rouwbus")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("KM stand: 45000")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.filter("Cilinders: 6").size() == 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.filter("Eerste gebruik: 01-05-2019").size() == 1) << shown.join('|').toStdString();
}

TEST_P(RentalTest, ANewContractStartsForTheCashDebtorAtItsInvoiceAddress)
{
    TFReserverenWagen form(db(), context());
    form.Openen();
    EXPECT_EQ(form.contractState(), TFReserverenWagen::State::Insert);
    EXPECT_EQ(form.orderFields()->value("opd_straat").toString(), "Factuurweg");
    EXPECT_EQ(form.orderFields()->value("opd_huisnummer").toString(), "12 b");
    EXPECT_EQ(form.contractFields()->value("res_start").toDateTime(),
              QDateTime(QDate::currentDate().addDays(1), QTime(8, 0)));
    EXPECT_FALSE(form.pages->isTabVisible(form.pages->indexOf(form.TabKettingPlus)));
    EXPECT_FALSE(form.BtnDefinitief->isEnabled());
}

TEST_P(RentalTest, SavingANewContractWritesItsOrderRentalLineAndFollowUpLine)
{
    const QDate day = QDate::currentDate().addDays(3);
    const int res = rentTheBus(QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(17, 0)));
    ASSERT_GT(res, 0);
    const QVariantMap c = readContract(db(), company(), res);
    EXPECT_EQ(c.value("res_wgn_id").toInt(), bus);
    EXPECT_EQ(Decimal::fromVariant(c.value("res_kmstand_vertrek")), money("45000"));
    const int order = c.value("res_order_id").toInt();
    ASSERT_GT(order, 0);
    EXPECT_GT(scalar("select opd_opdracht from opdrachten where opd_id = :o", {{":o", order}}).toInt(), 0);
    EXPECT_EQ(scalar("select opd_order_mut from opdrachten where opd_id = :o", {{":o", order}}).toInt(), 1);
    QSqlQuery lines = db().exec("select reg_code, reg_eenheidsprijs, reg_aantal, reg_tekst from opdrachtregels"
                                " where reg_opd_id = :o order by reg_id", {{":o", order}});
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(0).toInt(), busArticle);
    EXPECT_EQ(Decimal::fromVariant(lines.value(1)), money("150"));
    EXPECT_TRUE(lines.value(3).toString().contains("Gratis kilometers: 100.00"));
    EXPECT_TRUE(lines.value(3).toString().contains("KM vertrek: 45000.00"));
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(0).toInt(), cleaning);
    EXPECT_EQ(Decimal::fromVariant(lines.value(1)), money("25"));
    EXPECT_FALSE(lines.next());
    EXPECT_EQ(Decimal::fromVariant(scalar("select opd_totaal from opdrachten where opd_id = :o", {{":o", order}})),
              money("211.75"));

    // Beside the lines: the whole text of the current line and its ledger accounts.
    TFReserverenWagen form(db(), context());
    ASSERT_TRUE(form.HerOpenen(res));
    ASSERT_EQ(form.Regels->rowCount(), 2);
    form.Regels->setCurrentCell(0, 0);
    EXPECT_TRUE(form.RegelTekst->toPlainText().contains("KM vertrek: 45000.00"));
    EXPECT_FALSE(form.Grootboek->text().isEmpty());
    EXPECT_FALSE(form.BtwRekening->text().isEmpty());
}

TEST_P(RentalTest, ARefusedCheckWritesNothingAndShowsItsPage)
{
    TFReserverenWagen form(db(), context());
    form.Openen();
    form.contractFields()->setValue("res_art_id", busArticle);
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_FALSE(form.Opslaan());
    EXPECT_EQ(program.prompts.lastText(), rentaltext::kNaam);
    EXPECT_EQ(form.pages->currentWidget()->objectName(), "Gegevens bestuurder");
    EXPECT_EQ(scalar("select count(*) from reserveringen").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from opdrachten").toInt(), 0);
}

TEST_P(RentalTest, ObjectRentalHidesTheDriverPagesAndChecksNoDriver)
{
    TFReserverenWagen form(db(), context(true));
    form.Openen();
    EXPECT_FALSE(form.pages->isTabVisible(form.pages->indexOf(form.pages->findChild<QWidget *>("Gegevens bestuurder"))));
    form.contractFields()->setValue("res_art_id", busArticle);
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_TRUE(form.Opslaan());
}

TEST_P(RentalTest, AvailabilityIgnoresDeletedContractsAndObjectsWithoutVehicle)
{
    const QDateTime a(QDate(2026, 4, 1), QTime(8, 0)), b(QDate(2026, 4, 1), QTime(17, 0));
    const int held = insert("reserveringen", "res_id",
                            {{"res_bdr_id", company()}, {"res_wgn_id", bus}, {"res_start", a}, {"res_einddatum", b}, {"res_status", 3}});
    EXPECT_FALSE(Controleer_beschikbaarheid(db(), bus, company(), b, b.addSecs(3600)));   // touching ends meet
    EXPECT_TRUE(Controleer_beschikbaarheid(db(), bus, company(), a, b, held));
    db().exec("update reserveringen set res_status = 8 where res_id = :r", {{":r", held}});
    EXPECT_TRUE(Controleer_beschikbaarheid(db(), bus, company(), a, b));
    insert("reserveringen", "res_id", {{"res_bdr_id", company()}, {"res_wgn_id", 0}, {"res_start", a}, {"res_einddatum", b}});
    EXPECT_TRUE(Controleer_beschikbaarheid(db(), 0, company(), a, b));
}

TEST_P(RentalTest, TheBoardShowsTheDaysContractsAndADragWritesTheNewPeriod)
{
    const QDate day = QDate::currentDate();
    const int res = rentTheBus(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(11, 0)));
    const int running = rentTheBus(QDateTime(day.addDays(-1), QTime(9, 0)), QDateTime(day.addDays(1), QTime(11, 0)), true);
    db().exec("update reserveringen set res_wgn_id = :v where res_id = :r", {{":v", vehicle(13)}, {":r", running}});
    TFPlanbord board(db(), company(), program.folder() + "/Export");
    board.resize(1200, 700);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    ASSERT_EQ(board.contracts().size(), 1);
    EXPECT_EQ(board.currentContract(), res);
    EXPECT_TRUE(board.BtnWijzigen->isEnabled());

    platform::PlannerView *view = board.planner;
    const platform::planner::Bar *bar = view->model().barById(res);
    ASSERT_NE(bar, nullptr);
    const QRectF r = view->model().barRect(*bar, view->geometry());
    const QPoint from = view->mapFromScene(r.center());
    const QPoint to = view->mapFromScene(r.center() + QPointF(view->geometry().slotExtent * 2, 0));   // one hour later
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), to);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    const QVariantMap moved = readContract(db(), company(), res);
    EXPECT_EQ(moved.value("res_start").toDateTime(), QDateTime(day, QTime(10, 0)));
    EXPECT_EQ(moved.value("res_einddatum").toDateTime(), QDateTime(day, QTime(12, 0)));
    EXPECT_EQ(board.planner->model().barById(res)->start, QDateTime(day, QTime(10, 0)));
}

TEST_P(RentalTest, ADragOfAContractWhoseOrderBecameFinalIsRefused)
{
    const QDate day = QDate::currentDate();
    const int res = rentTheBus(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(11, 0)));
    // Another workstation made the order final meanwhile.
    db().exec("update opdrachten set opd_order_mut = 0, opd_factuur_mut = 1");
    TFPlanbord board(db(), company(), program.folder() + "/Export");
    board.moveContract(res, QDateTime(day, QTime(12, 0)), QDateTime(day, QTime(14, 0)));
    EXPECT_EQ(program.prompts.lastText(), kContractNotMovable);
    EXPECT_EQ(readContract(db(), company(), res).value("res_start").toDateTime(), QDateTime(day, QTime(9, 0)));
}

TEST_P(RentalTest, DeletingFromTheBoardTakesTheOpenOrderAlong)
{
    const QDate day = QDate::currentDate();
    const int res = rentTheBus(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(11, 0)));
    TFPlanbord board(db(), company(), program.folder() + "/Export");
    program.prompts.answers = {platform::Button::No};
    board.Verwijderen();
    EXPECT_EQ(scalar("select count(*) from reserveringen").toInt(), 1);
    program.prompts.answers = {platform::Button::Yes};
    board.Verwijderen();
    EXPECT_EQ(program.prompts.lastText(), "Planningonderdeel verwijderen?");
    EXPECT_TRUE(readContract(db(), company(), res).isEmpty());
    EXPECT_EQ(scalar("select count(*) from opdrachten").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from opdrachtregels").toInt(), 0);
}

TEST_P(RentalTest, RentalSlipsListByStartMonthWithoutDeletedAndGuardFinalOrders)
{
    const QDate day = QDate::currentDate();
    const int open = rentTheBus(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(11, 0)));
    const int gone = rentTheBus(QDateTime(day, QTime(12, 0)), QDateTime(day, QTime(13, 0)));
    db().exec("update reserveringen set res_status = 8 where res_id = :r", {{":r", gone}});
    TFVerhuurbonnen slips(db(), company());
    ASSERT_EQ(slips.rowCount(), 1);
    EXPECT_EQ(slips.row(0).value("res_id").toInt(), open);
    EXPECT_EQ(slips.grid->item(0, 1)->text(), "Verhuur actief");
    EXPECT_EQ(slips.grid->item(0, 6)->text(), "12");
    EXPECT_TRUE(slips.BtnWijzigen->isEnabled());
    EXPECT_TRUE(slips.BtnInplannen->isEnabled());
    slips.tabs->choose(day.year(), day.month() == 12 ? 1 : day.month() + 1);
    emit slips.tabs->changed();
    EXPECT_EQ(slips.rowCount(), 0);
    slips.tabs->choose(0, 0);
    emit slips.tabs->changed();
    EXPECT_EQ(slips.rowCount(), 1);
    db().exec("update opdrachten set opd_order_mut = 0, opd_factuur_mut = 1");
    slips.Openen();
    EXPECT_FALSE(slips.BtnWijzigen->isEnabled());
    EXPECT_FALSE(slips.WijzigenWagennummerAction->isEnabled());
}

TEST_P(RentalTest, AnotherVehicleIsChosenByItsFleetNumber)
{
    const QDate day = QDate::currentDate();
    const int res = rentTheBus(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(11, 0)));
    const int van = vehicle(31);
    TFVerhuurbonnen slips(db(), company());
    program.prompts.textAnswers = {QString("99")};
    slips.WijzigenWagennummer();
    EXPECT_EQ(program.prompts.lastText(), "Ongeldig wagennummer voor dit bedrijf");
    program.prompts.textAnswers = {QString("31")};
    slips.WijzigenWagennummer();
    EXPECT_EQ(readContract(db(), company(), res).value("res_wgn_id").toInt(), van);
}

TEST_P(RentalTest, PlanningInTheRideScreenWaitsForAStoredRide)
{
    const QDate day(2026, 3, 1);
    const int res = rentTheBus(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(11, 0)));
    const QVariantMap slip = rentalSlips(db(), company(), {}).value(0);
    const QVariantMap ride = preparationRide(db(), company(), slip, "VERH1");
    EXPECT_EQ(ride.value("pla_datum").toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(ride.value("pla_tijdstip").toDateTime().time(), QTime(17, 0));
    EXPECT_EQ(ride.value("pla_referentie").toString(),
              QString("VERH-%1-%2").arg(slip.value("res_order_id").toInt()).arg(slip.value("opd_opdracht").toInt()));
    EXPECT_EQ(ride.value("pla_planning").toInt(), bus);
    EXPECT_EQ(ride.value("pla_opmerking").toString(), "Klaarzetten verhuur");

    TFVerhuurbonnen slips(db(), company());
    slips.tabs->choose(0, 0);
    emit slips.tabs->changed();
    program.prompts.answers = {platform::Button::Yes};
    whenModal([](QWidget *rideForm) { rideForm->close(); });   // the ride form closed without saving
    slips.InplannenCentraalRittenscherm();
    EXPECT_EQ(readContract(db(), company(), res).value("res_status").toInt(), kVerhuurActief);
}

TEST_P(RentalTest, AChainMakesACopyWithItsOwnOrderPerPeriod)
{
    const QDate monday(2026, 3, 16);
    const int res = rentTheBus(QDateTime(monday, QTime(8, 0)), QDateTime(monday, QTime(17, 0)));
    TFReserverenWagen form(db(), context());
    ASSERT_TRUE(form.HerOpenen(res));
    EXPECT_TRUE(form.pages->isTabVisible(form.pages->indexOf(form.TabKettingPlus)));
    EXPECT_EQ(form.Einddatum->date(), monday.addDays(7));
    program.prompts.answers = {platform::Button::Yes};
    form.PeriodeAanmaken();
    ASSERT_EQ(form.chainPeriodList().size(), 5);
    // Tuesday goes out of the list and Monday ends at noon.
    form.Perioden->setCurrentCell(1, 0);
    form.BtnPeriodeVerwijderen->click();
    ASSERT_EQ(form.chainPeriodList().size(), 4);
    form.Perioden->setCurrentCell(0, 0);
    form.PeriodeEinde->setDateTime(QDateTime(monday, QTime(12, 0)));
    emit form.PeriodeEinde->editingFinished();
    EXPECT_EQ(form.Perioden->item(0, 1)->text(), monday.toString("dd-MM-yyyy") + " 12:00");
    program.prompts.answers = {platform::Button::Yes};
    form.ReserveringenAanmaken();
    const QString key = readContract(db(), company(), res).value("res_temp").toString();
    QSqlQuery copies = db().exec("select res_id, res_order_id, res_start, res_temp, res_status, res_einddatum from reserveringen"
                                 " where res_ketting = :k and res_id <> :r order by res_start",
                                 {{":k", key}, {":r", res}});
    int count = 0;
    QSet<int> orders;
    QList<QDate> days;
    while (copies.next()) {
        ++count;
        days << copies.value(2).toDate();
        if (count == 1) {
            EXPECT_EQ(copies.value(5).toDateTime(), QDateTime(monday, QTime(12, 0)));
        }
        orders.insert(copies.value(1).toInt());
        EXPECT_EQ(copies.value(3).toString(), "");
        EXPECT_EQ(copies.value(4).toInt(), kVerhuurActief);
        EXPECT_EQ(scalar("select opd_datum from opdrachten where opd_id = :o", {{":o", copies.value(1)}}).toDateTime(),
                  copies.value(2).toDateTime());
        EXPECT_EQ(Decimal::fromVariant(scalar("select sum(reg_eenheidsprijs) from opdrachtregels where reg_opd_id = :o",
                                              {{":o", copies.value(1)}})),
                  money("25"));   // the rental line at 0 and the cleaning at its price
    }
    EXPECT_EQ(count, 4);
    EXPECT_EQ(orders.size(), 4);
    EXPECT_EQ(days, (QList<QDate>{monday, monday.addDays(2), monday.addDays(3), monday.addDays(4)}));
}

TEST_P(RentalTest, OnlineRequestsOfTheCompanyAndWithoutDebtorByState)
{
    const int other = program.addCompany("Ander");
    const int stranger = insert("reizigers", "rei_id", {{"rei_bdr_id", other}, {"rei_naam", "Vreemd"}});
    for (const auto &[who, state] : {std::pair{renter, 0}, std::pair{renter, 1}, std::pair{renter, 2}, std::pair{stranger, 0}})
        insert("verhuuronline", "veo_id", {{"veo_rei_id", who}, {"veo_status", state},
                                           {"veo_tijdstip_ophalen", QDateTime(QDate(2026, 4, 1), QTime(8, 0))}});
    // Entered without a debtor: none, 0, or one the program does not know.
    for (const QVariant &nobody : {QVariant(), QVariant(0), QVariant(987654)})
        insert("verhuuronline", "veo_id", {{"veo_rei_id", nobody}, {"veo_status", 0}, {"veo_contactpersoon", "Zonder debiteur"},
                                           {"veo_tijdstip_ophalen", QDateTime(QDate(2026, 4, 2), QTime(8, 0))}});
    TFOnlineverhuuropdrachten form(db(), company());
    EXPECT_EQ(form.list->rowCount(), 6);
    form.Filter->setCurrentText("In behandeling");
    ASSERT_EQ(form.list->rowCount(), 4);
    EXPECT_EQ(form.list->currentRow().value("veo_status").toInt(), 0);
    form.Filter->setCurrentText("Afgehandeld");
    EXPECT_EQ(form.list->rowCount(), 1);
    // The other company sees those without a debtor and its own only.
    TFOnlineverhuuropdrachten theirs(db(), other);
    EXPECT_EQ(theirs.list->rowCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, RentalTest, testsupport::engines(), testsupport::engineName);
