#include <shell/start/housekeeping.h>
#include <shell/start/programfolder.h>
#include <shell/settings/settingsfile.h>
#include <shell/company/shareddatasets.h>
#include <shell/settings/workstationsettings.h>

#include <platform/serveraddress.h>
#include <platform/storedboolean.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

namespace {

void writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

struct BoolCase { const char *text; std::optional<bool> expected; };
class BooleanSpelling : public testing::TestWithParam<BoolCase> {};
TEST_P(BooleanSpelling, ReadsThePartsSpellings)
{
    EXPECT_EQ(platform::parseStoredBoolean(QString::fromLatin1(GetParam().text)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Settings, BooleanSpelling,
                         testing::Values(BoolCase{"TRUE", true}, BoolCase{"YES", true}, BoolCase{"Y", true},
                                         BoolCase{" yes ", true}, BoolCase{"FALSE", false}, BoolCase{"NO", false},
                                         BoolCase{"N", false}, BoolCase{"n", false}, BoolCase{"1", std::nullopt},
                                         BoolCase{"", std::nullopt}, BoolCase{"JA", std::nullopt}));

TEST(SettingsFile, RoundTripKeepsEveryStoredValueAndIsReadableByTheOwnerOnly)
{
    QTemporaryDir dir;
    WorkstationSettings s(dir.path(), QDate(2026, 12, 14));
    EXPECT_EQ(s.date("Luhnvervaldatum"), QDate(2027, 12, 31));
    EXPECT_EQ(s.text("P_INLOGNAAM"), "sa");
    EXPECT_TRUE(s.isOn("P_POPUP"));
    s.setValue("P_POPUP", false);
    s.setValue("P_PASWOORD", QStringLiteral("g<h>e&i\"m'"));
    s.setValue("StandaardPeriode", 4);
    s.setValue("std_rittenperscherm", 250);
    s.setValue("Luhnvervaldatum", QDate(2030, 6, 1));
    s.setValue("P_YOSID", QStringLiteral("YOS 1"));
    const QString path = dir.filePath("p_parameters.xml");
    ASSERT_EQ(writeSettingsFile(path, "FInstellingen", s.entries()), QString());
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions());
    const QByteArray text = readText(path);
    EXPECT_TRUE(text.contains("<Configuration>"));
    EXPECT_TRUE(text.contains("<P_POPUP.Checked>FALSE</P_POPUP.Checked>"));
    EXPECT_TRUE(text.contains("<P_AUTOMAAT.Checked>TRUE</P_AUTOMAAT.Checked>"));
    EXPECT_FALSE(text.contains("OutlookVerzenden")) << "not a stored setting";

    const SettingsFileContents read = readSettingsFile(path, "FInstellingen");
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    WorkstationSettings back(dir.path(), QDate(2026, 12, 14));
    back.applyEntries(read.entries);
    EXPECT_EQ(back.entries(), s.entries());
    EXPECT_EQ(back.text("P_PASWOORD"), QStringLiteral("g<h>e&i\"m'"));
}

TEST(SettingsFile, ControlCharactersReadBackAsTyped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p_parameters.xml");
    const QMap<QString, QString> entries{
        {"cr", QStringLiteral("a\rb\r\nc")},
        {"esc", QStringLiteral("x\x1b[0my")},
        {"nul", QString(QChar(0)) + QStringLiteral("z")},
        {"nonchar", QStringLiteral("p") + QChar(0xFFFE) + QChar(0xFFFF)},
        {"lone", QStringLiteral("s") + QChar(0xD800) + QStringLiteral("t")},
        {"plain", QStringLiteral("gewoon\ttekst \u20ac")},
    };
    ASSERT_EQ(writeSettingsFile(path, "FInstellingen", entries), QString());
    const SettingsFileContents read = readSettingsFile(path, "FInstellingen");
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        EXPECT_EQ(read.entries.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(readText(path).contains("<plain>gewoon\ttekst \xe2\x82\xac</plain>")) << "plain values stay readable";
}

TEST(SettingsFile, ReadsAFileWrittenWithThePartsBooleanSpellingsAndLayouts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("oud.yos");
    writeText(path, "<?xml version=\"1.0\"?>\n<Configuration>\n"
                    " <Andere><P_POPUP.Checked>FALSE</P_POPUP.Checked></Andere>\n"
                    " <FInstellingen>\n"
                    "  <P_AUTOMAAT><Checked>NO</Checked></P_AUTOMAAT>\n"
                    "  <P_SPRAAK.Checked>Y</P_SPRAAK.Checked>\n"
                    "  <Geluid.Checked>n</Geluid.Checked>\n"
                    "  <iZorvan.Checked>YES</iZorvan.Checked>\n"
                    "  <MessengerActief.Checked>misschien</MessengerActief.Checked>\n"
                    "  <PDFFacturen.Text></PDFFacturen.Text>\n"
                    "  <P_SQLSERVER.Text>db.example</P_SQLSERVER.Text>\n"
                    "  <Standaardland.ItemIndex>7</Standaardland.ItemIndex>\n"
                    "  <StandaardPeriode.ItemIndex>2</StandaardPeriode.ItemIndex>\n"
                    "  <std_rittenperscherm.Value>5</std_rittenperscherm.Value>\n"
                    " </FInstellingen>\n</Configuration>\n");
    const SettingsFileContents read = readSettingsFile(path, "FInstellingen");
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    WorkstationSettings s(dir.path(), QDate(2026, 1, 1));
    s.applyEntries(read.entries);
    EXPECT_FALSE(s.isOn("P_AUTOMAAT"));
    EXPECT_TRUE(s.isOn("P_SPRAAK"));
    EXPECT_FALSE(s.isOn("Geluid"));
    EXPECT_TRUE(s.isOn("iZorvan"));
    EXPECT_TRUE(s.isOn("MessengerActief")) << "an unknown spelling keeps the default";
    EXPECT_TRUE(s.isOn("P_POPUP")) << "another form's values are not ours";
    EXPECT_EQ(s.text("PDFFacturen"), QDir::toNativeSeparators(QDir(dir.path()).filePath("PDF/Facturen")));
    EXPECT_EQ(s.text("P_SQLSERVER"), "db.example");
    EXPECT_EQ(s.number("Standaardland"), 0) << "an index outside the choices keeps the default";
    EXPECT_EQ(s.number("StandaardPeriode"), 2);
    EXPECT_EQ(s.number("std_rittenperscherm"), 100) << "below the minimum of 10";
}

TEST(SettingsFile, MissingMalformedAndForeignFilesAreNotRead)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("weg.xml");
    const QString broken = dir.filePath("kapot.xml");
    const QString foreign = dir.filePath("vreemd.xml");
    writeText(broken, "<Configuration><FInstellingen><P_AUTOMAAT.Checked>TRUE</FInstellingen>");
    writeText(foreign, "<Instellingen><FInstellingen/></Instellingen>");
    for (const QString &path : {missing, broken, foreign}) {
        const SettingsFileContents read = readSettingsFile(path, "FInstellingen");
        EXPECT_FALSE(read.ok) << path.toStdString();
        EXPECT_TRUE(read.entries.isEmpty());
        EXPECT_TRUE(read.error.contains(QDir::toNativeSeparators(path))) << read.error.toStdString();
    }
}

TEST(SettingsFile, ChoosesTheFileFromTheCommandLineTheListFileOrTheDefault)
{
    QTemporaryDir dir;
    const QString yos = dir.filePath("Centrale.YOS");
    writeText(yos, "<Configuration/>");
    const auto never = [](const QList<Administration> &) -> QString {
        ADD_FAILURE() << "no chooser expected";
        return {};
    };
    EXPECT_EQ(chooseSettingsFile(dir.path(), {yos}, never).path, yos);
    EXPECT_EQ(chooseSettingsFile(dir.path(), {dir.filePath("geen.yos")}, never).path,
              dir.filePath("p_parameters.xml"));
    EXPECT_EQ(chooseSettingsFile(dir.path(), {"OFFLINE"}, never).path, dir.filePath("p_parameters.xml"));

    writeText(dir.filePath("ZRMulticentrales.txt"), "BDR1=Zonder pad\nBDR2=Tweede centrale\nBDR2PATH=" +
                                                         yos.toUtf8() + "\nBDR3PATH=/tmp/x\n");
    QList<Administration> offered;
    const auto pick = [&](const QList<Administration> &a) { offered = a; return yos; };
    EXPECT_EQ(chooseSettingsFile(dir.path(), {}, pick).path, yos);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].number, 2);
    EXPECT_EQ(offered[0].caption, "Tweede centrale");
    EXPECT_TRUE(chooseSettingsFile(dir.path(), {}, [](const QList<Administration> &) { return QString(); })
                    .path.isEmpty());
}

