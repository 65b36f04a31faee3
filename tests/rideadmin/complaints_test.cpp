// The complaint register on the program's tables: who sees which complaints, what a new
// complaint starts with and what refuses it, the registration on a ride, the printed
// complaint form, the rides per debtor and the refusals per month.
#include <rideadmin/complaintdocuments.h>
#include <rideadmin/complaints.h>
#include <rideadmin/frmGrafiefPerMaandWeigeren.h>
#include <rideadmin/frmKlachten.h>
#include <rideadmin/frmKlachtenRegister.h>
#include <rideadmin/refusals.h>
#include <rideadmin/reports.h>

#include <report/reporttest.h>

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>
#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace rideadmin;

namespace {

class ComplaintsTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }

    int addUser(const QString &name, int group, int companyId)
    {
        return int(db().insert("insert into portaal (por_naam, por_inlogcode, por_paswoord, por_groep, por_bedrijf)"
                               " values (:n, :n, 'x', :g, :c)"
                               " returning por_id",
                               {{":n", name}, {":g", group}, {":c", companyId}}));
    }
    int addComplaint(int companyId, int handler, const QString &text, const QVariantMap &extra = {})
    {
        QVariantMap values = newComplaint(companyId, handler, QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        values.insert("kla_omschrijving", text);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values.insert(it.key(), it.value());
        return insertComplaint(db(), companyId, values);
    }
    std::unique_ptr<TFKlachten> registerFor(int user, int group)
    {
        auto form = std::make_unique<TFKlachten>(db(), company(), user, group, program.folder());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->Openen();
        return form;
    }
    QStringList listed(TFKlachten &form)
    {
        QStringList out;
        for (int r = 0; r < form.rowCount(); ++r) {
            form.moveTo(r);
            out << form.currentRow().value("kla_omschrijving").toString();
        }
        return out;
    }

    // The text of the report the preview would show, read from its PDF.
    QString report;
    int previews = 0;
    platform::report::PreviewHandler previous;
    void SetUp() override
    {
        previous = platform::report::setPreviewHandler([this](platform::report::ReportRun &run, QWidget *) {
            ++previews;
            const QString pdf = QDir(program.folder()).filePath("rapport.pdf");
            platform::report::writePdf(run, pdf);
            report = reporttest::pdfPages(pdf).join('\n');
        });
    }
    void TearDown() override { platform::report::setPreviewHandler(previous); }
};

