// The debtor screen's pages of one debtor's rides, invoices, noted rides and group transport,
// on a database with a second company whose rows must never show.
#include <invoicing/debtors/frmDebiteuren.h>
#include <invoicing/debtors/tabs/frmDebtorHistoryPages.h>
#include <invoicing/debtors/tabs/debtortabstore.h>
#include <invoicing/debtors/tabs/frmDebtorVouchersPage.h>
#include <invoicing/debtors/debtorrules.h>
#include <invoicing/debtors/debtorreports.h>

#include <intake/services.h>
#include <shell/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>
#include <platform/documentstore.h>
#include <platform/report/run.h>
#include <platform/ui/frmDocumentsPanel.h>

#include <programfixture.h>

#include <QAction>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace invoicing;

namespace {

QDateTime day(const char *text) { return QDateTime(QDate::fromString(QString::fromLatin1(text), Qt::ISODate), QTime(0, 0)); }

class DebtorTabsTest : public testsupport::ProgramTest {
protected:
    int other = 0;
    int payer = 0, child = 0, stranger = 0, foreign = 0;

    void SetUp() override
    {
        other = program.addCompany(QStringLiteral("Elders"));
        payer = debtor(program.company(), 10, "Jansen", 0);
        child = debtor(program.company(), 11, "Pietersen", payer);
        stranger = debtor(program.company(), 12, "Bakker", 0);
        // A debtor of the other company that names the payer as its paying party.
        foreign = debtor(other, 10, "Vreemd", payer);
    }
    void TearDown() override
    {
        if (FDebiteuren)
            delete FDebiteuren.data();
    }

