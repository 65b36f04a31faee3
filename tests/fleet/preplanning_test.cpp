// The vehicles' pre-planning: the board's rows and looks, the block actions, the editor's
// checks and the import of a worksheet.
#include "fleet_support.h"

#include <fleet/preplanning/drivermail.h>
#include <fleet/preplanning/frmDagplanningWagens.h>
#include <fleet/preplanning/frmVoorplanningEdit.h>
#include <fleet/preplanning/preplanimport.h>
#include <fleet/preplanning/preplanning.h>
#include <fleet/preplanning/preplanreports.h>
#include <fleet/preplanning/preplantasks.h>
#include <fleet/preplanning/workedtimes.h>

#include <tripsheets/services.h>

#include <platform/ui/plannerview.h>
#include <platform/workbook.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace fleettest;
using namespace fleet;
using preplan::Block;

namespace {

QDateTime at(int y, int m, int d, int h, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

Block nightBlock()
{
    Block b = preplan::newBlock(QDate(2026, 3, 5));
    b.vpw_dienstsoort = 1;
    b.vpw_aanvang = at(2026, 3, 5, 22);
    b.vpw_einde = at(2026, 3, 6, 6);
    b.vpw_pauze = 1;
    b.vpw_aanvang_pauze = at(2026, 3, 6, 1);
    b.vpw_einde_pauze = at(2026, 3, 6, 1, 30);
    return b;
}

} // namespace

struct CheckCase {
    const char *name;
    std::function<void(Block &)> change;
    const char *refusal;   // empty: stored
};
const CheckCase kChecks[] = {
    {"night_pause_next_day_passes", [](Block &) {}, ""},
    {"pause_equal_to_the_block_passes", [](Block &b) { b.vpw_aanvang_pauze = b.vpw_aanvang; b.vpw_einde_pauze = b.vpw_einde; }, ""},
    {"no_activity", [](Block &b) { b.vpw_dienstsoort = 0; }, "Selecteer een activiteit voor deze planning"},
    {"pause_on_the_first_day", [](Block &b) { b.vpw_aanvang_pauze = at(2026, 3, 5, 1); b.vpw_einde_pauze = at(2026, 3, 5, 1, 30); },
     "Aanvang pauze ligt voor starttijd"},
    {"pause_after_the_end", [](Block &b) { b.vpw_aanvang_pauze = at(2026, 3, 6, 7); b.vpw_einde_pauze = at(2026, 3, 6, 8); },
     "Aanvang pauze ligt na eindtijd"},
    {"pause_ends_after_the_block", [](Block &b) { b.vpw_einde_pauze = at(2026, 3, 6, 6, 1); }, "Einde pauze 1 ligt na eindtijd"},
    {"pause_turned_round", [](Block &b) { b.vpw_einde_pauze = at(2026, 3, 6, 0, 30); }, "Einde pauze 1 ligt voor einde pauze 1"},
    {"inactive_pause_is_not_checked", [](Block &b) { b.vpw_pauze = 0; b.vpw_aanvang_pauze = at(2020, 1, 1, 1); }, ""},
    {"pause2_start_is_not_compared", [](Block &b) { b.vpw_pauze_2 = 1; b.vpw_aanvang_pauze_2 = at(2026, 3, 5, 20); b.vpw_einde_pauze_2 = at(2026, 3, 6, 2); }, ""},
    {"pause2_ends_after_the_block", [](Block &b) { b.vpw_pauze_2 = 1; b.vpw_aanvang_pauze_2 = at(2026, 3, 6, 2); b.vpw_einde_pauze_2 = at(2026, 3, 6, 7); },
     "Einde pauze 2 ligt na eindtijd"},
};
class PreplanCheck : public testing::TestWithParam<CheckCase> {};
TEST_P(PreplanCheck, RefusesInTheEditorsOrder)
{
    Block b = nightBlock();
    GetParam().change(b);
    EXPECT_EQ(preplan::checkBlock(b).value_or(QString()), QString::fromUtf8(GetParam().refusal));
}
INSTANTIATE_TEST_SUITE_P(Preplan, PreplanCheck, testing::ValuesIn(kChecks), [](const auto &info) { return std::string(info.param.name); });

TEST(PreplanImportRules, IsoWeeksAndTimeCells)
{
    EXPECT_EQ(preplan::isoWeekMonday(2015, 7), QDate(2015, 2, 9));
    EXPECT_EQ(preplan::isoWeekMonday(2021, 1), QDate(2021, 1, 4));     // 1 January 2021 lies in week 53 of 2020
    EXPECT_EQ(preplan::isoWeekMonday(2020, 53), QDate(2020, 12, 28));
    EXPECT_FALSE(preplan::isoWeekMonday(2021, 53).isValid());
    EXPECT_EQ(preplan::cellTime("22:00"), QTime(22, 0));
    EXPECT_EQ(preplan::cellTime("1899-12-30 06:30:00"), QTime(6, 30));   // a time cell of a workbook
    EXPECT_EQ(preplan::cellTime("0.75"), QTime(18, 0));
    EXPECT_FALSE(preplan::cellTime("later").has_value());
    EXPECT_EQ(preplan::monthOf(QDate(2026, 12, 17)).end, QDate(2026, 12, 31));
}

class PreplanTest : public FleetTest {
protected:
    int bus = 0, van = 0, piet = 0, jan = 0;
    void SetUp() override
    {
        bus = vehicle(12, {{"wag_kenteken", "AB-12-CD"}, {"wag_actief", 1}});
        van = vehicle(13, {{"wag_kenteken", "XY-99-ZZ"}, {"wag_actief", 1}});
        piet = staff("Piet", 5);
        jan = staff("Jan 't Hart", 6);
    }
    int block(int wag, const QDateTime &start, const QDateTime &end, QVariantMap more = {})
    {
        Block b = preplan::newBlock(start.date());
        b.vpw_wag_id = wag;
        b.vpw_aanvang = start;
        b.vpw_einde = end;
        QVariantMap row = b.toMap();
        row.remove("vpw_id");
        row.insert(more);
        return insert("voorplanningwagens", "vpw_id", row);
    }
    QVariant column(int id, const QString &c)
    {
        return scalar("select " + c + " from voorplanningwagens where vpw_id = :id", {{":id", id}});
    }
    int count() { return scalar("select count(*) from voorplanningwagens").toInt(); }
};

TEST_P(PreplanTest, TheBoardColoursByDriverRosterSicknessAndInterruption)
{
    const int none = block(bus, at(2026, 3, 5, 8), at(2026, 3, 5, 17), {{"vpw_kleur", 255}});
    const int rostered = block(bus, at(2026, 3, 5, 18), at(2026, 3, 5, 20), {{"vpw_chauffeur", piet}, {"vpw_rooster", 9}});
    const int own = block(van, at(2026, 3, 5, 8), at(2026, 3, 5, 12), {{"vpw_chauffeur", piet}, {"vpw_kleur", 0xff0000}});
    const int sick = block(van, at(2026, 3, 6, 8), at(2026, 3, 6, 12), {{"vpw_chauffeur", jan}});
    db().exec("update chauffeurs set chf_isziek = 1 where chf_id = :id", {{":id", jan}});
    insert("onderbrekingenchauffeurs", "obc", {{"obw_chf_id", jan}, {"obc_aanvang", at(2026, 3, 6, 0)},
                                                {"obc_einde", at(2026, 3, 7, 0)}, {"obc_reden", "Griep"}});
    block(bus, at(2026, 3, 4, 8), at(2026, 3, 4, 17));   // before the board's day

    const QList<preplan::BoardRow> rows = preplan::boardRows(db(), company(), {}, QDate(2026, 3, 5));
    ASSERT_EQ(rows.size(), 4);
    QHash<int, preplan::BarLook> looks;
    for (const preplan::BoardRow &r : rows)
        looks.insert(r.block.vpw_id, preplan::barLook(r, false));
    EXPECT_EQ(looks[none].captionTo, QColor(Qt::red));
    EXPECT_EQ(looks[rostered].captionTo, QColor(Qt::yellow));
    EXPECT_EQ(looks[own].captionTo, QColor(Qt::blue));
    EXPECT_EQ(looks[own].caption, "XY-99-ZZ - 13");
    EXPECT_EQ(looks[sick].caption, "(Griep) - XY-99-ZZ - 13");
    EXPECT_EQ(looks[sick].picture, preplan::kWarningPicture);
    EXPECT_FALSE(looks[sick].flashing);

    preplan::BoardFilter sickOnly;
    sickOnly.zieken = true;
    const QList<preplan::BoardRow> sickRows = preplan::boardRows(db(), company(), sickOnly, QDate(2026, 3, 5));
    ASSERT_EQ(sickRows.size(), 1);
    EXPECT_EQ(sickRows[0].block.vpw_id, sick);
    EXPECT_TRUE(preplan::barLook(sickRows[0], true).flashing);
}

TEST_P(PreplanTest, PeriodActionsKeepToThePeriodAndTheCompany)
{
    const int other = program.addCompany("Ander");
    const int foreign = insert("wagens", "wag_id", {{"wag_bdr_id", other}, {"wag_kavri", 1}, {"wag_actief", 1}});
    const int inside = block(bus, at(2026, 3, 5, 0), at(2026, 3, 6, 0));
    const int minuteLate = block(bus, at(2026, 3, 5, 22), at(2026, 3, 6, 0, 1));
    const int before = block(van, at(2026, 3, 4, 23, 59), at(2026, 3, 5, 8));
    const int theirs = block(foreign, at(2026, 3, 5, 8), at(2026, 3, 5, 9));
    const preplan::Period day{QDate(2026, 3, 5), QDate(2026, 3, 5)};

    EXPECT_EQ(preplan::replaceDriver(db(), company(), day, 0, jan), 1);
    EXPECT_EQ(column(inside, "vpw_chauffeur").toInt(), jan);
    EXPECT_EQ(column(inside, "vpw_toelichting").toString(), "Jan 't Hart");
    EXPECT_EQ(column(minuteLate, "vpw_chauffeur").toInt(), 0);
    EXPECT_EQ(preplan::replaceVehicle(db(), company(), day, bus, foreign), 0);   // not the company's vehicle

    EXPECT_EQ(preplan::deletePeriod(db(), company(), day), 1);
    EXPECT_FALSE(column(inside, "vpw_id").isValid());
    for (int kept : {minuteLate, before, theirs})
        EXPECT_TRUE(column(kept, "vpw_id").isValid());
}

TEST_P(PreplanTest, CopyOnTheNextDayMovesEveryTimeAndDropsTheLinks)
{
    const int id = block(bus, at(2026, 3, 5, 22), at(2026, 3, 6, 6),
                         {{"vpw_pauze", 1}, {"vpw_aanvang_pauze", at(2026, 3, 6, 1)}, {"vpw_einde_pauze", at(2026, 3, 6, 1, 30)},
                          {"vpw_aanvang_ori", at(2026, 3, 5, 21)}, {"vpw_einde_ori", at(2026, 3, 6, 5)},
                          {"vpw_rooster", 4}, {"vpw_ritstaat", 7}, {"vpw_chauffeur", piet}});
    const int copy = preplan::copyBlock(db(), company(), id, true);
    const std::optional<Block> b = preplan::readBlock(db(), company(), copy);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->vpw_aanvang, at(2026, 3, 6, 22));
    EXPECT_EQ(b->vpw_einde, at(2026, 3, 7, 6));
    EXPECT_EQ(b->vpw_aanvang_pauze, at(2026, 3, 7, 1));
    EXPECT_EQ(b->vpw_aanvang_ori, at(2026, 3, 6, 21));
    EXPECT_EQ(b->vpw_einde_ori, at(2026, 3, 7, 5));
    EXPECT_EQ(b->vpw_chauffeur, piet);
    EXPECT_EQ(b->vpw_rooster, 0);
    EXPECT_EQ(b->vpw_ritstaat, 0);
    EXPECT_EQ(preplan::readBlock(db(), company(), preplan::copyBlock(db(), company(), id, false))->vpw_aanvang, at(2026, 3, 5, 22));
}

