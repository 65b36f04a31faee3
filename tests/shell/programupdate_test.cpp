// A new program version left in the update folder: how its version is read without running
// it, which files are taken, and that a failed copy leaves the installed program whole.
#include <shell/start/programupdate.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray programData(const QByteArray &version)
{
    return QByteArray("program code") + QByteArray(1, '\0') + shell::kProgramVersionMark + version
        + QByteArray(1, '\0') + QByteArray("more data");
}

void write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct MarkCase { const char *name; QByteArray data; const char *version; };

TEST(ProgramUpdate, TheVersionIsReadFromTheMarkInTheProgramsData)
{
    const QByteArray mark(shell::kProgramVersionMark);
    const QByteArray nul(1, '\0');
    const MarkCase cases[] = {
        {"plain", programData("9.0.10"), "9.0.10"},
        {"no_mark", QByteArray("just a file"), ""},
        // The bare mark is the reader's own text in a build: it carries no version.
        {"bare_mark_before_the_real_one", mark + nul + "x" + mark + "1.2" + nul, "1.2"},
        {"not_a_version", mark + "abc" + nul, ""},
        {"cut_off_at_the_end", mark + "1.2", ""},
    };
    for (const MarkCase &c : cases)
        EXPECT_EQ(shell::versionInProgramData(c.data), QString::fromLatin1(c.version)) << c.name;
}

TEST(ProgramUpdate, AMarkAcrossTwoPiecesOfALargeFileIsFound)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("KavriZorvan");
    // The file is read a mebibyte at a time; the mark starts a few bytes before that boundary.
    QByteArray data((1 << 20) - 5, 'x');
    data += shell::kProgramVersionMark + QByteArray("2.0.1") + QByteArray(1, '\0') + QByteArray(1000, 'y');
    write(file, data);
    EXPECT_EQ(shell::versionInProgramFile(file), "2.0.1");
    EXPECT_EQ(shell::versionInProgramFile(dir.filePath("absent")), QString());
}

class ProgramUpdateFolders : public testing::Test {
protected:
    QTemporaryDir dir;
    QString updates = dir.filePath("updates");
    QString install = dir.filePath("install");

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(updates));
        ASSERT_TRUE(QDir().mkpath(install));
        write(updates + "/KavriZorvan", programData("1.10"));
        write(updates + "/libZ2009_USERS.so", "new library");
        QFile::setPermissions(updates + "/KavriZorvan", QFile::permissions(updates + "/KavriZorvan")
                                                             | QFileDevice::ExeOwner | QFileDevice::ExeGroup);
        write(install + "/KavriZorvan", programData("1.9"));
        write(install + "/libZ2009_USERS.so", "old library");
    }
};

TEST_F(ProgramUpdateFolders, OnlyANewerProgramIsOfferedWithThePlainFilesOfTheFolder)
{
    // What is not a plain file of the folder itself is never copied.
    write(dir.filePath("secret"), "outside");
    ASSERT_TRUE(QFile::link(dir.filePath("secret"), updates + "/linked"));
    ASSERT_TRUE(QDir().mkpath(updates + "/sub"));

    const auto offer = shell::offeredUpdate(updates, "KavriZorvan", "1.9");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->version, "1.10");
    EXPECT_EQ(offer->files, QStringList({"KavriZorvan", "libZ2009_USERS.so"}));

    EXPECT_FALSE(shell::offeredUpdate(updates, "KavriZorvan", "1.10")) << "the same version";
    EXPECT_FALSE(shell::offeredUpdate(updates, "KavriZorvan", "2.0")) << "an older version";
    EXPECT_FALSE(shell::offeredUpdate(updates, "Other", "1.0")) << "no file with the program's name";
    EXPECT_FALSE(shell::offeredUpdate(dir.filePath("none"), "KavriZorvan", "1.0")) << "no folder";
    EXPECT_FALSE(shell::offeredUpdate(QString(), "KavriZorvan", "1.0")) << "no setting";

    write(updates + "/KavriZorvan", "a file without a version");
    EXPECT_FALSE(shell::offeredUpdate(updates, "KavriZorvan", "1.0"));
    // A link with the program's name is not taken either.
    QFile::remove(updates + "/KavriZorvan");
    write(dir.filePath("elsewhere"), programData("5.0"));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), updates + "/KavriZorvan"));
    EXPECT_FALSE(shell::offeredUpdate(updates, "KavriZorvan", "1.0"));
}

// A library cut off where a copy into the folder still goes on: nothing is offered until it is whole.
TEST_F(ProgramUpdateFolders, AProgramStillBeingCopiedIsNotOfferedYet)
{
    QFile self(QStringLiteral("/proc/self/exe"));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    EXPECT_TRUE(shell::programFileIsWhole(self.fileName()));
    write(updates + "/libZ2009_USERS.so", self.read(1 << 20));
    EXPECT_FALSE(shell::programFileIsWhole(updates + "/libZ2009_USERS.so"));
    EXPECT_FALSE(shell::offeredUpdate(updates, "KavriZorvan", "1.9"));
    EXPECT_TRUE(shell::programFileIsWhole(install + "/KavriZorvan")) << "a file that is no program counts as whole";
}

TEST_F(ProgramUpdateFolders, TheInstallReplacesTheFilesAndKeepsTheProgramRunnable)
{
    const auto offer = shell::offeredUpdate(updates, "KavriZorvan", "1.9");
    ASSERT_TRUE(offer);
    EXPECT_EQ(shell::installUpdate(updates, *offer, install), QString());
    EXPECT_EQ(read(install + "/KavriZorvan"), programData("1.10"));
    EXPECT_EQ(read(install + "/libZ2009_USERS.so"), "new library");
    EXPECT_TRUE(QFile::permissions(install + "/KavriZorvan") & QFileDevice::ExeOwner);
    EXPECT_EQ(QDir(install).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
}

TEST_F(ProgramUpdateFolders, AFailedCopyLeavesTheInstalledProgramWhole)
{
    // The library's name is taken by a folder in the install folder: the second copy fails
    // after the program itself was copied.
    write(updates + "/zz_data", "new data");
    ASSERT_TRUE(QDir().mkpath(install + "/zz_data"));
    const auto offer = shell::offeredUpdate(updates, "KavriZorvan", "1.9");
    ASSERT_TRUE(offer);

    EXPECT_EQ(shell::installUpdate(updates, *offer, install),
              "De update kon niet worden geïnstalleerd: zz_data werd niet gekopieerd (in de programmamap staat een"
              " map met die naam). De geïnstalleerde software is niet gewijzigd.");
    EXPECT_EQ(read(install + "/KavriZorvan"), programData("1.9"));
    EXPECT_EQ(read(install + "/libZ2009_USERS.so"), "old library");
    EXPECT_EQ(QDir(install).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";

    // An install folder that cannot be written to is said so before anything is copied.
    write(dir.filePath("notafolder"), "x");
    EXPECT_EQ(shell::installUpdate(updates, *offer, dir.filePath("notafolder")),
              "De update kan niet worden geïnstalleerd: in de programmamap " + dir.filePath("notafolder")
                  + " kan niet worden geschreven (alleen-lezen). Vraag uw systeembeheerder de update te plaatsen.");
}

} // namespace
