#include <shell/diagnostics/dailylog.h>

#include <platform/log.h>

#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

QStringList linesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A log whose clock and user the test sets.
struct LogFixture {
    QTemporaryDir dir;
    QDateTime now{QDate(2014, 3, 3), QTime(9, 5, 7)};
    int user = 7;
    shell::DailyLog log{dir.path(), [this] { return user; }, [this] { return now; }};
};

} // namespace

TEST(DailyLog, NamesTheFileByDayAndWritesTheLineFormat)
{
    LogFixture f;
    const QString expected = QDir(f.dir.path()).filePath(QStringLiteral("Logboeken/P_20140303.log"));
    EXPECT_EQ(f.log.ZorvanLogboek(), expected);
    EXPECT_TRUE(f.log.Loggen(QStringLiteral("Verwijderen mislukt: O'Brien €")));
    f.user = 12345;   // keeps the last four digits
    EXPECT_TRUE(f.log.Loggen(QStringLiteral("twee")));
    f.user = 0;       // nobody logged in
    EXPECT_TRUE(f.log.Loggen(QStringLiteral("drie")));
    EXPECT_EQ(linesOf(expected), (QStringList{QStringLiteral("0007 03-03 09:05:07: Verwijderen mislukt: O'Brien €"),
                                              QStringLiteral("2345 03-03 09:05:07: twee"),
                                              QStringLiteral("0000 03-03 09:05:07: drie")}));
}

TEST(DailyLog, ALineAfterMidnightOpensTheNextDaysFile)
{
    LogFixture f;
    f.now = QDateTime(QDate(2014, 12, 31), QTime(23, 59, 59));
    f.log.Loggen(QStringLiteral("oud jaar"));
    f.now = QDateTime(QDate(2015, 1, 1), QTime(0, 0, 1));
    f.log.Loggen(QStringLiteral("nieuw jaar"));
    EXPECT_EQ(linesOf(f.log.fileFor(QDate(2014, 12, 31))), QStringList{QStringLiteral("0007 31-12 23:59:59: oud jaar")});
    EXPECT_EQ(linesOf(f.log.fileFor(QDate(2015, 1, 1))), QStringList{QStringLiteral("0007 01-01 00:00:01: nieuw jaar")});
    EXPECT_TRUE(f.log.ZorvanLogboek().endsWith(QStringLiteral("P_20150101.log")));

    // The heartbeat's refresh moves the path on by itself too.
    f.now = QDateTime(QDate(2015, 1, 2), QTime(0, 0, 0));
    f.log.refresh();
    EXPECT_TRUE(f.log.ZorvanLogboek().endsWith(QStringLiteral("P_20150102.log")));
}

TEST(DailyLog, AnUnwritableFolderKeepsTheLinesAndReportsOnce)
{
    LogFixture f;
    // A file where the folder should be: no user, root included, can write into it.
    QFile blocker(QDir(f.dir.path()).filePath(QStringLiteral("Logboeken")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList notices;
    f.log.setFailureNotice([&](const QString &text) { notices << text; });

    EXPECT_FALSE(f.log.Loggen(QStringLiteral("een")));
    EXPECT_FALSE(f.log.Loggen(QStringLiteral("twee")));
    EXPECT_EQ(f.log.pendingLines(), 2);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Het logboek ")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("P_20140303.log")));

    ASSERT_TRUE(blocker.remove());
    EXPECT_TRUE(f.log.Loggen(QStringLiteral("drie")));
    EXPECT_EQ(f.log.pendingLines(), 0);
    EXPECT_EQ(linesOf(f.log.ZorvanLogboek()), (QStringList{QStringLiteral("0007 03-03 09:05:07: een"),
                                                           QStringLiteral("0007 03-03 09:05:07: twee"),
                                                           QStringLiteral("0007 03-03 09:05:07: drie")}));

    // A new streak of failures is reported again.
    ASSERT_TRUE(QDir(QDir(f.dir.path()).filePath(QStringLiteral("Logboeken"))).removeRecursively());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(f.log.Loggen(QStringLiteral("vier")));
    EXPECT_EQ(notices.size(), 2);
}

// A file size limit stands in for a full disk: a write past it stops part-way, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};

TEST(DailyLog, AFullDiskNeitherTearsNorDoublesALine)
{
    LogFixture f;
    f.log.setFailureNotice([](const QString &) {});
    ASSERT_TRUE(f.log.Loggen(QStringLiteral("een")));   // 26 bytes with its line end
    const QString longer = QString(60, QLatin1Char('x'));
    {
        FileSizeLimit full(40);
        EXPECT_FALSE(f.log.Loggen(longer));
        EXPECT_FALSE(f.log.Loggen(QStringLiteral("drie")));
        EXPECT_EQ(f.log.pendingLines(), 2);
    }
    EXPECT_TRUE(f.log.Loggen(QStringLiteral("vier")));
    EXPECT_EQ(f.log.pendingLines(), 0);
    EXPECT_EQ(linesOf(f.log.ZorvanLogboek()), (QStringList{QStringLiteral("0007 03-03 09:05:07: een"),
                                                           QStringLiteral("0007 03-03 09:05:07: ") + longer,
                                                           QStringLiteral("0007 03-03 09:05:07: drie"),
                                                           QStringLiteral("0007 03-03 09:05:07: vier")}));
}

TEST(DailyLog, TheFileIsTheUsersAlone)
{
    LogFixture f;
    ASSERT_TRUE(f.log.Loggen(QStringLiteral("een")));
    EXPECT_EQ(QFile::permissions(f.log.ZorvanLogboek())
                  & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST(DailyLog, IsTheSinkOfThePlatformLog)
{
    QString path;
    {
        LogFixture f;
        path = f.log.ZorvanLogboek();
        f.log.installAsPlatformSink();
        platform::logLine(QStringLiteral("uit de databaselaag"));
        EXPECT_EQ(linesOf(path), QStringList{QStringLiteral("0007 03-03 09:05:07: uit de databaselaag")});
    }
    // Gone with its log: later lines go to the debug output, not to a destroyed object.
    platform::logLine(QStringLiteral("na afloop"));
}
