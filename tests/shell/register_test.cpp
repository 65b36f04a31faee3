#include <report/reporttest.h>

#include <shell/reports/frmStandaardrapporten.h>
#include <shell/reports/reportregister.h>
#include <shell/reports/reports.h>

#include <platform/prompts.h>
#include <platform/report/frmPreview.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Engine;
using platform::PromptRecorder;
using shell::ReportContext;
using shell::ReportRow;

TEST(StandardLayoutNames, GroupAndDescriptionComeFromTheFileName)
{
    struct Case {
        const char *name;
        int soort;          // 0: not a standard layout
        const char *description;
    };
    const Case cases[] = {
        {"zrv_exp_Omzet_per_maand", 11, "Omzet per maand"},
        {"ZRV_REI_Adressen", 1, "Adressen"},
        {"zrv-lev_Leveranciers", 15, "Leveranciers"},   // the fourth character may be anything
        {"zrv_xyz_Iets", 10, "Iets"},                   // unknown code: "Overige rapporten"
        {"zrv_koe_", 14, ""},
        {"zrv_exp-Omzet", 0, ""},                       // no "_" as eighth character
        {"zrv_ex", 0, ""},
        {"Factuur", 0, ""},
        {"azrv_exp_x", 0, ""},
    };
    for (const Case &c : cases) {
        const auto parsed = shell::parseStandardLayoutName(QString::fromLatin1(c.name));
        EXPECT_EQ(parsed.has_value(), c.soort != 0) << c.name;
        if (parsed) {
            EXPECT_EQ(parsed->rap_soort, c.soort) << c.name;
            EXPECT_EQ(parsed->description, QString::fromLatin1(c.description)) << c.name;
        }
    }
    EXPECT_EQ(shell::pdfReportCaption(QStringLiteral("zrv_pdf_Omzet_per_maand.pdf")), QStringLiteral("Omzet per maand"));
}

class RegisterTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = testsupport::openProgramDatabase(GetParam(), dir.path());
    PromptRecorder boxes;
    QString rapporten;

    void SetUp() override
    {
        reporttest::makeFixture(db);
        rapporten = dir.filePath(QStringLiteral("Rapporten"));
        QDir(rapporten).mkpath(QStringLiteral("PDF"));
    }

    ReportContext context(int company = 1)
    {
        ReportContext c;
        c.db = &db;
        c.programFolder = dir.path();
        c.StandaardBedrijf = company;
        return c;
    }

    QString touch(const QString &relative) { return reporttest::writeFile(dir.path(), relative, QStringLiteral("x")); }

    QStringList descriptions(int company)
    {
        QStringList out;
        for (const ReportRow &r : shell::reportRows(db, company))
            out << QStringLiteral("%1|%2").arg(r.rap_omschrijving).arg(r.rap_soort);
        return out;
    }
};

TEST_P(RegisterTest, ImportAddsStandardLayoutsOnceAndCanRemoveTheEarlierImport)
{
    touch(QStringLiteral("Rapporten/zrv_exp_Omzet_per_maand.qr3"));
    touch(QStringLiteral("Rapporten/ZRV_rei_Adressen.QR3"));
    touch(QStringLiteral("Rapporten/Factuur.qr3"));       // not a standard layout
    touch(QStringLiteral("Rapporten/zrv_pla_Lijst.txt"));  // not a layout
    // Another company already has the addresses layout: no second row for the same path.
    shell::insertReport(db, ReportRow{0, QStringLiteral("Adressen (2)"), QDir(rapporten).filePath(QStringLiteral("ZRV_rei_Adressen.QR3")), 2, 1});
    shell::insertReport(db, ReportRow{0, QStringLiteral("Eigen"), QStringLiteral("/elders/eigen.qr3"), 1, 10});
    shell::insertReport(db, ReportRow{0, QStringLiteral("Oud standaard"), QStringLiteral("/oud/zrv_his_Oud.qr3"), 1, 7});

    EXPECT_EQ(shell::importStandardLayouts(db, 1, rapporten, false), 1);
    EXPECT_EQ(shell::importStandardLayouts(db, 1, rapporten, false), 0);
    EXPECT_EQ(descriptions(1), (QStringList{QStringLiteral("Eigen|10"), QStringLiteral("Omzet per maand|11"), QStringLiteral("Oud standaard|7")}));

    // Removing first clears the company's earlier standard layouts; own layouts and other companies stay.
    EXPECT_EQ(shell::importStandardLayouts(db, 1, rapporten, true), 1);
    EXPECT_EQ(descriptions(1), (QStringList{QStringLiteral("Eigen|10"), QStringLiteral("Omzet per maand|11")}));
    EXPECT_EQ(descriptions(2), (QStringList{QStringLiteral("Adressen (2)|1")}));
}