    int debtor(int company, int number, const char *name, int betalende)
    {
        return int(db().insert("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_aanhefnaam, rei_betalende, rei_actief)"
                               " values (:c, :n, :naam, :naam, :b, 1) returning rei_id",
                               {{":c", company}, {":n", number}, {":naam", QString::fromLatin1(name)}, {":b", betalende}}));
    }
    int ride(int company, int rei, const QDateTime &date, const QVariantMap &extra = {})
    {
        QVariantMap v{{"pla_bdr_id", company}, {"pla_reiziger", rei}, {"pla_datum", date}, {"pla_tijdstip", date},
                      {"pla_status", "W"}, {"pla_soortrit", "S"}, {"pla_mut", 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        return intake::insertRide(db(), v);
    }
    QList<int> ids(const QList<QVariantMap> &rows, const char *column)
    {
        QList<int> out;
        for (const QVariantMap &r : rows)
            out << r.value(QString::fromLatin1(column)).toInt();
        return out;
    }
    QVariant rideValue(int id, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from planning where pla_id = :id").arg(QLatin1String(column)), {{":id", id}});
    }

    TFDebiteuren &openAt(int rei)
    {
        const shell::Command *command = shell::commandRegistry().find("actStamDebiteuren");
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        command->open(context);
        EXPECT_TRUE(FDebiteuren);
        FDebiteuren->setActiveFilter(ActiveFilter::All);
        EXPECT_TRUE(FDebiteuren->locateKey(rei));
        return *FDebiteuren;
    }
    // The page as the user opens it: its tab chosen on the shown screen.
    template <typename Page> Page &showPage(TFDebiteuren &screen, const QString &tab, Page *(TFDebiteuren::*part)())
    {
        screen.show();
        for (int i = 0; i < screen.pages->count(); ++i)
            if (screen.pages->tabText(i) == tab)
                screen.pages->setCurrentIndex(i);
        EXPECT_EQ(screen.pages->tabText(screen.pages->currentIndex()), tab);
        Page *page = (screen.*part)();
        EXPECT_TRUE(page->isVisible()) << tab.toStdString();
        return *page;
    }
};

TEST_P(DebtorTabsTest, RidesListTheDebtorAndThoseHePaysForInTheCompanyAndPeriod)
{
    const int own = ride(program.company(), payer, day("2024-03-05"));
    const int paidFor = ride(program.company(), child, day("2023-03-20"));
    const int april = ride(program.company(), payer, day("2024-04-01"));
    ride(program.company(), stranger, day("2024-03-05"));
    ride(other, payer, day("2024-03-06"));      // the same key in the other company
    ride(other, foreign, day("2024-03-07"));    // a debtor of the other company paid for by him

    EXPECT_EQ(ids(debtorRides(db(), program.company(), payer, {}), "pla_id"), (QList<int>{april, own, paidFor}));
    // "Maart" with "Alles" as year: March of every year.
    EXPECT_EQ(ids(debtorRides(db(), program.company(), payer, {0, 3}), "pla_id"), (QList<int>{own, paidFor}));
    EXPECT_EQ(ids(debtorRides(db(), program.company(), payer, {2024, 0}), "pla_id"), (QList<int>{april, own}));
    EXPECT_EQ(ids(debtorRides(db(), program.company(), payer, {2024, 3}), "pla_id"), QList<int>{own});
    EXPECT_EQ(ids(debtorRides(db(), program.company(), child, {}), "pla_id"), QList<int>{paidFor});
}

TEST_P(DebtorTabsTest, InvoicesAreTheDebtorsOwnOpenOnesFirst)
{
    const auto invoice = [this](int company, int rei, int number, int mut, const char *date) {
        return int(db().insert("insert into opdrachten (opd_bdr_id, opd_reiziger, opd_factuur, opd_factuur_mut, opd_factuurdatum,"
                               " opd_digitaal) values (:c, :r, :n, :m, :d, 0) returning opd_id",
                               {{":c", company}, {":r", rei}, {":n", number}, {":m", mut}, {":d", day(date)}}));
    };
    const int older = invoice(program.company(), payer, 100, 0, "2024-03-01");
    const int newer = invoice(program.company(), payer, 101, 0, "2024-03-02");
    const int open = invoice(program.company(), payer, 0, 1, "2024-03-03");
    invoice(program.company(), child, 102, 0, "2024-03-04");   // the paid-for debtor's own invoice
    invoice(other, payer, 103, 0, "2024-03-05");
    const int lastYear = invoice(program.company(), payer, 50, 0, "2023-03-01");
    EXPECT_EQ(ids(debtorInvoices(db(), program.company(), payer, {}), "opd_id"), (QList<int>{open, newer, older, lastYear}));
    EXPECT_EQ(ids(debtorInvoices(db(), program.company(), payer, {2024, 3}), "opd_id"), (QList<int>{open, newer, older}));
}

TEST_P(DebtorTabsTest, TheRidesPageEnablesByStateAndLinksARideOntoAChosenSheet)
{
    tripsheets::registerServices(shell::owners());
    const int wag = int(db().insert("insert into wagens (wag_bdr_id, wag_kavri) values (:c, 7) returning wag_id",
                                    {{":c", program.company()}}));
    const int chf = int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam)"
                                    " values (:c, 3, 'Smit', 'Smit') returning chf_id", {{":c", program.company()}}));
    const int sheet = tripsheets::insertSheet(db(), {{"lsn_bdr_id", program.company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                                     {"lsn_aanvang", QDateTime::currentDateTime()}, {"lsn_status", 0}});
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const int waiting = ride(program.company(), payer, today);
    const int assigned = ride(program.company(), payer, today.addSecs(3600), {{"pla_status", "T"}, {"pla_bedrag", 12}});
    // The picker of open sheets is the trip sheets' dialog; here it chooses the sheet.
    shell::commandRegistry().addWindow({.id = shell::WindowIds::OpenstaandeRitstaten, .open = [=](QWidget *, const QVariant &) {
                                            return QVariant(QVariantList{sheet, wag, chf});
                                        }});
    TFDebiteuren &screen = openAt(payer);
    RidesPage &page = showPage(screen, "Ritten", &TFDebiteuren::Ritten);
    ASSERT_EQ(page.grid->rowCount(), 2);
    ASSERT_TRUE(page.selectRide(waiting));
    EXPECT_TRUE(page.BtnWijzigen->isEnabled());
    EXPECT_TRUE(page.actVerwijderen->isEnabled());
    EXPECT_FALSE(page.BtnOpenRitstaat->isEnabled());
    ASSERT_TRUE(page.selectRide(assigned));
    EXPECT_FALSE(page.BtnWijzigen->isEnabled());
    EXPECT_FALSE(page.actVerwijderen->isEnabled());

    // Declining the question changes nothing; yes puts the assigned ride on the chosen sheet.
    page.Koppelen();
    EXPECT_EQ(program.prompts.messages.back().text, "Wenst u deze rit te koppelen aan een ritstaat?");
    EXPECT_EQ(program.prompts.messages.back().caption, "Koppelen ritstaat");
    EXPECT_EQ(rideValue(assigned, "pla_lsn").toInt(), 0);
    program.prompts.answers.push_back(platform::Button::Yes);
    page.Koppelen();
    EXPECT_EQ(rideValue(assigned, "pla_lsn").toInt(), sheet);
    EXPECT_EQ(rideValue(assigned, "pla_wagen").toInt(), wag);
    EXPECT_EQ(rideValue(assigned, "pla_status").toString(), "T");
    EXPECT_TRUE(page.BtnOpenRitstaat->isEnabled());
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_code = 11 and tra_rit = :r", {{":r", assigned}}).toInt(), 1);
}

TEST_P(DebtorTabsTest, ADigitalInvoiceOpensOnlyWhenSentDigitallyAndItsPdfIsThere)
{
    const QString pdf = shell::pdfPath(shell::host().reportContext(), shell::PdfDocument::Invoice, payer, 200);
    QDir().mkpath(QFileInfo(pdf).path());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList opened;
    const platform::DocumentOpener previous = platform::setDocumentOpener([&opened](const QString &path) {
        opened << path;
        return 42;
    });
    for (const auto &[number, digital] : {std::pair{200, 0}, std::pair{200, 1}, std::pair{201, 1}})
        db().exec("insert into opdrachten (opd_bdr_id, opd_reiziger, opd_factuur, opd_factuur_mut, opd_factuurdatum, opd_digitaal)"
                  " values (:c, :r, :n, 0, :d, :g)",
                  {{":c", program.company()}, {":r", payer}, {":n", number}, {":d", QDateTime::currentDateTime()}, {":g", digital}});
    TFDebiteuren &screen = openAt(payer);
    InvoicesPage &page = showPage(screen, "Facturen", &TFDebiteuren::Facturen);
    page.periode->setPeriod({});
    page.reload();
    ASSERT_EQ(page.grid->rowCount(), 3);
    QList<bool> results;
    for (int row = 0; row < 3; ++row) {
        page.grid->setCurrentCell(row, 1);
        const QVariantMap r = page.currentInvoice();
        const bool shown = page.OpenDigitaleFactuur();
        EXPECT_EQ(shown, r.value("opd_factuur").toInt() == 200 && r.value("opd_digitaal").toInt() == 1) << row;
        EXPECT_TRUE(page.BtnFactuurAfdruk->isEnabled());
    }
    EXPECT_EQ(opened, QStringList{pdf});
    platform::setDocumentOpener(previous);
    QFile::remove(pdf);
}

struct ColourCase {
    const char *name;
    int day, actief;
    int startOffset, endOffset;   // days from today; 9999: empty
    WeekdayColour expected;
};
const ColourCase kColourCases[] = {
    {"runs_in_its_period", 1, 1, -10, 10, WeekdayColour::Runs},
    {"idle_day_in_its_period", 0, 1, -10, 10, WeekdayColour::Idle},
    {"inactive_wins_over_the_day", 1, 0, -10, 10, WeekdayColour::Inactive},
    {"ended_wins_over_inactive", 1, 0, -10, -1, WeekdayColour::Ended},
    {"empty_end_counts_as_past", 1, 1, -1, 9999, WeekdayColour::Ended},
    {"empty_end_before_the_start", 1, 1, 5, 9999, WeekdayColour::Runs},
    {"last_day_is_still_valid", 1, 1, -10, 0, WeekdayColour::Runs},
};
class WeekdayColours : public testing::TestWithParam<ColourCase> {};
TEST_P(WeekdayColours, TheLaterRuleWins)
{
    const ColourCase &c = GetParam();
    const QDate today(2024, 6, 12);
    const auto at = [&today](int offset) { return offset == 9999 ? QDateTime() : QDateTime(today.addDays(offset), QTime(8, 0)); };
    EXPECT_EQ(weekdayColour(c.day, c.actief, at(c.startOffset), at(c.endOffset), today), c.expected);
}
INSTANTIATE_TEST_SUITE_P(NotedRides, WeekdayColours, testing::ValuesIn(kColourCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(DebtorTabsTest, NotedRidesShowTheDebtorsTemplatesAndOnlyWaitingOnesChange)
{
    const int waiting = ride(program.company(), payer, day("2024-01-01"), {{"pla_soortrit", "#"}});
    const int done = ride(program.company(), payer, day("2024-01-01"), {{"pla_soortrit", "#"}, {"pla_status", "V"}});
    const int elsewhere = ride(other, payer, day("2024-01-01"), {{"pla_soortrit", "#"}});
    for (const int id : {waiting, done, elsewhere})
        db().exec("insert into noteerritten (ntr_pla_id, ntr_ma, ntr_wo, ntr_vr, ntr_actief, ntr_vanaf, ntr_tot)"
                  " values (:p, 1, 1, 1, 1, :v, :t)",
                  {{":p", id}, {":v", QDateTime::currentDateTime().addDays(-5)}, {":t", QDateTime::currentDateTime().addDays(30)}});
    EXPECT_EQ(ids(debtorNotedRides(db(), program.company(), payer), "pla_id"), (QList<int>{waiting, done}));

    TFDebiteuren &screen = openAt(payer);
    NotedRidesPage &page = showPage(screen, "Noteerritten", &TFDebiteuren::Noteerritten);
    ASSERT_EQ(page.grid->rowCount(), 2);
    ASSERT_TRUE(page.selectRide(waiting));
    EXPECT_TRUE(page.BtnTijdstippen->isEnabled());
    // Monday, Wednesday and Friday lime, the other days yellow.
    const int row = page.grid->currentRow();
    QStringList colours;
    for (int d = 0; d < 7; ++d)
        colours << page.grid->item(row, 8 + d)->background().color().name();
    EXPECT_EQ(colours, (QStringList{"#00ff00", "#ffff00", "#00ff00", "#ffff00", "#00ff00", "#ffff00", "#ffff00"}));
    EXPECT_EQ(page.weekdays[0]->text().left(2), "Ja");
    EXPECT_EQ(page.Status->text(), "Actief");
    ASSERT_TRUE(page.selectRide(done));
    EXPECT_FALSE(page.BtnTijdstippen->isEnabled());
    EXPECT_FALSE(page.actWijzigen->isEnabled());
    EXPECT_TRUE(page.actInformatie->isEnabled());
}

TEST_P(DebtorTabsTest, GroupTransportMarksOnlyTheParticipationsWaitingRides)
{
    const int school = int(db().insert("insert into locaties (sch_naam) values ('De Regenboog') returning sch_id"));
    const auto route = [&](const char *name) {
        return int(db().insert("insert into roosters (roo_omschrijving, roo_sch_id) values (:n, :s) returning roo_id",
                               {{":n", QString::fromLatin1(name)}, {":s", school}}));
    };
    const auto participation = [&](int rei, int roo) {
        return int(db().insert("insert into vervoer (ver_roo_id, ver_rei_id, ver_actief, ver_afwijking, ver_ma)"
                               " values (:r, :t, 1, 1, 1) returning ver_id", {{":r", roo}, {":t", rei}}));
    };
    const int morning = participation(payer, route("Ochtend")), afternoon = participation(payer, route("Middag"));
    participation(foreign, route("Elders"));
    const int marked = ride(program.company(), payer, day("2024-05-01"), {{"pla_vervoer", morning}, {"pla_opmerking", "Rolstoel"}});
    const int assigned = ride(program.company(), payer, day("2024-05-01"),
                              {{"pla_vervoer", morning}, {"pla_opmerking", "Rolstoel"}, {"pla_status", "T"}});
    const int otherRoute = ride(program.company(), payer, day("2024-05-01"), {{"pla_vervoer", afternoon}, {"pla_opmerking", "Rolstoel"}});
    const int otherCompany = ride(other, payer, day("2024-05-01"), {{"pla_vervoer", morning}, {"pla_opmerking", "Rolstoel"}});

    EXPECT_EQ(ids(debtorParticipations(db(), program.company(), payer), "ver_id"), (QList<int>{afternoon, morning}));
    EXPECT_TRUE(debtorParticipations(db(), program.company(), foreign).isEmpty());

    const QDateTime now(QDate(2024, 5, 1), QTime(7, 5));
    ASSERT_TRUE(changeParticipation(db(), program.company(), payer, morning, GroupChange::Sick, now));
    EXPECT_EQ(rideValue(marked, "pla_opmerking").toString(), "#ZIEK 01-05 07:05#");
    EXPECT_EQ(rideValue(marked, "pla_cloud").toInt(), 2);
    for (const int untouched : {assigned, otherRoute, otherCompany})
        EXPECT_EQ(rideValue(untouched, "pla_opmerking").toString(), "Rolstoel") << untouched;
    // Reported sick twice (a list a minute old): refused, the saved remark stays.
    EXPECT_FALSE(changeParticipation(db(), program.company(), payer, morning, GroupChange::Sick, now));
    // Off while sick saves the sick marker; on brings it back, well brings it back again.
    ASSERT_TRUE(changeParticipation(db(), program.company(), payer, morning, GroupChange::Off, now));
    EXPECT_EQ(rideValue(marked, "pla_opmerking").toString(), "(GAAT NIET MEE 01-05 07:05)");
    ASSERT_TRUE(changeParticipation(db(), program.company(), payer, morning, GroupChange::On, now));
    EXPECT_EQ(rideValue(marked, "pla_opmerking").toString(), "#ZIEK 01-05 07:05#");
    ASSERT_TRUE(changeParticipation(db(), program.company(), payer, morning, GroupChange::Well, now));
    EXPECT_EQ(rideValue(marked, "pla_opmerking").toString(), "#ZIEK 01-05 07:05#");
    EXPECT_EQ(db().scalar("select ver_afwijking from vervoer where ver_id = :v", {{":v", morning}}).toInt(), 1);
    // The other company cannot change this company's debtor's participation.
    EXPECT_FALSE(changeParticipation(db(), other, payer, morning, GroupChange::Off, now));

    // On the page: the menu follows the state and the question names the debtor in lower case.
    TFDebiteuren &screen = openAt(payer);
    GroupTransportPage &page = showPage(screen, "Groepsvervoer", &TFDebiteuren::Groepsvervoer);
    ASSERT_EQ(page.grid->rowCount(), 2);
    page.grid->setCurrentCell(0, 0);   // "Middag"
    EXPECT_TRUE(page.actZiek->isEnabled());
    EXPECT_FALSE(page.actBeter->isEnabled());
    EXPECT_TRUE(page.actUit->isEnabled());
    EXPECT_FALSE(page.actIn->isEnabled());
    program.prompts.answers.push_back(platform::Button::Yes);
    page.change(GroupChange::Off);
    EXPECT_EQ(program.prompts.messages.back().text, "Vervoer voor jansen uitschakelen?");
    EXPECT_EQ(program.prompts.messages.back().caption, "Uitschakelen groepsvervoer");
    EXPECT_EQ(db().scalar("select ver_actief from vervoer where ver_id = :v", {{":v", afternoon}}).toInt(), 0);
    EXPECT_TRUE(rideValue(otherRoute, "pla_opmerking").toString().startsWith("(GAAT NIET MEE "));
}

TEST_P(DebtorTabsTest, VouchersMoveBetweenThePoolAndTheDebtorOnlyWhileUnused)
{
    const QDate today = QDate::currentDate();
    const auto voucher = [this](int company, const char *ref, const QDate &expiry, const QVariantMap &extra = {}) {
        QVariantMap v{{":c", company}, {":r", QString::fromLatin1(ref)}, {":v", QDateTime(expiry, QTime(0, 0))},
                      {":d", extra.value("cou_debiteur", 0)}, {":a", extra.value("cou_actief", 1)},
                      {":rit", extra.value("cou_rit", 0)}, {":s", extra.value("cou_soort", 1)}};
        return int(db().insert("insert into coupons (cou_bdr_id, cou_referentie, cou_waarde, cou_soort, cou_actief, cou_datum,"
                               " cou_vervaldatum, cou_rit, cou_debiteur) values (:c, :r, 10, :s, :a, :v, :v, :rit, :d)"
                               " returning cou_id", v));
    };
    const int yesterday = voucher(program.company(), "B-01", today.addDays(-1));
    voucher(program.company(), "B-02", today.addDays(-2));                        // expired too long ago
    voucher(program.company(), "B-03", today.addDays(5), {{"cou_actief", 0}});    // used
    voucher(other, "B-04", today.addDays(5));                                     // the other company's pool
    const int used = voucher(program.company(), "B-05", today, {{"cou_debiteur", payer}, {"cou_rit", 99}, {"cou_actief", 0}});
    EXPECT_EQ(ids(voucherPool(db(), program.company(), today), "cou_id"), QList<int>{yesterday});

    db().exec("update reizigers set rei_email = 'jansen@example.org' where rei_id = :r", {{":r", payer}});
    db().exec("update coupons set cou_waarde = 1250.5 where cou_id = :c", {{":c", used}});
    TFDebiteuren &screen = openAt(payer);
    VouchersPage &page = showPage(screen, "Taxibonnen", &TFDebiteuren::Taxibonnen);
    ASSERT_EQ(page.grid->rowCount(), 1);
    EXPECT_EQ(page.grid->item(0, 2)->text(), "1.250,50");   // "Waarde" with thousands
    EXPECT_FALSE(page.BtnVerwijderen->isEnabled());   // used on a ride
    EXPECT_FALSE(page.BtnEmail->isEnabled());
    program.prompts.itemAnswers.push_back(QStringLiteral("B-01"));
    page.Toevoegen();
    EXPECT_EQ(db().scalar("select cou_debiteur from coupons where cou_id = :c", {{":c", yesterday}}).toInt(), payer);
    ASSERT_EQ(page.grid->rowCount(), 2);
    page.grid->setCurrentCell(0, 0);   // "B-01"
    EXPECT_TRUE(page.BtnVerwijderen->isEnabled());
    EXPECT_TRUE(page.BtnEmail->isEnabled());
    EXPECT_TRUE(page.BtnAfdrukken->isEnabled());
    // The pool is empty now.
    page.Toevoegen();
    EXPECT_EQ(program.prompts.lastText(), "Geen beschikbare Taxibonnen aangetroffen in deze administratie");
    // Without the layout the PDF is refused.
    page.Afdrukken();
    EXPECT_EQ(program.prompts.lastText(), "Noodzakelijk rapport ZorvanTaxibon.qr3 ontbreekt op deze computer");
    program.prompts.answers.push_back(platform::Button::Yes);
    page.Verwijderen();
    EXPECT_EQ(program.prompts.messages.back().text, "Wenst u de Taxibon B-01 te verwijderen?");
    EXPECT_EQ(db().scalar("select cou_debiteur from coupons where cou_id = :c", {{":c", yesterday}}).toInt(), 0);
    // A used voucher never goes back, whatever a stale list offers.
    EXPECT_FALSE(returnVoucher(db(), program.company(), payer, used));
    EXPECT_FALSE(handVoucher(db(), other, payer, yesterday));
}

TEST(DebtorLabels, AVoucherLabelShowsAPercentageWithItsSign)
{
    const QVariantMap percentage{{"cou_referentie", "B-01"}, {"cou_vervaldatum", QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
                                 {"cou_waarde", 10}, {"cou_soort", 0}};
    EXPECT_EQ(voucherLabelLines(percentage, QLatin1Char(',')),
              (QStringList{"B-01", "Vervaldatum: 31-12-2024", "Waarde: 10,00%"}));
    QVariantMap fixed = percentage;
    fixed.insert("cou_soort", 1);
    fixed.insert("cou_waarde", 7.5);
    EXPECT_EQ(voucherLabelLines(fixed, QLatin1Char('.')).last(), "Waarde: 7.50");
}

TEST_P(DebtorTabsTest, SubDebtorsGetCardNumbersAndCardsGoToThePrintList)
{
    const int second = debtor(program.company(), 4711, "Aalbers", payer);
    const int inactive = debtor(program.company(), 13, "Oud", payer);
    db().exec("update reizigers set rei_actief = 0 where rei_id = :r", {{":r", inactive}});
    db().exec("update reizigers set rei_spaarpas = 'oud' where rei_id = :r", {{":r", child}});
    CardCodeSettings settings;
    EXPECT_EQ(generateSubDebtorCards(db(), program.company(), payer, settings), 2);
    EXPECT_EQ(db().scalar("select rei_spaarpas from reizigers where rei_id = :r", {{":r", second}}).toString(), "000000004711");
    EXPECT_EQ(db().scalar("select rei_luhnpas from reizigers where rei_id = :r", {{":r", second}}).toString(),
              cardCode("000000004711", settings));
    EXPECT_EQ(db().scalar("select rei_spaarpas from reizigers where rei_id = :r", {{":r", child}}).toString(), "000000000011");
    EXPECT_EQ(db().scalar("select coalesce(rei_spaarpas, '') from reizigers where rei_id = :r", {{":r", inactive}}).toString(), "");
    // The other company's sub-debtor of the same key keeps his card.
    EXPECT_EQ(db().scalar("select coalesce(rei_spaarpas, '') from reizigers where rei_id = :r", {{":r", foreign}}).toString(), "");

    // Exporting twice puts every card in twice; a debtor without a card adds nothing.
    EXPECT_EQ(addSubDebtorCardsToPrintList(db(), program.company(), payer), 2);
    EXPECT_EQ(addSubDebtorCardsToPrintList(db(), program.company(), payer), 2);
    EXPECT_FALSE(addCardToPrintList(db(), program.company(), payer));
    db().exec("insert into zebra (zeb_bdr_id, zeb_spaarpas) values (:o, 'x')", {{":o", other}});
    EXPECT_EQ(db().scalar("select count(*) from zebra where zeb_bdr_id = :c and zeb_rei_kavri = 4711 and zeb_naam = 'Aalbers'"
                          " and zeb_spaarpas = '000000004711'", {{":c", program.company()}}).toInt(), 2);

    // On the screen: "PASBESTAND" tells whether the card was added, and deleting
    // the previous list empties the company's list only.
    TFDebiteuren &screen = openAt(payer);
    program.prompts.answers.push_back(platform::Button::Yes);
    screen.Pasbestand();
    EXPECT_EQ(db().scalar("select count(*) from zebra where zeb_rei_id = :r", {{":r", payer}}).toInt(), 0);
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.back().second, " Geen spaarpas voor 10, er werd niets opgenomen in passenbestand");
    db().exec("update reizigers set rei_spaarpas = '000000000010' where rei_id = :r", {{":r", payer}});
    program.prompts.answers.push_back(platform::Button::Yes);
    screen.Pasbestand();
    EXPECT_EQ(program.host.popups.back(), qMakePair(QStringLiteral("Informatie"), QStringLiteral(" Pas voor 10 werd opgenomen in passenbestand")));
    EXPECT_EQ(db().scalar("select count(*) from zebra where zeb_rei_id = :r", {{":r", payer}}).toInt(), 1);
    program.prompts.answers.insert(program.prompts.answers.end(), {platform::Button::Yes, platform::Button::Yes});
    screen.SpaarpassenExporteren();
    EXPECT_EQ(db().scalar("select count(*) from zebra where zeb_bdr_id = :c", {{":c", program.company()}}).toInt(), 2);
    EXPECT_EQ(db().scalar("select count(*) from zebra where zeb_bdr_id = :o", {{":o", other}}).toInt(), 1);
}

// The rows a debtor report lists, as its layout's query reads them for the debtor.
QList<QVariantMap> reportRows(platform::Db &db, int company, DebtorList list, int rei)
{
    const platform::report::Layout layout = debtorListLayout(list, {}, {}, rei, rei, &db.dialect());
    QSqlQuery q = db.exec(layout.datasets.first().sql, {{":Bedrijf", company}, {":Van", rei}, {":Tot", rei}});
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toLower(), q.value(i));
        rows << row;
    }
    return rows;
}

TEST_P(DebtorTabsTest, BudgetReportsListTheDebtorsAndPaidForModesAndGuideTimesOnlyRunningDays)
{
    db().exec("insert into vervoersvormen (vor_id, vor_omschrijving) values ('T', 'Taxi'), ('W', 'WMO')");
    const auto mode = [this](int rei, const char *vor, double budget, double realised) {
        db().exec("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_budget_huidig, vpd_budget_realisatie)"
                  " values (:r, :v, :b, :g)", {{":r", rei}, {":v", QString::fromLatin1(vor)}, {":b", budget}, {":g", realised}});
    };
    mode(payer, "T", 1000, 250);
    mode(child, "W", 0, 40);
    mode(child, "T", 500, 0);
    mode(stranger, "T", 100, 50);
    mode(foreign, "T", 100, 50);
    const QList<QVariantMap> budget = reportRows(db(), program.company(), DebtorList::Budget, payer);
    ASSERT_EQ(budget.size(), 2);   // the mode without realisation is left out
    QStringList percentages;
    for (const QVariantMap &r : budget)
        percentages << (r.value("percentage").isNull() ? r.value("geenbudget").toString()
                                                       : platform::Decimal::fromVariant(r.value("percentage")).toString(2));
    EXPECT_TRUE(percentages.contains("25.00")) << percentages.join(',').toStdString();
    EXPECT_TRUE(percentages.contains("Geen budget")) << percentages.join(',').toStdString();
    EXPECT_EQ(reportRows(db(), program.company(), DebtorList::Realisation, payer).size(), 3);
    EXPECT_EQ(reportRows(db(), program.company(), DebtorList::Realisation, child).size(), 2);

    const int client = int(db().insert("insert into opdrachtgevers (opd_bdr_id, opd_rei_id, opd_naam) values (:c, :r, 'School')"
                                       " returning opd_id", {{":c", program.company()}, {":r", payer}}));
    const int school = int(db().insert("insert into locaties (sch_naam, sch_opd_id) values ('De Regenboog', :o) returning sch_id",
                                       {{":o", client}}));
    const int chf = int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam)"
                                    " values (:c, 3, 'Smit', 'Smit') returning chf_id", {{":c", program.company()}}));
    const QDateTime eight(QDate(2024, 1, 1), QTime(8, 0)), ten(QDate(2024, 1, 1), QTime(10, 0));
    const auto route = [&](int active, int driver) {
        db().exec("insert into roosters (roo_omschrijving, roo_sch_id, roo_actief, roo_chauffeur, roo_ma, roo_di,"
                  " roo_start_chauffeur_ma, roo_einde_chauffeur_ma, roo_start_chauffeur_di, roo_einde_chauffeur_di)"
                  " values ('Ochtend', :s, :a, :c, 1, 0, :v, :t, :v, :t)",
                  {{":s", school}, {":a", active}, {":c", driver}, {":v", eight}, {":t", ten}});
    };
    route(1, chf);
    route(0, chf);   // not active
    route(1, 0);     // no driver planned
    const QList<QVariantMap> norms = reportRows(db(), program.company(), DebtorList::NormTimes, payer);
    ASSERT_EQ(norms.size(), 1);
    EXPECT_EQ(norms[0].value("normminuten").toInt(), 120);   // Tuesday's times count not: it does not run then
    EXPECT_EQ(platform::Decimal::fromVariant(norms[0].value("uren_ma")).toString(2), "2.00");
    EXPECT_EQ(platform::Decimal::fromVariant(norms[0].value("uren_di")).toString(2), "0.00");
    EXPECT_TRUE(reportRows(db(), other, DebtorList::NormTimes, payer).isEmpty());

    // The traveller's group transport: his own participations only.
    const int roo = int(db().insert("insert into roosters (roo_omschrijving, roo_sch_id) values ('Middag', :s) returning roo_id",
                                    {{":s", school}}));
    for (const int rei : {payer, child, foreign})
        db().exec("insert into vervoer (ver_roo_id, ver_rei_id, ver_actief, ver_afwijking) values (:r, :t, 1, 2)",
                  {{":r", roo}, {":t", rei}});
    const QList<QVariantMap> transport = reportRows(db(), program.company(), DebtorList::GroupTransport, payer);
    ASSERT_EQ(transport.size(), 1);
    EXPECT_EQ(transport[0].value("afwijking").toString(), "Ziek");
    EXPECT_TRUE(reportRows(db(), other, DebtorList::GroupTransport, payer).isEmpty());
}

