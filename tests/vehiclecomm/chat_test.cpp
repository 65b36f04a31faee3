#include <shell/services.h>
#include <vehiclecomm/frmChatbox.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>

#include <fullfilesystem.h>
#include <programfixture.h>
#include <stubhttpserver.h>

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Chat messages to the vehicles in service, with the push to their app.
class ChatTest : public testsupport::ProgramTest {
protected:
    testsupport::StubHttpServer push;

    void SetUp() override
    {
        vehiclecomm::setPushServiceAddress(push.baseUrl() + QStringLiteral("/pushZorvan.php"));
        shell::session().settings().setValue(QStringLiteral("psh"), true);
        push.route(QStringLiteral("/pushZorvan.php"), testsupport::StubResponse::xml("OK"));
    }
    int vehicleInService(int kavri, int datId, const QString &token = {})
    {
        const int id = int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_dat_id,"
                                                      " wag_omschrijving, wag_kenteken) values (:c, :k, 1, :d, 'vito',"
                                                      " 'xx-1') returning wag_id"),
                                       {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":k"), kavri},
                                        {QStringLiteral(":d"), datId}}));
        db().exec(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_wag_id, lsn_chf_id, lsn_status) values (:c, :w, :w, 0)"),
                  {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":w"), id}});
        if (!token.isEmpty())
            db().exec(QStringLiteral("insert into terminals (ter_bdr_id, ter_wagen, ter_soort, ter_actief, ter_token)"
                                     " values (:c, :w, 2, 1, :t)"),
                      {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":w"), id}, {QStringLiteral(":t"), token}});
        return id;
    }
    int rows(const QString &where)
    {
        return db().scalar(QStringLiteral("select count(*) from berichtenbox where ") + where).toInt();
    }
};

TEST_P(ChatTest, AllVehiclesGetARowOnlyForChatKindsAndQuestionsOnlyWhereAsked)
{
    vehicleInService(1, 2);
    vehicleInService(2, 4, QStringLiteral("apple"));
    vehicleInService(3, 6);
    vehicleInService(4, 13);
    db().exec(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_dat_id) values (:c, 5, 1, 2)"),
              {{QStringLiteral(":c"), program.company()}});   // not in service

    const auto listed = vehiclecomm::chatVehicles(db(), program.company());
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(listed.first().shown, QStringLiteral("1 - VITO - XX-1"));
    const vehiclecomm::ChatResult r = vehiclecomm::sendChat(db(), listed, QString(), true, true);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(rows(QStringLiteral("bbo_actie = 98")), 2);   // kinds 2 and 4
    EXPECT_EQ(rows(QStringLiteral("bbo_actie = 99 and bbo_soort = 6")), 1);
    EXPECT_EQ(rows(QStringLiteral("bbo_soort = 13")), 0);
    ASSERT_EQ(push.requestCount(), 1);
    EXPECT_EQ(push.lastRequest().queryValue(QStringLiteral("message")), QStringLiteral("U heeft een nieuw chatbericht ontvangen"));
    EXPECT_EQ(push.lastRequest().queryValue(QStringLiteral("token")), QStringLiteral("apple"));

    // Alone, a kind 13 vehicle gets its row; with psh off no push leaves.
    shell::session().settings().setValue(QStringLiteral("psh"), false);
    const auto next = vehiclecomm::sendChat(db(), {listed.at(3)}, QStringLiteral("hallo"), true, false);
    EXPECT_EQ(next.rows, 1);
    EXPECT_EQ(rows(QStringLiteral("bbo_soort = 13 and bbo_actie = 99 and bbo_pla_id = 0")), 1);
}

TEST_P(ChatTest, FormRefusesWithoutVehicleOrTextAndLogsTheMessage)
{
    const int wag = vehicleInService(7, 2);
    vehicleInService(8, 2);
    vehiclecomm::TFChatbox form(db(), program.company());
    form.Openen();
    EXPECT_FALSE(form.send());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldig wagennummer is voor dit bericht"));
    // "Zoeken" picks the vehicle from the list.
    program.prompts.itemAnswers.push_back(form.Wagens->item(1)->text());
    form.BtnZoeken->click();
    EXPECT_EQ(form.Wagens->currentRow(), 1);
    form.Wagens->setCurrentRow(0);
    EXPECT_FALSE(form.send());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer meer tekst in voor dit chatbericht"));
    form.Tekst->setPlainText(QStringLiteral("Kom naar de zaak"));
    EXPECT_TRUE(form.send());
    EXPECT_EQ(rows(QStringLiteral("bbo_actie = 99")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select bbo_wag_id from berichtenbox")).toInt(), wag);
    ASSERT_FALSE(program.host.logbook.isEmpty());
    EXPECT_TRUE(program.host.logbook.last().endsWith(
        QStringLiteral(" - Bericht verzonden aan wagen 7 - VITO - XX-1 - Kom naar de zaak")));
}

// A standard message is saved whole or not at all: a pipe is refused, a full disk is told and
// keeps the message saved there before.
TEST_P(ChatTest, AStandardMessageIsSavedWholeOrTheFormSaysWhyNot)
{
    vehiclecomm::TFChatbox form(db(), program.company());
    form.Openen();
    const QString saved = QDir(program.folder()).filePath(QStringLiteral("opstappen.pcb"));
    form.Tekst->setPlainText(QStringLiteral("Kom naar de zaak"));
    program.prompts.fileAnswers = {saved};
    form.saveStandard();
    form.Tekst->clear();
    program.prompts.fileAnswers = {saved};
    form.loadStandard();
    EXPECT_EQ(form.Tekst->toPlainText(), QStringLiteral("Kom naar de zaak"));
    EXPECT_TRUE(program.prompts.messages.empty()) << program.prompts.lastText().toStdString();

    const QString pipe = testsupport::makePipe(program.folder(), QStringLiteral("pijp.pcb"));
    ASSERT_FALSE(pipe.isEmpty());
    program.prompts.fileAnswers = {pipe};
    form.saveStandard();
    EXPECT_EQ(program.prompts.lastText(),
              QStringLiteral("Het bestand %1 kon niet worden geschreven: het is een pijp (FIFO), geen gewoon bestand.").arg(pipe));

    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    const QString full = disk.path(QStringLiteral("opstappen.pcb"));
    disk.put(QStringLiteral("opstappen.pcb"), "Eerder bericht");
    disk.fill();
    program.prompts.fileAnswers = {full};
    form.saveStandard();
    EXPECT_EQ(program.prompts.lastText(),
              QStringLiteral("Het bestand %1 kon niet worden geschreven: er is geen ruimte meer op de schijf.").arg(full));
    program.prompts.fileAnswers = {full};
    form.loadStandard();
    EXPECT_EQ(form.Tekst->toPlainText(), QStringLiteral("Eerder bericht"));
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("opstappen.pcb")});
}

// Only an answer that says "OK" counts as delivered; one that merely holds the letters does not.
TEST_P(ChatTest, APushIsDeliveredOnlyWhenTheServiceSaysOk)
{
    const struct {
        QByteArray answer;
        bool delivered;
    } cases[] = {{"OK", true}, {" OK\r\n", true}, {"OK: 12", true},
                 {"NOT OK", false}, {"Fout: token niet OK", false}, {"OKAY?", false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        push.route(QStringLiteral("/pushZorvan.php"), testsupport::StubResponse::xml(c.answer));
        EXPECT_EQ(vehiclecomm::sendPush(QStringLiteral("Test"), {QStringLiteral("token"), {}}).delivered, c.delivered);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ChatTest, testsupport::engines(), testsupport::engineName);

} // namespace
