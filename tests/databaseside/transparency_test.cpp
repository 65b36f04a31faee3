// The company reports that go out on their own: a due report's layout run over its period and
// its own parameters, mailed with its PDF and workbook to a real SMTP server on loopback, the row
// moved on by its days; what is refused and left as it was; two runners at once.
#include <databaseside/holder.h>
#include <databaseside/transparency.h>

#include <intake/services.h>

#include <programfixture.h>
#include <smtpserver.h>

#include <platform/db.h>
#include <platform/programfolder.h>
#include <platform/workbook.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QUuid>

#include <atomic>

#include <gtest/gtest.h>

using namespace databaseside;

namespace {

const QDateTime kReportsNow(QDate(2030, 3, 4), QTime(7, 0));
const QDateTime kReportDue = kReportsNow.addSecs(-3600);

// The rides of the company in the period, of at least the report's minimum amount.
const char *const kReportLayout = R"(<report title="Weekrapport">
  <page size="A4" orientation="portrait" margins="15"/>
  <datasets>
    <dataset name="Ritten">
      <sql>select pla_id, pla_naam_reiziger from planning where pla_bdr_id = :Bedrijf
        and pla_datum &gt;= :tra_laatste_rapport and pla_datum &lt; :tra_volgende_rapport
        and pla_bedrag &gt;= :Minimum order by pla_id</sql>
      <param name="Bedrijf" type="integer">0</param>
      <param name="Minimum" type="float">0</param>
    </dataset>
  </datasets>
  <band kind="detail" height="6" dataset="Ritten">
    <field column="pla_naam_reiziger" left="0" top="0" width="80" height="5"/>
  </band>
</report>
)";

class TransparencyJob : public testsupport::ProgramTest {
protected:
    testsupport::LoopbackSmtpServer smtp{testsupport::LoopbackSmtpServer::Mode::Plain};
    QTemporaryDir layouts;
    QString layout;
    // The files of a test carry a name of their own: tests run side by side share the Export folder.
    QString tag = QUuid::createUuid().toString(QUuid::Id128).left(12);

    void SetUp() override
    {
        ASSERT_TRUE(smtp.started());
        db().exec("update bedrijven set bdr_smtp_server = '127.0.0.1', bdr_smtp_web_poort = :p, bdr_tls = 0,"
                  " bdr_smtp_inloggen = 0, bdr_postmaster = 'centrale@taxi-test.nl' where bdr_id = :c",
                  {{":p", smtp.port()}, {":c", program.company()}});
        layout = layouts.filePath("weekrapport.qr3");
        QFile f(layout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kReportLayout);
    }

    // A weekly report due an hour ago over the week before, mailed, as the company form makes it.
    int addReport(const QVariantMap &changes = {})
    {
        QVariantMap row{{"tra_bdr_id", program.company()}, {"tra_omschrijving", "Weekrapport"}, {"tra_actief", 1},
                        {"tra_email_1", "directie@taxi-test.nl; planning@taxi-test.nl"},
                        {"tra_email_2", "accountant@taxi-test.nl"}, {"tra_laatste_rapport", kReportDue.addDays(-7)},
                        {"tra_volgende_rapport", kReportDue}, {"tra_dagen", 7}, {"tra_locatie", layout},
                        {"tra_locatie_pdf", "C:\\Zorvan\\Export\\week " + tag + ".pdf"}, {"tra_taal", "nl"},
                        {"tra_startwaarde_6", 1}};
        row.insert(changes);
        QStringList columns, values;
        QVariantMap binds;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            columns << it.key();
            values << ":" + it.key();
            binds.insert(":" + it.key(), it.value());
        }
        return int(db().insert(QStringLiteral("insert into transparantie (%1) values (%2) returning tra_id")
                                   .arg(columns.join(", "), values.join(", ")),
                               binds));
    }
    void addRide(const QString &name, const QDateTime &day, int amount = 30)
    {
        intake::insertRide(db(), {{"pla_bdr_id", program.company()}, {"pla_status", "V"}, {"pla_naam_reiziger", name},
                                  {"pla_datum", day}, {"pla_bedrag", platform::Decimal::fromInt(amount).toVariant()}});
    }
    QVariant report(int id, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from transparantie where tra_id = :id").arg(QLatin1String(column)),
                           {{":id", id}});
    }
    platform::JobReport run(platform::Db &on, const QDateTime &now = kReportsNow)
    {
        return sendDueReports(on, program.company(), now, {});
    }
    // The bytes of the message's part of that type, or of the attachment of that name.
    static QByteArray part(const QJsonObject &message, const QString &typeOrName)
    {
        for (const QJsonValue p : message.value("parts").toArray())
            if (p.toObject().value("type").toString() == typeOrName || p.toObject().value("filename").toString() == typeOrName)
                return QByteArray::fromBase64(p.toObject().value("data").toString().toLatin1());
        return {};
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, TransparencyJob, testsupport::engines(), testsupport::engineName);

