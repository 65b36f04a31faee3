#include <platform/utils/conversionerror.h>
#include <shell/services.h>
#include <shell/company/sharedchecks.h>

#include <shell/mainwindow/switches.h>

#include <platform/procedures.h>
#include <platform/schema.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace shell;
using platform::Db;
using platform::Engine;

class PeriodTest : public testsupport::ProgramTest {
protected:
    void period(int company, int year, int month, int status)
    {
        db().exec("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:b, :j, :m, :s)",
                {{":b", company}, {":j", year}, {":m", month}, {":s", status}});
    }
};

TEST_P(PeriodTest, OnlyAnExistingOpenPeriodOfTheCompanyIsOpen)
{
    period(1, 2026, 3, 0);
    period(1, 2026, 4, 1);
    period(2, 2026, 5, 0);
    EXPECT_TRUE(CheckPeriode(db(), 1, QDate(2026, 3, 1)));
    EXPECT_TRUE(CheckPeriode(db(), 1, QDate(2026, 3, 31)));
    EXPECT_FALSE(CheckPeriode(db(), 1, QDate(2026, 4, 15)));   // closed
    EXPECT_FALSE(CheckPeriode(db(), 1, QDate(2026, 5, 15)));   // another company's
    EXPECT_FALSE(CheckPeriode(db(), 1, QDate(2025, 3, 15)));   // no row
}

INSTANTIATE_TEST_SUITE_P(Engines, PeriodTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

TEST(TaskEvents, FileIsWellFormedEscapedAndNamedByTheClock)
{
    const QDateTime now(QDate(2026, 3, 9), QTime(8, 5, 7));
    const QByteArray xml = taskEventXml("12<34", "5", "Wagen & co", "52.1", "4.3", now);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n<exchanges version=\"3.0\">\n"));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), "exchanges");
    EXPECT_EQ(root.firstChildElement("order_exchange").firstChildElement("orderId").text(), "12<34");
    const QDomElement event = root.firstChildElement("order_exchange").firstChildElement("taskevents").firstChildElement("taskevent");
    EXPECT_EQ(event.firstChildElement("taskevent_DateTime").text(), "2026-03-09T08:05:07");
    EXPECT_EQ(event.firstChildElement("TaskEventKindCode").text(), "5");
    EXPECT_EQ(event.firstChildElement("comment").text(), "Wagen & co");
    EXPECT_EQ(event.firstChildElement("coordinates").firstChildElement("y_coord").text(), "4.3");
    EXPECT_TRUE(xml.contains("<actor>KAVRI</actor>\n"));
    EXPECT_EQ(taskEventFileName("33", "1234", now), "Kavri_33_1234_737.xml");
    EXPECT_EQ(taskEventFileName("5", "../x", now), "Kavri_5____x_737.xml");
}

// The file of a no-show as the ordering party reads it, line by line from its layout.
TEST(TaskEvents, ANoShowIsWrittenByteForByte)
{
    const QByteArray golden = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n"
                              "<exchanges version=\"3.0\">\n"
                              "<order_exchange>\n"
                              "<actor>KAVRI</actor>\n"
                              "<orderId>1234</orderId>\n"
                              "<taskevents>\n"
                              "<taskevent>\n"
                              "<taskevent_DateTime>2026-03-09T18:05:07</taskevent_DateTime>\n"
                              "<TaskEventKindCode>33</TaskEventKindCode>\n"
                              "<comment></comment>\n"
                              "<coordinates>\n"
                              "<x_coord></x_coord>\n"
                              "<y_coord></y_coord>\n"
                              "</coordinates>\n"
                              "</taskevent>\n"
                              "</taskevents>\n"
                              "</order_exchange>\n"
                              "</exchanges>\n";
    EXPECT_EQ(taskEventXml("1234", "33", "", "", "", QDateTime(QDate(2026, 3, 9), QTime(18, 5, 7))), golden);
}

TEST(TaskEvents, WrittenOnlyWhenSwitchedOnAndIntoAnExistingFolder)
{
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 3, 9), QTime(8, 5, 7));
    PznSettings s;
    s.PZNFolder = dir.filePath("uit");
    s.programFolder = dir.path();
    EXPECT_FALSE(StatusXMLPZN(s, "1", "5", "W1", "", "", now));
    s.PZNXML = true;
    EXPECT_THROW(StatusXMLPZN(s, "1", "5", "W1", "", "", now), TaskEventFileError);
    QDir().mkpath(s.PZNFolder);
    s.PZNBackup = true;
    EXPECT_TRUE(StatusXMLPZN(s, "1", "33", "", "", "", now));
    EXPECT_TRUE(QFile::exists(dir.filePath("uit/Kavri_33_1_737.xml")));
    EXPECT_TRUE(QFile::exists(dir.filePath("PZNXML/BACKUPS/UIT/Kavri_33_1_737.xml")));
}

TEST(PrintList, ContinuesAtTheTopOfTheNextPage)
{
    const QList<PrintedLine> lines = printLayout(5, -10, 25);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].page, 0);
    EXPECT_EQ(lines[2].y, 20);
    EXPECT_EQ(lines[3].page, 1);
    EXPECT_EQ(lines[3].y, 0);
    EXPECT_EQ(lines[4].y, 10);
}

TEST(MainWindowSwitches, LogOutDisablesAndLogInEnablesOnlyWhenLoggedIn)
{
    QLabel last("Laatste bericht");
    QToolBar bar;
    QPlainTextEdit log("regel");
    QAction constanten("Constanten"), scripts("Systeemscripts");
    QMenu beheer("Beheer"), stamgegevens("&Stamgegevens"), data("Datacommunicatie");
    stamgegevens.menuAction()->setVisible(false);
    MainWindowSwitches w;
    w.LaatsteBericht = &last;
    w.Hoofdschermknoppenbalk = &bar;
    w.myLog = &log;
    w.beheerActions = {&constanten};
    w.actSysteemscripts = &scripts;
    w.Beheer = &beheer;
    w.mainMenus = {&stamgegevens};
    w.Datacommunicatie = &data;

    Uitschakelen(w);
    EXPECT_TRUE(last.text().isEmpty());
    EXPECT_TRUE(log.toPlainText().isEmpty());
    EXPECT_FALSE(constanten.isEnabled());
    EXPECT_FALSE(scripts.isEnabled());
    EXPECT_FALSE(beheer.menuAction()->isEnabled());
    EXPECT_FALSE(beheer.menuAction()->isVisible());

    Inschakelen(w, false);
    EXPECT_FALSE(constanten.isEnabled());
    Inschakelen(w, true);
    EXPECT_TRUE(constanten.isEnabled());
    EXPECT_TRUE(stamgegevens.menuAction()->isVisible());
    EXPECT_FALSE(scripts.isEnabled());   // system scripts follow the user's rights
}
