// Each tariff and code-table window opens from its main-window command, docked, and a
// second choice replaces the open one.
#include <programfixture.h>

#include <intake/tariffs/frmCodeTables.h>
#include <intake/tariffs/frmAfstanden.h>
#include <intake/tariffs/frmBedrijfsTarieven.h>
#include <intake/tariffs/frmCoupons.h>

#include <shell/services.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

class TariffCommandsTest : public testsupport::ProgramTest {
protected:
    QWidget *run(const char *objectName)
    {
        const shell::Command *c = shell::commandRegistry().find(QLatin1String(objectName));
        if (!c)
            return nullptr;
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        c->open(context);
        return program.host.docked.isEmpty() ? nullptr : program.host.docked.last().data();
    }
};

struct CommandCase {
    const char *objectName;
    const char *menu;
    const char *title;
};
const CommandCase kCommands[] = {
    {"actTarieven", "&Stamgegevens", "Tarieven"},
    {"actLuchthavens", "&Stamgegevens", "Luchthavens"},
    {"ActWagensoorten", "&Tabellen", "Wagensoorten"},
    {"ActVervoerSoorten", "&Tabellen > Vervoersinstellingen", "Vervoersoorten"},
    {"ActHulpstukken", "&Tabellen > Onderhoud debiteuren", "Hulpstukken"},
    {"ActIndicaties", "&Tabellen > Onderhoud debiteuren", "Indicaties"},
    {"ActPrestaties", "&Tabellen > Declaraties zorgverzekeringen", "Prestatiecodes"},
    {"ActVerwijzers", "&Tabellen > Declaraties zorgverzekeringen", "Bestemmingscodes"},
    {"Zones1", "&Tabellen > Zones / OV9292 / WMO", "Zones"},
    {"Zonematrix1", "&Tabellen > Zones / OV9292 / WMO", "Zone matrix"},
    {"Zonetarieven1", "&Tabellen > Zones / OV9292 / WMO", "Zonetarieven"},
    {"Puntbestemmingen1", "&Tabellen > Zones / OV9292 / WMO", "Puntbestemmingen"},
    {"Rekenregels1", "&Tabellen > Zones / OV9292 / WMO", "Rekenregels"},
    {"Stations1", "&Tabellen > Locaties / Straten / Adressen", "Stations"},
    {"Belbus1", "&Tabellen > Locaties / Straten / Adressen", "Belbus"},
    {"Blokkeringscodes1", "&Tabellen > VPN passen / Taxibon", "Pas blokkeringscodes"},
    {"Transactiecodes1", "&Tabellen > VPN passen / Taxibon", "Pas transactiecodes"},
    {"OnderhoudTaxibonnen1", "&Tabellen > Overige tabellen", "Taxibonnen"},
    {"actAfstanden", "&Planning", "Afstanden"},
};

TEST_P(TariffCommandsTest, EveryWindowOpensDockedFromItsCommandWithItsGuards)
{
    for (const CommandCase &c : kCommands) {
        SCOPED_TRACE(c.objectName);
        const shell::Command *command = shell::commandRegistry().find(QLatin1String(c.objectName));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->menu, QLatin1String(c.menu));
        EXPECT_TRUE(command->guards.testFlag(shell::Guard::LogIn));
        EXPECT_TRUE(command->guards.testFlag(shell::Guard::Company));
        QWidget *w = run(c.objectName);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QLatin1String(c.title));
    }
    EXPECT_EQ(shell::commandRegistry().find("ActWagensoorten")->right, "AdvBeheerSoftware1");
}

TEST_P(TariffCommandsTest, ChoosingACommandAgainReplacesTheOpenWindow)
{
    QPointer<QWidget> first = run("actTarieven");
    ASSERT_TRUE(first);
    run("actTarieven");
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(FBedrijfsTarieven);
    FBedrijfsTarieven->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FBedrijfsTarieven);
}

TEST_P(TariffCommandsTest, CalculatorRemembersItsCitiesAndHandsItsAddressesToANewRide)
{
    db().exec("update constanten set con_tarief = 0 where con_bdr_id = :b", {{":b", program.company()}});
    run("actAfstanden");
    ASSERT_TRUE(FAfstanden);
    FAfstanden->edtStad->setText("Utrecht");
    FAfstanden->edtStadBestemming->setText("Zeist");
    FAfstanden->edtOphaaladres->setText("Domplein");
    FAfstanden->edtHuisnummer->setText("9");
    FAfstanden->ViaPunt->setChecked(true);
    const intake::RideValues ride = FAfstanden->newRideValues();
    EXPECT_EQ(ride.value("pla_ophstraat").toString(), "Domplein");
    EXPECT_EQ(ride.value("pla_ophnummer").toString(), "9");
    EXPECT_EQ(ride.value("pla_via").toInt(), 1);
    EXPECT_EQ(ride.value("pla_status").toString(), "W");
    EXPECT_EQ(ride.value("pla_bdr_id").toInt(), program.company());
    EXPECT_FALSE(ride.contains("pla_bedrag"));

    // Without a destination nothing is asked of the road service.
    FAfstanden->AfstandClick();
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldig bestemmingsadres in");
    EXPECT_EQ(program.prompts.messages.back().caption, "Opzoeken adressen");

    FAfstanden->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    run("actAfstanden");
    ASSERT_TRUE(FAfstanden);
    EXPECT_EQ(FAfstanden->edtStad->text(), "Utrecht");
    EXPECT_EQ(FAfstanden->edtStadBestemming->text(), "Zeist");
    FAfstanden->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(TariffCommandsTest, CalculatorShowsThePriceOfTheChosenTariff)
{
    const int id = int(db().insert("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort, bta_bedrag,"
                                   " bta_extra) values (:b, 'Standaard', 0, 2, 5) returning bta_id",
                                   {{":b", program.company()}}));
    run("actAfstanden");
    ASSERT_TRUE(FAfstanden);
    ASSERT_EQ(FAfstanden->DBLookupListBox1->count(), 1);
    FAfstanden->edtAfstand->setText("0.45");
    FAfstanden->chooseTariff(id);
    FAfstanden->TariefClick();
    EXPECT_EQ(FAfstanden->edtAfstand->text(), "0");
    EXPECT_EQ(FAfstanden->TeBetalen->text(), "5.00");
    FAfstanden->edtAfstand->setText("12.00");
    FAfstanden->TariefClick();
    EXPECT_EQ(FAfstanden->RitPrijs->text(), "20.00");
    EXPECT_EQ(FAfstanden->Toeslag->text(), "5.00");
    EXPECT_EQ(FAfstanden->TeBetalen->text(), "25.00");
    FAfstanden->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Engines, TariffCommandsTest, testsupport::engines(), testsupport::engineName);

} // namespace