TEST_P(PreplanTest, ADragWritesOnlyOverTheTimesTheBoardShowed)
{
    const int id = block(bus, at(2026, 3, 5, 8), at(2026, 3, 5, 17));
    TFDagplanningWagens board(db(), company(), program.folder());
    board.chooseDay(QDate(2026, 3, 5));
    ASSERT_EQ(board.rows().size(), 1);
    emit board.DBPlanner1->itemChanged(id, 0, at(2026, 3, 5, 9), at(2026, 3, 5, 18));
    EXPECT_EQ(column(id, "vpw_aanvang").toDateTime(), at(2026, 3, 5, 9));
    EXPECT_EQ(column(id, "vpw_einde").toDateTime(), at(2026, 3, 5, 18));
    EXPECT_TRUE(program.prompts.messages.empty());

    // Another workstation moves the block; this board still shows the old times.
    const QList<preplan::BoardRow> shown = board.rows();
    db().exec("update voorplanningwagens set vpw_aanvang = :a where vpw_id = :id", {{":a", at(2026, 3, 5, 10)}, {":id", id}});
    EXPECT_EQ(preplan::moveBlock(db(), company(), id, shown[0].block.vpw_aanvang, shown[0].block.vpw_einde,
                                 at(2026, 3, 5, 11), at(2026, 3, 5, 19)),
              preplan::blockChangedElsewhere());
    EXPECT_EQ(column(id, "vpw_aanvang").toDateTime(), at(2026, 3, 5, 10));
}

