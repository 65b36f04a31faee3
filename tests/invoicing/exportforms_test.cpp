// The export dialogs offscreen: they ask first, write where the user says, show what they
// passed over and keep their settings.
#include "exports_support.h"

#include <invoicing/exports/frmAfas.h>
#include <invoicing/exports/frmExact.h>
#include <invoicing/exports/frmExporterenCSVJournaalposten.h>
#include <invoicing/exports/frmExportgegevens.h>
#include <invoicing/exports/frmExportWizard.h>
#include <invoicing/exports/frmKing.h>
#include <invoicing/exports/templateexport.h>
#include <invoicing/exports/frmMailplus.h>
#include <invoicing/exports/frmTrip.h>

#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QTreeWidget>
#include <platform/workbook.h>
#include <QButtonGroup>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QRegularExpression>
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
extern "C" {
#include <paradox.h>
}

#include <cstring>
#include <limits>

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
        dialog.BoekDatum->setDate(QDate(2024, 3, 31));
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
    EXPECT_EQ(again.BoekDatum->date(), QDate::currentDate());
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

    // A typed filter compares the debtors' columns with fixed values, the default one included.
    dialog.GebruikFilter->setChecked(true);
    dialog.Filterveld->setText("rei_kavri = 102");
    dialog.ToonGegevens();
    EXPECT_EQ(dialog.Grid->model()->rowCount(), 1);
    dialog.Filterveld->setText("(rei_betalende=99999)");
    dialog.ToonGegevens();
    EXPECT_EQ(dialog.Grid->model()->rowCount(), 0);
    dialog.Filterveld->setText("rei_naam like '%D%' or adr_stad is null or not (rei_kavri between 1 and 101)");
    dialog.ToonGegevens();
    EXPECT_EQ(dialog.Grid->model()->rowCount(), 2);
}

// Whatever is typed as the mailing list's filter, the list holds the active company's active
// debtors only: what would end the condition, read another table, call a function or write is
// refused before anything runs, and says why.
TEST_P(ExportFormsTest, TheMailingListsFilterCannotReachBeyondTheCompanysActiveDebtors)
{
    // Another company's debtor and a blocked one, both with a home address and an e-mail address.
    const int other = db().scalar("select max(bdr_id) from bedrijven").toInt();
    ASSERT_NE(other, program.company());
    const int stranger = debtor({{"rei_naam", "Vreemd"}, {"rei_email", "v@x.nl"}}, {{"adr_stad", "Elders"}});
    db().exec("update reizigers set rei_bdr_id = :o where rei_id = :r", {{":o", other}, {":r", stranger}});
    const int blocked = debtor({{"rei_naam", "Geblokkeerd"}, {"rei_email", "g@x.nl"}}, {{"adr_stad", "Zwolle"}});
    db().exec("update reizigers set rei_actief = 0 where rei_id = :r", {{":r", blocked}});
    invoicing::TFMailplus dialog(db(), program.company(), out.path());
    dialog.Selecteer();
    dialog.Mailsoort->setCurrentIndex(1);
    dialog.Veldnamen->findItems("rei_naam", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    dialog.GebruikFilter->setChecked(true);
    struct Attempt {
        const char *filter;
        const char *refused;   // what the refusal names
    };
    const Attempt attempts[] = {
        {"1=1) or (1=1", ")"},
        {"1=1) or rei_bdr_id <> 0 or (1=1", ")"},
        {"rei_id > 0 union select rei_naam from reizigers", "union"},
        {"rei_id in (select rei_id from reizigers)", "select"},
        {"exists (select 1 from portaal)", "exists("},
        {"pg_sleep(5) is null", "pg_sleep("},
        {"randomblob(1000000000) is not null", "randomblob("},
        {"1 = 1; delete from reizigers", ";"},
        {"1 = 1 -- ", "-"},
        {"rei_naam = 'x' /* */", "/"},
        {"reizigers.rei_bdr_id = 2", "reizigers."},
        {"por_wachtwoord is not null", "por_wachtwoord"},
        // What reads as a column and IN, or as a number, but is a name to the engine.
        {"rei_naam\u00a0in (1)", "rei_naam\u00a0in( (het teken U+00A0 is voor de database geen spatie of cijfer)"},
        {"rei_id = \u0661", "\u0661 (het teken U+0661 is voor de database geen spatie of cijfer)"},
    };
    for (const Attempt &a : attempts) {
        SCOPED_TRACE(a.filter);
        program.prompts.messages.clear();
        dialog.Filterveld->setText(QString::fromUtf8(a.filter));
        dialog.ToonGegevens();
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.lastText(),
                  QStringLiteral("De voorwaarde mag alleen kolommen van de debiteuren vergelijken met vaste waarden"
                                 " (=, <>, <, >, IN, LIKE, IS NULL, BETWEEN, AND, OR, NOT); niet toegestaan: ")
                      + QString::fromUtf8(a.refused));
        EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
        EXPECT_EQ(dialog.Grid->model()->rowCount(), 0);
        EXPECT_FALSE(dialog.btnExporteer->isEnabled());
    }
    EXPECT_EQ(db().scalar("select count(*) from reizigers").toInt(), 4);

    // A condition that is true for every row still lists only this company's active debtors.
    program.prompts.messages.clear();
    dialog.Filterveld->setText("1=1 or rei_bdr_id <> 0 or rei_actief = 0");
    dialog.ToonGegevens();
    EXPECT_TRUE(program.prompts.messages.empty());
    QStringList names;
    for (int r = 0; r < dialog.Grid->model()->rowCount(); ++r)
        names << dialog.Grid->model()->index(r, 0).data().toString();
    EXPECT_EQ(names, (QStringList{"Dijkstra", "Snel"}));
}

