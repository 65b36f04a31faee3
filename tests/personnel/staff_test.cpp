#include <personnel/frmPersoneel.h>
#include <personnel/freefields.h>
#include <personnel/hr/hrexport.h>
#include <personnel/services.h>
#include <personnel/sickness.h>
#include <personnel/staff.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/money.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <messaging/services.h>
#include <programfixture.h>
#include <smtpserver.h>
#include <testsupport.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <platform/ui/recordmodel.h>
#include <gtest/gtest.h>

using personnel::StaffFilter;

// ---- rules --------------------------------------------------------------------------------------

TEST(StaffRules, StoreCheckWantsANameAndAStaffNumber)
{
    EXPECT_EQ(personnel::staffRefusal({{"chf_naam", "  "}, {"chf_kavri", 5}}),
              QString("Voer een geldige naam in voor deze persoon"));
    EXPECT_EQ(personnel::staffRefusal({{"chf_naam", "Jansen"}, {"chf_kavri", 0}}),
              QString("Voer een personeelsnummer in voor deze persoon"));
    EXPECT_EQ(personnel::staffRefusal({{"chf_naam", "Jansen"}}),
              QString("Voer een personeelsnummer in voor deze persoon"));
    EXPECT_FALSE(personnel::staffRefusal({{"chf_naam", "Jansen"}, {"chf_kavri", 12}}));
}

TEST(StaffRules, CopyNameKeepsToFortyCharacters)
{
    EXPECT_EQ(personnel::copyName("Jansen"), "Jansen (kopie)");
    const QString long34 = QString(34, 'a');
    EXPECT_EQ(personnel::copyName(long34), long34 + " (kopi");
    const QString full = QString(40, 'b');
    EXPECT_EQ(personnel::copyName(full), full);
}

TEST(StaffRules, SearchNameIsSurnameThenFirstNameAndPrefix)
{
    EXPECT_EQ(personnel::staffSearchName({{"chf_naam", "Berg"}, {"chf_voornaam", "Piet"}, {"chf_tussenvoegsel", "van den"}}),
              "Berg, Piet van den");
    EXPECT_EQ(personnel::staffSearchName({{"chf_naam", "Berg"}}), "Berg");
}

TEST(StaffRules, NewStaffMemberStartsFromToday)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(14, 30));
    const QVariantMap row = personnel::newStaffRow(now);
    const QDateTime today(QDate(2026, 3, 10), QTime(0, 0));
    EXPECT_EQ(row.value("chf_kavri").toInt(), 0);
    EXPECT_EQ(row.value("chf_indienst").toDateTime(), today);
    EXPECT_EQ(row.value("chf_uitdienst").toDateTime(), today.addDays(3650));
    EXPECT_EQ(row.value("chf_einde_contract").toDateTime(), today.addDays(60));
    EXPECT_EQ(row.value("chf_tx_werkboekje_verval").toDateTime(), today.addDays(365));
    EXPECT_EQ(row.value("chf_tx_verval_vaardig").toDateTime(), today.addDays(3650));
    EXPECT_EQ(row.value("chf_gps_datum").toDateTime(), now);
    EXPECT_EQ(row.value("chf_type_contract").toInt(), 2);
    EXPECT_EQ(row.value("chf_burg_staat").toInt(), 3);
    EXPECT_EQ(row.value("chf_land").toString(), "NL");
}

// ---- the staff table as the program keeps it ------------------------------------------------------

class StaffTest : public testsupport::ProgramTest {
protected:
    int addStaff(int company, const QString &naam, int kavri, QVariantMap more = {})
    {
        more.insert("chf_bdr_id", company);
        more.insert("chf_naam", naam);
        more.insert("chf_kavri", kavri);
        QStringList columns, params;
        QVariantMap binds;
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            columns << it.key();
            params << ":" + it.key();
            binds.insert(":" + it.key(), it.value());
        }
        return int(db().insert("insert into chauffeurs (" + columns.join(", ") + ") values (" + params.join(", ")
                                   + ") returning chf_id",
                               binds));
    }
    personnel::StaffScreenContext context(bool right = true)
    {
        personnel::StaffScreenContext c;
        c.company = program.company();
        c.user = {program.user(), "Beheer", {}};
        c.personnelFileRight = right;
        return c;
    }
};

