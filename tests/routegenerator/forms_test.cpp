// The route generator's windows, offscreen: from the menu command to a base route.
#include <routegenerator/frmImportRouteElementen.h>
#include <routegenerator/frmRouteOnderdelenOverzichtGenerator.h>
#include <routegenerator/frmRouteOverzichtGenerator.h>
#include <routegenerator/frmRoutesVerdelen.h>
#include <routegenerator/frmVoorplanningRapport.h>
#include <routegenerator/frmWagensVoorplanning.h>
#include <routegenerator/services.h>

#include <shell/services.h>

#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/ui/formkit.h>
#include <platform/xlsx.h>

#include <programfixture.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace routegenerator;
using platform::Button;

namespace generatorforms {

class GeneratorForms : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }
    int count(const QString &sql) { return db().scalar(sql).toInt(); }

    // A workbook of three travellers to one school and one far away.
    QString workbook()
    {
        const QString path = dir.filePath(QStringLiteral("vervoer.xlsx"));
        const QStringList columns{"iel_naam_reiziger", "iel_ophstraat", "iel_ophstad", "iel_oph_lat", "iel_oph_long", "iel_beststraat",
                                  "iel_beststad",      "iel_best_lat",  "iel_best_long", "iel_loper", "iel_type", "iel_type_tijd"};
        const QDateTime at(QDate(2026, 3, 2), QTime(8, 30));
        const QList<QVariantList> rows{{"Anna", "Dorpsstraat 1", "Zeist", 52.001, 5.0, "Schoolweg", "Utrecht", 52.1, 5.2, 1, 7, at},
                                       {"Bert", "Dorpsstraat 3", "Zeist", 52.002, 5.0, "Schoolweg", "Utrecht", 52.1, 5.2, 1, 7, at},
                                       {"Carla", "Heideweg 9", "Ede", 52.5, 4.5, "Schoolweg", "Utrecht", 52.1, 5.2, 1, 7, at}};
        EXPECT_EQ(platform::writeXlsx(path, {columns, rows, QStringLiteral("Vervoer")}), QString());
        return path;
    }

    // Route 1 of batch 5 on one virtual vehicle: Anna boards first, then Bert, both to the school.
    void twoTravellerRoute()
    {
        createVirtualVehicles(db(), company(), 5, {.count = 1, .position = {52.0, 5.0}});
        for (const auto &[name, instap] : {std::pair{"Anna", 1}, {"Bert", 2}})
            db().insert("insert into routeelementenimport (iel_bedrijf, iel_gebruiker, iel_routenummer, iel_wagen, iel_pla_instap,"
                        " iel_pla_uitstap, iel_naam_reiziger, iel_loper, iel_afstand_direct, iel_route_km, iel_oph_lat,"
                        " iel_oph_long, iel_best_lat, iel_best_long)"
                        " values (:c, 5, 1, 10000, :i, :u, :n, 1, 2, 10, 52.01, 5.01, 52.1, 5.2) returning iel_id",
                        {{":c", company()}, {":i", instap}, {":u", instap + 2}, {":n", QString::fromLatin1(name)}});
    }

    QTemporaryDir dir;
};

TEST_P(GeneratorForms, TheMenuOpensTheGeneratorOnTheUsersBatch)
{
    const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actSamenstellen"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->menu, "&Groepsvervoer > Route generator");
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    std::unique_ptr<QWidget> window(command->open(context));
    auto *generator = qobject_cast<TFImportRouteElementen *>(window.get());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->windowTitle(), "Kavri Zorvan route generator");
    EXPECT_EQ(generator->batch(), program.user());
    generator->Batchnummer->setText(QStringLiteral("geen"));
    EXPECT_EQ(generator->batch(), 0);
    EXPECT_EQ(generator->Omschrijving->text(), "geen");
}

