// Users, their rights and sessions: the session procedure, the password migration, the user
// store checks and the rights layers over a small window of named items.
#include <app/programschema.h>
#include <shell/users/rights.h>
#include <shell/services.h>
#include <shell/users/users.h>

#include <platform/db.h>
#include <platform/passwords.h>
#include <platform/procedures.h>
#include <platform/schema.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Db;
using platform::Engine;

namespace {

class UsersDbTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());
    void SetUp() override { platform::applySchema(db, app::programSchema()); }

    qint64 addUser(const QString &login, const QString &password, int company = 1, int active = 1)
    {
        QVariantMap row = shell::newUserDefaults(company);
        row.insert("por_inlogcode", login);
        row.insert("por_naam", login.toUpper());
        row.insert("por_actief", active);
        return shell::saveUser(db, row, password);
    }
    QVariantMap session(qint64 user, const QString &computer)
    {
        QSqlQuery q = db.exec("select ing_status, ing_start, ing_einde from ingelogd"
                              " where ing_por_id = :u and ing_computer = :c",
                              {{":u", user}, {":c", computer}});
        if (!q.next())
            return {};
        return {{"status", q.value(0)}, {"start", q.value(1)}, {"einde", q.value(2)}};
    }
    int sessionCount() { return db.scalar("select count(*) from ingelogd").toInt(); }
    void call(qint64 user, int status, const QString &computer)
    {
        platform::callProcedure(db, "PortaalInloggenComputer",
                                {{"gebruiker", user}, {"status", status}, {"computer", computer}});
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, UsersDbTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

TEST_P(UsersDbTest, SessionProcedureKeepsOneRowPerUserAndWorkstation)
{
    const qint64 piet = addUser("piet", "geheim");
    call(piet, 1, "WERK-PLEK-1");
    ASSERT_EQ(sessionCount(), 1);
    QVariantMap s = session(piet, "WERKPLEK1");
    ASSERT_FALSE(s.isEmpty()) << "the workstation name is stored without dashes";
    EXPECT_EQ(s["status"].toInt(), 1);
    EXPECT_FALSE(s["start"].isNull());

    // The heartbeat keeps the time of the log-in.
    db.exec("update ingelogd set ing_start = :t", {{":t", QDateTime(QDate(2020, 1, 2), QTime(8, 30))}});
    call(piet, 1, "WERKPLEK1");
    s = session(piet, "WERKPLEK1");
    EXPECT_EQ(sessionCount(), 1);
    EXPECT_EQ(s["start"].toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(8, 30)));

    call(piet, 0, "WERKPLEK1");
    s = session(piet, "WERKPLEK1");
    EXPECT_EQ(sessionCount(), 1);
    EXPECT_EQ(s["status"].toInt(), 0);
    EXPECT_FALSE(s["einde"].isNull());

    // A new log-in after the log-out takes a new start time.
    call(piet, 1, "WERKPLEK1");
    s = session(piet, "WERKPLEK1");
    EXPECT_EQ(s["status"].toInt(), 1);
    EXPECT_NE(s["start"].toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(8, 30)));

    call(piet, 1, "BALIE");
    EXPECT_EQ(sessionCount(), 2) << "another workstation has its own row";
}

TEST_P(UsersDbTest, StatusListShowsTheCompanysActiveUsersWithTheirLastTime)
{
    const qint64 in = addUser("anna", "a");
    const qint64 out = addUser("bert", "b");
    const qint64 gone = addUser("cor", "c", 1, 0);
    call(in, 1, "PC1");
    call(out, 1, "PC2");
    call(out, 0, "PC2");
    call(gone, 1, "PC3");
    call(addUser("dirk", "d", 2), 1, "PC4");
    db.exec("update ingelogd set ing_einde = :t where ing_por_id = :u",
            {{":t", QDateTime(QDate(2024, 3, 5), QTime(17, 45))}, {":u", out}});
    const QList<shell::SessionRow> rows = shell::sessionRows(db, 1);
    ASSERT_EQ(rows.size(), 2) << "inactive users and users of another company are not listed";
    EXPECT_EQ(rows[0].naam, "ANNA");
    EXPECT_EQ(rows[0].status, "Ingelogd");
    EXPECT_EQ(rows[0].computer, "PC1");
    EXPECT_EQ(rows[1].status, "Uitgelogd");
    EXPECT_EQ(rows[1].sinds, "05-03-2024 17:45");
}