TEST_P(ComplaintsTest, AdministrationSeesTheCompanysComplaintsAndOthersOnlyTheirOwn)
{
    const int other = program.addCompany("Tweede");
    const int clerk = addUser("Baliemedewerker", 100, company());
    addComplaint(company(), program.user(), "Van beheer");
    addComplaint(company(), clerk, "Van balie");
    addComplaint(other, clerk, "Ander bedrijf");

    auto admin = registerFor(program.user(), kAdministrationGroup);
    EXPECT_EQ(listed(*admin), (QStringList{"Van balie", "Van beheer"}));   // same day: newest key first
    EXPECT_TRUE(admin->editor("kla_verantwoordelijke")->isEnabled());
    // After saving, the list is read again and stands on its first complaint, whichever was saved.
    admin->moveTo(1);
    platform::setEditorValue(admin->editor("kla_toelichting"), "Bijgewerkt");
    ASSERT_TRUE(admin->post());
    EXPECT_EQ(admin->currentIndex(), 0);
    EXPECT_EQ(db().scalar("select kla_toelichting from klachten where kla_omschrijving = 'Van beheer'").toString(),
              "Bijgewerkt");

    auto own = registerFor(clerk, 100);
    EXPECT_EQ(listed(*own), QStringList{"Van balie"});
    EXPECT_FALSE(own->editor("kla_verantwoordelijke")->isEnabled());
    // A complaint he adds is his own, dated today without a time of day.
    ASSERT_TRUE(own->insertRow());
    platform::setEditorValue(own->editor("kla_omschrijving"), "Nieuw door balie");
    ASSERT_TRUE(own->post());
    QSqlQuery q = db().exec("select kla_verantwoordelijke, kla_datum, kla_status, kla_bdr_id, kla_web_datum_voorval"
                            " from klachten where kla_omschrijving = 'Nieuw door balie'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), clerk);
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(q.value(3).toInt(), company());
    EXPECT_EQ(q.value(4).toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(own->currentIndex(), 0);   // the newest complaint
}

TEST_P(ComplaintsTest, AComplaintWithoutDescriptionIsRefusedAndStaysInEdit)
{
    auto form = registerFor(program.user(), kAdministrationGroup);
    ASSERT_TRUE(form->insertRow());
    EXPECT_FALSE(form->post());
    EXPECT_EQ(program.prompts.lastText(), "Voer minimaal een omschrijving in voor de klacht");
    EXPECT_TRUE(form->isInserting());
    EXPECT_EQ(db().scalar("select count(*) from klachten").toInt(), 0);
}

TEST_P(ComplaintsTest, ClearingACategoryStartsAnEditThatCancelRestores)
{
    addComplaint(company(), program.user(), "Bus vies", {{"kla_web_chauffeur_klacht", 5}});
    auto form = registerFor(program.user(), kAdministrationGroup);
    ASSERT_EQ(form->rowCount(), 1);
    form->clearCategory(2);
    EXPECT_EQ(form->state(), platform::MaintenanceForm::State::Edit);
    EXPECT_EQ(platform::editorValue(form->editor("kla_web_chauffeur_klacht")).toInt(), 0);
    form->cancel();
    EXPECT_EQ(platform::editorValue(form->editor("kla_web_chauffeur_klacht")).toInt(), 5);
    EXPECT_EQ(db().scalar("select kla_web_chauffeur_klacht from klachten").toInt(), 5);
}

// Receives the files the desktop is asked to open.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    QStringList files;
public slots:
    void open(const QUrl &url) { files << url.toLocalFile(); }
};

TEST_P(ComplaintsTest, DocumentsOfAComplaintAreCheckedStoredOpenedAndDeleted)
{
    const int id = addComplaint(company(), program.user(), "Met brief");
    auto form = registerFor(program.user(), kAdministrationGroup);
    ComplaintDocuments *docs = form->documents;
    ASSERT_EQ(docs->complaint(), id);
    EXPECT_EQ(docs->grid->rowCount(), 0);

    docs->insertDocument();
    EXPECT_FALSE(docs->postDocument());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige omschrijving in voor het document");
    docs->Omschrijving->setText("Brief klager");
    EXPECT_FALSE(docs->postDocument());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige locatie in voor het document");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
    const QString file = QDir(program.folder()).filePath("brief klager.pdf");
    program.prompts.fileAnswers.push_back(file);
    docs->chooseFile();
    EXPECT_EQ(docs->Locatie->text(), file);
    ASSERT_TRUE(docs->postDocument());
    QSqlQuery q = db().exec("select doc_type, doc_nummer, doc_bdr_id, doc_locatie from documenten");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kComplaintDocumentType);
    EXPECT_EQ(q.value(1).toInt(), id);
    EXPECT_EQ(q.value(2).toInt(), company());
    EXPECT_EQ(docs->grid->rowCount(), 1);

    // The file is not there (yet): said, and nothing is asked or opened.
    OpenedFiles opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    program.prompts.messages.clear();
    docs->Bekijken();
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.lastText(), "Document niet gevonden op de aangegeven locatie");
    EXPECT_TRUE(opened.files.isEmpty());
    // Once it is there, it opens with the desktop's program after the question.
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    program.prompts.answers.push_back(platform::Button::Yes);
    docs->Bekijken();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u het bestand te bekijken?");
    EXPECT_EQ(opened.files, QStringList{file});

    // Only a regular file of a document kind is handed to the desktop: never a launcher, a
    // script, a folder, or a link that leads to a program.
    const QDir folder(program.folder());
    QFile launcher(folder.filePath("start.desktop"));
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    launcher.write("[Desktop Entry]\nType=Application\nExec=sh -c true\n");
    launcher.close();
    QFile script(folder.filePath("run.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    ASSERT_TRUE(folder.mkdir("map.pdf"));
    ASSERT_TRUE(QFile::link(script.fileName(), folder.filePath("link.pdf")));
    for (const char *name : {"start.desktop", "run.sh", "map.pdf", "link.pdf"}) {
        SCOPED_TRACE(name);
        docs->Locatie->setText(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(docs->postDocument());
        program.prompts.messages.clear();
        docs->Bekijken();
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.lastText(), "Dit bestand is geen document en wordt niet geopend");
    }
    EXPECT_EQ(opened.files, QStringList{file});
    QDesktopServices::unsetUrlHandler("file");

    // Deleting asks first; No keeps the row, Yes removes only the row, never the file.
    program.prompts.answers.push_back(platform::Button::No);
    docs->deleteDocument();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u het document te verwijderen in de database?");
    EXPECT_EQ(db().scalar("select count(*) from documenten").toInt(), 1);
    program.prompts.answers.push_back(platform::Button::Yes);
    docs->deleteDocument();
    EXPECT_EQ(db().scalar("select count(*) from documenten").toInt(), 0);
    EXPECT_TRUE(QFile::exists(file));
}

TEST_P(ComplaintsTest, RegisteringOnARideStoresTheRideDebtorHandlerAndTime)
{
    const int handler = addUser("Planner", 200, company());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    auto *dialog = new TFKlachtenRegister(db(), company());
    QPointer<TFKlachtenRegister> alive = dialog;
    dialog->append(4711, 0, handler);
    EXPECT_FALSE(dialog->registreren());   // no description
    EXPECT_EQ(program.prompts.lastText(), "Voer minimaal een omschrijving in voor de klacht");
    EXPECT_EQ(db().scalar("select count(*) from klachten").toInt(), 0);
    dialog->Omschrijving->setText("Rit niet gekomen");
    dialog->Toelichting->setPlainText("Klant belde om 9 uur");
    ASSERT_TRUE(dialog->registreren());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());   // it closes and frees itself
    QSqlQuery q = db().exec("select kla_rit, kla_debiteur, kla_verantwoordelijke, kla_datum, kla_toelichting, kla_status,"
                            " kla_web_achternaam from klachten");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4711);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toInt(), handler);
    EXPECT_GE(q.value(3).toDateTime(), before.addMSecs(-before.time().msec()));   // with its time of day
    EXPECT_EQ(q.value(4).toString(), "Klant belde om 9 uur");
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_TRUE(q.value(6).isNull());   // the portal's columns stay empty

    // Closed without registering, nothing is written.
    auto *unused = new TFKlachtenRegister(db(), company());
    unused->append(4712, 0, handler);
    unused->Omschrijving->setText("Niet opgeslagen");
    unused->close();
    EXPECT_EQ(db().scalar("select count(*) from klachten").toInt(), 1);
}

