#include <shell/settings/softphonesettings.h>

#include <fullfilesystem.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using shell::SipAccountSettings;
using shell::SoftphoneSettings;

namespace {

class SoftphoneSettingsFile : public testing::Test {
protected:
    void write(const QByteArray &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray read()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path = SoftphoneSettings::pathIn(dir.path());
};

TEST_F(SoftphoneSettingsFile, ReadsKeysWithoutRegardToCase)
{
    write("[account]\r\nserver = pbx.example\r\nUSER=1001\r\npassword=geheim\r\nstun=\r\nPROXY=proxy.example\r\n"
          "count=2\r\n[Account1]\r\nServer=a\r\nUser=1\r\n[ACCOUNT2]\r\nSERVER=b\r\nuser=2\r\nPassword=x\r\n"
          "[call]\r\nphone=0612345678\r\n[Sip]\r\nlocalport=5080\r\n[audio]\r\nin=Microfoon\r\nOUT=Default\r\n");
    const SoftphoneSettings s(path);
    EXPECT_EQ(s.activeAccount(), (SipAccountSettings{"pbx.example", "1001", "geheim", "", "proxy.example"}));
    const QList<SipAccountSettings> stored = s.storedAccounts();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], (SipAccountSettings{"a", "1", "", "", ""}));
    EXPECT_EQ(stored[1], (SipAccountSettings{"b", "2", "x", "", ""}));
    EXPECT_EQ(s.phone(), "0612345678");
    EXPECT_EQ(s.localPort(), 5080);
    EXPECT_EQ(s.audioIn(), "Microfoon");
    EXPECT_EQ(s.audioOut(), "Default");
    EXPECT_EQ(s.audioRing(), "");
}

TEST_F(SoftphoneSettingsFile, MissingFileGivesDefaults)
{
    const SoftphoneSettings s(path);
    EXPECT_EQ(s.activeAccount(), SipAccountSettings{});
    EXPECT_TRUE(s.storedAccounts().isEmpty());
    EXPECT_EQ(s.localPort(), 5075);
    EXPECT_EQ(s.localPort(6000), 6000);
    EXPECT_EQ(s.phone("1234"), "1234");
}

TEST_F(SoftphoneSettingsFile, RewritingStoredAccountsDropsTheOldSectionsAndKeepsOthers)
{
    write("[ACCOUNT]\r\nServer=pbx\r\nCount=3\r\n[ACCOUNT1]\r\nServer=a\r\n[ACCOUNT2]\r\nServer=b\r\n"
          "[ACCOUNT3]\r\nServer=c\r\n[Other]\r\nKeep=1\r\n");
    SoftphoneSettings s(path);
    s.setStoredAccounts({{"b", "2", "pw2", "stun.b", ""}});
    s.setPhone("0101");
    ASSERT_TRUE(s.save());

    const SoftphoneSettings again(path);
    EXPECT_EQ(again.storedAccounts(), (QList<SipAccountSettings>{{"b", "2", "pw2", "stun.b", ""}}));
    EXPECT_FALSE(again.hasSection("ACCOUNT2"));
    EXPECT_FALSE(again.hasSection("account3"));
    EXPECT_EQ(again.value("ACCOUNT", "Server"), "pbx");
    EXPECT_EQ(again.value("other", "keep"), "1");
    EXPECT_EQ(again.phone(), "0101");
    EXPECT_TRUE(read().contains("[ACCOUNT1]\r\nServer=b\r\nUser=2\r\nPassword=pw2\r\nSTUN=stun.b\r\nProxy=\r\n"));
}

TEST_F(SoftphoneSettingsFile, FileWithPasswordsIsReadableByItsOwnerOnly)
{
    write("[ACCOUNT]\r\nPassword=old\r\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    SoftphoneSettings s(path);
    s.setActiveAccount({"pbx", "1001", "geheim", "", ""});
    s.setAudio("Default", "Luidspreker", "Default");
    ASSERT_TRUE(s.save());
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(SoftphoneSettings(path).activeAccount().Password, "geheim");
    EXPECT_EQ(SoftphoneSettings(path).audioOut(), "Luidspreker");
}

TEST_F(SoftphoneSettingsFile, ValueWithLineBreakStaysOneLine)
{
    SoftphoneSettings s(path);
    s.setActiveAccount({"pbx", "1001", "a\r\n[SIP]\r\nLocalPort=1", "", ""});
    ASSERT_TRUE(s.save());
    const SoftphoneSettings again(path);
    EXPECT_EQ(again.localPort(), 5075);
    EXPECT_EQ(again.activeAccount().User, "1001");
}

} // namespace

// A full disk leaves the settings as they were: Qt's own save file reported success there with
// an empty file, and the softphone lost its accounts.
TEST(SoftphoneSettingsOnAFullDisk, TheEarlierFileStaysWhole)
{
    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    const QByteArray before = "[ACCOUNT]\r\nServer=pbx\r\nUser=1001\r\nPassword=geheim\r\n\r\n";
    const QString path = SoftphoneSettings::pathIn(disk.path(""));
    disk.put(QFileInfo(path).fileName(), before);
    disk.fill();
    SoftphoneSettings s(path);
    s.setActiveAccount({"pbx", "1001", "geheim", "stun.example", "proxy.example"});
    EXPECT_FALSE(s.save());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(disk.names(), QStringList{QFileInfo(path).fileName()}) << "nothing half written is left";
}