TEST_P(PreplanTest, TheEditorStoresANewBlockWithItsOriginalTimes)
{
    const int activity = insert("activiteiten", "act_id", {{"act_omschrijving", "Dienst"}});
    db().exec("update chauffeurs set chf_zoeknaam = 'Piet P.' where chf_id = :id", {{":id", piet}});
    Block b = preplan::newBlock(QDate(2026, 3, 5));
    TFVoorplanningEdit editor(db(), company(), b);
    // The drivers are listed, and written into the remark, by their search name.
    auto *drivers = qobject_cast<QComboBox *>(editor.Personeelslid);
    ASSERT_NE(drivers, nullptr);
    EXPECT_NE(drivers->findText("Piet P."), -1);
    platform::setEditorValue(editor.Wagen, bus);
    EXPECT_FALSE(editor.Opslaan());
    EXPECT_EQ(program.prompts.lastText(), "Selecteer een activiteit voor deze planning");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
    platform::setEditorValue(editor.Activiteit, activity);
    editor.Toelichting->setPlainText("oud");
    platform::setEditorValue(editor.Personeelslid, piet);
    EXPECT_EQ(editor.Toelichting->toPlainText(), "Piet P.");
    ASSERT_TRUE(editor.Opslaan());
    const std::optional<Block> stored = preplan::readBlock(db(), company(), editor.storedId());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->vpw_aanvang_ori, at(2026, 3, 5, 8));
    EXPECT_EQ(stored->vpw_einde_ori, at(2026, 3, 5, 17));
    EXPECT_EQ(stored->vpw_chauffeur, piet);
    EXPECT_EQ(stored->vpw_kleur, 65535);
    EXPECT_EQ(stored->vpw_soortvervoer, "P");
}

namespace {
const QStringList kWeekColumns = {"vpw_wag_id", "jaar_week", "vpw_wag_kavri", "vpw_chf_kavri", "vpw_chauffeur",
                                  "vpw_omschrijving", "vpw_pauze_minuten", "vpw_pauze_minuten_2",
                                  "ma_begin", "ma_eind", "di_begin", "di_eind", "wo_begin", "wo_eind", "do_begin", "do_eind",
                                  "vr_begin", "vr_eind", "za_begin", "za_eind", "zo_begin", "zo_eind"};
QStringList weekRow(const QString &kavri, const QString &driver, const QString &maBegin, const QString &maEind,
                    const QString &diBegin = {}, const QString &diEind = {})
{
    return {"", "2015-07", kavri, driver, "", " 'Spits' dienst ", "30", "15", maBegin, maEind, diBegin, diEind,
            "", "", "", "", "", "", "", "", "", ""};
}
} // namespace

