// The export dialogs offscreen: they ask first, write where the user says, show what they
// passed over and keep their settings.
#include "exports_support.h"

#include <invoicing/exports/frmAfas.h>
#include <invoicing/exports/frmExact.h>
#include <invoicing/exports/frmExporterenCSVJournaalposten.h>
#include <invoicing/exports/frmExportgegevens.h>
#include <invoicing/exports/frmKing.h>
#include <invoicing/exports/templateexport.h>
#include <invoicing/exports/frmMailplus.h>
#include <invoicing/exports/frmTrip.h>

#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <gtest/gtest.h>

namespace exportstest {
namespace {

class ExportFormsTest : public JournalFixture {};

TEST_P(ExportFormsTest, TheExactDialogAsksListsWhatItPassedOverAndReportsTheExport)
{
    invoicing::TfExact dialog(db(), program.company(), out.path());
    EXPECT_TRUE(dialog.DebiteurenBestand->text().startsWith(out.path() + "/EXPORT/debitr_"));
    dialog.DatumVanaf->setDate(from);
    dialog.DatumTM->setDate(to);
    dialog.edit_periode->setText("3");
    dialog.edit_dagboek->setText("70");
    dialog.DebiteurenBestand->setText(path("debitr.csv"));
    dialog.RegelsBestand->setText(path("fmuta.csv"));
    dialog.cbDefinitief->setChecked(true);

    program.prompts.answers.push_back(platform::Button::No);
    dialog.Exporteren();
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "Wenst u de gegevens te exporteren?");
    EXPECT_EQ(program.prompts.messages[0].caption, "Exporteren gegevens");
    EXPECT_EQ(program.prompts.messages[0].defaultButton, platform::Button::No);
    EXPECT_FALSE(QFile::exists(path("fmuta.csv")));

    db().exec("update reizigers set rei_boekhouding = 'K204011' where rei_boekhouding = 'K2040'");
    program.prompts.answers.push_back(platform::Button::Yes);
    dialog.Exporteren();
    EXPECT_EQ(dialog.OvergeslagenGroep->title(), "Overgeslagen (1)");
    EXPECT_EQ(dialog.Overgeslagen->count(), 1);
    EXPECT_EQ(finalIds("Exact Win"), marchRows.mid(0, 3));

    QStringList texts;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        for (int p = 0; p < run.pageCount(); ++p)
            for (const platform::report::PageItem &item : run.page(p).items)
                texts << item.text;
    });
    dialog.btnVerslag->click();
    platform::report::setPreviewHandler({});
    const QString all = texts.join('|');
    EXPECT_TRUE(all.contains("20260001|130000|109,00")) << all.toStdString();
    EXPECT_TRUE(all.contains("|1500L||9,00")) << all.toStdString();
    EXPECT_TRUE(all.contains("Definitief|Ja")) << all.toStdString();
}