TEST_P(RegisterTest, MenuIsBuiltFromThePdfFolderAndTheRegister)
{
    touch(QStringLiteral("Rapporten/PDF/zrv_pdf_Omzet_per_maand.pdf"));
    touch(QStringLiteral("Rapporten/PDF/andere.pdf"));
    const QString layout = reporttest::writeFile(rapporten, QStringLiteral("lijst.qr3"),
                                                 QStringLiteral("<report title=\"Lijst\"><band kind=\"title\" height=\"5\"/></report>"));
    const int wagens = shell::insertReport(db, ReportRow{0, QStringLiteral("Wagenlijst"), layout, 1, 3});
    shell::insertReport(db, ReportRow{0, QStringLiteral("Verwijderd"), QDir(rapporten).filePath(QStringLiteral("weg.qr3")), 1, 4});
    shell::insertReport(db, ReportRow{0, QStringLiteral("Buiten de groepen"), layout, 1, 16});
    shell::insertReport(db, ReportRow{0, QStringLiteral("Ander bedrijf"), layout, 2, 1});

    QWidget window;
    QMenu *menu = shell::createReportsMenu(&window);
    EXPECT_EQ(menu->title(), QStringLiteral("Rapporte&n"));
    ASSERT_EQ(menu->actions().size(), 16);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Debiteuren"));
    EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("PDF"));
    ASSERT_TRUE(shell::RapportenMenu(menu, [&] { return context(); }));

    QStringList visible;
    for (QAction *a : menu->actions())
        if (a->isVisible())
            visible << a->text();
    EXPECT_EQ(visible, (QStringList{QStringLiteral("Wagens"), QStringLiteral("PDF")}));

    QMenu *pdf = shell::reportSubmenu(menu, 0);
    ASSERT_EQ(pdf->actions().size(), 1);
    EXPECT_EQ(pdf->actions()[0]->text(), QStringLiteral("Omzet per maand"));
    EXPECT_EQ(pdf->actions()[0]->data().toInt(), 0);
    EXPECT_EQ(pdf->actions()[0]->toolTip(), QDir(rapporten).filePath(QStringLiteral("PDF/zrv_pdf_Omzet_per_maand.pdf")));

    QMenu *wagenMenu = shell::reportSubmenu(menu, 3);
    ASSERT_EQ(wagenMenu->actions().size(), 1);
    QAction *item = wagenMenu->actions()[0];
    EXPECT_EQ(item->text(), QStringLiteral("Wagenlijst"));
    EXPECT_EQ(item->data().toInt(), wagens);
    EXPECT_EQ(item->toolTip(), QStringLiteral("Rapport afdrukken"));
    EXPECT_TRUE(shell::reportSubmenu(menu, 4)->actions().isEmpty());   // its file is gone

    // The items do what they say: a layout previews, a PDF opens (or says why not).
    QString previewed;
    const auto previous = platform::report::setPreviewHandler(
        [&](platform::report::ReportRun &run, QWidget *) { previewed = run.layout().title; });
    item->trigger();
    EXPECT_EQ(previewed, QStringLiteral("Lijst"));
    platform::report::setPreviewHandler(previous);
    QString opened;
    const auto previousOpener = shell::setDocumentOpener([&](const QString &path) {
        opened = path;
        return 2;
    });
    pdf->actions()[0]->trigger();
    EXPECT_EQ(opened, pdf->actions()[0]->toolTip());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, QStringLiteral("Kan het bestand niet openen, fout: 2"));
    EXPECT_EQ(boxes.messages[0].caption, QStringLiteral("Foutmelding"));
    shell::setDocumentOpener(previousOpener);

    // Rebuilding for another company empties what the first one had.
    ASSERT_TRUE(shell::RapportenMenu(menu, [&] { return context(2); }));
    EXPECT_FALSE(wagenMenu->menuAction()->isVisible());
    EXPECT_TRUE(wagenMenu->actions().isEmpty());
    EXPECT_EQ(shell::reportSubmenu(menu, 1)->actions().size(), 1);
}

