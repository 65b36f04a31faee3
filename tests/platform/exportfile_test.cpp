#include <fullfilesystem.h>

#include <platform/exportfile.h>
#include <platform/utils/codepage.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;

namespace {

Decimal amount(const char *text)
{
    return Decimal::parse(QString::fromUtf8(text)).value();
}

QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

const QByteArray kEarlier = "eerdere export\r\n";

TEST(ExportFile, WritesWindows1252WithCrLfAfterEveryLine)
{
    ExportFile file;
    file.addLine(QStringLiteral("Müller €"));
    file.addLine(QStringLiteral("Zoë ☺"));
    // An emoji (two UTF-16 units) and each lone surrogate are one "?" each.
    file.addLine(u("a\xF0\x9F\x98\x80" "b") + QChar(0xD800) + QLatin1Char('c') + QChar(0xDC00));
    EXPECT_EQ(file.bytes(), QByteArray("M\xFCller \x80\r\nZo\xEB ?\r\na?b?c?\r\n"));

    ExportFile unix({.encoding = ExportFile::Encoding::Utf8, .lineEnd = "\n", .endWithLineEnd = false});
    unix.addLines({QStringLiteral("a"), QStringLiteral("é")});
    EXPECT_EQ(unix.bytes(), QByteArray("a\n\xC3\xA9"));
}

TEST(ExportFile, WritesWholeOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.txt"));
    ASSERT_TRUE(writeFileAtomically(path, "oud\r\n").isEmpty());
    ExportFile file;
    file.addLine(QStringLiteral("nieuw"));
    ASSERT_TRUE(file.write(path).isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("nieuw\r\n"));
    EXPECT_FALSE(file.write(dir.filePath(QStringLiteral("geen/map/export.txt"))).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("export.txt")});
}

// A second file beside the first and a file added to: the rights of the earlier file are kept,
// a link keeps pointing at the file it named.
TEST(ExportFile, KeepsRightsLinksAndAddsToTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("journaal.txt");
    ASSERT_TRUE(writeFileAtomically(path, "regel 1\r\n").isEmpty());
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    AtomicFile added(path);
    ASSERT_EQ(added.begin(AtomicFile::Start::WithCurrentContent), "");
    added.write("regel 2\r\n");
    ASSERT_EQ(added.commit(), "");
    EXPECT_EQ(contentsOf(path), "regel 1\r\nregel 2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    const QString link = dir.filePath("laatste.txt");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_EQ(writeFileAtomically(link, "via de koppeling\r\n"), "");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(path), "via de koppeling\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"journaal.txt", "laatste.txt"}));
}

// What is not a regular file is refused before anything is opened: a pipe would otherwise
// never end the write (nor the reading of what it held), a device would swallow the export.
TEST(ExportFile, RefusesTargetsThatAreNoRegularFile)
{
    QTemporaryDir dir;
    const QString pipe = testsupport::makePipe(dir.path(), "pijp.txt");
    ASSERT_FALSE(pipe.isEmpty());
    const struct {
        QString path;
        const char *reason;
    } cases[] = {
        {pipe, "het is een pijp (FIFO), geen gewoon bestand"},
        {"/dev/full", "het is een apparaat, geen gewoon bestand"},
        {dir.path(), "het is een map"},
    };
    for (const auto &c : cases) {
        const QString expected = u("Het bestand %1 kon niet worden geschreven: %2.").arg(c.path, u(c.reason));
        EXPECT_EQ(writeFileAtomically(c.path, "x"), expected);
        ExportFile file;
        file.addLine("regel");
        EXPECT_EQ(file.write(c.path), expected);
        AtomicFile added(c.path);
        EXPECT_EQ(added.begin(AtomicFile::Start::WithCurrentContent), expected);
        EXPECT_EQ(added.commit(), expected);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"pijp.txt"});
}

// On a full disk a short file (held back in a write buffer) and a long one fail alike, in Dutch,
// and leave the earlier file and nothing else.
TEST(ExportFile, AFullDiskFailsInDutchAndLeavesTheEarlierFile)
{
    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    disk.put("export.txt", kEarlier);
    disk.fill();
    const QString path = disk.path("export.txt");
    const auto full = [](const QString &p) {
        return u("Het bestand %1 kon niet worden geschreven: er is geen ruimte meer op de schijf.").arg(p);
    };
    for (const qsizetype size : {qsizetype(40), qsizetype(100 * 1024)}) {
        EXPECT_EQ(writeFileAtomically(path, QByteArray(size, 'a')), full(path)) << size;
        EXPECT_EQ(writeFileAtomically(disk.path("nieuw.txt"), QByteArray(size, 'a')), full(disk.path("nieuw.txt")))
            << size;
    }
    ExportFile file;
    file.addLine("regel");
    EXPECT_EQ(file.write(path), full(path));
    EXPECT_EQ(contentsOf(path), kEarlier);
    EXPECT_EQ(disk.names(), QStringList{"export.txt"});
}

