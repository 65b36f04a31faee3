#include "dispatchfixture.h"

#include <dispatch/frmFOverzichtritopdracht.h>
#include <dispatch/frmRittenscherm.h>
#include <dispatch/frmStatusRit.h>
#include <dispatch/frmWagengroepen.h>
#include <dispatch/services.h>
#include <tripsheets/frmDienstgegevens.h>

#include <shell/services.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace dispatch;

namespace {

class ScreenTest : public DispatchTest {
protected:
    void TearDown() override
    {
        if (FRittenscherm)
            delete FRittenscherm.data();
    }

    TFRittenscherm *open()
    {
        const shell::Command *command = shell::commandRegistry().find("actRittenscherm");
        EXPECT_NE(command, nullptr);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        command->open(context);
        if (FRittenscherm) {
            FRittenscherm->resize(1200, 700);
            FRittenscherm->setIdleProbe([this] { return idle; });
        }
        return FRittenscherm.data();
    }

    QList<int> shownRides(TFRittenscherm *s)
    {
        QList<int> ids;
        for (int i = 0; i < s->rides->rowCount(); ++i)
            ids << s->rides->row(i).integer("pla_id");
        return ids;
    }

    // The background the grid paints at the top left of a cell.
    QColor cellColour(TFRittenscherm *s, int row, const QString &field)
    {
        QTableView *grid = s->dbAgenda;
        const QModelIndex index = s->rides->index(row, s->rides->columnOf(field));
        grid->scrollTo(index);
        const QRect rect = grid->visualRect(index);
        QImage image(grid->viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        grid->viewport()->render(&image);
        return image.pixelColor(rect.left() + 1, rect.top() + 1);
    }

    bool idle = false;
    QDateTime now = QDateTime::currentDateTime();
};

TEST_P(ScreenTest, OpensFromTheMainWindowWithRidesColoursAndCommands)
{
    const int chf = addDriver(7, "Pietersen");
    const int wag = addVehicle(12, {{"wag_type", "T"}});
    const int plain = addRide(now.addSecs(-600), {{"pla_naam_reiziger", "Jansen"}});
    const int urgent = addRide(now.addSecs(600), {{"pla_spoed", 1}, {"pla_naam_reiziger", "Spoed"}});
    const int assigned = addRide(now.addSecs(-300), {{"pla_status", "T"}, {"pla_wagen", wag}});
    openService(wag, chf, "T", assigned);

    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(program.host.docked.contains(s));
    EXPECT_EQ(s->windowTitle(), "Openstaande ritten");
    EXPECT_EQ(shownRides(s), (QList<int>{urgent, plain}));   // urgent first
    EXPECT_EQ(s->vehicles->rowCount(), 1);

    // The current row is yellow; the second record cream; an urgent one red when not current.
    EXPECT_EQ(cellColour(s, 0, "pla_naam_reiziger"), colours::yellow);
    EXPECT_EQ(cellColour(s, 1, "pla_naam_reiziger"), colours::cream);
    s->dbAgenda->setCurrentIndex(s->rides->index(1, 0));
    EXPECT_EQ(cellColour(s, 0, "pla_naam_reiziger"), colours::red);
    // The vehicle of an assigned ride is blue.
    {
        QImage image(s->DBGridWagens->viewport()->size(), QImage::Format_ARGB32);
        s->DBGridWagens->viewport()->render(&image);
        const QRect r = s->DBGridWagens->visualRect(s->vehicles->index(0, 2));
        EXPECT_EQ(image.pixelColor(r.left() + 1, r.top() + 1), colours::blue);
    }

    // A waiting ride enables the assignment, not the states of a running one.
    EXPECT_TRUE(s->action("Toewijzenrit")->isEnabled());
    EXPECT_TRUE(s->action("Kopieerrit")->isEnabled());
    EXPECT_FALSE(s->action("BestemmenRit")->isEnabled());
    // The vehicle is assigned: its ride can be sent on its way, not a new one given.
    EXPECT_TRUE(s->action("Ritbestemmen")->isEnabled());
    EXPECT_FALSE(s->action("Rittoewijzenenmeteenbestemmen")->isEnabled());
    EXPECT_FALSE(s->action("Uitdienstnemen")->isEnabled());

    const int eta = s->rides->columnOf("FakeETAETD");
    EXPECT_TRUE(s->dbAgenda->isColumnHidden(eta));
    s->setView(1);
    EXPECT_EQ(s->windowTitle(), "Onderweg naar klant");
    EXPECT_EQ(shownRides(s), QList<int>{assigned});
    // The arrival column shows, titled by what the view's rides are heading for.
    EXPECT_FALSE(s->dbAgenda->isColumnHidden(eta));
    EXPECT_EQ(s->rides->headerData(eta, Qt::Horizontal).toString(), "ETA");
    s->setView(2);
    EXPECT_EQ(s->rides->headerData(eta, Qt::Horizontal).toString(), "ETD");
    s->setView(3);
    EXPECT_EQ(s->rides->headerData(eta, Qt::Horizontal).toString(), "ETA/D");
    s->setView(1);
    EXPECT_TRUE(s->action("BestemmenRit")->isEnabled());
    EXPECT_TRUE(s->action("OngedaanToewijzing")->isEnabled());
    EXPECT_FALSE(s->action("Toewijzenrit")->isEnabled());
    EXPECT_TRUE(s->action("Ritbestemmenenvrijmelden")->isEnabled());
}

// Every command of the screen, with the parts that build them, is answered: none says that
// the function is not available.
TEST_P(ScreenTest, EveryCommandOfTheScreenIsBuilt)
{
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->commandsWithoutHandler(), QStringList());
}

// The menus the commands sit in: the proposals of "CHAUFFEUR OF WAGEN VOORSTEL" before the
// conversions of the whole list, the combination commands of "Combineren", the ride states in
// "Ritopdracht acties" of "Acties".
TEST_P(ScreenTest, CommandsSitInTheMenusOfTheirButtons)
{
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    auto captions = [](const QMenu *m) {
        QStringList out;
        for (const QAction *a : m->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    };
    const auto *propose = s->findChild<QToolButton *>("CHAUFFEURSVOORSTEL");
    ASSERT_NE(propose, nullptr);
    EXPECT_EQ(propose->text(), "CHAUFFEUR OF WAGEN VOORSTEL");
    EXPECT_EQ(captions(propose->menu()),
              (QStringList{"Zoeken dichtbijzijnde chauffeur vanuit huisadres naar ophaaladres",
                           "Zoeken dichtbijzijnde chauffeur vanuit huisadres naar bestemmingsadres",
                           "Zoeken dichtbijzijnde wagen naar ophaaladres vanuit GPS",
                           "Zoeken dichtbijzijnde wagen naar ophaaladres vanuit stalling",
                           "Zoeken dichtbijzijnde wagen naar bestemming vanuit stalling",
                           "Zoeken dichtbijzijnde wagen naar ophaaladres vanuit stalling (Mirelta)",
                           "Zoeken dichtbijzijnde wagen naar bestemming vanuit stalling (Mirelta)",
                           "Wagenplanning omzetten voor de volledige selectie",
                           "Chauffeursplanning omzetten voor de volledige selectie"}));
    // The GPS proposal is the vehicle assistant.
    auto *assistant = s->findChild<QToolButton *>("SpeedVisueel");
    ASSERT_NE(assistant, nullptr);
    QSignalSpy assisted(assistant, &QToolButton::clicked);
    s->findChild<QAction *>("Zoekendichtbijzijndewagennaarophaaladres1")->trigger();
    EXPECT_EQ(assisted.count(), 1);

    EXPECT_EQ(captions(s->findChild<QToolButton *>("BtnRedo")->menu()),
              (QStringList{"Startpunt combinatie", "Combinatie activeren", "Opnemen in combinatie", "Combinatie opheffen"}));
    const QMenu *actions = s->findChild<QToolButton *>("BtnExecute")->menu();
    const QMenu *rideActions = nullptr;
    for (const QAction *a : actions->actions())
        if (a->menu() && a->text() == "Ritopdracht acties")
            rideActions = a->menu();
    ASSERT_NE(rideActions, nullptr);
    EXPECT_EQ(captions(rideActions), (QStringList{"Toewijzen aan een wagen", "Klant stapt in (ophaaladres)",
                                                  "Klant stapt uit (bestemming)", "Loosmelden ritopdracht",
                                                  "Ongedaan maken toewijzing"}));
    for (const char *item : {"Communicatie", "Koerierwerk", "Ritfilter verwijderen", "Wijzigen ritaanvraag"})
        EXPECT_TRUE(captions(actions).contains(item)) << item;
}

// A click on a vehicle moves an open list of the services to that vehicle's service.
TEST_P(ScreenTest, TheServicesWindowFollowsTheClickedVehicle)
{
    const int first = openService(addVehicle(5), addDriver(5, "Aarts"));
    const int second = openService(addVehicle(6), addDriver(6, "Bakker"));
    tripsheets::TFDienstgegevens services(db(), company());
    ASSERT_TRUE(services.Openen());
    ASSERT_TRUE(services.selectSheet(first));
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    const int row = s->vehicles->find("lsn_id", second);
    ASSERT_GE(row, 0);
    s->DBGridWagens->setCurrentIndex(s->vehicles->index(row, 1));
    emit s->DBGridWagens->clicked(s->vehicles->index(row, 1));
    EXPECT_EQ(services.currentSheet(), second);
}

TEST_P(ScreenTest, RefreshKeepsTheRideAndWidgetsAndWritesNothing)
{
    QList<int> ids;
    for (int i = 0; i < 60; ++i)
        ids << addRide(now.addSecs(-3600 + i * 30));
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    QTableView *grid = s->dbAgenda;
    grid->horizontalHeader()->moveSection(0, 5);
    const QByteArray header = grid->horizontalHeader()->saveState();
    // Moving to a ride reads it whole once for all the screen shows of it.
    QStringList rideReads;
    db().setStatementEcho([&](const QString &sql) {
        if (sql.contains("planning.pla_id = :id"))
            rideReads << sql;
    });
    grid->setCurrentIndex(s->rides->index(40, 3));
    db().setStatementEcho({});
    EXPECT_EQ(rideReads.size(), 1);
    grid->scrollTo(grid->currentIndex());
    const int scroll = grid->verticalScrollBar()->value();
    s->dbAgendaLocatie = ids.at(40);

    // Another workstation adds a ride before all of them; the next refresh shows it.
    platform::Db other = db().clone();
    const int early = intake::insertRide(other, {{"pla_bdr_id", company()}, {"pla_datum", QDateTime(now.addSecs(-7200).date(), QTime())},
                                                 {"pla_tijdstip", now.addSecs(-7200)}});
    QStringList statements;
    db().setStatementEcho([&](const QString &sql) { statements << sql; });
    dispatch::UpdateAgenda();
    db().setStatementEcho({});
    EXPECT_EQ(s->dbAgenda, grid);
    EXPECT_EQ(grid->horizontalHeader()->saveState(), header);
    EXPECT_EQ(s->rides->rowCount(), 61);
    EXPECT_EQ(s->rides->row(0).integer("pla_id"), early);
    EXPECT_EQ(s->currentRide()->integer("pla_id"), ids.at(40));
    EXPECT_EQ(grid->currentIndex().column(), 3);
    EXPECT_EQ(grid->verticalScrollBar()->value(), scroll);
    for (const QString &sql : statements)
        EXPECT_FALSE(sql.trimmed().startsWith("insert", Qt::CaseInsensitive) || sql.trimmed().startsWith("update", Qt::CaseInsensitive)
                     || sql.trimmed().startsWith("delete", Qt::CaseInsensitive))
            << sql.toStdString();

    // A service started elsewhere in the program refreshes the open screen.
    EXPECT_EQ(s->vehicles->rowCount(), 0);
    openService(addVehicle(3), addDriver(3, "Drie"));
    emit shell::session().sheetChanged(0);
    EXPECT_EQ(s->vehicles->rowCount(), 1);

    // The idle gate of the timer, and the switch that stops every refresh.
    const int before = s->refreshCount();
    idle = false;
    s->UpdaterTimer();
    EXPECT_EQ(s->refreshCount(), before);
    idle = true;
    s->UpdaterTimer();
    EXPECT_EQ(s->refreshCount(), before + 1);
    s->setAutomaticUpdate(false);
    addRide(now);
    dispatch::UpdateAgenda();
    EXPECT_EQ(s->rides->rowCount(), 61);
    s->setAutomaticUpdate(true);
    s->UpdateAgenda();
    EXPECT_EQ(s->rides->rowCount(), 62);
}

TEST_P(ScreenTest, ColumnTitlesSortAndTheRideFilterCanBeRemoved)
{
    const int b = addRide(now, {{"pla_naam_reiziger", "Bakker"}, {"pla_filter", "C"}});
    const int a = addRide(now.addSecs(60), {{"pla_naam_reiziger", "Aarts"}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(shownRides(s), (QList<int>{b, a}));
    QHeaderView *header = s->dbAgenda->horizontalHeader();
    emit header->sectionClicked(s->rides->columnOf("pla_naam_reiziger"));
    EXPECT_EQ(s->myOrderby, "pla_naam_reiziger");
    EXPECT_EQ(s->capAgendaSortering->text(), "Naam reiziger");
    EXPECT_EQ(shownRides(s), (QList<int>{a, b}));
    emit header->sectionClicked(s->rides->columnOf("FakeETAETD"));   // a calculated field does not sort
    EXPECT_EQ(s->myOrderby, "pla_naam_reiziger");
    emit header->sectionClicked(s->rides->columnOf("pla_tijdstip"));
    EXPECT_EQ(s->myOrderby, "pla_spoed desc, pla_datumtijd");
    EXPECT_EQ(s->capAgendaSortering->text(), "Spoed, datum, tijd");

    s->dbAgenda->setCurrentIndex(s->rides->index(0, 0));
    program.prompts.answers.push_back(platform::Button::Yes);
    s->action("Ritfilterverwijderen1")->trigger();
    EXPECT_EQ(program.prompts.messages.back().text,
              QString("Wenst u de ritfilter van rit %1  om te verwijderen?").arg(b));
    EXPECT_EQ(db().scalar("select pla_filter from planning where pla_id = :id", {{":id", b}}).toString(), "");
    EXPECT_EQ(db().scalar("select tra_code from transacties where tra_rit = :id", {{":id", b}}).toInt(), 2);
    EXPECT_EQ(s->currentRide()->integer("pla_id"), b);
}

TEST_P(ScreenTest, ARefreshAskedForDuringARefreshRunsAfterIt)
{
    const int ride = addRide(now);
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    int shown = 0, nested = -1;
    const auto onRows = [&] {
        ++shown;
        if (nested >= 0)
            return;
        const int before = shown;
        nested = 0;
        db().exec("update planning set pla_naam_reiziger = 'Tweede' where pla_id = :id", {{":id", ride}});
        s->UpdateAgenda();   // as a handler of the new rows might
        nested = shown - before;
    };
    QObject::connect(s->rides, &QAbstractItemModel::modelReset, s, onRows);
    QObject::connect(s->rides, &QAbstractItemModel::dataChanged, s, onRows);
    db().exec("update planning set pla_naam_reiziger = 'Eerste' where pla_id = :id", {{":id", ride}});
    const int refreshes = s->refreshCount();
    s->UpdateAgenda();
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(s->refreshCount(), refreshes + 2);
    EXPECT_EQ(s->currentRide()->text("pla_naam_reiziger"), "Tweede");
}

TEST_P(ScreenTest, AChangeElsewhereRefreshesItsRowAndKeepsTheSelection)
{
    const int a = addRide(now.addSecs(-600));
    const int b = addRide(now.addSecs(-300), {{"pla_iata", "AMS"}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->dbAgenda->setCurrentIndex(s->rides->index(1, 0));
    // The list reads what it shows; the current ride comes whole.
    EXPECT_FALSE(s->rides->row(1).value("pla_iata").isValid());
    EXPECT_EQ(s->currentRide()->text("pla_iata"), "AMS");
    s->dbAgendaLocatie = b;
    int resets = 0;
    QObject::connect(s->rides, &QAbstractItemModel::modelReset, s, [&] { ++resets; });
    platform::Db other = db().clone();   // another workstation
    other.exec("update planning set pla_naam_reiziger = 'Elders' where pla_id = :id", {{":id", a}});
    s->UpdateAgenda();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(s->rides->row(0).text("pla_naam_reiziger"), "Elders");
    EXPECT_EQ(s->currentRide()->integer("pla_id"), b);
    // A ride that leaves the view changes the rows; the selected ride stays selected.
    other.exec("update planning set pla_status = 'V' where pla_id = :id", {{":id", a}});
    s->UpdateAgenda();
    EXPECT_EQ(s->rides->rowCount(), 1);
    EXPECT_EQ(s->currentRide()->integer("pla_id"), b);
}

TEST_P(ScreenTest, RoutePositionsTakeOnlyNumbersAboveOne)
{
    const int head = addRide(now, {{"pla_route", 4}, {"pla_van", 1}, {"pla_naar", 999}});
    const int member = addRide(now, {{"pla_route", 4}, {"pla_van", 2}, {"pla_naar", 3}});
    for (const int ride : {head, member})
        db().exec(QStringLiteral("insert into planningroutes (pro_id, pro_pla_id) values (4, :ride)"), {{":ride", ride}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->currentRide()->integer("pla_id"), head);
    ASSERT_EQ(s->routeRides->rowCount(), 2);
    s->routeGrid->setCurrentIndex(s->routeRides->index(1, 0));
    EXPECT_TRUE(s->action("BtnUp")->isEnabled());
    for (const char *answer : {"0", "1", "abc"}) {
        program.prompts.textAnswers.push_back(QString(answer));
        s->action("BtnUp")->trigger();
    }
    EXPECT_EQ(db().scalar("select pla_van from planning where pla_id = :id", {{":id", member}}).toInt(), 2);
    program.prompts.textAnswers.push_back(QString("5"));
    s->action("BtnUp")->trigger();
    EXPECT_EQ(db().scalar("select pla_van from planning where pla_id = :id", {{":id", member}}).toInt(), 5);
    s->routeGrid->setCurrentIndex(s->routeRides->index(0, 0));
    EXPECT_FALSE(s->action("BtnUp")->isEnabled());   // the head ride keeps its place
}

// Rows that read the same are told apart by the row chosen: "Zoeken op passagiersnaam" goes to
// the second of two rides of one name, "Zoeken ritten debiteur" filters on the second of two
// debtors of one name.
TEST_P(ScreenTest, ASearchTakesTheRowChosenAmongRowsThatReadTheSame)
{
    const int first = addRide(now);
    const int second = addRide(now.addSecs(60));   // both for "Jansen"
    QList<int> debtors;
    for (const char *street : {"Neude", "Oudegracht"}) {
        const int debtor = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam) values (:c, 'Bakker') returning rei_id",
                                           {{":c", company()}}));
        const int address = int(db().insert("insert into adressen (adr_rei_id, adr_straat) values (:r, :s) returning adr_id",
                                            {{":r", debtor}, {":s", QString::fromLatin1(street)}}));
        db().exec("update reizigers set rei_primair = :a where rei_id = :r", {{":a", address}, {":r", debtor}});
        debtors << debtor;
    }
    db().exec("update planning set pla_reiziger = :r where pla_id = :p", {{":r", debtors[1]}, {":p", first}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    QToolButton *search = s->findChild<QToolButton *>("BtnFindNext");
    ASSERT_NE(search, nullptr);
    const auto choose = [search](const char *text) {
        for (QAction *a : search->menu()->actions())
            if (a->text() == QLatin1String(text))
                a->trigger();
    };
    ASSERT_EQ(s->currentRide()->integer("pla_id"), first);
    program.prompts.itemRowAnswers = {1};
    choose("Zoeken op passagiersnaam");
    EXPECT_EQ(program.prompts.items.back().items, QStringList({"Jansen", "Jansen"}));
    EXPECT_EQ(s->currentRide()->integer("pla_id"), second);

    program.prompts.itemRowAnswers = {1};
    choose("Zoeken ritten debiteur");
    EXPECT_EQ(program.prompts.items.back().items, QStringList({"Bakker", "Bakker"}));
    EXPECT_EQ(shownRides(s), QList<int>{first});
}

TEST_P(ScreenTest, FiltersSearchesAndTheVehicleGroups)
{
    const int planned = addRide(now, {{"pla_planning_kavri", 5}, {"pla_filter", "A"}});
    const int unplanned = addRide(now.addSecs(60), {{"pla_filter", "B"}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);

    // "Zoeken ritten per wagen" with text that is no number filters on no planned vehicle.
    program.prompts.textAnswers.push_back(QString("abc"));
    QToolButton *search = s->findChild<QToolButton *>("BtnFindNext");
    ASSERT_NE(search, nullptr);
    for (QAction *a : search->menu()->actions())
        if (a->text() == "Zoeken ritten per wagen (planning)")
            a->trigger();
    EXPECT_EQ(shownRides(s), QList<int>{unplanned});
    EXPECT_FALSE(s->findChild<QToolButton *>("BtnBullets")->styleSheet().isEmpty());   // "Filter" highlighted

    // "Zoeken ritten debiteur" offers the debtors with their primary address and filters on the chosen one.
    const int withAddress = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam) values (:c, 'Bakker') returning rei_id",
                                            {{":c", company()}}));
    const int address = int(db().insert("insert into adressen (adr_rei_id, adr_straat) values (:r, 'Neude') returning adr_id",
                                        {{":r", withAddress}}));
    db().exec("update reizigers set rei_primair = :a where rei_id = :r", {{":a", address}, {":r", withAddress}});
    db().insert("insert into reizigers (rei_bdr_id, rei_naam) values (:c, 'Zonder adres') returning rei_id", {{":c", company()}});
    db().exec("update planning set pla_reiziger = :r where pla_id = :p", {{":r", withAddress}, {":p", planned}});
    program.prompts.itemAnswers.push_back(QString("Bakker"));
    for (QAction *a : search->menu()->actions())
        if (a->text() == "Zoeken ritten debiteur")
            a->trigger();
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken debiteur");
    EXPECT_EQ(program.prompts.items.back().prompt, "Voer de naam in");
    EXPECT_EQ(program.prompts.items.back().items, QStringList{"Bakker"});
    EXPECT_EQ(shownRides(s), QList<int>{planned});

    // A saved ride filter of the company, and "Filter uitschakelen".
    db().exec("insert into ritfilters (rfi_bdr_id, rfi_actief, rfi_omschrijving, rfi_tekst) values (:c, 1, 'Alleen A', "
              "'pla_filter = ''A''')", {{":c", company()}});
    delete FRittenscherm.data();
    s = open();
    QAction *saved = nullptr;
    for (QAction *a : s->PopupFilter->actions())
        if (a->text() == "Alleen A")
            saved = a;
    ASSERT_NE(saved, nullptr);
    saved->trigger();
    EXPECT_EQ(shownRides(s), QList<int>{planned});
    s->PopupFilter->actions().first()->trigger();
    EXPECT_EQ(shownRides(s).size(), 2);

    // A typed filter letter: only its first letter counts.
    program.prompts.textAnswers.push_back(QString("Bxyz"));
    s->PopupFilter->actions().at(1)->trigger();
    EXPECT_EQ(shownRides(s), QList<int>{unplanned});

    // The vehicle groups: the dialog's confirmed selection restricts the vehicle list.
    const int g1 = int(db().insert("insert into wagengroepen (wgr_omschrijving) values ('Noord') returning wgr_id"));
    db().insert("insert into wagengroepen (wgr_omschrijving) values ('Zuid') returning wgr_id");
    openService(addVehicle(1, {{"wag_groep", g1}}), addDriver(1, "Een"));
    openService(addVehicle(2, {{"wag_groep", 0}}), addDriver(2, "Twee"));
    s->UpdateAgenda();
    EXPECT_EQ(s->vehicles->rowCount(), 2);
    TFWagenGroepenSelecteren dialog(db());
    ASSERT_EQ(dialog.JvSelectie->rowCount(), 2);
    dialog.JvSelectie->setCurrentCell(1, 0);   // "Zuid" off
    dialog.Selecteer();
    program.prompts.answers.push_back(platform::Button::Yes);
    dialog.WagenfilterInstellen();
    EXPECT_EQ(dialog.filtertekst, QList<int>{g1});
    EXPECT_EQ(program.host.popups.last().second, "Wagenfilter is actief");
    s->xwagensoorten = dialog.filtertekst;
    s->UpdateAgenda();
    ASSERT_EQ(s->vehicles->rowCount(), 1);
    EXPECT_EQ(s->vehicles->row(0).integer("wag_kavri"), 1);
}

TEST_P(ScreenTest, OpeningAgainGivesAFreshScreenAndThePersonalLayoutComesBack)
{
    TFRittenscherm *first = open();
    ASSERT_NE(first, nullptr);
    first->setView(2);
    first->myFilter = "A";
    QHeaderView *header = first->dbAgenda->horizontalHeader();
    header->moveSection(header->visualIndex(first->rides->columnOf("pla_naam_reiziger")), 0);
    header->resizeSection(first->rides->columnOf("pla_opmerking"), 333);
    program.prompts.answers.push_back(platform::Button::Yes);
    QToolButton *settings = first->findChild<QToolButton *>("RzToolButton1");
    auto item = [](QToolButton *b, const QString &text) {
        for (QAction *a : b->menu()->actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction *>(nullptr);
    };
    item(settings, "Opslaan persoonlijke instellingen")->trigger();
    EXPECT_EQ(program.prompts.lastText(), "De persoonlijke instellingen werden opgeslagen op deze computer");
    EXPECT_TRUE(QFile::exists(first->layoutFile()));

    const QPointer<TFRittenscherm> previous = first;
    TFRittenscherm *second = open();
    ASSERT_NE(second, nullptr);
    // The first screen is gone (a new one may well be made at the same address).
    EXPECT_TRUE(previous.isNull());
    EXPECT_EQ(second->myAgendaKnop, 0);
    EXPECT_TRUE(second->myFilter.isEmpty());
    EXPECT_EQ(second->myOrderby, "pla_spoed desc, pla_datumtijd");
    // About five seconds after opening the screen offers the saved layout once.
    program.prompts.answers.push_back(platform::Button::Yes);
    QSignalSpy asked(second->Instellingen, &QTimer::timeout);
    second->Instellingen->start(0);
    ASSERT_TRUE(asked.wait(2000));
    EXPECT_EQ(program.prompts.lastText(), "Wenst u de persoonlijke rittenschem instellingen te gebruiken?");
    header = second->dbAgenda->horizontalHeader();
    EXPECT_EQ(header->logicalIndex(0), second->rides->columnOf("pla_naam_reiziger"));
    EXPECT_EQ(header->sectionSize(second->rides->columnOf("pla_opmerking")), 333);

    program.prompts.answers.push_back(platform::Button::Yes);
    item(second->findChild<QToolButton *>("RzToolButton1"), "Verwijderen persoonlijke instellingen")->trigger();
    EXPECT_EQ(program.prompts.lastText(), "De persoonlijke instellingen werden verwijderd op deze computer");
    EXPECT_FALSE(QFile::exists(second->layoutFile()));
    item(second->findChild<QToolButton *>("RzToolButton1"), "Openen persoonlijke instellingen")->trigger();
    EXPECT_EQ(program.prompts.lastText(), "Er zijn geen persoonlijke instellingen gevonden op deze computer");
}

TEST_P(ScreenTest, SwitchesWriteTheCompanyFlagsAndFollowOtherWorkstations)
{
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->AutomaatStatus->text(), "WACHT OP ACTIVITEIT");
    s->SW[1]->click();
    EXPECT_EQ(s->AutomaatStatus->text(), "AUTOMATISCH TOEWIJZEN INGESCHAKELD");
    EXPECT_EQ(db().scalar("select con_toewijzen from constanten where con_bdr_id = :c", {{":c", company()}}).toInt(), 1);
    db().exec("update constanten set con_wagenplanner = 1, con_toewijzen = 0 where con_bdr_id = :c", {{":c", company()}});
    s->UpdateAgenda();
    EXPECT_TRUE(s->SW[0]->isChecked());
    EXPECT_FALSE(s->SW[1]->isChecked());
}

TEST_P(ScreenTest, SubcentralWorkstationWithoutActiveSubcentralGetsNoScreen)
{
    shell::session().handOver.isSubCentrale = true;
    TFRittenscherm *s = open();
    shell::session().handOver.isSubCentrale = false;
    EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(program.prompts.contains("Deze subcentrale staat niet ingeschakeld, excuses voor het ongemak"));
}

TEST_P(ScreenTest, SubcentralWorkstationSeesOnlyItsOwnRides)
{
    const int sub = int(db().insert("insert into subcentrales (sub_bdr_id, sub_omschrijving, sub_filter_ritten)"
                                    " values (:c, 'Noord', 'pla_subcentrale = 3') returning sub_id",
                                    {{":c", company()}}));
    db().exec("update portaal set por_subcentrale = :s where por_id = :u", {{":s", sub}, {":u", program.user()}});
    const int mine = addRide(now, {{"pla_subcentrale", 3}});
    addRide(now, {{"pla_subcentrale", 0}});
    shell::session().handOver.isSubCentrale = true;
    TFRittenscherm *s = open();
    shell::session().handOver.isSubCentrale = false;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(shownRides(s), QList<int>{mine});
    EXPECT_EQ(shell::session().handOver.isSubCentraleNummer, sub);
}

TEST_P(ScreenTest, RideDetailsShowTheRideItsSheetAndTransactions)
{
    const int chf = addDriver(7, "Pietersen");
    const int wag = addVehicle(12, {{"wag_kenteken", "XX-12-YY"}});
    const int ride = addRide(now, {{"pla_status", "T"}, {"pla_ophstraat", " Dorpsstraat "}, {"pla_ophnummer", "12"},
                                   {"pla_ophstad", "Utrecht"}, {"pla_ophpostcode", "3511AA"}, {"pla_begeleiding", 1},
                                   {"pla_rolstoel", 0}, {"pla_com_status", 1}});
    const int lsn = openService(wag, chf, "T", ride);
    db().exec("update planning set pla_lsn = :l where pla_id = :r", {{":l", lsn}, {":r", ride}});
    const int bare = addRide(now);

    TFOverzichtritopdracht details(db(), company());
    ASSERT_TRUE(details.Openen(ride));
    EXPECT_EQ(details.shown("calcOphaaladres"), "Dorpsstraat 12");
    EXPECT_EQ(details.shown("calcOphaalstad"), "Utrecht 3511AA");
    EXPECT_EQ(details.shown("sta_omschrijving"), "Toegewezen");
    EXPECT_EQ(details.shown("wag_kenteken"), "XX-12-YY");
    EXPECT_EQ(details.shown("chf_zoeknaam"), "Pietersen");
    EXPECT_EQ(details.shown("lsn_actie"), "T");
    EXPECT_TRUE(details.iconVisible("IcoonBegeleiding"));
    EXPECT_FALSE(details.iconVisible("IcoonBegeleidingRolstoel"));
    EXPECT_EQ(details.cloudHint(), "Ritopdracht aangemaakt in de Kavri Zorvan Cloud");
    ASSERT_TRUE(details.Openen(bare));
    EXPECT_EQ(details.shown("chf_zoeknaam"), "");
    EXPECT_EQ(details.shown("lsn_actie"), "");
    EXPECT_FALSE(details.Openen(bare + 1000));

    shell::host().LogTransactie(lsn, ride, wag, chf, 4, "toegewezen");
    db().exec("insert into transacties (tra_gebruiker, tra_rit, tra_code, tra_opmerking, tra_datum)"
              " values (999, :r, 2, 'automaat', :d)", {{":r", ride}, {":d", now.addDays(1)}});
    TFTransactiesPerRit log(db(), ride);
    ASSERT_EQ(log.grid->rowCount(), 2);
    EXPECT_EQ(log.grid->item(0, 1)->text(), "Kavri Zorvan Systeem");
    EXPECT_EQ(log.grid->item(0, 2)->text(), "Rit gewijzigd");
    EXPECT_EQ(log.grid->item(1, 3)->text(), "toegewezen");
    EXPECT_EQ(log.grid->item(1, 5)->text(), "12");
    EXPECT_FALSE(log.grid->item(1, 1)->text().isEmpty());
}

TEST_P(ScreenTest, RideStatusCodesAreKeptInDescriptionOrder)
{
    const shell::Command *command = shell::commandRegistry().find("Statusritcoderingen1");
    ASSERT_NE(command, nullptr);
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    command->open(context);
    ASSERT_TRUE(FStatusRit);
    const int before = FStatusRit->rowCount();
    ASSERT_TRUE(FStatusRit->insertRow());
    platform::setEditorValue(FStatusRit->editor("sta_id"), "X");
    platform::setEditorValue(FStatusRit->editor("sta_omschrijving"), "Aaa eerst");
    ASSERT_TRUE(FStatusRit->post());
    EXPECT_EQ(FStatusRit->rowCount(), before + 1);
    EXPECT_EQ(FStatusRit->currentRow().value("sta_id").toString(), "X");
    EXPECT_EQ(FStatusRit->currentIndex(), 0);
    delete FStatusRit.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, ScreenTest, testsupport::engines(), testsupport::engineName);

} // namespace
