// The staff screen's pages and tool bar end to end: documents, the HR export, the portal
// account and link code, trip sheets and wage basis, the roster page.
#include <fleet/devices/frmZorvanScanner.h>
#include <personnel/frmPersoneel.h>
#include <personnel/rosters/rosterpage.h>
#include <personnel/services.h>
#include <personnel/workhistory/workpages.h>
#include <tripsheets/services.h>

#include <programfixture.h>

#include <platform/db.h>
#include <platform/ui/formkit.h>
#include <platform/ui/frmDocumentsPanel.h>
#include <platform/ui/plannerview.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class StaffScreen : public testsupport::ProgramTest {
protected:
    int addStaff(const char *naam, const char *email = "")
    {
        return int(db().insert(
            "insert into chauffeurs (chf_bdr_id, chf_naam, chf_zoeknaam, chf_kavri, chf_email, chf_actief,"
            " chf_bsn) values (:b, :n, :n, :k, :e, 1, '123456782') returning chf_id",
            {{":b", program.company()}, {":n", naam}, {":k", ++m_number}, {":e", email}}));
    }
    std::unique_ptr<personnel::TFpersoneel> screen(bool right = true)
    {
        personnel::StaffScreenContext c;
        c.company = program.company();
        c.user = {program.user(), "Beheer", {}};
        c.personnelFileRight = right;
        c.programFolder = program.folder();
        c.sickColour = 0x0000ff;
        return std::make_unique<personnel::TFpersoneel>(db(), c);
    }
    int m_number = 0;
};

TEST_P(StaffScreen, DocumentsAreKeptShownAndScannedIntoTheirRow)
{
    const int jan = addStaff("Jansen");
    auto form = screen();
    ASSERT_TRUE(form->locateKey(jan));
    platform::DocumentsPanel *docs = form->Documenten;
    EXPECT_EQ(docs->record(), jan);
    EXPECT_FALSE(docs->BtnScan->isEnabled()) << "scanning needs a stored row";
    docs->insertDocument();
    docs->Omschrijving->setText("Rijbewijs");
    ASSERT_TRUE(docs->postDocument()) << "a row may be stored before its file is scanned";
    platform::expectColumns(db(), "documenten", "doc_nummer = :c", {{":c", jan}},
                            {{"doc_type", 0}, {"doc_bdr_id", program.company()}, {"doc_locatie", ""}});
    EXPECT_TRUE(docs->BtnScan->isEnabled());
    EXPECT_FALSE(docs->BtnEmail->isHidden());
    // Closing the scanner keeps the row without a file.
    QTimer::singleShot(0, [] { static_cast<fleet::TFZorvanScanner *>(QApplication::activeModalWidget())->Sluiten(); });
    docs->Scan();
    EXPECT_EQ(docs->records().value(0).location, "") << "nothing was scanned";
    EXPECT_TRUE(QDir(program.folder()).exists("Scanner/chf")) << "the scan folder's sub-folder is made";
    EXPECT_EQ(platform::scanBaseName("/scan", "chf", jan, 7), QString("/scan/chf/chf_%1_scan_7").arg(jan));

    // A JPEG in capitals is shown; ".jpeg" is not.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString upper = QDir(program.folder()).filePath("PAS.JPG"),
                  jpeg = QDir(program.folder()).filePath("pas.jpeg");
    ASSERT_TRUE(picture.save(upper, "JPG"));
    ASSERT_TRUE(picture.save(jpeg, "JPG"));
    docs->Locatie->setText(upper);
    ASSERT_TRUE(docs->postDocument());
    EXPECT_FALSE(docs->Afbeelding->isHidden());
    docs->Locatie->setText(jpeg);
    ASSERT_TRUE(docs->postDocument());
    EXPECT_TRUE(docs->Afbeelding->isHidden());

    program.prompts.answers = {platform::Button::Yes};
    docs->deleteDocument();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u het document te verwijderen uit de database?");
    EXPECT_EQ(docs->records().size(), 0);
    EXPECT_TRUE(QFile::exists(jpeg)) << "the file stays";

    EXPECT_EQ(
        personnel::staffDocumentMailText("/docs/Pas.PDF", "030-1", "Taxi", "Ede").split('\n').mid(4, 3),
        (QStringList{
            "Bestandsnaam: pas.pdf", "",
            "Dit is een automatisch gegenereerd bericht. U kunt niet op dit bericht reageren per e-mail."
            " Voor vragen bel ons dan tijdens de kantooruren via 030-1"}));
}

