// The dialogs other windows open: extra costs of a ride, travel passes, distribution
// settings and lines, and the aids and indications of a debtor.
#include <programfixture.h>

#include <intake/tariffs/frmTariffDialogs.h>

#include <platform/db.h>
#include <platform/report/layout.h>
#include <platform/report/render.h>
#include <platform/report/run.h>
#include <platform/ui/formkit.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using namespace intake::tariffs;

namespace {

class TariffDialogsTest : public testsupport::ProgramTest {
protected:
    void set(platform::MaintenanceForm &form, const char *column, const QVariant &value)
    {
        platform::setEditorValue(form.editor(QLatin1String(column)), value);
    }
    int ride()
    {
        return int(db().insert("insert into planning (pla_bdr_id, pla_status) values (:b, 'W') returning pla_id",
                               {{":b", program.company()}}));
    }
};

TEST_P(TariffDialogsTest, ExtraCostLineTakesItsArticleAndIsPricedOnPost)
{
    db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('H', 'Hoog', 21)");
    const int art = int(db().insert("insert into artikelen (art_bdr_id, art_omschrijving, art_tekst, art_prijs, art_btw_id,"
                                    " art_korting, art_actief, art_soort, art_gro_id) values (:b, 'Parkeren', 'Garage', 4, 'H', 0, 1, 0, 0)"
                                    " returning art_id",
                                    {{":b", program.company()}}));
    const int rideId = ride();
    TFExtraKosten form(db(), program.company(), rideId);
    form.Openen();
    ASSERT_TRUE(form.insertRow());
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer eerst een geldig BTW tarief in");
    set(form, "pko_art_id", art);
    EXPECT_EQ(platform::editorValue(form.editor("pko_omschrijving")).toString(), "Parkeren");
    EXPECT_EQ(platform::editorValue(form.editor("pko_btw_id")).toString(), "H");
    set(form, "pko_aantal", 2.5);
    ASSERT_TRUE(form.post());
    QSqlQuery q = db().exec("select pko_bedrag, pko_btw_perc, pko_pla_id, pko_netto from planningkosten");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 21.0);
    EXPECT_EQ(q.value(2).toInt(), rideId);
    EXPECT_NEAR(q.value(3).toDouble(), 10.0 / 1.21, 1e-6);

    set(form, "pko_aantal", 3.0);
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_FALSE(form.mayClose());
    EXPECT_EQ(program.prompts.lastText(), "Wenst u de gegevens niet eerst op te slaan?");
    program.prompts.answers = {platform::Button::No};
    EXPECT_TRUE(form.mayClose());
    EXPECT_DOUBLE_EQ(db().scalar("select pko_aantal from planningkosten").toDouble(), 2.5);
}

TEST_P(TariffDialogsTest, PassNumberIsRequiredThePinNeverWritesItAndTheBalanceIsNotWritten)
{
    TFVPNPasInfo info(db(), program.company(), 77, "Jansen");
    info.Openen();
    ASSERT_TRUE(info.Passen->insertRow());
    info.Pincode->setText("1234");
    EXPECT_FALSE(info.Passen->post());
    EXPECT_EQ(program.prompts.lastText(), "Het invoeren van een pasnummer is verplicht");
    set(*info.Passen, "vpn_pasnummer", "P-001");
    ASSERT_TRUE(info.Passen->post());
    EXPECT_EQ(db().scalar("select vpn_pasnummer from vpnpas where vpn_rei_id = 77").toString(), "P-001");
    EXPECT_TRUE(db().scalar("select vpn_paswoord from vpnpas").isNull());

    // The balance moves in the database meanwhile; saving the pass keeps that balance.
    db().exec("update vpnpas set vpn_saldo = 12.5");
    set(*info.Passen, "vpn_blokkeren", 1);
    ASSERT_TRUE(info.Passen->post());
    EXPECT_DOUBLE_EQ(db().scalar("select vpn_saldo from vpnpas").toDouble(), 12.5);

    ASSERT_TRUE(info.Transacties->insertRow());
    ASSERT_TRUE(info.Transacties->post());
    QSqlQuery q = db().exec("select vpt_vpn_pasnummer, vpt_omschrijving, vpt_vpc_id, vpt_bdr_id from vpntransacties");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "P-001");
    EXPECT_EQ(q.value(1).toString(), "Transactie " + QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), program.company());
    // Without the workstation's permission an existing transaction's fields stay closed.
    EXPECT_FALSE(info.Transacties->editor("vpt_bedrag")->isEnabled());
    // The transactions print with the pass, its balance and the customer's name.
    platform::report::ReportRun run(platform::report::parseLayout(info.transactionsLayout(false)), db(),
                                    [&](platform::report::DatasetParameters &p) {
                                        p.setParameter("Pas", "P-001");
                                        p.setParameter("Bedrijf", program.company());
                                        p.setParameter("Naam", "Jansen");
                                    });
    const QString pdf = QDir(program.folder()).filePath("transacties.pdf");
    platform::report::writePdf(run, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Nummer: P-001")) << text.toStdString();
    EXPECT_TRUE(text.contains("Saldo: 12,50")) << text.toStdString();
    EXPECT_TRUE(text.contains("Naam: Jansen")) << text.toStdString();
    EXPECT_TRUE(text.contains("Transactie " + QDate::currentDate().toString("dd-MM-yyyy"))) << text.toStdString();

    program.prompts.answers = {platform::Button::No};
    info.Transacties->deleteRow();
    EXPECT_EQ(program.prompts.messages.back().caption, "Verwijderen transactie");
    EXPECT_EQ(db().scalar("select count(*) from vpntransacties").toInt(), 1);
}