// Files written together: the one on the full disk fails, so the other, complete beside it,
// does not take its place either.
TEST(ExportFile, FilesWrittenTogetherAreAllPlacedOrNone)
{
    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    disk.put("boekingen.txt", kEarlier);
    disk.fill();
    QTemporaryDir dir;
    const QString first = dir.filePath("debiteuren.txt");
    ASSERT_EQ(writeFileAtomically(first, kEarlier), "");
    AtomicFile a(first), b(disk.path("boekingen.txt"));
    ASSERT_EQ(a.begin(), "");
    ASSERT_EQ(b.begin(), "");
    a.write("nieuwe debiteuren\r\n");
    b.write("nieuwe boekingen\r\n");
    EXPECT_EQ(commitTogether({&a, &b}),
              u("Het bestand %1 kon niet worden geschreven: er is geen ruimte meer op de schijf.")
                  .arg(disk.path("boekingen.txt")));
    EXPECT_EQ(contentsOf(first), kEarlier);
    EXPECT_EQ(contentsOf(disk.path("boekingen.txt")), kEarlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"debiteuren.txt"});
    EXPECT_EQ(disk.names(), QStringList{"boekingen.txt"});

    // With room for both, both are placed.
    AtomicFile c(first), d(dir.filePath("boekingen.txt"));
    ASSERT_EQ(c.begin(), "");
    ASSERT_EQ(d.begin(), "");
    c.write("c");
    d.write("d");
    ASSERT_EQ(commitTogether({&c, &d}), "");
    EXPECT_EQ(contentsOf(first), "c");
    EXPECT_EQ(contentsOf(dir.filePath("boekingen.txt")), "d");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Hostile text in a field: one code-page byte per position, whatever was typed.
TEST(FixedRecord, CountsTheBytesTheCodePageWrites)
{
    struct Case {
        const char *typed;
        const char *field;   // as the code page holds it, one character per byte
    } cases[] = {
        {"Jan\U0001F600sen", "Jan?sen"},            // outside the Basic Multilingual Plane
        {"Regel 1\r\nRegel 2", "Regel 1  Regel 2"},  // a line break typed into a street
        {"a\tb\x01" "c", "a b c"},                    // tab and other control characters
        {"\xC4\x8C" "apek \xC5\x82\xC3\xB3" "d\xC5\xBA", "?apek ?\xC3\xB3" "d?"},   // Č, ł, ó, ź
        {"Zoe\xCC\x88", "Zo\xC3\xAB"},               // e and a combining diaeresis
        {"\xE2\x82\xAC 5 \xE2\x80\x94 \xE5\x8C\x97", "\xE2\x82\xAC 5 \xE2\x80\x94 ?"},   // € and — are in it
    };
    for (const Case &c : cases) {
        EXPECT_EQ(codePageField(u(c.typed)), u(c.field)) << c.typed;
        FixedRecord r(30);
        r.text(u(c.typed), 12).code(u(c.typed).left(1)).number(u(c.typed), 5).rightText(u(c.typed), 12);
        ASSERT_TRUE(r.complete()) << c.typed;
        ExportFile file;
        file.addLine(r.text());
        const QByteArray bytes = file.bytes();
        EXPECT_EQ(bytes.size(), 32) << c.typed;
        EXPECT_EQ(bytes.indexOf("\r\n"), 30) << c.typed;
        EXPECT_EQ(bytes.left(12), toSingleByte(fixedText(u(c.field), 12))) << c.typed;
    }
    // Laid out by hand: A 12, C, N 5, right-aligned 12.
    FixedRecord r(30);
    r.text(u("Jan\U0001F600sen\r\nX"), 12).code(u("\n")).number(u("12\U0001F6003"), 5).rightText(u("\xF0\x9F\x9A\x95 taxi"), 12);
    EXPECT_EQ(r.text(), u("Jan?sen  X  ") + u(" ") + u("012?3") + u("      ? taxi"));
}

// A record of every field kind, laid out by hand: N 5, A 6, Z 4, D, C, blanks 3, cents 8.
TEST(FixedRecord, LaysOutEveryFieldKind)
{
    FixedRecord r(40);
    r.number(42, 5).text(QStringLiteral("Jansen-de Vries"), 6).zeroText(QStringLiteral("12"), 4);
    r.date(QDate(2026, 12, 1)).code(QStringLiteral("D")).blanks(3).cents(amount("-123.455"), 8);
    EXPECT_EQ(r.position(), 36);
    r.number(QStringLiteral("1234567"), 5);
    ASSERT_TRUE(r.complete());
    EXPECT_EQ(r.text(), QStringLiteral("00042Jansen1200") + QStringLiteral("20261201D   00012346") +
                            QStringLiteral("34567"));
    FixedRecord invalid(8);
    invalid.date(QDate());
    EXPECT_EQ(invalid.text(), QStringLiteral("00000000"));
}

TEST(ExportFormats, AmountsAndCsvFields)
{
    EXPECT_EQ(formatAmount(amount("1234567.5"), 2, u',', u'.'), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(formatAmount(amount("-999.999"), 2, u'.', u','), QStringLiteral("-1,000.00"));
    EXPECT_EQ(formatAmount(amount("0.125"), 2, u','), QStringLiteral("0,12"));
    EXPECT_EQ(formatAmount(amount("0.125"), 2, u',', QChar(), Rounding::HalfAwayFromZero), QStringLiteral("0,13"));
    EXPECT_EQ(formatAmount(amount("123"), 0, u',', u'.'), QStringLiteral("123"));
    EXPECT_EQ(csvLine({QStringLiteral("a;b"), QStringLiteral("say \"hi\""), QStringLiteral("plain")}),
              QStringLiteral("\"a;b\";\"say \"\"hi\"\"\";plain"));
    EXPECT_EQ(csvLine({QStringLiteral("x"), QString()}, u',', true), QStringLiteral("\"x\",\"\""));
}

} // namespace