TEST_P(StaffScreen, ToolBarMakesTheHrFileTheAccountAndBindsALinkCode)
{
    const int jan = addStaff("Jansen", "jan@x.nl");
    ASSERT_TRUE(QDir(program.folder()).mkpath("Humannet"));
    auto form = screen();
    ASSERT_TRUE(form->locateKey(jan));
    program.prompts.answers = {platform::Button::Yes};
    form->BtnHumannetClick();
    const QString file =
        QDir(program.folder())
            .filePath("Humannet/HUZORVAN_" + QDate::currentDate().toString("yyyy-MM-dd") + ".xml");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(program.prompts.lastText(), "De export werd geplaatst in " + file) << "the path as it is written";

    program.prompts.answers = {platform::Button::Yes};
    form->BtnSecurityClick();
    EXPECT_TRUE(program.prompts.lastText().startsWith(
        "Inlogaccount voor deze chauffeur werd aangemaakt\n\nInlogcode: Zv"));
    program.prompts.answers = {platform::Button::Yes};
    form->BtnSecurityClick();
    EXPECT_EQ(program.prompts.lastText(), "Inlogaccount voor deze chauffeur bestaat reeds");

    db().exec("insert into zorvanlink (zrv_link, zrv_code, zrv_sleutel, zrv_naam) values (4711, 1, 0, "
              "'Telefoon Jan')");
    program.prompts.itemAnswers = {QString("4711 - Telefoon Jan")};
    program.prompts.answers = {platform::Button::Yes};
    form->ZorvanLinkZoeken();
    EXPECT_EQ(platform::editorValue(form->editor("chf_zorvanlink")).toString(), "4711");
    EXPECT_EQ(form->currentKey().toInt(), jan);
    program.prompts.answers = {platform::Button::Yes};
    form->ZorvanLinkVerwijderen();
    EXPECT_EQ(platform::editorValue(form->editor("chf_zorvanlink")).toString(), "");
    EXPECT_EQ(db().scalar("select zrv_sleutel from zorvanlink").toInt(), 0);
}