TEST_P(GeneratorForms, AWorkbookIsImportedDistributedReviewedAndWrittenAsABaseRoute)
{
    TFImportRouteElementen generator(db(), company(), 12);
    generator.Importeren();
    EXPECT_EQ(program.prompts.lastText(), kNoSheet);

    generator.chooseWorkbook(workbook());
    ASSERT_TRUE(generator.ExcelVenster->isVisibleTo(&generator));
    EXPECT_EQ(generator.cb_sheet->currentText(), "Vervoer");
    generator.Zoekmethode->button(1)->setChecked(true); // the coordinates stand in the sheet
    generator.Importeren();
    EXPECT_EQ(count("select count(*) from routeelementenimport where iel_gebruiker = 12"), 3);
    EXPECT_EQ(generator.DBLookupComboBox2->findText("12"), 0);

    createVirtualVehicles(db(), company(), 12, {.count = 3, .position = {52.0, 5.0}});
    {
        TFWagensVoorplanning vehicles(db(), company(), 12);
        ASSERT_EQ(vehicles.Grid->rowCount(), 3);
        vehicles.Grid->setCurrentCell(2, 0);
        vehicles.ActiefNietActief();
        EXPECT_EQ(vehicles.Grid->item(2, 1)->text(), "Nee");
    }

    routeengine::EstimatedDistances road;
    {
        TFExcelImporteren run(db(), company(), 12);
        run.rouTijdsmarge->setValue(0);
        run.rouReistijd->setValue(0);
        run.rouMaxReistijdExtra->setText(QStringLiteral("anderhalf"));
        run.btn_openClick(&road);
        EXPECT_EQ(program.prompts.lastText(), "'anderhalf' is geen geldig getal voor de maximum extra reistijd");
        run.rouMaxReistijdExtra->setText(QStringLiteral("0.0"));
        run.rouChkExcel->setChecked(true);
        run.reportPath = dir.filePath(QStringLiteral("verdeling.xlsx"));
        run.btn_openClick(&road);
        EXPECT_TRUE(run.Memo1->toPlainText().contains("Route 1: wagen 10000 begint met rit")) << qPrintable(run.Memo1->toPlainText());
        EXPECT_EQ(run.result(), QDialog::Accepted);
    }
    // The workbook says which vehicle was left over.
    const std::optional<platform::Workbook> report = platform::readWorkbook(dir.filePath(QStringLiteral("verdeling.xlsx")));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->sheets.value(0).name, "Verdelingsrapport");
    EXPECT_EQ(report->sheets.value(0).columns.value(0), "Wagen:");
    EXPECT_EQ(report->sheets.value(0).columns.value(19), "Ongebruikte wagens:");
    // On every alighting line of the driving advice the direct figures are numbers and the
    // differences are formulas over the cells of that line, as Excel reads them.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),   // Debian's, with openpyxl
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl, sys\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for r in range(1, ws.max_row + 1):\n"
                                 "    d = ws.cell(r, 4).value\n"
                                 "    if isinstance(d, str) and d.endswith(' uit'):\n"
                                 "        print(r, *[type(ws.cell(r, c).value).__name__ for c in (9, 10)],"
                                 " ws.cell(r, 11).value, ws.cell(r, 12).value)\n"),
                  dir.filePath(QStringLiteral("verdeling.xlsx"))});
    ASSERT_TRUE(python.waitForFinished(60000));
    const QStringList advice = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(advice.size(), 3) << qPrintable(QString::fromUtf8(python.readAllStandardError()));
    for (const QString &line : advice) {
        const QStringList f = line.split(u' ');
        ASSERT_EQ(f.size(), 5) << qPrintable(line);
        EXPECT_TRUE(f[1] == "float" || f[1] == "int") << qPrintable(line);
        EXPECT_EQ(f[2], "int") << qPrintable(line);
        EXPECT_EQ(f[3], QStringLiteral("=G%1-I%1").arg(f[0])) << qPrintable(line);
        EXPECT_EQ(f[4], QStringLiteral("=H%1-J%1").arg(f[0])) << qPrintable(line);
    }

    TFRouteOverzichtGenerator review(db(), company(), 12);
    ASSERT_EQ(review.Routes->rowCount(), 1); // Carla rides alone and is not offered
    ASSERT_EQ(review.Elementen->rowCount(), 2);
    EXPECT_TRUE(review.Elementen->item(0, 0)->font().italic()); // no debtor yet

    // A location and debtors, then the base route.
    const int client = int(db().insert("insert into opdrachtgevers (opd_naam, opd_bdr_id) values ('Gemeente', :c) returning opd_id",
                                       {{":c", company()}}));
    db().insert("insert into locaties (sch_naam, sch_opd_id, sch_xmltag) values ('De Linde', :o, :c) returning sch_id",
                {{":o", client}, {":c", company()}});
    program.prompts.answers = {Button::Yes};
    review.chooseDirection(0);
    EXPECT_EQ(review.xRoutenaam->text(), "ROU-O-12-0");
    EXPECT_EQ(review.Standaardlocatie->currentText(), "De Linde");
    review.RoosterAanmaken();
    EXPECT_EQ(program.prompts.lastText(), kNotAllLinked);
    for (int r = 0; r < review.Elementen->rowCount(); ++r) {
        const int rei = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_actief) values (:c, 'Reiziger', 1) returning rei_id",
                                        {{":c", company()}}));
        linkDebtor(db(), company(), review.Elementen->item(r, 0)->data(Qt::UserRole).toInt(), rei, 0);
    }
    program.prompts.answers = {Button::Ok, Button::Yes};
    review.RoosterAanmaken();
    EXPECT_TRUE(program.prompts.contains(kRouteCreated));
    EXPECT_EQ(program.prompts.lastText(), "Wenst u de route te verwijderen uit de generator?");
    EXPECT_EQ(count("select count(*) from roosters where roo_omschrijving = 'ROU-O-12-0' and roo_actief = 0"), 1);
    // The weekdays' time is a time of day alone, not today's date at 09:00.
    EXPECT_EQ(db().scalar("select roo_ma_tijd from roosters where roo_omschrijving = 'ROU-O-12-0'").toDateTime(),
              QDateTime(QDate(1899, 12, 30), QTime(9, 0)));
    EXPECT_EQ(count("select count(*) from vervoer"), 2);
    EXPECT_EQ(review.Routes->rowCount(), 0); // taken out of the generator

    // Carla, left in the batch, in the Andes layout: a boarding and an alighting row.
    generator.Batchnummer->setText(QStringLiteral("12"));
    generator.AndesFormaat(dir.filePath(QStringLiteral("andes.xlsx")));
    const std::optional<platform::Workbook> andes = platform::readWorkbook(dir.filePath(QStringLiteral("andes.xlsx")));
    ASSERT_TRUE(andes);
    const platform::Worksheet &rows = andes->sheets.value(0);
    EXPECT_EQ(rows.columns.value(2), "Ritsoort");
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0].value(2), "Heenrit");
    EXPECT_EQ(rows.rows[0].value(4), "1");
    EXPECT_EQ(rows.rows[1].value(4), "0");
    EXPECT_EQ(rows.rows[1].value(7), "Heideweg 9 ");
    EXPECT_EQ(rows.rows[1].value(10), "Rolstoelbus"); // one walker

    TFRouteOnderdelenOverzichtGenerator elements(db(), company(), 12);
    ASSERT_EQ(elements.Grid->rowCount(), 1);
    EXPECT_EQ(elements.Grid->item(0, 7)->text(), "Carla");
    program.prompts.answers = {Button::Yes};
    elements.Verwijderen();
    EXPECT_EQ(elements.Grid->rowCount(), 0);
    EXPECT_FALSE(elements.btnVerwijder->isEnabled());
}

