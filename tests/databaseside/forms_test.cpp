#include "standingrides.h"

#include <databaseside/frmDatabasetaken.h>
#include <databaseside/services.h>

#include <shell/services.h>

#include <programfixture.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using databaseside::TFDatabasetaken;

namespace {

class DatabasetakenTest : public testsupport::ProgramTest {};
INSTANTIATE_TEST_SUITE_P(Engines, DatabasetakenTest, testsupport::engines(), testsupport::engineName);

// The command sits under Bestand > Systeemtaken and asks the right of that menu.
TEST_P(DatabasetakenTest, TheCommandAsksTheSystemTasksRight)
{
    const shell::Command *c = shell::commandRegistry().find(QStringLiteral("actDatabasetaken"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->menu, "Bestand > Systeemtaken");
    EXPECT_EQ(c->caption, "Databasetaken");
    EXPECT_EQ(c->right, "AdvBeheerSoftware1");
}

// "Nu uitvoeren" runs the chosen job for the active company on a thread of its own; the window
// then lists the run with what it made, and the settings are stored per company.
TEST_P(DatabasetakenTest, RunNowListsTheRunAndSettingsAreStored)
{
    testsupport::StandingRideSpec spec;
    spec.from = QDate::currentDate().addDays(1);
    spec.to = spec.from.addDays(30);
    spec.weekdays = QStringLiteral("1111111");
    testsupport::addStandingRide(db(), program.company(), spec);

    TFDatabasetaken w(db(), program.company());
    w.show();
    ASSERT_EQ(w.Taken->rowCount(), databaseside::jobs().size());
    EXPECT_EQ(w.Taken->item(0, 0)->text(), "Dagritten uit noteerritten");
    EXPECT_EQ(w.Taken->item(0, 2)->text(), "nog niet uitgevoerd");
    w.Taken->setCurrentCell(0, 0);
    QTest::mouseClick(w.BtnNuUitvoeren, Qt::LeftButton);
    EXPECT_FALSE(w.BtnNuUitvoeren->isEnabled());
    EXPECT_TRUE(w.BtnAnnuleren->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(w.BtnNuUitvoeren->isEnabled(), 60000);
    ASSERT_EQ(w.Runs->rowCount(), 1);
    EXPECT_EQ(w.Runs->item(0, 2)->text(), "Klaar");
    EXPECT_EQ(w.Runs->item(0, 3)->text(), "13");
    EXPECT_EQ(w.Taken->item(0, 3)->text(), "Klaar");
    EXPECT_TRUE(program.prompts.messages.empty());

    w.Uitvoerder->setCurrentIndex(2);
    w.Horizon->setValue(7);
    w.OpslaanClick();
    EXPECT_EQ(program.prompts.lastText(), "De instellingen van de databasetaken werden opgeslagen");
    const databaseside::JobSettings s = databaseside::jobSettings(db(), program.company());
    EXPECT_EQ(s.runner, databaseside::Runner::Service);
    EXPECT_EQ(s.horizonDays, 7);
}

// A run whose refusals have lines shows them for the chosen run.
TEST_P(DatabasetakenTest, TheRefusalsOfARunAreReadable)
{
    db().exec("insert into databasetaakruns (dtr_taak, dtr_bdr_id, dtr_start, dtr_einde, dtr_status, dtr_geweigerd,"
              " dtr_meldingen, dtr_uitvoerder) values ('taakplanner', :c, :s, :s, 1, 2, :m, 'server (service)')",
              {{":c", program.company()}, {":s", QDateTime::currentDateTime()},
               {":m", "Taak 4: Rit 9 bestaat niet meer\nTaak 5: Geen printer gevonden"}});
    TFDatabasetaken w(db(), program.company());
    w.Taken->setCurrentCell(2, 0);
    ASSERT_EQ(w.Runs->rowCount(), 1);
    EXPECT_EQ(w.Runs->item(0, 5)->text(), "2");
    EXPECT_EQ(w.Runs->item(0, 6)->text(), "server (service)");
    EXPECT_EQ(w.Meldingen->toPlainText(), "Taak 4: Rit 9 bestaat niet meer\nTaak 5: Geen printer gevonden");
}

} // namespace
