// The commands of the trip-sheet screen as the office gives them: the screen opened by its menu
// command, docked, each menu entry or button triggered, and what it changes and says read back.
#include "tripsheetfixture.h"

#include <tripsheets/frmOpenstaandeRitstaten.h>
#include <tripsheets/screen/frmRitstaten.h>
#include <tripsheets/sheetgrid.h>

#include <shell/services.h>

#include <platform/ui/frmDatumSelectie.h>

#include <QAction>
#include <QCalendarWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

using namespace tripsheets;
using platform::Button;
using platform::Decimal;

namespace {

QDateTime onDay(int day, int hour) { return QDateTime(QDate(QDate::currentDate().year(), QDate::currentDate().month(), day), QTime(hour, 0)); }

} // namespace

class SheetCommandsTest : public TripSheetTest {
protected:
    int bus3 = 0, bus4 = 0, jansen = 0, pietersen = 0;
    QPointer<TFRitstaten> screen;

    void SetUp() override
    {
        bus3 = addVehicle(3);
        bus4 = addVehicle(4);
        jansen = addDriver(10, QStringLiteral("Jansen"));
        pietersen = addDriver(11, QStringLiteral("Pietersen"));
    }
    void TearDown() override { delete screen.data(); }

    TFRitstaten &open()
    {
        screen = qobject_cast<TFRitstaten *>(program.openDocked(QStringLiteral("actRitstaten")));
        EXPECT_TRUE(screen);
        return *screen;
    }

    int addSheet(int wag, int chf, const QDateTime &start, int status, const QVariantMap &extra = {})
    {
        QVariantMap values{{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf}, {"lsn_aanvang", start},
                           {"lsn_status", status}, {"lsn_actie", status == kServiceRunning ? "B" : "E"}};
        if (status != kServiceRunning)
            values.insert("lsn_einde", start.addSecs(4 * 3600));
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            values.insert(it.key(), it.value());
        return insertSheet(db(), values);
    }

    // The screen's command with this caption; it must be enabled when it is given.
    QAction *command(const QString &caption)
    {
        QAction *found = nullptr;
        for (QAction *a : screen->findChildren<QAction *>())
            if (a->text() == caption) {
                EXPECT_FALSE(found) << "two commands " << caption.toStdString();
                found = a;
            }
        EXPECT_TRUE(found) << caption.toStdString();
        return found;
    }
    void give(const QString &caption, std::initializer_list<Button> answers = {})
    {
        program.prompts.answers.assign(answers.begin(), answers.end());
        QAction *a = command(caption);
        ASSERT_TRUE(a && a->isEnabled()) << caption.toStdString() << " is not offered";
        a->trigger();
    }
    bool offered(const QString &caption)
    {
        QAction *a = command(caption);
        return a && a->isEnabled();
    }