TEST_P(StaffTest, CopyTakesTheNextNumberOverAllCompaniesAndLeavesOutTheCompanyOwnColumns)
{
    const int other = program.addCompany("Ander bedrijf");
    addStaff(other, "Elders", 900);
    const int source = addStaff(program.company(), "Jansen", 4,
                                {{"chf_salarisnummer", "S-1"}, {"chf_crediteur", 77}, {"chf_mobiel", "0612345678"}});
    const int copy = personnel::copyStaff(db(), program.company(), source);
    ASSERT_NE(copy, 0);
    platform::expectColumns(db(), "chauffeurs", "chf_id = :id", {{":id", copy}},
                            {{"chf_naam", "Jansen (kopie)"},
                             {"chf_kavri", 901},
                             {"chf_bdr_id", program.company()},
                             {"chf_mobiel", "0612345678"},
                             {"chf_zoeknaam", "Jansen (kopie)"},
                             {"chf_salarisnummer", {}},
                             {"chf_crediteur", 0}});
    // The next copy counts on from the first one's number.
    EXPECT_EQ(db().scalar("select chf_kavri from chauffeurs where chf_id = :id",
                          {{":id", personnel::copyStaff(db(), program.company(), source)}})
                  .toInt(),
              902);
    // Another company's staff member is not copied from here.
    EXPECT_EQ(personnel::copyStaff(db(), other, source), 0);
}

TEST_P(StaffTest, FiltersListTheRightPeople)
{
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    const QDateTime future = QDateTime::currentDateTime().addDays(30);
    addStaff(program.company(), "Actief", 1);
    addStaff(program.company(), "Weg", 2, {{"chf_actief", 0}});
    addStaff(program.company(), "Pas verlopen", 3,
             {{"chf_vergunning", past}, {"chf_functie", 0}, {"chf_tx_arrbeid_verval", future}});
    addStaff(program.company(), "Pas geldig", 4, {{"chf_vergunning", future}, {"chf_functie", 0}});
    addStaff(program.company(), "Centralist verlopen", 5, {{"chf_vergunning", past}, {"chf_functie", 1}});
    addStaff(program.company(), "Zonder pas", 6, {{"chf_functie", 0}});
    addStaff(program.company(), "Contract verlopen", 7, {{"chf_tx_arrbeid_verval", past}});
    addStaff(program.company(), "Ziek", 8, {{"chf_isziek", 1}});
    addStaff(program.addCompany("Ander"), "Ander bedrijf", 9);

    personnel::TFpersoneel form(db(), context());
    const auto names = [&form] {
        const platform::RecordSet set = form.store().read({"chf_naam"});
        QStringList out;
        for (int r = 0; r < set.rows.size(); ++r)
            out << set.value(r, "chf_naam").toString();
        out.sort();
        return out;
    };
    EXPECT_EQ(form.rowCount(), 7);
    form.setFilter(StaffFilter::NietActief);
    EXPECT_EQ(names(), QStringList({"Weg"}));
    form.setFilter(StaffFilter::VervallenPassen);
    EXPECT_EQ(names(), QStringList({"Pas verlopen"}));
    form.setFilter(StaffFilter::VervallenContracten);
    EXPECT_EQ(names(), QStringList({"Contract verlopen"}));
    form.setFilter(StaffFilter::Zieken);
    EXPECT_EQ(names(), QStringList({"Ziek"}));
    EXPECT_EQ(form.currentIndex(), 0);
    form.setFilter(StaffFilter::Iedereen);
    EXPECT_EQ(form.rowCount(), 8);
    // The box above the list goes to the first surname that starts with what is typed so far.
    form.NaamZoeker->setText("c");
    EXPECT_EQ(form.currentRow().value("chf_naam").toString(), "Centralist verlopen");
    form.NaamZoeker->setText("co");
    EXPECT_EQ(form.currentRow().value("chf_naam").toString(), "Contract verlopen");
    form.NaamZoeker->setText("cx");
    EXPECT_EQ(form.currentRow().value("chf_naam").toString(), "Contract verlopen") << "no match: the row stays";
    // "Lijst" shows the same people when it is opened.
    form.pages->setCurrentWidget(form.lijst);
    EXPECT_EQ(form.lijstModel->rowCount(), 8);
    EXPECT_EQ(form.lijstModel->headerData(0, Qt::Horizontal).toString(), "Nummer");
}