// "Route bekijken op de kaart": the company that shows routes as its map service's route image
// sees the route's waypoints; the other views are pages of the web and need the workstation online.
TEST_P(GeneratorForms, TheRouteMapShowsTheWaypointsOrTheWebPagesOnline)
{
    twoTravellerRoute();
    QStringList opened;
    for (const shell::WindowId id : {shell::WindowIds::Mapkaart, shell::WindowIds::RouteOptimalisering})
        shell::commandRegistry().addWindow({.id = id, .open = [&opened, id](QWidget *, const QVariant &) {
                                                opened << id.toString();
                                                return QVariant(true);
                                            }});
    TFImportRouteElementen generator(db(), company(), 5);
    generator.ActueleRouteKaarten();
    ASSERT_EQ(generator.RouteLijst->currentData().toInt(), 1);
    const auto mapService = [&](int google) {
        db().exec("update constanten set con_google_bing = :g where con_bdr_id = :c", {{":g", google}, {":c", company()}});
        program.switchCompany(company());
    };
    shell::Session &session = shell::session();
    const bool online = session.Zorvan.Online;

    mapService(1);
    session.Zorvan.Online = false;
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            shown = w->objectName() + u' ' + w->windowTitle();
            w->close();
        }
    });
    poll.start(20);
    generator.RouteBekijken();
    poll.stop();
    EXPECT_EQ(shown, "FBingRoute Overzicht route");
    EXPECT_TRUE(opened.isEmpty());

    mapService(0);
    generator.RouteBekijken();
    EXPECT_TRUE(opened.isEmpty()) << "offline the web pages are not shown";
    session.Zorvan.Online = true;
    generator.RouteBekijken();
    EXPECT_EQ(opened, QStringList{"RouteOptimalisering"});
    session.Zorvan.Online = online;
}

