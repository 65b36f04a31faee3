// The rights form and the users tab, driven through their commands with recorded boxes.
#include <app/programschema.h>
#include <shell/users/frmBeveiliging.h>
#include <shell/users/frmGebruikers.h>
#include <shell/users/rights.h>
#include <shell/services.h>
#include <shell/users/users.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/passwords.h>
#include <platform/schema.h>

#include <testsupport.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Db;
using platform::Engine;

namespace {

class RightsFormTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());
    platform::PromptRecorder boxes;
    QObject owner;
    QList<QAction *> actMenus;

    void SetUp() override
    {
        platform::applySchema(db, app::programSchema());
        add("actRittenscherm", "Planning");
        add("actRitaanvraag", "Planning");
        add("actTarieven", "Tabellen");
    }
    void add(const char *name, const char *category)
    {
        auto *a = new QAction(&owner);
        a->setObjectName(name);
        shell::addToActMenus(actMenus, a, category);
    }
    qint64 user(const QString &login)
    {
        QVariantMap row = shell::newUserDefaults(1);
        row.insert("por_inlogcode", login);
        row.insert("por_naam", login);
        return shell::saveUser(db, row, "pw");
    }
    QStringList rows(qint64 user)
    {
        QStringList out;
        QSqlQuery q = db.exec("select bev_naam_component from beveiliging where bev_por_id = :u order by bev_naam_component",
                              {{":u", user}});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    static QTreeWidgetItem *find(QTreeWidget *tree, const QString &text)
    {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, RightsFormTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

TEST_P(RightsFormTest, InsertRemoveAndSetFlags)
{
    const qint64 piet = user("piet");
    ASSERT_TRUE(shell::InsertAction(db, int(piet), "actRittenscherm"));
    shell::TFBeveiliging form(db);
    ASSERT_TRUE(form.FillTreeViews(actMenus, int(piet)));
    EXPECT_EQ(form.TreeView2->topLevelItemCount(), 2);
    ASSERT_EQ(form.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(form.TreeView1->topLevelItem(0)->text(0), "Planning");
    EXPECT_EQ(form.TreeView1->topLevelItem(0)->childCount(), 1);

    // An action that is there already: the warning, nothing written.
    find(form.TreeView2, "actRittenscherm")->setSelected(true);
    form.BtnMoveAllLeftClick();
    EXPECT_EQ(boxes.lastText(), "Dit onderdeel bestaat reeds in de rechtenstructuur");
    EXPECT_EQ(rows(piet), QStringList{"actRittenscherm"});

    // A category that is there: the warning, and only its missing actions.
    form.TreeView2->clearSelection();
    find(form.TreeView2, "Planning")->setSelected(true);
    form.BtnMoveAllLeftClick();
    EXPECT_EQ(boxes.lastText(), "Deze categorie bestaat reeds in de rechtenstructuur");
    EXPECT_EQ(rows(piet), (QStringList{"actRitaanvraag", "actRittenscherm"}));
    EXPECT_EQ(find(form.TreeView1, "Planning")->childCount(), 2);

    // The two check boxes write both flags of the selected action.
    find(form.TreeView1, "actRitaanvraag")->setSelected(true);
    EXPECT_FALSE(form.cb_invisible->isHidden());
    EXPECT_FALSE(form.KopieerRechten->isEnabled());
    form.cb_disabled->click();
    bool hidden = true, disabled = false;
    ASSERT_TRUE(shell::GetSettings(db, hidden, disabled, "actRitaanvraag", int(piet)));
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(disabled);

    boxes.answers = {platform::Button::Yes};
    form.BtnCancelClick();
    EXPECT_EQ(boxes.lastText(), "Wenst u het onderdeel te verwijderen?");
    EXPECT_EQ(rows(piet), QStringList{"actRittenscherm"});
    EXPECT_EQ(find(form.TreeView1, "actRitaanvraag"), nullptr);
}

TEST_P(RightsFormTest, CopyNeverDoublesARow)
{
    const qint64 bron = user("bron");
    const qint64 doel = user("doel");
    const qint64 ik = user("ik");
    for (const char *a : {"actRittenscherm", "actTarieven"})
        shell::InsertAction(db, int(bron), a);
    shell::SetSettings(db, true, false, "actTarieven", int(bron));
    shell::InsertAction(db, int(doel), "actRittenscherm");
    shell::InsertAction(db, int(ik), "actRittenscherm");
    EXPECT_TRUE(shell::InsertAction(db, int(doel), "actRittenscherm"));
    EXPECT_EQ(rows(doel), QStringList{"actRittenscherm"}) << "a second insert writes nothing";

    const QList<QVariantMap> sources = shell::copyRightsSources(db, 1, int(ik), int(doel));
    ASSERT_EQ(sources.size(), 1) << "neither the logged-in nor the edited user";
    EXPECT_EQ(sources[0]["por_id"].toLongLong(), bron);
    ASSERT_TRUE(shell::CopyRights(db, int(bron), int(doel)));
    EXPECT_EQ(rows(doel), (QStringList{"actRittenscherm", "actTarieven"}));
    bool hidden = false, disabled = true;
    shell::GetSettings(db, hidden, disabled, "actTarieven", int(doel));
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(disabled);
}

TEST_P(RightsFormTest, UsersTabChecksAndStoresHashes)
{
    const qint64 ik = user("ik");
    shell::TFGebruikers tab(db);
    tab.Openen(1, int(ik));
    ASSERT_EQ(tab.rowCount(), 1);
    EXPECT_FALSE(tab.BtnRechten->isEnabled()) << "not for the logged-in user himself";

    tab.NieuwClick();
    tab.por_naam->setText("Nieuw");
    tab.por_inlogcode->setText("nieuw");
    EXPECT_FALSE(tab.OpslaanClick());
    EXPECT_EQ(boxes.lastText(), shell::kNoPassword);
    EXPECT_EQ(boxes.messages.back().caption, "Controle");
    tab.por_inlogcode->setText("IK");
    tab.por_paswoord->setText("pw'2");
    EXPECT_FALSE(tab.OpslaanClick());
    EXPECT_EQ(boxes.lastText(), shell::kLoginCodeTaken);
    tab.por_inlogcode->setText("nieuw");
    tab.AllesUitschakelenClick();
    ASSERT_TRUE(tab.OpslaanClick());
    ASSERT_EQ(tab.rowCount(), 2);
    const qint64 id = tab.currentId();
    EXPECT_TRUE(tab.BtnRechten->isEnabled());
    const QVariantMap row = shell::portaalRow(db, int(id));
    EXPECT_TRUE(platform::verifyPassword(row["por_paswoord"].toString(), "pw'2"));
    EXPECT_EQ(row["por_con_klachten"].toInt(), 0);
    EXPECT_EQ(row["por_ritaanvraag"].toInt(), 1);
    EXPECT_TRUE(tab.por_paswoord->text().isEmpty()) << "the hash is never shown";

    boxes.textAnswers = {QString("IK"), QString("nieuw")};
    tab.ZoekenClick();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].caption, "Zoeken");
    EXPECT_EQ(boxes.texts[0].prompt, "Voer de naam in");
    EXPECT_EQ(tab.currentId(), ik);
    tab.ZoekenClick();
    EXPECT_EQ(tab.currentId(), id);

    boxes.answers = {platform::Button::No};
    tab.VerwijderenClick();
    EXPECT_EQ(boxes.lastText(), shell::kDeleteUserQuestion);
    EXPECT_EQ(tab.rowCount(), 2);
    boxes.answers = {platform::Button::Yes};
    tab.VerwijderenClick();
    EXPECT_EQ(tab.rowCount(), 1);

    tab.setStatusFilter(2);
    EXPECT_EQ(tab.rowCount(), 0) << "no inactive users";
}

} // namespace
