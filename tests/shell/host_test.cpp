#include <shell/services.h>

#include <programfixture.h>

#include <platform/log.h>

#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

using testsupport::ProgramTest;

namespace {

class HostTest : public ProgramTest {};

} // namespace

TEST_P(HostTest, DatabaseLogsOfTheHostAreWrittenForTheLoggedInUser)
{
    EXPECT_TRUE(shell::host().LogTransactie(0, 12, 3, 4, 1, "Rit aangenomen, 'spoed'"));
    QSqlQuery q = db().exec("select tra_gebruiker, tra_rit, tra_opmerking from transacties");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), program.user());
    EXPECT_EQ(q.value(1).toInt(), 12);
    EXPECT_EQ(q.value(2).toString(), "Rit aangenomen, 'spoed'");

    EXPECT_TRUE(shell::host().StatusMeldingen(4000, "beheer heeft zich aangemeld"));
    EXPECT_EQ(db().scalar("select count(*) from statusmeldingen where mel_status = 4000").toInt(), 1);

    // What needs a window reaches the host that stands in for the main window.
    shell::host().ZorvanPOPUP("Kop", "Bericht");
    ASSERT_EQ(program.host.popups.size(), 1);
    EXPECT_EQ(program.host.popups[0].second, "Bericht");
}

TEST_P(HostTest, WithoutAConnectionNothingIsWrittenAndNothingThrows)
{
    shell::session().setConnection(nullptr);
    EXPECT_FALSE(shell::host().LogTransactie(0, 1, 0, 0, 1, "x"));
    EXPECT_FALSE(shell::host().Berichtmaken(4000, 1, "x"));
    EXPECT_THROW(shell::session().db(), platform::DbError);
}

TEST_P(HostTest, ConstantsFollowTheActiveCompanyAndAreReadAgainWhenSaved)
{
    shell::Session &s = shell::session();
    db().exec("update constanten set con_cor_perc_km = 12.5 where con_bdr_id = :b", {{":b", program.company()}});
    EXPECT_DOUBLE_EQ(s.constants().number("con_cor_perc_km"), 12.5);

    // Read once: a change in the database shows only after the row is read again.
    db().exec("update constanten set con_cor_perc_km = 7 where con_bdr_id = :b", {{":b", program.company()}});
    EXPECT_DOUBLE_EQ(s.constants().number("con_cor_perc_km"), 12.5);
    QSignalSpy reloaded(&s, &shell::Session::constantsChanged);
    s.reloadConstants();
    EXPECT_EQ(reloaded.count(), 1);
    EXPECT_DOUBLE_EQ(s.constants().number("con_cor_perc_km"), 7);

    const int other = program.addCompany("Tweede Taxi");
    db().exec("update constanten set con_cor_perc_km = 3 where con_bdr_id = :b", {{":b", other}});
    QSignalSpy changed(&s, &shell::Session::companyChanged);
    program.switchCompany(other);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(s.company(), other);
    EXPECT_EQ(s.companyRow().bdr_bedrijfsnaam, "Tweede Taxi");
    EXPECT_DOUBLE_EQ(s.constants().number("con_cor_perc_km"), 3);
}

TEST_P(HostTest, TheCompanysTwoMailAccounts)
{
    db().exec("update bedrijven set bdr_postmaster = 'a@taxi.nl', bdr_smtp_server = 'smtp.a', bdr_tls = 1,"
              " bdr_postmaster1 = 'b@taxi.nl', bdr_smtp_server1 = 'smtp.b', bdr_tls1 = 0 where bdr_id = :b",
              {{":b", program.company()}});
    program.switchCompany(program.company());
    const shell::MailAccount first = shell::session().mailAccount(1);
    const shell::MailAccount second = shell::session().mailAccount(2);
    EXPECT_EQ(first.postmaster, "a@taxi.nl");
    EXPECT_EQ(first.smtpServer, "smtp.a");
    EXPECT_TRUE(first.tls);
    EXPECT_EQ(second.postmaster, "b@taxi.nl");
    EXPECT_EQ(second.smtpServer, "smtp.b");
    EXPECT_FALSE(second.tls);
}

INSTANTIATE_TEST_SUITE_P(Engines, HostTest, testsupport::engines(), testsupport::engineName);

TEST(HostWithoutProgram, TheBaseHostSendsWindowWorkToTheLog)
{
    shell::Host *previous = shell::setHost(nullptr);
    QStringList lines;
    const platform::LogSink sink = platform::setLogSink([&](const QString &line) { lines << line; });
    EXPECT_FALSE(shell::host().ZorvanPOPUP("Kop", "Bericht"));
    EXPECT_FALSE(shell::host().DoShowInvoice("factuur.qr3"));
    platform::setLogSink(sink);
    shell::setHost(previous);
    EXPECT_TRUE(lines.join('\n').contains("Bericht"));
    EXPECT_TRUE(lines.join('\n').contains("factuur.qr3"));
}
