#include <app/programschema.h>
#include <app/registration.h>
#include <dispatch/services.h>
#include <fleet/services.h>
#include <invoicing/services.h>
#include <personnel/services.h>

#include <QCoreApplication>
#include <QEvent>

#include <shell/settings/datamodule.h>
#include <shell/company/frmBedrijf.h>
#include <shell/company/frmConstanten.h>
#include <shell/services.h>
#include <shell/start/startup.h>

#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/schema.h>

#include <testsupport.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace shell;
using platform::Db;
using platform::Engine;

namespace {

QStringList boxTexts(const platform::PromptRecorder &r)
{
    QStringList out;
    for (const auto &m : r.messages)
        out << m.text;
    return out;
}

class ProgramSchemaTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());
    platform::PromptRecorder boxes;
};

INSTANTIATE_TEST_SUITE_P(Engines, ProgramSchemaTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

} // namespace

// Every table the company and constants windows look up is installed by the program, so
// both open on a fresh database without a single error.
TEST_P(ProgramSchemaTest, EveryPartIsInstalledOnceAndTheCompanyWindowsFindTheirTables)
{
    const QList<platform::SchemaComponent> components = app::programSchema();
    platform::applySchema(db, components);
    QMap<QString, int> versions;
    for (const platform::SchemaComponent &c : components) {
        versions.insert(c.name, platform::schemaVersion(db, c.name));
        EXPECT_EQ(versions[c.name], c.latestVersion()) << c.name.toStdString();
    }
    platform::applySchema(db, components);
    for (const platform::SchemaComponent &c : components)
        EXPECT_EQ(platform::schemaVersion(db, c.name), versions[c.name]) << c.name.toStdString();

    const int company = int(
        db.insert("insert into bedrijven (bdr_bedrijfsnaam, bdr_actief) values ('Hoofdkantoor', 1) returning bdr_id"));
    // Both windows read the session and list the owners' tables through the registration.
    Session &s = session();
    s.reset();
    s.setProgramFolder(dir.path());
    s.setConnection(&db);
    s.setCompanyId(company);
    app::registerProgram();
    {
        TFConstanten form;
        form.FormShow();
    }
    {
        TFBedrijf form;
        form.Openen();
    }
    s.reset();
    EXPECT_TRUE(boxes.messages.empty()) << boxTexts(boxes).join(" | ").toStdString();
}

namespace {

// The program started over its own folder and embedded database with one company.
class ModuleActionsTest : public testing::Test {
protected:
    QTemporaryDir dir;
    platform::PromptRecorder boxes;
    platform::LogSink previousSink;
    platform::ModalDialogCanceller loginCanceller{QStringLiteral("FfrmLoginForm")};

    void SetUp() override
    {
        previousSink = platform::setLogSink({});
        platform::DbSettings s;
        s.file = QDir(dir.path()).filePath("zorvan.sqlite");
        {
            Db db = Db::open(s);
            platform::applySchema(db, app::programSchema());
            db.insert("insert into bedrijven (bdr_bedrijfsnaam, bdr_yosid, bdr_pincode) values ('Eigen', '', '')"
                      " returning bdr_id");
        }
        StartHooks hooks;
        hooks.prepareMainWindow = [](THoofdscherm &w) {
            w.shutdownQuestion = [] { return true; };
            w.firstStartPrompt = [] { return std::optional<FirstStartInput>(); };
            w.companyLookup = [](const QList<CompanyRow> &) { return std::optional<qint64>(); };
        };
        app::registerProgram();
        startProgram({dir.path(), {}}, app::programSchema(), hooks);
        ASSERT_TRUE(DM && DM->connected());
        shell::session().Zorvan.Ingelogd = true;
        Hoofdscherm->Inschakelen();
    }

    void TearDown() override
    {
        endProgram();
        platform::setLogSink(previousSink);
    }

    static int dockedPages(const QString &title)
    {
        int n = 0;
        for (int i = 0; i < Hoofdscherm->Docking->count(); ++i)
            n += Hoofdscherm->Docking->tabText(i) == title;
        return n;
    }
};

} // namespace