    QList<int> listed() const
    {
        QList<int> ids = screen->listedSheets();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void select(int lsnId, int plaId = 0)
    {
        ASSERT_TRUE(screen->selectSheet(lsnId)) << lsnId;
        if (plaId) {
            ASSERT_TRUE(screen->selectRide(plaId)) << plaId;
        }
    }
    int logged(int code, int ride)
    {
        return db().scalar("select count(*) from transacties where tra_code = :k and tra_rit = :r", {{":k", code}, {":r", ride}})
            .toInt();
    }
    QString lastMessage() const { return program.prompts.lastText(); }
    // The month and year tabs on this month, as the screen opens.
    void showThisMonth()
    {
        screen->Maand->setCurrentIndex(QDate::currentDate().month() - 1);
        screen->Jaartal->setCurrentIndex(screen->Jaartal->count() - 2);
        ASSERT_EQ(screen->Jaartal->tabText(screen->Jaartal->currentIndex()), QString::number(QDate::currentDate().year()));
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, SheetCommandsTest, testsupport::engines(), testsupport::engineName);

// The filter menu replaces the list's condition; a search narrows it to one vehicle, driver or
// sub-central (a second search replaces the first, a cancelled one drops it from the next
// reading); "Filter op specifieke dag" takes the day of the month in the months and years of the
// tabs; "Zoeken op debiteur" narrows the rides, not the sheets.
TEST_P(SheetCommandsTest, TheFilterMenuAndTheSearchesNarrowTheList)
{
    const int running = addSheet(bus3, jansen, onDay(1, 8), kServiceRunning);
    const int ended = addSheet(bus4, pietersen, onDay(1, 9), kServiceEnded);
    const int stamped = addSheet(bus3, jansen, onDay(2, 10), kServiceEnded, {{"lsn_zorg", 1}, {"lsn_toelichting_online", "File A12"}});
    const int closed = addSheet(bus4, jansen, onDay(2, 11), kSheetClosed);
    const QDateTime earlier(QDate::currentDate().addYears(-2).addMonths(1), QTime(8, 0));
    const int older = addSheet(bus3, pietersen, QDateTime(QDate(earlier.date().year(), earlier.date().month(), 2), QTime(8, 0)),
                               kServiceEnded);
    const int sub = int(db().insert("insert into subcentrales (sub_bdr_id, sub_omschrijving, sub_actief) values (:c, 'Noord', 1)"
                                    " returning sub_id",
                                    {{":c", company()}}));
    db().exec("update wagens set wag_subcentrale = :s where wag_id = :w", {{":s", sub}, {":w", bus4}});
    const int klant = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam) values (:c, 'Aalbers') returning rei_id",
                                      {{":c", company()}}));
    addRide(onDay(1, 9), {{"pla_lsn", ended}, {"pla_status", "V"}, {"pla_reiziger", klant}});
    addRide(onDay(1, 10), {{"pla_lsn", ended}, {"pla_status", "V"}});

    open();
    EXPECT_EQ(listed(), (QList<int>{ended, stamped})) << "the screen opens on the ended services of this month";
    const struct {
        const char *command;
        std::optional<QString> pick;
        QList<int> expected;
    } cases[] = {
        {"Filter op niet afgesloten ritstaten", {}, {running, ended, stamped}},
        {"Filter op afgesloten ritstaten", {}, {closed}},
        {"Filter op openstaande diensten", {}, {running}},
        {"Filter op afgesloten diensten", {}, {ended, stamped}},
        {"Filter open ritstaten zonder zorgstempel", {}, {ended}},
        {"Filter op ritstaten met opmerkingen chauffeur", {}, {stamped}},
        {"Alle filters uitschakelen", {}, {running, ended, stamped, closed}},
        {"Zoeken op wagennummer", QStringLiteral("4"), {ended, closed}},
        {"Zoeken op chauffeursnaam", QStringLiteral("Jansen"), {running, stamped, closed}},
        {"Zoeken op chauffeursnaam", std::nullopt, {running, stamped, closed}},   // cancelled: the list stays
        {"Filter op afgesloten diensten", {}, {ended, stamped}},                 // ... without the search
        {"Filter ritstaten op subcentrale", QStringLiteral("Noord"), {ended}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + (c.pick ? c.pick->toStdString() : ""));
        program.prompts.items.clear();
        program.prompts.itemAnswers = {c.pick};
        give(QLatin1String(c.command));
        EXPECT_EQ(listed(), c.expected);
        EXPECT_EQ(program.prompts.items.empty(), !QLatin1String(c.command).startsWith(QLatin1String("Zoeken"))
                                                     && !QLatin1String(c.command).contains(QLatin1String("subcentrale")));
    }
    give("Alle filters uitschakelen");

    // The debtor's rides only; every sheet stays listed.
    select(ended);
    ASSERT_EQ(screen->rides().size(), 2);
    program.prompts.itemAnswers = {QStringLiteral("Aalbers")};
    give("Zoeken op debiteur");
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken debiteur");
    EXPECT_EQ(listed(), (QList<int>{running, ended, stamped, closed}));
    ASSERT_TRUE(screen->currentSheet() && screen->currentSheet()->lsn_id == ended) << "the sheet stays current";
    ASSERT_EQ(screen->rides().size(), 1);
    EXPECT_EQ(screen->rides().front().pla_reiziger, klant);
    give("Alle filters uitschakelen");
    select(ended);
    EXPECT_EQ(screen->rides().size(), 2);

    // The second of every month of every year, by the date dialog.
    screen->Maand->setCurrentIndex(12);
    screen->Jaartal->setCurrentIndex(screen->Jaartal->count() - 1);
    platform::WhenModal day("platform::TFDatumSelectie", [&](QDialog &dialog) {
        static_cast<platform::TFDatumSelectie &>(dialog).Kalender->setSelectedDate(onDay(2, 0).date());
        dialog.accept();
    });
    give("Filter op specifieke dag");
    EXPECT_TRUE(day.ran());
    EXPECT_EQ(listed(), (QList<int>{stamped, closed, older}));
}

