#include <intake/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <gtest/gtest.h>

namespace {

class ProgramPricingTest : public testsupport::ProgramTest {};

// Kind 21 in the running program: the depot is the preferred vehicle's departure address,
// else the active company's address, both read from the program's own tables.
TEST_P(ProgramPricingTest, DepotAddressesComeFromTheCompanyAndTheVehicle)
{
    db().exec(QStringLiteral("update bedrijven set bdr_straat = 'Industrieweg', bdr_huisnummer = '12',"
                             " bdr_postcode = '8028 PL', bdr_stad = 'Zwolle' where bdr_id = :id"),
              {{":id", program.company()}});
    const int other = program.addCompany(QStringLiteral("Andere taxi"));
    for (const int company : {other, program.company()})
        db().exec(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_vertrekstraat, wag_vertrekhuisnummer,"
                                 " wag_vertrekpostcode, wag_vertrekstad) values (:c, 17, :straat, '4', '8261 CD', 'Kampen')"),
                  {{":c", company}, {":straat", company == other ? QStringLiteral("Elders") : QStringLiteral("Garageweg")}});
    program.switchCompany(program.company());

    const intake::PricingContext context = intake::programPricingContext();
    EXPECT_EQ(context.companyAddress, QStringLiteral("Industrieweg 12 8028 Zwolle"));
    ASSERT_TRUE(context.vehicleAddress && context.roadDistance);
    EXPECT_EQ(context.vehicleAddress(17), QStringLiteral("Garageweg 4 8261 CD Kampen"));
    EXPECT_EQ(context.vehicleAddress(18), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, ProgramPricingTest, testsupport::engines(), testsupport::engineName);

} // namespace
