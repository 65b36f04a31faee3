#include "tripsheetfixture.h"

#include <timeregistration/frmAnalyseTijden.h>
#include <timeregistration/frmTijdsverantwoording.h>
#include <timeregistration/reports.h>

#include <report/reporttest.h>

#include <shell/services.h>

#include <platform/report/layout.h>
#include <platform/report/render.h>
#include <platform/report/run.h>

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace timeregistration;

class TimeRegistrationFormsTest : public TripSheetTest {
protected:
    int wag = 0, jansen = 0, bakker = 0;
    void SetUp() override
    {
        wag = addVehicle(3);
        jansen = addDriver(10, QStringLiteral("Jansen"));
        bakker = addDriver(11, QStringLiteral("Bakker"));
        db().exec(QStringLiteral("update chauffeurs set chf_loonkost = 12, chf_salarisnummer = 'S-10' where chf_id = :d"),
                  {{":d", jansen}});
    }
    int stamp(int lsn) { return sheetValue(lsn, "lsn_tijd_stempel").toInt(); }
    static QSet<int> listed(const TFTijdsverantwoording &form)
    {
        const QList<int> ids = form.listedSheets();
        return QSet<int>(ids.begin(), ids.end());
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, TimeRegistrationFormsTest, testsupport::engines(), testsupport::engineName);

TEST_P(TimeRegistrationFormsTest, TheScreenOpensFromItsMenuCommand)
{
    const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actTijdsverantwoording"));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->menu, QStringLiteral("&Diensten"));
    EXPECT_EQ(command->caption, QStringLiteral("Verloning"));
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    std::unique_ptr<QWidget> form(command->open(context));
    ASSERT_TRUE(form);
    EXPECT_EQ(form.get(), FTijdsverantwoording.data());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Verloning"));
}

// A month of sheets: listed by the tabs and filters, approved as a period, exported and reported.
TEST_P(TimeRegistrationFormsTest, AMonthIsApprovedExportedAndReported)
{
    const int a = addEndedSheet(wag, jansen, at("2026-03-03 08:00"), at("2026-03-03 16:15"), 30);
    db().exec(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:id, :s, :e)"),
              {{":id", a}, {":s", at("2026-03-03 12:00")}, {":e", at("2026-03-03 12:30")}});
    const int b = addEndedSheet(wag, bakker, at("2026-03-04 07:00"), at("2026-03-04 12:00"), 0);
    const int april = addEndedSheet(wag, jansen, at("2026-04-01 08:00"), at("2026-04-01 09:00"), 0);
    const int running = tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", bakker},
                                                       {"lsn_aanvang", at("2026-03-20 08:00")}, {"lsn_status", 0},
                                                       {"lsn_actie", "B"}});

    TFTijdsverantwoording form(db(), company());
    form.choosePeriod(2026, 3);
    EXPECT_EQ(listed(form), (QSet<int>{a, b, running}));
    ASSERT_TRUE(form.selectSheet(running));
    EXPECT_FALSE(form.BtnMaakDefinitief->isEnabled());
    EXPECT_TRUE(form.BtnEindeDienst->isEnabled());
    ASSERT_TRUE(form.selectSheet(a));
    EXPECT_TRUE(form.BtnMaakDefinitief->isEnabled());
    EXPECT_TRUE(form.PanelTijden->isEnabled());

    program.prompts.answers = {platform::Button::Yes};
    form.PeriodeAfstempelenClick();
    EXPECT_EQ(program.prompts.messages.front().text, QStringLiteral("Wenst u de volledige periode af te sluiten?"));
    EXPECT_EQ(stamp(a), 0);
    EXPECT_EQ(stamp(b), 0);
    EXPECT_EQ(stamp(running), 1);
    EXPECT_EQ(stamp(april), 1);
    // The open filter of the start leaves only the running service in the list.
    EXPECT_EQ(form.listedSheets(), QList<int>{running});
    form.filterApproved();
    EXPECT_EQ(listed(form), (QSet<int>{a, b}));
    ASSERT_TRUE(form.selectSheet(a));
    EXPECT_FALSE(form.PanelTijden->isEnabled());
    const auto cellColour = [&](const QString &title) {
        for (int c = 0; c < form.DBGrid1->columnCount(); ++c)
            if (form.DBGrid1->horizontalHeaderItem(c)->text() == title)
                return form.DBGrid1->item(form.DBGrid1->currentRow(), c)->background().color();
        return QColor();
    };
    EXPECT_EQ(cellColour(QStringLiteral("Online")), QColor(0, 0xFF, 0));   // published and approved
    EXPECT_EQ(cellColour(QStringLiteral("Status")), QColor(0, 0xFF, 0));
    EXPECT_TRUE(form.PeriodeAfgeloten->isVisibleTo(&form));   // no booking period: it counts as closed
    EXPECT_FALSE(form.BtnHeropenen->isEnabled());

    const QString file = QDir(program.folder()).filePath(QStringLiteral("verloning.csv"));
    program.prompts.fileAnswers = {file};
    form.ExporterenClick();
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);   // header, three sheets of March and the empty rest after the last CR LF
    EXPECT_TRUE(lines[1].startsWith("1;10;\"S-10\";\"Jansen\";2026-03-03 08:00;2026-03-03 16:15;2026;3;3;1;"));
    EXPECT_TRUE(lines[1].endsWith(";0,00;8,25;0,50;7,75;12,00;93,00;0,00;0,00;0,00\r"));

    platform::report::ReportRun run(hourReportLayout(db()), db(), [&](platform::report::DatasetParameters &d) {
        fillHourReport(d, company(), 2026, 3, 1, 99999);
    });
    const QString pdf = QDir(program.folder()).filePath(QStringLiteral("uren.pdf"));
    platform::report::writePdf(run, pdf);
    const QString text = reporttest::pdfPages(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Tijdsverantwoordingsrapport")));
    EXPECT_TRUE(text.contains(QStringLiteral("Salarisnummer: S-10")));
    EXPECT_TRUE(text.contains(QStringLiteral("07:45")));          // 8 h 15 less the break
    EXPECT_TRUE(text.contains(QStringLiteral("Gewerkt: 8,15")));  // 495 minutes as hours.minutes
    EXPECT_TRUE(text.contains(QStringLiteral("Gewerkt: 13,15")));  // both drivers
    EXPECT_FALSE(text.contains(QStringLiteral("01-04-2026")));
}

