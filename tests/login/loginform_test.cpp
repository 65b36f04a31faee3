// The log-in dialog, driven through the exports of the real shared library: the modal loop
// runs the test's script, which types, fires the dialog's timers and answers message boxes.
#include <app/programschema.h>
#include <login/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/passwords.h>
#include <platform/serveraddress.h>

#include <testsupport.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <gtest/gtest.h>

using platform::Db;
using platform::Engine;

namespace {

const QString kInvalid = QStringLiteral("Voer een geldige inlognaam of wachtwoord in a.u.b.");
const QString kInvalidCaption = QStringLiteral("Controle van de gegevens");

int addUser(Db &db, const QString &login, const QString &password, const QString &name, int group, int active)
{
    return int(
        db.insert(QStringLiteral("insert into portaal (por_inlogcode, por_paswoord, por_naam, por_groep,"
                                 " por_bedrijf, por_actief) values (:l, :p, :n, :g, 1, :a) returning por_id"),
                  {{":l", login},
                   {":p", platform::hashPassword(password)},
                   {":n", name},
                   {":g", group},
                   {":a", active}}));
}

// ---- driving the dialog ----------------------------------------------------------------

struct Box {
    bool shown = false;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs an action that may open a message box, answers the box with OK and tells what it said.
Box answeringBoxes(const std::function<void()> &action)
{
    auto box = std::make_shared<Box>();
    auto looked = std::make_shared<bool>(false);
    QTimer::singleShot(0, [box, looked] {
        if (auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *box = {true, mb->text(), mb->windowTitle(), mb->icon()};
            mb->button(QMessageBox::Ok)->click();
        }
        *looked = true;
    });
    action();
    EXPECT_TRUE(QTest::qWaitFor([&] { return *looked; }, 5000));
    return *box;
}

class Form {
public:
    explicit Form(QDialog *dialog) : d(dialog) {}
    QDialog *d;

    QLineEdit *name() const { return d->findChild<QLineEdit *>(QStringLiteral("edtInlognaam")); }
    QLineEdit *password() const { return d->findChild<QLineEdit *>(QStringLiteral("edtWachtwoord")); }
    QCheckBox *remember() const { return d->findChild<QCheckBox *>(QStringLiteral("edtOnthouden")); }
    QPushButton *login() const { return d->findChild<QPushButton *>(QStringLiteral("Button1")); }
    QPushButton *cancel() const { return d->findChild<QPushButton *>(QStringLiteral("Button2")); }
    QTimer *timer(const char *name) const { return d->findChild<QTimer *>(QLatin1String(name)); }

    void type(const QString &login, const QString &pw) const
    {
        QTest::keyClicks(name(), login);
        QTest::keyClicks(password(), pw);
    }
    // The timers are not waited for: their tick is delivered at once.
    void tick(const char *timerName) const { QMetaObject::invokeMethod(timer(timerName), "timeout"); }
    // Connect ahead and reveal "INLOGGEN", as a second of waiting would.
    void connectAhead() const
    {
        tick("Timer1");
        tick("Timer2");
    }
    Box enter() const
    {
        return answeringBoxes([this] { QTest::keyClick(password(), Qt::Key_Return); });
    }
    bool open() const { return d->isVisible(); }
};

// Calls the export with the record; `script` runs inside the dialog's modal loop.
ZorvanUser runLogin(ShowLoginFormModalFunction show, const ZorvanUser &in,
                    const std::function<void(const Form &)> &script)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("FfrmLoginForm")) {
            ADD_FAILURE() << "no log-in dialog";
            if (dialog)
                dialog->close();
            return;
        }
        QPointer<QDialog> guard(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Inloggen Kavri Zorvan - gebruikersinformatie"));
        script(Form(dialog));
        ran = true;
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            guard->reject();
        }
    });
    const ZorvanUser out = show(in);
    EXPECT_TRUE(ran);
    return out;
}

ZorvanUser runLogin(const ZorvanUser &in, const std::function<void(const Form &)> &script)
{
    return runLogin(&ShowLoginFormModal, in, script);
}

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// ---- fixture ------------------------------------------------------------------------------