// A ride found by its number shows its sheet in the sheet's month, with the ride current; a number
// that no ride has is told, and a ride on no sheet is shown by itself.
TEST_P(SheetCommandsTest, ARideFoundByItsNumberShowsItsSheetInItsMonth)
{
    program.stubWindow(shell::WindowIds::ToonRitopdracht);
    const QDateTime lastYear(QDate::currentDate().addYears(-1), QTime(7, 0));
    const int sheet = addSheet(bus3, jansen, lastYear, kServiceEnded);
    addRide(lastYear.addSecs(600), {{"pla_lsn", sheet}, {"pla_status", "V"}});
    const int ride = addRide(lastYear.addSecs(1200), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_extern", 5501}});
    const int loose = addRide(lastYear.addSecs(1800), {{"pla_status", "W"}, {"pla_extern", 5502}});
    const int current = addSheet(bus4, pietersen, onDay(1, 9), kServiceEnded);
    open();
    ASSERT_EQ(listed(), QList<int>{current});

    const struct {
        const char *command, *prompt;
        QString typed;
        const char *warning, *caption;
    } cases[] = {
        {"Zoeken op intern ritnummer", "Ritnummer: ", QString::number(ride), nullptr, nullptr},
        {"Zoeken op extern ritnummer", "Extern ritnummer: ", QStringLiteral("5501"), nullptr, nullptr},
        {"Zoeken op intern ritnummer", "Ritnummer: ", QStringLiteral("999999"), "Het opgegeven ritnummer werd niet gevonden",
         "Controle ritnummer"},
        {"Zoeken op extern ritnummer", "Extern ritnummer: ", QStringLiteral("999999"),
         "Het opgegeven extern ritnummer werd niet gevonden", "Controle extern ritnummer"},
        {"Zoeken extern ritnummer Achmea", "Extern ritnummer Achmea: ", QStringLiteral("5501"),
         "Het opgegeven extern ritnummer werd niet gevonden", "Controle extern ritnummer"},
        {"Zoeken op intern ritnummer", "Ritnummer: ", QStringLiteral("geen"), nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.typed.toStdString());
        showThisMonth();
        program.prompts.messages.clear();
        program.prompts.textAnswers = {c.typed};
        give(QLatin1String(c.command));
        ASSERT_FALSE(program.prompts.texts.empty());
        EXPECT_EQ(program.prompts.texts.back().caption, "Rit zoeken");
        EXPECT_EQ(program.prompts.texts.back().prompt, QLatin1String(c.prompt));
        if (c.warning) {
            EXPECT_EQ(lastMessage(), QLatin1String(c.warning));
            EXPECT_EQ(program.prompts.messages.back().caption, QLatin1String(c.caption));
        } else {
            EXPECT_TRUE(program.prompts.messages.empty()) << qPrintable(lastMessage());
        }
        const bool found = !c.warning && c.typed != QLatin1String("geen");
        ASSERT_TRUE(screen->currentSheet());
        EXPECT_EQ(screen->currentSheet()->lsn_id, found ? sheet : current);
        if (found) {
            ASSERT_TRUE(screen->currentRide());
            EXPECT_EQ(screen->currentRide()->pla_id, ride);
            EXPECT_EQ(screen->Maand->currentIndex(), lastYear.date().month() - 1);
            EXPECT_EQ(screen->Jaartal->tabText(screen->Jaartal->currentIndex()), QString::number(lastYear.date().year()));
        }
    }
    EXPECT_TRUE(program.openedWindows.isEmpty());
    program.prompts.textAnswers = {QStringLiteral("5502")};
    give("Zoeken op extern ritnummer");
    ASSERT_EQ(program.openedWindows.size(), 1);
    EXPECT_EQ(program.openedWindows.back(), (QPair<QString, QVariant>{"ToonRitopdracht", loose}));

    // "Zoeken op ritstaatnummer" lists by number and goes to the one typed.
    showThisMonth();
    screen->Maand->setCurrentIndex(12);
    screen->Jaartal->setCurrentIndex(screen->Jaartal->count() - 1);
    ASSERT_EQ(listed(), (QList<int>{sheet, current}));
    program.prompts.textAnswers = {QString::number(sheet)};
    give("Zoeken op ritstaatnummer");
    EXPECT_EQ(program.prompts.texts.back().prompt, "Voer het ritstaatnummer in");
    ASSERT_TRUE(screen->currentSheet());
    EXPECT_EQ(screen->currentSheet()->lsn_id, sheet);
}

// A running service takes and ends its break, switches its online status and ends, each after its
// question; a command on a list that another workstation overtook is refused in Dutch. The forced
// end needs no question and says which rides wait again.
TEST_P(SheetCommandsTest, ARunningServicePausesSwitchesOnlineAndEnds)
{
    const int sheet = addSheet(bus3, jansen, QDateTime::currentDateTime().addSecs(-3600), kServiceRunning);
    open();
    give("Filter op openstaande diensten");
    select(sheet);
    const auto state = [&] {
        QSqlQuery q = db().exec("select lsn_status, lsn_actie, lsn_pau_id, lsn_online from ritstaten where lsn_id = :s",
                                {{":s", sheet}});
        return q.next() ? QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toInt()).arg(q.value(1).toString())
                                                       .arg(q.value(2).toInt() > 0 ? "pauze" : "-").arg(q.value(3).toInt())
                        : QString();
    };
    EXPECT_FALSE(offered("Pauze stoppen"));
    EXPECT_FALSE(offered("Ritopdracht vrij melden"));

    give("Pauze starten", {Button::No});
    EXPECT_EQ(lastMessage(), "Wenst u de pauze te starten?");
    EXPECT_EQ(state(), "0 B - 0");
    give("Pauze starten", {Button::Yes});
    EXPECT_EQ(state(), "0 P pauze 0");
    EXPECT_FALSE(offered("Pauze starten"));
    EXPECT_FALSE(offered("Einde dienst"));
    give("Pauze stoppen", {Button::Yes});
    EXPECT_EQ(lastMessage(), "Wenst u de pauze te stoppen?");
    EXPECT_EQ(state(), "0 B - 0");
    EXPECT_EQ(db().scalar("select count(*) from pauzes where pau_lsn_id = :s and pau_einde is not null", {{":s", sheet}}).toInt(), 1);

    // Another workstation started a break after this list was read.
    ASSERT_TRUE(startBreak(db(), company(), sheet));
    give("Einde dienst", {Button::Yes});
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle ritstaat");
    EXPECT_EQ(lastMessage(), QStringLiteral("De dienst van ritstaat %1 kan niet gestopt worden: de wagen heeft een rit of pauze, of"
                                            " de dienst is al beëindigd.").arg(sheet));
    EXPECT_EQ(state(), "0 P pauze 0");
    EXPECT_TRUE(offered("Pauze stoppen")) << "the list was read again";
    ASSERT_TRUE(stopBreak(db(), company(), sheet));
    give("Pauze stoppen", {Button::Yes});
    EXPECT_EQ(lastMessage(), QStringLiteral("Ritstaat %1 heeft geen lopende pauze meer.").arg(sheet));

    give("Online status wijzigen", {Button::Yes});
    EXPECT_EQ(state(), "0 B - 1");
    give("Online status wijzigen", {Button::Yes});
    EXPECT_EQ(lastMessage(), "Wenst u de online status te wijzigen van deze ritstaat?");
    EXPECT_EQ(state(), "0 B - 0");
    const QDateTime offSince = sheetValue(sheet, "lsn_online_start").toDateTime();
    EXPECT_NEAR(offSince.daysTo(QDateTime::currentDateTime()), 31, 1);

    give("Einde dienst", {Button::No});
    EXPECT_EQ(lastMessage(), "Wenst u de dienst te stoppen?");
    EXPECT_EQ(state(), "0 B - 0");
    give("Einde dienst", {Button::Yes});
    EXPECT_EQ(state(), "1 E - 0");
    EXPECT_FALSE(sheetValue(sheet, "lsn_einde").isNull());

    // The forced end of another service: the ride given to its vehicle waits again.
    const int other = addSheet(bus4, pietersen, QDateTime::currentDateTime().addSecs(-600), kServiceRunning);
    const int given = addRide(QDateTime::currentDateTime().addSecs(900), {{"pla_lsn", other}, {"pla_status", "T"},
                                                                           {"pla_wagen", bus4}});
    screen->refresh(other);
    select(other);
    program.prompts.messages.clear();
    give("Dienst geforceerd afsluiten");
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages.back().caption, "Dienst geforceerd afsluiten");
    EXPECT_EQ(lastMessage(), QStringLiteral("Rit %1 was aan deze wagen toegewezen en staat weer wachtend in het rittenscherm.")
                                 .arg(given));
    EXPECT_EQ(sheetValue(other, "lsn_status").toInt(), kServiceEnded);
    EXPECT_EQ(rideValue(given, "pla_status").toString(), "W");
    EXPECT_EQ(rideValue(given, "pla_lsn").toInt(), 0);
}

