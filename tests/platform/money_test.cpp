#include <platform/db.h>
#include <platform/money.h>

#include <testsupport.h>

#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

using platform::Decimal;
using platform::Rounding;

namespace {

Decimal d(const char *text)
{
    const std::optional<Decimal> v = Decimal::parse(QString::fromUtf8(text));
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(Decimal());
}

struct ParseCase {
    const char *name;
    const char *text;
    std::int64_t units;   // -1 with ok false: refused
    bool ok = true;
};
const ParseCase kParseCases[] = {
    {"point", "12.34", 123400},
    {"comma", "12,34", 123400},
    {"dutch_groups", "1.234,56", 12345600},
    {"english_groups", "1,234.56", 12345600},
    {"negative", "-0,5", -5000},
    {"plus_and_spaces", " +7 ", 70000},
    {"leading_separator", ",25", 2500},
    {"fifth_decimal_half_to_even_down", "0.00125", 12},
    {"fifth_decimal_half_to_even_up", "0.00135", 14},
    {"fifth_decimal_over_half", "0.000151", 2},
    {"empty", "", -1, false},
    {"letters", "12a", -1, false},
    {"separator_only", ",", -1, false},
    {"too_large", "12345678901234567", -1, false},
};
class DecimalParse : public testing::TestWithParam<ParseCase> {};
TEST_P(DecimalParse, ReadsTypedAndStoredText)
{
    const ParseCase &c = GetParam();
    const std::optional<Decimal> v = Decimal::parse(QString::fromUtf8(c.text));
    ASSERT_EQ(v.has_value(), c.ok);
    if (c.ok) {
        EXPECT_EQ(v->units(), c.units);
    }
}
INSTANTIATE_TEST_SUITE_P(Money, DecimalParse, testing::ValuesIn(kParseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Decimal, RoundsHalvesAsAsked)
{
    EXPECT_EQ(d("2.345").rounded(2, Rounding::HalfEven), d("2.34"));
    EXPECT_EQ(d("2.355").rounded(2, Rounding::HalfEven), d("2.36"));
    EXPECT_EQ(d("2.345").rounded(2, Rounding::HalfAwayFromZero), d("2.35"));
    EXPECT_EQ(d("-2.345").rounded(2, Rounding::HalfAwayFromZero), d("-2.35"));
    EXPECT_EQ(d("-2.345").rounded(2, Rounding::HalfEven), d("-2.34"));
    EXPECT_EQ(d("2.341").rounded(2, Rounding::AwayFromZero), d("2.35"));
    EXPECT_EQ(d("-2.349").rounded(2, Rounding::TowardZero), d("-2.34"));
    EXPECT_EQ(d("2.5").rounded(0), d("2"));
    EXPECT_EQ(d("1.005").cents(Rounding::HalfAwayFromZero), 101);
}

TEST(Decimal, ComputesLinesWithoutBinaryDrift)
{
    // 0.1 + 0.2 is 0.3 here, and three lines of 1/3 keep their cent.
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
    EXPECT_EQ(d("3") * d("19.99"), d("59.97"));
    EXPECT_EQ(d("100").percentOf(d("21")), d("21"));
    EXPECT_EQ(d("16.28").percentOf(d("9")), d("1.4652"));
    EXPECT_EQ(d("10").divided(d("3")).value(), d("3.3333"));
    EXPECT_FALSE(d("10").divided(Decimal()).has_value());
    EXPECT_EQ(d("59.50").mulDiv(21, 121).value(), d("10.3264"));
    EXPECT_EQ(d("1.5") * 3, d("4.5"));
}

TEST(Decimal, WritesTextWithTheAskedPlaces)
{
    EXPECT_EQ(d("-12.5").toString(), QStringLiteral("-12.50"));
    EXPECT_EQ(d("12.345").toString(2, QLatin1Char(',')), QStringLiteral("12,34"));
    EXPECT_EQ(d("0.004").toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(d("-0.004").toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(d("7").toDbText(), QStringLiteral("7.0000"));
    EXPECT_EQ(d("1234567.8").toString(0), QStringLiteral("1234568"));
    EXPECT_EQ(d("-0.0001").toDbText(), QStringLiteral("-0.0001"));
    EXPECT_EQ(d("3.0405").toString(3), QStringLiteral("3.040"));
    EXPECT_EQ(d("0.05").toString(1), QStringLiteral("0.0"));
    EXPECT_EQ(Decimal::fromUnits(std::numeric_limits<std::int64_t>::max()).toDbText(), QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(Decimal::fromUnits(std::numeric_limits<std::int64_t>::min()).toDbText(), QStringLiteral("-922337203685477.5808"));
}

TEST(Decimal, ReadsDatabaseValues)
{
    EXPECT_EQ(Decimal::fromVariant(QVariant()), Decimal());
    EXPECT_EQ(Decimal::fromVariant(QVariant(QString())), Decimal());
    EXPECT_EQ(Decimal::fromVariant(QVariant(16.2844036697248)), d("16.2844"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(0.1 + 0.2)), d("0.3"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("99999999999.9999"))), d("99999999999.9999"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(qlonglong(5))), d("5"));
    EXPECT_EQ(Decimal::fromVariant(QVariant::fromValue(d("1.25"))), d("1.25"));
}

class DecimalStore : public testing::TestWithParam<platform::Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());
};

// An amount bound into a money value and summed by the database comes back as the same
// decimal on both engines.
TEST_P(DecimalStore, MoneyValuesKeepTheDecimal)
{
    const Decimal values[] = {d("0.1"), d("0.2"), d("99999999999.9999"), d("-1234.5678"), d("16.2844")};
    const QString cast = db.dialect().expand(QStringLiteral("cast(%1 as ${MONEY})"));
    QStringList parts;
    QVariantMap binds;
    Decimal total;
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral(":a%1").arg(i);
        QSqlQuery one = db.exec(QStringLiteral("select ") + cast.arg(name), {{name, values[i].toVariant()}});
        ASSERT_TRUE(one.next());
        EXPECT_EQ(Decimal::fromVariant(one.value(0)), values[i]);
        parts << QStringLiteral("select ") + cast.arg(name) + QStringLiteral(" as a");
        binds.insert(name, values[i].toVariant());
        total += values[i];
    }
    QSqlQuery sum = db.exec(QStringLiteral("select sum(a) from (") + parts.join(QStringLiteral(" union all ")) +
                                QStringLiteral(") amounts"),
                            binds);
    ASSERT_TRUE(sum.next());
    EXPECT_EQ(Decimal::fromVariant(sum.value(0)), total);
}
INSTANTIATE_TEST_SUITE_P(Engines, DecimalStore, testing::ValuesIn(platform::testEngines()));

} // namespace
