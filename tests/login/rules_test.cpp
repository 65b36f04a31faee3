#include <login/connection.h>
#include <login/rememberedlogin.h>

#include <fullfilesystem.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using login::connectionSettings;

namespace {
ZorvanUser postgresRecord(const QString &server)
{
    ZorvanUser u;
    u.DatabaseEngine = ZorvanUser::kEnginePostgreSQL;
    u.DatabaseVerbinding = server;
    u.Database = QStringLiteral("zorvan");
    u.DatabaseInlognaam = QStringLiteral("kantoor");
    u.DatabaseWachtwoord = QStringLiteral("s3cret");
    return u;
}
} // namespace

TEST(LoginConnection, ServerFieldGivesHostAndPort)
{
    struct Case {
        const char *server;
        const char *host;
        int port;
    };
    const Case cases[] = {{"db.example", "db.example", 5432},
                          {"db.example:5433", "db.example", 5433},
                          {"127.0.0.1:54329", "127.0.0.1", 54329},
                          {"[::1]:6000", "::1", 6000},
                          {"[::1]", "::1", 5432}};
    for (const Case &c : cases) {
        const auto s = connectionSettings(postgresRecord(QString::fromLatin1(c.server)));
        ASSERT_TRUE(s) << c.server;
        EXPECT_EQ(s->engine, platform::Engine::PostgreSQL);
        EXPECT_EQ(s->host, QString::fromLatin1(c.host)) << c.server;
        EXPECT_EQ(s->port, c.port) << c.server;
        EXPECT_EQ(s->database, QStringLiteral("zorvan"));
        EXPECT_EQ(s->user, QStringLiteral("kantoor"));
        EXPECT_EQ(s->password, QStringLiteral("s3cret"));
    }
}

TEST(LoginConnection, IncompleteOrInvalidDataGivesNoConnection)
{
    std::vector<std::pair<const char *, ZorvanUser>> cases;
    ZorvanUser u = postgresRecord(QStringLiteral("db"));
    u.DatabaseVerbinding.clear();
    cases.push_back({"no server", u});
    u = postgresRecord(QStringLiteral("db"));
    u.Database.clear();
    cases.push_back({"no database", u});
    u = postgresRecord(QStringLiteral("db:99999"));
    cases.push_back({"port out of range", u});
    cases.push_back({"port not a number", postgresRecord(QStringLiteral("db:abc"))});
    cases.push_back({"port out of range", postgresRecord(QStringLiteral("db:70000"))});
    cases.push_back({"unclosed bracket", postgresRecord(QStringLiteral("[::1:5432"))});
    u = postgresRecord(QStringLiteral("db"));
    u.DatabaseEngine = 7;
    cases.push_back({"unknown engine", u});
    cases.push_back({"sqlite without a file", ZorvanUser{}});
    for (const auto &[name, record] : cases)
        EXPECT_FALSE(connectionSettings(record)) << name;

    ZorvanUser sqlite;
    sqlite.DatabaseVerbinding = QStringLiteral("/data/zorvan.sqlite"); // the other three may stay empty
    const auto s = connectionSettings(sqlite);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->engine, platform::Engine::SQLite);
    EXPECT_EQ(s->file, QStringLiteral("/data/zorvan.sqlite"));
}

TEST(LoginConnection, PasswordLessAuthenticationIsAccepted)
{
    // Peer or trust authentication, or a .pgpass file: the program connects without them, so
    // the library does too.
    ZorvanUser u = postgresRecord(QStringLiteral("[::1]:5433"));
    u.DatabaseInlognaam.clear();
    u.DatabaseWachtwoord.clear();
    const auto s = connectionSettings(u);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->host, QStringLiteral("::1"));
    EXPECT_EQ(s->port, 5433);
    EXPECT_TRUE(s->user.isEmpty());
    EXPECT_TRUE(s->password.isEmpty());
}