TEST_P(DebtorTabsTest, TheBudgetReportsFootersShowThePercentageOfTheSums)
{
    db().exec("insert into vervoersvormen (vor_id, vor_omschrijving) values ('T', 'Taxi'), ('W', 'WMO')");
    const auto mode = [this](int rei, const char *vor, const char *budget, const char *realised) {
        db().exec("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_budget_huidig, vpd_budget_realisatie)"
                  " values (:r, :v, :b, :g)",
                  {{":r", rei}, {":v", QString::fromLatin1(vor)}, {":b", QString::fromLatin1(budget)},
                   {":g", QString::fromLatin1(realised)}});
    };
    // The payer: 25 % and 100 % on his rows, 350 of 1100 (31,82 %) over both, not their mean 62,50.
    mode(payer, "T", "1000", "250");
    mode(payer, "W", "100", "100");
    // The child he pays for has realisation on a mode without budget only.
    mode(child, "W", "0", "40");

    platform::report::ReportRun run(debtorListLayout(DebtorList::Budget, {}, {}, payer, payer, &db().dialect()), db(),
                                    [&](platform::report::DatasetParameters &p) {
                                        p.setParameter("Bedrijf", program.company());
                                        p.setParameter("Van", payer);
                                        p.setParameter("Tot", payer);
                                    });
    ASSERT_EQ(run.pageCount(), 1);
    // Each footer's percentage, by the caption on its line.
    QMap<QString, QStringList> ratios;
    const QList<platform::report::PageItem> &items = run.page(0).items;
    for (const platform::report::PageItem &ratio : items) {
        if (!ratio.element || ratio.element->func != platform::report::CalcFunc::Ratio
            || ratio.element->kind != platform::report::ElementKind::Calc)
            continue;
        for (const platform::report::PageItem &caption : items)
            if (caption.text.startsWith("Samenvatting") && qFuzzyCompare(caption.rect.top(), ratio.rect.top()))
                ratios[caption.text] << ratio.text;
    }
    for (QStringList &l : ratios)
        l.sort();
    EXPECT_EQ(ratios.value("Samenvatting reiziger:"), QStringList({"31,82", "Geen budget"}));
    EXPECT_EQ(ratios.value("Samenvatting instantie:"), QStringList({"31,82", "Geen budget"}));
    EXPECT_EQ(ratios.value("Samenvatting:"), QStringList({"35,45"}));   // 390 of 1100
}

TEST_P(DebtorTabsTest, TheDocumentsPageShowsTheDebtorsDocumentsOnlyAndOffersMailAndScan)
{
    const auto document = [this](int company, int type, int number, const char *text) {
        db().exec("insert into documenten (doc_bdr_id, doc_type, doc_nummer, doc_omschrijving) values (:c, :t, :n, :o)",
                  {{":c", company}, {":t", type}, {":n", number}, {":o", QString::fromLatin1(text)}});
    };
    document(program.company(), 2, payer, "Contract");
    document(program.company(), 1, payer, "Rijbewijs van een chauffeur met hetzelfde nummer");
    document(other, 2, payer, "Contract elders");
    TFDebiteuren &screen = openAt(payer);
    showPage(screen, "Documenten", &TFDebiteuren::Documenten);
    ASSERT_EQ(screen.Documenten()->grid->rowCount(), 1);
    EXPECT_EQ(screen.Documenten()->grid->item(0, 0)->text(), "Contract");
    EXPECT_TRUE(screen.Documenten()->BtnEmail->isVisible());
    EXPECT_TRUE(screen.Documenten()->BtnScan->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, DebtorTabsTest, testsupport::engines(), testsupport::engineName);

} // namespace
