#include <platform/utils/checks.h>
#include <platform/utils/colorutils.h>
#include <platform/utils/conversionerror.h>
#include <platform/utils/geoutils.h>
#include <platform/utils/idchecks.h>
#include <platform/utils/padding.h>
#include <platform/utils/textfilters.h>
#include <platform/utils/timeutils.h>
#include <platform/utils/xmltag.h>

#include <testsupport.h>

#include <QColor>
#include <QStringList>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <gtest/gtest.h>

using namespace platform;

namespace {

template <typename Case> std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return std::string(info.param.name);
}

// --- text filters ---------------------------------------------------------------------------

struct TextCase {
    const char *name;
    // Names the case in test listings (the default would print its bytes).
    friend void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }
    QString input;
    QString expected;
};

class NummerCheck : public testing::TestWithParam<TextCase> {};
TEST_P(NummerCheck, KeepsDigitsAndWhatLiesOutsidePrintableAscii)
{
    EXPECT_EQ(platform::ZorvanNummer_Check(GetParam().input), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Text, NummerCheck,
    testing::Values(TextCase{"empty", "", ""}, TextCase{"letters_and_marks", "12a-b/3", "123"},
                    TextCase{"spaces_and_tilde", " 1 2~", "12"},
                    TextCase{"control_and_accent_stay", QStringLiteral("12\t\u00e9"),
                             QStringLiteral("12\t\u00e9")},
                    TextCase{"delete_stays", QStringLiteral("4\u007f"), QStringLiteral("4\u007f")}),
    caseName<TextCase>);

class FilterString : public testing::TestWithParam<TextCase> {};
TEST_P(FilterString, DropsQuotesCommasAndBackquotes)
{
    EXPECT_EQ(platform::ZorvanFilter_string(GetParam().input), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Text, FilterString,
    testing::Values(TextCase{"empty", "", ""}, TextCase{"apostrophe", "O'Brien", "OBrien"},
                    TextCase{"all_four", "a\"b,c`d'", "abcd"},
                    TextCase{"other_marks_stay", "'s-Hertogenbosch; 5%", "s-Hertogenbosch; 5%"}),
    caseName<TextCase>);

struct PhoneCase {
    const char *name;
    friend void PrintTo(const PhoneCase &c, std::ostream *os) { *os << c.name; }
    QString nummer;
    QString land;
    QString expected;
};
class TelefoonNummer : public testing::TestWithParam<PhoneCase> {};
TEST_P(TelefoonNummer, GivesTheInternationalForm)
{
    const PhoneCase &c = GetParam();
    EXPECT_EQ(platform::ZorvanTelefoonNummercheck(c.nummer, c.land), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Text, TelefoonNummer,
                         testing::Values(PhoneCase{"mobile_nl", "06-12 34 56 78", "NL", "+31612345678"},
                                         PhoneCase{"mobile_be", "06-12 34 56 78", "BE", "+32612345678"},
                                         PhoneCase{"plus_kept", "+44 20 123", "NL", "+4420123"},
                                         PhoneCase{"all_separators", "(010) 123/45_6", "NL", "+3110123456"},
                                         PhoneCase{"no_leading_zero_nl", "612345678", "NL", "+31612345678"},
                                         PhoneCase{"any_other_land_is_belgian", "0612", "DE", "+32612"},
                                         PhoneCase{"land_compares_exactly", "0612", "nl", "+32612"},
                                         PhoneCase{"dots_stay", "010.123", "NL", "+3110.123"},
                                         PhoneCase{"empty_unchanged", "", "NL", ""},
                                         PhoneCase{"only_separators_is_no_number", " - ", "NL", ""}),
                         caseName<PhoneCase>);

// --- identity and VAT numbers ---------------------------------------------------------------

struct BsnCase {
    const char *name;
    friend void PrintTo(const BsnCase &c, std::ostream *os) { *os << c.name; }
    int bsn;
    bool valid;
};
class Bsn : public testing::TestWithParam<BsnCase> {};
TEST_P(Bsn, PassesTheElevenTest)
{
    EXPECT_EQ(platform::CheckBSN(GetParam().bsn), GetParam().valid);
}
INSTANTIATE_TEST_SUITE_P(Checks, Bsn,
                         testing::Values(BsnCase{"valid", 111222333, true},
                                         BsnCase{"valid_too", 123456782, true},
                                         BsnCase{"last_digit_wrong", 123456789, false},
                                         BsnCase{"eight_digits", 12345672, true},
                                         BsnCase{"two_digits_swapped", 211222333, false}),
                         caseName<BsnCase>);

struct VatCase {
    const char *name;
    friend void PrintTo(const VatCase &c, std::ostream *os) { *os << c.name; }
    QString number;
    bool valid;
};
class BtwCheck : public testing::TestWithParam<VatCase> {};
TEST_P(BtwCheck, ChecksByCountryPrefix)
{
    EXPECT_EQ(platform::ZorvanBTWcheck(GetParam().number), GetParam().valid);
}
INSTANTIATE_TEST_SUITE_P(
    Checks, BtwCheck,
    testing::Values(VatCase{"empty", "", true}, VatCase{"nl_valid", "NL123456782B01", true},
                    VatCase{"nl_wrong_check_digit", "NL123456789B01", false},
                    VatCase{"nl_no_B", "NL123456782X01", false}, VatCase{"nl_too_short", "NL12345678", false},
                    VatCase{"nl_letter_among_digits", "NL1234A6789B01", false},
                    VatCase{"nl_prefix_only", "NL", true}, VatCase{"de_valid", "DE136695976", true},
                    VatCase{"de_wrong", "DE136695977", false},
                    VatCase{"de_ten_digits", "DE1366959760", false}, VatCase{"be_valid", "BE411905847", true},
                    VatCase{"be_wrong", "BE411905848", false},
                    VatCase{"be_first_digit_one", "BE123456789", false},
                    VatCase{"be_first_digit_eight", "BE811905847", false},
                    VatCase{"be_ten_digits", "BE0411905847", false},
                    VatCase{"other_country", "FR40303265045", false},
                    VatCase{"lower_case_prefix", "nl123456782B01", false}),
    caseName<VatCase>);

TEST(BtwCheckDigits, ANonDigitInAGermanOrBelgianNumberIsAConversionError)
{
    EXPECT_THROW(platform::ZorvanDEcheck(QStringLiteral("1366959X6")), ConversionError);
    EXPECT_THROW(platform::ZorvanBEcheck(QStringLiteral("4119058X7")), ConversionError);
    EXPECT_THROW(platform::ZorvanBTWcheck(QStringLiteral("BE4 1905847")), ConversionError);
}

TEST(BtwCheckDigits, NlSumOfTenNeverMatches)
{
    // 9*0 + ... + 2*5 = 10: no ninth digit can carry 10.
    EXPECT_FALSE(platform::ZorvanNLcheck(QStringLiteral("000000050B01")));
    EXPECT_FALSE(platform::ZorvanNLcheck(QStringLiteral("000000051B01")));
}

// --- geometry and time ----------------------------------------------------------------------

TEST(Geo, AnglesConvertBothWays)
{
    EXPECT_DOUBLE_EQ(platform::deg2rad(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(platform::rad2deg(std::numbers::pi / 2), 90);
    EXPECT_DOUBLE_EQ(platform::rad2deg(platform::deg2rad(52.37)), 52.37);
}

struct DistanceCase {
    const char *name;
    friend void PrintTo(const DistanceCase &c, std::ostream *os) { *os << c.name; }
    int units;
    double correctie;
    double expected;
};
class GpsDistance : public testing::TestWithParam<DistanceCase> {};
TEST_P(GpsDistance, OneDegreeOfLatitudeInEachUnit)
{
    const DistanceCase &c = GetParam();
    EXPECT_NEAR(platform::gpsdistance(52.0, 5.0, 53.0, 5.0, c.units, c.correctie), c.expected, 1e-6);
}
// One degree of arc is 60 * 1.1515 = 69.09 statute miles by this formula.
INSTANTIATE_TEST_SUITE_P(Geo, GpsDistance,
                         testing::Values(DistanceCase{"miles", 0, 1.0, 69.09},
                                         DistanceCase{"unknown_units_are_miles", 7, 1.0, 69.09},
                                         DistanceCase{"kilometres", 1, 1.0, 69.09 * 1.609344},
                                         DistanceCase{"nautical_miles", 2, 1.0, 69.09 * 0.8684},
                                         DistanceCase{"miles_correction_once", 0, 1.25, 69.09 * 1.25},
                                         DistanceCase{"kilometres_correction_twice", 1, 1.25,
                                                      69.09 * 1.25 * 1.609344 * 1.25}),
                         caseName<DistanceCase>);

TEST(Geo, SamePointIsAtDistanceZero)
{
    // The first three put the cosine a hair above 1 in double arithmetic.
    for (const double lat : {1.9792, 5.3191, 7.9168, 52.0904}) {
        const double d = platform::gpsdistance(lat, 5.1214, lat, 5.1214, 1, 1.25);
        EXPECT_FALSE(std::isnan(d)) << lat;
        EXPECT_NEAR(d, 0.0, 1e-3) << lat;
    }
}

TEST(Geo, DistanceIsSymmetric)
{
    EXPECT_DOUBLE_EQ(platform::gpsdistance(52.3676, 4.9041, 51.9244, 4.4777, 1, 1),
                     platform::gpsdistance(51.9244, 4.4777, 52.3676, 4.9041, 1, 1));
    EXPECT_NEAR(platform::gpsdistance(52.3676, 4.9041, 51.9244, 4.4777, 1, 1), 57.2, 0.1);
}

struct QuantizeCase {
    const char *name;
    friend void PrintTo(const QuantizeCase &c, std::ostream *os) { *os << c.name; }
    int quanta;
    double in;
    double expected;
};
class QuantizeHalves : public testing::TestWithParam<QuantizeCase> {};
TEST_P(QuantizeHalves, RoundsToTheQuantumHalvesToEven)
{
    EXPECT_DOUBLE_EQ(platform::Quantize(GetParam().quanta, GetParam().in), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Time, QuantizeHalves,
                         testing::Values(QuantizeCase{"half_down_to_even", 2, 1.25, 1.0},
                                         QuantizeCase{"half_up_to_even", 2, 1.75, 2.0},
                                         QuantizeCase{"below_half", 4, 0.3, 0.25},
                                         QuantizeCase{"negative_half", 1, -2.5, -2.0},
                                         QuantizeCase{"whole", 1, 3.0, 3.0}),
                         caseName<QuantizeCase>);

// Written digit by digit, the stamp must read as Qt's own pattern writes it, and be empty where
// that pattern would not be four-digit years.
TEST(Time, ClockStampReadsAsTheFormatWritesIt)
{
    using platform::StampPrecision;
    const QDateTime cases[] = {QDateTime(QDate(2026, 3, 2), QTime(8, 5, 7, 9)), QDateTime(QDate(1000, 1, 1), QTime(0, 0)),
                               QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
                               QDateTime(QDate(2026, 12, 16), QTime(17, 0, 0, 120), Qt::UTC)};
    for (const QDateTime &t : cases) {
        SCOPED_TRACE(t.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(platform::clockStamp(t.date(), t.time(), u'T', StampPrecision::Milliseconds),
                  t.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")));
        EXPECT_EQ(platform::clockStamp(t.date(), t.time(), u' ', StampPrecision::Seconds),
                  t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        EXPECT_EQ(platform::clockStamp(t.date(), t.time(), u' ', StampPrecision::Minutes),
                  t.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    }
    EXPECT_TRUE(platform::clockStamp(QDate(999, 12, 31), QTime(1, 0), u'T', StampPrecision::Seconds).isEmpty());
    EXPECT_TRUE(platform::clockStamp(QDate(10000, 1, 1), QTime(1, 0), u'T', StampPrecision::Seconds).isEmpty());
    EXPECT_TRUE(platform::clockStamp(QDate(), QTime(1, 0), u'T', StampPrecision::Seconds).isEmpty());
    EXPECT_TRUE(platform::clockStamp(QDate(2026, 1, 1), QTime(), u'T', StampPrecision::Seconds).isEmpty());
}

// Read directly or by Qt, a number text gives the same value and the same verdict.
TEST(Numbers, TextToDoubleReadsAsQtReadsIt)
{
    const char *const texts[] = {"52.123456789012345", "-4.1", "-0", "0", "12", "0.1", "3.14159265358979323846264338327950",
                                 "123456789012345678901234567890.5", "00042.50", "1e5", "+7", ".5", "5.", "-", "", "1.2.3",
                                 "12a", " 8", "1,5", "inf", "nan", "--1", "1-", "0.000000000000000000000000000000000001"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        bool directOk = false, qtOk = false;
        const double direct = platform::textToDouble(QString::fromLatin1(text), &directOk);
        const double qt = QString::fromLatin1(text).toDouble(&qtOk);
        EXPECT_EQ(directOk, qtOk);
        if (!std::isnan(qt)) {
            EXPECT_EQ(direct, qt);
            EXPECT_EQ(std::signbit(direct), std::signbit(qt));
        }
    }
}

TEST(Time, QuantizeByZeroIsRefused)
{
    EXPECT_THROW(platform::Quantize(0, 1.5), std::invalid_argument);
}

struct MinutesCase {
    const char *name;
    friend void PrintTo(const MinutesCase &c, std::ostream *os) { *os << c.name; }
    QDateTime then;
    QDateTime now;
    qint64 expected;
};
const QDate kDay(2026, 3, 10);
class MinutesBetween : public testing::TestWithParam<MinutesCase> {};
TEST_P(MinutesBetween, CountsWholeMinutesEitherWay)
{
    const MinutesCase &c = GetParam();
    EXPECT_EQ(platform::MyMinutesBetween(c.then, c.now), c.expected);
    EXPECT_EQ(platform::MyMinutesBetween(c.now, c.then), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Time, MinutesBetween,
                         testing::Values(MinutesCase{"ninety_seconds", QDateTime(kDay, QTime(10, 0)),
                                                     QDateTime(kDay, QTime(10, 1, 30)), 1},
                                         MinutesCase{"five_minutes", QDateTime(kDay, QTime(10, 0)),
                                                     QDateTime(kDay, QTime(10, 5)), 5},
                                         MinutesCase{"a_millisecond_short", QDateTime(kDay, QTime(10, 0)),
                                                     QDateTime(kDay, QTime(10, 0, 59, 999)), 0},
                                         MinutesCase{"exactly_one_minute", QDateTime(kDay, QTime(10, 0)),
                                                     QDateTime(kDay, QTime(10, 1)), 1},
                                         MinutesCase{"over_midnight", QDateTime(kDay, QTime(23, 58)),
                                                     QDateTime(kDay.addDays(1), QTime(0, 3)), 5},
                                         MinutesCase{"a_year", QDateTime(QDate(2025, 1, 1), QTime(0, 0)),
                                                     QDateTime(QDate(2026, 1, 1), QTime(0, 0)), 365 * 1440},
                                         MinutesCase{"utc", QDateTime(kDay, QTime(10, 0), Qt::UTC),
                                                     QDateTime(kDay, QTime(12, 0), Qt::UTC), 120},
                                         MinutesCase{"no_value_is_the_zero_date", QDateTime(),
                                                     QDateTime(QDate(1899, 12, 31), QTime(0, 0)), 1440}),
                         caseName<MinutesCase>);

// In Amsterdam the clocks go forward at 02:00 on 28 March 2027 and back at 03:00 on 31 October.
// The moments are made inside the test, in that zone: a local moment is checked when it is made.
struct LocalMomentCase {
    const char *name;
    friend void PrintTo(const LocalMomentCase &c, std::ostream *os) { *os << c.name; }
    QDate day;
    QTime time;
    QTime expected;
};
class LocalMoment : public testing::TestWithParam<LocalMomentCase> {};
TEST_P(LocalMoment, ATimeTheClocksSkipIsTheFirstMinuteAfterTheChange)
{
    const platform::ScopedTimeZones zone("Europe/Amsterdam", "UTC");
    const LocalMomentCase &c = GetParam();
    // Compared as the clock reads them: which of the two 02:30s of autumn a moment is, is the C
    // library's choice.
    const auto clock = [](const QDateTime &m) { return m.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    const QDateTime moment = platform::localMoment(c.day, c.time);
    ASSERT_TRUE(moment.isValid());
    EXPECT_EQ(clock(moment), clock(QDateTime(c.day, c.expected)));
    EXPECT_EQ(clock(platform::validMoment(QDateTime(c.day, c.time))), clock(moment));
}
INSTANTIATE_TEST_SUITE_P(
    Time, LocalMoment,
    testing::Values(LocalMomentCase{"the_skipped_hour", {2027, 3, 28}, {2, 30}, {3, 0}},
                    LocalMomentCase{"its_first_minute", {2027, 3, 28}, {2, 0}, {3, 0}},
                    LocalMomentCase{"its_last_second", {2027, 3, 28}, {2, 59, 59}, {3, 0}},
                    LocalMomentCase{"the_minute_before", {2027, 3, 28}, {1, 59}, {1, 59}},
                    LocalMomentCase{"the_change_itself", {2027, 3, 28}, {3, 0}, {3, 0}},
                    LocalMomentCase{"the_hour_that_comes_twice", {2027, 10, 31}, {2, 30}, {2, 30}},
                    LocalMomentCase{"the_day_before", {2027, 3, 27}, {2, 30}, {2, 30}}),
    caseName<LocalMomentCase>);

TEST(Time, AnEmptyMomentStaysEmpty)
{
    EXPECT_TRUE(platform::validMoment(QDateTime()).isNull());
    EXPECT_FALSE(platform::localMoment(QDate(), QTime(2, 30)).isValid());
}

// A night service from 22:00 to 06:00 on the nights the clocks change, and on an ordinary night:
// the clock on the wall reads eight hours each time, the time that passed differs.
TEST(Time, ElapsedMinutesCountTheHourTheClocksChange)
{
    const platform::ScopedTimeZones zone("Europe/Amsterdam", "UTC");
    struct Night {
        QDate evening;
        qint64 elapsed;
    };
    for (const Night &n : {Night{{2027, 3, 27}, 7 * 60}, Night{{2027, 10, 30}, 9 * 60}, Night{{2027, 6, 5}, 8 * 60}}) {
        SCOPED_TRACE(n.evening.toString(Qt::ISODate).toStdString());
        const QDateTime start(n.evening, QTime(22, 0)), end(n.evening.addDays(1), QTime(6, 0));
        EXPECT_EQ(platform::elapsedMinutes(start, end), n.elapsed);
        EXPECT_EQ(platform::elapsedMinutes(end, start), n.elapsed);
        EXPECT_EQ(platform::MyMinutesBetween(start, end), 8 * 60);
    }
}

// --- XML tags -------------------------------------------------------------------------------

struct TagCase {
    const char *name;
    friend void PrintTo(const TagCase &c, std::ostream *os) { *os << c.name; }
    QStringList pakket;
    QString tag;
    QString expected;
};
class XmlTag : public testing::TestWithParam<TagCase> {};
TEST_P(XmlTag, FindsTheTextBetweenTheFirstTags)
{
    const TagCase &c = GetParam();
    EXPECT_EQ(platform::ReadXMLTag(c.pakket, c.tag), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Text, XmlTag,
    testing::Values(
        TagCase{"simple", {"<r>", "<status>OK</status>", "</r>"}, "status", "OK"},
        TagCase{"spans_lines", {"<r>", "<status>OK</status>", "</r>"}, "r", "\n<status>OK</status>\n"},
        TagCase{"first_of_several", {"<v>1</v><v>2</v>"}, "v", "1"},
        TagCase{"first_opening_to_first_closing", {"<d><v>5</v></d><d><v>7</v></d>"}, "d", "<v>5</v>"},
        TagCase{"empty_element", {"<v></v>"}, "v", ""}, TagCase{"missing_opening", {"abc</v>"}, "v", ""},
        TagCase{"missing_closing", {"<v>abc"}, "v", ""}, TagCase{"wrong_order", {"</v>abc<v>"}, "v", ""},
        TagCase{"case_sensitive", {"<Status>OK</Status>"}, "status", ""},
        TagCase{"attributes_not_matched", {"<v a=\"1\">x</v>"}, "v", ""}, TagCase{"empty_list", {}, "v", ""}),
    caseName<TagCase>);

TEST(XmlTagText, TheTextFormSearchesTheWholeText)
{
    EXPECT_EQ(platform::ReadXMLTag(QStringLiteral("<a><lat>52.1</lat></a>"), QStringLiteral("lat")),
              QStringLiteral("52.1"));
}

// --- colours --------------------------------------------------------------------------------

TEST(Colours, WriteSixLowerCaseHexDigitsRedFirst)
{
    EXPECT_EQ(platform::ZorvanTColorToHex(QColor(255, 128, 0)), QStringLiteral("ff8000"));
    EXPECT_EQ(platform::ZorvanTColorToHex(QColor(10, 11, 12)), QStringLiteral("0a0b0c"));
    EXPECT_EQ(platform::ZorvanTColorToHex(QColor(Qt::black)), QStringLiteral("000000"));
    EXPECT_EQ(platform::ZorvanTColorToHex(QColor::fromHsv(0, 255, 255)), QStringLiteral("ff0000"));
}

struct HexCase {
    const char *name;
    friend void PrintTo(const HexCase &c, std::ostream *os) { *os << c.name; }
    QString text;
    QColor expected;
};
class HexToColour : public testing::TestWithParam<HexCase> {};
TEST_P(HexToColour, ReadsRedGreenBlue)
{
    EXPECT_EQ(platform::ZorvanHexToTColor(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Colours, HexToColour,
                         testing::Values(HexCase{"lower", "ff8000", QColor(255, 128, 0)},
                                         HexCase{"upper", "FF8000", QColor(255, 128, 0)},
                                         HexCase{"small_values", "0a0b0c", QColor(10, 11, 12)},
                                         HexCase{"rest_ignored", "ff80001234", QColor(255, 128, 0)}),
                         caseName<HexCase>);

TEST(Colours, ANonHexTextIsAConversionError)
{
    for (const char *text : {"", "gg0000", "ff80", "ff 000", "-10000"})
        EXPECT_THROW(platform::ZorvanHexToTColor(QString::fromLatin1(text)), ConversionError) << text;
}

TEST(Colours, RoundTrip)
{
    for (const QColor c : {QColor(1, 2, 3), QColor(254, 0, 171), QColor(Qt::white)})
        EXPECT_EQ(platform::ZorvanHexToTColor(platform::ZorvanTColorToHex(c)), c);
}

TEST(Colours, AWindowsValueKeepsRedInItsLowestByte)
{
    EXPECT_EQ(platform::colourFromWindowsValue(0x0000ff), QColor(Qt::red));
    EXPECT_EQ(platform::colourFromWindowsValue(0xff0000), QColor(Qt::blue));
    EXPECT_EQ(platform::windowsColourValue(QColor(0x12, 0x34, 0x56)), 0x563412);
    EXPECT_EQ(platform::colourFromWindowsValue(platform::windowsColourValue(QColor(254, 0, 171))), QColor(254, 0, 171));
}

// --- fixed-width fields ---------------------------------------------------------------------

struct FillCase {
    const char *name;
    friend void PrintTo(const FillCase &c, std::ostream *os) { *os << c.name; }
    QString (*fill)(const QString &, int);
    QString waarde;
    int aantal;
    QString expected;
};
class Fill : public testing::TestWithParam<FillCase> {};
TEST_P(Fill, GivesExactlyTheWidth)
{
    const FillCase &c = GetParam();
    EXPECT_EQ(c.fill(c.waarde, c.aantal), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Padding, Fill,
    testing::Values(FillCase{"zero_short", ZorvanFillZero, "123", 5, "00123"},
                    FillCase{"zero_cut_on_left", ZorvanFillZero, "1234567", 5, "34567"},
                    FillCase{"zero_exact", ZorvanFillZero, "12345", 5, "12345"},
                    FillCase{"zero_empty", ZorvanFillZero, "", 3, "000"},
                    FillCase{"zero_width_zero", ZorvanFillZero, "12", 0, ""},
                    FillCase{"zero_string_short", ZorvanFillZeroString, "12", 4, "1200"},
                    FillCase{"zero_string_cut_on_right", ZorvanFillZeroString, "12345", 3, "123"},
                    FillCase{"space_short", ZorvanFillSpaceRight, "AB", 4, "AB  "},
                    FillCase{"space_cut_on_right", ZorvanFillSpaceRight, "ABCDEF", 4, "ABCD"},
                    FillCase{"space_empty", ZorvanFillSpaceRight, "", 2, "  "},
                    FillCase{"space_negative_width", ZorvanFillSpaceRight, "AB", -1, ""}),
    caseName<FillCase>);

TEST(Padding, IntegersUseTheirDecimalText)
{
    EXPECT_EQ(platform::ZorvanFillZeroFromInteger(42, 5), QStringLiteral("00042"));
    EXPECT_EQ(platform::ZorvanFillZeroFromInteger(1234567, 3), QStringLiteral("567"));
    EXPECT_EQ(platform::ZorvanFillSpaceRightFromInteger(7, 3), QStringLiteral("7  "));
    EXPECT_EQ(platform::ZorvanFillSpaceRightFromInteger(123456, 4), QStringLiteral("1234"));
}

} // namespace

TEST(Luhn, SumsAndChecks)
{
    EXPECT_EQ(platform::CalCulateLuhn("4992 7398 716"), 70);
    EXPECT_EQ(platform::CalCulateLuhn("49927398716"), 70);
    EXPECT_TRUE(platform::CheckLuhn("49927398716"));
    EXPECT_FALSE(platform::CheckLuhn("49927398717"));
    EXPECT_FALSE(platform::CheckLuhn("4992 7398 716"));   // the complete test keeps the spaces
    EXPECT_TRUE(platform::CBnum_Verif("79927398713"));
    EXPECT_FALSE(platform::CBnum_Verif(""));
}

TEST(Hex, Helpers)
{
    EXPECT_EQ(platform::MasterHexToInt("ff"), 255);
    EXPECT_EQ(platform::MasterHexToInt(""), 0);
    EXPECT_EQ(platform::MasterHexToInt("1A"), 26);
    try {
        platform::MasterHexToInt("1g");
        FAIL() << "no error";
    } catch (const platform::ConversionError &e) {
        EXPECT_STREQ(e.what(), "Geen HEX waarde");
    }
    EXPECT_EQ(platform::HexToAsc("414243"), "ABC");
    EXPECT_EQ(platform::HexToAsc("4142A"), QString("AB") + QChar(0x0A));   // a last single character alone
    EXPECT_THROW(platform::HexToAsc("4G"), ConversionError);
    EXPECT_EQ(platform::MasterStringToHex("AB\n"), "41420A");
    EXPECT_EQ(platform::MasterT2_SYS_HEX2DEC("1F"), 31);
    EXPECT_EQ(platform::MasterT2_SYS_HEX2DEC("1x"), 16);    // the rightmost has no digit before it: 0
    EXPECT_EQ(platform::MasterT2_SYS_HEX2DEC("x1"), 17);    // taken as the digit read before it
    EXPECT_EQ(platform::MasterT2_SYS_HEX2STR("41424"), "AB");   // an odd last character is ignored
}

