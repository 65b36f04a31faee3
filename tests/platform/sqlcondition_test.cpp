#include <platform/sqlcondition.h>

#include <gtest/gtest.h>

namespace {

const platform::SqlConditionRules kRules{.subject = QStringLiteral("van de ritten"),
                                         .isColumn = [](const QString &c) { return c.startsWith(QLatin1String("pla_")); },
                                         .isTable = {},
                                         .parameters = {}};

QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct DepthCase {
    const char *name;
    QString condition;
    bool refused;
};

// NOTs and brackets share one depth of 100, the whole condition counting as the first level.
// A chain far beyond it is refused without recursing once per NOT, which used up the stack of
// the interface thread.
const DepthCase kDepthCases[] = {
    {"nots_at_the_limit", repeated("not ", 99) + "pla_id = 1", false},
    {"nots_one_past_the_limit", repeated("not ", 100) + "pla_id = 1", true},
    {"brackets_at_the_limit", repeated("(", 99) + "pla_id = 1" + repeated(")", 99), false},
    {"brackets_and_nots_at_the_limit", repeated("not (", 49) + "not pla_id = 1" + repeated(")", 49), false},
    {"brackets_and_nots_past_the_limit", repeated("not (", 50) + "pla_id = 1" + repeated(")", 50), true},
    {"a_long_not_chain", repeated("not ", 100000) + "pla_id = 1", true},
    {"nots_side_by_side_are_not_nested", repeated("not pla_id = 1 and ", 500) + "pla_id = 2", false},
};

class SqlConditionDepth : public testing::TestWithParam<DepthCase> {};

} // namespace

TEST_P(SqlConditionDepth, RefusesOnlyWhatIsNestedTooDeep)
{
    const DepthCase &c = GetParam();
    const std::optional<QString> refusal = platform::sqlConditionRefusal(c.condition, kRules);
    if (c.refused) {
        ASSERT_TRUE(refusal);
        EXPECT_EQ(*refusal, "De voorwaarde mag alleen kolommen van de ritten vergelijken met vaste waarden"
                            " (=, <>, <, >, IN, LIKE, IS NULL, BETWEEN, AND, OR, NOT); niet toegestaan: te diep genest");
    } else {
        EXPECT_FALSE(refusal) << refusal->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, SqlConditionDepth, testing::ValuesIn(kDepthCases),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

struct ReadingCase {
    const char *name;
    QString condition;
    QString refused;   // what the refusal names; empty when the condition is sound
};

// The check reads a condition as the engines do: what one of them would read otherwise (a
// character beyond ASCII inside a name, an operator the server groups, another quoting) is
// refused before it reaches the engine, naming what it saw.
const ReadingCase kReadingCases[] = {
    {"sound", "pla_id = -1 and pla_naam like 'it''s%' or pla_x in (1, 2.5) or pla_y<>-2", {}},
    // The server reads a function call: the name, then its brackets.
    {"no_break_space_is_part_of_the_name", QStringLiteral(u"pla_naam\u00a0in (1)"),
     QStringLiteral(u"pla_naam\u00a0in( (het teken U+00A0 is voor de database geen spatie of cijfer)")},
    {"no_break_space_after_a_name", QStringLiteral(u"pla_naam\u00a0= 'x'"),
     QStringLiteral(u"pla_naam\u00a0 (het teken U+00A0 is voor de database geen spatie of cijfer)")},
    {"arabic_indic_digits_are_no_number", QStringLiteral(u"pla_id = \u0661\u0662"),
     QStringLiteral(u"\u0661\u0662 (het teken U+0661 is voor de database geen spatie of cijfer)")},
    {"operator_the_server_groups", "pla_id!=-1", "!=-"},
    {"escape_text", "pla_naam = E'x'", "E'"},
    {"dollar_quoted_text", "pla_naam = $$x$$", "$$"},
    {"quoted_name", "\"pla_naam\" = 'x'", "\""},
    {"letters_stuck_to_a_number", "pla_id = 1e3", "1e3"},
    {"line_comment", "pla_id = 1 -- x", "-"},
};

class SqlConditionReading : public testing::TestWithParam<ReadingCase> {};

} // namespace

TEST_P(SqlConditionReading, RefusesWhatTheEngineWouldReadOtherwise)
{
    const ReadingCase &c = GetParam();
    const std::optional<QString> refusal = platform::sqlConditionRefusal(c.condition, kRules);
    if (c.refused.isEmpty()) {
        EXPECT_FALSE(refusal) << refusal->toStdString();
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, "De voorwaarde mag alleen kolommen van de ritten vergelijken met vaste waarden"
                        " (=, <>, <, >, IN, LIKE, IS NULL, BETWEEN, AND, OR, NOT); niet toegestaan: " + c.refused)
        << refusal->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Conditions, SqlConditionReading, testing::ValuesIn(kReadingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SqlConditionReading, AnOpenQuoteIsToldAsSuch)
{
    EXPECT_EQ(platform::sqlConditionRefusal("pla_naam = 'x", kRules),
              QString("De voorwaarde kan niet gelezen worden (een tekst tussen aanhalingstekens sluit niet)"));
}
