// The form kit on the program's own tables: the row writer, the table store and the
// maintenance form with its list, detail, checks and questions.
#include <platform/db.h>
#include <platform/prompts.h>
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

INSTANTIATE_TEST_SUITE_P(Engines, RowWriterTest, testsupport::engines(), testsupport::engineName);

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