TEST_P(UsersDbTest, StoreChecksAndHashedPasswords)
{
    QVariantMap row = shell::newUserDefaults(3);
    EXPECT_EQ(shell::checkUserBeforeSave(db, row, "x"), shell::kNoLoginCode);
    row.insert("por_inlogcode", "o'Brien");
    EXPECT_EQ(shell::checkUserBeforeSave(db, row, ""), shell::kNoPassword);
    const qint64 id = shell::saveUser(db, row, "x' or '1'='1");
    const QString stored = db.scalar("select por_paswoord from portaal where por_id = :id", {{":id", id}}).toString();
    EXPECT_TRUE(platform::isPasswordHash(stored));
    EXPECT_TRUE(platform::verifyPassword(stored, "x' or '1'='1"));

    // The login name is unique whatever its case; the user himself may keep his own.
    QVariantMap other = shell::newUserDefaults(3);
    other.insert("por_inlogcode", "O'BRIEN");
    EXPECT_EQ(shell::checkUserBeforeSave(db, other, "y"), shell::kLoginCodeTaken);
    EXPECT_THROW(shell::saveUser(db, other, "y"), std::invalid_argument);
    QVariantMap self = shell::portaalRow(db, int(id));
    self.insert("por_naam", "Nieuwe naam");
    EXPECT_EQ(shell::checkUserBeforeSave(db, self, ""), QString()) << "an empty password keeps the stored one";
    shell::saveUser(db, self, "");
    EXPECT_EQ(db.scalar("select por_paswoord from portaal where por_id = :id", {{":id", id}}).toString(), stored);
    EXPECT_EQ(db.scalar("select count(*) from portaal").toInt(), 1);

    // A new user holds every section right and every log-in check.
    const QVariantMap saved = shell::portaalRow(db, int(id));
    for (const char *c : {"por_ritaanvraag", "por_rittenscherm", "por_beheersoftware", "por_personeelsdossier",
                          "por_con_klachten", "por_actief"})
        EXPECT_EQ(saved.value(c).toInt(), 1) << c;
    for (const char *c : {"por_groep", "por_budgetten", "por_periodes", "por_anywhere", "por_rouwvervoer_alarm"})
        EXPECT_EQ(saved.value(c).toInt(), 0) << c;
    EXPECT_EQ(saved.value("por_bedrijf").toInt(), 3);

    db.exec("insert into beveiliging (bev_por_id, bev_naam_component) values (:id, 'actX')", {{":id", id}});
    shell::deleteUser(db, id);
    EXPECT_EQ(db.scalar("select count(*) from portaal").toInt(), 0);
    EXPECT_EQ(db.scalar("select count(*) from beveiliging").toInt(), 0);
}

TEST_P(UsersDbTest, UpgradeHashesPlainPasswords)
{
    // A database of the first version: the shell's tables without the session and rights tables.
    QTemporaryDir other;
    Db old = platform::openTestDatabase(GetParam(), other.path());
    platform::SchemaComponent v1 = shell::schema();
    v1.migrations.clear();
    v1.afterApply = {};
    v1.files.erase(std::remove_if(v1.files.begin(), v1.files.end(),
                                  [](const platform::SchemaFile &f) {
                                      return QStringList{"ingelogd.sql", "beveiliging.sql", "databaseinstellingen.sql",
                                                         "opmerkingen.sql", "werkmappen.sql", "ritfilters.sql",
                                                         "taakplanner.sql", "webpagina.sql"}
                                          .contains(f.name);
                                  }),
                   v1.files.end());
    platform::applySchema(old, {v1});
    ASSERT_EQ(platform::schemaVersion(old, "shell"), 1);
    old.exec("insert into portaal (por_inlogcode, por_paswoord, por_naam) values ('oud', 'abc''123', 'Oud')");
    const QString hash = platform::hashPassword("al");
    old.exec("insert into portaal (por_inlogcode, por_paswoord, por_naam) values ('nieuw', :h, 'Nieuw')", {{":h", hash}});

    platform::applySchema(old, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(old, "shell"), shell::schema().latestVersion());
    EXPECT_EQ(shell::recordedDatabaseVersion(old), shell::ZorvanDatabaseVersie) << "the upgrade records the version";
    const QString stored = old.scalar("select por_paswoord from portaal where por_inlogcode = 'oud'").toString();
    EXPECT_TRUE(platform::isPasswordHash(stored));
    EXPECT_TRUE(platform::verifyPassword(stored, "abc'123"));
    EXPECT_EQ(old.scalar("select por_paswoord from portaal where por_inlogcode = 'nieuw'").toString(), hash)
        << "a hash is not hashed again";
    EXPECT_TRUE(old.tableExists("ingelogd"));
    EXPECT_TRUE(old.tableExists("beveiliging"));
    EXPECT_TRUE(old.tableExists("ritfilters"));
    testsupport::expectUpgradedEqualsFresh(old, GetParam());
}

// ---- rights --------------------------------------------------------------------------------