TEST_P(PreplanTest, AWeekRowBecomesABlockPerFilledDayWithItsLog)
{
    vehicle(14, {{"wag_actief", 0}});
    platform::Worksheet sheet{"Blad1", kWeekColumns,
                              {weekRow("12", "5", "22:00", "1899-12-30 06:00:00", "07:00", ""),
                               weekRow("14", "99", "07:00", "15:00")}};
    const preplan::ImportResult r = preplan::importSheet(db(), company(), sheet, QDate(2026, 3, 5));
    ASSERT_FALSE(r.refusal) << r.refusal->toStdString();
    EXPECT_EQ(r.stored, 1);
    EXPECT_EQ(r.dropped, 1);
    ASSERT_EQ(count(), 1);
    const int id = scalar("select vpw_id from voorplanningwagens").toInt();
    const std::optional<Block> b = preplan::readBlock(db(), company(), id);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->vpw_wag_id, bus);
    EXPECT_EQ(b->vpw_chauffeur, piet);
    EXPECT_EQ(b->vpw_aanvang, at(2015, 2, 9, 22));
    EXPECT_EQ(b->vpw_einde, at(2015, 2, 10, 6));
    EXPECT_EQ(b->vpw_pauze, 1);
    EXPECT_EQ(b->vpw_aanvang_pauze, at(2015, 2, 10, 1));
    EXPECT_EQ(b->vpw_einde_pauze, at(2015, 2, 10, 1, 30));
    EXPECT_EQ(b->vpw_aanvang_pauze_2, at(2015, 2, 10, 3));
    EXPECT_EQ(b->vpw_einde_pauze_2, at(2015, 2, 10, 3, 15));
    EXPECT_EQ(b->vpw_kleur, 0);
    EXPECT_EQ(b->vpw_omschrijving, "Spits dienst");
    EXPECT_EQ(b->vpw_aanvang_ori, b->vpw_aanvang);
    EXPECT_EQ(b->vpw_weeknummer, 7);

    EXPECT_EQ(r.log.mid(0, 2), QStringList({"-- START AANGEBODEN VELDEN --", "vpw_wag_id"}));
    EXPECT_TRUE(r.log.contains("1: vpw_wag_kavri:12"));
    EXPECT_TRUE(r.log.contains("1: import tijden:09-02-2015 22:00 / 10-02-2015 06:00"));
    EXPECT_TRUE(r.log.contains("1: chauffeurnummer:5"));
    EXPECT_TRUE(r.log.contains("1: opgeslagen"));
    EXPECT_TRUE(r.log.contains("2: wagennummer niet gevonden:14"));   // an inactive vehicle counts as not found
    EXPECT_TRUE(r.log.contains("2: chauffeurnummer niet gevonden:99"));
    EXPECT_EQ(r.log.constLast(), "2: afgebroken");
}

TEST_P(PreplanTest, AMalformedSheetImportsNothing)
{
    platform::Worksheet noVehicle{"Blad1", {"jaar_week", "vpw_aanvang"}, {{"", "2026-03-05 08:00:00"}}};
    EXPECT_EQ(preplan::importSheet(db(), company(), noVehicle, QDate(2026, 3, 5)).refusal, preplan::invalidSheetFormat());

    platform::Worksheet sheet{"Blad1", kWeekColumns,
                              {weekRow("12", "5", "08:00", "16:00"), weekRow("12", "5", "08:00", "later")}};
    const preplan::ImportResult bad = preplan::importSheet(db(), company(), sheet, QDate(2026, 3, 5));
    EXPECT_EQ(bad.refusal, "Regel 2: ongeldige tijd in kolom ma_eind");
    sheet.rows = {weekRow("12", "5", "08:00", "16:00")};
    sheet.rows[0][1] = "2021-53";
    EXPECT_EQ(preplan::importSheet(db(), company(), sheet, QDate(2026, 3, 5)).refusal,
              "Regel 1: ongeldige waarde in kolom jaar_week: 2021-53");
    // An absurd pause length refuses its row by name; a pause of a whole day is still taken.
    sheet.rows = {weekRow("12", "5", "08:00", "16:00"), weekRow("12", "5", "08:00", "16:00")};
    sheet.rows[1][6] = "2000000000";
    EXPECT_EQ(preplan::importSheet(db(), company(), sheet, QDate(2026, 3, 5)).refusal,
              "Regel 2: ongeldige pauzeduur in kolom vpw_pauze_minuten: 2000000000 minuten (hoogstens 1440)");
    sheet.rows[1][6] = "30";
    sheet.rows[1][7] = "1441";
    EXPECT_EQ(preplan::importSheet(db(), company(), sheet, QDate(2026, 3, 5)).refusal,
              "Regel 2: ongeldige pauzeduur in kolom vpw_pauze_minuten_2: 1441 minuten (hoogstens 1440)");
    EXPECT_EQ(count(), 0);
    sheet.rows = {weekRow("12", "5", "08:00", "16:00")};
    sheet.rows[0][7] = "1440";
    ASSERT_FALSE(preplan::importSheet(db(), company(), sheet, QDate(2026, 3, 5)).refusal);
    EXPECT_EQ(scalar("select vpw_einde_pauze_2 from voorplanningwagens").toDateTime(), at(2015, 2, 10, 13));
    db().exec("delete from voorplanningwagens");
    platform::Worksheet lacksDays{"Blad1", {"vpw_wag_id", "jaar_week", "ma_begin", "ma_eind"}, {{"1", "2015-07", "08:00", "09:00"}}};
    EXPECT_TRUE(preplan::importSheet(db(), company(), lacksDays, QDate(2026, 3, 5)).refusal.has_value());
    EXPECT_EQ(count(), 0);
}

