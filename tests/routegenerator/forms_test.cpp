// The route generator's windows, offscreen: from the menu command to a base route.
#include <routegenerator/frmImportRouteElementen.h>
#include <routegenerator/frmRouteOnderdelenOverzichtGenerator.h>
#include <routegenerator/frmRouteOverzichtGenerator.h>
#include <routegenerator/frmRoutesVerdelen.h>
#include <routegenerator/frmWagensVoorplanning.h>
#include <routegenerator/services.h>

#include <shell/services.h>

#include <platform/prompts.h>
#include <platform/xlsx.h>

#include <programfixture.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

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

    QTemporaryDir dir;
};

TEST_P(GeneratorForms, TheMenuOpensTheGeneratorOnTheUsersBatch)
{
    const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actSamenstellen"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->menu, "&Groepsvervoer > Route generator");
    EXPECT_FALSE(command->planned);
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
    EXPECT_EQ(rows.rows[1].value(10), "Bus");

    TFRouteOnderdelenOverzichtGenerator elements(db(), company(), 12);
    ASSERT_EQ(elements.Grid->rowCount(), 1);
    EXPECT_EQ(elements.Grid->item(0, 7)->text(), "Carla");
    program.prompts.answers = {Button::Yes};
    elements.Verwijderen();
    EXPECT_EQ(elements.Grid->rowCount(), 0);
    EXPECT_FALSE(elements.btnVerwijder->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, GeneratorForms, testsupport::engines(), testsupport::engineName);

} // namespace generatorforms
