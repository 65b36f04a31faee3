// The form kit on the program's own tables: the row writer, the table store and the
// maintenance form with its list, detail, checks and questions.
#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/money.h>
#include <platform/rowchange.h>
#include <platform/rowwriter.h>
#include <platform/tablestore.h>
#include <platform/ui/dbgridobj.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>

#include <programfixture.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <atomic>
#include <optional>
#include <thread>

using platform::RowWriter;

namespace {

class RowWriterTest : public testsupport::ProgramTest {
protected:
    int count(const QString &table) { return db().scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
};

TEST_P(RowWriterTest, WritesOnlyTheTablesColumnsWithEveryValueBound)
{
    RowWriter steden(db(), QStringLiteral("STEDEN"), QStringLiteral("ste_id"));
    EXPECT_EQ(steden.table(), "steden") << "the catalog's spelling";
    const QVariant id = steden.insert({{"ste_stad", "'s-Hertogenbosch"},
                                       {"ste_onbekend", 1},
                                       {"ste_stad = 'x'; drop table steden; --", "x"},
                                       {"STE_POSTCODE", "5211"}});
    ASSERT_TRUE(id.isValid());
    platform::expectColumns(db(), "steden", "ste_id = :id", {{":id", id}},
                            {{"ste_stad", "'s-Hertogenbosch"}, {"ste_postcode", "5211"}, {"ste_actief", 1}});

    EXPECT_TRUE(steden.update(id, {{"ste_stad", "Den Bosch' or '1'='1"}, {"geen_kolom", 3}}));
    EXPECT_EQ(db().scalar("select ste_stad from steden where ste_id = :id", {{":id", id}}).toString(),
              "Den Bosch' or '1'='1");
    EXPECT_EQ(count("steden"), 1);
}

TEST_P(RowWriterTest, AMissingRowIsNeitherUpdatedNorMade)
{
    RowWriter steden(db(), QStringLiteral("steden"), QStringLiteral("ste_id"));
    const QVariant id = steden.insert({{"ste_stad", "Gent"}});
    EXPECT_FALSE(steden.update(id.toInt() + 1000, {{"ste_stad", "Brugge"}}));
    EXPECT_FALSE(steden.remove(id.toInt() + 1000));
    EXPECT_EQ(count("steden"), 1);
    EXPECT_EQ(db().scalar("select ste_stad from steden").toString(), "Gent");
}

TEST_P(RowWriterTest, ScopeGeneratedColumnsAndCodesAsKeys)
{
    RowWriter km(db(), QStringLiteral("vastekilometers"), QStringLiteral("vki_id"));
    EXPECT_FALSE(km.isWritable("vki_zoeksleutel"));
    const QVariant id = km.insert({{"vki_postcode_van", "1234AB"}, {"vki_postcode_naar", "5678CD"},
                                   {"vki_zoeksleutel", "NIET"}, {"vki_bdr_id", 7}});
    EXPECT_EQ(db().scalar("select vki_zoeksleutel from vastekilometers").toString(), "1234AB5678CD");
    // Another company's scope finds no row to change or delete.
    EXPECT_FALSE(km.update(id, {{"vki_minuten", 5}}, {{"vki_bdr_id", 8}}));
    EXPECT_FALSE(km.remove(id, {{"vki_bdr_id", 8}}));
    EXPECT_TRUE(km.update(id, {{"vki_minuten", 5}}, {{"vki_bdr_id", 7}}));
    // A scope the table cannot check would widen the statement: refused.
    EXPECT_THROW(km.remove(id, {{"bdr_id", 7}}), platform::DbError);
    EXPECT_EQ(count("vastekilometers"), 1);

    RowWriter landen(db(), QStringLiteral("landen"), QStringLiteral("lan_alpha2"));
    EXPECT_EQ(landen.insert({{"lan_alpha2", "BE"}, {"lan_omschrijving", "België"}}).toString(), "BE");
    EXPECT_THROW(RowWriter(db(), QStringLiteral("bestaat_niet"), QStringLiteral("id")), platform::DbError);
}

// Two workstations read a city; the other one saves first. What the first one then saves is
// compared, column by column, with what it read.
TEST_P(RowWriterTest, ASaveWritesOverNothingAnotherWorkstationChangedSinceTheRead)
{
    using platform::RowCheck;
    RowWriter steden(db(), QStringLiteral("steden"), QStringLiteral("ste_id"));
    const QVariant id = steden.insert({{"ste_stad", "Gent"}, {"ste_postcode", "9000"}, {"ste_land", "BE"}});
    platform::Db other = db().clone();
    const auto read = [&] {
        QSqlQuery q = db().exec("select ste_stad, ste_postcode from steden where ste_id = :id", {{":id", id}});
        EXPECT_TRUE(q.next());
        return QVariantMap{{"ste_stad", q.value(0)}, {"ste_postcode", q.value(1)}};
    };
    const auto stored = [&](const char *column) {
        return db().scalar(QStringLiteral("select %1 from steden where ste_id = :id").arg(column), {{":id", id}});
    };

    QVariantMap before = read();
    other.exec("update steden set ste_stad = 'Gand' where ste_id = :id", {{":id", id}});
    const QVariantMap ghent{{"ste_stad", "Ghent"}};
    EXPECT_EQ(steden.updateUnchanged(id, ghent, steden.readOfWritten(ghent, before)), RowCheck::Changed);
    EXPECT_EQ(stored("ste_stad").toString(), "Gand") << "the other workstation's change stays";

    // A column the save does not write may have changed: it is not compared, and it stays.
    before = read();
    other.exec("update steden set ste_postcode = '9050' where ste_id = :id", {{":id", id}});
    EXPECT_EQ(steden.updateUnchanged(id, ghent, steden.readOfWritten(ghent, before)), RowCheck::Unchanged);
    EXPECT_EQ(stored("ste_stad").toString(), "Ghent");
    EXPECT_EQ(stored("ste_postcode").toString(), "9050");

    // A column read empty and filled meanwhile is a change as well.
    other.exec("update steden set ste_stad = null where ste_id = :id", {{":id", id}});
    before = read();
    other.exec("update steden set ste_stad = '' where ste_id = :id", {{":id", id}});
    EXPECT_EQ(steden.updateUnchanged(id, {{"ste_stad", "Gent"}}, {{"ste_stad", before.value("ste_stad")}}),
              RowCheck::Changed);

    // A row outside the scope (another company's), and a row deleted meanwhile, are gone;
    // nothing is made instead.
    EXPECT_EQ(steden.updateUnchanged(id, {{"ste_stad", "Gent"}}, {}, {{"ste_land", "NL"}}), RowCheck::Gone);
    before = read();
    other.exec("delete from steden where ste_id = :id", {{":id", id}});
    EXPECT_EQ(steden.updateUnchanged(id, {{"ste_stad", "Gent"}}, before), RowCheck::Gone);
    EXPECT_EQ(count("steden"), 0);
    EXPECT_THROW(steden.holdUnchanged(id, {{"geen_kolom", 1}}), platform::DbError);
}

// The check and the write are one: a workstation that saves while another one is saving the
// same row waits for it, and then finds the row changed instead of writing over it.
TEST_P(RowWriterTest, ASaveWaitsForAnotherWorkstationsSaveAndThenFindsTheRowChanged)
{
    using platform::RowCheck;
    RowWriter steden(db(), QStringLiteral("steden"), QStringLiteral("ste_id"));
    const QVariant id = steden.insert({{"ste_stad", "Gent"}});
    const QVariantMap read{{"ste_stad", "Gent"}};
    std::optional<platform::Transaction> first(std::in_place, db());
    ASSERT_EQ(steden.holdUnchanged(id, read), RowCheck::Unchanged);
    steden.update(id, {{"ste_stad", "Gand"}});

    const bool server = GetParam() == platform::Engine::PostgreSQL;
    std::optional<RowCheck> second;
    std::atomic<int> secondsServer{0};
    std::thread workstation([&] {
        try {
            platform::Db own = platform::Db::open(db().settings());
            RowWriter writer(own, QStringLiteral("steden"), QStringLiteral("ste_id"));
            if (server)
                secondsServer = own.scalar("select pg_backend_pid()").toInt();
            second = writer.updateUnchanged(id, {{"ste_stad", "Ghent"}}, read);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    });
    if (server) {
        // The second save is waiting for the row before the first one commits.
        platform::Db watcher = db().clone();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return secondsServer != 0
                && watcher.scalar("select wait_event_type from pg_stat_activity where pid = :p",
                                  {{":p", int(secondsServer)}}).toString() == "Lock";
        }, 20000));
    }
    first->commit();
    first.reset();
    workstation.join();
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, RowCheck::Changed);
    EXPECT_EQ(db().scalar("select ste_stad from steden where ste_id = :id", {{":id", id}}).toString(), "Gand");
}

