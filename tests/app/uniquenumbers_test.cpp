// Several workstations on one database make debtors, dossiers and portal accounts at the same
// moment, each on a connection of its own: every debtor gets a number of its own within its
// company (whichever way it is made), every dossier a number of its own, and a driver or debtor
// gets one portal account however many workstations make it.
#include <invoicing/debtors/debtorrules.h>
#include <invoicing/debtors/debtorstore.h>
#include <invoicing/debtors/dossierstore.h>
#include <personnel/portal/staffportal.h>
#include <webservices/kvk.h>

#include <programfixture.h>

#include <platform/db.h>

#include <QDateTime>

#include <atomic>
#include <functional>
#include <latch>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

class UniqueNumbersTest : public testsupport::ProgramTest {
protected:
    static constexpr int kWorkstations = 4;

    // Runs `work` on every workstation at once, each with its own connection; the failures.
    int atOnce(const std::function<void(platform::Db &own, int workstation)> &work)
    {
        std::latch start(kWorkstations);
        std::atomic<int> failures{0};
        std::vector<std::thread> workstations;
        for (int w = 0; w < kWorkstations; ++w)
            workstations.emplace_back([&, w] {
                std::optional<platform::Db> own;
                try {
                    own.emplace(platform::Db::open(db().settings()));
                } catch (const std::exception &e) {
                    // Counted at the start all the same, so the others do not wait for it.
                    ADD_FAILURE() << "workstation " << w << " could not connect: " << e.what();
                    ++failures;
                    start.count_down();
                    return;
                }
                start.arrive_and_wait();
                try {
                    work(*own, w);
                } catch (const std::exception &e) {
                    ADD_FAILURE() << e.what();
                    ++failures;
                }
            });
        for (std::thread &t : workstations)
            t.join();
        return failures;
    }
    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }
};

TEST_P(UniqueNumbersTest, DebtorsMadeAtOnceEachGetANumberOfTheirOwn)
{
    const int company = program.company();
    const QVariantMap defaults = invoicing::companyDebtorDefaults(db(), company);
    const int before = count("select count(*) from reizigers where rei_bdr_id = :b", {{":b", company}});
    constexpr int kEach = 5;
    EXPECT_EQ(atOnce([&](platform::Db &own, int w) {
                  for (int i = 0; i < kEach; ++i) {
                      QVariantMap row = defaults;
                      row.insert("rei_naam", QStringLiteral("Klant %1.%2").arg(w).arg(i));
                      invoicing::insertDebtor(own, company, row);
                      // The company register's look-up makes a debtor of its own.
                      webservices::KvkDetails found;
                      found.Handelsbenaming = QStringLiteral("Bedrijf %1.%2").arg(w).arg(i);
                      found.Dossiernummer = QStringLiteral("%1%2").arg(w).arg(i, 6, 10, QLatin1Char('0'));
                      found.Straat = QStringLiteral("Markt");
                      webservices::storeDebtorFromRegister(own, company, found);
                  }
              }),
              0);
    const int made = before + kWorkstations * kEach * 2;
    EXPECT_EQ(count("select count(*) from reizigers where rei_bdr_id = :b", {{":b", company}}), made);
    EXPECT_EQ(count("select count(distinct rei_kavri) from reizigers where rei_bdr_id = :b", {{":b", company}}), made);
}

