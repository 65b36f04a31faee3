#include <intake/services.h>

#include <programfixture.h>
#include <gtest/gtest.h>

class TravellerChecksTest : public testsupport::ProgramTest {};

TEST_P(TravellerChecksTest, IndicationsThenAidsAlphabetically)
{
    EXPECT_EQ(intake::CheckKenmerkenPerReiziger(db(), 9), "");
    db().exec("insert into indicaties (ind_id, ind_omschrijving) values (1, 'Rolstoel'), (2, 'Begeleider')");
    db().exec("insert into hulpstukken (hul_id, hul_omschrijving) values (1, 'Rollator')");
    db().exec("insert into indicatiesperdebiteur (ipd_rei_id, ipd_ind_id) values (9, 1), (9, 2)");
    db().exec("insert into hulpstukkenperdebiteur (hpd_rei_id, hpd_hul_id) values (9, 1), (10, 1)");
    EXPECT_EQ(intake::CheckKenmerkenPerReiziger(db(), 9),
              "Indicaties / kenmerken reiziger:\nBegeleider\nRolstoel\nRollator");
}

INSTANTIATE_TEST_SUITE_P(Engines, TravellerChecksTest, testsupport::engines(), testsupport::engineName);