TEST_P(PreplanTest, AOneBlockRowTakesItsTimesAndCleansItsTexts)
{
    platform::Worksheet sheet{"Blad1",
                              {"vpw_wag_id", "jaar_week", "vpw_aanvang", "vpw_einde", "vpw_chauffeur", "vpw_referentie"},
                              {{QString::number(van), "", "2026-03-07 06:00:00", "2026-03-07 14:00:00", QString::number(piet), " 'R1' "},
                               {"", "", "2026-03-07 06:00:00", "2026-03-07 14:00:00", "", ""}}};
    const preplan::ImportResult r = preplan::importSheet(db(), company(), sheet, QDate(2026, 3, 5));
    ASSERT_FALSE(r.refusal);
    ASSERT_EQ(count(), 1);
    const std::optional<Block> b = preplan::readBlock(db(), company(), scalar("select vpw_id from voorplanningwagens").toInt());
    EXPECT_EQ(b->vpw_aanvang, at(2026, 3, 7, 6));
    EXPECT_EQ(b->vpw_aanvang_pauze, at(2026, 3, 7, 6));
    EXPECT_EQ(b->vpw_pauze, 0);
    EXPECT_EQ(b->vpw_kleur, 65535);
    EXPECT_EQ(b->vpw_referentie, "R1");
    EXPECT_EQ(r.log.size(), 2 + sheet.columns.size());   // the offered fields only
}

TEST_P(PreplanTest, TheBoardImportsAWorkbookAndSavesItsLog)
{
    TFDagplanningWagens board(db(), company(), program.folder());
    board.Importeren();
    EXPECT_EQ(program.prompts.lastText(), "Selecteer een geldig werkblad om te importeren");
    const QString missing = QDir(program.folder()).filePath("Import/weg.xlsx");
    EXPECT_FALSE(board.openWorkbook(missing));
    EXPECT_TRUE(program.prompts.lastText().startsWith("Niet mogelijk Excel te openen, zorg dat " + missing + " bestaat!"));
    QFile log(board.logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().isEmpty());
}

TEST_P(PreplanTest, WorkingTimesComeFromTheBlocksWithADriver)
{
    const int other = program.addCompany("Ander");
    const int stranger = insert("chauffeurs", "chf_id", {{"chf_bdr_id", other}, {"chf_naam", "X"}, {"chf_kavri", 1}, {"chf_actief", 1}});
    insert("dienstoverzicht", "die_id", {{"die_chf_id", stranger}, {"die_aanvang", at(2026, 3, 5, 8)}, {"die_einde", at(2026, 3, 5, 9)}});
    insert("dienstoverzicht", "die_id", {{"die_chf_id", jan}, {"die_aanvang", at(2026, 3, 5, 8)}, {"die_einde", at(2026, 3, 5, 9)}});
    block(bus, at(2026, 3, 5, 8), at(2026, 3, 5, 17), {{"vpw_chauffeur", piet}, {"vpw_omschrijving", "Vroeg"}, {"vpw_dienstsoort", 3}});
    block(van, at(2026, 3, 5, 8), at(2026, 3, 5, 17));   // no driver: no working time
    const preplan::Period day{QDate(2026, 3, 5), QDate(2026, 3, 5)};

    EXPECT_EQ(preplan::makeWorkingTimes(db(), company(), {}, day, false), 1);
    EXPECT_EQ(preplan::makeWorkingTimes(db(), company(), {}, day, false), 1);
    EXPECT_EQ(scalar("select count(*) from dienstoverzicht where die_chf_id = :p", {{":p", piet}}).toInt(), 2);
    EXPECT_EQ(preplan::makeWorkingTimes(db(), company(), {}, day, true), 1);
    // Replacing removes the company's working times of the period, never another company's.
    EXPECT_EQ(scalar("select count(*) from dienstoverzicht").toInt(), 2);
    EXPECT_EQ(scalar("select die_opmerking from dienstoverzicht where die_chf_id = :p", {{":p", piet}}).toString(), "Vroeg");
    EXPECT_EQ(scalar("select die_activiteit from dienstoverzicht where die_chf_id = :p", {{":p", piet}}).toInt(), 3);
}