TEST_P(StaffTest, NewStaffMemberIsRefusedWithTheStoreChecksThenSavedWithItsDefaults)
{
    personnel::TFpersoneel form(db(), context());
    ASSERT_TRUE(form.insertRow());
    form.setValue("chf_naam", "Vries");
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een personeelsnummer in voor deze persoon");
    EXPECT_TRUE(form.isInserting());

    form.setValue("chf_kavri", 31);
    form.setValue("chf_naam", "");
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige naam in voor deze persoon");

    form.setValue("chf_naam", "Vries");
    form.setValue("chf_voornaam", "Anna");
    form.setValue("chf_tussenvoegsel", "de");
    form.setValue("chf_bankrekening", "nl91abna0417164300");
    ASSERT_TRUE(form.post());
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    platform::expectColumns(db(), "chauffeurs", "chf_kavri = 31", {},
                            {{"chf_bdr_id", program.company()},
                             {"chf_zoeknaam", "Vries, Anna de"},
                             {"chf_bankrekening", "NL91ABNA0417164300"},
                             {"chf_actief", 1},
                             {"chf_type_contract", 2},
                             {"chf_indienst", today},
                             {"chf_einde_contract", today.addDays(60)},
                             {"chf_isziek", 0}});
    EXPECT_EQ(form.currentRow().value("chf_kavri").toInt(), 31);
}

// The week's contract hours follow the weekday hours stored on the screen; the HR file and the
// guide-time report then show them instead of 0.
TEST_P(StaffTest, WeekHoursFollowTheWeekdayHoursIntoTheHrFileAndTheGuideTimeReport)
{
    personnel::TFpersoneel form(db(), context());
    ASSERT_TRUE(form.insertRow());
    form.setValue("chf_naam", "Vries");
    form.setValue("chf_voornaam", "Anna");
    form.setValue("chf_kavri", 31);
    form.setValue("chf_bsn", "123456782");
    const char *const days[] = {"chf_aantal_uren_ma", "chf_aantal_uren_di", "chf_aantal_uren_wo", "chf_aantal_uren_do",
                                "chf_aantal_uren_vr", "chf_aantal_uren_za", "chf_aantal_uren_zo"};
    const double hours[] = {8, 8, 8, 8, 6.75, 0, 0};
    for (int d = 0; d < 7; ++d)
        form.setValue(days[d], hours[d]);
    ASSERT_TRUE(form.post());
    const auto week = [&] {
        return platform::Decimal::fromVariant(db().scalar("select chf_aantal_uren_week from chauffeurs where chf_kavri = 31"));
    };
    EXPECT_EQ(week(), platform::Decimal::fromCents(3875));
    EXPECT_EQ(db().scalar("select chf_zoeknaam from chauffeurs where chf_kavri = 31").toString(), "Vries, Anna");
    const auto hrFile = [&] {
        return personnel::humannetXml(personnel::hrStaffRows(db(), program.company(), StaffFilter::Iedereen));
    };
    EXPECT_TRUE(hrFile().contains("<normuren>38.80</normuren>")) << hrFile().toStdString();

    db().exec("insert into roosters (roo_xmltag, roo_omschrijving, roo_chauffeur, roo_actief) values (:c, 'Route Vries', :d, 1)",
              {{":c", program.company()}, {":d", form.currentKey()}});
    QStringList printed;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        for (int p = 0; p < run.pageCount(); ++p)
            for (const platform::report::PageItem &item : run.page(p).items)
                printed << item.text;
    });
    shell::openWindow(shell::WindowIds::GroepsvervoerNormeringRapport, "Groepsvervoer normering rapport", nullptr,
                      QVariantMap{{"Startwaarde", 31}, {"Eindwaarde", 31}});
    platform::report::setPreviewHandler({});
    EXPECT_TRUE(printed.contains("Route Vries")) << printed.join("|").toStdString();
    EXPECT_TRUE(printed.contains("38,75") || printed.contains("38.75")) << printed.join("|").toStdString();

    // A changed weekday changes the week, on the screen too.
    form.setValue("chf_aantal_uren_za", 1.25);
    ASSERT_TRUE(form.post());
    EXPECT_EQ(week(), platform::Decimal::fromInt(40));
    EXPECT_TRUE(hrFile().contains("<normuren>40.00</normuren>"));
    EXPECT_EQ(platform::Decimal::fromVariant(form.currentRow().value("chf_aantal_uren_week")), platform::Decimal::fromInt(40));
}

