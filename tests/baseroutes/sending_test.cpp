#include "routefixture.h"

#include <baseroutes/sending/frmverzendenPlanning.h>
#include <baseroutes/sending/planningmail.h>

#include <messaging/services.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>

#include <smtpserver.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace baseroutes;

namespace {

class PlanningSendTest : public RouteTest {
protected:
    void SetUp() override
    {
        // The mail text dialog answers with the test's text.
        shell::commandRegistry().addWindow({.id = shell::WindowIds::EmailOpstellen, .open = [this](QWidget *, const QVariant &) {
            return QVariant::fromValue(mailText);
        }});
    }

    // A waiting ride of the company's kind S on a planned vehicle and driver number.
    int addPlannedRide(const QDateTime &moment, int driverNumber, int vehicleNumber, int companyId = 0, const QVariantMap &extra = {})
    {
        QVariantMap values{{"pla_bdr_id", companyId ? companyId : company()}, {"pla_datum", QDateTime(moment.date(), QTime(0, 0))},
                           {"pla_tijdstip", moment}, {"pla_naam_reiziger", "Jansen"}, {"pla_status", "W"}, {"pla_soortrit", "S"},
                           {"pla_planning_chauffeur", driverNumber}, {"pla_planning_kavri", vehicleNumber}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values.insert(it.key(), it.value());
        return intake::insertRide(db(), values);
    }
    int addMailedDriver(int number, const QString &name, const QString &email)
    {
        const int chf = addDriver(number, name);
        db().exec("update chauffeurs set chf_email = :e where chf_id = :c", {{":e", email}, {":c", chf}});
        return chf;
    }

    messaging::ComposedMail mailText{true, {}, {}, QStringLiteral("Beste chauffeur,<br>uw planning.")};
};
INSTANTIATE_TEST_SUITE_P(Engines, PlanningSendTest, testsupport::engines(), testsupport::engineName);

} // namespace

TEST(PlanningMail, NamesTheFileAndTheSubjectByTheDay)
{
    EXPECT_EQ(planningFileName(12, QDate(2013, 9, 2)), "Planning_12_Maandag_20130902.pdf");
    EXPECT_EQ(planningSubject(QDate(2013, 9, 2)), "Rooster en rittenstaat maandag 02-09-2013");
    EXPECT_EQ(planningBody("Hallo").value(0), "Hallo");
}

TEST_P(PlanningSendTest, ListsOnlyTheCompanysPersonsWithMailAndWaitingRides)
{
    addVehicle(30);
    const QDate day = today().addDays(1);
    addMailedDriver(7, "Kees", "kees@taxi-test.nl");
    addMailedDriver(8, "Zonder", "");
    addMailedDriver(9, "Later", "later@taxi-test.nl");
    addPlannedRide(at(day, 9, 0), 7, 30);
    addPlannedRide(at(day, 9, 0), 8, 30);
    addPlannedRide(at(day.addDays(20), 9, 0), 9, 30);
    addPlannedRide(at(day, 9, 0), 7, 30, 0, {{"pla_status", "V"}});
    const QList<PlanningPerson> listed = planningPersons(db(), company(), false, today(), today().addDays(7), std::nullopt);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.at(0).chf_zoeknaam, "Kees");
    EXPECT_TRUE(planningPersons(db(), company(), true, today(), today().addDays(7), std::nullopt).isEmpty());
    EXPECT_TRUE(planningPersons(db(), company(), false, today(), today().addDays(7), 4).isEmpty());
}