TEST_P(ExportFormsTest, AnSqlTemplateReadsButCannotWriteAndItsRowsGoThroughTheWizardToTheChosenFile)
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
    EXPECT_TRUE(dialog.Exporteren().isEmpty());   // the save dialog cancelled: no wizard, no file

    // The wizard opens on plain text with every column; the user leaves one out.
    QString wizardTitle;
    int formatsOffered = 0;
    QStringList groups;
    QTimer::singleShot(0, [&] {
        auto *wizard = qobject_cast<invoicing::TFExportWizard *>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        wizardTitle = wizard->windowTitle();
        for (int g = 0; g < wizard->Formaten->topLevelItemCount(); ++g) {
            groups << wizard->Formaten->topLevelItem(g)->text(0);
            formatsOffered += wizard->Formaten->topLevelItem(g)->childCount();
        }
        EXPECT_EQ(wizard->format(), invoicing::exports::TemplateFormat::Text);
        wizard->Kolommen->item(1)->setCheckState(Qt::Unchecked);
        for (QPushButton *b : wizard->findChildren<QPushButton *>())
            if (b->text() == "Exporteren")
                b->click();
    });
    program.prompts.fileAnswers.push_back(path("klanten"));
    EXPECT_EQ(dialog.Exporteren(), path("klanten.txt"));
    EXPECT_EQ(wizardTitle, "Kavri Zorvan Exporteren");
    EXPECT_EQ(groups, QStringList({"Documenten", "Databases", "Spreadsheets"}));
    EXPECT_EQ(formatsOffered, 20);   // all but Access
    EXPECT_EQ(program.prompts.lastText(), "Wilt u het exporteren starten?");
    EXPECT_EQ(bytesOf(path("klanten.txt")), QByteArray("101;Dhr. J. van Dijkstra\r\n102;Dani\xEBlle Snel\r\n"));
}