// Rows written outside the program (an import, an older database) get their search name and
// week hours from the staff job, once.
TEST_P(StaffTest, StaffJobDerivesTheValuesOfRowsWrittenElsewhereOnce)
{
    const int jan = addStaff(program.company(), "Jansen", 1,
                             {{"chf_voornaam", "Jan"}, {"chf_aantal_uren_ma", 8}, {"chf_aantal_uren_di", 7.5},
                              {"chf_bsn", "123456782"}});
    addStaff(program.company(), "Pieters", 2, {{"chf_zoeknaam", "Pieters"}});
    const int elders = addStaff(program.addCompany("Ander"), "Elders", 3, {{"chf_aantal_uren_ma", 4}});
    const auto hrFile = [&] {
        return personnel::humannetXml(personnel::hrStaffRows(db(), program.company(), StaffFilter::Iedereen));
    };
    EXPECT_TRUE(hrFile().contains("<normuren>0.00</normuren>"));

    QList<int> steps;
    const platform::JobReport first =
        personnel::staffValuesJob(db(), program.company(), QDateTime::currentDateTime(), [&](int done, int total) {
            steps << done << total;
            return true;
        });
    EXPECT_EQ(first.made, 1);
    EXPECT_EQ(first.skipped, 1);
    EXPECT_TRUE(first.refused.isEmpty());
    EXPECT_EQ(steps, (QList<int>{1, 1}));
    platform::expectColumns(db(), "chauffeurs", "chf_id = :id", {{":id", jan}}, {{"chf_zoeknaam", "Jansen, Jan"}});
    EXPECT_TRUE(hrFile().contains("<normuren>15.50</normuren>")) << hrFile().toStdString();
    EXPECT_TRUE(db().scalar("select chf_aantal_uren_week from chauffeurs where chf_id = :id", {{":id", elders}}).isNull())
        << "another company's staff";

    const platform::JobReport second = personnel::staffValuesJob(db(), program.company(), QDateTime::currentDateTime(), {});
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(second.skipped, 2);
}

TEST_P(StaffTest, PersonalDataNeedsThePersonnelFileRight)
{
    addStaff(program.company(), "Jansen", 1, {{"chf_bsn", "123456782"}, {"chf_bankrekening", "NL91ABNA0417164300"}});
    personnel::TFpersoneel without(db(), context(false));
    for (const char *column : {"chf_bsn", "chf_bankrekening", "chf_rijbewijs", "chf_legitimatie", "chf_salarisnummer"})
        EXPECT_EQ(without.editor(column), nullptr) << column;
    EXPECT_EQ(without.dossierPage, nullptr);
    EXPECT_EQ(without.BtnZoekBSN, nullptr);
    EXPECT_FALSE(without.currentRow().contains("chf_bsn"));
    // Saving without the right leaves the personal data as it was.
    without.setValue("chf_voornaam", "Kees");
    ASSERT_TRUE(without.post());
    platform::expectColumns(db(), "chauffeurs", "chf_kavri = 1", {},
                            {{"chf_bsn", "123456782"}, {"chf_bankrekening", "NL91ABNA0417164300"}, {"chf_voornaam", "Kees"}});

    personnel::TFpersoneel with(db(), context(true));
    ASSERT_NE(with.editor("chf_bsn"), nullptr);
    EXPECT_EQ(with.text("chf_bsn"), "123456782");
    EXPECT_GE(with.pages->indexOf(with.dossierPage), 0);
}

TEST_P(StaffTest, DeleteAsksFirstAndCopyFindsTheSourceAgain)
{
    const int id = addStaff(program.company(), "Jansen", 1);
    personnel::TFpersoneel form(db(), context());
    program.prompts.answers = {platform::Button::No};
    form.deleteRow();
    EXPECT_EQ(program.prompts.messages.back().text, "Wenst u dit personeelslid te verwijderen in de database?");
    EXPECT_EQ(program.prompts.messages.back().caption, "Verwijderen gegevens");
    EXPECT_EQ(db().scalar("select count(*) from chauffeurs").toInt(), 1);

    program.prompts.answers = {platform::Button::Yes};
    form.Kopieer();
    EXPECT_EQ(program.prompts.messages.back().text, "Wenst u een kopie te maken van deze stamkaart?");
    EXPECT_EQ(form.rowCount(), 2);
    EXPECT_EQ(form.currentKey().toInt(), id);

    program.prompts.answers = {platform::Button::Yes};
    form.deleteRow();
    EXPECT_EQ(db().scalar("select count(*) from chauffeurs where chf_id = :id", {{":id", id}}).toInt(), 0);
}

