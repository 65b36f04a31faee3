// The export dialogs offscreen: they ask first, write where the user says, show what they
// passed over and keep their settings.
#include "exports_support.h"

#include <invoicing/exports/frmAfas.h>
#include <invoicing/exports/frmExact.h>
#include <invoicing/exports/frmExporterenCSVJournaalposten.h>
#include <invoicing/exports/frmKing.h>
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

INSTANTIATE_TEST_SUITE_P(Engines, ExportFormsTest, testsupport::engines(), testsupport::engineName);

} // namespace
} // namespace exportstest