// The texts of every report previewed while it lives.
class PreviewRecorder {
public:
    PreviewRecorder()
    {
        m_before = platform::report::setPreviewHandler([this](platform::report::ReportRun &run, QWidget *) {
            QStringList texts;
            for (int i = 0; i < run.pageCount(); ++i)
                for (const platform::report::PageItem &item : run.page(i).items)
                    texts << item.text;
            previews << texts;
        });
    }
    ~PreviewRecorder() { platform::report::setPreviewHandler(m_before); }
    QList<QStringList> previews;

private:
    platform::report::PreviewHandler m_before;
};

TEST_P(GeneratorForms, TheTariffsTabCostsTheBatchAndStoresTheRouteCosts)
{
    twoTravellerRoute();
    PreviewRecorder recorder;
    {
        TFImportRouteElementen generator(db(), company(), 5);
        ASSERT_EQ(generator.PageControl->tabText(1), "Tarieven");
        EXPECT_EQ(generator.Analyse->text(), "Kosten analyse verwerken binnen Kavri Zorvan ");
        generator.BeladenKM->setValue(1.25);
        generator.Bus->setValue(50);
        generator.Lopers->setValue(2);
        generator.Analyse->setChecked(true);
        generator.Omschrijving->setText(QStringLiteral("Scholen west"));

        generator.ActueelProductieRapport();
        ASSERT_EQ(recorder.previews.size(), 1);
        EXPECT_TRUE(recorder.previews[0].contains("Scholen west"));
        EXPECT_TRUE(recorder.previews[0].contains("€ 33,25")); // half of 12.50 + 50.00 + 4.00
        EXPECT_TRUE(FVoorplanningRapport.isNull());
        EXPECT_EQ(platform::Decimal::fromVariant(db().scalar("select iel_kosten from routeelementenimport where iel_naam_reiziger = 'Anna'")),
                  platform::Decimal::fromCents(6650));

        // One route is printed from the route list, and the report window is kept for the next.
        EXPECT_FALSE(generator.btnRouteAfdrukken->isEnabled());
        generator.ActueleRouteKaarten();
        EXPECT_TRUE(generator.btnRouteAfdrukken->isEnabled());
        generator.btnRouteAfdrukken->click();
        ASSERT_EQ(recorder.previews.size(), 2);
        EXPECT_TRUE(recorder.previews[1].contains("Bert"));
        EXPECT_FALSE(FVoorplanningRapport.isNull());

        generator.RapportWagens();
        ASSERT_EQ(recorder.previews.size(), 3);
        EXPECT_TRUE(recorder.previews[2].contains("VIRT-001"));
        EXPECT_TRUE(recorder.previews[2].contains("Scholen west"));
    }
    // The tariffs come back with the next window, from the workstation's settings file.
    TFImportRouteElementen again(db(), company(), 5);
    EXPECT_DOUBLE_EQ(again.BeladenKM->value(), 1.25);
    EXPECT_DOUBLE_EQ(again.Bus->value(), 50);
    EXPECT_EQ(again.tarieven().pLopers, platform::Decimal::fromInt(2));
}