TEST_P(RegisterTest, WindowImportsAfterItsQuestionsAndAlwaysRebuildsTheMenu)
{
    touch(QStringLiteral("Rapporten/zrv_wag_Wagenpark.qr3"));
    int rebuilt = 0;
    shell::TFStandaardrapporten window([&] { return context(); }, [&] { ++rebuilt; });
    boxes.fileAnswers = {rapporten};
    boxes.answers = {platform::Button::No};
    window.Importeren();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(window.rows().isEmpty());
    EXPECT_EQ(boxes.messages[0].text, QStringLiteral("Rapporten bij te werken in de keuzelijst?"));
    EXPECT_EQ(boxes.messages[0].caption, QStringLiteral("Importeren rapporten"));

    boxes.messages.clear();
    boxes.answers = {platform::Button::Yes, platform::Button::No};
    window.Importeren();
    ASSERT_EQ(boxes.files.size(), 1u);
    EXPECT_EQ(boxes.files[0].folder, rapporten);
    EXPECT_EQ(boxes.files[0].mode, platform::FileMode::Folder);
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1].text, QStringLiteral("Wenst u eerst de huidige import te verwijderen?"));
    ASSERT_EQ(window.rows().size(), 1);
    EXPECT_EQ(window.rows()[0].rap_omschrijving, QStringLiteral("Wagenpark"));
    EXPECT_EQ(window.rows()[0].rap_soort, 3);
    EXPECT_EQ(rebuilt, 2);

    boxes.answers = {platform::Button::Yes};
    window.MappenBijwerken();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Rapporten bijwerken in de keuzelijsten?"));
    EXPECT_EQ(boxes.messages.back().caption, QStringLiteral("Rapportmappen"));
    EXPECT_EQ(rebuilt, 3);
}

TEST_P(RegisterTest, WindowStoresRowsOfTheCompanyAndRefusesAnEmptyDescription)
{
    shell::TFStandaardrapporten window([&] { return context(); }, {});
    window.Nieuw();
    EXPECT_FALSE(window.Opslaan());
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Voer een geldige omschrijving in voor het rapport"));
    EXPECT_TRUE(window.editing());

    window.omschrijving()->setText(QStringLiteral("Ritten 'vandaag'"));
    window.locatie()->setText(QStringLiteral("/r/ritten.qr3"));
    ASSERT_TRUE(window.Opslaan());
    ASSERT_EQ(window.rows().size(), 1);
    const ReportRow stored = window.rows()[0];
    EXPECT_EQ(stored.rap_omschrijving, QStringLiteral("Ritten 'vandaag'"));
    EXPECT_EQ(stored.rap_bdr_id, 1);
    EXPECT_EQ(stored.rap_soort, 10);
    EXPECT_EQ(window.currentId(), stored.rap_id);

    boxes.fileAnswers = {QStringLiteral("/r/ander.qr3")};
    boxes.files.clear();
    window.ZoekenLocatie();   // only while editing
    EXPECT_TRUE(boxes.files.empty());
    window.omschrijving()->setText(QStringLiteral("Ritten"));
    QTest::keyClick(window.omschrijving(), Qt::Key_Space);   // typing starts the edit
    window.ZoekenLocatie();
    ASSERT_EQ(boxes.files.size(), 1u);
    EXPECT_EQ(boxes.files[0].folder, rapporten);
    window.soort()->setCurrentIndex(5);   // "Ritten (planning)"
    ASSERT_TRUE(window.Opslaan());
    const auto row = shell::reportRow(db, stored.rap_id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rap_locatie, QStringLiteral("/r/ander.qr3"));
    EXPECT_EQ(row->rap_soort, 6);

    window.setFilter(8);
    EXPECT_TRUE(window.rows().isEmpty());
    EXPECT_EQ(window.filter()->itemText(8), QStringLiteral("Facturatie"));
    window.setFilter(6);
    EXPECT_EQ(window.rows().size(), 1);

    QStringList made;
    window.openEditor = [&](const QString &file, const QString &folder) { made << file << folder; };
    window.RapportMaken();
    EXPECT_EQ(made, (QStringList{QDir(rapporten).filePath(QStringLiteral("Naamloos.qr3")), rapporten}));

    boxes.answers = {platform::Button::Yes};
    window.Verwijderen();
    EXPECT_TRUE(window.rows().isEmpty());
    EXPECT_FALSE(shell::reportRow(db, stored.rap_id));
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisterTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
