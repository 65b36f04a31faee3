#include "tripsheetfixture.h"

#include <timeregistration/frmLoonActiviteiten.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

using namespace timeregistration;

class WageActivitiesTest : public TripSheetTest {
protected:
    int chf = 0, cursus = 0, correctie = 0;
    void SetUp() override
    {
        chf = addDriver(10, QStringLiteral("Jansen"));
        const auto activity = [&](const char *name, int type, int norm, int telling) {
            return int(db().insert(QStringLiteral("insert into activiteiten (act_omschrijving, act_normtijd, act_type, act_actief,"
                                                  " act_telling) values (:n, :norm, :t, 1, :tel) returning act_id"),
                                   {{":n", QLatin1String(name)}, {":norm", norm}, {":t", type}, {":tel", telling}}));
        };
        cursus = activity("Cursus", 0, 90, 0);
        correctie = activity("Correctie", 1, 0, 1);
    }
    int rows() { return db().scalar(QStringLiteral("select count(*) from loonbasis")).toInt(); }
};
INSTANTIATE_TEST_SUITE_P(Engines, WageActivitiesTest, testsupport::engines(), testsupport::engineName);

TEST_P(WageActivitiesTest, NewRowTakesTheActivitysNormTimeAndIsSaved)
{
    {
        TFLoonActiviteiten closed(db(), company(), 0, chf);
        closed.reject();
    }
    EXPECT_EQ(rows(), 0);   // closing a new row stores nothing

    TFLoonActiviteiten form(db(), company(), 0, chf);
    ASSERT_EQ(form.ArtikelOfDienst->count(), 1);   // only active activities of type 0 for a new row
    EXPECT_EQ(form.Aanvang->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    form.Aanvang->setDateTime(QDateTime(QDate::currentDate(), QTime(8, 0)));
    form.ArtikelOfDienst->setCurrentIndex(0);
    form.activityChosen(0);
    EXPECT_EQ(form.Einde->dateTime(), QDateTime(QDate::currentDate(), QTime(9, 30)));
    EXPECT_EQ(form.Omschrijving->text(), QStringLiteral("Cursus"));
    form.OpslaanClick();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select lba_minuten from loonbasis")).toInt(), 90);
    EXPECT_EQ(db().scalar(QStringLiteral("select lba_gebruiker from loonbasis")).toInt(), program.user());
}

TEST_P(WageActivitiesTest, AnExistingRowOffersEveryActiveActivityAndCanBeDeleted)
{
    WageActivity w = newWageActivity(chf, QDate(2026, 3, 3));
    w.lba_act_id = correctie;
    const int id = saveWageActivity(db(), company(), w);
    ASSERT_GT(id, 0);
    TFLoonActiviteiten form(db(), company(), id, chf);
    EXPECT_EQ(form.ArtikelOfDienst->count(), 2);
    EXPECT_EQ(form.ArtikelOfDienst->currentData().toInt(), correctie);

    const int other = program.addCompany(QStringLiteral("Ander"));
    EXPECT_FALSE(readWageActivity(db(), other, id));
    EXPECT_FALSE(deleteWageActivity(db(), other, id));

    program.prompts.answers = {platform::Button::Yes};
    form.VerwijderenClick();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Wenst u deze activiteit te verwijderen?"));
    EXPECT_EQ(rows(), 0);
}