INSTANTIATE_TEST_SUITE_P(Engines, RowWriterTest, testsupport::engines(), testsupport::engineName);

struct StoredValueCase {
    const char *name;
    QVariant read, now;
    bool same;
};

const StoredValueCase kStoredValueCases[] = {
    {"two_nulls", QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<int>()), true},
    {"null_and_empty_text", QVariant(QMetaType::fromType<QString>()), QString(""), false},
    {"null_and_zero", QVariant(QMetaType::fromType<int>()), 0, false},
    {"integer_of_either_width", 12, qlonglong(12), true},
    {"amount_as_text_and_as_number", QString("12.3400"), 12.34, true},
    {"amount_kept_exactly_and_read_as_number", QVariant::fromValue(platform::Decimal::fromCents(1234)), 12.34, true},
    {"amount_changed_by_a_cent", QVariant::fromValue(platform::Decimal::fromCents(1234)), 12.35, false},
    {"coordinates_apart_in_the_fifth_decimal", 52.37123, 52.37124, false},
    {"text_that_is_no_number", QString("abc"), 0, false},
    {"texts_differing_in_case", QString("Gent"), QString("GENT"), false},
};

class StoredValue : public testing::TestWithParam<StoredValueCase> {};

TEST_P(StoredValue, ComparesAsTheDatabaseHoldsIt)
{
    const StoredValueCase &c = GetParam();
    EXPECT_EQ(platform::sameStoredValue(c.read, c.now), c.same);
    EXPECT_EQ(platform::sameStoredValue(c.now, c.read), c.same) << "either way round";
}