TEST_P(StaffTest, EntryAidsNormaliseTheNumbersAndWarnAboutChecksThatFail)
{
    addStaff(program.company(), "Jansen", 1);
    personnel::TFpersoneel form(db(), context());
    auto *phone = qobject_cast<QLineEdit *>(form.editor("chf_mobiel"));
    phone->setText("06-1234 5678");
    emit phone->editingFinished();
    EXPECT_EQ(form.text("chf_mobiel"), "+31612345678");

    auto *bsn = qobject_cast<QLineEdit *>(form.editor("chf_bsn"));
    bsn->setText("123456789");
    emit bsn->editingFinished();
    EXPECT_EQ(program.prompts.lastText(), "BSN nummer is waarschijnlijk foutief");
    EXPECT_EQ(form.text("chf_bsn"), "123456789");
    ASSERT_TRUE(form.post());   // the warning does not block storing
    EXPECT_EQ(db().scalar("select chf_bsn from chauffeurs").toString(), "123456789");

    // The workbook's expiry follows its start by a year, while the row is edited.
    const QDateTime start(QDate(2026, 5, 1), QTime(0, 0));
    form.setValue("chf_tx_werkboekje_start", start);
    EXPECT_EQ(platform::editorValue(form.editor("chf_tx_werkboekje_verval")).toDateTime(), start.addDays(365));

    // A bare house number has no postcode combination to look up.
    form.setValue("chf_postcode", "1234 AB");
    form.setValue("chf_huisnummer", "");
    form.PostcodeClick();
    EXPECT_EQ(program.prompts.lastText(), "Ongeldige combinatie postcode / huisnummer");

    form.cancel();
    form.Wissen("chf_subcentrale");   // browsing: nothing changes
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Browse);
}

TEST_P(StaffTest, PostcodeLookUpTakesTheStreetOfTheHouseNumbersSeries)
{
    // "0" holds the odd house numbers, "1" the even ones.
    db().exec("insert into straten (str_wijkcode, str_lettercombinatie, str_huisnr_van, str_huisnr_tm,"
              " str_reeksindicatie, str_straatnaam, str_plaatsnaam)"
              " values ('1234', 'AB', 1, 99, '0', 'Oneven straat', 'Utrecht'),"
              " ('1234', 'AB', 2, 98, '1', 'Even straat', 'Utrecht')");
    addStaff(program.company(), "Jansen", 1);
    personnel::TFpersoneel form(db(), context());
    form.setValue("chf_postcode", "1234ab");
    form.setValue("chf_huisnummer", "12");
    form.PostcodeClick();
    EXPECT_EQ(form.text("chf_straat"), "Even straat");
    EXPECT_EQ(form.text("chf_postcode"), "1234 AB");
    EXPECT_EQ(form.text("chf_stad"), "Utrecht");
    form.setValue("chf_huisnummer", "13");
    form.PostcodeClick();
    EXPECT_EQ(form.text("chf_straat"), "Oneven straat");
    ASSERT_TRUE(form.post());
    EXPECT_EQ(db().scalar("select chf_straat from chauffeurs").toString(), "Oneven straat");
}

TEST_P(StaffTest, IbanCalculatorFillsTheAccountOrSaysWhyNot)
{
    addStaff(program.company(), "Jansen", 1);
    personnel::TFpersoneel form(db(), context());
    program.prompts.textAnswers = {QString("ABNANL2A"), QString("417164300")};
    form.IbanBerekenen();
    EXPECT_EQ(form.text("chf_bankrekening"), "NL91ABNA0417164300");

    program.prompts.textAnswers = {QString("ABNA")};
    form.IbanBerekenen();
    EXPECT_FALSE(program.prompts.lastText().isEmpty());   // the BIC check's own reason
    EXPECT_EQ(program.prompts.texts.size(), 3u);          // no account asked after a bad BIC
}