// A window with a few of the named items the rights switch.
struct RightsWindow {
    QMainWindow w;
    QList<QAction *> actMenus;
    QAction *add(const char *name, const QString &category = "Planning")
    {
        auto *a = new QAction(QString::fromLatin1(name), &w);
        a->setObjectName(QString::fromLatin1(name));
        shell::addToActMenus(actMenus, a, category);
        return a;
    }
    QMenu *menu(const char *name)
    {
        QMenu *m = w.menuBar()->addMenu(QString::fromLatin1(name));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    }
    QAction *rittenscherm = add("actRittenscherm");
    QAction *ritaanvraag = add("actRitaanvraag");
    QAction *liveUpdate = add("actLiveUpdate", "Systeem");
    QAction *noteer = add("actNoteerritten");
    QMenu *exporteren = menu("AdvExporteren1");
    QMenu *tabellen = menu("AdvTabellen1");
    QMenu *beheer = menu("AdvBeheerSoftware1");
};

QVariantMap allRights(int value)
{
    QVariantMap row = shell::newUserDefaults(1);
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key() != "por_bedrijf")
            it.value() = value;
    return row;
}

TEST(SectionRights, SwitchNamedItemsAndTakeAwayOnlyWhereMarked)
{
    RightsWindow r;
    shell::applySectionRights(&r.w, allRights(1));
    EXPECT_TRUE(r.rittenscherm->isEnabled());
    EXPECT_TRUE(r.exporteren->menuAction()->isEnabled());

    QVariantMap row = allRights(1);
    row["por_rittenscherm"] = 2;          // anything but 1 is off
    row["por_exporteren"] = 0;
    row["por_tabellen"] = 0;
    shell::applySectionRights(&r.w, row);
    EXPECT_FALSE(r.rittenscherm->isEnabled());
    EXPECT_FALSE(r.ritaanvraag->isEnabled());
    EXPECT_FALSE(r.exporteren->menuAction()->isEnabled());
    EXPECT_FALSE(r.tabellen->menuAction()->isVisible());
    EXPECT_TRUE(r.liveUpdate->isEnabled()) << "items the rights do not name keep their state";

    // "Only when shown / enabled" entries never give back what was taken away...
    shell::applySectionRights(&r.w, allRights(1));
    EXPECT_FALSE(r.tabellen->menuAction()->isVisible());
    EXPECT_TRUE(r.rittenscherm->isEnabled());
    // ...but a new start of the rights does.
    shell::resetRights(&r.w);
    shell::applySectionRights(&r.w, allRights(1));
    EXPECT_TRUE(r.tabellen->menuAction()->isVisible());
    EXPECT_TRUE(r.exporteren->menuAction()->isEnabled());
}

TEST_P(UsersDbTest, PerActionRightsAndOnlineState)
{
    RightsWindow r;
    const qint64 user = addUser("piet", "p");
    const qint64 other = addUser("klaas", "k");
    db.exec("insert into beveiliging (bev_por_id, bev_naam_component, bev_visible, bev_enabled)"
            " values (:u, 'actRittenscherm', 1, 0), (:u, 'actNoteerritten', 0, 1), (:u, 'actLiveUpdate', 1, 0),"
            " (:o, 'actRitaanvraag', 0, 0)",
            {{":u", user}, {":o", other}});
    r.noteer->setEnabled(false);   // as the section rights may have left it

    ASSERT_TRUE(shell::Beveiliging(r.actMenus, int(user), db));
    EXPECT_TRUE(r.rittenscherm->isVisible());
    EXPECT_FALSE(r.rittenscherm->isEnabled()) << "visible but greyed out";
    EXPECT_FALSE(r.noteer->isVisible());
    EXPECT_TRUE(r.ritaanvraag->isVisible() && r.ritaanvraag->isEnabled()) << "another user's row";

    // Online never gives back what the rights took; offline takes the internet actions away.
    shell::OfflineRechten(&r.w, true);
    EXPECT_FALSE(r.liveUpdate->isEnabled());
    EXPECT_TRUE(r.beheer->menuAction()->isVisible());
    shell::resetRights(&r.w);
    EXPECT_TRUE(r.liveUpdate->isEnabled());
    EXPECT_TRUE(r.noteer->isVisible());
    EXPECT_FALSE(r.noteer->isEnabled()) << "back to the state before the rights";
    shell::OfflineRechten(&r.w, false);
    EXPECT_FALSE(r.liveUpdate->isEnabled());
    EXPECT_FALSE(r.beheer->menuAction()->isVisible());

    // The next user starts from the plain menus.
    shell::resetRights(&r.w);
    ASSERT_TRUE(shell::Beveiliging(r.actMenus, int(other), db));
    EXPECT_TRUE(r.rittenscherm->isEnabled());
    EXPECT_FALSE(r.ritaanvraag->isVisible());
    EXPECT_TRUE(r.liveUpdate->isEnabled());
}

} // namespace
