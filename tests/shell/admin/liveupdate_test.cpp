// The live update against a loopback update server: the description, the version judgement,
// downloads that only ever leave a file whose published digests matched, and the updater.
#include <shell/admin/frmStartpagina.h>
#include <shell/admin/liveupdate.h>

#include <fullfilesystem.h>
#include <stubhttpserver.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSignalSpy>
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
        "CRC32Hash=CBF43926\nMD5Hash=AB12\nSHA1Hash=CD34\nSHA256Hash=ABCDEF\n";
    const UpdateDescription d = parseUpdateDescription(ini, "KavriZorvan");
    EXPECT_EQ(d.Version, "9.0.3.485");
    EXPECT_EQ(d.SQLVersion, "9.0.3.480");
    EXPECT_EQ(ExtractURLName(d.DownloadFileURL), "kavrizorvan_9.0.3.485.deb");
    EXPECT_EQ((QStringList{d.CRC32Hash, d.MD5Hash, d.SHA1Hash, d.SHA256Hash}),
              (QStringList{"CBF43926", "AB12", "CD34", "ABCDEF"}));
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
}

// The digests of "123456789", each as published; every digest given must match, and a CRC-32
// alone proves nothing.
struct HashCase {
    const char *name, *crc32, *md5, *sha1, *sha256;
    HashCheck expected;
};
const char *const kCrc = "CBF43926", *const kMd5 = "25f9e794323b453885f5181f1b624d0b",
                  *const kSha1 = "F7C3BC1D808E04732ADF679965CCC34CA7AE3441",
                  *const kSha256 = "15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225";
const HashCase kHashes[] = {
    {"sha256", "", "", "", kSha256, HashCheck::Intact},
    {"sha1_upper_case", "", "", kSha1, "", HashCheck::Intact},
    {"md5", "", kMd5, "", "", HashCheck::Intact},
    {"all_four", kCrc, kMd5, kSha1, kSha256, HashCheck::Intact},
    {"crc32_alone", kCrc, "", "", "", HashCheck::NoHash},
    {"none", "", "", "", "", HashCheck::NoHash},
    {"wrong_crc32_beside_a_good_sha256", "00000000", "", "", kSha256, HashCheck::Damaged},
    {"wrong_sha1", "", "", "F7C3BC1D808E04732ADF679965CCC34CA7AE3440", "", HashCheck::Damaged},
    {"wrong_md5_beside_a_good_sha1", "", "25f9e794323b453885f5181f1b624d0c", kSha1, "", HashCheck::Damaged},
};
class Hashes : public testing::TestWithParam<HashCase> {};
TEST_P(Hashes, EveryPublishedDigestMustMatch)
{
    const HashCase &c = GetParam();
    UpdateDescription d;
    d.CRC32Hash = c.crc32;
    d.MD5Hash = c.md5;
    d.SHA1Hash = c.sha1;
    d.SHA256Hash = c.sha256;
    EXPECT_EQ(checkHashes("123456789", d), c.expected);
}
INSTANTIATE_TEST_SUITE_P(LiveUpdate, Hashes, testing::ValuesIn(kHashes),
                         [](const auto &info) { return std::string(info.param.name); });