TEST_P(StaffTest, FreeFieldsWaitForTheStaffMemberAndNeedBothTexts)
{
    const int id = addStaff(program.company(), "Jansen", 1);
    personnel::TFpersoneel form(db(), context());
    ASSERT_TRUE(form.insertRow());
    EXPECT_FALSE(form.freeFields->insertRow());
    EXPECT_EQ(program.prompts.lastText(), "Sla eerst de basisgegevens op en voer dan vrij veld in");
    form.cancel();

    form.locateKey(id);
    ASSERT_TRUE(form.freeFields->insertRow());
    platform::setEditorValue(form.freeFields->editor("vr_omschrijving"), "Schoenmaat");
    EXPECT_FALSE(form.freeFields->post());
    EXPECT_EQ(program.prompts.lastText(), "Voer geldige waarde in voor beide velden");
    platform::setEditorValue(form.freeFields->editor("vr_waarde"), "44");
    ASSERT_TRUE(form.freeFields->post());
    platform::expectColumns(db(), "vrijevelden", "vri_sleutel = :id", {{":id", id}},
                            {{"vri_bron", 3}, {"vr_omschrijving", "Schoenmaat"}, {"vr_waarde", "44"}});

    // The page's "Vernieuwen" reads the whole screen again and stays with the staff member.
    addStaff(program.company(), "Aalders", 2);
    db().exec("update chauffeurs set chf_zoeknaam = 'Jansen, Jan' where chf_id = :id", {{":id", id}});
    form.freeFields->refresh();
    EXPECT_EQ(form.rowCount(), 2);
    EXPECT_EQ(form.currentKey().toInt(), id);
    EXPECT_EQ(form.pages->tabText(0), "Jansen, Jan");
    EXPECT_EQ(form.freeFields->rowCount(), 1);
}

// ---- sick and well reports --------------------------------------------------------------------------

TEST_P(StaffTest, SickReportMarksTheStaffMemberAndHisComingRosterEntries)
{
    const int id = addStaff(program.company(), "Jansen", 1,
                            {{"chf_zoeknaam", "Jansen, Piet"}, {"chf_werktelefoon", "010-111"}, {"chf_mobiel", "06-999"}});
    const QDateTime now = QDateTime::currentDateTime();
    const auto entry = [&](const QDateTime &start) {
        return int(db().insert("insert into uurroosters (uur_chf_id, uur_bdr_id, uur_aanvang, uur_einde)"
                               " values (:chf, :b, :a, :e) returning uur_id",
                               {{":chf", id}, {":b", program.company()}, {":a", start}, {":e", start.addSecs(3600)}}));
    };
    const int before = entry(now.addSecs(-7200));
    const int after = entry(now.addSecs(7200));
    const personnel::Reporter by{program.user(), "Beheer", now};

    const std::optional<personnel::ReportMail> mail =
        personnel::reportSick(db(), program.company(), id, by, {.mailSick = true, .sickRecipients = "kantoor@example.nl"});
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->subject, "Ziekmelding - Jansen, Piet");
    EXPECT_EQ(mail->body, "Naam: Jansen, Piet<BR>Datum: " + personnel::reportLine(by) + "<BR>Telefoon: 010-111<BR><BR>");
    EXPECT_EQ(mail->recipients, "kantoor@example.nl");
    EXPECT_EQ(db().scalar("select chf_isziek from chauffeurs where chf_id = :id", {{":id", id}}).toInt(), 1);
    EXPECT_EQ(db().scalar("select uur_isziek from uurroosters where uur_id = :id", {{":id", before}}).toInt(), 0);
    EXPECT_EQ(db().scalar("select uur_isziek from uurroosters where uur_id = :id", {{":id", after}}).toInt(), 1);
    platform::expectColumns(db(), "ziekmeldingen", "zie_chf_id = :id", {{":id", id}},
                            {{"zie_opmerking", "Ziekmelding"},
                             {"zie_toelichting", now.toString("dd-MM-yyyy hh:mm") + " - melding Beheer"},
                             {"zie_status", 0},
                             {"zie_aanmelder", program.user()},
                             {"zie_afmelding", 0}});
    // The signal list holds the open sick period.
    EXPECT_EQ(db().scalar("select count(*) from signaalonderbrekingen where sig_sleutel = :id and sig_code = 3",
                          {{":id", id}})
                  .toInt(),
              1);

    const QDateTime later = now.addSecs(60);
    EXPECT_FALSE(personnel::reportWell(db(), program.company(), id, {program.user(), "Beheer", later}, {}));
    EXPECT_EQ(db().scalar("select chf_isziek from chauffeurs where chf_id = :id", {{":id", id}}).toInt(), 0);
    EXPECT_EQ(db().scalar("select uur_isziek from uurroosters where uur_id = :id", {{":id", after}}).toInt(), 0);
    platform::expectColumns(db(), "ziekmeldingen", "zie_chf_id = :id", {{":id", id}},
                            {{"zie_status", 3},
                             {"zie_afmelding", program.user()},
                             {"zie_toelichting", personnel::reportLine(by) + "\r\n" + personnel::reportLine({0, "Beheer", later})}});
    EXPECT_EQ(db().scalar("select count(*) from signaalonderbrekingen where sig_sleutel = :id", {{":id", id}}).toInt(), 0);
}