TEST_P(ExportFormsTest, TheWizardAsksBeforeItStartsAndBeforeItReplacesAnotherFile)
{
    const QStringList columns{"nr", "naam"};
    const QList<QVariantList> rows{{101, "Jansen"}, {102, "Smit"}};
    {
        QFile existing(path("lijst.xlsx"));
        existing.open(QIODevice::WriteOnly);
        existing.write("oud");
    }
    invoicing::TFExportWizard wizard(columns, rows, path("lijst"));
    wizard.selectFormat(invoicing::exports::TemplateFormat::Excel);
    EXPECT_FALSE(wizard.Kolomnamen->isEnabled());   // a workbook always names its columns
    EXPECT_FALSE(wizard.Scheidingsteken->isEnabled());

    program.prompts.answers.push_back(platform::Button::No);
    EXPECT_FALSE(wizard.Uitvoeren());
    EXPECT_EQ(program.prompts.lastText(), "Wilt u het exporteren starten?");
    // "lijst" became "lijst.xlsx", a file the save dialog never agreed to replace.
    program.prompts.answers.insert(program.prompts.answers.end(), {platform::Button::Yes, platform::Button::No});
    EXPECT_FALSE(wizard.Uitvoeren());
    EXPECT_EQ(program.prompts.lastText(), "Het bestand " + QDir::toNativeSeparators(path("lijst.xlsx"))
                                              + " bestaat al. Wilt u het vervangen?");
    EXPECT_EQ(bytesOf(path("lijst.xlsx")), QByteArray("oud"));
    program.prompts.answers.insert(program.prompts.answers.end(), {platform::Button::Yes, platform::Button::Yes});
    ASSERT_TRUE(wizard.Uitvoeren());
    EXPECT_EQ(wizard.writtenFile(), path("lijst.xlsx"));
    const std::optional<platform::Workbook> book = platform::readWorkbook(path("lijst.xlsx"));
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->sheets[0].columns, columns);
    EXPECT_EQ(book->sheets[0].rows, (QList<QStringList>{{"101", "Jansen"}, {"102", "Smit"}}));

    // The file the save dialog chose is replaced without a second question.
    invoicing::TFExportWizard again(columns, rows, path("lijst.xlsx"));
    again.selectFormat(invoicing::exports::TemplateFormat::Pdf);
    const std::size_t asked = program.prompts.messages.size();
    ASSERT_TRUE(again.Uitvoeren());
    EXPECT_EQ(program.prompts.messages.size(), asked + 1);   // only whether to start
    EXPECT_TRUE(bytesOf(path("lijst.xlsx")).startsWith("%PDF-"));
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path("lijst.xlsx"), "-"});
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QRegularExpression("101\\s+Jansen"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("102\\s+Smit"))) << printed.toStdString();

    // An OpenDocument spreadsheet starts with its media type, stored, as readers look for it.
    invoicing::TFExportWizard ods(columns, rows, path("lijst"));
    ods.selectFormat(invoicing::exports::TemplateFormat::Ods);
    ASSERT_TRUE(ods.Uitvoeren());
    const QByteArray zipped = bytesOf(path("lijst.ods"));
    EXPECT_TRUE(zipped.startsWith("PK\x03\x04"));
    EXPECT_EQ(zipped.mid(8, 2), QByteArray("\0\0", 2));   // not compressed
    EXPECT_EQ(zipped.mid(30, 54), QByteArray("mimetypeapplication/vnd.oasis.opendocument.spreadsheet"));

    // The clipboard takes the chosen columns tab-separated; no file is written.
    invoicing::TFExportWizard clip(columns, rows, path("klembord"));
    clip.selectFormat(invoicing::exports::TemplateFormat::Clipboard);
    clip.Kolomnamen->setChecked(true);
    ASSERT_TRUE(clip.Uitvoeren());
    EXPECT_TRUE(clip.writtenFile().isEmpty());
    EXPECT_FALSE(QFile::exists(path("klembord")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "nr\tnaam\r\n101\tJansen\r\n102\tSmit\r\n");

    // Without a column nothing is written.
    clip.Kolommen->item(0)->setCheckState(Qt::Unchecked);
    clip.Kolommen->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(clip.Uitvoeren());
    EXPECT_EQ(program.prompts.lastText(), "Kies ten minste één kolom om te exporteren.");
}