TEST(SettingsFile, NamedConfigurationsStayInsideTheYosFolder)
{
    EXPECT_EQ(namedConfigurationPath("/p", "  Mijn Centrale "), "/p/YOS/mijn centrale.yos");
    EXPECT_TRUE(namedConfigurationPath("/p", "   ").isEmpty());
    EXPECT_TRUE(namedConfigurationPath("/p", "../../etc/x").isEmpty());
    EXPECT_TRUE(namedConfigurationPath("/p", "a/b").isEmpty());
}

TEST(SettingsFile, ConnectionFollowsTheChosenEngine)
{
    WorkstationSettings s("/p", QDate(2026, 1, 1));
    auto c = connectionSettings(s);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->engine, platform::Engine::SQLite);
    EXPECT_EQ(c->file, "/p/zorvan.sqlite");
    s.setValue("P_ENGINE", int(kEnginePostgreSQL));
    EXPECT_FALSE(connectionSettings(s)) << "an empty server means: do not connect";
    s.setValue("P_SQLSERVER", QStringLiteral("db.example:5433"));
    s.setValue("P_DATABASE", QStringLiteral("zorvan"));
    s.setValue("P_PASWOORD", QStringLiteral("x"));
    c = connectionSettings(s);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->engine, platform::Engine::PostgreSQL);
    EXPECT_EQ(c->host, "db.example");
    EXPECT_EQ(c->port, 5433);
    EXPECT_EQ(c->user, "sa");
    EXPECT_EQ(c->password, "x");
}