// The due report goes to every address with its PDF and workbook, both made over its period
// (the week up to its time) and its own parameters; its period then moves on by its days, and
// the next run has nothing to send.
TEST_P(TransparencyJob, ADueReportIsMailedWithItsFilesAndMovesOnByItsDays)
{
    addRide("Voor de week", kReportDue.addDays(-8));
    addRide("Eerste", kReportDue.addDays(-6));
    addRide("Te goedkoop", kReportDue.addDays(-5), 5);
    addRide("Tweede", kReportDue.addSecs(-60));
    addRide("Erna", kReportDue.addSecs(60));
    const int id = addReport({{"tra_locatie_xls", "week " + tag + ".xls"}});
    db().exec("insert into transparantieparams (trp_tra_id, trp_param, trp_waarde) values (:id, 'Minimum', '20')",
              {{":id", id}});
    addReport({{"tra_volgende_rapport", kReportsNow.addSecs(60)}});   // not due yet

    const platform::JobReport done = run(db());
    EXPECT_EQ(done.made, 1);
    EXPECT_TRUE(done.refused.isEmpty()) << done.refused.join('\n').toStdString();
    const QList<QJsonObject> mails = smtp.messages();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].value("rcpt").toArray().toVariantList(),
              (QVariantList{"directie@taxi-test.nl", "planning@taxi-test.nl", "accountant@taxi-test.nl"}));
    EXPECT_EQ(mails[0].value("subject").toString(), "Weekrapport");
    EXPECT_TRUE(QString::fromUtf8(part(mails[0], "text/html")).contains("Periode: 25-02-2030 06:00 tot 04-03-2030 06:00"));
    EXPECT_TRUE(part(mails[0], "week " + tag + ".pdf").startsWith("%PDF"));

    // The workbook attached is the one written into the program folder's Export.
    const QString workbook = QDir(platform::programFolder()).filePath("Export/week " + tag + ".xlsx");
    QFile written(workbook);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(part(mails[0], "week " + tag + ".xlsx"), written.readAll());
    const std::optional<platform::Workbook> book = platform::readWorkbook(workbook);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->sheets.at(0).columns, (QStringList{"pla_id", "pla_naam_reiziger"}));
    ASSERT_EQ(book->sheets.at(0).rows.size(), 2);
    EXPECT_EQ(book->sheets.at(0).rows.at(0).at(1), "Eerste");
    EXPECT_EQ(book->sheets.at(0).rows.at(1).at(1), "Tweede");

    EXPECT_EQ(report(id, "tra_laatste_rapport").toDateTime(), kReportDue);
    EXPECT_EQ(report(id, "tra_volgende_rapport").toDateTime(), kReportDue.addDays(7));
    EXPECT_EQ(report(id, "tra_actief").toInt(), 1);

    EXPECT_EQ(run(db(), kReportsNow.addSecs(30)).made, 0);
    EXPECT_EQ(smtp.messages().size(), 1);
}

