// The helpdesk key and the remote assistance.
#include <shell/admin/helpdesk.h>

#include <programfixture.h>

#include <platform/prompts.h>
#include <shell/host/commands.h>
#include <shell/host/session.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace shell::admin;

struct KeyCase {
    const char *name, *text;
    int expected;
};
const KeyCase kKeys[] = {
    {"plain", "7310", 7310},
    {"leading_blanks", "  7310", 7310},
    {"stops_at_letters", "73x10", 73},
    {"dollar_hex", "$1C8E", 7310},
    {"zero_x_hex", "0x1c8e", 7310},
    {"x_hex", "x1C8E", 7310},
    {"negative", "-5", -5},
    {"empty", "", 0},
    {"letters", "abc", 0},
};
class KeyNumbers : public testing::TestWithParam<KeyCase> {};
TEST_P(KeyNumbers, ReadAsTheKeyDialogReadsThem)
{
    EXPECT_EQ(helpdeskKeyNumber(QString::fromLatin1(GetParam().text)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Helpdesk, KeyNumbers, testing::ValuesIn(kKeys),
                         [](const auto &info) { return std::string(info.param.name); });

class Helpdesk : public testsupport::ProgramTest {
protected:
    void run(const char *objectName)
    {
        const shell::Command *command = shell::commandRegistry().find(QString::fromLatin1(objectName));
        ASSERT_NE(command, nullptr);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        command->open(context);
    }
};

TEST_P(Helpdesk, WrongOrCancelledKeysAndTheMissingAssistanceProgram)
{
    const std::size_t before = program.prompts.messages.size();
    program.prompts.textAnswers.push_back(std::nullopt);
    run("actSupport");
    EXPECT_EQ(program.prompts.messages.size(), before) << "cancelled: nothing happens";

    for (const char *typed : {"", "abc", "1234"}) {
        program.prompts.textAnswers.push_back(QString::fromLatin1(typed));
        run("actSupport");
        EXPECT_EQ(program.prompts.lastText(), "Sorry verkeerde sleutel ingevoerd probeer opnieuw") << typed;
        EXPECT_EQ(program.prompts.messages.back().caption, "Controle hepldesk");
    }

    // A settings key for a user of group 100 does nothing.
    shell::session().Gebruiker.Groep = 100;
    const std::size_t quiet = program.prompts.messages.size();
    program.prompts.textAnswers.push_back(QString::number(kKeySettings));
    run("actSupport");
    EXPECT_EQ(program.prompts.messages.size(), quiet);
    shell::session().Gebruiker.Groep = 0;

    run("actRemote");
    EXPECT_EQ(
        program.prompts.lastText(),
        "Installeer eerst de Kavri Zorvan Helpdesk software via de instellingen optie, tabblad HELPDESK");
}

TEST(RemoteAssistance, OnlyAProgramThatExistsAndRuns)
{
    QTemporaryDir dir;
    EXPECT_TRUE(remoteAssistanceProgram({}, dir.path()).isEmpty());
    QFile program(QDir(dir.path()).filePath("ZorvanHelpdesk"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    EXPECT_TRUE(remoteAssistanceProgram({}, dir.path()).isEmpty()) << "not executable";
    program.setPermissions(program.permissions() | QFile::ExeOwner);
    EXPECT_EQ(remoteAssistanceProgram({}, dir.path()), QFileInfo(program).absoluteFilePath());
    EXPECT_TRUE(remoteAssistanceProgram(dir.filePath("elders"), dir.path()).isEmpty())
        << "the configured one wins";
}

INSTANTIATE_TEST_SUITE_P(Engines, Helpdesk, testsupport::engines(), testsupport::engineName);

} // namespace
