// The live update against a loopback update server: the description, the version judgement,
// and downloads that only ever leave a file whose SHA-256 matched.
#include <shell/admin/frmStartpagina.h>
#include <shell/admin/liveupdate.h>

#include <fullfilesystem.h>
#include <stubhttpserver.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace shell::admin;

TEST(LiveUpdateRules, DescriptionOfTheProgramsSection)
{
    const QByteArray ini =
        "[AnderProgramma]\nVersion=99\n[KavriZorvan]\nVersion=9.0.3.485\nSQLVersion=9.0.3.480\n"
        "DownloadFileURL=https://update.example/files/kavrizorvan_9.0.3.485.deb\n"
        "SHA256Hash=ABCDEF\n";
    const UpdateDescription d = parseUpdateDescription(ini, "KavriZorvan");
    EXPECT_EQ(d.Version, "9.0.3.485");
    EXPECT_EQ(d.SQLVersion, "9.0.3.480");
    EXPECT_EQ(ExtractURLName(d.DownloadFileURL), "kavrizorvan_9.0.3.485.deb");
    EXPECT_EQ(d.SHA256Hash, "ABCDEF");
}

struct OfferCase {
    const char *name, *running, *offered, *sqlHave, *sqlNeed;
    Offer expected;
};
const OfferCase kOffers[] = {
    {"newer_build", "9.0.3.484", "9.0.3.485", "9.0.3.484", "9.0.3.484", Offer::Available},
    {"same_version", "9.0.3.484", "9.0.3.484", "9.0.3.484", "9.0.3.484", Offer::NoNewVersion},
    {"ten_after_nine", "9.0.9", "9.0.10", "1", "1", Offer::Available},
    {"nine_not_after_ten", "9.0.10", "9.0.9", "1", "1", Offer::NoNewVersion},
    {"scripts_too_old", "9.0.3.484", "9.0.4", "9.0.3.484", "9.0.4.1", Offer::NeedsScripts},
    {"no_description", "9.0.3.484", "", "", "", Offer::NoNewVersion},
};
class Offers : public testing::TestWithParam<OfferCase> {};
TEST_P(Offers, VersionsCompareAsNumbers)
{
    const OfferCase &c = GetParam();
    UpdateDescription d;
    d.Version = c.offered;
    d.SQLVersion = c.sqlNeed;
    EXPECT_EQ(judgeUpdate(d, c.running, c.sqlHave), c.expected);
}
INSTANTIATE_TEST_SUITE_P(LiveUpdate, Offers, testing::ValuesIn(kOffers),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LiveUpdateRules, FileSizesAndAddresses)
{
    EXPECT_EQ(FormatFileSize(0), "0 B");
    EXPECT_EQ(FormatFileSize(1000), "1.000 B");
    EXPECT_EQ(FormatFileSize(1025), "1 KB");
    EXPECT_EQ(FormatFileSize(5ll * 1024 * 1024 + 1), "5 MB");
    EXPECT_EQ(FormatFileSize(100, FileSizeUnit::KiloBytes), "1 KB");
    EXPECT_EQ(FormatFileSize(0, FileSizeUnit::MegaBytes), "0 MB");
    EXPECT_TRUE(isAllowedUpdateUrl(QUrl("https://update.example/x")));
    EXPECT_TRUE(isAllowedUpdateUrl(QUrl("http://127.0.0.1:8080/x")));
    EXPECT_FALSE(isAllowedUpdateUrl(QUrl("http://update.example/x"))) << "plain http over the network";
    EXPECT_FALSE(isAllowedUpdateUrl(QUrl("http://127.evil.example/x")));
    EXPECT_FALSE(isAllowedUpdateUrl(QUrl("ftp://127.0.0.1/x")));
    EXPECT_EQ(installCommand("/tmp/a b/kz.deb"), "sudo apt install '/tmp/a b/kz.deb'");
}

class Download : public testing::Test {
protected:
    Download()
    {
        setup = QByteArray(200 * 1024, 'k');
        testsupport::StubResponse file;
        file.contentType = "application/octet-stream";
        file.body = setup;
        server.route("/files/kz_9.0.3.485.deb", file);
        server.route("/files/weg.deb", testsupport::StubResponse::close());
        d.Version = "9.0.3.485";
        d.DownloadFileURL = server.baseUrl() + "/files/kz_9.0.3.485.deb";
        d.SHA256Hash = QString::fromLatin1(
            QCryptographicHash::hash(setup, QCryptographicHash::Sha256).toHex().toUpper());
    }
    QStringList left() const { return QDir(dir.path()).entryList(QDir::Files); }