TEST_P(PreplanTest, HourRostersFollowTheLinkedEntryOrAreMade)
{
    const int group = insert("basisuurroostergroepen", "bug_id", {{"bug_omschrijving", "Groep"}});
    const int base = insert("basisuurroosters", "bas_id", {{"bas_bdr_id", company()}, {"bas_bug_id", group}, {"bas_act_id", 4}});
    db().exec("update constanten set con_basisrooster_voorplanning = :b where con_bdr_id = :c", {{":b", base}, {":c", company()}});
    const int entry = insert("uurroosters", "uur_id", {{"uur_chf_id", piet}, {"uur_bdr_id", company()},
                                                       {"uur_aanvang", at(2026, 3, 5, 7)}, {"uur_einde", at(2026, 3, 5, 15)}});
    block(bus, at(2026, 3, 5, 8), at(2026, 3, 5, 17), {{"vpw_chauffeur", piet}, {"vpw_rooster", entry}});
    const int gone = block(van, at(2026, 3, 5, 9), at(2026, 3, 5, 12), {{"vpw_chauffeur", jan}, {"vpw_rooster", 999}, {"vpw_omschrijving", "Middag"}});
    const preplan::Period day{QDate(2026, 3, 5), QDate(2026, 3, 5)};

    EXPECT_EQ(preplan::syncHourRosters(db(), company(), {}, day), 2);
    EXPECT_EQ(scalar("select uur_aanvang from uurroosters where uur_id = :id", {{":id", entry}}).toDateTime(), at(2026, 3, 5, 8));
    QSqlQuery made = db().exec("select uur_act_id, uur_basisrooster, uur_basisgroep, uur_onderwerp, uur_wagen from uurroosters"
                               " where uur_chf_id = :j", {{":j", jan}});
    ASSERT_TRUE(made.next());
    EXPECT_EQ(made.value(0).toInt(), 4);
    EXPECT_EQ(made.value(1).toInt(), base);
    EXPECT_EQ(made.value(2).toInt(), group);
    EXPECT_EQ(made.value(3).toString(), "Middag");
    EXPECT_EQ(made.value(4).toInt(), van);
    EXPECT_EQ(scalar("select bup_omschrijving from basisuurroostersperpersoon where bup_chf_id = :j", {{":j", jan}}).toString(),
              "Voorplanning wagens");
    EXPECT_EQ(column(gone, "vpw_rooster").toInt(), 999);   // the rostering run links blocks, not this action
}

TEST_P(PreplanTest, TripSheetsAreMadeLinkedAndFollowAMovedBlock)
{
    tripsheets::registerProcedures();
    const int id = block(bus, at(2026, 3, 5, 8), at(2026, 3, 5, 17),
                         {{"vpw_chauffeur", piet}, {"vpw_pauze", 1}, {"vpw_aanvang_pauze", at(2026, 3, 5, 12)},
                          {"vpw_einde_pauze", at(2026, 3, 5, 12, 30)}});
    const int inactive = staff("Weg", 7);
    db().exec("update chauffeurs set chf_actief = 0 where chf_id = :id", {{":id", inactive}});
    block(van, at(2026, 3, 5, 8), at(2026, 3, 5, 17), {{"vpw_chauffeur", inactive}});
    const preplan::Period day{QDate(2026, 3, 5), QDate(2026, 3, 5)};

    EXPECT_EQ(preplan::makeTripSheets(db(), company(), {}, day), 1);
    const int lsn = column(id, "vpw_ritstaat").toInt();
    ASSERT_GT(lsn, 0);
    QSqlQuery sheet = db().exec("select lsn_status, lsn_actie, lsn_aanvang, lsn_chf_id, lsn_omschrijving from ritstaten"
                                " where lsn_id = :id", {{":id", lsn}});
    ASSERT_TRUE(sheet.next());
    EXPECT_EQ(sheet.value(0).toInt(), 1);
    EXPECT_EQ(sheet.value(1).toString(), "B");
    EXPECT_EQ(sheet.value(2).toDateTime(), at(2026, 3, 5, 8));
    EXPECT_EQ(sheet.value(3).toInt(), piet);
    EXPECT_TRUE(sheet.value(4).toString().startsWith("VW-"));
    EXPECT_EQ(scalar("select count(*) from ritstaten").toInt(), 1);   // the inactive driver's block has none

    db().exec("update voorplanningwagens set vpw_aanvang = :a, vpw_einde = :e, vpw_aanvang_pauze = :p where vpw_id = :id",
              {{":a", at(2026, 3, 5, 9)}, {":e", at(2026, 3, 5, 18)}, {":p", at(2026, 3, 5, 12, 15)}, {":id", id}});
    EXPECT_EQ(preplan::makeTripSheets(db(), company(), {}, day), 1);
    EXPECT_EQ(scalar("select count(*) from ritstaten").toInt(), 1);
    EXPECT_EQ(scalar("select lsn_einde from ritstaten where lsn_id = :id", {{":id", lsn}}).toDateTime(), at(2026, 3, 5, 18));
    EXPECT_EQ(scalar("select count(*) from pauzes where pau_lsn_id = :id", {{":id", lsn}}).toInt(), 1);
    EXPECT_EQ(scalar("select pau_start from pauzes where pau_lsn_id = :id", {{":id", lsn}}).toDateTime(), at(2026, 3, 5, 12, 15));

    // A closed sheet keeps what it holds.
    db().exec("update ritstaten set lsn_status = 2 where lsn_id = :id", {{":id", lsn}});
    EXPECT_EQ(preplan::makeTripSheets(db(), company(), {}, day), 0);
    EXPECT_EQ(scalar("select lsn_status from ritstaten where lsn_id = :id", {{":id", lsn}}).toInt(), 2);
}