TEST(TemplateValues, DatesTimesNumbersAndBooleansAsTheExportWritesThem)
{
    EXPECT_EQ(invoicing::exports::templateValue(QDate(2026, 3, 5)), "5-3-2026");
    EXPECT_EQ(invoicing::exports::templateValue(QDateTime(QDate(2026, 3, 5), QTime(8, 5))), "5-3-2026 8:05:00");
    EXPECT_EQ(invoicing::exports::templateValue(12.5), "12.5");
    EXPECT_EQ(invoicing::exports::templateValue(true), "Ja");
    EXPECT_EQ(invoicing::exports::templateValue(QVariant()), "");
}

// Two rows that need every format's escaping: a non-ASCII letter of the code page, markup
// characters, an apostrophe, the separator, quotes, a letter the code page lacks, and nulls.
const QStringList kColumns{"nr", "naam", "bedrag", "datum"};
const QList<QVariantList> kRows{{101, QString::fromUtf8("Daniëlle & D'Co"), 12.5, QDate(2026, 3, 5)},
                                {102, QString::fromUtf8("Snel; \"Bč\""), QVariant(), QVariant()}};

const QDateTime kStamp(QDate(2026, 12, 15), QTime(9, 30, 5));

QByteArray goldenFile(const char *name)
{
    QFile f(QStringLiteral(INVOICING_GOLDEN "/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(TemplateFormats, EachFileFormatWritesItsGoldenFile)
{
    using invoicing::exports::TemplateFormat;
    const std::pair<TemplateFormat, const char *> cases[] = {
        {TemplateFormat::Html, "template_klanten.htm"}, {TemplateFormat::Rtf, "template_klanten.rtf"},
        {TemplateFormat::Word, "template_klanten.rtf"}, {TemplateFormat::Xml, "template_klanten.xml"},
        {TemplateFormat::Sql, "template_klanten.sql"},  {TemplateFormat::Dif, "template_klanten.dif"},
        {TemplateFormat::Sylk, "template_klanten.slk"}, {TemplateFormat::Ldif, "template_klanten.ldif"},
        {TemplateFormat::Ado, "template_klanten_ado.xml"},
    };
    invoicing::exports::TemplateOptions options;
    options.titleLine = true;
    for (const auto &[format, file] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(invoicing::exports::templateFileBytes(format, kColumns, kRows, options, "klanten", kStamp), goldenFile(file));
    }
}

TEST(TemplateFormats, TextLinesFollowTheSeparatorQuotesTitleLineAndFixedWidthChosen)
{
    struct Case {
        const char *name;
        invoicing::exports::TemplateOptions options;
        QByteArray expected;
    };
    const Case cases[] = {
        {"no_title_line_by_default", {},
         "101;Dani\xEBlle & D'Co;12.5;5-3-2026\r\n102;\"Snel; \"\"B?\"\"\";;\r\n"},
        {"comma_all_quoted_with_titles", {true, QLatin1Char(','), true, false},
         "\"nr\",\"naam\",\"bedrag\",\"datum\"\r\n\"101\",\"Dani\xEBlle & D'Co\",\"12.5\",\"5-3-2026\"\r\n"
         "\"102\",\"Snel; \"\"B?\"\"\",\"\",\"\"\r\n"},
        {"fixed_width_with_titles", {true, QLatin1Char(';'), false, true},
         "nr naam           bedragdatum   \r\n"
         "101Dani\xEBlle & D'Co12.5  5-3-2026\r\n"
         "102Snel; \"B?\"                   \r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(invoicing::exports::templateFileBytes(invoicing::exports::TemplateFormat::Text, kColumns, kRows,
                                                        c.options, "klanten", kStamp),
                  c.expected);
    }
}

// Columns as wide as their longest value in bytes: an emoji is one byte, a line break a blank.
TEST(TemplateFormats, FixedWidthColumnsCountTheBytesOfHostileValues)
{
    invoicing::exports::TemplateOptions fixed;
    fixed.fixedWidth = true;
    const QList<QVariantList> rows{{1, QString::fromUtf8("Jan\r\n\U0001F600")}, {22, QString::fromUtf8("Zo\xC3\xAB")}};
    EXPECT_EQ(invoicing::exports::templateFileBytes(invoicing::exports::TemplateFormat::Text, {"nr", "naam"}, rows, fixed,
                                                    "klanten", kStamp),
              "1 Jan  ?\r\n22Zo\xEB   \r\n");
}

TEST(TemplateFormats, ADbaseFileHoldsTypedFieldsAndFixedWidthRecords)
{
    const auto field = [](const char *name, char type, int width, int decimals) {
        QByteArray d(name);
        d += QByteArray(11 - d.size(), '\0');
        d += type;
        d += QByteArray(4, '\0');
        d += char(width);
        d += char(decimals);
        d += QByteArray(14, '\0');
        return d;
    };
    QByteArray expected("\x03\x7e\x0c\x0f", 4);                  // dBase III, changed 15-12-2026
    expected += QByteArray("\x02\x00\x00\x00", 4);                // two records
    expected += QByteArray("\xa1\x00", 2);                        // header 32 * 5 + 1
    expected += QByteArray("\x1f\x00", 2);                        // record 1 + 3 + 15 + 4 + 8
    expected += QByteArray(20, '\0');
    expected += field("NR", 'N', 3, 0) + field("NAAM", 'C', 15, 0) + field("BEDRAG", 'N', 4, 1) + field("DATUM", 'D', 8, 0);
    expected += '\x0d';
    expected += QByteArray(" 101Dani\xEBlle & D'Co12.520260305");
    expected += QByteArray(" 102Snel; \"B?\"     ") + QByteArray(12, ' ');
    expected += '\x1a';
    EXPECT_EQ(invoicing::exports::templateFileBytes(invoicing::exports::TemplateFormat::Dbase, kColumns, kRows, {},
                                                    "klanten", kStamp),
              expected);

    // Names longer than ten letters stay apart once cut.
    const QByteArray twice = invoicing::exports::templateFileBytes(
        invoicing::exports::TemplateFormat::Dbase, {"omschrijving_1", "omschrijving_2"}, {{"a", "b"}}, {}, "x", kStamp);
    EXPECT_EQ(twice.mid(32, 11), QByteArray("OMSCHRIJVI\0", 11));
    EXPECT_EQ(twice.mid(64, 11), QByteArray("OMSCHRIJ_1\0", 11));
}

TEST(TemplateFormats, AParadoxTableReadsBackWithItsTypedFields)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("klanten.db");
    ASSERT_EQ(invoicing::exports::writeTemplateExport(file, invoicing::exports::TemplateFormat::Paradox, kColumns, kRows), "");

    pxdoc_t *doc = PX_new();
    ASSERT_EQ(PX_open_file(doc, QFile::encodeName(file).constData()), 0);
    const auto close = qScopeGuard([doc] {
        PX_close(doc);
        PX_delete(doc);
    });
    ASSERT_EQ(PX_get_num_fields(doc), 4);
    ASSERT_EQ(PX_get_num_records(doc), 2);
    const pxfield_t *fields = PX_get_fields(doc);
    const std::tuple<const char *, int, int> expected[] = {
        {"nr", pxfLong, 4}, {"naam", pxfAlpha, 15}, {"bedrag", pxfNumber, 8}, {"datum", pxfDate, 4}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(fields[i].px_fname, std::get<0>(expected[i]));
        EXPECT_EQ(fields[i].px_ftype, std::get<1>(expected[i]));
        EXPECT_EQ(fields[i].px_flen, std::get<2>(expected[i]));
    }
    QByteArray record(PX_get_recordsize(doc), '\0');
    ASSERT_NE(PX_get_record(doc, 0, record.data()), nullptr);
    long nr = 0, days = 0;
    char *text = nullptr;
    double amount = 0;
    EXPECT_GT(PX_get_data_long(doc, record.data(), 4, &nr), 0);
    EXPECT_EQ(nr, 101);
    ASSERT_GT(PX_get_data_alpha(doc, record.data() + 4, 15, &text), 0);
    EXPECT_EQ(QByteArray(text), QByteArray("Dani\xEBlle & D'Co"));
    doc->free(doc, text);   // the caller's, from the table's allocator
    EXPECT_GT(PX_get_data_double(doc, record.data() + 19, 8, &amount), 0);
    EXPECT_EQ(amount, 12.5);
    EXPECT_GT(PX_get_data_long(doc, record.data() + 27, 4, &days), 0);
    EXPECT_EQ(days + 1721425, PX_GregorianToSdn(2026, 3, 5));

    // The second row's nulls stay blank: Paradox's empty value is all zero bytes.
    ASSERT_NE(PX_get_record(doc, 1, record.data()), nullptr);
    EXPECT_EQ(record.mid(19, 12), QByteArray(12, '\0'));
}

// Little-endian record bytes typed from the layouts: a 16-bit type and length, then the data.
QByteArray le16(int value) { return QByteArray(1, char(value & 0xFF)) + char((value >> 8) & 0xFF); }
QByteArray le32(qint32 value) { return le16(value & 0xFFFF) + le16((quint32(value) >> 16) & 0xFFFF); }
QByteArray littleDouble(double value)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &value, 8);   // the test machine is little-endian, as the formats are
    return b;
}
QByteArray rec(int type, const QByteArray &data) { return le16(type) + le16(int(data.size())) + data; }