TEST_P(TariffDialogsTest, DistributionSettingNeedsATariffAndALineStartsFromTheRide)
{
    TFDistributieInstellingen settings(db(), program.company(), 5);
    settings.Openen();
    ASSERT_TRUE(settings.insertRow());
    EXPECT_FALSE(settings.post());
    EXPECT_EQ(program.prompts.lastText(), "Controleer de basisgegevens en probeer opnieuw");

    const int rideId = ride();
    const int adr = int(db().insert("insert into adressen (adr_stad) values ('Zeist') returning adr_id"));
    db().exec("insert into reizigers (rei_bdr_id, rei_naam, rei_bedrijfsnaam, rei_secundair) values"
              " (:b, 'BAKKER', 'Bakkerij Bakker', :a), (:b, 'JANSEN', '', :a)",
              {{":b", program.company()}, {":a", adr}});
    TFDistributieRitten lines(db(), program.company(), {rideId, 3, 5, 40, 0, 12.5, 33.0});
    lines.Openen();
    // Only debtors with a company name pay, shown with their search name, company and city.
    auto *payers = qobject_cast<QComboBox *>(lines.editor("pld_rei_id"));
    ASSERT_NE(payers, nullptr);
    QStringList texts;
    for (int i = 0; i < payers->count(); ++i)
        texts << payers->itemText(i);
    EXPECT_TRUE(texts.contains("BAKKER Bakkerij Bakker Zeist")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.join('|').contains("JANSEN"));
    ASSERT_TRUE(lines.insertRow());
    ASSERT_TRUE(lines.post());
    QSqlQuery q = db().exec("select pld_omschrijving, pld_bedrag, pld_km_sqr, pld_minuten, pld_route from planningdistributie");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString("Distributie rit voor %1").arg(rideId));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 33.0);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 12.5);
    EXPECT_EQ(q.value(3).toInt(), 40);
    EXPECT_EQ(q.value(4).toInt(), 3);
    db().exec("update planningdistributie set pld_btw_perc = 9");
    EXPECT_NEAR(db().scalar("select pld_pla_netto from planningdistributie").toDouble(), 33.0 / 1.09, 1e-6);
    EXPECT_DOUBLE_EQ(db().scalar("select pld_pla_totaal from planningdistributie").toDouble(), 33.0);
}

TEST_P(TariffDialogsTest, LinkingAnAidWithoutAChoiceWarnsAndStoresNothing)
{
    db().exec("insert into hulpstukken (hul_id, hul_omschrijving) values (4, 'Rollator')");
    TFKoppelenAanDebiteur dialog(db(), 9, false);
    EXPECT_FALSE(dialog.Koppelen());
    EXPECT_EQ(program.prompts.lastText(), "Selecteer vooraf een hulpstuk om toe te voegen");
    platform::setEditorValue(dialog.Keuze, 4);
    EXPECT_TRUE(dialog.Koppelen());
    EXPECT_EQ(db().scalar("select hpd_hul_id from hulpstukkenperdebiteur where hpd_rei_id = 9").toInt(), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, TariffDialogsTest, testsupport::engines(), testsupport::engineName);

} // namespace
