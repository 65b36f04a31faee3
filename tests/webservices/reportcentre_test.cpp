// The online report centre: layouts fetched over FTP (a real pyftpdlib server on loopback),
// imported into the reports folder and registered for the active company.
#include "soappeer.h"

#include <webservices/frmZorvanFTP.h>
#include <webservices/reportcentre.h>

#include <shell/settings/settingsfile.h>

#include <platform/programfolder.h>

#include <programfixture.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// The report server: a folder served by pyftpdlib to one account.
struct LoopbackFtpServer {
    QTemporaryDir root;
    testsupport::LoopbackPythonServer server{QStringLiteral(ZORVAN_FTP_SERVER_SCRIPT),
                                             {QStringLiteral("--root"), root.path(), QStringLiteral("--user"),
                                              QStringLiteral("rapporten"), QStringLiteral("--password"), QStringLiteral("geheim")}};
    int port = server.port();

    void put(const QString &path, const QByteArray &content)
    {
        QDir(root.path()).mkpath(QFileInfo(root.filePath(path)).path());
        QFile f(root.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};

class ReportCentreTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(server.port, 0);
        server.put(QStringLiteral("zrv_rei_Adreslijst_debiteuren.QR3"), "layout 1");
        server.put(QStringLiteral("zrv_wag_Wagenlijst.QR3"), "layout 2");
        server.put(QStringLiteral("Extra/zrv_koe_Zendingen.QR3"), "layout 3");
        shell::writeSettingsFile(webservices::TFZorvanFTP::settingsFile(), QStringLiteral("TFZorvanFTP"),
                                 {{QStringLiteral("Passive.Checked"), QStringLiteral("1")}});
        account(QStringLiteral("geheim"));
    }
    // The company's account at the report server.
    void account(const QString &password)
    {
        db().exec(QStringLiteral("delete from webservices"));
        db().exec(QStringLiteral("insert into webservices (web_bdr_id, web_code, web_omschrijving, web_inlognaam, web_paswoord,"
                                 " web_soapadres) values (:b, 'F', 'Rapporten', 'rapporten', :pw, :host)"),
                  {{QStringLiteral(":b"), program.company()}, {QStringLiteral(":pw"), password},
                   {QStringLiteral(":host"), QStringLiteral("ftp://127.0.0.1:%1/").arg(server.port)}});
    }
    QStringList remoteNames(const webservices::TFZorvanFTP &form)
    {
        QStringList names;
        for (int i = 0; i < form.Remote->count(); ++i)
            names << form.Remote->item(i)->text();
        return names;
    }
    void select(webservices::TFZorvanFTP &form, const QString &name)
    {
        form.Remote->setCurrentItem(form.Remote->findItems(name, Qt::MatchExactly).value(0));
    }

    LoopbackFtpServer server;
};

struct NameCase {
    const char *name;
    int kind; // 0: not a layout name
};

} // namespace

TEST(ReportCentre, LayoutNamesGiveTheirKind)
{
    const NameCase cases[] = {{"ZRV_rei_X", 1},   {"zrv_REI_X", 10}, {"zrvxrei_X", 1}, {"zrv_rei-X", 0},
                              {"zrv_koe_Ritten", 14}, {"zrv_abc_Y", 10}, {"rapport", 0}};
    for (const NameCase &c : cases) {
        const auto n = webservices::parseLayoutName(QString::fromLatin1(c.name));
        EXPECT_EQ(n ? n->kind : 0, c.kind) << c.name;
    }
    EXPECT_EQ(webservices::parseLayoutName(QStringLiteral("zrv_rei_Adreslijst_debiteuren"))->description,
              QStringLiteral("Adreslijst debiteuren"));
    EXPECT_EQ(webservices::safeLocalName(QStringLiteral("../../etc/zrv_rei_X.QR3")), QStringLiteral("zrv_rei_X.QR3"));
    EXPECT_TRUE(webservices::safeLocalName(QStringLiteral("..")).isEmpty());
}