TEST_P(PreplanTest, TheMonthExportIsWrittenAsTheLayoutSays)
{
    db().exec("update chauffeurs set chf_zoeknaam = 'Müller', chf_salarisnummer = 'S-1', chf_aantal_uren = :u, chf_loonkost = :l"
              " where chf_id = :id", {{":u", money("38").toVariant()}, {":l", money("20.5").toVariant()}, {":id", piet}});
    const int other = program.addCompany("Ander");
    const int foreign = insert("wagens", "wag_id", {{"wag_bdr_id", other}, {"wag_kavri", 1}, {"wag_actief", 1}});
    block(bus, at(2026, 3, 5, 8), at(2026, 3, 5, 16, 30), {{"vpw_chauffeur", piet}, {"vpw_pauze", 1},
          {"vpw_aanvang_pauze", at(2026, 3, 5, 12)}, {"vpw_einde_pauze", at(2026, 3, 5, 12, 30)},
          {"vpw_pauze_2", 0}, {"vpw_aanvang_pauze_2", at(2026, 3, 5, 14)}, {"vpw_einde_pauze_2", at(2026, 3, 5, 15)}});
    block(van, at(2026, 3, 6, 22), at(2026, 3, 7, 6), {{"vpw_chauffeur", piet}});
    block(van, at(2026, 3, 7, 8), at(2026, 3, 7, 9));                              // no driver
    block(foreign, at(2026, 3, 7, 8), at(2026, 3, 7, 9), {{"vpw_chauffeur", piet}});   // another company's vehicle
    block(bus, at(2026, 4, 1, 8), at(2026, 4, 1, 9), {{"vpw_chauffeur", piet}});      // next month

    TFDagplanningWagens board(db(), company(), program.folder());
    board.setPeriod(QDate(2026, 3, 20), QDate(2026, 3, 21));
    const QString target = QDir(program.folder()).filePath("Export/maart");
    program.prompts.fileAnswers = {target};
    ASSERT_EQ(board.Exporteren(), target + ".csv");
    QFile written(target + ".csv"), golden(QStringLiteral(FLEET_GOLDEN) + "/voorplanning_export.csv");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), golden.readAll());

    board.setPeriod(QDate(2026, 5, 1), QDate(2026, 5, 2));   // a month without blocks: the header only
    program.prompts.fileAnswers = {target + "-mei.csv"};
    ASSERT_FALSE(board.Exporteren().isEmpty());
    QFile empty(target + "-mei.csv");
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_EQ(empty.readAll().count("\r\n"), 1);
    EXPECT_TRUE(board.Exporteren().isEmpty());   // cancelled: nothing written
}

