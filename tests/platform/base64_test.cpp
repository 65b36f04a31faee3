#include <platform/utils/base64.h>
#include <platform/utils/codepage.h>

#include <testsupport.h>

#include <QBuffer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Base64Case {
    const char *name;
    // Names the case in test listings (the default would print its bytes).
    friend void PrintTo(const Base64Case &c, std::ostream *os) { *os << c.name; }
    QString text;
    QString encoded;
};
class Base64Text : public testing::TestWithParam<Base64Case> {};
TEST_P(Base64Text, EncodesTheSingleByteTextAndBack)
{
    const Base64Case &c = GetParam();
    EXPECT_EQ(platform::EncodeString(c.text), c.encoded);
    EXPECT_EQ(platform::DecodeString(c.encoded), c.text);
}
INSTANTIATE_TEST_SUITE_P(
    Base64, Base64Text,
    testing::Values(Base64Case{"abc", "abc", "YWJj"}, Base64Case{"empty", "", ""},
                    Base64Case{"one_byte", "a", "YQ=="}, Base64Case{"two_bytes", "ab", "YWI="},
                    Base64Case{"accent", QStringLiteral("\u00e9"), "6Q=="},
                    Base64Case{"euro_sign", QStringLiteral("\u20ac"), "gA=="},
                    Base64Case{"plus_and_slash", QStringLiteral("\u00fb\u00ff"), "+/8="}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Base64, ACharacterOutsideTheCodePageBecomesAQuestionMark)
{
    EXPECT_EQ(platform::EncodeString(QStringLiteral("\u0142")), platform::EncodeString(QStringLiteral("?")));
    EXPECT_EQ(platform::EncodeString(QStringLiteral("\U0001F600")), platform::EncodeString(QStringLiteral("?")));
}

TEST(Base64, DecodingSkipsWhatIsNotBase64)
{
    EXPECT_EQ(platform::DecodeString(QStringLiteral("YW\r\nJj")), QStringLiteral("abc"));
    EXPECT_EQ(platform::DecodeString(QStringLiteral("*Y W-J.j!")), QStringLiteral("abc"));
    EXPECT_EQ(platform::DecodeString(QStringLiteral("YWI")), QStringLiteral("ab")); // unpadded tail
    EXPECT_EQ(platform::DecodeString(QStringLiteral("YQ==YQ==")), QStringLiteral("aa"));
}

TEST(Base64, Packets)
{
    EXPECT_EQ(platform::EncodePacket("Man"), QByteArray("TWFu"));
    EXPECT_EQ(platform::EncodePacket("Ma"), QByteArray("TWE="));
    EXPECT_EQ(platform::EncodePacket("M"), QByteArray("TQ=="));
    EXPECT_EQ(platform::DecodePacket("TWFu"), QByteArray("Man"));
    EXPECT_EQ(platform::DecodePacket("TWE="), QByteArray("Ma"));
    EXPECT_EQ(platform::DecodePacket("TQ=="), QByteArray("M"));
    EXPECT_EQ(platform::DecodePacket("=AAA"), QByteArray());
    EXPECT_EQ(platform::DecodePacket("T==="), QByteArray());
}

TEST(Base64, CodePageRoundTripsEveryByte)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(platform::toSingleByte(platform::fromSingleByte(all)), all);
    EXPECT_EQ(platform::fromSingleByte("\x80\x9f"), QStringLiteral("\u20ac\u0178"));
}

QByteArray sampleBytes(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 37 + 11) & 0xFF));
    return bytes;
}

TEST(Base64Stream, EncodesInBlocksWithoutLineBreaks)
{
    for (const int size : {0, 1, 509, 510, 511, 1020, 1021, 5000}) {
        QByteArray source = sampleBytes(size);
        QBuffer in(&source);
        in.open(QIODevice::ReadOnly);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        platform::EncodeStream(in, out);
        EXPECT_EQ(out.data(), source.toBase64()) << size;
        EXPECT_EQ(out.data().size(), (size + 2) / 3 * 4) << size;
    }
}

TEST(Base64Stream, DecodesLinesAndSkipsLeadingNoise)
{
    for (const int size : {1, 2, 3, 510, 1000, 5001}) {
        const QByteArray source = sampleBytes(size);
        QByteArray text = "-----\r\n"; // no alphabet characters before the data
        const QByteArray encoded = source.toBase64();
        for (qsizetype i = 0; i < encoded.size(); i += 76)
            text += encoded.mid(i, 76) + "\r\n";
        QBuffer in(&text);
        in.open(QIODevice::ReadOnly);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        platform::DecodeStream(in, out);
        EXPECT_EQ(out.data(), source) << size;
    }
}

} // namespace