TEST_P(ComplaintsTest, TheComplaintFormPrintsStatusObjectionsAndRide)
{
    const int category = int(db().insert("insert into klachtensoorten (kls_omschrijving, kls_klg_id)"
                                          " values ('Onvriendelijk', 2) returning kls_id"));
    const int ride = int(db().insert("insert into planning (pla_bdr_id, pla_status, pla_soortrit, pla_naam_reiziger,"
                                     " pla_ophstraat, pla_ophnummer, pla_ophstad) values (:c, 'V', 'S', 'Jansen',"
                                     " 'Markt', '12', 'Zwolle') returning pla_id",
                                     {{":c", company()}}));
    const int id = addComplaint(company(), program.user(), "Chauffeur boos",
                                {{"kla_status", 3}, {"kla_rit", ride}, {"kla_web_chauffeur_klacht", category},
                                 {"kla_web_voorletters", "J."}, {"kla_web_achternaam", "Klaagstra"},
                                 {"kla_toelichting", "Gesprek gevoerd met chauffeur"}});
    ASSERT_TRUE(showComplaintForm(nullptr, db(), program.folder(), company(), id));
    EXPECT_EQ(previews, 1);
    for (const char *text : {"Klachtenformulier:", "Afgewerkt", "Bezwaren van de klager", "Onvriendelijk",
                             "J. Klaagstra", "Informatie ritopdracht", "Markt 12", "Jansen", "Uitvoerder:",
                             "Gesprek gevoerd met", "Kavri Zorvan Business Suite", "Afgedrukt op:"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(text))) << text << "\n" << report.toStdString();

    // Another company's complaint is not printed here.
    const int other = program.addCompany("Tweede");
    const int foreign = addComplaint(other, program.user(), "Vreemde klacht");
    ASSERT_TRUE(showComplaintForm(nullptr, db(), program.folder(), company(), foreign));
    EXPECT_FALSE(report.contains("Vreemde klacht"));
}

