// A debtor made on the debtor screen is booked: found by the ride request's debtor search, priced
// on its ride, and listed in the company's debtor lists.
#include "../intake/request/requestfixture.h"

#include <intake/request/frmRitaanvraagVerkort.h>
#include <invoicing/debtors/frmDebiteuren.h>
#include <shell/mainwindow/frmHoofdscherm.h>

#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/ui/formkit.h>

#include <stubhttpserver.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class DebtorRideTest : public RequestTest {
protected:
    testsupport::StubHttpServer server;
    std::unique_ptr<shell::THoofdscherm> window;
    platform::report::PreviewHandler previous;
    QStringList listed;

    void SetUp() override
    {
        RequestTest::SetUp();
        db().exec("insert into vervoersvormen (vor_id, vor_omschrijving) values ('P', 'Particulier')");
        server.route("/maps/api/distancematrix/xml",
                     testsupport::StubResponse::xml(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistanceMatrixResponse><status>OK</status>"
                         "<row><element><status>OK</status><duration><value>1500</value></duration><distance>"
                         "<value>33500</value></distance></element></row></DistanceMatrixResponse>\n"));
        previous = platform::report::setPreviewHandler([this](platform::report::ReportRun &run, QWidget *) {
            for (int p = 0; run.ensurePage(p); ++p)
                for (const platform::report::PageItem &item : run.page(p).items)
                    listed << item.text;
        });
        window = std::make_unique<shell::THoofdscherm>(shell::StartOptions{program.folder(), {}});
        shell::Session &s = shell::session();
        s.setConnection(&db());
        program.switchCompany(program.company());
        s.Zorvan.Ingelogd = true;
        s.Gebruiker.Gebruiker = program.user();
        s.Gebruiker.Actief = true;
        s.settings() = shell::WorkstationSettings(program.folder(), QDate::currentDate());
        s.settings().setValue("googleMapsAdres", server.baseUrl());
    }

    void TearDown() override
    {
        platform::report::setPreviewHandler(previous);
        if (FDebiteuren)
            delete FDebiteuren.data();
        window.reset();
    }
};

TEST_P(DebtorRideTest, DebtorMadeOnTheScreenIsFoundPricedAndListed)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    window->runCommand("actStamDebiteuren");
    ASSERT_TRUE(FDebiteuren);
    invoicing::TFDebiteuren &screen = *FDebiteuren;
    ASSERT_TRUE(screen.insertRow());
    platform::setEditorValue(screen.editor("rei_naam"), QStringLiteral("Pietersen"));
    platform::setEditorValue(screen.editor("rei_aanhefnaam"), QStringLiteral("Dhr. Pietersen"));
    ASSERT_TRUE(screen.post()) << qPrintable(program.prompts.lastText());
    const int debtor = screen.currentKey().toInt();
    ASSERT_TRUE(screen.adressen->insertRow());
    for (const auto &[column, value] : {std::pair{"adr_straat", "Dam"}, std::pair{"adr_huisnummer", "12"},
                                        std::pair{"adr_postcode", "1012 AB"}, std::pair{"adr_stad", "Amsterdam"},
                                        std::pair{"adr_telefoon", "020-7654321"}})
        platform::setEditorValue(screen.adressen->editor(QLatin1String(column)), QString::fromUtf8(value));
    ASSERT_TRUE(screen.adressen->post()) << qPrintable(program.prompts.lastText());
    ASSERT_TRUE(screen.vervoersvormen()->insertRow());
    platform::setEditorValue(screen.vervoersvormen()->editor("vpd_vor_id"), QStringLiteral("P"));
    ASSERT_TRUE(screen.vervoersvormen()->post()) << qPrintable(program.prompts.lastText());
    db().exec("update vervoersvormenperdebiteur set vpd_tarief = :t where vpd_rei_id = :r",
              {{":t", tariff}, {":r", debtor}});

    bool saved = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(FRitaanvraagVerkort);
        intake::TFRitaanvraagVerkort &form = *FRitaanvraagVerkort;
        program.prompts.itemAnswers = {QStringLiteral("Pietersen | Pietersen | Dam 12 Amsterdam")};
        for (QAction *a : form.Zoeken->menu()->actions())
            if (a->text() == QLatin1String("Zoeken op naam"))
                a->trigger();
        EXPECT_EQ(intake::intOf(form.ride(), "pla_reiziger"), debtor);
        EXPECT_EQ(intake::intOf(form.ride(), "pla_tarief_bedrijf"), tariff);
        for (const auto &[column, value] : {std::pair{"pla_besstraat", "Neude"}, std::pair{"pla_bestnummer", "1"},
                                            std::pair{"pla_bestpostcode", "3512 AD"}, std::pair{"pla_beststad", "Utrecht"}}) {
            auto *edit = qobject_cast<QLineEdit *>(form.editor(QLatin1String(column)));
            ASSERT_NE(edit, nullptr);
            edit->clear();
            QTest::keyClicks(edit, QString::fromUtf8(value));
        }
        QTest::mouseClick(form.Afstandberekenen, Qt::LeftButton);
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        saved = !form.isVisible();
        if (FRitaanvraagVerkort && FRitaanvraagVerkort->isVisible())
            FRitaanvraagVerkort->reject();
    });
    window->runCommand("actRitaanvraag");
    EXPECT_TRUE(saved) << qPrintable(program.prompts.lastText());
    QSqlQuery q = db().exec("select pla_reiziger, pla_bedrag, pla_naam_reiziger from planning");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), debtor);
    EXPECT_NEAR(q.value(1).toDouble(), 33.35, 1e-9);
    EXPECT_EQ(q.value(2).toString(), "Dhr. Pietersen");

    ASSERT_TRUE(shell::openWindow(shell::WindowIds::DebiteurenLijst, "telefoonlijst", nullptr,
                                  QVariantMap{{"lijst", "telefoon"}}).toBool());
    EXPECT_TRUE(listed.contains("Pietersen")) << qPrintable(listed.join('|'));
    EXPECT_TRUE(listed.contains("020-7654321"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DebtorRideTest, testsupport::engines(), testsupport::engineName);

} // namespace
