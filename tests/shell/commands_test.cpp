// The main window's menus and commands come from the command registry; a command opens its
// form in its show variant after its guards.
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/services.h>
#include <shell/users/login.h>

#include <programfixture.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::ProgramTest;

namespace {

class CommandsTest : public ProgramTest {
protected:
    std::unique_ptr<shell::THoofdscherm> window;
    int opened = 0;

    // The main window over the fixture's session; building it starts a new session, so the
    // fixture's connection, company and user are put back afterwards.
    void build()
    {
        window = std::make_unique<shell::THoofdscherm>(shell::StartOptions{program.folder(), {}});
        shell::Session &s = shell::session();
        s.setConnection(&db());
        program.switchCompany(program.company());
        s.Zorvan.Ingelogd = true;
        s.Gebruiker.Gebruiker = program.user();
        s.Gebruiker.Actief = true;
    }

    void TearDown() override { window.reset(); }

    // A command of this test: a plain form (a dialog for the modal variants).
    void addTestCommand(const QString &name, shell::Show show, const QString &right = {})
    {
        shell::commandRegistry().add({.objectName = name, .menu = QStringLiteral("&Stamgegevens"),
                                      .caption = name, .right = right, .show = show,
                                      .open = [this, show](shell::ModuleContext &c) -> QWidget * {
                                          ++opened;
                                          if (show == shell::Show::Modal || show == shell::Show::ModalCloseFirst) {
                                              auto *dialog = new QDialog(c.parent);
                                              QTimer::singleShot(0, dialog, &QDialog::accept);
                                              return dialog;
                                          }
                                          auto *form = new QWidget;
                                          form->setAttribute(Qt::WA_DeleteOnClose);
                                          form->setWindowTitle(QStringLiteral("Testvenster"));
                                          return form;
                                      }});
    }

    // Leaves only the named commands of the program in the registry (it is filled afresh for
    // every test), so the test's own windows stand in for the program's under their ids.
    void keepOnly(std::initializer_list<const char *> commands)
    {
        const shell::CommandRegistry program = shell::commandRegistry();
        shell::commandRegistry().clear();
        for (const char *name : commands)
            shell::commandRegistry().add(*program.find(QLatin1String(name)));
    }

    QStringList menuPath(QAction *action) const
    {
        QStringList paths;
        for (QObject *o : action->associatedObjects())
            if (auto *menu = qobject_cast<QMenu *>(o)) {
                QStringList path{menu->title()};
                for (QObject *p = menu->parent(); p; p = p->parent())
                    if (auto *up = qobject_cast<QMenu *>(p))
                        path.prepend(up->title());
                paths << path.join(QStringLiteral(" > "));
            }
        return paths;
    }
};

} // namespace

TEST_P(CommandsTest, EveryRegisteredCommandIsAnActionInItsMenusWithItsShortcut)
{
    build();
    const QList<shell::Command> &commands = shell::commandRegistry().commands();
    ASSERT_FALSE(commands.isEmpty());
    for (const shell::Command &c : commands) {
        SCOPED_TRACE(c.objectName.toStdString());
        QAction *a = window->action(c.objectName);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), c.menuCaption.isEmpty() ? c.caption : c.menuCaption);
        if (!c.menuCaption.isEmpty()) {
            EXPECT_EQ(a->iconText(), c.caption);
        }
        EXPECT_EQ(a->shortcut(), QKeySequence(c.shortcut));
        QStringList places = c.alsoIn;
        if (!c.menu.isEmpty())
            places.prepend(c.menu);
        QStringList got = menuPath(a);
        got.sort();
        places.sort();
        EXPECT_EQ(got, places);
        // A command without a menu is still reachable: by its shortcut or as a hidden action.
        if (places.isEmpty()) {
            EXPECT_TRUE(!c.shortcut.isEmpty() || !c.visible);
        }
    }
    // The rights find the menus by their object names.
    EXPECT_NE(window->findChild<QMenu *>("AdvStamgegevens1"), nullptr);
    EXPECT_NE(window->findChild<QMenu *>("AdvBeheerSoftware1"), nullptr);
}

TEST_P(CommandsTest, ADockedCommandKeepsOneTabAndAReusedOneKeepsItsInstance)
{
    addTestCommand("actTestDocked", shell::Show::Docked);
    addTestCommand("actTestReuse", shell::Show::DockedReuse);
    build();
    window->runCommand("actTestDocked");
    QPointer<QWidget> first = qobject_cast<QWidget *>(shell::commandRegistry().instance("actTestDocked").data());
    ASSERT_TRUE(first);
    EXPECT_EQ(window->Docking->indexOf(first), 0);
    window->runCommand("actTestDocked");
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());   // closed and freed before the new one
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(window->Docking->count(), 1);

    window->runCommand("actTestReuse");
    QPointer<QObject> reused = shell::commandRegistry().instance("actTestReuse");
    window->runCommand("actTestReuse");
    EXPECT_EQ(shell::commandRegistry().instance("actTestReuse"), reused);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(window->Docking->count(), 2);
}