struct ServerCase { const char *text; const char *host; int port; };
class ServerField : public testing::TestWithParam<ServerCase> {};
TEST_P(ServerField, OneParserForTheProgramAndTheLogInLibrary)
{
    const ServerCase &c = GetParam();
    const std::optional<platform::ServerAddress> a = platform::parseServerAddress(QString::fromLatin1(c.text));
    if (!c.host) {
        EXPECT_FALSE(a) << "accepted: " << a->host.toStdString() << " port " << a->port;
        return;
    }
    ASSERT_TRUE(a);
    EXPECT_EQ(a->host, QString::fromLatin1(c.host));
    EXPECT_EQ(a->port, c.port);
    // What the program hands the log-in library reads back the same.
    const std::optional<platform::ServerAddress> again = platform::parseServerAddress(platform::serverAddressText(*a));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->host, a->host);
    EXPECT_EQ(again->port, a->port);
}
INSTANTIATE_TEST_SUITE_P(Settings, ServerField,
                         testing::Values(ServerCase{"db.example", "db.example", 5432},
                                         ServerCase{" db.example:5433 ", "db.example", 5433},
                                         ServerCase{"[::1]:5432", "::1", 5432}, ServerCase{"[::1]", "::1", 5432},
                                         ServerCase{"::1", "::1", 5432}, ServerCase{"fe80::1:2", "fe80::1:2", 5432},
                                         ServerCase{"127.0.0.1:65535", "127.0.0.1", 65535},
                                         ServerCase{"db:0", nullptr, 0}, ServerCase{"db:99999", nullptr, 0},
                                         ServerCase{"db:", nullptr, 0}, ServerCase{"db:+5", nullptr, 0},
                                         ServerCase{"[::1]x", nullptr, 0}, ServerCase{"[::1", nullptr, 0},
                                         ServerCase{":5432", nullptr, 0}, ServerCase{"", nullptr, 0}));