// A ride, a route or every ride goes to the sheet chosen from the open sheets, with that sheet's
// vehicle and driver; a sheet gets another vehicle (its rides follow) or driver (its rides keep
// theirs) from the pick list, after the question.
TEST_P(SheetCommandsTest, RidesMoveToAnotherOpenSheetAndASheetChangesVehicleOrDriver)
{
    const int source = addSheet(bus3, jansen, onDay(1, 8), kServiceEnded);
    const int target = addSheet(bus4, pietersen, onDay(1, 9), kServiceEnded);
    const int single = addRide(onDay(1, 8).addSecs(600), {{"pla_lsn", source}, {"pla_status", "V"}, {"pla_route", 7},
                                                          {"pla_van", 2}, {"pla_naar", 3}, {"pla_wagen", bus3}});
    const int head = addRide(onDay(1, 8).addSecs(1200), {{"pla_lsn", source}, {"pla_status", "V"}, {"pla_route", 8},
                                                         {"pla_van", 1}, {"pla_naar", 2}});
    const int tail = addRide(onDay(1, 8).addSecs(1800), {{"pla_lsn", source}, {"pla_status", "V"}, {"pla_route", 8},
                                                         {"pla_van", 2}, {"pla_naar", 3}});
    const int last = addRide(onDay(1, 8).addSecs(2400), {{"pla_lsn", source}, {"pla_status", "L"}});
    open();
    // The chooser of the open sheets: the target found by its number, or closed without a choice.
    QString chooserTitle;
    const auto choose = [&](bool pick) {
        return std::make_unique<platform::WhenModal>("tripsheets::TFOpenstaandeRitstaten", [&, pick](QDialog &dialog) {
            chooserTitle = dialog.windowTitle();
            if (!pick)
                return dialog.reject();
            program.prompts.textAnswers = {QString::number(target)};
            for (QToolButton *b : dialog.findChildren<QToolButton *>())
                if (b->text() == QLatin1String("Zoeken op ritstaatnummer"))
                    b->click();
            static_cast<SheetPicker &>(dialog).BtnSelecteer->click();
        });
    };
    const auto where = [&](int ride) {
        QSqlQuery q = db().exec("select pla_lsn, pla_wagen, pla_chauffeur, pla_route, pla_van from planning where pla_id = :p",
                                {{":p", ride}});
        return q.next() ? QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                     q.value(4).toInt()}
                        : QList<int>();
    };

    select(source, single);
    EXPECT_FALSE(offered("Route verplaatsen naar andere ritstaat"));
    {
        const auto chooser = choose(false);
        give("Rit verplaatsen op andere ritstaat");
        EXPECT_TRUE(chooser->ran());
    }
    EXPECT_EQ(where(single), (QList<int>{source, bus3, 0, 7, 2}));
    {
        const auto chooser = choose(true);
        give("Rit verplaatsen op andere ritstaat");
        EXPECT_TRUE(chooser->ran());
    }
    EXPECT_EQ(chooserTitle, "Selecteer openstaande ritstaat");
    EXPECT_EQ(where(single), (QList<int>{target, bus4, pietersen, 0, 0})) << "it leaves its route";
    EXPECT_EQ(logged(10, single), 1);
    EXPECT_EQ(logged(11, single), 1);
    ASSERT_TRUE(screen->currentSheet());
    EXPECT_EQ(screen->currentSheet()->lsn_id, source);
    EXPECT_EQ(sheetValue(target, "lsn_ritten").toInt(), 1);

    select(source, head);
    EXPECT_FALSE(offered("Rit verplaatsen op andere ritstaat"));
    {
        const auto chooser = choose(true);
        give("Route verplaatsen naar andere ritstaat");
    }
    EXPECT_EQ(where(head), (QList<int>{target, bus4, pietersen, 8, 1})) << "the route keeps its order";
    EXPECT_EQ(where(tail), (QList<int>{target, bus4, pietersen, 8, 2}));

    select(source, last);
    {
        const auto chooser = choose(true);
        give("Alle ritten verplaatsen op andere ritstaat");
    }
    EXPECT_EQ(chooserTitle, "Alle ritten verplaatsen naar andere ritstaat");
    EXPECT_EQ(where(last).value(0), target);
    const auto rides = [&](int lsn) { return db().scalar("select count(*) from planning where pla_lsn = :s", {{":s", lsn}}).toInt(); };
    EXPECT_EQ(rides(source), 0);
    EXPECT_EQ(rides(target), 4);
    EXPECT_EQ(sheetValue(target, "lsn_loos").toInt(), 1) << "the target's totals follow";

    // The target sheet goes to vehicle 3 and to driver Jansen.
    select(target);
    program.prompts.itemAnswers = {QStringLiteral("3 Mercedes E ab-123-c")};
    give("Ritstaat omzetten naar andere wagen", {Button::Yes});
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken wagen");
    EXPECT_EQ(lastMessage(), "Wenst u de ritstaat om te zetten naar wagen 3 ?");
    EXPECT_EQ(sheetValue(target, "lsn_wag_id").toInt(), bus3);
    for (int ride : {single, head, tail, last})
        EXPECT_EQ(where(ride).value(1), bus3) << ride;
    EXPECT_EQ(db().scalar("select tra_opmerking from transacties where tra_code = 610 and tra_ritstaat = :s", {{":s", target}})
                  .toString(),
              "Vorige wagen was 4");
    program.prompts.itemAnswers = {QStringLiteral("JANSEN")};
    give("Ritstaat omzetten naar andere chauffeur", {Button::No});
    EXPECT_EQ(lastMessage(), "Wenst u de ritstaat om te zetten naar JANSEN ?");
    EXPECT_EQ(sheetValue(target, "lsn_chf_id").toInt(), pietersen);
    program.prompts.itemAnswers = {QStringLiteral("JANSEN")};
    give("Ritstaat omzetten naar andere chauffeur", {Button::Yes});
    EXPECT_EQ(sheetValue(target, "lsn_chf_id").toInt(), jansen);
    EXPECT_EQ(where(single).value(2), pietersen) << "the rides keep their driver";
}

