#include <shell/company/companies.h>
#include <shell/company/frmBedrijf.h>
#include <shell/diagnostics/errorhandler.h>
#include <shell/services.h>
#include <shell/users/frmGebruikers.h>
#include <shell/users/users.h>

#include <platform/log.h>
#include <platform/passwords.h>
#include <platform/rowwriter.h>
#include <platform/schema.h>
#include <app/programschema.h>
#include <platform/tablestore.h>
#include <platform/textlimits.h>

#include <programfixture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QUuid>
#include <gtest/gtest.h>

using namespace shell;

namespace {

// Values refused by a check must never reach the database server: a server that refuses a
// statement writes it to its log with every value. Each test plants its secrets here, and
// after the tests the test server's log is searched for them.
class SecretsTest : public testsupport::ProgramTest {
protected:
    static QStringList &planted()
    {
        static QStringList secrets;
        return secrets;
    }
    static QString plant(int length)
    {
        QString secret = QStringLiteral("Geheim") + QUuid::createUuid().toString(QUuid::Id128);
        secret = secret.leftJustified(length, QLatin1Char('x'), true);
        planted() << secret;
        return secret;
    }

    // The log of the test server: beside its data folder (scripts/test-postgres), or where
    // ZORVAN_TEST_PG_LOG says.
    static QString serverLog()
    {
        const QString given = qEnvironmentVariable("ZORVAN_TEST_PG_LOG");
        if (!given.isEmpty())
            return given;
        platform::Db admin = platform::Db::open(platform::testServerSettings());
        const QString data = admin.scalar(QStringLiteral("select current_setting('data_directory')")).toString();
        return QDir(data).absoluteFilePath(QStringLiteral("../server.log"));
    }

    static void TearDownTestSuite()
    {
        if (!platform::testEngines().contains(platform::Engine::PostgreSQL))
            return;   // no server, no server log
        QFile log(serverLog());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString() << ": " << log.errorString().toStdString();
        const QByteArray text = log.readAll();
        for (const QString &secret : std::as_const(planted()))
            EXPECT_FALSE(text.contains(secret.toUtf8())) << "the server's log holds a planted secret";
        EXPECT_FALSE(text.contains("$argon2id$")) << "the server's log holds a password hash";
    }
};

// The text shown for an exception by the application's handler.
QString shownFor(platform::PromptRecorder &prompts, const std::function<void()> &action)
{
    ExceptionHandler handler({});
    try {
        action();
        return QStringLiteral("(geen fout)");
    } catch (...) {
        handler.apEventsException(nullptr, std::current_exception());
    }
    return prompts.lastText();
}

} // namespace