TEST_P(ComplaintsTest, TheRideHistoryPrintsItsTransactionsAndTheAdministration)
{
    const int debtor = int(db().insert("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_voornaam)"
                                       " values (:c, 77, 'Jansen', 'Piet') returning rei_id",
                                       {{":c", company()}}));
    const QString searchName = db().scalar("select rei_zoeknaam from reizigers where rei_id = :r", {{":r", debtor}}).toString();
    const int ride = int(db().insert("insert into planning (pla_bdr_id, pla_status, pla_soortrit, pla_reiziger,"
                                     " pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophstad, pla_bedrag,"
                                     " pla_bedrag_opd) values (:c, 'V', 'S', :r, 'Jansen', 'Markt', '12', 'Zwolle',"
                                     " 25.5, 18.25) returning pla_id",
                                     {{":c", company()}, {":r", debtor}}));
    for (const int code : {2, 3})
        db().exec("insert into transacties (tra_rit, tra_code, tra_datum, tra_gebruiker) values (:r, :c, :d, :u)",
                  {{":r", ride}, {":c", code}, {":d", QDateTime(QDate(2026, 4, 1), QTime(9, code))}, {":u", program.user()}});
    ASSERT_TRUE(showRideHistory(nullptr, db(), program.folder(), company(), ride));
    EXPECT_EQ(previews, 1);
    const QString moved = db().scalar("select tro_omschrijving from transactieomschrijvingen where tro_id = 2").toString();
    for (const QString &text : {QStringLiteral("Historie van de transacties voor ritnummer %1").arg(ride),
                                QStringLiteral("Markt 12"), QStringLiteral("Jansen ") + searchName, moved,
                                QStringLiteral("01-04-2026 09:02"), QStringLiteral("Administratief overzicht"),
                                QStringLiteral("25,50"), QStringLiteral("Opdrachtgever"), QStringLiteral("18,25"),
                                QStringLiteral("Onderaannemer"), QStringLiteral("Kavri Zorvan Business Suite"),
                                QStringLiteral("Afgedrukt op:")})
        EXPECT_TRUE(report.contains(text)) << text.toStdString() << "\n" << report.toStdString();
}