// The stamps of the "Afstempelen" menu, the meter amounts and the close of the whole selection.
TEST_P(SheetCommandsTest, StampsMeterAmountsAndTheSelectionAreTakenFromTheMenus)
{
    const int sheet = addSheet(bus3, jansen, onDay(1, 8), kServiceEnded);
    const int care = addRide(onDay(1, 9), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_eigenaar", "018"}, {"pla_mut", 1},
                                           {"pla_rc", 1}});
    const int cash = addRide(onDay(1, 10), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1}, {"pla_rc", 0}});
    const int meter = int(db().insert("insert into bedrijfstarieven (bta_bdr_id, bta_soort, bta_omschrijving) values (:c, 6,"
                                      " 'Taxameter') returning bta_id",
                                      {{":c", company()}}));
    const int metered = addRide(onDay(1, 11), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1}, {"pla_rc", 1},
                                               {"pla_tarief_bedrijf", meter}, {"pla_bedrag", 10}, {"pla_bedrag_1", 12.5}});
    const int second = addSheet(bus4, pietersen, onDay(1, 9), kServiceEnded);
    const int third = addSheet(bus4, pietersen, onDay(1, 14), kServiceEnded);
    const int paid = addRide(onDay(1, 15), {{"pla_lsn", third}, {"pla_status", "V"}, {"pla_mut", 1}, {"pla_rc", 1},
                                            {"pla_tarief_bedrijf", meter}, {"pla_bedrag_1", 30}, {"pla_tx_paid_amount", 27.5}});
    open();
    select(sheet);
    const struct {
        const char *command, *question, *flag;
    } stamps[] = {
        {"Zorg afstempelen", "Wenst u de zorgritten goed te keuren op de ritstaat?", "lsn_zorg"},
        {"Valys afstempelen", "Wenst u Valys goed te keuren op de ritstaat?", "lsn_valys"},
        {"Kosten afstempelen", "Wenst u de kosten goed te keuren op de ritstaat?", "lsn_kosten_stempel"},
    };
    for (const auto &s : stamps) {
        SCOPED_TRACE(s.command);
        give(QLatin1String(s.command), {Button::No});
        EXPECT_EQ(lastMessage(), QLatin1String(s.question));
        EXPECT_EQ(sheetValue(sheet, s.flag).toInt(), 0);
        give(QLatin1String(s.command), {Button::Yes});
        EXPECT_EQ(sheetValue(sheet, s.flag).toInt(), 1);
        EXPECT_FALSE(offered(QLatin1String(s.command))) << "stamped once";
    }
    EXPECT_EQ(rideValue(care, "pla_mut").toInt(), 0) << "the care stamp closes the insurer's rides";
    EXPECT_EQ(rideValue(cash, "pla_mut").toInt(), 1);
    give("Contant afstempelen", {Button::Yes});
    EXPECT_EQ(lastMessage(), "Wenst u het contantwerk af te sluiten?");
    EXPECT_EQ(rideValue(cash, "pla_mut").toInt(), 0);
    EXPECT_EQ(rideValue(metered, "pla_mut").toInt(), 1);
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), kServiceEnded);

    give("Meterbedragen overnemen (taxameter) voor huidige ritstaat", {Button::Yes});
    EXPECT_EQ(lastMessage(), "Wenst u de meterbedragen over te nemen als ritbedrag op deze ritstaat?");
    EXPECT_EQ(Decimal::fromVariant(rideValue(metered, "pla_bedrag")), Decimal::fromCents(1250));
    EXPECT_EQ(Decimal::fromVariant(rideValue(paid, "pla_bedrag")), Decimal()) << "another sheet";
    give("Meterbedragen overnemen (taxameter) voor de huidige selectie", {Button::Yes});
    EXPECT_EQ(lastMessage(), "Meterbedragen overnemen als bedrag voor huidige selectie ritstaten?");
    EXPECT_EQ(Decimal::fromVariant(rideValue(paid, "pla_bedrag")), Decimal::fromCents(2750)) << "the amount paid in the car";
    EXPECT_EQ(Decimal::fromVariant(sheetValue(third, "lsn_bedrag_totaal")), Decimal::fromCents(2750));

    // Another workstation closed one sheet of the list meanwhile: the others are closed, that one
    // is passed over.
    closeSheet(db(), second, company());
    give("Selectie definitief maken", {Button::Yes});
    EXPECT_EQ(lastMessage(), "Wenst u de selectie ritstaten af te sluiten?");
    for (int s : {sheet, second, third})
        EXPECT_EQ(sheetValue(s, "lsn_status").toInt(), kSheetClosed) << s;
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_code = 20").toInt(), 2);
    EXPECT_TRUE(listed().isEmpty());
}