TEST_P(CommandsTest, AModalCommandIsFreedWhenItReturns)
{
    addTestCommand("actTestModal", shell::Show::Modal);
    build();
    window->runCommand("actTestModal");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(shell::commandRegistry().instance("actTestModal").isNull());
}

TEST_P(CommandsTest, AMissingRightStopsTheCommandWithTheRightsMessage)
{
    addTestCommand("actTestRight", shell::Show::Docked, QStringLiteral("AdvBeheerSoftware1"));
    build();
    window->findChild<QMenu *>("AdvBeheerSoftware1")->menuAction()->setEnabled(false);
    window->runCommand("actTestRight");
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "U heeft onvoldoende toegangsrechten voor deze functie");
    EXPECT_EQ(program.prompts.messages[0].caption, "Controle gebruikersrechten");
}

TEST_P(CommandsTest, WithoutAConnectionTheCommandSaysSoAndOpensNothing)
{
    addTestCommand("actTestConnection", shell::Show::Docked);
    build();
    shell::session().setConnection(nullptr);
    shell::session().Zorvan.Bedrijf = program.company();
    window->runCommand("actTestConnection");
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "Niet toegestaan: controleer vooraf de instellingen, geen bedrijf actief");
}

TEST_P(CommandsTest, AWindowOfAnotherPartOpensByItsIdAndAnswersOrIsSaidNotToBeThere)
{
    QVariant given;
    keepOnly({});
    shell::commandRegistry().addWindow({.id = shell::WindowIds::LocatieKaart,
                                        .open = [&given](QWidget *, const QVariant &value) {
                                            given = value;
                                            return QVariant(value.toInt() * 2);
                                        }});
    EXPECT_EQ(shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("testvenster"), nullptr, 21), QVariant(42));
    EXPECT_EQ(given, QVariant(21));
    EXPECT_TRUE(program.prompts.messages.empty());

    const QVariant missing = shell::openWindow(shell::WindowIds::Realiteit, QStringLiteral("kaartvenster"), nullptr, 1);
    EXPECT_FALSE(missing.toBool());
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, platform::serviceNotAvailableText(QStringLiteral("kaartvenster")));
}

// A right the user's row takes away stops the command however it is run: a query file on the
// command line, a double click on the hint panel and tablet mode run it by its name, not
// from its (greyed) menu item.
TEST_P(CommandsTest, TheUsersRightsStopACommandRunByItsName)
{
    build();
    shell::switchModuleMenus(*window, true);   // as the log-in does before the rights
    db().exec("insert into beveiliging (bev_por_id, bev_naam_component, bev_visible, bev_enabled)"
              " values (:u, 'actSQL', 1, 0)", {{":u", program.user()}});
    ASSERT_TRUE(shell::applyUserRights(*window, db()));
    EXPECT_FALSE(window->action("actSQL")->isEnabled());
    window->runCommand("actSQL");
    EXPECT_TRUE(shell::commandRegistry().instance("actSQL").isNull());
    EXPECT_EQ(program.prompts.lastText(), "U heeft onvoldoende toegangsrechten voor deze functie");

    db().exec("delete from beveiliging where bev_por_id = :u", {{":u", program.user()}});
    ASSERT_TRUE(shell::applyUserRights(*window, db()));
    window->runCommand("actSQL");
    EXPECT_FALSE(shell::commandRegistry().instance("actSQL").isNull()) << "the right is back";
}

// A window opened by its id from another form asks what its menu command asks: a right taken
// away cannot be passed by a button elsewhere, and nobody opens a window while logged out.
TEST_P(CommandsTest, AWindowOpenedByItsIdAsksTheLogInAndTheRightsOfItsCommand)
{
    int opened = 0;
    const auto open = [&opened](QWidget *, const QVariant &) { return QVariant(++opened); };
    keepOnly({"actSQL"});
    shell::commandRegistry().addWindow({.id = shell::WindowIds::WebdienstKVK, .open = open,
                                        .command = QStringLiteral("actSQL")});
    shell::commandRegistry().addWindow({.id = shell::WindowIds::LocatieKaart, .open = open});
    build();
    shell::switchModuleMenus(*window, true);
    db().exec("insert into beveiliging (bev_por_id, bev_naam_component, bev_visible, bev_enabled)"
              " values (:u, 'actSQL', 1, 0)", {{":u", program.user()}});
    ASSERT_TRUE(shell::applyUserRights(*window, db()));
    EXPECT_FALSE(shell::openWindow(shell::WindowIds::WebdienstKVK, QStringLiteral("wizard"), window.get()).toBool());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(program.prompts.lastText(), "U heeft onvoldoende toegangsrechten voor deze functie");
    EXPECT_EQ(shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("venster"), window.get()), QVariant(1));

    int asked = 0;
    window->moduleLogIn = [&] { ++asked; return false; };
    shell::session().Zorvan.Ingelogd = false;
    shell::switchModuleMenus(*window, false);
    EXPECT_FALSE(shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("venster"), window.get()).toBool());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(opened, 1);
}