// A database with the user table, and the record that points the library at it. On
// PostgreSQL the library gets a database of its own: it connects by server, database, login
// and password, as the program's record says, without the tests' private schema.
class LoginFormTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    std::optional<Db> db;
    QString pgDatabase;
    ZorvanUser record;

    void SetUp() override
    {
        record.ProgramFolder = dir.path();
        if (GetParam() == Engine::SQLite) {
            db.emplace(platform::openTestDatabase(Engine::SQLite, dir.path()));
            record.DatabaseEngine = ZorvanUser::kEngineSQLite;
            record.DatabaseVerbinding = db->settings().file;
        } else {
            platform::DbSettings s = platform::testServerSettings();
            pgDatabase = QStringLiteral("zl_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate());
            Db::open(s).execScript(QStringLiteral("create database %1;").arg(pgDatabase));
            s.database = pgDatabase;
            db.emplace(Db::open(s));
            record.DatabaseEngine = ZorvanUser::kEnginePostgreSQL;
            record.DatabaseVerbinding = QStringLiteral("%1:%2").arg(s.host).arg(s.port);
            record.Database = pgDatabase;
            record.DatabaseInlognaam = s.user;
            record.DatabaseWachtwoord = s.password;
        }
        platform::applySchema(*db, app::programSchema());
    }

    void TearDown() override
    {
        db.reset();
        if (!pgDatabase.isEmpty())
            Db::open(platform::testServerSettings())
                .execScript(QStringLiteral("drop database if exists %1 with (force);").arg(pgDatabase));
    }

    QString rememberedFile() const { return dir.filePath(QStringLiteral("Z2009_USERS.xml")); }

    // A record whose server refuses connections: a closed port, or an SQLite file that is not there.
    ZorvanUser unreachable() const
    {
        ZorvanUser u = record;
        if (GetParam() == Engine::SQLite) {
            u.DatabaseVerbinding = dir.filePath(QStringLiteral("weg.sqlite"));
        } else {
            QTcpServer probe;
            EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
            u.DatabaseVerbinding = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        }
        return u;
    }
};

} // namespace

TEST_P(LoginFormTest, RightPasswordLogsInAndFillsOnlyTheUserFields)
{
    addUser(*db, QStringLiteral("jansen"), QStringLiteral("anders"), QStringLiteral("Niet deze"), 1, 1);
    const int id = addUser(*db, QStringLiteral("pietje"), QStringLiteral("geheim"),
                           QStringLiteral("Piet Jansen"), 501, 1);
    ZorvanUser in = record;
    in.Gebruiker = 0;
    in.Inlognaam = QStringLiteral("vorige");
    in.Paswoord = QStringLiteral("vorig");

    const ZorvanUser out = runLogin(in, [](const Form &f) {
        EXPECT_FALSE(f.login()->isVisibleTo(f.d));
        EXPECT_EQ(f.cancel()->width(), 298);
        EXPECT_EQ(f.cancel()->toolTip(), QStringLiteral("Afbreken en niet inloggen"));
        EXPECT_EQ(f.password()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f.d->focusWidget(), f.name());
        EXPECT_TRUE(f.timer("Timer1")->isActive());
        EXPECT_EQ(f.timer("Timer1")->interval(), 1000);
        EXPECT_TRUE(f.timer("Timer2")->isActive());
        EXPECT_EQ(f.timer("Timer2")->interval(), 500);
        f.type(QStringLiteral("pietje"), QStringLiteral("geheim"));
        f.connectAhead();
        ASSERT_TRUE(f.login()->isVisibleTo(f.d));
        EXPECT_EQ(f.cancel()->width(), 132);
        EXPECT_EQ(f.login()->text(), QStringLiteral("INLOGGEN"));
        const Box box = answeringBoxes([&] { QTest::mouseClick(f.login(), Qt::LeftButton); });
        EXPECT_FALSE(box.shown) << box.text.toStdString();
        EXPECT_FALSE(f.open());
    });
    EXPECT_TRUE(out.Actief);
    EXPECT_EQ(out.Gebruiker, id);
    EXPECT_EQ(out.Gebruikersnaam, QStringLiteral("Piet Jansen"));
    EXPECT_EQ(out.Groep, 501);
    EXPECT_EQ(out.Inlognaam, QStringLiteral("vorige"));
    EXPECT_EQ(out.Paswoord, QStringLiteral("vorig"));
    EXPECT_EQ(out.DatabaseVerbinding, record.DatabaseVerbinding);
    EXPECT_EQ(out.Database, record.Database);
    EXPECT_EQ(out.DatabaseInlognaam, record.DatabaseInlognaam);
    EXPECT_EQ(out.DatabaseWachtwoord, record.DatabaseWachtwoord);
    EXPECT_EQ(out.ProgramFolder, record.ProgramFolder);
    // The program's own connection is untouched by the library's.
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from portaal")).toInt(), 2);
}