TEST(SettingsFile, PasswordLessServerConnectionsAreAcceptedByProgramAndLibraryAlike)
{
    WorkstationSettings s("/p", QDate(2026, 1, 1));
    s.setValue("P_ENGINE", int(kEnginePostgreSQL));
    s.setValue("P_SQLSERVER", QStringLiteral("[::1]:5433"));
    s.setValue("P_DATABASE", QStringLiteral("zorvan"));
    s.setValue("P_INLOGNAAM", QString());
    s.setValue("P_PASWOORD", QString());
    const std::optional<platform::DbSettings> program = connectionSettings(s);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->host, "::1");
    EXPECT_EQ(program->port, 5433);
    const std::optional<platform::DbSettings> library = platform::postgresSettings(
        platform::serverAddressText({program->host, program->port}), program->database, program->user, program->password);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->host, program->host);
    EXPECT_EQ(library->port, program->port);
    EXPECT_EQ(library->user, QString());
    s.setValue("P_SQLSERVER", QStringLiteral("db:99999"));
    EXPECT_FALSE(connectionSettings(s));
}

TEST(ProgramFolder, ResolvesCreatesItsFoldersAndMarksTheServicePack)
{
    QTemporaryDir exe, home;
    EXPECT_EQ(resolveProgramFolder(exe.path(), home.path(), "/data"), home.path());
    EXPECT_EQ(resolveProgramFolder(exe.path(), QString(), "/data"), "/data");
    writeText(QDir(exe.path()).filePath("p_parameters.xml"), "<Configuration/>");
    EXPECT_EQ(resolveProgramFolder(exe.path(), home.path(), "/data"), exe.path());

    createWorkingFolders(home.path());
    for (const QString &f : workingFolders())
        EXPECT_TRUE(QDir(home.path()).exists(f)) << f.toStdString();
    EXPECT_EQ(dailyLogPath(home.path(), QDate(2026, 1, 2)), QDir(home.path()).filePath("Logboeken/P_20260102.log"));

    EXPECT_EQ(servicePackSuffix(home.path()), " SP5");
    EXPECT_EQ(readText(QDir(home.path()).filePath("KavriZorvan.sp5")), "Kavri Zorvan SP 5\n");
}

TEST(Housekeeping, ReadsMemoryFigures)
{
    const MemoryFigures m = parseMemInfo("MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
                                         "MemAvailable:    6000000 kB\nSwapTotal:       2000000 kB\n"
                                         "SwapFree:        1500000 kB\n");
    EXPECT_TRUE(m.valid);
    EXPECT_EQ(m.physicalTotal, 16000000);
    EXPECT_EQ(m.physicalFree, 6000000);
    EXPECT_EQ(m.swapTotal - m.swapFree, 500000);
    EXPECT_FALSE(parseMemInfo("garbage").valid);
    EXPECT_TRUE(readMemInfo().valid);
}

TEST(SharedDatasets, NewCompanyAndItsStoreCheck)
{
    const QVariantMap company = newCompanyRow();
    EXPECT_EQ(company.value("bdr_vervaldagen").toInt(), 30);
    EXPECT_EQ(company.value("bdr_mailserver").toInt(), 0);

    QVariantMap row{{"bdr_bedrijfsnaam", "  "}};
    const auto refusal = checkCompanyRow(row);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Voer een geldige bedrijfsnaam in");
    EXPECT_EQ(refusal->caption, "Informatie");
    EXPECT_EQ(refusal->kind, platform::MessageKind::Information);
    row = {{"bdr_bedrijfsnaam", "Taxi"}};
    EXPECT_FALSE(checkCompanyRow(row));
}