class Download : public testing::Test {
protected:
    Download()
    {
        setup = QByteArray(200 * 1024, 'k');
        testsupport::StubResponse file;
        file.contentType = "application/octet-stream";
        file.body = setup;
        server.route("/files/kz_9.0.3.485.deb", file);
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

TEST_F(Download, IntactFileIsKeptUnderItsNameWithProgressAndTheStatusTexts)
{
    qint64 last = 0, total = 0;
    QStringList statuses;
    const Downloaded r = downloadUpdate(
        d, dir.path(), {},
        [&](qint64 received, qint64 size) {
            last = received;
            total = size;
            return true;
        },
        [&](const QString &status) { statuses << status; });
    ASSERT_EQ(r.status, Downloaded::Done) << r.error.toStdString();
    EXPECT_EQ(r.file, QDir(dir.path()).filePath("kz_9.0.3.485.deb"));
    EXPECT_EQ(left(), QStringList{"kz_9.0.3.485.deb"});
    EXPECT_EQ(total, setup.size());
    EXPECT_EQ(last, setup.size());
    EXPECT_EQ(statuses, (QStringList{"Zoek naar bestandsinformatie", "Download bestand"}));
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests()[0].method, "HEAD") << "the size is asked first";
    EXPECT_EQ(GetRemoteFileSize(d.DownloadFileURL), setup.size());
}

// Through the workstation's proxy: every request goes to the proxy, and the status says so.
TEST_F(Download, GoesThroughTheProxy)
{
    testsupport::StubHttpServer proxy;
    testsupport::StubResponse file;
    file.contentType = "application/octet-stream";
    file.body = setup;
    proxy.setHandler([file](const testsupport::StubRequest &) { return file; });
    QStringList statuses;
    const UpdateProxy via{"127.0.0.1", QString::number(proxy.port())};
    const Downloaded r = downloadUpdate(d, dir.path(), via, {}, [&](const QString &status) { statuses << status; });
    ASSERT_EQ(r.status, Downloaded::Done) << r.error.toStdString();
    EXPECT_EQ(statuses.value(1), QStringLiteral("Download bestand via proxy server (127.0.0.1:%1)").arg(proxy.port()));
    EXPECT_EQ(proxy.requestCount(), 2);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(Download, NothingIsLeftWhereTheUpdaterWouldTakeItUnlessTheHashesMatched)
{
    UpdateDescription wrong = d;
    wrong.SHA256Hash = QString(64, u'0');
    EXPECT_EQ(downloadUpdate(wrong, dir.path()).status, Downloaded::Damaged);
    EXPECT_TRUE(left().isEmpty());

    UpdateDescription crcOnly = d;
    crcOnly.SHA256Hash.clear();
    crcOnly.CRC32Hash = crc32Hex(setup);
    server.clearRequests();
    EXPECT_EQ(downloadUpdate(crcOnly, dir.path()).status, Downloaded::NoHash) << "no hash, no install";
    EXPECT_EQ(server.requestCount(), 0) << "nothing is fetched that could not be proven";

    UpdateDescription bySha1 = d;
    bySha1.SHA256Hash.clear();
    bySha1.SHA1Hash = QString::fromLatin1(QCryptographicHash::hash(setup, QCryptographicHash::Sha1).toHex().toUpper());
    EXPECT_EQ(downloadUpdate(bySha1, dir.path()).status, Downloaded::Done);
    QFile::remove(QDir(dir.path()).filePath("kz_9.0.3.485.deb"));

    UpdateDescription missing = d;
    missing.DownloadFileURL = server.baseUrl() + "/files/onbekend.deb";
    EXPECT_EQ(downloadUpdate(missing, dir.path()).error, "Mislukt: 404");

    EXPECT_EQ(downloadUpdate(d, dir.path(), {}, [](qint64, qint64) { return false; }).status,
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

// The size is asked first: without one nothing is downloaded; a transfer that breaks fails.
TEST_F(Download, ASizelessOrBrokenTransferLeavesNothing)
{
    server.setHandler([this](const testsupport::StubRequest &r) {
        testsupport::StubResponse file;
        file.body = setup;
        if (r.path.endsWith("zonder-lengte.deb"))
            file.withLength = false;
        else if (r.method == "GET")
            return testsupport::StubResponse::close();
        return file;
    });
    UpdateDescription sizeless = d;
    sizeless.DownloadFileURL = server.baseUrl() + "/files/zonder-lengte.deb";
    EXPECT_EQ(downloadUpdate(sizeless, dir.path()).status, Downloaded::NoSize);
    EXPECT_EQ(GetRemoteFileSize(sizeless.DownloadFileURL), 0);
    EXPECT_EQ(server.lastRequest().method, "HEAD") << "nothing is fetched";

    const Downloaded broken = downloadUpdate(d, dir.path());
    EXPECT_EQ(broken.status, Downloaded::Failed);
    EXPECT_TRUE(broken.error.startsWith("Mislukt: ")) << broken.error.toStdString();
    EXPECT_TRUE(left().isEmpty());
}

// The updater beside the program gets the downloaded file's path between single quotes as its
// one argument, by an argument list; without an updater nothing starts.
TEST(Updater, StartsWithThePathBetweenQuotesAsItsOneArgument)
{
    QTemporaryDir program;
    const QString file = program.filePath("TempDownloads/kz 9.0.3.485; rm -rf x.deb");
    EXPECT_TRUE(startUpdater(program.path(), file).contains("niet gevonden"));

    const QString got = program.filePath("argumenten");
    QFile updater(program.filePath("ZorvanUpdater"));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write(
        QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(got).toUtf8());
    updater.close();
    updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner);
    QFileSystemWatcher watcher({program.path()});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    ASSERT_EQ(startUpdater(program.path(), file), QString());
    while (!QFile::exists(got))
        ASSERT_TRUE(changed.wait(10000));
    QFile arguments(got);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()), "1|'" + file + "'|");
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