INSTANTIATE_TEST_SUITE_P(Compare, StoredValue, testing::ValuesIn(kStoredValueCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A list of the company's hand-made distances, as a module would make it.
class DistanceList final : public platform::MaintenanceForm {
public:
    explicit DistanceList(platform::Db &db, int company)
        : MaintenanceForm(db, {"vastekilometers", "vki_id", "vki_bdr_id", "vki_zoeksleutel"}, company, "Afstanden")
    {
        van = qobject_cast<QLineEdit *>(addField(platform::textField("vki_postcode_van", "Van", 10)));
        naar = qobject_cast<QLineEdit *>(addField(platform::textField("vki_postcode_naar", "Naar", 10)));
        setColumns({{"vki_zoeksleutel", "Postcodes", {}}, {"vki_minuten", "Minuten", {}}});
        setSearch("vki_zoeksleutel", "Postcodes");
    }
    QLineEdit *van = nullptr;
    QLineEdit *naar = nullptr;

protected:
    QVariantMap newRow() const override { return {{"vki_minuten", 15}, {"vki_postcode_naar", "9999ZZ"}}; }
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override
    {
        if (row.value("vki_postcode_van").toString().isEmpty())
            return platform::StoreRefusal{"Vul de postcode in"};
        return std::nullopt;
    }
};

class MaintenanceFormTest : public testsupport::ProgramTest {
protected:
    qint64 addDistance(const char *van, int company = 0)
    {
        return db().insert("insert into vastekilometers (vki_postcode_van, vki_postcode_naar, vki_bdr_id)"
                           " values (:v, '1000AA', :b) returning vki_id",
                           {{":v", van}, {":b", company ? company : program.company()}});
    }
    QString shown(const DistanceList &form, int row) { return form.model()->index(row, 0).data().toString(); }
};

TEST_P(MaintenanceFormTest, NewRowStartsWithItsDefaultsAndIsStoredForTheCompany)
{
    addDistance("5000AA", program.addCompany("Ander"));
    DistanceList form(db(), program.company());
    form.Openen();
    EXPECT_EQ(form.rowCount(), 0) << "another company's rows are not listed";
    ASSERT_TRUE(form.insertRow());
    EXPECT_EQ(form.naar->text(), "9999ZZ");
    EXPECT_EQ(form.van->text(), "");
    form.van->setText("1234AB");
    ASSERT_TRUE(form.post());
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Browse);
    ASSERT_EQ(form.rowCount(), 1);
    EXPECT_EQ(shown(form, 0), "1234AB9999ZZ") << "the list shows the generated column read back";
    platform::expectColumns(db(), "vastekilometers", "vki_id = :id", {{":id", form.currentKey()}},
                            {{"vki_minuten", 15}, {"vki_bdr_id", program.company()}});
}

TEST_P(MaintenanceFormTest, ARefusalKeepsTheRowInEditWithWhatWasTyped)
{
    DistanceList form(db(), program.company());
    form.Openen();
    ASSERT_TRUE(form.insertRow());
    form.naar->setText("5678CD");
    EXPECT_FALSE(form.post());
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "Vul de postcode in");
    EXPECT_EQ(program.prompts.messages[0].caption, "Controle gegevens");
    EXPECT_EQ(program.prompts.messages[0].kind, platform::MessageKind::Warning);
    EXPECT_TRUE(form.isInserting());
    EXPECT_EQ(form.naar->text(), "5678CD");
    EXPECT_EQ(db().scalar("select count(*) from vastekilometers").toInt(), 0);

    form.van->setText("1234AB");
    ASSERT_TRUE(form.post());
    EXPECT_EQ(shown(form, 0), "1234AB5678CD");
    // An edit of a stored row is refused the same way and keeps its text.
    form.van->clear();
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Edit);
    EXPECT_FALSE(form.post());
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Edit);
    EXPECT_EQ(db().scalar("select vki_postcode_van from vastekilometers").toString(), "1234AB");
}

