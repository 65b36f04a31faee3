#pragma once

// The look-ups of the pricing rule: an article's values, the tariff-list price and the
// debtor's own price on a day.
#include "pricing.h"

#include <QDate>

#include <optional>

namespace platform { class Db; }

namespace orders {

// An article of the company with the percentage of its VAT code; nothing when there is none.
std::optional<ArticlePriceValues> articleForPricing(platform::Db &db, int company, int articleId);

// The debtor's tariff lists (active debtors only).
std::optional<DebtorLists> debtorLists(platform::Db &db, int debtor);

// The price of the article on an active tariff list valid on `day` (first row found), and the
// debtor's own price valid on `day` (first row found, whether marked active or not).
std::optional<Decimal> tariffListPrice(platform::Db &db, int list, int articleId, const QDate &day);
std::optional<Decimal> customerPrice(platform::Db &db, int debtor, int articleId, const QDate &day);

// Both prices for a line of `debtor` dated `day`; the list follows the debtor's switch day
// when `followNext`.
PriceSources findPrices(platform::Db &db, int debtor, int articleId, const QDate &day, bool followNext = true);

// What a line editor does when an article is chosen: the rule over the article, the debtor's
// prices on the line's day and the line as it stands. Nothing when the article is not the
// company's.
std::optional<PricingResult> priceChosenArticle(platform::Db &db, int company, int debtor, const QDate &day,
                                                int articleId, const LinePrice &line, const PricingOptions &options);

} // namespace orders