TEST_P(LoginFormTest, TheFirstAttemptAfterAServerRestartLogsIn)
{
    const int id = addUser(*db, QStringLiteral("pietje"), QStringLiteral("geheim"), QStringLiteral("Piet"), 501, 1);
    const ZorvanUser out = runLogin(record, [&](const Form &f) {
        f.type(QStringLiteral("pietje"), QStringLiteral("geheim"));
        f.connectAhead();
        ASSERT_TRUE(f.login()->isVisibleTo(f.d));
        if (GetParam() == Engine::PostgreSQL) {
            // The server ends the library's connection, as a restart does.
            const QString others = QStringLiteral("from pg_stat_activity where datname = current_database()"
                                                  " and pid <> pg_backend_pid()");
            db->exec(QStringLiteral("select pg_terminate_backend(pid) ") + others);
            ASSERT_TRUE(QTest::qWaitFor([&] { return db->scalar(QStringLiteral("select count(*) ") + others).toInt() == 0; }));
        }
        const Box box = answeringBoxes([&] { QTest::mouseClick(f.login(), Qt::LeftButton); });
        EXPECT_FALSE(box.shown) << box.text.toStdString();
    });
    EXPECT_TRUE(out.Actief);
    EXPECT_EQ(out.Gebruiker, id);
}

TEST_P(LoginFormTest, TheLoginNameTakesWhatItsColumnTakes)
{
    // The first start's editor stops at the column's length; typed in full here, the name is cut
    // the same way, so the same keystrokes log in.
    const QString typed(25, QLatin1Char('k'));
    const int id = addUser(*db, typed.left(20), QStringLiteral("geheim"), QStringLiteral("Lang"), 501, 1);
    const ZorvanUser out = runLogin(record, [&](const Form &f) {
        QTest::keyClicks(f.name(), QStringLiteral("k"));
        f.connectAhead();
        EXPECT_EQ(f.name()->maxLength(), 20);
        f.name()->clear();
        f.type(typed, QStringLiteral("geheim"));
        EXPECT_EQ(f.name()->text(), typed.left(20));
        const Box box = f.enter();
        EXPECT_FALSE(box.shown) << box.text.toStdString();
    });
    EXPECT_TRUE(out.Actief);
    EXPECT_EQ(out.Gebruiker, id);
}

