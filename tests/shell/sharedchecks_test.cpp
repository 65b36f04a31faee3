#include <shell/conversionerror.h>
#include <shell/services.h>
#include <shell/sharedchecks.h>

#include <fleet/services.h>
#include <intake/services.h>
#include <personnel/services.h>

#include <platform/procedures.h>
#include <platform/schema.h>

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

using namespace shell;
using platform::Db;
using platform::Engine;

class PeriodTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());
    void SetUp() override { platform::applySchema(db, {shell::schema()}); }
    void period(int company, int year, int month, int status)
    {
        db.exec("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:b, :j, :m, :s)",
                {{":b", company}, {":j", year}, {":m", month}, {":s", status}});
    }
};

TEST_P(PeriodTest, OnlyAnExistingOpenPeriodOfTheCompanyIsOpen)
{
    period(1, 2026, 3, 0);
    period(1, 2026, 4, 1);
    period(2, 2026, 5, 0);
    EXPECT_TRUE(CheckPeriode(db, 1, QDate(2026, 3, 1)));
    EXPECT_TRUE(CheckPeriode(db, 1, QDate(2026, 3, 31)));
    EXPECT_FALSE(CheckPeriode(db, 1, QDate(2026, 4, 15)));   // closed
    EXPECT_FALSE(CheckPeriode(db, 1, QDate(2026, 5, 15)));   // another company's
    EXPECT_FALSE(CheckPeriode(db, 1, QDate(2025, 3, 15)));   // no row
}

// The checks read the drivers', vehicles' and travellers' tables as their own parts of the
// program install them.
class LookupTest : public PeriodTest {
protected:
    void SetUp() override
    {
        platform::applySchema(db, {shell::schema(), personnel::schema(), fleet::schema(), intake::schema()});
    }
};

TEST_P(LookupTest, DriversVehiclesAndTravellers)
{
    db.exec("insert into chauffeurs (chf_id, chf_naam, chf_kavri, chf_type_contract)"
            " values (1, 'Jansen', 1, 2), (2, 'Pietersen', 2, 1)");
    EXPECT_TRUE(MupperControle(db, 1));
    EXPECT_FALSE(MupperControle(db, 2));
    EXPECT_FALSE(MupperControle(db, 3));

    db.exec("insert into wagens (wag_id, wag_kavri) values (7, 107)");
    EXPECT_EQ(ZoekWagen(db, "7"), "107");
    EXPECT_EQ(ZoekWagen(db, "8"), "Onbekende wagen");
    EXPECT_EQ(ZoekWagen(db, "x"), "Onbekende wagen");

    EXPECT_TRUE(PuntenSaldo(db, 55, 3, 1, "Klant's bonus, extra"));
    EXPECT_EQ(db.scalar("select chp_omschrijving from chauffeurspunten where chp_rit = 55").toString(),
              "Klant's bonus, extra");

    EXPECT_EQ(CheckKenmerkenPerReiziger(db, 9), "");
    db.exec("insert into indicaties (ind_id, ind_omschrijving) values (1, 'Rolstoel'), (2, 'Begeleider')");
    db.exec("insert into hulpstukken (hul_id, hul_omschrijving) values (1, 'Rollator')");
    db.exec("insert into indicatiesperdebiteur (ipd_rei_id, ipd_ind_id) values (9, 1), (9, 2)");
    db.exec("insert into hulpstukkenperdebiteur (hpd_rei_id, hpd_hul_id) values (9, 1), (10, 1)");
    EXPECT_EQ(CheckKenmerkenPerReiziger(db, 9), "Indicaties / kenmerken reiziger:\nBegeleider\nRolstoel\nRollator");
}

TEST_P(LookupTest, SignalsPopUpAroundTheProcedureAlsoWhenItFails)
{
    QStringList popups;
    auto popup = [&](const QString &kop, const QString &bericht) { popups << kop + ": " + bericht; };
    if (!platform::hasProcedure("PROC_SIGNALEN")) {
        EXPECT_ANY_THROW(SignalenPersoneel(db, popup));
        EXPECT_EQ(popups, QStringList({"Signalen: Huidige signalen voor chauffeurs worden bijgewerkt",
                                       "Signalen: Signalen werden gecontroleerd"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

INSTANTIATE_TEST_SUITE_P(Engines, PeriodTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

TEST(Luhn, SumsAndChecks)
{
    EXPECT_EQ(CalCulateLuhn("4992 7398 716"), 70);
    EXPECT_EQ(CalCulateLuhn("49927398716"), 70);
    EXPECT_TRUE(CheckLuhn("49927398716"));
    EXPECT_FALSE(CheckLuhn("49927398717"));
    EXPECT_FALSE(CheckLuhn("4992 7398 716"));   // the complete test keeps the spaces
    EXPECT_TRUE(CBnum_Verif("79927398713"));
    EXPECT_FALSE(CBnum_Verif(""));
}

TEST(Hex, Helpers)
{
    EXPECT_EQ(MasterHexToInt("ff"), 255);
    EXPECT_EQ(MasterHexToInt(""), 0);
    EXPECT_EQ(MasterHexToInt("1A"), 26);
    try {
        MasterHexToInt("1g");
        FAIL() << "no error";
    } catch (const ConversionError &e) {
        EXPECT_STREQ(e.what(), "Geen HEX waarde");
    }
    EXPECT_EQ(HexToAsc("414243"), "ABC");
    EXPECT_EQ(HexToAsc("4142A"), QString("AB") + QChar(0x0A));   // a last single character alone
    EXPECT_THROW(HexToAsc("4G"), ConversionError);
    EXPECT_EQ(MasterStringToHex("AB\n"), "41420A");
    EXPECT_EQ(MasterT2_SYS_HEX2DEC("1F"), 31);
    EXPECT_EQ(MasterT2_SYS_HEX2DEC("1x"), 16);    // the rightmost has no digit before it: 0
    EXPECT_EQ(MasterT2_SYS_HEX2DEC("x1"), 17);    // taken as the digit read before it
    EXPECT_EQ(MasterT2_SYS_HEX2STR("41424"), "AB");   // an odd last character is ignored
}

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
    EXPECT_FALSE(beheer.isEnabled());
    EXPECT_FALSE(beheer.menuAction()->isVisible());

    Inschakelen(w, false);
    EXPECT_FALSE(constanten.isEnabled());
    Inschakelen(w, true);
    EXPECT_TRUE(constanten.isEnabled());
    EXPECT_TRUE(stamgegevens.menuAction()->isVisible());
    EXPECT_FALSE(scripts.isEnabled());   // system scripts follow the user's rights
}