TEST_P(ComplaintsTest, RidesPerDebtorListsTheRangeWholeDaysAndTotals)
{
    const QDate last(2026, 5, 31);
    const auto debtor = [&](int number, const QString &name, int companyId) {
        return int(db().insert("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_aanhefnaam)"
                               " values (:c, :k, :n, :n) returning rei_id",
                               {{":c", companyId}, {":k", number}, {":n", name}}));
    };
    const auto ride = [&](int reiziger, const QDateTime &at, const QString &status, double total, int companyId) {
        db().exec("insert into planning (pla_bdr_id, pla_reiziger, pla_status, pla_soortrit, pla_datum, pla_tijdstip,"
                  " pla_ophstraat, pla_ophstad, pla_besstraat, pla_beststad, pla_bedrag)"
                  " values (:c, :r, :s, 'S', :d, :t, 'Markt', 'Zwolle', 'Dorpsstraat', 'Kampen', :n)",
                  {{":c", companyId}, {":r", reiziger}, {":s", status}, {":d", QDateTime(at.date(), QTime(0, 0))},
                   {":t", at}, {":n", total}});
    };
    const int first = debtor(100, "Alfa Zorg", company());
    const int second = debtor(200, "Beta Vervoer", company());
    const int outside = debtor(300, "Gamma", company());
    const int other = program.addCompany("Tweede");
    const int foreign = debtor(150, "Vreemd", other);
    ride(first, QDateTime(last, QTime(23, 30)), "V", 12.5, company());       // the last day, late
    ride(first, QDateTime(last.addDays(-3), QTime(9, 0)), "V", 7.5, company());
    ride(first, QDateTime(last.addDays(1), QTime(0, 0)), "V", 99, company());  // after the range
    ride(first, QDateTime(last, QTime(10, 0)), "W", 55, company());          // another status
    ride(second, QDateTime(last, QTime(8, 0)), "V", 20, company());
    ride(outside, QDateTime(last, QTime(8, 0)), "V", 30, company());
    ride(foreign, QDateTime(last, QTime(8, 0)), "V", 40, other);

    ASSERT_TRUE(RapportRittenPerDebiteur(nullptr, db(), program.folder(), company(), 100, 200, "V", last.addDays(-30),
                                         last));
    EXPECT_EQ(previews, 1);
    for (const char *text : {"Ritten per debiteur", "(100) Alfa Zorg", "(200) Beta Vervoer", "Aantal ritten: 2",
                             "Totaal bedrag: 20,00", "Aantal ritten: 1", "31-05-26", "23:30:00"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(text))) << text << "\n" << report.toStdString();
    for (const char *text : {"Gamma", "Vreemd", "99,00", "55,00"})
        EXPECT_FALSE(report.contains(QString::fromUtf8(text))) << text;

    // Nothing in the range: no preview, and still a success.
    EXPECT_TRUE(RapportRittenPerDebiteur(nullptr, db(), program.folder(), company(), 500, 600, "V", last, last));
    EXPECT_EQ(previews, 1);
}

TEST_P(ComplaintsTest, RefusalsAreCountedPerMonthOfTheYear)
{
    const int year = QDate::currentDate().year();
    const auto refusal = [&](const QDateTime &at, int code = kRefusalLogCode) {
        db().exec("insert into transacties (tra_code, tra_datum) values (:c, :d)", {{":c", code}, {":d", at}});
    };
    refusal(QDateTime(QDate(year, 1, 1), QTime(0, 0)));
    refusal(QDateTime(QDate(year, 1, 31), QTime(23, 59)));
    refusal(QDateTime(QDate(year, 3, 5), QTime(12, 0)));
    refusal(QDateTime(QDate(year, 3, 6), QTime(12, 0)), 98);               // another log code
    refusal(QDateTime(QDate(year - 1, 12, 31), QTime(23, 59)));           // last year
    const QList<MonthCount> months = refusalsPerMonth(db(), year);
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months[0].maand, 1);
    EXPECT_EQ(months[0].aantal, 2);
    EXPECT_EQ(months[1].maand, 3);
    EXPECT_EQ(months[1].aantal, 1);

    TFGrafiefPerMaandWeigeren chart(db());
    chart.Openen();
    const QList<QAbstractSeries *> series = chart.chart()->series();
    ASSERT_EQ(series.size(), 1);
    const QList<QBarSet *> sets = static_cast<QAbstractBarSeries *>(series[0])->barSets();
    ASSERT_EQ(sets.size(), 2);   // one bar per month with refusals
    EXPECT_EQ(sets[0]->at(0), 2);
    EXPECT_EQ(sets[1]->at(1), 1);
    EXPECT_NE(sets[0]->color(), sets[1]->color());
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, ComplaintsTest, testsupport::engines(), testsupport::engineName);

} // namespace

#include "complaints_test.moc"