TEST_P(ReportCentreTest, LayoutsAreFetchedImportedAndRegistered)
{
    webservices::TFZorvanFTP form(db(), program.company());
    EXPECT_FALSE(form.Verbreken->isEnabled());
    form.VerbindenClick();
    ASSERT_TRUE(form.connected()) << qPrintable(form.StatusLine->text());
    EXPECT_EQ(remoteNames(form), QStringList({QStringLiteral("Extra"), QStringLiteral("zrv_rei_Adreslijst_debiteuren.QR3"),
                                              QStringLiteral("zrv_wag_Wagenlijst.QR3")}));

    select(form, QStringLiteral("zrv_rei_Adreslijst_debiteuren.QR3"));
    form.OphalenBestandClick();
    select(form, QStringLiteral("Extra"));
    form.OphalenBestandClick();
    EXPECT_EQ(form.subdir, QStringLiteral("Extra"));
    select(form, QStringLiteral("zrv_koe_Zendingen.QR3"));
    form.OphalenBestandClick();
    ASSERT_EQ(form.Pending->count(), 2) << qPrintable(form.StatusLine->text());

    // A layout already in the reports folder is overwritten only when the user says so; the
    // pending file goes either way.
    const QString reports = form.ReportsFolder->text();
    QDir().mkpath(reports);
    QFile old(QDir(reports).filePath(QStringLiteral("zrv_koe_Zendingen.QR3")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eigen");
    old.close();
    program.prompts.answers = {platform::Button::Yes, platform::Button::No};
    form.ScriptUitvoerenClick();
    EXPECT_EQ(form.Pending->count(), 0);
    QFile kept(QDir(reports).filePath(QStringLiteral("zrv_koe_Zendingen.QR3")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("eigen"));
    QFile fetched(QDir(reports).filePath(QStringLiteral("zrv_rei_Adreslijst_debiteuren.QR3")));
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), QByteArray("layout 1"));

    // Registered for the active company; a path it had keeps its kind.
    QFile spaced(QDir(reports).filePath(QStringLiteral("zrv_rei_Met spatie.QR3")));
    ASSERT_TRUE(spaced.open(QIODevice::WriteOnly));
    spaced.close();
    const QString koe = QDir(reports).filePath(QStringLiteral("zrv_koe_Zendingen.QR3"));
    db().exec(QStringLiteral("insert into rapportenbeheer (rap_omschrijving, rap_locatie, rap_bdr_id, rap_soort)"
                             " values ('Oud', :l, :b, 3)"),
              {{QStringLiteral(":l"), koe}, {QStringLiteral(":b"), program.company()}});
    program.prompts.answers = {platform::Button::Yes, platform::Button::No};
    form.RapportenBijwerken();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from rapportenbeheer")).toInt(), 2);
    platform::expectColumns(db(), "rapportenbeheer", QStringLiteral("rap_locatie = '%1'").arg(koe), {},
                            {{"rap_omschrijving", "Zendingen"}, {"rap_soort", 3}, {"rap_bdr_id", program.company()}});
    platform::expectColumns(db(), "rapportenbeheer", "rap_omschrijving = 'Adreslijst debiteuren'", {},
                            {{"rap_soort", 1}, {"rap_bdr_id", program.company()}});

    // Removing the maker's layouts first leaves only what the folder holds now.
    program.prompts.answers = {platform::Button::Yes, platform::Button::Yes};
    form.RapportenBijwerken();
    platform::expectColumns(db(), "rapportenbeheer", QStringLiteral("rap_locatie = '%1'").arg(koe), {}, {{"rap_soort", 14}});
}

TEST_P(ReportCentreTest, AWrongOrMissingAccountIsReportedAndLeavesTheDialogUsable)
{
    account(QStringLiteral("fout"));
    {
        webservices::TFZorvanFTP form(db(), program.company());
        form.VerbindenClick();
        EXPECT_FALSE(form.connected());
        EXPECT_TRUE(form.StatusLine->text().startsWith(QStringLiteral("FTP->")));
        EXPECT_TRUE(form.Verbinden->isEnabled());
    }
    db().exec(QStringLiteral("delete from webservices"));
    webservices::TFZorvanFTP form(db(), program.company());
    form.VerbindenClick();
    EXPECT_FALSE(form.connected());
    EXPECT_EQ(form.StatusLine->text(), webservices::noReportAccountText());
}

// The settings file keeps the folder and passive mode only. An account an older version wrote
// there becomes the company's service account, and leaves the file at the next close.
TEST_P(ReportCentreTest, TheSettingsFileKeepsNoAccount)
{
    db().exec(QStringLiteral("delete from webservices"));
    shell::writeSettingsFile(webservices::TFZorvanFTP::settingsFile(), QStringLiteral("TFZorvanFTP"),
                             {{QStringLiteral("Server.Host"), QStringLiteral("127.0.0.1:%1").arg(server.port)},
                              {QStringLiteral("Server.User"), QStringLiteral("rapporten")},
                              {QStringLiteral("Server.Password"), QStringLiteral("geheim")},
                              {QStringLiteral("Passive.Checked"), QStringLiteral("1")}});
    {
        webservices::TFZorvanFTP form(db(), program.company());
        platform::expectColumns(db(), "webservices", "web_code = 'F'", {},
                                {{"web_bdr_id", program.company()}, {"web_inlognaam", "rapporten"}, {"web_paswoord", "geheim"}});
        form.VerbindenClick();
        EXPECT_TRUE(form.connected()) << qPrintable(form.StatusLine->text());
        form.close();
    }
    QFile file(webservices::TFZorvanFTP::settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_FALSE(saved.contains("geheim")) << saved.constData();
    EXPECT_FALSE(saved.contains("rapporten")) << saved.constData();
    EXPECT_TRUE(saved.contains("Passive"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from webservices")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportCentreTest, testsupport::engines(), testsupport::engineName);