// A whole number, a text, a fraction and a null, under a title line.
const QStringList kSmallColumns{"nr", "naam"};
const QList<QVariantList> kSmallRows{{7, "Ab"}, {2.5, QVariant()}};

TEST(TemplateFormats, LotusQuattroAndExcel97WorksheetsHoldNumberAndTextCells)
{
    invoicing::exports::TemplateOptions titles;
    titles.titleLine = true;
    const auto lotus = [](int version) {
        const auto cell = [](int x, int y) { return QByteArray(1, char(0xFF)) + le16(x) + le16(y); };
        return rec(0x00, le16(version)) + rec(0x06, le16(0) + le16(0) + le16(1) + le16(2))
               + rec(0x0F, cell(0, 0) + "'nr" + '\0') + rec(0x0F, cell(1, 0) + "'naam" + '\0')
               + rec(0x0D, cell(0, 1) + le16(7)) + rec(0x0F, cell(1, 1) + "'Ab" + '\0')
               + rec(0x0E, cell(0, 2) + littleDouble(2.5)) + rec(0x01, {});
    };
    using invoicing::exports::TemplateFormat;
    EXPECT_EQ(invoicing::exports::templateFileBytes(TemplateFormat::Wks, kSmallColumns, kSmallRows, titles, "x", kStamp),
              lotus(0x0404));
    EXPECT_EQ(invoicing::exports::templateFileBytes(TemplateFormat::Quattro, kSmallColumns, kSmallRows, titles, "x", kStamp),
              lotus(0x5120));


    // An Excel 97 workbook, as the workbook reader reads it back.
    QTemporaryDir dir;
    const QString xls = dir.filePath("lijst.xls");
    ASSERT_EQ(invoicing::exports::writeTemplateExport(xls, TemplateFormat::Xls, kColumns, kRows, titles), "");
    QString error;
    const std::optional<platform::Workbook> book = platform::readWorkbook(xls, &error);
    ASSERT_TRUE(book.has_value()) << error.toStdString();
    ASSERT_EQ(book->sheets.size(), 1);
    EXPECT_EQ(book->sheets[0].name, "Blad1");
    EXPECT_EQ(book->sheets[0].columns, kColumns);
    ASSERT_EQ(book->sheets[0].rows.size(), 2);
    EXPECT_EQ(book->sheets[0].rows[0], QStringList({"101", QString::fromUtf8("Daniëlle & D'Co"), "12.5", "5-3-2026"}));
    EXPECT_EQ(book->sheets[0].rows[1], QStringList({"102", QString::fromUtf8("Snel; \"Bč\""), "", ""}));

    // A full worksheet needs the sector table's own list past 109 table sectors; one row more is refused.
    QList<QVariantList> many;
    for (int r = 0; r < 65535; ++r)
        many << QVariantList{r, QString("rij %1 kolom b").arg(r), QString("rij %1 kolom c").arg(r),
                             QString("rij %1 kolom d").arg(r), QString("rij %1 kolom e").arg(r), QString("einde %1").arg(r)};
    const QStringList six{"a", "b", "c", "d", "e", "f"};
    const QString full = dir.filePath("vol.xls");
    ASSERT_EQ(invoicing::exports::writeTemplateExport(full, TemplateFormat::Xls, six, many, titles), "");
    EXPECT_GT(QFileInfo(full).size(), 109 * 128 * 512);
    const std::optional<platform::Workbook> large = platform::readWorkbook(full, &error);
    ASSERT_TRUE(large.has_value()) << error.toStdString();
    ASSERT_EQ(large->sheets[0].rows.size(), 65535);
    EXPECT_EQ(large->sheets[0].rows.last().last(), "einde 65534");
    many << QVariantList{1};
    EXPECT_EQ(invoicing::exports::writeTemplateExport(full, TemplateFormat::Xls, six, many, titles),
              "Een Excel 97-werkblad bevat ten hoogste 65536 rijen en 256 kolommen; kies een ander formaat.");
}