// The ride menu: the meter amount, closing and reopening a ride for changes, the copy and the
// return ride (each opened to be changed), deleting a distribution ride or a route, and unlinking
// a Vektis declaration of a closed sheet.
TEST_P(SheetCommandsTest, TheRideMenuChangesTheCurrentRide)
{
    program.stubWindow(shell::WindowIds::Ritaanvraag);
    program.stubWindow(shell::WindowIds::VerwijderenRitopdracht, [this](const QVariant &ride) {
        // The deletion dialog cancels the ride with a reason.
        db().exec("update planning set pla_status = 'D' where pla_id = :p", {{":p", ride}});
        return QVariant(true);
    });
    const int sheet = addSheet(bus3, jansen, onDay(1, 8), kServiceEnded);
    const int other = addSheet(bus4, pietersen, onDay(1, 8), kServiceEnded);
    const int ride = addRide(onDay(1, 9), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1}, {"pla_bedrag", 10},
                                           {"pla_bedrag_1", 20}, {"pla_ophstraat", "Markt"}, {"pla_besstraat", "Station"}});
    const int distributed = addRide(onDay(1, 10), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1},
                                                   {"pla_distributie", 1}});
    const int routeA = addRide(onDay(1, 11), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1}, {"pla_route", 9},
                                              {"pla_van", 1}});
    const int routeB = addRide(onDay(1, 12), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1}, {"pla_route", 9},
                                              {"pla_van", 2}});
    const int routeElsewhere = addRide(onDay(1, 12), {{"pla_lsn", other}, {"pla_status", "V"}, {"pla_mut", 1}, {"pla_route", 9}});
    open();
    select(sheet, ride);

    give("Meterbedrag", {Button::No});
    EXPECT_EQ(lastMessage(), "Wenst u het meterbedrag over te nemen?");
    EXPECT_EQ(Decimal::fromVariant(rideValue(ride, "pla_bedrag")), Decimal::fromInt(10));
    give("Meterbedrag", {Button::Yes});
    EXPECT_EQ(Decimal::fromVariant(rideValue(ride, "pla_bedrag")), Decimal::fromInt(20));

    give("Rit afsluiten voor mutaties", {Button::Yes});
    EXPECT_TRUE(lastMessage().startsWith("Wenst u deze rit om te zetten naar afgehandeld?"));
    EXPECT_EQ(rideValue(ride, "pla_mut").toInt(), 0);
    EXPECT_EQ(logged(13, ride), 1);
    EXPECT_FALSE(offered("Meterbedrag")) << "a ride closed for changes keeps its amount";
    EXPECT_FALSE(offered("Rit afsluiten voor mutaties"));
    give("Rit heropenen voor mutatie", {Button::Yes});
    EXPECT_TRUE(lastMessage().startsWith("Wenst u deze rit om te zetten naar niet afgehandeld?"));
    EXPECT_EQ(rideValue(ride, "pla_mut").toInt(), 1);
    EXPECT_EQ(logged(9, ride), 1);

    // The copy stands on the sheet, the return ride waits for a vehicle; each is the ride opened
    // to be changed.
    const struct {
        const char *command, *question;
        int code;
        const char *pickup;
        bool onSheet;
    } copies[] = {
        {"Kopieer", "Wenst u een kopie aan te maken van de rit?", 28, "Markt", true},
        {"Retour", "Wenst u retour aan te maken van rit?", 29, "Station", false},
    };
    for (const auto &c : copies) {
        SCOPED_TRACE(c.command);
        select(sheet, ride);
        program.openedWindows.clear();
        give(QLatin1String(c.command), {Button::Yes});
        EXPECT_EQ(lastMessage(), QLatin1String(c.question));
        const int made = db().scalar("select tra_rit from transacties where tra_code = :k", {{":k", c.code}}).toInt();
        ASSERT_GT(made, ride);
        EXPECT_EQ(db().scalar("select tra_opmerking from transacties where tra_code = :k", {{":k", c.code}}).toString(),
                  QString::number(ride));
        EXPECT_EQ(rideValue(made, "pla_ophstraat").toString(), QLatin1String(c.pickup));
        EXPECT_EQ(rideValue(made, "pla_lsn").toInt(), c.onSheet ? sheet : 0);
        ASSERT_EQ(program.openedWindows.size(), 1);
        EXPECT_EQ(program.openedWindows.back(), (QPair<QString, QVariant>{"Ritaanvraag", made}));
        if (c.onSheet) {
            ASSERT_TRUE(screen->currentRide());
            EXPECT_EQ(screen->currentRide()->pla_id, made);
        }
    }

    // A distribution ride goes without a question; any other through the deletion dialog, and its
    // route with it when asked.
    select(sheet, distributed);
    program.prompts.messages.clear();
    give("Verwijderen rit");
    EXPECT_TRUE(program.prompts.messages.empty());
    EXPECT_FALSE(rideValue(distributed, "pla_id").isValid());
    select(sheet, routeA);
    program.openedWindows.clear();
    give("Verwijderen rit", {Button::Yes});
    EXPECT_EQ(program.openedWindows.back(), (QPair<QString, QVariant>{"VerwijderenRitopdracht", routeA}));
    EXPECT_EQ(lastMessage(), "Wenst u de volledige route te verwijderen?");
    for (int r : {routeA, routeB, routeElsewhere}) {
        EXPECT_EQ(rideValue(r, "pla_status").toString(), "D") << r;
        EXPECT_EQ(rideValue(r, "pla_mut").toInt(), 0) << r;
    }
    EXPECT_EQ(logged(3, routeA) + logged(3, routeB), 2);
    EXPECT_EQ(logged(3, routeElsewhere), 0) << "only the rides the sheet listed are logged";

    // A declared ride of a closed sheet is unlinked: the sheet is reopened, the ride open again.
    db().exec("update planning set pla_mut = 0, pla_vektis = 44 where pla_id = :p", {{":p", ride}});
    screen->refresh(sheet, ride);
    ASSERT_TRUE(offered("Ontkoppelen Vektis declaratie"));
    give("Ontkoppelen Vektis declaratie", {Button::Yes});
    EXPECT_EQ(lastMessage(), "Wenst u de Vektis declaratie te ontkoppelen?");
    EXPECT_EQ(rideValue(ride, "pla_vektis").toInt(), 44) << "the sheet is not closed";
    closeSheet(db(), sheet, company());
    give("Alle filters uitschakelen");
    select(sheet, ride);
    give("Ontkoppelen Vektis declaratie", {Button::Yes});
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), kServiceEnded);
    EXPECT_EQ(rideValue(ride, "pla_vektis").toInt(), 0);
    EXPECT_EQ(rideValue(ride, "pla_mut").toInt(), 1);
    EXPECT_EQ(logged(12, ride), 1);
}

