#include <platform/exportfile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

Decimal amount(const char *text)
{
    return Decimal::parse(QString::fromUtf8(text)).value();
}

TEST(ExportFile, WritesWindows1252WithCrLfAfterEveryLine)
{
    ExportFile file;
    file.addLine(QStringLiteral("Müller €"));
    file.addLine(QStringLiteral("Zoë ☺"));
    EXPECT_EQ(file.bytes(), QByteArray("M\xFCller \x80\r\nZo\xEB ?\r\n"));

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