TEST_P(MaintenanceFormTest, DeleteAsksAndNoKeepsTheRow)
{
    addDistance("1111AA");
    DistanceList form(db(), program.company());
    form.Openen();
    program.prompts.answers = {platform::Button::No};
    form.deleteRow();
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "Record verwijderen?");
    EXPECT_EQ(program.prompts.messages[0].defaultButton, platform::Button::No);
    EXPECT_EQ(form.rowCount(), 1);
    program.prompts.answers = {platform::Button::Yes};
    form.deleteRow();
    EXPECT_EQ(form.rowCount(), 0);
    EXPECT_EQ(db().scalar("select count(*) from vastekilometers").toInt(), 0);
}

TEST_P(MaintenanceFormTest, RefreshKeepsTheCurrentRowAndTheGrid)
{
    for (const char *van : {"1000AA", "3000AA", "5000AA"})
        addDistance(van);
    DistanceList form(db(), program.company());
    form.Openen();
    form.moveTo(1);
    const QVariant key = form.currentKey();
    const QAbstractItemModel *model = form.grid()->model();
    addDistance("2000AA");
    form.refresh();
    EXPECT_EQ(form.rowCount(), 4);
    EXPECT_EQ(form.currentKey(), key);
    EXPECT_EQ(form.currentIndex(), 2) << "the row moved down behind the new one";
    EXPECT_EQ(form.grid()->currentIndex().row(), 2);
    EXPECT_EQ(form.grid()->model(), model) << "the rows are replaced, not the model";
    EXPECT_EQ(form.van->text(), "3000AA");

    // A row another workstation deleted meanwhile: the post says so and the list follows.
    form.van->setText("3500AA");
    db().exec("delete from vastekilometers where vki_id = :id", {{":id", key}});
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Dit record bestaat niet meer");
    EXPECT_EQ(form.rowCount(), 3);
    EXPECT_EQ(db().scalar("select count(*) from vastekilometers").toInt(), 3) << "nothing was made instead";
}

// Another workstation changes the distance the form shows: the save writes nothing over it, says
// so, and keeps what was typed until the user reads the row again.
TEST_P(MaintenanceFormTest, ARowChangedElsewhereIsNotWrittenOverAndIsReadAgainWhenChosen)
{
    const qint64 id = addDistance("1000AA");
    DistanceList form(db(), program.company());
    form.Openen();
    platform::Db other = db().clone();
    const auto stored = [&](const char *column) {
        return db().scalar(QStringLiteral("select %1 from vastekilometers where vki_id = :id").arg(column),
                           {{":id", id}});
    };

    form.van->setText("1100AA");
    other.exec("update vastekilometers set vki_postcode_naar = '2000BB' where vki_id = :id", {{":id", id}});
    EXPECT_FALSE(form.post());
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    const platform::MessageRequest &told = program.prompts.messages[0];
    EXPECT_EQ(told.text, "Deze gegevens zijn intussen gewijzigd op een andere werkplek. Uw wijzigingen zijn"
                         " niet opgeslagen.\n\nWilt u de gegevens opnieuw inlezen? Wat u hebt ingevoerd,"
                         " gaat dan verloren.");
    EXPECT_EQ(told.caption, "Gegevens gewijzigd");
    EXPECT_EQ(told.defaultButton, platform::Button::No) << "what was typed is not let go of by a stray Enter";
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Edit);
    EXPECT_EQ(form.van->text(), "1100AA");
    EXPECT_EQ(stored("vki_postcode_van").toString(), "1000AA");
    EXPECT_EQ(stored("vki_postcode_naar").toString(), "2000BB");

    program.prompts.answers = {platform::Button::Yes};
    EXPECT_FALSE(form.post());
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Browse);
    EXPECT_EQ(form.van->text(), "1000AA");
    EXPECT_EQ(form.naar->text(), "2000BB");

    // A column the form does not write may change meanwhile: the save goes through beside it.
    other.exec("update vastekilometers set vki_minuten = 99 where vki_id = :id", {{":id", id}});
    form.van->setText("1100AA");
    EXPECT_TRUE(form.post()) << qPrintable(program.prompts.lastText());
    EXPECT_EQ(stored("vki_postcode_van").toString(), "1100AA");
    EXPECT_EQ(stored("vki_minuten").toInt(), 99);
}