TEST_P(LoginFormTest, APasswordLessServerConnectionServesProgramAndLibraryAlike)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "an embedded database has no server log-in";
    // Peer authentication over the server's local socket: the workstation's account is the
    // database login, and neither login nor password is filled in.
    const QString account = QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? "root" : qgetenv("USER"));
    if (!db->scalar(QStringLiteral("select count(*) from pg_roles where rolname = :r"), {{QStringLiteral(":r"), account}}).toInt())
        db->execScript(QStringLiteral("create role \"%1\" login;").arg(account));
    db->execScript(QStringLiteral("grant select on portaal to \"%1\";").arg(account));
    const QString socketFolder =
        db->scalar(QStringLiteral("select current_setting('unix_socket_directories')")).toString().section(QLatin1Char(','), 0, 0);
    ZorvanUser in = record;
    in.DatabaseVerbinding = socketFolder + QLatin1Char(':') + db->scalar(QStringLiteral("select current_setting('port')")).toString();
    in.DatabaseInlognaam.clear();
    in.DatabaseWachtwoord.clear();

    // The program opens it with the same rule.
    const std::optional<platform::DbSettings> program =
        platform::postgresSettings(in.DatabaseVerbinding, in.Database, in.DatabaseInlognaam, in.DatabaseWachtwoord);
    ASSERT_TRUE(program);
    EXPECT_EQ(Db::open(*program).scalar(QStringLiteral("select current_user")).toString(), account);

    const int id = addUser(*db, QStringLiteral("pietje"), QStringLiteral("geheim"), QStringLiteral("Piet"), 501, 1);
    const ZorvanUser out = runLogin(in, [](const Form &f) {
        f.type(QStringLiteral("pietje"), QStringLiteral("geheim"));
        f.connectAhead();
        EXPECT_TRUE(f.login()->isVisibleTo(f.d)) << "the library connected";
        const Box box = f.enter();
        EXPECT_FALSE(box.shown) << box.text.toStdString();
    });
    EXPECT_TRUE(out.Actief);
    EXPECT_EQ(out.Gebruiker, id);
}

TEST_P(LoginFormTest, TypedTextIsComparedAsTypedAndNeverRunAsSql)
{
    const int jansen =
        addUser(*db, QStringLiteral("jansen"), QStringLiteral("geheim"), QStringLiteral("Jansen"), 1, 1);
    const int obrien = addUser(*db, QStringLiteral("o'brien"), QStringLiteral("x' or '1'='1"),
                               QStringLiteral("O'Brien"), 1, 1);
    struct Case {
        const char *login;
        const char *password;
        int expected;
    };
    const Case cases[] = {
        {"jansen", "geheim", jansen},
        {"JANSEN", "geheim", jansen},        // the login name ignores case
        {"O'Brien", "x' or '1'='1", obrien}, // quotes are plain characters
        {"jansen", "GEHEIM", 0},             // the password does not
        {" jansen", "geheim", 0},            // nothing is trimmed
        {"jansen", "geheim ", 0},
        {"' or '1'='1", "' or '1'='1", 0},
        {"jansen' --", "x", 0},
        {"jansen", "' or por_actief=1 --", 0},
        {"o'brien", "x", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.login) + " / " + c.password);
        const ZorvanUser out = runLogin(record, [&](const Form &f) {
            f.type(QString::fromUtf8(c.login), QString::fromUtf8(c.password));
            const Box box = f.enter();
            if (c.expected != 0) {
                EXPECT_FALSE(box.shown) << box.text.toStdString();
                return;
            }
            EXPECT_TRUE(box.shown);
            EXPECT_EQ(box.text, kInvalid);
            EXPECT_EQ(box.caption, kInvalidCaption);
            EXPECT_EQ(box.icon, QMessageBox::Warning);
            ASSERT_TRUE(f.open());
            EXPECT_EQ(f.name()->text(), QString::fromUtf8(c.login));
            EXPECT_TRUE(f.password()->text().isEmpty());
            QTest::mouseClick(f.cancel(), Qt::LeftButton);
        });
        EXPECT_EQ(out.Actief, c.expected != 0);
        EXPECT_EQ(out.Gebruiker, c.expected);
    }
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from portaal")).toInt(), 2);
}

TEST_P(LoginFormTest, OfSeveralRowsWithTheNameTheFirstWhosePasswordVerifies)
{
    addUser(*db, QStringLiteral("dubbel"), QStringLiteral("een"), QStringLiteral("Eerste"), 1, 1);
    const int second =
        addUser(*db, QStringLiteral("DUBBEL"), QStringLiteral("twee"), QStringLiteral("Tweede"), 2, 1);
    addUser(*db, QStringLiteral("dubbel"), QStringLiteral("twee"), QStringLiteral("Derde"), 3, 1);
    const ZorvanUser out = runLogin(record, [](const Form &f) {
        f.type(QStringLiteral("Dubbel"), QStringLiteral("twee"));
        EXPECT_FALSE(f.enter().shown);
    });
    EXPECT_TRUE(out.Actief);
    EXPECT_EQ(out.Gebruiker, second);
    EXPECT_EQ(out.Gebruikersnaam, QStringLiteral("Tweede"));
}