TEST_P(SecretsTest, ALoginCodeLongerThanItsColumnIsRefusedBeforeTheHashIsSent)
{
    // The users window's editor stops where the column does.
    TFGebruikers users(db());
    auto *code = qobject_cast<QLineEdit *>(users.editor("por_inlogcode"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->maxLength(), 20);

    QVariantMap row = newUserDefaults(program.company());
    row.insert("por_inlogcode", QString(25, QLatin1Char('c')));
    row.insert("por_naam", "Lange Code");
    const QString password = plant(20);
    try {
        saveUser(db(), row, password);
        FAIL() << "stored";
    } catch (const platform::InputRefused &e) {
        EXPECT_EQ(e.message(), "Het veld por_inlogcode mag ten hoogste 20 tekens bevatten");
    }
    EXPECT_EQ(db().scalar("select count(*) from portaal where por_naam = 'Lange Code'").toInt(), 0);

    // The first start takes the login name's length from the schema too, in the dialog's words.
    const FirstStartInput input{"Taxi Lang", QString(21, QLatin1Char('b')), plant(12), {}};
    try {
        createFirstCompany(db(), input, {}, {});
        FAIL() << "stored";
    } catch (const platform::InputRefused &e) {
        EXPECT_EQ(e.message(), "Het veld Inlognaam mag ten hoogste 20 tekens bevatten");
    }
}

// A required column left empty would make the server refuse the row, and its log would then
// quote the row with the new password's hash: refused before anything is sent, in Dutch.
TEST_P(SecretsTest, ARequiredColumnLeftEmptyIsRefusedBeforeTheHashIsSent)
{
    QVariantMap row = newUserDefaults(program.company());
    row.insert("por_id", program.user());
    row.insert("por_inlogcode", "beheer");
    row.insert("por_naam", "Beheerder");
    row.insert("por_groep", QVariant(QMetaType(QMetaType::Int)));   // an emptied number editor
    const QString shown = shownFor(program.prompts, [&] { saveUser(db(), row, plant(12)); });
    EXPECT_EQ(shown, "Het veld por_groep moet ingevuld zijn");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");

    // A new row that leaves out a required column without a default is refused the same.
    platform::RowWriter portaal(db(), "portaal", "por_id");
    EXPECT_THROW(portaal.insert({{"por_naam", "Zonder code"}, {"por_paswoord", platform::hashPassword(plant(12))}}),
                 platform::InputRefused);
    EXPECT_EQ(db().scalar("select count(*) from portaal where por_naam = 'Zonder code'").toInt(), 0);
    // The server would quote the whole row, so a table holding a secret is checked whatever
    // the write carries.
    EXPECT_THROW(platform::RowWriter(db(), "bedrijven", "bdr_id")
                     .update(program.company(), {{"bdr_bedrijfsnaam", QVariant(QMetaType(QMetaType::QString))}}),
                 platform::InputRefused);
}

TEST_P(SecretsTest, AMailPasswordLongerThanItsColumnIsRefusedInDutchAndNeverSent)
{
    TFBedrijf form;
    auto *password = qobject_cast<QLineEdit *>(form.editor("bdr_smtp_web_paswoord"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->maxLength(), 50) << "the editor takes its column's length";
    password->setText(plant(51));
    EXPECT_EQ(password->text().size(), 50);

    // A value the program sets itself (a chosen layout's path) is checked before anything is
    // sent, with the password in the same row.
    const QString path = "/" + QString(260, QLatin1Char('p')) + ".qr3";
    form.setValue("bdr_order_layout", path);
    EXPECT_EQ(form.value("bdr_order_layout").toString(), path) << "never cut without a word";
    EXPECT_FALSE(form.saveCompany());
    EXPECT_EQ(program.prompts.lastText(), "Het veld Order layout mag ten hoogste 254 tekens bevatten");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
    EXPECT_EQ(db().scalar("select count(*) from bedrijven where length(bdr_smtp_web_paswoord) > 0").toInt(), 0);
    form.setValue("bdr_order_layout", QStringLiteral(""));
    ASSERT_TRUE(form.saveCompany());
    EXPECT_EQ(db().scalar("select max(length(bdr_smtp_web_paswoord)) from bedrijven").toInt(), 50);
}

TEST_P(SecretsTest, TextTheEnginesCannotStoreIsRefusedAsTyped)
{
    platform::TableStore store(db(), {"bedrijven", "bdr_id", {}, "bdr_id"});
    const QString secret = plant(10);
    const struct {
        const char *name;
        QString text;
    } cases[] = {{"NUL", secret + QChar(0) + QStringLiteral("rest")},
                 {"lone high surrogate", secret + QChar(0xD83D)},
                 {"lone low surrogate", QChar(0xDE00) + secret}};
    for (const auto &c : cases) {
        const QString shown = shownFor(program.prompts, [&] {
            store.update(program.company(), {{"bdr_telefoon", c.text}}, {});
        });
        EXPECT_TRUE(shown.startsWith("De tekst bevat ")) << c.name << ": " << shown.toStdString();
        EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens") << c.name;
        // The same through a statement of the program's own.
        EXPECT_THROW(db().exec("update bedrijven set bdr_telefoon = :t where bdr_id = :b",
                               {{":t", c.text}, {":b", program.company()}}),
                     platform::InputRefused)
            << c.name;
    }
    // A pair of surrogates is one character and comes back as typed.
    const QString emoji = QStringLiteral("taxi \U0001F695");
    store.update(program.company(), {{"bdr_telefoon", emoji}}, {});
    EXPECT_EQ(db().scalar("select bdr_telefoon from bedrijven where bdr_id = :b", {{":b", program.company()}}).toString(),
              emoji);
}

TEST_P(SecretsTest, AnEngineErrorReachesTheUserInDutch)
{
    // A failure no case of the handler knows: the engine's English words (which may quote the
    // statement's values) go to the debug output only; the user and the daily log read Dutch,
    // the log with the engine's code.
    QStringList logged;
    const platform::LogSink previous = platform::setLogSink([&logged](const QString &line) { logged << line; });
    const QString shown = shownFor(program.prompts, [&] { db().exec("select bestaat_niet from bedrijven"); });
    platform::setLogSink(previous);
    EXPECT_EQ(shown, "De database kon de opdracht niet uitvoeren.\n\n"
                     "De foutcode van de database is bewaard in het logboek.");
    EXPECT_FALSE(shown.contains("bestaat_niet"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(db().engine() == platform::Engine::PostgreSQL
                                         ? "Een kolom ontbreekt in de database (SQLSTATE 42703)"
                                         : "De database kon de opdracht niet uitvoeren (SQLite 1)"))
        << logged[0].toStdString();
    EXPECT_FALSE(logged[0].contains("bestaat_niet")) << logged[0].toStdString();
}

TEST_P(SecretsTest, TheEmbeddedDatabaseFileIsTheUsersAlone)
{
    QTemporaryDir dir;
    platform::DbSettings s;
    s.file = QDir(dir.path()).filePath("nieuw.sqlite");
    {
        platform::Db fresh = platform::Db::open(s);
        platform::applySchema(fresh, app::programSchema());
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(s.file) & others, QFileDevice::Permissions());
    // A file left readable by an older version is closed on the next open.
    QFile::setPermissions(s.file, QFile::permissions(s.file) | QFileDevice::ReadOther);
    platform::Db again = platform::Db::open(s);
    again.exec("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (1, 2026, 1, 0)");
    EXPECT_EQ(QFile::permissions(s.file) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(s.file + "-wal") & others, QFileDevice::Permissions());
}

INSTANTIATE_TEST_SUITE_P(Engines, SecretsTest, testsupport::engines(), testsupport::engineName);
