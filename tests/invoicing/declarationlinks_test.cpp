// The database side's link of insured rides to the open declaration of their insurer: which
// rides, which declaration, what waits, and that a ride is linked once.
#include <invoicing/declarations/declarationstore.h>
#include <invoicing/services.h>

#include <intake/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QSqlQuery>

#include <mutex>

#include <gtest/gtest.h>

namespace {

using platform::Decimal;

const QDateTime kMade(QDate(2026, 4, 2), QTime(9, 30));

class DeclarationLinksTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }

    // A debtor insured with `insurer`.
    int debtor(const QString &name, int insurer, int companyId = 0)
    {
        return int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_uzovi) values (:c, :n, :u)"
                               " returning rei_id",
                               {{":c", companyId ? companyId : company()}, {":n", name}, {":u", insurer}}));
    }

    // A declaration made with "Nieuwe declaratie aanmaken" at `made` for the insurer.
    int declaration(int insurer, const QDateTime &made = kMade)
    {
        invoicing::declarations::ParameterSet set;
        set.vek_uzovi = insurer;
        return invoicing::declarations::createDeclaration(db(), company(), set, made);
    }

    // A completed insured ride of the debtor on `day`, closed for changes, of 25.00 care amount.
    int ride(int rei, const QDate &day, const QVariantMap &changes = {})
    {
        QVariantMap v{{"pla_bdr_id", company()}, {"pla_reiziger", rei}, {"pla_status", "V"}, {"pla_mut", 0},
                      {"pla_soortvervoer", "Z"}, {"pla_rc", 1}, {"pla_bedrag_2", Decimal::fromInt(25).toVariant()},
                      {"pla_datum", QDateTime(day, QTime(0, 0))}};
        v.insert(changes);
        return intake::insertRide(db(), v);
    }

    int declarationOf(int ride)
    {
        return db().scalar("select pla_vektis from planning where pla_id = :r", {{":r", ride}}).toInt();
    }
    platform::JobReport run(platform::Db &on) { return invoicing::linkDeclarationRides(on, company(), kMade, {}); }
    platform::JobReport run() { return run(db()); }
};

TEST_P(DeclarationLinksTest, InsuredRidesGoIntoTheOpenDeclarationOfTheirInsurerUpToItsDay)
{
    const int noord = 3311, zuid = 4444;
    const int jansen = debtor("Jansen", noord), pieters = debtor("Pieters", zuid), bakker = debtor("Bakker", 0);
    const int d = declaration(noord);
    const QDate march30(2026, 3, 30);
    const int own = ride(jansen, march30);
    const int byRideInsurer = ride(pieters, march30, {{"pla_uzovi", noord}});   // taken with Noord's pass
    const int sameDay = ride(jansen, kMade.date());
    const int later = ride(jansen, kMade.date().addDays(1));                    // waits for the next one
    const int otherInsurer = ride(pieters, march30);                            // Zuid has no declaration
    const int noInsurer = ride(bakker, march30);
    const int credited = ride(jansen, march30, {{"pla_bedrag_2", Decimal::fromInt(-25).toVariant()}});
    const int closedSheet = tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_status", 2}});
    const int onClosedSheet = ride(jansen, march30, {{"pla_mut", 1}, {"pla_lsn", closedSheet}});
    const int other = 77;
    const int otherCompany = program.addCompany("Ander");
    const int stranger = debtor("Vreemd", noord, otherCompany);
    const QList<int> untouched = {
        ride(jansen, march30, {{"pla_bedrag_2", 0}}),     // no care amount
        ride(jansen, march30, {{"pla_status", "K"}}),     // not completed
        ride(jansen, march30, {{"pla_mut", 1}}),          // open for changes, on no closed sheet
        ride(jansen, march30, {{"pla_vektis", other}}),   // in another declaration
        ride(stranger, march30, {{"pla_bdr_id", otherCompany}}),
        ride(jansen, march30, {{"pla_soortrit", "#"}}),   // a standing ride's template
    };

    const platform::JobReport report = run();
    EXPECT_EQ(report.made, 5);
    EXPECT_EQ(report.refused, (QStringList{
        "1 ritten met een zorgbedrag hebben geen zorgverzekeraar (Uzovi nummer) en werden niet gedeclareerd",
        "1 ritten met een zorgbedrag wachten op een open declaratie van zorgverzekeraar 3311",
        "1 ritten met een zorgbedrag wachten op een open declaratie van zorgverzekeraar 4444",
        // A care ride without its care amount is billed nowhere: it is named.
        invoicing::kCareRidesWithoutAmount.arg(untouched[0])}));
    for (int r : {own, byRideInsurer, sameDay, credited, onClosedSheet})
        EXPECT_EQ(declarationOf(r), d) << r;
    for (int r : {later, otherInsurer, noInsurer})
        EXPECT_EQ(declarationOf(r), 0) << r;
    EXPECT_EQ(declarationOf(untouched[3]), other);
    for (int r : {untouched[0], untouched[1], untouched[2], untouched[4], untouched[5]})
        EXPECT_EQ(declarationOf(r), 0) << r;
    // The declarations screen and its files find them.
    QList<int> listed;
    for (const invoicing::declarations::DeclaredRide &r : invoicing::declarations::declaredRides(db(), company(), d))
        listed << r.pla_id;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<int>{own, byRideInsurer, sameDay, credited, onClosedSheet}));

    // Again: nothing moves; the next declaration takes the ride that waited.
    EXPECT_EQ(run().made, 0);
    const int next = declaration(noord, kMade.addDays(7));
    EXPECT_EQ(run().made, 1);
    EXPECT_EQ(declarationOf(later), next);
    EXPECT_EQ(declarationOf(own), d);
}

TEST_P(DeclarationLinksTest, TheDeclarationEndingFirstTakesARideAndFinalOnesTakeNone)
{
    const int noord = 3311;
    const int jansen = debtor("Jansen", noord);
    const int final = declaration(noord, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    const int exported = declaration(noord, QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
    db().exec("update vektisvoorloop set vk1_def = 1, vk1_factuurnummer = 'V123' where vk1_id = :d", {{":d", final}});
    db().exec("update vektisvoorloop set vk1_export = 1 where vk1_id = :d", {{":d", exported}});
    const int march = declaration(noord, QDateTime(QDate(2026, 3, 31), QTime(17, 0)));
    const int april = declaration(noord);
    const int early = ride(jansen, QDate(2026, 2, 27));
    const int lastOfMarch = ride(jansen, QDate(2026, 3, 31));
    const int firstOfApril = ride(jansen, QDate(2026, 4, 1));
    EXPECT_EQ(run().made, 3);
    EXPECT_EQ(declarationOf(early), march);
    EXPECT_EQ(declarationOf(lastOfMarch), march);
    EXPECT_EQ(declarationOf(firstOfApril), april);
}

TEST_P(DeclarationLinksTest, TwoRunsAtOnceLinkEveryRideOnce)
{
    const int jansen = debtor("Jansen", 3311);
    const int d = declaration(3311);
    for (int i = 0; i < 300; ++i)
        ride(jansen, QDate(2026, 3, 1 + i % 28));
    std::mutex opening;
    platform::JobReport reports[2];
    testsupport::onThreadsAtOnce(2, [&](int w) {
        std::unique_lock lock(opening);
        platform::Db own = db().clone();
        lock.unlock();
        reports[w] = run(own);
    });
    EXPECT_EQ(reports[0].made + reports[1].made, 300);
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_vektis = :d", {{":d", d}}).toInt(), 300);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeclarationLinksTest, testsupport::engines(), testsupport::engineName);

} // namespace