// The material rides by hand open the ride request on the sheet: to the current ride's pickup, or
// from its destination.
TEST_P(SheetCommandsTest, AMaterialRideByHandStartsAtTheRide)
{
    program.stubWindow(shell::WindowIds::NieuweRitaanvraag);
    const int sheet = addSheet(bus3, jansen, onDay(1, 8), kServiceEnded);
    const int ride = addRide(onDay(1, 9), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1}, {"pla_ophstraat", "Markt"},
                                           {"pla_ophstad", "Houten"}, {"pla_besstraat", "Station"}, {"pla_beststad", "Utrecht"}});
    open();
    select(sheet, ride);
    const struct {
        const char *command, *filter, *street, *city;
    } cases[] = {
        {"Materiaalrit naar ophaaladres", ">", "pla_besstraat", "pla_beststad"},
        {"Materiaalrit vanuit bestemming", "<", "pla_ophstraat", "pla_ophstad"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        program.openedWindows.clear();
        give(QLatin1String(c.command));
        ASSERT_EQ(program.openedWindows.size(), 1);
        const QVariantMap v = program.openedWindows.back().second.toList().value(1).toMap();
        EXPECT_EQ(v.value("pla_lsn").toInt(), sheet);
        EXPECT_EQ(v.value("pla_wagen").toInt(), bus3);
        EXPECT_EQ(v.value("pla_chauffeur").toInt(), jansen);
        EXPECT_EQ(v.value("pla_status").toString(), "M");
        EXPECT_EQ(v.value("pla_filter").toString(), QLatin1String(c.filter));
        EXPECT_EQ(v.value("pla_tijdstip").toDateTime(), onDay(1, 9));
        const bool toPickup = QLatin1String(c.filter) == QLatin1String(">");
        EXPECT_EQ(v.value(QLatin1String(c.street)).toString(), toPickup ? "Markt" : "Station");
        EXPECT_EQ(v.value(QLatin1String(c.city)).toString(), toPickup ? "Houten" : "Utrecht");
    }
}