TEST_P(TimeRegistrationFormsTest, DeletingASheetTakesItsBreaksAndRidesLinkAlong)
{
    const int lsn = addEndedSheet(wag, jansen, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    db().exec(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:id, :a, :e)"),
              {{":id", lsn}, {":a", at("2026-03-03 12:00")}, {":e", at("2026-03-03 12:30")}});
    TFTijdsverantwoording form(db(), company());
    form.choosePeriod(2026, 3);
    ASSERT_TRUE(form.selectSheet(lsn));
    program.prompts.answers = {platform::Button::No};
    QTest::keyClick(form.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Ritstaat en tijdsverantwoording verwijderen?"));
    EXPECT_TRUE(sheetValue(lsn, "lsn_id").isValid());
    program.prompts.answers = {platform::Button::Yes};
    form.deleteSheetClick();
    EXPECT_FALSE(sheetValue(lsn, "lsn_id").isValid());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from pauzes where pau_lsn_id = :id"), {{":id", lsn}}).toInt(), 0);
    EXPECT_TRUE(form.listedSheets().isEmpty());
}

// A closed sheet is booked work: its time registration's delete key takes nothing.
TEST_P(TimeRegistrationFormsTest, AClosedSheetIsNotDeleted)
{
    const int lsn = addEndedSheet(wag, jansen, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    const int ride = addRide(at("2026-03-03 09:00"), {{"pla_lsn", lsn}, {"pla_status", "V"}});
    tripsheets::closeSheet(db(), lsn, company());
    TFTijdsverantwoording form(db(), company());
    form.choosePeriod(2026, 3);
    ASSERT_TRUE(form.selectSheet(lsn));
    program.prompts.answers = {platform::Button::Yes};
    form.deleteSheetClick();
    EXPECT_EQ(program.prompts.lastText(), tripsheets::sheetNotDeletable(lsn));
    EXPECT_TRUE(sheetValue(lsn, "lsn_id").isValid());
    EXPECT_TRUE(rideValue(ride, "pla_id").isValid());
}

TEST_P(TimeRegistrationFormsTest, ChangingTimesKeepsBreaksInsideAndWarnsForMup)
{
    db().exec(QStringLiteral("update chauffeurs set chf_type_contract = 2 where chf_id = :d"), {{":d", jansen}});
    const int lsn = addEndedSheet(wag, jansen, at("2026-03-03 08:00"), at("2026-03-03 16:00"));
    TFTijdsverantwoording form(db(), company());
    form.choosePeriod(2026, 3);
    ASSERT_TRUE(form.selectSheet(lsn));

    form.addBreakClick();
    ASSERT_EQ(form.DBGrid2->rowCount(), 1);
    form.DBGrid2->selectRow(0);
    form.EdtPauzeStart->setDateTime(at("2026-03-03 07:30"));
    form.EdtPauzeEinde->setDateTime(at("2026-03-03 08:20"));
    form.saveBreakClick();
    EXPECT_EQ(db().scalar(QStringLiteral("select pau_start from pauzes where pau_lsn_id = :id"), {{":id", lsn}}).toDateTime(),
              at("2026-03-03 08:00"));
    EXPECT_EQ(sheetValue(lsn, "lsn_pauze").toInt(), 20);

    form.EdtAanvang->setDateTime(at("2026-03-03 08:00"));
    form.EdtEinde->setDateTime(at("2026-03-03 10:59"));
    form.saveSheet();
    EXPECT_EQ(program.prompts.lastText(), kMupWarning);
    EXPECT_EQ(sheetValue(lsn, "lsn_einde").toDateTime(), at("2026-03-03 10:59"));   // warned, and saved
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from transacties where tra_ritstaat = :id and tra_code = 45"),
                          {{":id", lsn}}).toInt(), 3);   // the new break, its times and the service
}