TEST_P(MaintenanceFormTest, SearchDockAndPickFromList)
{
    for (const char *van : {"1000AA", "3000AA"})
        addDistance(van);
    DistanceList form(db(), program.company());
    form.Openen();
    program.prompts.textAnswers = {QString("3000")};
    form.search();
    EXPECT_EQ(form.van->text(), "3000AA");
    EXPECT_EQ(program.prompts.texts.back().prompt, "Postcodes");

    QList<QWidget *> docked;
    form.setDocking([&](QWidget *w) { docked << w; });
    form.BtnDock->click();
    EXPECT_EQ(docked, QList<QWidget *>{&form});
    EXPECT_FALSE(form.BtnDock->isEnabled());
    EXPECT_TRUE(form.BtnUnDock->isEnabled());

    const QList<QPair<QString, QVariantMap>> rows{{"Neude", {{"id", 1}}}, {"Oudegracht", {{"id", 2}}}};
    program.prompts.itemAnswers = {QString("Oudegracht"), std::nullopt};
    EXPECT_EQ(platform::pickFromList(&form, "Straten", rows, "oude").value("id").toInt(), 2);
    EXPECT_EQ(program.prompts.items.back().current, 1);
    EXPECT_EQ(program.prompts.items.back().caption, "Straten");
    EXPECT_TRUE(platform::pickFromList(&form, "Straten", rows).isEmpty()) << "cancelled";
}

// A list inside another form's scrolled panel, wider than the panel (a debtor's addresses on a
// laptop screen): a new row brings its editors into view.
TEST_P(MaintenanceFormTest, ANewRowInANarrowPanelScrollsItsEditorsIntoView)
{
    QScrollArea panel;
    panel.resize(300, 400);
    panel.setWidgetResizable(true);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    auto *wide = new QWidget;
    wide->setMinimumWidth(700);
    row->addWidget(wide);
    auto *form = new DistanceList(db(), program.company());
    form->setMinimumWidth(500);
    row->addWidget(form);
    panel.setWidget(content);
    panel.show();
    QApplication::processEvents();
    form->Openen();
    ASSERT_EQ(panel.horizontalScrollBar()->value(), 0);
    ASSERT_TRUE(form->insertRow());
    const QPoint at = form->van->mapTo(panel.viewport(), QPoint(0, 0));
    EXPECT_GE(at.x(), 0);
    EXPECT_LT(at.x(), panel.viewport()->width()) << "the editor is in the visible part of the panel";
}

INSTANTIATE_TEST_SUITE_P(Engines, MaintenanceFormTest, testsupport::engines(), testsupport::engineName);

// An empty list says where it is filled; once filled in another window, opening the list
// offers the new items without the form being closed, and the hint is gone.
TEST(LookupField, AnEmptyListLooksAgainWhenOpened)
{
    QList<platform::LookupItem> items;
    int lookups = 0;
    const QString hint = QStringLiteral("Geen soorten: maak ze in Tabellen");
    std::unique_ptr<QWidget> editor(platform::createEditor(
        platform::lookupField(QStringLiteral("x_soort"), QStringLiteral("Soort"),
                              [&] {
                                  ++lookups;
                                  return items;
                              },
                              hint)));
    auto *combo = qobject_cast<platform::ValueCombo *>(editor.get());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), hint);

    items = {{QStringLiteral("T"), QStringLiteral("Taxivervoer")}};
    combo->showPopup();
    combo->hidePopup();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "Taxivervoer");
    EXPECT_TRUE(combo->itemText(0).isEmpty());
    EXPECT_TRUE(combo->toolTip().isEmpty());

    const int before = lookups;
    combo->showPopup();
    combo->hidePopup();
    EXPECT_EQ(lookups, before) << "a filled list is not looked up at every opening";
}

