#include "tripsheetfixture.h"

#include <timeregistration/frmAnalyseRitstaatRUD.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

using namespace timeregistration;

class RudAnalysisTest : public TripSheetTest {};
INSTANTIATE_TEST_SUITE_P(Engines, RudAnalysisTest, testsupport::engines(), testsupport::engineName);

TEST_P(RudAnalysisTest, FindingsAreProducedOnceAndListedForTheCompanysVehicles)
{
    const QDate today = QDate::currentDate();
    const QDateTime yesterday(today.addDays(-1), QTime(8, 0));
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    const int lsn = addEndedSheet(wag, chf, yesterday, yesterday.addSecs(8 * 3600));
    db().exec(QStringLiteral("update ritstaten set lsn_aanvang_rud = :a, lsn_einde_rud = :e where lsn_id = :id"),
              {{":a", yesterday.addSecs(-300)}, {":e", yesterday.addSecs(8 * 3600 + 20)}, {":id", lsn}});
    EXPECT_EQ(produceFindings(db(), company(), today.addDays(-1), today), 1);   // 20 seconds is no finding
    EXPECT_EQ(produceFindings(db(), company(), today.addDays(-1), today), 0);   // and nothing twice

    // A finding at today's midnight is in the default selection; another company's is not.
    db().exec(QStringLiteral("insert into wagenanalyse (wan_datum, wan_wag_id, wan_beschrijving, wan_latitude, wan_longitude)"
                             " values (:d, :w, 'Middernacht', 52.1, 5.1)"),
              {{":d", QDateTime(today, QTime(0, 0))}, {":w", wag}});
    const int other = program.addCompany(QStringLiteral("Ander"));
    const int foreign = int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri) values (:c, 99) returning wag_id"),
                                        {{":c", other}}));
    db().exec(QStringLiteral("insert into wagenanalyse (wan_datum, wan_wag_id, wan_beschrijving) values (:d, :w, 'Ander')"),
              {{":d", yesterday}, {":w", foreign}});

    TFAnalyseRitstaatRUD form(db(), company());
    EXPECT_EQ(form.Wagen->count(), 2);   // the empty choice and the company's vehicle
    form.FilterWagen->setChecked(true);  // ticked without a vehicle: every vehicle
    form.ToonClick();
    ASSERT_EQ(form.DBGrid1->rowCount(), 2);
    EXPECT_EQ(form.DBGrid1->item(0, 3)->text(), QStringLiteral("Aanvang RUD 07:55 wijkt af van aanvang ritstaat 08:00"));
    EXPECT_FALSE(form.BtnToonLocatie->isEnabled());   // no position
    form.DBGrid1->selectRow(1);
    EXPECT_TRUE(form.BtnToonLocatie->isEnabled());
}
