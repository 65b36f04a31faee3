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