TEST_P(LoginFormTest, InactiveUserClosesTheDialogWithoutLoggingIn)
{
    const int id =
        addUser(*db, QStringLiteral("oud"), QStringLiteral("geheim"), QStringLiteral("Oud Lid"), 500, 0);
    ZorvanUser in = record;
    in.Actief = true;
    const ZorvanUser out = runLogin(in, [](const Form &f) {
        f.type(QStringLiteral("oud"), QStringLiteral("geheim"));
        EXPECT_FALSE(f.enter().shown);
        EXPECT_FALSE(f.open());
    });
    EXPECT_FALSE(out.Actief);
    EXPECT_EQ(out.Gebruiker, id);
    EXPECT_EQ(out.Gebruikersnaam, QStringLiteral("Oud Lid"));
    EXPECT_EQ(out.Groep, 500);
}

TEST_P(LoginFormTest, EveryWayOutButTheCheckLeavesNobodyLoggedIn)
{
    addUser(*db, QStringLiteral("jansen"), QStringLiteral("geheim"), QStringLiteral("Jansen"), 1, 1);
    const std::pair<const char *, std::function<void(const Form &)>> ways[] = {
        {"AFBREKEN", [](const Form &f) { QTest::mouseClick(f.cancel(), Qt::LeftButton); }},
        {"close button", [](const Form &f) { f.d->close(); }},
        {"Escape", [](const Form &f) { QTest::keyClick(f.d, Qt::Key_Escape); }},
    };
    for (const auto &[name, leave] : ways) {
        SCOPED_TRACE(name);
        ZorvanUser in = record;
        in.Actief = true;
        in.Gebruiker = 7;
        in.Gebruikersnaam = QStringLiteral("Vorige");
        in.Groep = 3;
        const ZorvanUser out = runLogin(in, [&](const Form &f) {
            f.type(QStringLiteral("jansen"), QStringLiteral("geheim"));
            f.connectAhead();
            leave(f);
            EXPECT_FALSE(f.open());
        });
        EXPECT_FALSE(out.Actief);
        EXPECT_EQ(out.Gebruiker, 7);
        EXPECT_EQ(out.Gebruikersnaam, QStringLiteral("Vorige"));
        EXPECT_EQ(out.Groep, 3);
    }
}

TEST_P(LoginFormTest, EmptyNameOrPasswordIsRefusedWithoutConnecting)
{
    addUser(*db, QStringLiteral("jansen"), QStringLiteral("geheim"), QStringLiteral("Jansen"), 1, 1);
    runLogin(record, [](const Form &f) {
        QTest::keyClicks(f.password(), QStringLiteral("geheim"));
        Box box = f.enter();
        EXPECT_EQ(box.text, kInvalid);
        EXPECT_EQ(box.caption, kInvalidCaption);
        f.password()->clear();
        QTest::keyClicks(f.name(), QStringLiteral("jansen"));
        box = answeringBoxes([&] { QTest::keyClick(f.name(), Qt::Key_Enter); });
        EXPECT_EQ(box.text, kInvalid);
        ASSERT_TRUE(f.open());
        QTest::mouseClick(f.cancel(), Qt::LeftButton);
    });
}

TEST_P(LoginFormTest, EnterBeforeTheConnectionIsOpenConnectsAndChecks)
{
    const int id =
        addUser(*db, QStringLiteral("jansen"), QStringLiteral("geheim"), QStringLiteral("Jansen"), 1, 1);
    const ZorvanUser out = runLogin(record, [](const Form &f) {
        f.type(QStringLiteral("jansen"), QStringLiteral("geheim"));
        EXPECT_FALSE(f.login()->isVisibleTo(f.d));
        EXPECT_FALSE(f.enter().shown);
    });
    EXPECT_TRUE(out.Actief);
    EXPECT_EQ(out.Gebruiker, id);
}