// The portal marks of a ride are set and cleared with a log row each; a break is made over a ride
// from its time to its arrival, and refused in Dutch when another workstation closed the ride
// meanwhile; the totals are read again for the current sheet, or for the whole list after the
// question.
TEST_P(SheetCommandsTest, RideMarksBreaksAndTheRecomputeOfTheList)
{
    const int sheet = addSheet(bus3, jansen, onDay(1, 8), kServiceEnded);
    const int other = addSheet(bus4, pietersen, onDay(1, 9), kServiceEnded);
    const int ride = addRide(onDay(1, 9), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1},
                                           {"pla_tijdstip_locatie", onDay(1, 9).addSecs(1500)}});
    const int closedMeanwhile = addRide(onDay(1, 11), {{"pla_lsn", sheet}, {"pla_status", "V"}, {"pla_mut", 1},
                                                       {"pla_tijdstip_locatie", onDay(1, 11).addSecs(900)}});
    open();
    select(sheet, ride);

    const struct {
        const char *command, *column, *value, *remark;
    } marks[] = {
        {"Uit de route halen plaatsen", "pla_chf_uit_route", "x", "Uit route plaatsen"},
        {"Uit de route halen verwijderen", "pla_chf_uit_route", "", "Uit route verwijderen"},
        {"Vandaag niet meereizen plaatsen", "pla_chf_niet_vandaag", "x", "Vandaag niet plaatsen"},
        {"Vandaag niet meereizen verwijderen", "pla_chf_niet_vandaag", "", "Vandaag niet verwijderen"},
    };
    for (const auto &m : marks) {
        SCOPED_TRACE(m.command);
        give(QLatin1String(m.command));
        EXPECT_EQ(rideValue(ride, m.column).toString(), QLatin1String(m.value));
        EXPECT_EQ(db().scalar("select count(*) from transacties where tra_code = 2 and tra_rit = :r and tra_opmerking = :o",
                              {{":r", ride}, {":o", QLatin1String(m.remark)}})
                      .toInt(),
                  1);
        ASSERT_TRUE(screen->currentRide());
        EXPECT_EQ(screen->currentRide()->pla_id, ride) << "the ride stays current";
    }

    const auto breaks = [&] {
        QList<QPair<QDateTime, QDateTime>> out;
        QSqlQuery q = db().exec("select pau_start, pau_einde from pauzes where pau_lsn_id = :s order by pau_start", {{":s", sheet}});
        while (q.next())
            out.append({q.value(0).toDateTime(), q.value(1).toDateTime()});
        return out;
    };
    give("PAUZE AANMAKEN VAN DEZE RIT");
    const QList<QPair<QDateTime, QDateTime>> made{{rideValue(ride, "pla_datumtijd").toDateTime(), onDay(1, 9).addSecs(1500)}};
    EXPECT_EQ(breaks(), made);
    for (int code : {45, 42})
        EXPECT_EQ(db().scalar("select count(*) from transacties where tra_code = :k and tra_ritstaat = :s", {{":k", code}, {":s", sheet}})
                      .toInt(),
                  1)
            << code;
    select(sheet, closedMeanwhile);
    db().exec("update planning set pla_mut = 0 where pla_id = :p", {{":p", closedMeanwhile}});
    give("PAUZE AANMAKEN VAN DEZE RIT");
    EXPECT_EQ(lastMessage(), QStringLiteral("Van rit %1 kan geen pauze gemaakt worden: de rit of de ritstaat is afgesloten.")
                                 .arg(closedMeanwhile));
    EXPECT_EQ(breaks(), made);

    // Another workstation priced a ride on each sheet without their totals.
    db().exec("update planning set pla_bedrag = 40 where pla_id = :p", {{":p", ride}});
    addRide(onDay(1, 10), {{"pla_lsn", other}, {"pla_status", "V"}, {"pla_mut", 1}, {"pla_bedrag", 15}});
    const auto total = [&](int lsn) { return Decimal::fromVariant(sheetValue(lsn, "lsn_bedrag_totaal")); };
    give("Herberekenen");
    EXPECT_EQ(total(sheet), Decimal::fromInt(40));
    EXPECT_EQ(total(other), Decimal());
    give("Herberekenen van de ritstaten", {Button::No});
    EXPECT_EQ(lastMessage(), "Alle ritstaten herberekenen?");
    EXPECT_EQ(total(other), Decimal());
    give("Herberekenen van de ritstaten", {Button::Yes});
    EXPECT_EQ(total(other), Decimal::fromInt(15));
    ASSERT_TRUE(screen->currentSheet());
    EXPECT_EQ(screen->currentSheet()->lsn_id, sheet) << "the sheet stays current";
}