// A report made once is switched off after it went, and removed when it says so; a report of the
// kind "Batch" writes its PDF without a mail; a template is no report to send.
TEST_P(TransparencyJob, OnceRemoveBatchAndTemplateRowsAreCarriedOutAsTheySay)
{
    const int once = addReport({{"tra_eenmalig", 1}, {"tra_dagen", 0}});
    const int removed = addReport({{"tra_eenmalig", 1}, {"tra_verwijderen", 1}});
    db().exec("insert into transparantieparams (trp_tra_id, trp_param, trp_waarde) values (:id, 'Minimum', '0')",
              {{":id", removed}});
    const int batch = addReport({{"tra_startwaarde_6", 2}, {"tra_locatie_pdf", "batch " + tag + ".pdf"}});
    const int tmpl = addReport({{"tra_startwaarde_2", 1}});
    const QString batchFile = QDir(platform::programFolder()).filePath("Export/batch " + tag + ".pdf");
    QFile::remove(batchFile);

    EXPECT_EQ(run(db()).made, 3);
    EXPECT_EQ(smtp.messages().size(), 2);
    EXPECT_EQ(report(once, "tra_actief").toInt(), 0);
    EXPECT_EQ(report(once, "tra_laatste_rapport").toDateTime(), kReportDue);
    EXPECT_EQ(db().scalar("select count(*) from transparantie where tra_id = :id", {{":id", removed}}).toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from transparantieparams where trp_tra_id = :id", {{":id", removed}}).toInt(), 0);
    EXPECT_TRUE(QFile::exists(batchFile));
    EXPECT_EQ(report(batch, "tra_volgende_rapport").toDateTime(), kReportDue.addDays(7));
    EXPECT_EQ(report(tmpl, "tra_volgende_rapport").toDateTime(), kReportDue);

    EXPECT_EQ(run(db(), kReportsNow.addDays(8)).made, 1);   // the batch report's next week only
}

// A report that cannot be made or mailed moves nothing and is named with the reason in Dutch;
// the next run tries it again.
TEST_P(TransparencyJob, AReportThatDidNotGoIsNamedAndLeftAsItWas)
{
    const int noLayout = addReport({{"tra_locatie", "C:\\Zorvan\\Rapporten\\bestaat_niet.qr3"}});
    const int noAddress = addReport({{"tra_email_1", " ; "}, {"tra_email_2", ""}});
    const int refused = addReport({{"tra_volgende_rapport", kReportDue.addSecs(60)}});
    db().exec("update bedrijven set bdr_smtp_web_poort = 1 where bdr_id = :c", {{":c", program.company()}});

    const platform::JobReport report = run(db());
    EXPECT_EQ(report.made, 0);
    ASSERT_EQ(report.refused.size(), 3);
    EXPECT_EQ(report.refused.at(0), QStringLiteral("Rapport %1 (Weekrapport) niet verzonden: rapportlayout"
                                                   " \"C:\\Zorvan\\Rapporten\\bestaat_niet.qr3\" niet gevonden")
                                        .arg(noLayout));
    EXPECT_EQ(report.refused.at(1),
              QStringLiteral("Rapport %1 (Weekrapport) niet verzonden: geen emailadres opgegeven").arg(noAddress));
    EXPECT_TRUE(report.refused.at(2).startsWith(
        QStringLiteral("Rapport %1 (Weekrapport) niet gemaild aan directie@taxi-test.nl, planning@taxi-test.nl,"
                       " accountant@taxi-test.nl: ")
            .arg(refused)))
        << report.refused.at(2).toStdString();
    for (const int id : {noLayout, noAddress})
        EXPECT_EQ(this->report(id, "tra_volgende_rapport").toDateTime(), kReportDue);
    EXPECT_EQ(this->report(refused, "tra_volgende_rapport").toDateTime(), kReportDue.addSecs(60));
    EXPECT_EQ(this->report(refused, "tra_laatste_rapport").toDateTime(), kReportDue.addDays(-7));
    EXPECT_EQ(this->report(refused, "tra_actief").toInt(), 1);

    db().exec("update bedrijven set bdr_smtp_web_poort = :p where bdr_id = :c", {{":p", smtp.port()}, {":c", program.company()}});
    EXPECT_EQ(run(db()).made, 1);
}

// A company's report is that company's, whatever its own parameters say: a parameter named
// "Bedrijf" (or after a column of the report) changes neither the company nor the period.
TEST_P(TransparencyJob, AParameterCannotChangeTheCompanyOfTheReport)
{
    const int other = program.addCompany("Andere Taxi");
    addRide("Eigen rit", kReportDue.addDays(-3));
    addRide("Voor de periode", kReportDue.addDays(-10));
    intake::insertRide(db(), {{"pla_bdr_id", other}, {"pla_status", "V"}, {"pla_naam_reiziger", "Rit van een ander"},
                              {"pla_datum", kReportDue.addDays(-3)}, {"pla_bedrag", platform::Decimal::fromInt(30).toVariant()}});
    const int id = addReport({{"tra_locatie_xls", "eigen " + tag + ".xls"}, {"tra_startwaarde_6", 2}});
    for (const auto &[name, value] : {std::pair{"Bedrijf", QString::number(other)}, std::pair{"bedrijf", QString::number(other)},
                                      std::pair{"tra_laatste_rapport", QStringLiteral("2000-01-01T00:00:00")}})
        db().exec("insert into transparantieparams (trp_tra_id, trp_param, trp_waarde) values (:id, :p, :w)",
                  {{":id", id}, {":p", name}, {":w", value}});

    EXPECT_EQ(run(db()).made, 1);
    const std::optional<platform::Workbook> book =
        platform::readWorkbook(QDir(platform::programFolder()).filePath("Export/eigen " + tag + ".xlsx"));
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.at(0).rows.size(), 1);
    EXPECT_EQ(book->sheets.at(0).rows.at(0).at(1), "Eigen rit");
}