TEST_P(PreplanTest, TheWeekRosterShowsEachBlockInItsWeekdayColumn)
{
    db().exec("update chauffeurs set chf_aantal_uren_week = :u where chf_id = :id", {{":u", money("38").toVariant()}, {":id", piet}});
    // Wednesday 4 March 2026, with pause 1 filled but off and pause 2 on.
    block(bus, at(2026, 3, 4, 8), at(2026, 3, 4, 16, 30),
          {{"vpw_chauffeur", piet}, {"vpw_aanvang_pauze", at(2026, 3, 4, 10)}, {"vpw_einde_pauze", at(2026, 3, 4, 10, 15)},
           {"vpw_pauze_2", 1}, {"vpw_aanvang_pauze_2", at(2026, 3, 4, 12)}, {"vpw_einde_pauze_2", at(2026, 3, 4, 12, 30)},
           {"vpw_weeknummer", 10}});
    block(van, at(2026, 3, 5, 9), at(2026, 3, 5, 10), {{"vpw_weeknummer", 10}});   // without driver
    const preplan::PrintRequest request{{}, {QDate(2026, 3, 2), QDate(2026, 3, 8)}};

    QSqlQuery q = db().exec(preplan::printLayout(db(), preplan::PrintKind::ChauffeursPerWeek, request).datasets[0].sql,
                            {{":c", company()}, {":van", request.period.from()}, {":tot", request.period.until()}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("Woensdag").toString(), "08:00-16:30");
    EXPECT_EQ(q.value("Maandag").toString(), "");
    EXPECT_EQ(q.value("Donderdag").toString(), "");
    EXPECT_EQ(q.value("Uren").toString(), "08:30");
    EXPECT_EQ(q.value("Minuten").toInt(), 510);
    EXPECT_EQ(q.value("PWo").toString(), "");
    EXPECT_EQ(q.value("P1Uren").toString(), "");
    EXPECT_EQ(q.value("P1Minuten").toInt(), 0);
    EXPECT_EQ(q.value("PWo2").toString(), "12:00-12:30");
    EXPECT_EQ(q.value("P2Minuten").toInt(), 30);
    EXPECT_FALSE(q.next());

    platform::report::ReportRun run(preplan::printLayout(db(), preplan::PrintKind::ChauffeursPerWeek, request), db(),
                                    preplan::printParameters(company(), request));
    const QStringList texts = reportTexts(run);
    EXPECT_TRUE(texts.contains("Overzicht rooster en pauzes per chauffeur"));
    EXPECT_TRUE(texts.contains("08:00-16:30"));
    EXPECT_TRUE(texts.contains("8,00"));    // prestatie: 510 minutes less 30 of pause 2
    EXPECT_TRUE(texts.contains("Weektotaal:"));

    preplan::PrintRequest sick = request;
    sick.filter.zieken = true;
    QSqlQuery none = db().exec(preplan::printLayout(db(), preplan::PrintKind::NogInTePlannen, sick).datasets[0].sql,
                               {{":c", company()}, {":van", request.period.from()}, {":tot", request.period.until()}});
    EXPECT_FALSE(none.next());
    QSqlQuery open = db().exec(preplan::printLayout(db(), preplan::PrintKind::NogInTePlannen, request).datasets[0].sql,
                               {{":c", company()}, {":van", request.period.from()}, {":tot", request.period.until()}});
    ASSERT_TRUE(open.next());
    EXPECT_EQ(open.value("Donderdag").toString(), "09:00-10:00");
}

TEST_P(PreplanTest, EachPickedDriverGetsHisRosterAndTheOutcomeIsTold)
{
    block(bus, at(2026, 3, 4, 8), at(2026, 3, 4, 16), {{"vpw_chauffeur", piet}});
    const QVariantList drivers{QVariantMap{{"chd_id", piet}, {"chf_email", "piet@taxi-test.nl"}, {"chf_zoeknaam", "Piet"}, {"chf_kavri", 5}}};
    const QVariantMap picked{{"verzenden", true}, {"Start", QDate(2026, 3, 2)}, {"Tot", QDate(2026, 3, 8)},
                             {"ExtraBCC", ""}, {"drivers", drivers}};
    TFDagplanningWagens board(db(), company(), program.folder());
    // No mail server is set up: the mail fails and the board says so; the roster was still made.
    EXPECT_TRUE(board.sendRosters(false, picked, "Rooster", "Beste chauffeur").isEmpty());
    ASSERT_EQ(program.host.popups.size(), 1);
    EXPECT_EQ(program.host.popups[0], qMakePair(QString("Communicatie"), QString("Rooster niet verzonden aan Piet")));
    EXPECT_TRUE(QFile::exists(board.rosterPdfPath(5, QDate(2026, 3, 2))));
}

TEST_P(PreplanTest, WorkedTimesAreMailedPerDriverWithTheRealOutcome)
{
    insert("ritstaten", "lsn_id", {{"lsn_bdr_id", company()}, {"lsn_chf_id", piet}, {"lsn_wag_id", bus},
                                   {"lsn_aanvang", at(2026, 3, 4, 8)}, {"lsn_einde", at(2026, 3, 4, 16)},
                                   {"lsn_status", 1}, {"lsn_pauze", 30}, {"lsn_tijd_stempel", 0}});
    const QVariantList drivers{QVariantMap{{"chd_id", piet}, {"chf_email", "piet@taxi-test.nl"}, {"chf_zoeknaam", "Piet"}, {"chf_kavri", 5}}};
    const QVariantMap picked{{"verzenden", true}, {"ExtraBCC", ""}, {"drivers", drivers}};
    // No mail server is set up: the mail fails and says so; the statement was still made.
    EXPECT_TRUE(preplan::sendWorkedTimes(nullptr, db(), company(), program.folder(), 2026, 3, picked, "Werktijden", "Beste chauffeur")
                    .isEmpty());
    ASSERT_EQ(program.host.popups.size(), 1);
    EXPECT_EQ(program.host.popups[0], qMakePair(QString("Communicatie"), QString("Werktijden niet verzonden aan Piet")));
    EXPECT_TRUE(QFile::exists(preplan::workedTimesPdfPath(program.folder(), 5, 2026, 3)));
}

TEST_P(PreplanTest, NightHoursCountFromMidnightToSixAtMostSix)
{
    struct Case { QDateTime start, end; int minutes; };
    const Case cases[] = {
        {at(2026, 3, 4, 22), at(2026, 3, 5, 7, 30), 360}, {at(2026, 3, 4, 23), at(2026, 3, 5, 5), 300},
        {at(2026, 3, 4, 4), at(2026, 3, 4, 12), 120},     {at(2026, 3, 4, 8), at(2026, 3, 4, 17), 0},
        {at(2026, 3, 4, 1), at(2026, 3, 4, 5), 240},
    };
    const bool pg = db().engine() == platform::Engine::PostgreSQL;   // a bare parameter has no type there
    const QString sql = "select " + preplan::nightMinutesSql(db(), pg ? "cast(:s as timestamp)" : ":s",
                                                             pg ? "cast(:e as timestamp)" : ":e");
    for (const Case &c : cases)
        EXPECT_EQ(scalar(sql, {{":s", c.start}, {":e", c.end}}).toInt(), c.minutes) << c.start.toString().toStdString();
}

TEST_P(PreplanTest, TheWorkedTimesListTheMonthsSheetsPerDriver)
{
    const int sheet = insert("ritstaten", "lsn_id", {{"lsn_bdr_id", company()}, {"lsn_chf_id", piet}, {"lsn_wag_id", bus},
                                                     {"lsn_aanvang", at(2026, 3, 4, 22)}, {"lsn_einde", at(2026, 3, 5, 7, 30)},
                                                     {"lsn_status", 1}, {"lsn_pauze", 30}, {"lsn_tijd_stempel", 0}});
    insert("pauzes", "pau_id", {{"pau_lsn_id", sheet}, {"pau_start", at(2026, 3, 5, 2)}, {"pau_einde", at(2026, 3, 5, 2, 30)}});
    const preplan::WorkedTimesRequest request{piet, piet, 2026, 3};
    platform::report::ReportRun run(preplan::workedTimesLayout(db()), db(), preplan::workedTimesParameters(company(), request));
    const QStringList texts = reportTexts(run);
    EXPECT_TRUE(texts.contains("Overzicht gewerkte tijden"));
    EXPECT_TRUE(texts.contains("9,50"));   // worked
    EXPECT_TRUE(texts.contains("6,00"));   // night hours
    EXPECT_TRUE(texts.contains("9,00"));   // performance: less the half hour of pause
    EXPECT_TRUE(texts.contains("5,50"));   // night hours less the pause at night
    EXPECT_TRUE(texts.contains("Standaard"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PreplanTest, testsupport::engines(), testsupport::engineName);
