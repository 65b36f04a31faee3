// The rights a user is denied hold whatever way he takes into a form: its menu item, its tool
// button, its key, the command run by its name (a query file, the hint panel, tablet mode) and
// every window another form opens by its id. On the program as it registers itself, with the
// real main window applying the user's rights.
#include "../dispatch/assign/assignfixture.h"

#include <dispatch/assign/frmToewijzenRit.h>
#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/users/login.h>
#include <tripsheets/frmIndienstnemen.h>

#include <QAction>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kRefused = QStringLiteral("U heeft onvoldoende toegangsrechten voor deze functie");

class RightsTest : public AssignTest {
protected:
    std::unique_ptr<shell::THoofdscherm> window;

    // The main window over the fixture's session, with the module menus on as after a log-in;
    // building it starts a new session, so the fixture's connection, company and user go back.
    void build()
    {
        window = std::make_unique<shell::THoofdscherm>(shell::StartOptions{program.folder(), {}});
        shell::Session &s = shell::session();
        s.setConnection(&db());
        program.switchCompany(program.company());
        s.Zorvan.Ingelogd = true;
        s.Gebruiker.Gebruiker = program.user();
        s.Gebruiker.Actief = true;
        shell::switchModuleMenus(*window, true);
        ASSERT_TRUE(shell::applyUserRights(*window, db()));
    }
    void TearDown() override
    {
        delete FRittenscherm.data();
        window.reset();
    }
    // The user's rights row takes the action away (still shown, greyed out), as the rights
    // window sets it; or gives it back.
    void deny(const QString &action)
    {
        db().exec("insert into beveiliging (bev_por_id, bev_naam_component, bev_visible, bev_enabled)"
                  " values (:u, :a, 1, 0)",
                  {{":u", program.user()}, {":a", action}});
        ASSERT_TRUE(shell::applyUserRights(*window, db()));
    }
    void allow(const QString &action)
    {
        db().exec("delete from beveiliging where bev_por_id = :u and bev_naam_component = :a",
                  {{":u", program.user()}, {":a", action}});
        ASSERT_TRUE(shell::applyUserRights(*window, db()));
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto &m : program.prompts.messages)
            texts << m.text;
        return texts;
    }
};

// Each command the rights window offers, denied to the user one by one: its action is off (the
// menu item, the tool button and the key are that action), running it by its name says the
// right is missing, and so does every window that asks its right when another form opens it by
// its id. Nothing of it opens. Every command and window stands in by a recorder, so the test
// opens no real form.
TEST_P(RightsTest, EveryWayIntoADeniedCommandsFormIsRefused)
{
    QStringList opened;
    const shell::CommandRegistry real = shell::commandRegistry();
    shell::CommandRegistry &registry = shell::commandRegistry();
    registry.clear();
    for (const shell::MenuSpec &m : real.menus())
        registry.addMenu(m);
    for (const shell::PanelSpec &p : real.panels())
        registry.addPanel(p);
    for (shell::Command c : real.commands()) {
        if (c.open) {
            c.open = [&opened, name = c.objectName](shell::ModuleContext &) { opened << name; };
            c.show = shell::Show::Run;
        }
        registry.add(c);
    }
    QMultiHash<QString, shell::WindowId> windowsOf;
    for (shell::WindowSpec w : real.windows()) {
        w.open = [&opened, id = w.id](QWidget *, const QVariant &) {
            opened << id.toString();
            return QVariant(true);
        };
        if (!w.command.isEmpty())
            windowsOf.insert(w.command, w.id);
        registry.addWindow(w);
    }
    build();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // The ways in work while the right is there: the key of the dispatch screen, and a window
    // that asks its right.
    QTest::keySequence(window.get(), QKeySequence(QStringLiteral("F3")));
    EXPECT_EQ(opened, QStringList{"actRittenscherm"});
    opened.clear();
    EXPECT_TRUE(shell::openWindow(shell::WindowIds::Indienstnemen, QStringLiteral("in dienst nemen"), window.get()).toBool());
    EXPECT_EQ(opened, QStringList{"Indienstnemen"});
    opened.clear();

    int denied = 0, windows = 0;
    for (const QAction *action : window->ActMenus) {
        const QString name = action->objectName();
        const shell::Command *command = registry.find(name);
        if (!command || !command->open)
            continue;
        SCOPED_TRACE(name.toStdString());
        ++denied;
        deny(name);
        program.prompts.messages.clear();
        EXPECT_FALSE(window->action(name)->isEnabled());
        window->action(name)->trigger();
        if (!command->shortcut.isEmpty())
            QTest::keySequence(window.get(), QKeySequence(command->shortcut));
        window->runCommand(name);
        QStringList expected{kRefused};
        for (const shell::WindowId id : windowsOf.values(name)) {
            ++windows;
            EXPECT_FALSE(shell::openWindow(id, QStringLiteral("venster"), window.get()).toBool()) << id.name();
            EXPECT_FALSE(shell::mayOpenWindow(id)) << id.name();
            expected << kRefused << kRefused;
        }
        EXPECT_EQ(messages(), expected);
        EXPECT_FALSE(opened.contains(name)) << "the command ran";
        for (const shell::WindowId id : windowsOf.values(name))
            EXPECT_FALSE(opened.contains(id.toString())) << id.name() << " opened";
        opened.clear();
        allow(name);
    }
    // The rights window offers most commands; a good part of the windows ask one of them.
    EXPECT_GT(denied, 250);
    EXPECT_GT(windows, 15);
    window->hide();
}