// A report taken by a run that was cut off while making or mailing it (its runner killed, or
// its session ended with the server) moved nothing: the next run names it, gives it back and
// sends it, once. One still taken by a runner at work is left to that runner.
TEST_P(TransparencyJob, AReportCutOffHalfWayIsNamedAndSentByTheNextRun)
{
    const int cutOff = addReport();
    const int atWork = addReport({{"tra_omschrijving", "Bezig"}});
    const auto take = [&](int report, const QString &holder) {
        db().exec("insert into databasetaakwerk (dtw_taak, dtw_bdr_id, dtw_sleutel, dtw_houder, dtw_sinds)"
                  " values ('transparantie', :c, :id, :h, :s)",
                  {{":c", program.company()}, {":id", report}, {":h", holder}, {":s", QDateTime::currentDateTime()}});
    };
    // The runner that is gone, and the one still at work.
    platform::Db liveRunner = db().clone();
    QProcess liveProcess;
    if (GetParam() == platform::Engine::PostgreSQL) {
        platform::Db killed = db().clone();
        take(cutOff, holderOf(killed));
        db().scalar("select pg_terminate_backend(:pid, 10000)", {{":pid", killed.scalar("select pg_backend_pid()")}});
        take(atWork, holderOf(liveRunner));
    } else {
        QProcess killed;
        killed.start("sleep", {"60"});
        ASSERT_TRUE(killed.waitForStarted());
        take(cutOff, processHolder(killed.processId()));
        killed.kill();
        killed.waitForFinished();
        liveProcess.start("sleep", {"60"});
        ASSERT_TRUE(liveProcess.waitForStarted());
        take(atWork, processHolder(liveProcess.processId()));
    }

    const platform::JobReport done = run(db());
    EXPECT_EQ(done.made, 1);
    EXPECT_EQ(done.skipped, 1);
    EXPECT_EQ(done.refused, QStringList{QStringLiteral("Rapport %1 (Weekrapport): het maken of verzenden werd onderbroken"
                                                       " (programma of service gestopt, of de verbinding met de database"
                                                       " verbroken); het rapport over deze periode is opnieuw aan de beurt")
                                            .arg(cutOff)});
    EXPECT_EQ(smtp.messages().size(), 1);
    EXPECT_EQ(report(cutOff, "tra_laatste_rapport").toDateTime(), kReportDue);
    EXPECT_EQ(report(atWork, "tra_volgende_rapport").toDateTime(), kReportDue);
    EXPECT_EQ(db().scalar("select count(*) from databasetaakwerk where dtw_sleutel = :id", {{":id", cutOff}}).toInt(), 0);

    const platform::JobReport again = run(db(), kReportsNow.addSecs(30));
    EXPECT_EQ(again.made, 0);
    EXPECT_TRUE(again.refused.isEmpty()) << again.refused.join('\n').toStdString();
    EXPECT_EQ(smtp.messages().size(), 1);
    liveProcess.kill();
    liveProcess.waitForFinished();
}

// Two runners at once, each on a connection of its own and without the runner's lock: every due
// report goes once, and moves on once.
TEST_P(TransparencyJob, TwoRunnersAtOnceSendEachReportOnce)
{
    QList<int> ids;
    for (int i = 0; i < 4; ++i)
        ids << addReport({{"tra_volgende_rapport", kReportDue.addSecs(i)}});
    std::atomic<int> made{0};
    testsupport::onThreadsAtOnce(2, [&](int) {
        platform::Db own = db().clone();
        made += run(own).made;
    });
    EXPECT_EQ(made.load(), 4);
    EXPECT_EQ(smtp.messages().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(report(ids.at(i), "tra_volgende_rapport").toDateTime(), kReportDue.addSecs(i).addDays(7));
}

} // namespace