TEST_P(UniqueNumbersTest, DossiersMadeInTheSameSecondEachGetANumberOfTheirOwn)
{
    const int company = program.company();
    const int debtor = invoicing::insertDebtor(db(), company, {{"rei_naam", "Dossierhouder"}});
    const QDateTime now = QDateTime::currentDateTime();
    QVariantMap row = invoicing::newDossierRow(company, debtor, 0, now);
    row.insert("dos_sub_omschrijving", "Vervoer naar de dagbesteding");
    EXPECT_EQ(atOnce([&](platform::Db &own, int) {
                  for (int i = 0; i < 3; ++i)
                      invoicing::insertDossier(own, company, row);
              }),
              0);
    EXPECT_EQ(count("select count(*) from dossiers"), kWorkstations * 3);
    EXPECT_EQ(count("select count(distinct dos_omschrijving) from dossiers"), kWorkstations * 3);
    const QString number = QStringLiteral("ZRV-") + now.toString("yyyyMMddhhmmss");
    EXPECT_EQ(count("select count(*) from dossiers where dos_omschrijving = :n", {{":n", number}}), 1);
    EXPECT_EQ(count("select count(*) from dossiers where dos_omschrijving = :n", {{":n", number + "-12"}}), 1);

    // Another company may use the same number; a changed number that another dossier holds is refused.
    const int other = program.addCompany("Ander bedrijf");
    EXPECT_GT(invoicing::insertDossier(db(), other, row), 0);
    EXPECT_EQ(count("select count(*) from dossiers where dos_omschrijving = :n", {{":n", number}}), 2);
    EXPECT_TRUE(invoicing::dossierNumberTaken(db(), company, number + "-2"));
    EXPECT_FALSE(invoicing::dossierNumberTaken(db(), company, number + "-13"));
}

TEST_P(UniqueNumbersTest, APortalAccountMadeAtOnceOnEveryWorkstationIsMadeOnce)
{
    const int company = program.company();
    const int driver = int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_email, chf_actief)"
                                       " values (:c, 7, 'Jansen', 'Jansen', 'jansen@example.nl', 1) returning chf_id",
                                       {{":c", company}}));
    const int debtor = invoicing::insertDebtor(db(), company, {{"rei_naam", "Klant"}, {"rei_email", "klant@example.nl"}});
    std::atomic<int> staffMade{0}, debtorMade{0};
    EXPECT_EQ(atOnce([&](platform::Db &own, int) {
                  const personnel::StaffAccount staff = personnel::createStaffAccount(own, company, driver);
                  if (staff.refusal.isEmpty())
                      ++staffMade;
                  else
                      EXPECT_EQ(staff.refusal, "Inlogaccount voor deze chauffeur bestaat reeds");
                  if (invoicing::createPortalAccount(own, company, debtor).outcome == invoicing::PortalAccount::Outcome::Made)
                      ++debtorMade;
              }),
              0);
    EXPECT_EQ(staffMade, 1);
    EXPECT_EQ(debtorMade, 1);
    EXPECT_EQ(count("select count(*) from portaal where por_chauffeur = :d", {{":d", driver}}), 1);
    EXPECT_EQ(count("select count(*) from portaal where por_leerling = :d", {{":d", debtor}}), 1);
}

// A link code binds only to a debtor of the active company, and only while it is free.
TEST_P(UniqueNumbersTest, ALinkCodeBindsOnlyToTheCompanysDebtorWhileItIsFree)
{
    const int company = program.company();
    const int other = program.addCompany("Ander bedrijf");
    const int mine = invoicing::insertDebtor(db(), company, {{"rei_naam", "Eigen"}});
    const int theirs = invoicing::insertDebtor(db(), other, {{"rei_naam", "Vreemd"}});
    db().exec("insert into zorvanlink (zrv_link, zrv_code, zrv_sleutel) values (700, 2, 0), (701, 2, 0)");
    EXPECT_FALSE(invoicing::bindLinkCode(db(), company, theirs, 700));
    EXPECT_EQ(count("select zrv_sleutel from zorvanlink where zrv_link = 700"), 0);
    EXPECT_TRUE(invoicing::bindLinkCode(db(), company, mine, 700));
    EXPECT_EQ(count("select zrv_sleutel from zorvanlink where zrv_link = 700"), mine);
    EXPECT_TRUE(invoicing::bindLinkCode(db(), company, mine, 700)) << "his own code stays his";
    EXPECT_FALSE(invoicing::bindLinkCode(db(), other, theirs, 700)) << "taken by another debtor";
    EXPECT_EQ(count("select zrv_sleutel from zorvanlink where zrv_link = 700"), mine);
    EXPECT_EQ(db().scalar("select rei_zorvanlink from reizigers where rei_id = :r", {{":r", theirs}}).toString(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, UniqueNumbersTest, testsupport::engines(), testsupport::engineName);

} // namespace