TEST_P(ExportFormsTest, TheCsvDialogWritesTheChosenFileAndKeepsItsSettings)
{
    {
        invoicing::TFExporterenCSVJournaalposten dialog(db(), program.company(), out.path());
        dialog.DatumVanaf->setDate(from);
        dialog.DatumTM->setDate(to);
        dialog.edit_separator->setText(";");
        dialog.Uitzonderingen->setPlainText("1500L\n9999");
        dialog.Opties->button(1)->setChecked(true);
        program.prompts.answers.push_back(platform::Button::Yes);
        program.prompts.fileAnswers.push_back(path("journaal"));
        EXPECT_EQ(dialog.Exporteren(), path("journaal.xls"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(bytesOf(path("journaal.xls")).startsWith("Regel;Soort;Relatiecode;"));
        EXPECT_TRUE(finalIds("--CSV--").isEmpty());
    }
    invoicing::TFExporterenCSVJournaalposten again(db(), program.company(), out.path());
    EXPECT_EQ(again.edit_separator->text(), ";");
    EXPECT_EQ(again.Uitzonderingen->toPlainText(), "1500L\n9999");
    EXPECT_EQ(again.Opties->checkedId(), 1);
    EXPECT_EQ(again.options().exclusions, (QStringList{"1500L", "9999"}));
}

TEST_P(ExportFormsTest, TheAfasDialogLogsItsRefusalsAndAsksBeforeOverwriting)
{
    invoicing::TfAfas dialog(db(), program.company(), out.path());
    dialog.DateEdit1->setDate(to);
    dialog.DateEdit2->setDate(from);
    dialog.Exporteren();
    EXPECT_EQ(dialog.Memo1->toPlainText(), "Ongeldig datuminterval opgegeven");

    dialog.DateEdit1->setDate(from);
    dialog.DateEdit2->setDate(to);
    dialog.FilenameEdit1->setText(path("afas.txt"));
    dialog.FilenameEdit2->setText(path("afasdeb.txt"));
    QFile(path("afas.txt")).open(QIODevice::WriteOnly);
    program.prompts.answers.push_back(platform::Button::Cancel);
    dialog.Exporteren();
    EXPECT_EQ(program.prompts.lastText(), "Bestand bestaat reeds en zal worden overschreven!");
    EXPECT_EQ(dialog.Memo1->toPlainText(), "Export afgebroken door gebruiker");

    program.prompts.answers.push_back(platform::Button::Ok);
    dialog.Exporteren();
    EXPECT_TRUE(dialog.Memo1->toPlainText().endsWith("Bestand \"" + path("afas.txt") + "\" is opgeslagen"));
    EXPECT_EQ(dialog.Memo1->toPlainText().count('\n'), 5);   // five journal lines, then the file
}

TEST_P(ExportFormsTest, TheKingDialogAsksForItsKindOfExportAndKeepsItsTexts)
{
    {
        invoicing::Tf_king dialog(db(), program.company(), out.path());
        EXPECT_EQ(dialog.edit_bedrijf->text(), QString::number(program.company()));
        dialog.VAN->setDate(from);
        dialog.TM->setDate(to);
        dialog.edit_BTWRek->setText("1500");
        dialog.edit_ExportFile->setText(path("king.txt"));
        dialog.edit_stamdata->setText(path("stam.txt"));
        dialog.TS->setCurrentIndex(1);
        program.prompts.answers.push_back(platform::Button::Yes);
        dialog.Exporteren();
        EXPECT_EQ(program.prompts.messages.at(0).text, "Gegevens als definitief bestand exporteren, doorgaan?");
        EXPECT_EQ(program.prompts.lastText(), "Klaar, aantal verwerkte records: 5");
        EXPECT_EQ(finalIds("--King--"), marchRows);
        dialog.reject();
    }
    invoicing::Tf_king again(db(), program.company(), out.path());
    EXPECT_EQ(again.edit_BTWRek->text(), "1500");
    EXPECT_EQ(again.edit_ExportFile->text(), path("king.txt"));
    EXPECT_EQ(again.VAN->date(), QDate::currentDate().addDays(-30));
}

TEST_P(ExportFormsTest, TheTripDialogStopsWhenTheUserKeepsAnExistingFile)
{
    invoicing::TfTrip dialog(db(), program.company(), out.path());
    dialog.DateEdit1->setDate(from);
    dialog.DateEdit2->setDate(to);
    dialog.FilenameEdit1->setText(path("jp.txt"));
    dialog.FilenameEdit2->setText(path("deb.txt"));
    dialog.FilenameEdit3->setText(path("debfac.txt"));
    QFile(path("deb.txt")).open(QIODevice::WriteOnly);
    program.prompts.answers.push_back(platform::Button::Cancel);
    dialog.Exporteren();
    EXPECT_EQ(program.prompts.lastText(), "Het uitvoerbestand debiteuren zal worden overschreven");
    EXPECT_EQ(dialog.Memo1->toPlainText(), "Export afgebroken door gebruiker");
    EXPECT_FALSE(QFile::exists(path("jp.txt")));

    program.prompts.answers.push_back(platform::Button::Ok);
    dialog.Exporteren();
    EXPECT_EQ(program.prompts.lastText(), "Proef exporteren gegevens afgewerkt");
    EXPECT_EQ(bytesOf(path("jp.txt")), golden("trip_journaal.txt"));
}

TEST_P(ExportFormsTest, TheMailingListTakesTheCheckedFieldsOfTheCompanysActiveDebtors)
{
    db().exec("update reizigers set rei_email = 'jan@dijkstra.nl', rei_aanhefnaam = 'Jan; Dijkstra' where rei_kavri = 101");
    const int other = program.addCompany("Ander bedrijf");
    insert("reizigers", "rei_id", {{"rei_bdr_id", other}, {"rei_naam", "Vreemd"}, {"rei_email", "v@x.nl"}, {"rei_actief", 1}});
    invoicing::TFMailplus dialog(db(), program.company(), out.path());
    dialog.Selecteer();
    EXPECT_FALSE(dialog.btnToon->isEnabled());
    EXPECT_EQ(dialog.Bestandsnaam->text(), out.path() + "/EXPORT/Zorvan2MailplusDebiteuren.csv");
    for (const char *name : {"rei_kavri", "rei_aanhefnaam"})
        dialog.Veldnamen->findItems(name, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    ASSERT_TRUE(dialog.btnToon->isEnabled());
    dialog.ToonGegevens();
    EXPECT_EQ(dialog.Grid->model()->rowCount(), 1);   // only Jan has an e-mail address

    dialog.Mailsoort->setCurrentIndex(1);             // direct mail: every active debtor of the company
    dialog.ToonGegevens();
    EXPECT_EQ(dialog.Grid->model()->rowCount(), 2);
    dialog.Bestandsnaam->setText(path("mailplus.csv"));
    ASSERT_TRUE(dialog.Exporteren());
    EXPECT_EQ(program.prompts.lastText(), "Exporteren afgewerkt");
    EXPECT_EQ(bytesOf(path("mailplus.csv")),
              QByteArray("rei_aanhefnaam;rei_kavri\r\n\"Jan; Dijkstra\";101\r\nDani\xEBlle Snel;102\r\n"));

    // A typed filter runs where nothing can be written.
    dialog.GebruikFilter->setChecked(true);
    dialog.Filterveld->setText("rei_kavri = 102");
    dialog.ToonGegevens();
    EXPECT_EQ(dialog.Grid->model()->rowCount(), 1);
    dialog.Filterveld->setText("1 = 1; delete from reizigers");
    EXPECT_ANY_THROW(dialog.ToonGegevens());
    EXPECT_EQ(db().scalar("select count(*) from reizigers").toInt(), 3);
}

TEST_P(ExportFormsTest, AnSqlTemplateReadsButCannotWriteAndItsRowsGoToTheChosenFile)
{
    QDir(out.path()).mkpath("SQLTemplates");
    const auto templ = [&](const char *name, const char *sql) {
        QFile f(out.filePath(QStringLiteral("SQLTemplates/") + name));
        f.open(QIODevice::WriteOnly);
        f.write(sql);
        return f.fileName();
    };
    invoicing::TFExportgegevens dialog(db(), out.path());
    dialog.Actie->setCurrentIndex(2);
    program.prompts.fileAnswers.push_back(templ("wis.sql", "delete from reizigers"));
    EXPECT_FALSE(dialog.LadenTemplate());
    EXPECT_EQ(db().scalar("select count(*) from reizigers").toInt(), 2);
    EXPECT_EQ(dialog.Grid->model()->rowCount(), 0);

    program.prompts.fileAnswers.push_back(
        templ("klanten.sql", "select rei_kavri, rei_naam, rei_aanhefnaam from reizigers order by rei_kavri"));
    ASSERT_TRUE(dialog.LadenTemplate());
    EXPECT_EQ(dialog.Grid->model()->rowCount(), 2);
    EXPECT_TRUE(dialog.Exporteren().isEmpty());   // the save dialog cancelled
    program.prompts.fileAnswers.push_back(path("klanten"));
    EXPECT_EQ(dialog.Exporteren(), path("klanten.txt"));
    EXPECT_EQ(bytesOf(path("klanten.txt")),
              QByteArray("rei_kavri;rei_naam;rei_aanhefnaam\r\n101;Dijkstra;Dhr. J. van Dijkstra\r\n102;Snel;Dani\xEBlle Snel\r\n"));
}

TEST(TemplateValues, DatesTimesNumbersAndBooleansAsTheExportWritesThem)
{
    EXPECT_EQ(invoicing::exports::templateValue(QDate(2026, 3, 5)), "5-3-2026");
    EXPECT_EQ(invoicing::exports::templateValue(QDateTime(QDate(2026, 3, 5), QTime(8, 5))), "5-3-2026 8:05:00");
    EXPECT_EQ(invoicing::exports::templateValue(12.5), "12.5");
    EXPECT_EQ(invoicing::exports::templateValue(true), "Ja");
    EXPECT_EQ(invoicing::exports::templateValue(QVariant()), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportFormsTest, testsupport::engines(), testsupport::engineName);

} // namespace
} // namespace exportstest