QAction *navigatorButton(QToolBar *bar, const char *hint)
{
    QAction *a = bar->findChild<QAction *>(QLatin1String(hint));
    EXPECT_NE(a, nullptr) << hint;
    return a;
}

TEST_P(GeneratorForms, SeatsAndAddressesAreTypedInTheVehicleList)
{
    createVirtualVehicles(db(), company(), 5, {.count = 2, .lopers = 8, .position = {52.0, 5.0}});
    TFWagensVoorplanning list(db(), company(), 5);
    list.geocode = [](const Address &a) { return a.stad == "Zeist" ? LatLong{52.09, 5.23} : LatLong{}; };
    for (const char *hint : {"Eerste record", "Vorig record", "Volgend record", "Laatste record", "Invoegen record", "Verwijderen record",
                             "Wijzigen record", "Opslaan gegevens", "Afbreken wijzigen", "Vernieuwen"})
        navigatorButton(list.Navigator, hint);
    EXPECT_FALSE(list.Grid->item(0, 1)->flags() & Qt::ItemIsEditable); // the active flag is switched, not typed
    EXPECT_TRUE(list.Grid->item(0, 2)->flags() & Qt::ItemIsEditable);

    // A wrong number refuses the row; cancelling brings back what is stored.
    list.Grid->setCurrentCell(1, 2);
    list.Grid->item(1, 2)->setText(QStringLiteral("zes"));
    EXPECT_TRUE(list.isEditing());
    EXPECT_FALSE(list.Opslaan());
    EXPECT_EQ(program.prompts.lastText(), kSeatsRefused);
    navigatorButton(list.Navigator, "Afbreken wijzigen")->trigger();
    EXPECT_EQ(list.Grid->item(1, 2)->text(), "8");

    list.Grid->item(1, 2)->setText(QStringLiteral("6"));
    list.Grid->item(1, 3)->setText(QStringLiteral("2"));
    navigatorButton(list.Navigator, "Opslaan gegevens")->trigger();
    EXPECT_FALSE(list.isEditing());
    EXPECT_EQ(count("select count(*) from wagenelementenimport where wil_alias = 'VIRT-002' and wil_lopers = 6 and wil_rollers = 2"), 1);

    // Moving to another row stores the edited one.
    list.Grid->setCurrentCell(0, 2);
    list.Grid->item(0, 2)->setText(QStringLiteral("7"));
    navigatorButton(list.Navigator, "Volgend record")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list.isEditing(); }));
    EXPECT_EQ(count("select wil_lopers from wagenelementenimport where wil_alias = 'VIRT-001'"), 7);
    EXPECT_EQ(list.Grid->currentRow(), 1);

    // A new vehicle needs a start address that can be located.
    navigatorButton(list.Navigator, "Invoegen record")->trigger();
    ASSERT_EQ(list.Grid->rowCount(), 3);
    list.Grid->item(2, 5)->setText(QStringLiteral("Slotlaan"));
    list.Grid->item(2, 8)->setText(QStringLiteral("Nergens"));
    EXPECT_FALSE(list.Opslaan());
    EXPECT_EQ(program.prompts.lastText(), kVehicleNotLocated);
    list.Grid->item(2, 8)->setText(QStringLiteral("Zeist"));
    EXPECT_TRUE(list.Opslaan());
    EXPECT_EQ(count("select count(*) from wagenelementenimport where wil_alias = 'VIRT-003' and wil_nummer = 10002"
                    " and wil_stad = 'Zeist' and wil_latitude > 52"),
              1);

    const int before = count("select count(*) from wagenelementenimport");
    list.Grid->setCurrentCell(0, 0);
    navigatorButton(list.Navigator, "Verwijderen record")->trigger();
    EXPECT_EQ(count("select count(*) from wagenelementenimport"), before - 1);
    EXPECT_EQ(list.Grid->rowCount(), 2);
}

