// What is kept per staff member beside the master file: the portal account and the link code,
// trainings, the cash book, points, interruptions with the signal list, and the prints.
#include <personnel/cashbook/cashbook.h>
#include <personnel/cashbook/frmKasbladregel.h>
#include <personnel/interruptions/frmOnderbrekingenPersoneel.h>
#include <personnel/interruptions/interruptions.h>
#include <personnel/points/frmPuntenOverzicht.h>
#include <personnel/portal/staffportal.h>
#include <personnel/reports/frmTXPersoneelsRapport.h>
#include <personnel/reports/staffreports.h>
#include <personnel/services.h>
#include <personnel/trainings/frmOpleidingen.h>
#include <personnel/trainings/trainings.h>

#include <programfixture.h>

#include <platform/db.h>
#include <platform/passwords.h>
#include <platform/report/frmPreview.h>
#include <platform/ui/formkit.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using platform::Decimal;

// ---- rules ------------------------------------------------------------------------------------------

TEST(StaffRecordRules, NewTrainingExpiresAfter365Days)
{
    const QVariantMap row = personnel::newTrainingRow(7, QDate(2023, 3, 1));
    EXPECT_EQ(row.value("opc_vervaldatum").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(row.value("opc_actief").toInt(), 1);
    EXPECT_EQ(personnel::trainingTypeRefusal({{"opd_omschrijving", " "}}),
              QString("Voer een geldige omschrijving in voor deze opleiding"));
}

TEST(StaffRecordRules, CashLineChecksAndTexts)
{
    personnel::CashLine line = personnel::newCashLine(1, 2, QDate(2015, 6, 1));
    line.bedrag = Decimal::fromInt(5);
    EXPECT_EQ(personnel::cashLineRefusal(line), QString("Voer een omschrijving in voor deze boeking"));
    line.kas_omschrijving = "Tanken";
    line.bedrag = Decimal();
    EXPECT_EQ(personnel::cashLineRefusal(line), QString("Voer een bedrag in voor deze boeking"));
    line.bedrag = Decimal::fromInt(-5);
    EXPECT_FALSE(personnel::cashLineRefusal(line)) << "a negative amount is accepted";
    EXPECT_EQ(personnel::cashPeriod(QVariant(), QDate(2015, 6, 1)), "0/2015");
    EXPECT_EQ(personnel::cashPeriod(3, QDate(2015, 6, 1)), "3/2015");
    EXPECT_EQ(personnel::cashSource(0), "Handmatig");
    EXPECT_EQ(personnel::cashSource(1), "Automatisch");
    EXPECT_EQ(personnel::cashSource(2), "");
}

struct SeriesCase {
    const char *name;
    QDate from, to;
    std::array<bool, 7> days;
    int expected;
};
const QDate kMonday(2026, 3, 9);
const SeriesCase kSeriesCases[] = {
    {"monday_to_monday_every_day",
     kMonday,
     kMonday.addDays(7),
     {true, true, true, true, true, true, true},
     7},
    {"default_dates_give_today", kMonday, kMonday.addDays(1), {true, true, true, true, true, true, true}, 1},
    {"weekends_of_two_weeks",
     kMonday,
     kMonday.addDays(14),
     {false, false, false, false, false, true, true},
     4},
    {"end_before_start", kMonday, kMonday.addDays(-1), {true, true, true, true, true, true, true}, 0},
};
class InterruptionSeriesDays : public testing::TestWithParam<SeriesCase> {};
TEST_P(InterruptionSeriesDays, EndDayIsLeftOut)
{
    personnel::InterruptionSeries s;
    s.from = GetParam().from;
    s.to = GetParam().to;
    s.weekdays = GetParam().days;
    EXPECT_EQ(personnel::seriesDays(s).size(), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Interruptions, InterruptionSeriesDays, testing::ValuesIn(kSeriesCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StaffRecordRules, PrintTextsFollowTheMasterLists)
{
    EXPECT_EQ(personnel::txContract(7), "");
    EXPECT_EQ(personnel::txContract(3), "Bepaalde tijd > 3");
    EXPECT_EQ(personnel::txFunction(5), "Drager");
    EXPECT_EQ(personnel::txFunction(6), "Begeleider");
    EXPECT_EQ(personnel::txCivilState(3), "Duurzaam gescheiden leven");
    EXPECT_EQ(personnel::txCivilState(QVariant()), "");
    EXPECT_EQ(personnel::addressLabelLines({{"chf_voornaam", "Jan"},
                                            {"chf_naam", "Berg "},
                                            {"chf_straat", "Dorp"},
                                            {"chf_huisnummer", "4"},
                                            {"chf_postcode", "1234 AB"},
                                            {"chf_stad", "Ede"}}),
              (QStringList{"Jan  Berg", "Dorp 4", "1234 AB Ede"}));
    EXPECT_EQ(personnel::addressLabelLines({{"chf_voorletters", "J.P."},
                                            {"chf_voornaam", "Jan"},
                                            {"chf_tussenvoegsel", "van"},
                                            {"chf_naam", "Berg"}})
                  .first(),
              "J.P. van Berg");
}

// ---- on the program's tables ----------------------------------------------------------------------

class StaffRecords : public testsupport::ProgramTest {
protected:
    int addStaff(int company, const char *naam, const char *email = "", int kavri = 0)
    {
        return int(db().insert(
            "insert into chauffeurs (chf_bdr_id, chf_naam, chf_voornaam, chf_zoeknaam, chf_kavri, chf_email)"
            " values (:b, :n, 'Jan', :n, :k, :e) returning chf_id",
            {{":b", company}, {":n", naam}, {":k", kavri ? kavri : ++m_number}, {":e", email}}));
    }
    int m_number = 100;
};

TEST_P(StaffRecords, PortalAccountIsRandomHashedAndMadeOnce)
{
    const int jan = addStaff(program.company(), "Jansen", "jan@taxi-test.nl");
    const int noMail = addStaff(program.company(), "Zonder");
    EXPECT_EQ(personnel::createStaffAccount(db(), program.company(), noMail).refusal,
              "Voer eerst een geldig emailadres in voor deze chauffeur");
    const personnel::StaffAccount made = personnel::createStaffAccount(db(), program.company(), jan);
    ASSERT_TRUE(made.refusal.isEmpty());
    EXPECT_TRUE(made.login.startsWith("Zv" + QString::number(jan)));
    EXPECT_EQ(made.login.size(), 2 + QString::number(jan).size() + 4);
    EXPECT_EQ(made.password.size(), 12);
    QSqlQuery q = db().exec("select por_inlogcode, por_paswoord, por_groep, por_naam, por_email, por_bedrijf,"
                            " por_chauffeur, por_actief, por_rittenscherm, por_beheersoftware from portaal"
                            " where por_chauffeur = :c",
                            {{":c", jan}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), made.login);
    EXPECT_NE(q.value(1).toString(), made.password);
    EXPECT_TRUE(platform::verifyPassword(q.value(1).toString(), made.password));
    EXPECT_EQ(q.value(2).toInt(), 600);
    EXPECT_EQ(q.value(3).toString(), "Jansen");
    EXPECT_EQ(q.value(4).toString(), "jan@taxi-test.nl");
    EXPECT_EQ(q.value(5).toInt(), program.company());
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_EQ(q.value(8).toInt(), 0) << "a driver's portal account opens nothing of the office program";
    EXPECT_EQ(q.value(9).toInt(), 0);
    EXPECT_EQ(personnel::createStaffAccount(db(), program.company(), jan).refusal,
              "Inlogaccount voor deze chauffeur bestaat reeds");
    EXPECT_NE(personnel::createStaffAccount(db(), program.addCompany("Ander"), jan).refusal, "")
        << "another company's staff member";
}

TEST_P(StaffRecords, LinkCodesAreBoundUpdatedAndReleased)
{
    for (const auto &[link, sleutel] : {std::pair{11, 0}, std::pair{12, 0}, std::pair{13, 99}})
        db().exec(
            "insert into zorvanlink (zrv_link, zrv_code, zrv_sleutel, zrv_naam) values (:l, 1, :s, 'app')",
            {{":l", link}, {":s", sleutel}});
    db().exec("insert into zorvanlink (zrv_link, zrv_code, zrv_sleutel) values (14, 2, 0)");
    const int jan = addStaff(program.company(), "D'Hondt", "dh@x.nl");
    QStringList free;
    for (const platform::LookupItem &c : personnel::freeLinkCodes(db()))
        free << c.text;
    EXPECT_EQ(free, (QStringList{"11 - app", "12 - app"}));

    ASSERT_TRUE(personnel::bindLinkCode(db(), program.company(), jan, 11));
    EXPECT_FALSE(personnel::bindLinkCode(db(), program.company(), jan, 13)) << "no longer free";
    ASSERT_TRUE(personnel::bindLinkCode(db(), program.company(), jan, 12));
    // The code bound first stays bound to him.
    EXPECT_EQ(db().scalar("select zrv_sleutel from zorvanlink where zrv_link = 11").toInt(), jan);
    EXPECT_EQ(
        db().scalar("select chf_zorvanlink from chauffeurs where chf_id = :c", {{":c", jan}}).toString(),
        "12");

    EXPECT_TRUE(personnel::updateLinkRow(db(), program.company(), jan));
    platform::expectColumns(
        db(), "zorvanlink", "zrv_link = 12", {},
        {{"zrv_sleutel", jan}, {"zrv_naam", "D'Hondt"}, {"zrv_voornaam", "Jan"}, {"zrv_email", "dh@x.nl"}});

    personnel::releaseLinkCode(db(), program.company(), jan);
    platform::expectColumns(db(), "zorvanlink", "zrv_link = 12", {}, {{"zrv_sleutel", 0}, {"zrv_naam", ""}});
    EXPECT_EQ(
        db().scalar("select chf_zorvanlink from chauffeurs where chf_id = :c", {{":c", jan}}).toString(), "");
    // A code without a row of its own is cleared as well.
    db().exec("update chauffeurs set chf_zorvanlink = '777' where chf_id = :c", {{":c", jan}});
    personnel::releaseLinkCode(db(), program.company(), jan);
    EXPECT_EQ(
        db().scalar("select chf_zorvanlink from chauffeurs where chf_id = :c", {{":c", jan}}).toString(), "");
    // A code typed that another holder has is neither overwritten nor freed.
    db().exec("update chauffeurs set chf_zorvanlink = '13' where chf_id = :c", {{":c", jan}});
    EXPECT_FALSE(personnel::updateLinkRow(db(), program.company(), jan));
    personnel::releaseLinkCode(db(), program.company(), jan);
    platform::expectColumns(db(), "zorvanlink", "zrv_link = 13", {}, {{"zrv_sleutel", 99}, {"zrv_naam", "app"}});
    EXPECT_EQ(personnel::positionText("52,1", "5.3"), "52.1,5.3");
}

TEST_P(StaffRecords, TrainingsAreAddedChangedAndDeletedFromTheirDialog)
{
    const int jan = addStaff(program.company(), "Jansen");
    const auto type = [&](const char *name, int available) {
        return int(db().insert(
            "insert into opleidingen (opd_omschrijving, opd_actief, opd_bdr_id) values (:n, :a, :b)"
            " returning opd_id",
            {{":n", name}, {":a", available}, {":b", program.company()}}));
    };
    const int ehbo = type("EHBO", 1);
    type("Oud", 0);
    QStringList offered;
    for (const platform::LookupItem &t : personnel::availableTrainingTypes(db(), program.company()))
        offered << t.text;
    EXPECT_EQ(offered, QStringList{"EHBO"});

    personnel::TrainingsPage page(db(), program.company());
    page.showStaff(jan);
    EXPECT_EQ(page.rowCount(), 0);
    personnel::TFOpleidingOnderhoud dialog(db(), program.company(), 0, jan);
    platform::setEditorValue(dialog.editor("opc_opd_id"), ehbo);
    platform::setEditorValue(dialog.editor("opc_instituut"), "Rode Kruis");
    dialog.OpslaanClick();
    ASSERT_NE(dialog.opcId(), 0);
    page.showStaff(jan);
    ASSERT_EQ(page.rowCount(), 1);
    EXPECT_EQ(page.value("opd_omschrijving").toString(), "EHBO");
    EXPECT_EQ(page.value("opc_vervaldatum").toDate(), QDate::currentDate().addDays(365));

    program.prompts.answers = {platform::Button::No, platform::Button::Yes};
    page.Verwijderen();
    EXPECT_EQ(page.rowCount(), 1);
    page.Verwijderen();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u deze opleiding te verwijderen?");
    EXPECT_EQ(page.rowCount(), 0);

    // A type without description is refused.
    personnel::TFOpleidingen types(db(), program.company());
    types.insertRow();
    EXPECT_FALSE(types.post());
    EXPECT_EQ(program.prompts.messages.back().caption, "Controleren gegevens");
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige omschrijving in voor deze opleiding");
}

TEST_P(StaffRecords, CashBookLinesKeepTheirAmountInOneColumn)
{
    const int jan = addStaff(program.company(), "Jansen");
    EXPECT_EQ(personnel::nextCashSheet(db(), jan), 1);
    db().exec("insert into artikelen (art_bdr_id, art_nummer, art_omschrijving, art_tekst, art_prijs, "
              "art_kasboek, art_gro_id)"
              " values (:b, 'K1', 'Parkeren', 'Parkeergeld', '2.50', 1, 0)",
              {{":b", program.company()}});
    personnel::TFKasbladregel dialog(db(), program.company(), program.user(), jan);
    dialog.NieuwNummer();
    EXPECT_EQ(dialog.NieuwBlad->value(), 1);
    dialog.StandaardtekstGekozen(1);
    EXPECT_EQ(dialog.Omschrijving->toPlainText(), "Parkeergeld");
    dialog.Af->setChecked(true);
    dialog.Bedrag->setFieldValue(25.0);
    dialog.OKClick();
    ASSERT_TRUE(dialog.doorgaan);
    platform::expectColumns(db(), "kasboek", "kas_id = :id", {{":id", dialog.kasId()}},
                            {{"kas_blad", 1},
                             {"kas_bedrag_plus", 0.0},
                             {"kas_bedrag_min", 25.0},
                             {"kas_bron", 0},
                             {"kas_gebruiker", program.user()}});

    // The "Af" line opens with its amount in "Bedrag"; made "Bij" it stores as received.
    personnel::TFKasbladregel change(db(), program.company(), program.user(), jan, dialog.kasId());
    EXPECT_TRUE(change.Af->isChecked());
    EXPECT_DOUBLE_EQ(change.Bedrag->value(), 25.0);
    change.Bij->setChecked(true);
    change.OKClick();
    platform::expectColumns(db(), "kasboek", "kas_id = :id", {{":id", dialog.kasId()}},
                            {{"kas_bedrag_plus", 25.0}, {"kas_bedrag_min", 0.0}});

    // Two lines started on a new sheet at once still get numbers of their own.
    personnel::CashLine a = personnel::newCashLine(jan, program.user(), QDate::currentDate());
    a.kas_omschrijving = "A";
    a.bedrag = Decimal::fromInt(1);
    a.newSheet = true;
    personnel::storeCashLine(db(), program.company(), a);
    personnel::storeCashLine(db(), program.company(), a);
    EXPECT_EQ(db().scalar("select max(kas_blad) from kasboek").toInt(), 3);

    personnel::TFKasbladregel empty(db(), program.company(), program.user(), jan);
    empty.Omschrijving->setPlainText("Iets");
    empty.OKClick();
    EXPECT_FALSE(empty.doorgaan);
    EXPECT_EQ(program.prompts.lastText(), "Voer een bedrag in voor deze boeking");

    personnel::CashBookPage page(db(), program.company(), program.user());
    page.showStaff(jan, "Jansen");
    EXPECT_EQ(page.rowCount(), 3);
    QStringList printed;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        for (int p = 0; p < run.pageCount(); ++p)
            for (const platform::report::PageItem &item : run.page(p).items)
                printed << item.text;
    });
    page.Afdrukken();
    platform::report::setPreviewHandler({});
    EXPECT_TRUE(printed.contains("Overzicht kasboek"));
    EXPECT_TRUE(printed.contains("1/" + QString::number(QDate::currentDate().year())));
    EXPECT_TRUE(printed.contains("27.00") || printed.contains("27,00")) << printed.join("|").toStdString();
    program.prompts.answers = {platform::Button::Yes};
    page.Verwijderen();
    EXPECT_EQ(page.rowCount(), 2);
}

TEST_P(StaffRecords, PointsAreCorrectedByHandAndListedNewestFirst)
{
    const int jan = addStaff(program.company(), "Jansen");
    ASSERT_TRUE(personnel::PuntenSaldo(db(), 55, 3, jan, "Rit toegewezen"));
    db().exec("update chauffeurspunten set chp_datum = :d",
              {{":d", QDateTime::currentDateTime().addDays(-1)}});
    personnel::TFPuntenOverzicht dialog(db(), jan);
    ASSERT_TRUE(dialog.ledger->insertRow());
    platform::setEditorValue(dialog.ledger->editor("chp_waarde"), -5);
    ASSERT_TRUE(dialog.ledger->post());
    dialog.ledger->moveTo(0);
    EXPECT_EQ(dialog.ledger->currentRow().value("chp_waarde").toInt(), -5);
    EXPECT_EQ(dialog.ledger->currentRow().value("chp_omschrijving").toString(), "Handmatig aangepast");
    dialog.ledger->moveTo(1);
    EXPECT_EQ(dialog.ledger->currentRow().value("chp_rit").toInt(), 55);
    const size_t asked = program.prompts.messages.size();
    dialog.ledger->deleteRow();
    EXPECT_EQ(program.prompts.messages.size(), asked) << "deleting asks nothing";
    EXPECT_EQ(dialog.ledger->rowCount(), 1);
}

TEST_P(StaffRecords, InterruptionsFeedTheSignalListAtOnce)
{
    const int jan = addStaff(program.company(), "Jansen");
    const int reason =
        int(db().insert("insert into redenenonderbrekingen (reo_omschrijving, reo_soort, reo_bdr_id)"
                        " values ('Verlof', 1, :b) returning reo_id",
                        {{":b", program.company()}}));
    const auto signals_ = [&] {
        return db()
            .scalar("select count(*) from signaalonderbrekingen where sig_type = 0 and sig_code = 2"
                    " and sig_sleutel = :c",
                    {{":c", jan}})
            .toInt();
    };
    personnel::TFonderbrekingenPersoneel dialog(db(), program.company(), jan, program.user());
    ASSERT_TRUE(dialog.list->insertRow());
    platform::setEditorValue(dialog.list->editor("obc_code"), reason);
    EXPECT_EQ(platform::editorValue(dialog.list->editor("obc_reden")).toString(), "Verlof");
    dialog.list->HeleDag();
    ASSERT_TRUE(dialog.list->post());
    platform::expectColumns(db(), "onderbrekingenchauffeurs", "obw_chf_id = :c", {{":c", jan}},
                            {{"obc_aanvang", QDateTime(QDate::currentDate(), QTime(0, 0))},
                             {"obc_einde", QDateTime(QDate::currentDate(), QTime(23, 59, 59))},
                             {"obc_actief", 1},
                             {"obc_gebruiker", program.user()},
                             {"obc_code", reason}});
    EXPECT_EQ(signals_(), 1);
    program.prompts.answers = {platform::Button::Yes};
    dialog.list->deleteRow();
    EXPECT_EQ(signals_(), 0) << "the deleted interruption's signal goes with it";

    // A series from next Monday over two weeks of weekends only.
    const QDate monday = QDate::currentDate().addDays(8 - QDate::currentDate().dayOfWeek());
    dialog.DatumAanvang->setDate(monday);
    dialog.DatumEinde->setDate(monday.addDays(14));
    for (int d = 0; d < 5; ++d)
        dialog.Dagen[d]->setChecked(false);
    dialog.HeleDagReeks();
    program.prompts.answers = {platform::Button::Yes};
    dialog.GegevensVerwerken();
    EXPECT_EQ(
        db().scalar("select count(*) from onderbrekingenchauffeurs where obw_chf_id = :c", {{":c", jan}})
            .toInt(),
        4);
    EXPECT_EQ(
        db().scalar("select obc_code from onderbrekingenchauffeurs where obw_chf_id = :c", {{":c", jan}})
            .toInt(),
        reason)
        << "the first reason of the list";
    EXPECT_EQ(
        db().scalar("select obc_reden from onderbrekingenchauffeurs where obw_chf_id = :c", {{":c", jan}})
            .toString(),
        "");
    EXPECT_EQ(signals_(), 4) << program.prompts.lastText().toStdString();
}

TEST_P(StaffRecords, TheTxReportPrintsOnePagePerActiveStaffMember)
{
    addStaff(program.company(), "Zwart");
    const int aarts = addStaff(program.company(), "Aarts");
    db().exec("update chauffeurs set chf_type_contract = 7, chf_tx_rijbewijs = 1,"
              " chf_tx_rijbewijs_verval = :d where chf_id = :c",
              {{":c", aarts}, {":d", QDateTime(QDate(2027, 4, 1), QTime(0, 0))}});
    db().exec("update chauffeurs set chf_actief = 1");
    db().exec("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_actief) values (:b, 'Oud', 9, 0)",
              {{":b", program.company()}});
    QList<QStringList> pages;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        for (int p = 0; p < run.pageCount(); ++p) {
            QStringList texts;
            for (const platform::report::PageItem &item : run.page(p).items)
                texts << item.text;
            pages << texts;
        }
    });
    EXPECT_TRUE(personnel::previewTxPersonnel(nullptr, db(), program.company(), true, 0));
    platform::report::setPreviewHandler({});
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Aarts"));
    EXPECT_TRUE(pages[0].contains("Medewerkersdossier"));
    EXPECT_TRUE(pages[0].contains("01-04-2027"));
    EXPECT_TRUE(pages[0].contains("X"));
    EXPECT_TRUE(pages[1].contains("Zwart"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffRecords, testsupport::engines(), testsupport::engineName);

} // namespace