TEST_P(TimeRegistrationFormsTest, AnalysisFromTheScreenShowsAndStoresTheResult)
{
    const int lsn = addEndedSheet(wag, jansen, at("2026-03-03 08:00"), at("2026-03-03 16:30"));
    addRide(at("2026-03-03 09:00"), {{"pla_lsn", lsn}, {"pla_status", "V"}, {"pla_lopers", 1}, {"pla_bedrag", 30},
                                     {"pla_tijdstip_locatie", at("2026-03-03 09:30")}});
    TFAnalyseTijden form(db(), company());
    form.Ritstaat = lsn;
    form.TheoretischeAnalyseClick();
    EXPECT_EQ(form.values.value(QStringLiteral("Beladen tijd:"))->text(), QStringLiteral("00:30"));
    EXPECT_EQ(form.values.value(QStringLiteral("Opbrengst per beladen uur:"))->text(), QStringLiteral("60,00"));
    EXPECT_EQ(form.Werktijd->item(10, 1)->text(), QStringLiteral("B"));   // 09:00
    EXPECT_EQ(sheetValue(lsn, "lsn_ana").toInt(), 1);

    // The period walk of the screen analyses every listed sheet.
    TFTijdsverantwoording screen(db(), company());
    screen.choosePeriod(2026, 3);
    db().exec(QStringLiteral("update ritstaten set lsn_ana = 0"));
    program.prompts.answers = {platform::Button::Yes};
    screen.PeriodeAnalyse(1);
    EXPECT_EQ(sheetValue(lsn, "lsn_ana").toInt(), 1);
    // The trip-sheet screen's period walk analyses one sheet by id, without a window; another
    // company's sheet is not analysed.
    db().exec(QStringLiteral("update ritstaten set lsn_ana = 0"));
    EXPECT_TRUE(shell::openWindow(shell::WindowIds::AnalyseTijdenPeriode, QString(), nullptr, QVariantList{lsn, 1, false}).toBool());
    EXPECT_EQ(sheetValue(lsn, "lsn_ana").toInt(), 1);
    db().exec(QStringLiteral("update ritstaten set lsn_bdr_id = :c, lsn_ana = 0 where lsn_id = :l"), {{":c", company() + 1}, {":l", lsn}});
    EXPECT_FALSE(shell::openWindow(shell::WindowIds::AnalyseTijdenPeriode, QString(), nullptr, QVariantList{lsn, 1, true}).toBool());
    EXPECT_EQ(sheetValue(lsn, "lsn_ana").toInt(), 0);
    db().exec(QStringLiteral("update ritstaten set lsn_bdr_id = :c where lsn_id = :l"), {{":c", company()}, {":l", lsn}});
    EXPECT_TRUE(shell::openWindow(shell::WindowIds::AnalyseTijdenPeriode, QString(), nullptr, QVariantList{lsn, 1, true}).toBool());

    const QString pdf = QDir(program.folder()).filePath(QStringLiteral("analyse.pdf"));
    const ListQuery byIds = analysisReportQueryOf(company(), {lsn}, db().dialect());
    EXPECT_EQ(db().exec(byIds.sql, byIds.binds).next(), true);   // the overview other screens open for their sheets
    const ListQuery q = analysisReportQuery(screen.listState(), company(), db().dialect());
    platform::report::ReportRun run(analysisOverviewLayout(q), db(), [&](platform::report::DatasetParameters &d) {
        for (auto it = q.binds.begin(); it != q.binds.end(); ++it)
            d.setParameter(it.key().mid(1), it.value());
    });
    platform::report::writePdf(run, pdf);
    const QString text = reporttest::pdfPages(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Analyse uitgevoerd")));
    EXPECT_TRUE(text.contains(QStringLiteral("08:30")));   // the service minutes as a time of day
}

// Each look-up of the screen says what to type above its list.
TEST_P(TimeRegistrationFormsTest, TheLookUpsShowTheirPrompt)
{
    const int lsn = addEndedSheet(wag, jansen, at("2026-03-03 08:00"), at("2026-03-03 16:30"));
    db().exec(QStringLiteral("insert into uurroosters (uur_chf_id, uur_bdr_id, uur_aanvang, uur_einde, uur_onderwerp)"
                             " values (:d, :c, :a, :e, 'Vroege dienst')"),
              {{":d", jansen}, {":c", company()}, {":a", at("2026-03-03 07:00")}, {":e", at("2026-03-03 15:00")}});
    TFTijdsverantwoording form(db(), company());
    form.choosePeriod(2026, 3);
    ASSERT_TRUE(form.selectSheet(lsn));
    const struct { std::function<void()> ask; const char *caption, *prompt; } cases[] = {
        {[&] { form.filterSubcentral(); }, "Zoeken op subcentrale", "Voer de naam in"},
        {[&] { form.searchVehicle(); }, "Zoeken wagennummer", "Voer het nummer in"},
        {[&] { form.searchDriverName(); }, "Zoeken chauffeur", "Voer de naam in"},
        {[&] { form.searchDriverNumber(); }, "Zoeken chauffeursnummer", "Voer het nummer in"},
        {[&] { form.RoosterTijdenClick(); }, "Zoeken roostertijden", "Zoek dienstrooster"},
    };
    for (const auto &c : cases) {
        program.prompts.items.clear();
        c.ask();
        ASSERT_EQ(program.prompts.items.size(), 1u) << c.caption;
        EXPECT_EQ(program.prompts.items.front().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(program.prompts.items.front().prompt, QString::fromUtf8(c.prompt)) << c.caption;
    }
}

// The sheet's windows of the trip-sheet part open from the screen's menus.
TEST_P(TimeRegistrationFormsTest, TheSheetsTripSheetWindowsOpenFromTheMenus)
{
    const int lsn = addEndedSheet(wag, jansen, at("2026-03-03 08:00"), at("2026-03-03 16:30"));
    TFTijdsverantwoording screen(db(), company());
    screen.choosePeriod(2026, 3);
    ASSERT_TRUE(screen.selectSheet(lsn));
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    closer.start(10);
    const struct { const char *action, *form; } cases[] = {
        {"Extra activiteiten", "tripsheets::TFExtraActiviteiten"},
        {"Toelichtingen ritstaat", "tripsheets::TFRitstaatToelichtingen"},
        {"Transacties van de tijdsverantwoording", "tripsheets::TFTransactiesPerRitstaat"},
        {"Gewerkte uren per maand", "tripsheets::TFGrafiefPerMaand"},
    };
    for (const auto &c : cases) {
        shown.clear();
        QAction *action = nullptr;
        for (QAction *a : screen.findChildren<QAction *>())
            if (a->text() == QLatin1String(c.action))
                action = a;
        ASSERT_TRUE(action) << c.action;
        action->trigger();
        EXPECT_EQ(shown, QStringList{QLatin1String(c.form)}) << c.action;
    }
    EXPECT_EQ(shell::session().handOver.TransactiesRitstaat, lsn);
}