TEST_P(GeneratorForms, TheRouteReviewsNavigatorStoresTheDeviatingLocationOnPost)
{
    createVirtualVehicles(db(), company(), 5, {.count = 1, .position = {52.0, 5.0}});
    for (const auto &[name, instap] : {std::pair{"Anna", 1}, {"Bert", 2}})
        db().insert("insert into routeelementenimport (iel_bedrijf, iel_gebruiker, iel_routenummer, iel_wagen, iel_pla_instap,"
                    " iel_naam_reiziger) values (:c, 5, 3, 10000, :i, :n) returning iel_id",
                    {{":c", company()}, {":i", instap}, {":n", QString::fromLatin1(name)}});
    const int client = int(db().insert("insert into opdrachtgevers (opd_naam, opd_bdr_id) values ('Gemeente', :c) returning opd_id",
                                       {{":c", company()}}));
    const int school = int(db().insert("insert into locaties (sch_naam, sch_opd_id, sch_xmltag) values ('De Linde', :o, :c) returning sch_id",
                                       {{":o", client}, {":c", company()}}));

    TFRouteOverzichtGenerator review(db(), company(), 5);
    for (const char *hint : {"Invoegen record", "Verwijderen record", "Wijzigen record", "Opslaan gegevens", "Afbreken wijzigen", "Vernieuwen"})
        navigatorButton(review.Navigator, hint);
    ASSERT_EQ(review.Elementen->rowCount(), 2);
    const int index = review.AfwijkendeLocatie->findData(school);
    ASSERT_GT(index, 0);
    const auto chooseSchool = [&] {
        review.AfwijkendeLocatie->setCurrentIndex(index);
        emit review.AfwijkendeLocatie->activated(index);
    };
    const QString anna = "select iel_locatie_id from routeelementenimport where iel_naam_reiziger = 'Anna'";

    chooseSchool();
    EXPECT_TRUE(review.isEditing());
    EXPECT_EQ(count(anna), 0); // not stored before the post
    navigatorButton(review.Navigator, "Afbreken wijzigen")->trigger();
    EXPECT_EQ(review.AfwijkendeLocatie->currentIndex(), 0);
    EXPECT_EQ(count(anna), 0);

    chooseSchool();
    navigatorButton(review.Navigator, "Opslaan gegevens")->trigger();
    EXPECT_EQ(count(anna), school);

    // Every second linked element on cream; one without a debtor in silver on white.
    linkDebtor(db(), company(), review.Elementen->item(1, 0)->data(Qt::UserRole).toInt(), 4711, 0);
    navigatorButton(review.Navigator, "Vernieuwen")->trigger();
    EXPECT_EQ(review.Elementen->item(1, 0)->background().color(), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_EQ(review.Elementen->item(0, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(review.Elementen->item(0, 0)->foreground().color(), QColor(0xC0, 0xC0, 0xC0));

    // An element added to the route; deleting asks nothing.
    navigatorButton(review.Navigator, "Invoegen record")->trigger();
    chooseSchool();
    navigatorButton(review.Navigator, "Opslaan gegevens")->trigger();
    EXPECT_EQ(review.Elementen->rowCount(), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from routeelementenimport where iel_routenummer = 3 and iel_wagen = 10000"
                                   " and iel_gebruiker = 5 and iel_locatie_id = %1").arg(school)),
              2);
    const int prompts = int(program.prompts.messages.size());
    review.Elementen->setCurrentCell(0, 0);
    navigatorButton(review.Navigator, "Verwijderen record")->trigger();
    EXPECT_EQ(int(program.prompts.messages.size()), prompts);
    EXPECT_EQ(count("select count(*) from routeelementenimport where iel_routenummer = 3"), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, GeneratorForms, testsupport::engines(), testsupport::engineName);

} // namespace generatorforms