TEST_P(StaffTest, WellReportWithoutHistoryStillClearsTheMarks)
{
    const int id = addStaff(program.company(), "Jansen", 1, {{"chf_isziek", 1}, {"chf_zoeknaam", "Jansen"}});
    const QDateTime now = QDateTime::currentDateTime();
    db().exec("insert into uurroosters (uur_chf_id, uur_aanvang, uur_isziek) values (:chf, :a, 1)",
              {{":chf", id}, {":a", now.addDays(1)}});
    const std::optional<personnel::ReportMail> mail = personnel::reportWell(
        db(), program.company(), id, {program.user(), "Beheer", now}, {.mailWell = true, .wellRecipients = "a@b.nl"});
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->subject, "Beter melden - Jansen");
    EXPECT_EQ(db().scalar("select chf_isziek from chauffeurs").toInt(), 0);
    EXPECT_EQ(db().scalar("select uur_isziek from uurroosters").toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from ziekmeldingen").toInt(), 0);
    // Another company's staff member is not reported from here.
    EXPECT_FALSE(personnel::reportSick(db(), program.addCompany("Ander"), id, {program.user(), "Beheer", now}, {}));
    EXPECT_EQ(db().scalar("select chf_isziek from chauffeurs").toInt(), 0);
}

TEST_P(StaffTest, ReportMailReachesEveryRecipientAsAStatusReport)
{
    testsupport::LoopbackSmtpServer server(testsupport::LoopbackSmtpServer::Mode::Plain);
    ASSERT_TRUE(server.started());
    messaging::MailSettings settings;
    settings.db = &db();
    settings.company = program.company();
    settings.profile1.postmaster = "kantoor@taxi-test.nl";
    settings.profile1.postnaam = "Taxi Test";
    settings.profile1.smtpServer = "127.0.0.1";
    settings.profile1.smtpPoort = server.port();
    settings.userName = "Beheer";
    messaging::MailService service(settings, program.host);

    const int id = addStaff(program.company(), "Jansen", 1,
                            {{"chf_zoeknaam", "Jansen, Piet"}, {"chf_werktelefoon", "010-111"}, {"chf_mobiel", "06-999"}});
    const personnel::Reporter by{program.user(), "Beheer", QDateTime::currentDateTime()};
    const std::optional<personnel::ReportMail> sick = personnel::reportSick(
        db(), program.company(), id, by, {.mailSick = true, .sickRecipients = "planning@taxi-test.nl; chef@taxi-test.nl"});
    ASSERT_TRUE(sick);
    EXPECT_TRUE(personnel::sendReportMail(service, *sick));
    const std::optional<personnel::ReportMail> well = personnel::reportWell(
        db(), program.company(), id, by, {.mailWell = true, .wellRecipients = "chef@taxi-test.nl"});
    ASSERT_TRUE(well);
    EXPECT_TRUE(personnel::sendReportMail(service, *well));

    const QList<QJsonObject> got = server.messages();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0]["subject"].toString(), "Ziekmelding - Jansen, Piet");
    EXPECT_EQ(got[0]["rcpt"].toVariant().toStringList(), (QStringList{"planning@taxi-test.nl", "chef@taxi-test.nl"}));
    const QString body = QString::fromUtf8(testsupport::partData(got[0], 0));
    EXPECT_TRUE(body.contains("Naam: Jansen, Piet<BR>Datum: " + personnel::reportLine(by) + "<BR>Telefoon: 010-111"))
        << body.toStdString();
    EXPECT_FALSE(body.contains("06-999"));
    EXPECT_EQ(got[1]["subject"].toString(), "Beter melden - Jansen, Piet");
    EXPECT_EQ(got[1]["rcpt"].toVariant().toStringList(), QStringList{"chef@taxi-test.nl"});
}