// "In dienst nemen" starts a service from the dispatch screen's key "D", its vehicle menu's
// "Wisselen van wagen" and the assignment dialog's button, besides its own menu item: a user
// whose rights deny it starts none from any of them, and the switch of vehicles does not end the
// running service either.
TEST_P(RightsTest, NoWayStartsAServiceForAUserDeniedInDienstNemen)
{
    const int wag = addVehicle(31);
    const int lsn = addSheet(wag);
    const int rit = addRide();
    build();
    deny(QStringLiteral("actIndienstnemen"));
    const int sheets = count(QStringLiteral("select count(*) from ritstaten"));
    window->runCommand(QStringLiteral("actRittenscherm"));
    dispatch::TFRittenscherm *s = FRittenscherm.data();
    ASSERT_NE(s, nullptr);
    const auto select = [](QTableView *grid, dispatch::ListModel *model, const char *column, int value) {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->row(r).integer(QString::fromLatin1(column)) == value) {
                grid->setCurrentIndex(model->index(r, 0));
                return true;
            }
        return false;
    };

    program.prompts.messages.clear();
    window->runCommand(QStringLiteral("actIndienstnemen"));
    EXPECT_EQ(messages(), QStringList{kRefused});

    // Key "D" in the ride list: refused before a vehicle is asked.
    s->setView(0);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
    program.prompts.messages.clear();
    QTest::keyClick(s->dbAgenda, Qt::Key_D);
    EXPECT_EQ(messages(), QStringList{kRefused});
    EXPECT_EQ(shell::session().handOver.OvergenomenIndienstnemen, 0);

    // "Wisselen van wagen": the service runs on.
    s->setView(1);
    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
    program.prompts.messages.clear();
    program.prompts.answers = {platform::Button::Yes};
    s->action(QStringLiteral("Wisselenvanwagen"))->trigger();
    EXPECT_EQ(messages(), QStringList{kRefused});
    EXPECT_EQ(sheet(lsn, "lsn_status").toInt(), 0);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));

    // The assignment dialog's "In dienst nemen".
    s->setView(0);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
    bool pressed = false;
    QTimer::singleShot(0, [&pressed] {
        ASSERT_TRUE(dispatch::FToewijzenRit);
        pressed = true;
        QTest::mouseClick(dispatch::FToewijzenRit->InDienstNemen, Qt::LeftButton);
        dispatch::FToewijzenRit->reject();
    });
    program.prompts.messages.clear();
    s->action(QStringLiteral("Toewijzenrit"))->trigger();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(messages().contains(kRefused));

    EXPECT_EQ(count(QStringLiteral("select count(*) from ritstaten")), sheets) << "a service was started";
    EXPECT_FALSE(tripsheets::FIndienstnemen) << "the window opened";
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("W"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RightsTest, testsupport::engines(), testsupport::engineName);

} // namespace