TEST_P(PlanningSendTest, MailsEachMarkedDriverOnePdfPerDayWithRidesAndTellsTheOutcome)
{
    testsupport::LoopbackSmtpServer smtp(testsupport::LoopbackSmtpServer::Mode::Plain);
    ASSERT_TRUE(smtp.started());
    db().exec("update bedrijven set bdr_smtp_server = '127.0.0.1', bdr_smtp_web_poort = :p, bdr_tls = 0, bdr_smtp_inloggen = 0,"
              " bdr_postmaster = 'centrale@taxi-test.nl' where bdr_id = :c",
              {{":p", smtp.port()}, {":c", company()}});
    program.switchCompany(company());
    addVehicle(30);
    addMailedDriver(7, "Kees", "kees@taxi-test.nl");
    const QDate first = today().addDays(1), third = today().addDays(3);
    addPlannedRide(at(first, 9, 0), 7, 30);
    addPlannedRide(at(third, 14, 0), 7, 30);
    // The same driver number in another company never reaches this driver's PDF or mail.
    addPlannedRide(at(today().addDays(2), 9, 0), 7, 30, company() + 1000);

    TFverzendenPlanningChauffeurs dialog(db(), company(), QString());
    dialog.BtnZoomInClick();
    ASSERT_EQ(dialog.JvRoutes.size(), 1);
    dialog.DBGrid1DblClick(0);
    EXPECT_EQ(dialog.DBGrid1->item(0, 0)->text(), "Ja");
    dialog.BtnFinishClick();

    ASSERT_EQ(smtp.messages().size(), 2);
    const QString raw = QString::fromUtf8(smtp.raw(0));
    EXPECT_TRUE(raw.contains("kees@taxi-test.nl"));
    const QString pdfFolder = QDir(shell::session().programFolder()).filePath("Communicatie/Planning/PDF");
    EXPECT_TRUE(QFile::exists(QDir(pdfFolder).filePath(planningFileName(7, first))));
    EXPECT_TRUE(QFile::exists(QDir(pdfFolder).filePath(planningFileName(7, third))));
    EXPECT_FALSE(QFile::exists(QDir(pdfFolder).filePath(planningFileName(7, today().addDays(2)))));
    const QString weekday = dayName(weekdayOf(first)).toLower();
    EXPECT_TRUE(program.host.popups.contains({QStringLiteral("Communicatie"), "Planning " + weekday + " verzonden aan Kees"}));

    // A server that refuses: the outcome says so.
    db().exec("update bedrijven set bdr_smtp_web_poort = 1 where bdr_id = :c", {{":c", company()}});
    program.switchCompany(company());
    TFverzendenPlanningChauffeurs again(db(), company(), QString());
    again.Start->setDate(first);
    again.Tot->setDate(first);
    again.BtnZoomInClick();
    again.BtnOKClick();
    again.BtnFinishClick();
    EXPECT_TRUE(program.host.popups.contains({QStringLiteral("Communicatie"), "Planning " + weekday + " niet verzonden aan Kees"}));
}

TEST_P(PlanningSendTest, LeavingTheMailTextSendsNothing)
{
    addVehicle(30);
    addMailedDriver(7, "Kees", "kees@taxi-test.nl");
    addPlannedRide(at(today().addDays(1), 9, 0), 7, 30);
    mailText.Verzenden = false;
    TFverzendenPlanningChauffeurs dialog(db(), company(), QString());
    dialog.BtnZoomInClick();
    dialog.BtnOKClick();
    dialog.BtnFinishClick();
    EXPECT_FALSE(QDir(QDir(shell::session().programFolder()).filePath("Communicatie/Planning/PDF")).exists(planningFileName(7, today().addDays(1))));
}

// The routes screen's "Verzenden planning begeleiders" opens the same sending for the escorts:
// it lists the escorts of the waiting rides, not their drivers.
TEST_P(PlanningSendTest, TheEscortsWindowListsTheEscortsOfTheWaitingRides)
{
    addVehicle(30);
    addMailedDriver(7, "Kees", "kees@taxi-test.nl");
    const int escort = addMailedDriver(12, "Begeleider Anna", "anna@taxi-test.nl");
    db().exec("update chauffeurs set chf_begeleider = 1 where chf_id = :c", {{":c", escort}});
    addPlannedRide(at(today().addDays(1), 9, 0), 7, 30, 0, {{"pla_begeleider", escort}});
    QStringList listed;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFverzendenPlanningBegeleiders *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->BtnZoomInClick();
        for (const PlanningPerson &p : dialog->JvRoutes)
            listed << p.chf_zoeknaam;
        dialog->reject();
    });
    shell::openWindow(shell::WindowIds::VerzendenPlanningBegeleiders, "verzenden planning begeleiders", nullptr);
    EXPECT_EQ(caption, "Verzenden planning begeleiders");
    EXPECT_EQ(listed, QStringList{"Begeleider Anna"});
}