TEST_P(LoginFormTest, RemembersTheNameAndTheBoxButNeverThePassword)
{
    const int id = addUser(*db, QStringLiteral("jansen"), QStringLiteral("Zeer-Geheim-1"),
                           QStringLiteral("Jansen"), 1, 1);
    runLogin(record, [](const Form &f) {
        EXPECT_FALSE(f.remember()->isChecked());
        EXPECT_EQ(f.remember()->text(), QStringLiteral("Inloggegevens onthouden op deze computer"));
        f.type(QStringLiteral("jansen"), QStringLiteral("Zeer-Geheim-1"));
        QTest::mouseClick(f.remember(), Qt::LeftButton, {}, QPoint(5, f.remember()->height() / 2));
        EXPECT_TRUE(f.remember()->isChecked());
        EXPECT_FALSE(f.enter().shown);
    });
    QString text = readFile(rememberedFile());
    EXPECT_TRUE(text.contains(QLatin1String("<Configuration>")));
    EXPECT_TRUE(text.contains(QLatin1String("<edtOnthouden.Checked>TRUE</edtOnthouden.Checked>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("<edtInlognaam.Text>jansen</edtInlognaam.Text>")));
    EXPECT_FALSE(text.contains(QLatin1String("Zeer-Geheim-1")));
    EXPECT_FALSE(text.contains(QLatin1String("edtWachtwoord")));
    EXPECT_EQ(QFile(rememberedFile()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    // The next dialog starts with the name, connects ahead and offers "INLOGGEN" without typing.
    const ZorvanUser out = runLogin(record, [](const Form &f) {
        EXPECT_TRUE(f.remember()->isChecked());
        EXPECT_EQ(f.name()->text(), QStringLiteral("jansen"));
        EXPECT_TRUE(f.password()->text().isEmpty());
        f.connectAhead();
        EXPECT_TRUE(f.login()->isVisibleTo(f.d));
        QTest::keyClicks(f.password(), QStringLiteral("Zeer-Geheim-1"));
        // Unticked, the next dialog starts empty.
        QTest::mouseClick(f.remember(), Qt::LeftButton, {}, QPoint(5, f.remember()->height() / 2));
        QTest::mouseClick(f.login(), Qt::LeftButton);
    });
    EXPECT_EQ(out.Gebruiker, id);

    text = readFile(rememberedFile());
    EXPECT_TRUE(text.contains(QLatin1String("<edtOnthouden.Checked>FALSE</edtOnthouden.Checked>")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("jansen")));
    EXPECT_FALSE(text.contains(QLatin1String("Zeer-Geheim-1")));
    runLogin(record, [](const Form &f) {
        EXPECT_FALSE(f.remember()->isChecked());
        EXPECT_TRUE(f.name()->text().isEmpty());
        f.tick("Timer1");
        f.tick("Timer2");
        EXPECT_FALSE(f.login()->isVisibleTo(f.d)); // nothing typed: no connection ahead
        QTest::mouseClick(f.cancel(), Qt::LeftButton);
    });
}

TEST_P(LoginFormTest, IncompleteConnectionDataNeverConnects)
{
    addUser(*db, QStringLiteral("jansen"), QStringLiteral("geheim"), QStringLiteral("Jansen"), 1, 1);
    std::vector<ZorvanUser> records;
    ZorvanUser u = record;
    u.DatabaseVerbinding.clear();
    records.push_back(u);
    if (GetParam() == Engine::PostgreSQL) {
        // Login and password may be empty (peer or trust authentication, a .pgpass file): the
        // server decides. A server field that names no server is incomplete.
        u = record;
        u.Database.clear();
        records.push_back(u);
        u = record;
        u.DatabaseVerbinding = QStringLiteral("127.0.0.1:99999");
        records.push_back(u);
    }
    for (const ZorvanUser &in : records) {
        const ZorvanUser out = runLogin(in, [](const Form &f) {
            f.type(QStringLiteral("jansen"), QStringLiteral("geheim"));
            f.connectAhead();
            EXPECT_FALSE(f.login()->isVisibleTo(f.d));
            EXPECT_EQ(f.cancel()->width(), 298);
            EXPECT_FALSE(f.enter().shown); // the check stops silently at its own open
            ASSERT_TRUE(f.open());
            QTest::mouseClick(f.cancel(), Qt::LeftButton);
        });
        EXPECT_FALSE(out.Actief);
        EXPECT_EQ(out.Gebruiker, 0);
    }
}

TEST_P(LoginFormTest, UnreachableServerStopsConnectingAheadAndReportsOnTheCheck)
{
    addUser(*db, QStringLiteral("jansen"), QStringLiteral("geheim"), QStringLiteral("Jansen"), 1, 1);
    const ZorvanUser in = unreachable();
    const ZorvanUser out = runLogin(in, [](const Form &f) {
        f.type(QStringLiteral("jansen"), QStringLiteral("geheim"));
        f.connectAhead();
        EXPECT_FALSE(f.timer("Timer1")->isActive()); // one failed attempt ends it, silently
        EXPECT_FALSE(f.login()->isVisibleTo(f.d));
        const Box box = f.enter();
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_FALSE(box.text.contains(QLatin1String("geheim")));
        ASSERT_TRUE(f.open());
        QTest::mouseClick(f.cancel(), Qt::LeftButton);
    });
    EXPECT_FALSE(out.Actief);
    if (GetParam() == Engine::SQLite) {
        EXPECT_FALSE(QFile::exists(in.DatabaseVerbinding)); // no empty database left behind
    }
}

TEST_P(LoginFormTest, DatabaseErrorWhileCheckingIsShownAndTheDialogStays)
{
    db->execScript(QStringLiteral("drop table portaal;"));
    runLogin(record, [](const Form &f) {
        f.type(QStringLiteral("jansen"), QStringLiteral("geheim"));
        f.connectAhead();
        EXPECT_TRUE(f.login()->isVisibleTo(f.d));
        const Box box = answeringBoxes([&] { QTest::mouseClick(f.login(), Qt::LeftButton); });
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        ASSERT_TRUE(f.open());
        EXPECT_EQ(f.password()->text(), QStringLiteral("geheim"));
        QTest::mouseClick(f.cancel(), Qt::LeftButton);
    });
}

TEST_P(LoginFormTest, LoadedByNameTheLibraryShowsOnlyItsTwoExports)
{
    const int id =
        addUser(*db, QStringLiteral("jansen"), QStringLiteral("geheim"), QStringLiteral("Jansen"), 1, 1);
    QLibrary library(QStringLiteral(Z2009_USERS_FILE));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto modal = reinterpret_cast<ShowLoginFormModalFunction>(library.resolve("ShowLoginFormModal"));
    ASSERT_TRUE(modal);
    EXPECT_TRUE(library.resolve("ShowLoginForm"));
    EXPECT_FALSE(library.resolve("_ZN8platform12hashPasswordERK7QString"));
    EXPECT_FALSE(library.resolve("_ZN5login8findUserERN8platform2DbERK7QStringS5_"));

    const ZorvanUser out = runLogin(modal, record, [](const Form &f) {
        f.type(QStringLiteral("jansen"), QStringLiteral("geheim"));
        f.connectAhead();
        QTest::mouseClick(f.login(), Qt::LeftButton);
    });
    EXPECT_TRUE(out.Actief);
    EXPECT_EQ(out.Gebruiker, id);
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginFormTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

TEST(LoginFormModeless, ShowsWithoutConnectionDataAndFreesItselfOnClose)
{
    // Without a record the remembered log-in lies beside the program; leave no file behind.
    const QString remembered = QCoreApplication::applicationDirPath() + QStringLiteral("/Z2009_USERS.xml");
    const bool existed = QFile::exists(remembered);
    ShowLoginForm();
    QDialog *form = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FfrmLoginForm") && w->isVisible())
            form = qobject_cast<QDialog *>(w);
    ASSERT_TRUE(form);
    QPointer<QDialog> guard(form);
    const Form f(form);
    QTest::keyClicks(f.name(), QStringLiteral("jansen"));
    f.connectAhead();
    EXPECT_FALSE(f.login()->isVisibleTo(form));
    form->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 5000));
    EXPECT_TRUE(QFile::exists(remembered));
    if (!existed)
        QFile::remove(remembered);
}