TEST_F(ModuleActionsTest, CompanyAndConstantsOpenDockedOnceAndFollowTheirGuards)
{
    Hoofdscherm->action("ActBedrijven")->trigger();
    ASSERT_TRUE(FBedrijf);
    QPointer<TFBedrijf> first = FBedrijf.data();
    EXPECT_EQ(dockedPages("Bedrijfsinstellingen"), 1);
    Hoofdscherm->action("ActBedrijven")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "choosing the module again closes the open instance";
    EXPECT_EQ(dockedPages("Bedrijfsinstellingen"), 1);

    // The constants need the right to the system tasks.
    Hoofdscherm->findChild<QMenu *>("AdvBeheerSoftware1")->menuAction()->setEnabled(false);
    Hoofdscherm->action("actConstanten")->trigger();
    EXPECT_FALSE(FConstanten);
    ASSERT_FALSE(boxes.messages.empty());
    EXPECT_EQ(boxes.messages.back().text, "U heeft onvoldoende toegangsrechten voor deze functie");
    EXPECT_EQ(boxes.messages.back().caption, "Controle gebruikersrechten");
    Hoofdscherm->findChild<QMenu *>("AdvBeheerSoftware1")->menuAction()->setEnabled(true);
    Hoofdscherm->action("actConstanten")->trigger();
    ASSERT_TRUE(FConstanten);
    EXPECT_EQ(dockedPages("Constanten"), 1);

    // Logging out closes nothing by itself but switches the management actions off.
    Hoofdscherm->Uitschakelen();
    EXPECT_FALSE(Hoofdscherm->action("actConstanten")->isEnabled());
    EXPECT_FALSE(Hoofdscherm->findChild<QMenu *>("Beheer")->menuAction()->isVisible());
    Hoofdscherm->Inschakelen();
    EXPECT_TRUE(Hoofdscherm->action("actConstanten")->isEnabled());
    EXPECT_TRUE(Hoofdscherm->findChild<QMenu *>("AdvStamgegevens1")->menuAction()->isVisible());
}

TEST_F(ModuleActionsTest, SharedChecksRunOnTheProgramsConnectionAndCompany)
{
    Db &db = DM->ADO();
    const int company = shell::session().company();
    // Years beyond those the connection opens by itself.
    db.exec("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:b, 2039, 11, 0),"
            " (:b, 2039, 12, 1)",
            {{":b", company}});
    EXPECT_TRUE(shell::CheckPeriode(QDateTime(QDate(2039, 11, 30), QTime(23, 59))));
    EXPECT_FALSE(shell::CheckPeriode(QDateTime(QDate(2039, 12, 1), QTime(0, 0)))) << "closed";
    EXPECT_FALSE(shell::CheckPeriode(QDateTime(QDate(2040, 1, 1), QTime(0, 0)))) << "no period";

    const qint64 driver = db.insert("insert into chauffeurs (chf_naam, chf_kavri, chf_bdr_id) values ('Jan', 7, :b)"
                                    " returning chf_id",
                                    {{":b", company}});
    EXPECT_TRUE(personnel::MupperControle(db, int(driver))) << "a new driver has contract type 2";
    EXPECT_TRUE(personnel::PuntenSaldo(db, 12, 5, int(driver), "rit 't Zand'"));
    EXPECT_EQ(db.scalar("select chp_omschrijving from chauffeurspunten where chp_chf_id = :c", {{":c", driver}}).toString(),
              "rit 't Zand'");
    EXPECT_EQ(fleet::ZoekWagen(db, int(company), "999"), "Onbekende wagen");

    // A ride the company does not have is said plainly; the debtor search closed without a
    // choice hands back what it was given.
    EXPECT_FALSE(dispatch::ToonRitopdracht(12));
    EXPECT_EQ(boxes.lastText(), "Ritnummer werd niet gevonden in de administratie");
    QTimer::singleShot(0, [] {
        if (QWidget *search = QApplication::activeModalWidget())
            search->close();
    });
    EXPECT_EQ(invoicing::Zoeknaardebiteur(5), 5);
    EXPECT_EQ(shell::session().handOver.ZoekDebiteurResultaat, 5);
}