TEST_P(StaffScreen, TripSheetAndWagePagesFollowTheirPeriod)
{
    const int jan = addStaff("Jansen");
    const int wagen =
        int(db().insert("insert into wagens (wag_bdr_id, wag_kavri, wag_zoeker) values (:b, 21, 'Bus')"
                        " returning wag_id",
                        {{":b", program.company()}}));
    const QDateTime now = QDateTime::currentDateTime();
    for (const QDateTime &start : {now, now.addMonths(-2)})
        db().exec("insert into ritstaten (lsn_bdr_id, lsn_chf_id, lsn_wag_id, lsn_status, lsn_aanvang) "
                  "values (:b, :c, :w, 2, :a)",
                  {{":b", program.company()}, {":c", jan}, {":w", wagen}, {":a", start}});
    const auto line = [&](int minutes, int source, int exported) {
        db().exec("insert into loonbasis (lba_chf_id, lba_aanvang, lba_minuten, lba_bron, lba_export, "
                  "lba_act_id, lba_soort)"
                  " values (:c, :a, :m, :b, :e, :act, 1)",
                  {{":c", jan}, {":a", now}, {":m", minutes}, {":b", source}, {":e", exported}, {":act", 1}});
    };
    db().exec("insert into activiteiten (act_id, act_omschrijving, act_normtijd) values (1, 'Rijden', 500)");
    line(541, 0, 1);
    line(400, 1, 0);
    auto form = screen();
    ASSERT_TRUE(form->locateKey(jan));
    EXPECT_EQ(form->Ritstaten->rowCount(), 1);
    EXPECT_EQ(form->Ritstaten->value("wag_kavri").toInt(), 21);
    form->Ritstaten->tabs->setPeriod({0, 0});
    form->Ritstaten->formateerRitstaatSQL();
    EXPECT_EQ(form->Ritstaten->rowCount(), 2);

    personnel::WagePage *wages = form->Verloning;
    ASSERT_NE(wages, nullptr);
    ASSERT_EQ(wages->rowCount(), 2);
    EXPECT_EQ(wages->model->value(0, "behandelaar").toString(), "Systeemscript");
    EXPECT_EQ(wages->model->value(0, "waarde").toInt(), -541);
    QAbstractItemModel *shown = wages->grid->model();
    const auto background = [&](int row, int column) {
        return shown->data(shown->index(row, column), Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(0, 0), QColor(0, 255, 0)) << "exported";
    EXPECT_EQ(background(0, 4), QColor(0x80, 0x80, 0x00)) << "541 minutes";
    EXPECT_EQ(background(0, 6), QColor(Qt::red)) << "longer than the norm";
    EXPECT_EQ(background(1, 6), QColor(Qt::red)) << "a pause shorter than the norm";
    EXPECT_EQ(personnel::wageRecalcDate({2014, 3}), "2014-03-01");
    EXPECT_EQ(personnel::wageRecalcDate({0, 0}), "1999-01-01");

    // Without the personnel-file right there is no wage page.
    auto limited = screen(false);
    EXPECT_EQ(limited->Verloning, nullptr);
}

// "Actualiseren" makes the wage basis of the chosen month again. March 2024 of a driver with
// 6.5 contract hours on Friday: Monday's service from 07:58:40 to 16:31:10 with a break from
// 12:00 to 12:30, a visit to the dentist on Tuesday from 13:00 to 15:00, Friday off, and a
// course the office typed in on Thursday. By hand: 513 minutes of service less 30 of break,
// 120 at the dentist, 240 of course, 390 of Friday's contract hours: 1233 minutes.
TEST_P(StaffScreen, ActualiserenRecomputesTheWageBasisOfTheMonth)
{
    tripsheets::registerProcedures();
    const int jan = addStaff("Jansen");
    db().exec("update chauffeurs set chf_aantal_uren_vr = 6.5 where chf_id = :id", {{":id", jan}});
    const int wagen =
        int(db().insert("insert into wagens (wag_bdr_id, wag_kavri, wag_zoeker) values (:b, 21, 'Bus') returning wag_id",
                        {{":b", program.company()}}));
    const auto activity = [&](const char *name, int telling) {
        return int(db().insert("insert into activiteiten (act_omschrijving, act_normtijd, act_type, act_actief, act_telling)"
                               " values (:n, 30, 0, 1, :t) returning act_id",
                               {{":n", name}, {":t", telling}}));
    };
    const int pauze = activity("Pauze", 1), verlof = activity("Bijzonder verlof", 0);
    db().exec("update constanten set con_standaard_pauze = :a where con_bdr_id = :c", {{":a", pauze}, {":c", program.company()}});
    const auto at = [](int day, int hour, int minute, int second = 0) {
        return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
    };
    const int lsn = tripsheets::insertSheet(db(), {{"lsn_bdr_id", program.company()}, {"lsn_wag_id", wagen},
                                                   {"lsn_chf_id", jan}, {"lsn_aanvang", at(4, 7, 58, 40)},
                                                   {"lsn_einde", at(4, 16, 31, 10)}, {"lsn_status", 1}, {"lsn_actie", "E"}});
    db().exec("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:l, :s, :e)",
              {{":l", lsn}, {":s", at(4, 12, 0)}, {":e", at(4, 12, 30)}});
    ASSERT_TRUE(tripsheets::recomputeSheet(db(), lsn, program.company()));
    const int reden = int(db().insert("insert into redenenonderbrekingen (reo_omschrijving, reo_soort, reo_bdr_id, reo_act_id,"
                                      " reo_act_exp) values ('Tandarts', 1, :c, :a, 1) returning reo_id",
                                      {{":c", program.company()}, {":a", verlof}}));
    for (const auto &[from, to] : {std::pair{at(5, 13, 0), at(5, 15, 0)}, std::pair{at(8, 0, 0), at(9, 0, 0)}})
        db().exec("insert into onderbrekingenchauffeurs (obw_chf_id, obc_aanvang, obc_einde, obc_reden, obc_actief, obc_code)"
                  " values (:chf, :s, :e, '', 1, :r)",
                  {{":chf", jan}, {":s", from}, {":e", to}, {":r", reden}});
    db().exec("insert into loonbasis (lba_chf_id, lba_aanvang, lba_einde, lba_minuten, lba_gebruiker, lba_omschrijving,"
              " lba_soort) values (:c, :a, :e, 240, :u, 'Cursus', 0)",
              {{":c", jan}, {":a", at(7, 9, 0)}, {":e", at(7, 13, 0)}, {":u", program.user()}});

    auto form = screen();
    ASSERT_TRUE(form->locateKey(jan));
    personnel::WagePage *wages = form->Verloning;
    ASSERT_NE(wages, nullptr);
    wages->tabs->setPeriod({2024, 3});
    wages->formateerLoonSQL();
    ASSERT_EQ(wages->rowCount(), 1) << "the typed course";
    const auto total = [&] {
        int minutes = 0;
        for (int r = 0; r < wages->rowCount(); ++r)
            minutes += wages->model->value(r, "waarde").toInt();
        return minutes;
    };
    program.prompts.answers = {platform::Button::Yes};
    wages->Actualiseren();
    EXPECT_EQ(program.prompts.lastText(), "Loonbasis bijwerken voor de selectie periode?");
    ASSERT_EQ(wages->rowCount(), 5);
    EXPECT_EQ(total(), 1233);
    EXPECT_EQ(wages->model->value(1, "lba_bron").toInt(), 1);
    EXPECT_EQ(wages->model->value(1, "waarde").toInt(), -30);
    EXPECT_EQ(wages->model->value(2, "lba_omschrijving").toString(), "Bijzonder verlof");
    EXPECT_EQ(wages->model->value(4, "lba_aanvang").toDateTime(), at(8, 0, 0));
    EXPECT_EQ(wages->model->value(4, "lba_einde").toDateTime(), at(8, 6, 30));
    EXPECT_EQ(wages->value("lba_omschrijving").toString(), "Cursus") << "the line stays current";

    // A longer break, recomputed again: only its line changes. "Nee" changes nothing.
    db().exec("update pauzes set pau_einde = :e", {{":e", at(4, 12, 45)}});
    ASSERT_TRUE(tripsheets::recomputeSheet(db(), lsn, program.company()));
    program.prompts.answers = {platform::Button::No};
    wages->Actualiseren();
    EXPECT_EQ(total(), 1233);
    program.prompts.answers = {platform::Button::Yes};
    wages->Actualiseren();
    EXPECT_EQ(total(), 1218);
}

TEST_P(StaffScreen, RosterPageShowsEntriesLinksAndWeekNumbers)
{
    const int jan = addStaff("Jansen"), piet = addStaff("Pieters");
    db().exec("update chauffeurs set chf_isziek = 1 where chf_id = :c", {{":c", jan}});
    const int bas =
        int(db().insert("insert into basisuurroosters (bas_bdr_id, bas_onderwerp, bas_bug_id, bas_act_id)"
                        " values (:b, 'Ochtend', 0, 0) returning bas_id",
                        {{":b", program.company()}}));
    const int wagen = int(db().insert(
        "insert into wagens (wag_bdr_id, wag_kavri, wag_actief) values (:b, 5, 1) returning wag_id",
        {{":b", program.company()}}));
    db().exec(
        "insert into basisuurroostersperpersoon (bup_chf_id, bup_bas_id, bup_wagen, bup_actief, bup_methode)"
        " values (:p, :bas, :w, 1, 0)",
        {{":p", piet}, {":bas", bas}, {":w", wagen}});
    const QDate today = QDate::currentDate();
    db().exec("insert into uurroosters (uur_chf_id, uur_bdr_id, uur_aanvang, uur_einde, uur_onderwerp, "
              "uur_kleur, uur_actief)"
              " values (:c, :b, :a, :e, 'Ochtend', 65280, 1)",
              {{":c", jan},
               {":b", program.company()},
               {":a", QDateTime(today, QTime(7, 0))},
               {":e", QDateTime(today, QTime(15, 0))}});
    auto form = screen();
    ASSERT_TRUE(form->locateKey(jan));
    personnel::RosterPage *page = form->Uurrooster;
    ASSERT_EQ(page->Planner->model().bars().size(), 1u);
    EXPECT_EQ(page->Planner->model().bars().front().color, QColor(Qt::red)) << "the sick colour";
    EXPECT_EQ(page->headers.value(1), today.toString("dd/MM/yyyy"));
    EXPECT_EQ(page->Planner->headingText(0), QString::asprintf("%02d/%02d/%04d", today.day(), today.month(), today.year()));

    personnel::RosterLinkList *links = page->links;
    ASSERT_TRUE(links->insertRow());
    platform::setEditorValue(links->editor("bup_bas_id"), bas);
    EXPECT_EQ(platform::editorValue(links->editor("bup_omschrijving")).toString(), "Ochtend");
    platform::setEditorValue(links->editor("bup_wagen"), wagen);
    EXPECT_EQ(program.prompts.lastText(), "Deze wagen werd eerder toegewezen aan een andere chauffeur");
    ASSERT_TRUE(links->post()) << "the warning does not refuse";
    ASSERT_EQ(links->rowCount(), 1);
    links->Weeknummers->item(2)->setCheckState(Qt::Checked);
    links->Weeknummers->item(51)->setCheckState(Qt::Checked);
    EXPECT_TRUE(links->BtnWeeknummers->isEnabled());
    links->BijwerkenWeeknummers();
    EXPECT_EQ(personnel::rosterWeeks(db(), jan, bas), (QList<int>{3, 52}));
    EXPECT_FALSE(links->BtnWeeknummers->isEnabled());
    for (int i = 0; i < 52; ++i)
        links->Weeknummers->item(i)->setCheckState(Qt::Unchecked);
    links->BijwerkenWeeknummers();
    EXPECT_TRUE(personnel::rosterWeeks(db(), jan, bas).isEmpty());
    EXPECT_EQ(links->Weeknummers->count(), 52) << "week 53 cannot be chosen";
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffScreen, testsupport::engines(), testsupport::engineName);

} // namespace