// Past periods stay in the list (the day planning of an earlier month reads them); a closed
// sick report counts up to today at most, whatever end date it still has.
TEST_P(StaffTest, SignalListHoldsHolidaysInterruptionsAndSickPeriods)
{
    const QDateTime now = QDateTime::currentDateTime();
    db().exec("insert into roostervakanties (vak_chf_id, vak_start, vak_einde) values (1, :a, :b), (2, :c, :d)",
              {{":a", now.addDays(-1)}, {":b", now.addDays(5)}, {":c", now.addDays(-30)}, {":d", now.addDays(-20)}});
    db().exec("insert into onderbrekingenchauffeurs (obw_chf_id, obc_aanvang, obc_einde, obc_reden, obc_actief)"
              " values (3, :a, :b, 'Cursus', 1), (4, :a, :b, 'Vervallen', 0)",
              {{":a", now}, {":b", now.addDays(1)}});
    db().exec("insert into ziekmeldingen (zie_chf_id, zie_startdatum, zie_einddatum, zie_opmerking, zie_afmelding)"
              " values (5, :a, :b, 'Griep', 0), (6, :a, :b, 'Beter', 7)",
              {{":a", now.addDays(-2)}, {":b", personnel::openSickEnd()}});
    db().exec("insert into signaalonderbrekingen (sig_type, sig_sleutel, sig_code) values (0, 99, 2)");
    personnel::rebuildStaffSignals(db());
    QStringList rows;
    QSqlQuery q = db().exec("select sig_sleutel, sig_code, sig_opmerking from signaalonderbrekingen order by sig_sleutel");
    while (q.next())
        rows << QString("%1:%2:%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString());
    EXPECT_EQ(rows, QStringList({"1:1:Vakantie", "2:1:Vakantie", "3:2:Cursus", "5:3:Griep", "6:3:Beter"}));
    EXPECT_EQ(db().scalar("select sig_einde from signaalonderbrekingen where sig_sleutel = 6").toDateTime(),
              QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(db().scalar("select sig_einde from signaalonderbrekingen where sig_sleutel = 5").toDateTime().date(),
              personnel::openSickEnd().date())
        << "an open sick report keeps its open end";
}

TEST_P(StaffTest, ScreenShowsTheSickStateAndReportsThroughItsButtons)
{
    const int id = addStaff(program.company(), "Jansen", 1);
    personnel::TFpersoneel form(db(), context());
    EXPECT_TRUE(form.ZiekPanel->isHidden());
    EXPECT_TRUE(form.BtnZiekMelden->isEnabled());
    EXPECT_FALSE(form.BtnBeterMelden->isEnabled());

    program.prompts.answers = {platform::Button::No};
    form.ZiekmeldenClick();
    EXPECT_EQ(program.prompts.lastText(), "Deze persoon ziek melden in de administratie?");
    EXPECT_EQ(db().scalar("select count(*) from ziekmeldingen").toInt(), 0);

    program.prompts.answers = {platform::Button::Yes};
    form.ZiekmeldenClick();
    EXPECT_EQ(form.currentKey().toInt(), id);
    EXPECT_FALSE(form.ZiekPanel->isHidden());
    EXPECT_FALSE(form.BtnZiekMelden->isEnabled());
    EXPECT_TRUE(form.BtnBeterMelden->isEnabled());
    EXPECT_EQ(form.sickReports->rowCount(), 1);

    program.prompts.answers = {platform::Button::Yes};
    form.BeterMeldenClick();
    EXPECT_TRUE(form.ZiekPanel->isHidden());
    EXPECT_EQ(form.sickReports->currentRow().value("zie_status").toInt(), 3);
}

TEST_P(StaffTest, CommandOpensTheScreenDocked)
{
    const shell::Command *command = shell::commandRegistry().find("actStamPersoneel");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->menu, "&Stamgegevens");
    EXPECT_EQ(command->right, "actStamPersoneel");
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    command->open(context);
    ASSERT_TRUE(Fpersoneel);
    EXPECT_TRUE(program.host.docked.contains(Fpersoneel.data()));
    EXPECT_EQ(Fpersoneel->filter(), StaffFilter::Actief);
    delete Fpersoneel.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffTest, testsupport::engines(), testsupport::engineName);