TEST(RememberedLogin, BooleanSpellings)
{
    for (const char *t : {"TRUE", "YES", "Y", "true", " yes ", "y"})
        EXPECT_EQ(login::parseStoredBoolean(QString::fromLatin1(t)), std::optional<bool>(true)) << t;
    for (const char *t : {"FALSE", "NO", "N", "False", "no", "n"})
        EXPECT_EQ(login::parseStoredBoolean(QString::fromLatin1(t)), std::optional<bool>(false)) << t;
    for (const char *t : {"", "1", "WAAR", "yess"})
        EXPECT_FALSE(login::parseStoredBoolean(QString::fromLatin1(t))) << t;
}

TEST(RememberedLogin, ReadsOnlyItsFormAndDropsAStoredPassword)
{
    QTemporaryDir dir;
    const QString file = login::rememberedLoginFile(dir.path());
    EXPECT_EQ(file, dir.filePath(QStringLiteral("Z2009_USERS.xml")));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "<?xml version=\"1.0\"?>\n<Configuration>\n"
            " <AnderForm><edtInlognaam.Text>niet deze</edtInlognaam.Text></AnderForm>\n"
            " <FfrmLoginForm>\n  <edtOnthouden.Checked>Yes</edtOnthouden.Checked>\n"
            "  <edtInlognaam.Text>o'brien &amp; co</edtInlognaam.Text>\n"
            "  <edtWachtwoord.Text>oud-geheim</edtWachtwoord.Text>\n </FfrmLoginForm>\n</Configuration>\n");
    }
    login::RememberedLogin r = login::readRememberedLogin(file, QStringLiteral("FfrmLoginForm"));
    EXPECT_TRUE(r.edtOnthouden);
    EXPECT_EQ(r.edtInlognaam, QStringLiteral("o'brien & co"));

    ASSERT_TRUE(login::writeRememberedLogin(file, QStringLiteral("FfrmLoginForm"), r));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(text.contains(QLatin1String("oud-geheim")));
    EXPECT_FALSE(text.contains(QLatin1String("edtWachtwoord")));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                 QFileDevice::WriteOther),
              QFileDevice::Permissions());
    r = login::readRememberedLogin(file, QStringLiteral("FfrmLoginForm"));
    EXPECT_TRUE(r.edtOnthouden);
    EXPECT_EQ(r.edtInlognaam, QStringLiteral("o'brien & co"));
}

TEST(RememberedLogin, MissingOrBrokenFileRemembersNothing)
{
    QTemporaryDir dir;
    const QString file = login::rememberedLoginFile(dir.path());
    login::RememberedLogin r = login::readRememberedLogin(file, QStringLiteral("FfrmLoginForm"));
    EXPECT_FALSE(r.edtOnthouden);
    EXPECT_TRUE(r.edtInlognaam.isEmpty());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Configuration><FfrmLoginForm><edtOnthouden.Checked>TRUE</edtOnthouden.Checked>"
                "<edtInlognaam.Text>jansen");
    }
    r = login::readRememberedLogin(file, QStringLiteral("FfrmLoginForm"));
    EXPECT_FALSE(r.edtOnthouden);
    EXPECT_TRUE(r.edtInlognaam.isEmpty());
    EXPECT_FALSE(login::writeRememberedLogin(dir.filePath(QStringLiteral("geen/map/Z2009_USERS.xml")),
                                             QStringLiteral("FfrmLoginForm"), {true, QStringLiteral("x")}));
}

// On a full disk the remembered log-in stays as it was, for its owner's eyes only.
TEST(RememberedLogin, AFullDiskKeepsTheEarlierFile)
{
    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    const QByteArray before = "<?xml version=\"1.0\"?>\n<Configuration>\n <FfrmLoginForm>\n"
                              "  <edtOnthouden.Checked>True</edtOnthouden.Checked>\n"
                              "  <edtInlognaam.Text>jansen</edtInlognaam.Text>\n </FfrmLoginForm>\n</Configuration>\n";
    disk.put(QStringLiteral("Z2009_USERS.xml"), before);
    disk.fill();
    const QString file = disk.path(QStringLiteral("Z2009_USERS.xml"));
    EXPECT_FALSE(login::writeRememberedLogin(file, QStringLiteral("FfrmLoginForm"), {true, QStringLiteral("pietersen")}));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("Z2009_USERS.xml")});
}
