// The article pricing rule, the tariff list of a day and the amounts of a line.
#include "orders_support.h"

#include <orders/pricing/pricing.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using orders::ArticlePriceValues;
using orders::Decimal;
using orders::LinePrice;
using orders::PriceSources;
using orders::PricingMode;
using orders::PricingOptions;

namespace {

Decimal d(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Article 7 at 20.00, VAT code H (21 %), discount not allowed, print order 3.
ArticlePriceValues article()
{
    return {7, d("20.00"), QStringLiteral("Rouwauto"), QStringLiteral("H"), 0, 3, d("21")};
}

// The line as the caller set it before the article was chosen.
LinePrice preset()
{
    LinePrice l;
    l.eenheidsprijs = d("5.00");
    l.tekst = QStringLiteral("Afdracht ritstaat 12");
    l.btw_id = QStringLiteral("L");
    l.btw_perc = d("9");
    l.korting = 1;
    l.afwijkend = 1;
    return l;
}

struct RuleCase {
    const char *name;
    PricingOptions options;
    std::optional<Decimal> list, own;
    const char *price;
    int afwijkend;
    bool fromArticle;   // text, VAT and discount are the article's
    friend void PrintTo(const RuleCase &c, std::ostream *os) { *os << c.name; }
};

PricingOptions opts(bool autoTariff, bool wijzigen = true, bool editing = true,
                    PricingMode mode = PricingMode::ChooseArticle, bool chosen = true)
{
    PricingOptions o;
    o.chosen = chosen;
    o.autoTariff = autoTariff;
    o.wijzigen = wijzigen;
    o.editing = editing;
    o.mode = mode;
    return o;
}

const RuleCase kRuleCases[] = {
    {"article_price_alone", opts(true), {}, {}, "20.00", 0, true},
    {"setting_off_writes_neither_list_nor_own_price", opts(false), d("18.00"), d("15.00"), "20.00", 0, true},
    {"list_price_replaces_article_price", opts(true), d("18.00"), {}, "18.00", 0, true},
    {"own_price_wins_over_list_and_marks_the_line", opts(true), d("18.00"), d("15.00"), "15.00", 1, true},
    {"wijzigen_false_keeps_the_preset_values", opts(false, false), {}, {}, "5.00", 0, false},
    {"wijzigen_false_still_takes_the_list_price", opts(true, false), d("18.00"), {}, "18.00", 0, false},
    {"a_line_not_being_edited_is_left_alone", opts(true, true, false), d("18.00"), d("15.00"), "5.00", 1, false},
    {"prices_alone_when_no_article_was_chosen_again", opts(true, true, true, PricingMode::ChooseArticle, false),
     d("18.00"), {}, "18.00", 1, false},
    {"discounts_keep_the_deviation_without_own_price", opts(false, true, true, PricingMode::Discounts), d("18.00"),
     {}, "18.00", 1, false},
    {"discounts_apply_the_own_price_whatever_the_setting", opts(false, true, true, PricingMode::Discounts), {},
     d("15.00"), "15.00", 1, false},
    {"discounts_without_prices_keep_the_price", opts(false, true, true, PricingMode::Discounts), {}, {}, "5.00", 1,
     false},
};

class PricingRule : public testing::TestWithParam<RuleCase> {};

TEST_P(PricingRule, WritesTheLastPriceFound)
{
    const RuleCase &c = GetParam();
    const orders::PricingResult r = orders::priceLine(preset(), article(), {c.list, c.own}, c.options);
    EXPECT_EQ(r.line.eenheidsprijs, d(c.price));
    EXPECT_EQ(r.line.afwijkend, c.afwijkend);
    EXPECT_EQ(r.line.tekst, c.fromArticle ? QStringLiteral("Rouwauto") : preset().tekst);
    EXPECT_EQ(r.line.btw_id, c.fromArticle ? QStringLiteral("H") : preset().btw_id);
    EXPECT_EQ(r.line.btw_perc, c.fromArticle ? d("21") : preset().btw_perc);
    EXPECT_EQ(r.line.korting, c.fromArticle ? 0 : 1);
    // The own price is offered on the button whether or not it was written.
    EXPECT_EQ(r.customerPrice, c.own);
    // Choosing an article always names it and its print order; the discount run keeps them.
    const bool chosen = c.options.editing && c.options.chosen && c.options.mode == PricingMode::ChooseArticle;
    EXPECT_EQ(r.line.code, chosen ? 7 : 0);
    EXPECT_EQ(r.line.volgorde, chosen ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PricingRule, testing::ValuesIn(kRuleCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PricingRule, AnArticleWithoutVatRowKeepsTheLinesPercentage)
{
    ArticlePriceValues a = article();
    a.btw_perc.reset();
    const orders::PricingResult r = orders::priceLine(preset(), a, {}, opts(false));
    EXPECT_EQ(r.line.btw_id, QStringLiteral("H"));
    EXPECT_EQ(r.line.btw_perc, d("9"));
}

struct ListCase {
    const char *name;
    std::optional<orders::DebtorLists> debtor;
    QDate day;
    bool followNext;
    int list;
    friend void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }
};

const orders::DebtorLists kSwitching{4, 5, QDate(2026, 3, 1)};

const ListCase kListCases[] = {
    {"day_before_the_switch_takes_the_current_list", kSwitching, QDate(2026, 2, 28), true, 4},
    {"switch_day_takes_the_next_list", kSwitching, QDate(2026, 3, 1), true, 5},
    {"discount_run_stays_on_the_current_list", kSwitching, QDate(2026, 3, 1), false, 4},
    {"empty_switch_day_takes_the_next_list", orders::DebtorLists{4, 5, QDate()}, QDate(2000, 1, 1), true, 5},
    {"no_active_debtor_has_no_list", std::nullopt, QDate(2026, 3, 1), true, 0},
};

class TariffListOfADay : public testing::TestWithParam<ListCase> {};

TEST_P(TariffListOfADay, FollowsTheSwitchDay)
{
    const ListCase &c = GetParam();
    EXPECT_EQ(orders::tariffListFor(c.debtor, c.day, c.followNext), c.list);
}

INSTANTIATE_TEST_SUITE_P(Cases, TariffListOfADay, testing::ValuesIn(kListCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct AmountCase {
    const char *name, *quantity, *price, *percent, *netto, *btw, *totaal;
    friend void PrintTo(const AmountCase &c, std::ostream *os) { *os << c.name; }
};

const AmountCase kAmountCases[] = {
    {"plain_line", "3", "12.50", "21", "37.50", "7.88", "45.38"},
    {"vat_half_cent_goes_to_even", "1", "0.50", "21", "0.50", "0.10", "0.60"},
    {"net_half_cent_goes_to_even", "2.5", "0.33", "0", "0.82", "0.00", "0.82"},
    {"four_decimal_price_rounds_once", "3", "0.3333", "9", "1.00", "0.09", "1.09"},
    {"credit_line", "-1", "10.00", "21", "-10.00", "-2.10", "-12.10"},
};

class LineAmounts : public testing::TestWithParam<AmountCase> {};

TEST_P(LineAmounts, AreWholeCents)
{
    const AmountCase &c = GetParam();
    const orders::LineAmounts a = orders::lineAmounts(d(c.quantity), d(c.price), d(c.percent));
    EXPECT_EQ(a.netto, d(c.netto));
    EXPECT_EQ(a.btw, d(c.btw));
    EXPECT_EQ(a.totaal, d(c.totaal));
}

INSTANTIATE_TEST_SUITE_P(Cases, LineAmounts, testing::ValuesIn(kAmountCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AmountText, GroupsThousandsTheDutchWay)
{
    EXPECT_EQ(orders::amountText(d("0")), QStringLiteral("0,00"));
    EXPECT_EQ(orders::amountText(d("999.995")), QStringLiteral("1.000,00"));
    EXPECT_EQ(orders::amountText(d("-1234567.891")), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(orders::tariffButtonCaption(false, d("1234.5")), QStringLiteral("AFWIJKEND TARIEF: € 1.234,50"));
    EXPECT_EQ(orders::tariffButtonCaption(true, d("20")), QStringLiteral("STANDAARD TARIEF: € 20,00"));
}

} // namespace