TEST(TemplateFormats, AnSpssFileDescribesItsVariablesAndHoldsTheCases)
{
    const auto padded = [](QByteArray text, int width) { return text + QByteArray(width - text.size(), ' '); };
    QByteArray expected = "$FL2" + padded("@(#) SPSS DATA FILE Kavri Zorvan", 60);
    expected += le32(2) + le32(2) + le32(0) + le32(0) + le32(2);   // layout, 2 units a case, plain, no weight, 2 cases
    expected += littleDouble(100) + "15 Dec 26" + "09:30:05" + padded("klanten", 64) + QByteArray(3, '\0');
    // nr: F8.1, labelled "nr"; naam: A2, labelled "naam".
    expected += le32(2) + le32(0) + le32(1) + le32(0) + le32(0x050801) + le32(0x050801) + "NR      " + le32(2) + "nr  ";
    expected += le32(2) + le32(2) + le32(1) + le32(0) + le32(0x010200) + le32(0x010200) + "NAAM    " + le32(4) + "naam";
    expected += le32(999) + le32(0);
    expected += littleDouble(7) + "Ab      " + littleDouble(2.5) + "        ";
    EXPECT_EQ(invoicing::exports::templateFileBytes(invoicing::exports::TemplateFormat::Spss, kSmallColumns, kSmallRows, {},
                                                    "klanten", kStamp),
              expected);

    // A null number is system-missing; a date counts seconds from 14 October 1582.
    const QByteArray dated = invoicing::exports::templateFileBytes(
        invoicing::exports::TemplateFormat::Spss, {"d", "n"},
        {{QDate(1582, 10, 14), 1.5}, {QDate(1582, 10, 15), QVariant(QMetaType(QMetaType::Double))}}, {}, "x", kStamp);
    EXPECT_EQ(dated.right(16), littleDouble(86400) + littleDouble(-std::numeric_limits<double>::max()));
    EXPECT_EQ(dated.mid(176 + 16, 4), le32(0x140B00));   // DATE11

    // A keyword of SPSS cannot name a variable.
    const QByteArray keyword = invoicing::exports::templateFileBytes(invoicing::exports::TemplateFormat::Spss, {"to"},
                                                                     {{1}}, {}, "x", kStamp);
    EXPECT_EQ(keyword.mid(176 + 24, 8), QByteArray("TO_     "));
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportFormsTest, testsupport::engines(), testsupport::engineName);

} // namespace
} // namespace exportstest