    testsupport::StubHttpServer server;
    QTemporaryDir dir;
    QByteArray setup;
    UpdateDescription d;
};

TEST_F(Download, IntactFileIsKeptUnderItsNameWithProgress)
{
    qint64 last = 0, total = 0;
    const Downloaded r = downloadUpdate(d, dir.path(), [&](qint64 received, qint64 size) {
        last = received;
        total = size;
        return true;
    });
    ASSERT_EQ(r.status, Downloaded::Done) << r.error.toStdString();
    EXPECT_EQ(r.file, QDir(dir.path()).filePath("kz_9.0.3.485.deb"));
    EXPECT_EQ(left(), QStringList{"kz_9.0.3.485.deb"});
    EXPECT_EQ(total, setup.size());
    EXPECT_EQ(last, setup.size());
}

TEST_F(Download, NothingIsLeftWhereTheInstallWouldTakeItUnlessTheHashMatched)
{
    UpdateDescription wrong = d;
    wrong.SHA256Hash = QString(64, u'0');
    EXPECT_EQ(downloadUpdate(wrong, dir.path()).status, Downloaded::Damaged);
    EXPECT_TRUE(left().isEmpty());

    UpdateDescription unsigned_ = d;
    unsigned_.SHA256Hash.clear();
    EXPECT_EQ(downloadUpdate(unsigned_, dir.path()).status, Downloaded::NoHash) << "no hash, no install";

    UpdateDescription dropped = d;
    dropped.DownloadFileURL = server.baseUrl() + "/files/weg.deb";
    const Downloaded interrupted = downloadUpdate(dropped, dir.path());
    EXPECT_EQ(interrupted.status, Downloaded::Failed);
    EXPECT_TRUE(interrupted.error.startsWith("Mislukt: "));

    UpdateDescription missing = d;
    missing.DownloadFileURL = server.baseUrl() + "/files/onbekend.deb";
    EXPECT_EQ(downloadUpdate(missing, dir.path()).error, "Mislukt: 404");

    EXPECT_EQ(downloadUpdate(d, dir.path(), [](qint64, qint64) { return false; }).status,
              Downloaded::Cancelled);
    EXPECT_TRUE(left().isEmpty());
}

// The downloaded file takes its name only whole and checked on the disk: on a full disk the
// download fails, saying why, and an earlier file of that name stays as it was.
TEST_F(Download, AFullDiskLeavesNothingHalfWrittenUnderTheName)
{
    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    disk.put("kz_9.0.3.485.deb", "eerder");
    disk.fill();
    const Downloaded r = downloadUpdate(d, disk.path(""));
    EXPECT_EQ(r.status, Downloaded::Failed);
    EXPECT_EQ(r.error, "Mislukt: Het bestand " + disk.path("kz_9.0.3.485.deb")
                           + " kon niet worden geschreven: er is geen ruimte meer op de schijf.");
    QFile earlier(disk.path("kz_9.0.3.485.deb"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "eerder");
    EXPECT_EQ(disk.names(), QStringList{"kz_9.0.3.485.deb"});
}

TEST_F(Download, DescriptionComesFromTheServer)
{
    server.route(
        "/liveupdate/ZRKMSP4/Updates.txt",
        testsupport::StubResponse::xml("[KavriZorvan]\r\nVersion=9.0.3.485\r\nSQLVersion=9.0.3.484\r\n"));
    const Fetched text = fetchUpdateText(server.baseUrl() + "/liveupdate/ZRKMSP4/Updates.txt");
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    EXPECT_EQ(judgeUpdate(parseUpdateDescription(text.body, "KavriZorvan"), "9.0.3.484", "9.0.3.484"),
              Offer::Available);
    EXPECT_EQ(fetchUpdateText(server.baseUrl() + "/weg.txt").error, "Mislukt: 404");
}

TEST(StartPage, HelpdeskPagesCarryTheInstallationAndVersion)
{
    EXPECT_EQ(startPageUrl("https://update.example/", "FFFFFFFFFF", "9.0.3.484"),
              "https://update.example/helpdesk/start.html?yosid=FFFFFFFFFF&version=9.0.3.484");
    EXPECT_EQ(latestUpdatesUrl("https://update.example"),
              "https://update.example/liveupdate/ZRKMSP4/KavriZorvan.txt");
}

} // namespace