// The per-user rights reach every action of the window; what stays open to a user whose rights
// deny everything is what no right can name: closing the program (the window's own close does
// the same), the printer set-up and the list of updates (plain menu items, no actions) and the
// hint panel's calendar (opened by a double click). The periods are a menu item too, which the
// section right on the periods switches, not a rights row.
TEST_P(CommandsTest, ADeniedUserKeepsOnlyWhatNoRightNames)
{
    build();
    shell::switchModuleMenus(*window, true);
    const char *denied[] = {"actInstellingen", "actRapportAfdrukken", "Instellenperiodes2"};
    const char *exempt[] = {"actSluiten", "actPrinterInstellingen", "Laatsteupdates2", "actKavriPlugin"};
    for (const char *name : {"actInstellingen", "actRapportAfdrukken", "Instellenperiodes2", "actSluiten",
                             "actPrinterInstellingen", "Laatsteupdates2", "actKavriPlugin"})
        db().exec("insert into beveiliging (bev_por_id, bev_naam_component, bev_visible, bev_enabled)"
                  " values (:u, :name, 1, 0)", {{":u", program.user()}, {":name", name}});
    db().exec("update portaal set por_periodes = 0 where por_id = :u", {{":u", program.user()}});
    ASSERT_TRUE(shell::applyUserRights(*window, db()));
    for (const char *name : denied) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window->action(name)->isEnabled());
        EXPECT_FALSE(window->mayRunCommand(*shell::commandRegistry().find(name)));
        EXPECT_EQ(program.prompts.lastText(), "U heeft onvoldoende toegangsrechten voor deze functie");
    }
    for (const char *name : exempt) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(window->action(name)->isEnabled());
        EXPECT_TRUE(window->mayRunCommand(*shell::commandRegistry().find(name)));
    }
    // None of the five is offered by the rights window, so no row of it names one.
    for (const char *name : {"Instellenperiodes2", "actSluiten", "actPrinterInstellingen", "Laatsteupdates2", "actKavriPlugin"})
        EXPECT_FALSE(window->ActMenus.contains(window->action(name))) << name;
    // The periods follow their section right, whatever rows name them.
    db().exec("update portaal set por_periodes = 1 where por_id = :u", {{":u", program.user()}});
    ASSERT_TRUE(shell::applyUserRights(*window, db()));
    EXPECT_TRUE(window->action("Instellenperiodes2")->isEnabled());
    EXPECT_TRUE(window->mayRunCommand(*shell::commandRegistry().find("Instellenperiodes2")));
}

// Log-out switches off what needs a log-in, and such a command run by its name asks for the
// log-in first: sending an SMS or updating the budgets is never done by nobody.
TEST_P(CommandsTest, LoggingOutSwitchesOffWhatNeedsALogIn)
{
    build();
    int asked = 0;
    window->moduleLogIn = [&] { ++asked; return false; };
    const char *needLogIn[] = {"SMSberichtverzendennaarpersoon1", "SMSberichtverzendenaangroep2", "actBudgetten",
                               "actBudgetRapportage"};
    shell::session().Zorvan.Ingelogd = false;
    shell::switchModuleMenus(*window, false);
    for (const char *name : needLogIn) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window->action(name)->isEnabled());
        window->runCommand(name);
    }
    // "actSMS" is also the right of the tool bar's sending, so it keeps what the rights made of
    // it; run by its name it still asks for the log-in.
    window->runCommand("actSMS");
    EXPECT_EQ(asked, 5);
    EXPECT_TRUE(shell::commandRegistry().instance("SMSberichtverzendenaangroep2").isNull());
    EXPECT_TRUE(window->action("actInstellingen")->isEnabled()) << "the settings need no log-in";

    shell::session().Zorvan.Ingelogd = true;
    shell::switchModuleMenus(*window, true);
    for (const char *name : needLogIn)
        EXPECT_TRUE(window->action(name)->isEnabled()) << name;
}

INSTANTIATE_TEST_SUITE_P(Engines, CommandsTest, testsupport::engines(), testsupport::engineName);
