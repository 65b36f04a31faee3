// The system scripts window: new scripts, the store checks, the encoded script and delete.
#include <shell/admin/frmSysteemScripts.h>
#include <shell/admin/systemscripts.h>

#include <programfixture.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/utils/base64.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using platform::Button;

TEST(SystemScriptRules, NewScriptIsNamedAfterTheTimeInactiveEveryTwoWeeks)
{
    const QDateTime now(QDate(2026, 12, 14), QTime(14, 37, 12));
    const QVariantMap row = shell::admin::newScriptRow(now);
    EXPECT_EQ(row.value("sys_omschrijving").toString(), "Systeemscript 1437");
    EXPECT_EQ(row.value("sys_actief").toInt(), 0);
    EXPECT_EQ(row.value("sys_soort").toInt(), 9);
    EXPECT_EQ(row.value("sys_einddatum").toDateTime(), QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
    EXPECT_EQ(row.value("sys_startdatum").toDateTime(), now);
}

class SystemScripts : public testsupport::ProgramTest {};

TEST_P(SystemScripts, StoreChecksThenTheScriptIsStoredEncodedAndShownDecoded)
{
    shell::admin::TFSysteemScripts form(db());
    ASSERT_TRUE(form.insertRow());
    EXPECT_FALSE(form.BtnVerwijder->isEnabled());

    // Active without a script: refused, nothing stored.
    platform::setEditorValue(form.editor("sys_actief"), 1);
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(),
              "Opslaan gegevens afgebroken, leeg actief script opslaan niet mogelijk.");
    EXPECT_EQ(program.prompts.messages.back().kind, platform::MessageKind::Information);
    platform::setEditorValue(form.editor("sys_omschrijving"), "  ");
    form.ScriptEditor->setPlainText("delete from tijdelijk where datum < 'gisteren';");
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Opslaan gegevens afgebroken, voer eengeldige omschrijving in.");
    EXPECT_EQ(db().scalar("select count(*) from systeemscripts").toInt(), 0);

    platform::setEditorValue(form.editor("sys_omschrijving"), "Opruimen");
    ASSERT_TRUE(form.post());
    const QString stored = db().scalar("select sys_opdracht from systeemscripts").toString();
    EXPECT_EQ(stored, platform::EncodeString("delete from tijdelijk where datum < 'gisteren';"));
    EXPECT_EQ(db().scalar("select sys_actief from systeemscripts").toInt(), 1);
    // Who stored it, and for which company: the database side runs it only while that user may.
    EXPECT_EQ(db().scalar("select sys_por_id from systeemscripts").toInt(), program.user());
    EXPECT_EQ(db().scalar("select sys_bdr_id from systeemscripts").toInt(), program.company());

    // Shown decoded again when the window opens; an inactive script may be empty.
    shell::admin::TFSysteemScripts again(db());
    EXPECT_EQ(again.ScriptEditor->toPlainText(), "delete from tijdelijk where datum < 'gisteren';");
    EXPECT_TRUE(again.BtnVerwijder->isEnabled());
    ASSERT_TRUE(again.insertRow());
    EXPECT_TRUE(again.ScriptEditor->toPlainText().isEmpty());
    ASSERT_TRUE(again.post());
    EXPECT_EQ(db().scalar("select count(*) from systeemscripts").toInt(), 2);
}

// The window says what a script may do and how long it may take; a script that reaches outside
// the database is refused before it is stored, naming the statement and what it reaches.
TEST_P(SystemScripts, AScriptThatReachesOutsideTheDatabaseIsNotStored)
{
    shell::admin::TFSysteemScripts form(db());
    auto *scope = form.findChild<QLabel *>("Reikwijdte");
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->text().startsWith("Een script werkt op de hele database: op de gegevens van alle bedrijven"))
        << scope->text().toStdString();
    ASSERT_TRUE(form.insertRow());
    auto *limit = qobject_cast<QSpinBox *>(form.editor("sys_tijdslimiet"));
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->value(), shell::admin::kDefaultScriptSeconds);
    EXPECT_EQ(limit->maximum(), shell::admin::kMaxScriptSeconds);

    platform::setEditorValue(form.editor("sys_omschrijving"), "Uitvoer");
    const bool server = GetParam() == platform::Engine::PostgreSQL;
    form.ScriptEditor->setPlainText(server ? "update bedrijven set bdr_kvk = 'x';\ncopy bedrijven to program 'cat > /dev/null';"
                                           : "update bedrijven set bdr_kvk = 'x';\nattach database ':memory:' as x;");
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(),
              QStringLiteral("Het script is geweigerd: opdracht 2: %1. Een systeemscript mag alleen de tabellen van de"
                             " database lezen en wijzigen.")
                  .arg(server ? "COPY leest of schrijft bestanden of programma's van de databaseserver"
                              : "ATTACH opent een andere database of server"));
    EXPECT_EQ(program.prompts.messages.back().kind, platform::MessageKind::Warning);
    EXPECT_EQ(db().scalar("select count(*) from systeemscripts").toInt(), 0);

    form.ScriptEditor->setPlainText("update bedrijven set bdr_kvk = 'copy to program';");
    platform::setEditorValue(form.editor("sys_tijdslimiet"), 120);
    ASSERT_TRUE(form.post());
    EXPECT_EQ(db().scalar("select sys_tijdslimiet from systeemscripts").toInt(), 120);
}

TEST_P(SystemScripts, DeleteAsksFirstAndRemovesTheRowByItsKey)
{
    db().exec("insert into systeemscripts (sys_omschrijving, sys_actief, sys_opdracht) values ('A', 0, ''), "
              "('B', 0, '')");
    shell::admin::TFSysteemScripts form(db());
    ASSERT_EQ(form.currentRow().value("sys_omschrijving").toString(), "A");
    program.prompts.answers.push_back(Button::No);
    form.BtnVerwijder->click();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u dit script te verwijderen?");
    EXPECT_EQ(db().scalar("select count(*) from systeemscripts").toInt(), 2);
    program.prompts.answers.push_back(Button::Yes);
    form.BtnVerwijder->click();
    EXPECT_EQ(db().scalar("select sys_omschrijving from systeemscripts").toString(), "B");
}

INSTANTIATE_TEST_SUITE_P(Engines, SystemScripts, testsupport::engines(), testsupport::engineName);

} // namespace