// A page shown again (its window's tab chosen after the list was filled elsewhere) does not
// go on saying the list is empty.
TEST(LookupField, AnEmptyListLooksAgainWhenItsPageIsShown)
{
    QList<platform::LookupItem> items;
    const QString hint = QStringLiteral("Geen grootboeken: maak ze in Tabellen");
    QWidget page;
    QWidget *editor = platform::createEditor(
        platform::lookupField(QStringLiteral("x_gro"), QStringLiteral("Grootboek"), [&] { return items; }, hint), &page);
    auto *combo = qobject_cast<platform::ValueCombo *>(editor);
    ASSERT_NE(combo, nullptr);
    page.show();
    EXPECT_EQ(combo->placeholderText(), hint);
    page.hide();
    items = {{1, QStringLiteral("Debiteuren")}};
    page.show();
    EXPECT_EQ(combo->count(), 2);
    EXPECT_TRUE(combo->placeholderText().isEmpty());
    EXPECT_NE(combo->itemText(0), hint);
    EXPECT_TRUE(combo->toolTip().isEmpty());
}

// Rows that read the same (two streets of one name in two quarters): the values of the row the
// user chose come back, also through a look-up's items.
TEST(PickFromList, TakesTheRowChosenAmongRowsThatReadTheSame)
{
    platform::PromptRecorder prompts;
    const QList<QPair<QString, QVariantMap>> rows{{"Neude", {{"id", 1}}}, {"Dorpsstraat", {{"id", 2}}},
                                                  {"Dorpsstraat", {{"id", 3}}}};
    prompts.itemRowAnswers = {2, std::nullopt};
    EXPECT_EQ(platform::pickFromList(nullptr, "Straten", rows).value("id").toInt(), 3);
    EXPECT_TRUE(platform::pickFromList(nullptr, "Straten", rows).isEmpty()) << "cancelled";

    prompts.itemRowAnswers = {1};
    const std::optional<platform::LookupItem> chosen = platform::pickLookup(
        nullptr, "Soorten", {{"T", "Taxi"}, {"R", "Rolstoel"}}, "Kies een soort");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->key.toString(), "R");
    EXPECT_EQ(prompts.items.back().prompt, "Kies een soort");
}

// An editable look-up combo over codes whose items may read the same: the chosen item's code,
// the first code of a text typed over it, or the typed text itself.
TEST(TypedLookupCode, IsTheChosenItemsCodeWhileItsTextIsShown)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("Rolstoelbus"), QStringLiteral("RB1"));
    combo.addItem(QStringLiteral("Rolstoelbus"), QStringLiteral("RB2"));
    combo.addItem(QStringLiteral("Taxi"), QStringLiteral("T"));
    struct Case {
        int index;
        const char *typed;   // nothing: the chosen item's text stands
        const char *code;
    } cases[] = {{1, nullptr, "RB2"}, {0, nullptr, "RB1"}, {2, "Rolstoelbus", "RB1"}, {2, "XL", "XL"}};
    for (const Case &c : cases) {
        combo.setCurrentIndex(c.index);
        if (c.typed)
            combo.setEditText(QString::fromLatin1(c.typed));
        EXPECT_EQ(platform::typedLookupCode(&combo), QString::fromLatin1(c.code)) << c.index << " " << (c.typed ? c.typed : "");
    }
}

// A stored code outside the choices is shown and kept; an empty one chooses nothing and adds
// no blank choice, yet stays the empty text it was.
TEST(ValueCombo, ShowsAStoredCodeButNoBlankChoice)
{
    platform::ValueCombo combo;
    combo.addChoice(QStringLiteral("BE"), QStringLiteral("Belgie"));
    combo.addChoice(QStringLiteral("NL"), QStringLiteral("Nederland"));
    combo.setValue(QStringLiteral(""));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.value(), QVariant(QStringLiteral("")));
    combo.setValue(QVariant());
    EXPECT_TRUE(combo.value().isNull());
    combo.setValue(QStringLiteral("NL"));
    EXPECT_EQ(combo.value(), QVariant(QStringLiteral("NL")));
    combo.setValue(QStringLiteral("FR"));
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.value(), QVariant(QStringLiteral("FR")));
}

} // namespace
