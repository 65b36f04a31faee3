#include <platform/utils/conversionerror.h>
#include <platform/utils/iban.h>

#include <testsupport.h>

#include <stdexcept>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const QString kTooShort = QStringLiteral("IBAN is te kort");
const QString kNoNumber = QStringLiteral("Controlegetal is geen getal");
const QString kNoLetters = QStringLiteral("Landcode moet uit letter bestaan");
const QString kMismatch = QStringLiteral("Ongeldig IBAN. Controlenummer komt niet overeen.");

struct IbanCase {
    const char *name;
    // Names the case in test listings (the default would print its bytes).
    friend void PrintTo(const IbanCase &c, std::ostream *os) { *os << c.name; }
    QString iban;
    bool valid;
    QString msg;
};
class Iban : public testing::TestWithParam<IbanCase> {};
TEST_P(Iban, ValidatesWithTheRightMessage)
{
    const IbanCase &c = GetParam();
    QString msg = QStringLiteral("left over");
    EXPECT_EQ(platform::ValidateIBAN(c.iban, msg), c.valid);
    EXPECT_EQ(msg, c.msg);
}
INSTANTIATE_TEST_SUITE_P(
    Iban, Iban,
    testing::Values(IbanCase{"empty", "", true, ""}, IbanCase{"dutch", "NL91ABNA0417164300", true, ""},
                    IbanCase{"german", "DE89370400440532013000", true, ""},
                    IbanCase{"belgian", "BE68539007547034", true, ""},
                    IbanCase{"lower_case", "nl91abna0417164300", true, ""},
                    IbanCase{"with_spaces", "NL91 ABNA 0417 1643 00", true, ""},
                    IbanCase{"check_digits_changed", "NL92ABNA0417164300", false, kMismatch},
                    IbanCase{"account_digit_changed", "NL91ABNA0417164301", false, kMismatch},
                    IbanCase{"four_characters", "NL91", false, kTooShort},
                    IbanCase{"check_digits_letters", "NLAAABNA0417164300", false, kNoNumber},
                    IbanCase{"check_digits_with_sign", "NL-1ABNA0417164300", false, kNoNumber},
                    IbanCase{"country_digits", "1291ABNA0417164300", false, kNoLetters},
                    IbanCase{"country_half_letter", "N191ABNA0417164300", false, kNoLetters},
                    IbanCase{"spaces_count_for_length", "N 1 ", false, kTooShort}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Bic, HasEightOrElevenCharacters)
{
    QString msg;
    EXPECT_TRUE(platform::ValidateBIC(QStringLiteral("ABNANL2A"), msg));
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_TRUE(platform::ValidateBIC(QStringLiteral("ABNANL2AXXX"), msg));
    for (const char *bic : {"", "ABNANL2", "ABNANL2AX", "ABNANL2AXXXX"}) {
        msg.clear();
        EXPECT_FALSE(platform::ValidateBIC(QString::fromLatin1(bic), msg)) << bic;
        EXPECT_EQ(msg, QStringLiteral("BIC code moet 8 of 11 tekens zijn")) << bic;
    }
}

struct CalcCase {
    const char *name;
    friend void PrintTo(const CalcCase &c, std::ostream *os) { *os << c.name; }
    QString account;
    QString bic;
    bool ok;
    QString iban;
};
class CalculateDutchIban : public testing::TestWithParam<CalcCase> {};
TEST_P(CalculateDutchIban, BuildsAValidIbanOrNothing)
{
    const CalcCase &c = GetParam();
    QString iban = QStringLiteral("left over");
    EXPECT_EQ(platform::CalculateIBAN(c.account, c.bic, iban), c.ok);
    EXPECT_EQ(iban, c.iban);
    QString msg;
    if (c.ok) {
        EXPECT_TRUE(platform::ValidateIBAN(iban, msg)) << msg.toStdString();
    }
}
INSTANTIATE_TEST_SUITE_P(
    Iban, CalculateDutchIban,
    testing::Values(CalcCase{"padded_account", "417164300", "ABNANL2A", true, "NL91ABNA0417164300"},
                    CalcCase{"account_with_dots", "41.71.64.300", "ABNANL2A", true, "NL91ABNA0417164300"},
                    CalcCase{"lower_case_bic", "0417164300", "abnanl2a", true, "NL91ABNA0417164300"},
                    CalcCase{"eleven_character_bic", "417164300", "ABNANL2AXXX", true, "NL91ABNA0417164300"},
                    CalcCase{"four_digits", "1234", "INGBNL2A", true, "NL08INGB0000001234"},
                    CalcCase{"three_digits", "123", "INGBNL2A", false, ""},
                    CalcCase{"eleven_digits", "12345678901", "INGBNL2A", false, ""},
                    CalcCase{"foreign_bic", "417164300", "DEUTDEFF", false, ""},
                    CalcCase{"short_bic", "417164300", "ABNA", false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IbanParts, PadZeroNumbersOnlyAlphaToNum)
{
    EXPECT_EQ(platform::PadZero(QStringLiteral("12"), 4), QStringLiteral("0012"));
    EXPECT_EQ(platform::PadZero(QStringLiteral("12345"), 3), QStringLiteral("345"));
    EXPECT_EQ(platform::NumbersOnly(QStringLiteral("NL-12 a3\u0663")), QStringLiteral("123"));
    EXPECT_EQ(platform::AlphaToNum(QStringLiteral("NL91")), QStringLiteral("232191"));
    EXPECT_EQ(platform::AlphaToNum(QStringLiteral("AZ0")), QStringLiteral("10350"));
    EXPECT_EQ(platform::AlphaToNum(QStringLiteral("ab -.")), QString());
}

TEST(IbanParts, BigModIsTheRemainderOfTheWholeNumber)
{
    EXPECT_EQ(platform::BigMod(QStringLiteral("1234567890123456789"), 97), 10);
    EXPECT_EQ(platform::BigMod(QStringLiteral("1234567890123456789"), 65535), 8469);
    EXPECT_EQ(platform::BigMod(QStringLiteral("96"), 97), 96);
    EXPECT_EQ(platform::BigMod(QString(), 97), 0);
    EXPECT_THROW(platform::BigMod(QStringLiteral("12a4"), 97), ConversionError);
    EXPECT_THROW(platform::BigMod(QStringLiteral("1234"), 0), std::invalid_argument);
}

} // namespace
