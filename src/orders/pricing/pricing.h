#pragma once

// The article pricing rule of order, quote, funeral and invoice lines, and the amounts of a
// line. Plain values in and out: no database, no widgets.
#include <platform/money.h>

#include <QDate>
#include <QString>

#include <optional>

namespace orders {

using platform::Decimal;

// An article as the rule reads it, with the percentage of its VAT code (nothing when the
// code has no row).
struct ArticlePriceValues {
    int art_id = 0;
    Decimal art_prijs;
    QString art_tekst, art_btw_id;
    int art_korting = 1, art_volgorde = 0;
    std::optional<Decimal> btw_perc;
};

// The columns of a line that the rule writes, without their prefix (reg_ or ofr_).
struct LinePrice {
    int code = 0;
    Decimal eenheidsprijs;
    QString tekst, btw_id;
    Decimal btw_perc;
    int korting = 1, afwijkend = 0, volgorde = 0;
};

// The prices found for the article, the debtor and the line's date: the price on the tariff
// list that applies, and the debtor's own price of the article.
struct PriceSources {
    std::optional<Decimal> listPrice;
    std::optional<Decimal> customerPrice;
};

enum class PricingMode {
    // An article is chosen in a line editor (or a writer does what the editor does): the
    // article's own values first, then the list price, then the customer price, the last one
    // found winning; only the customer price marks the line as deviating.
    ChooseArticle,
    // "Kortingen": a stored line is priced again: the list price and then the customer price
    // replace its price whatever the setting; nothing is reset to the article's values.
    Discounts,
};

struct PricingOptions {
    PricingMode mode = PricingMode::ChooseArticle;
    // The line is being edited (inserted or changed): only then is anything written.
    bool editing = true;
    // Price, text, VAT and discount are taken from the article (the editor's `Wijzigen`).
    bool wijzigen = true;
    // The article was chosen (again); false when only its prices are looked up for the line as
    // it stands (the detail search closed without a choice).
    bool chosen = true;
    // The workstation setting "Automatisch afwijkend tarief klanten overnemen in orders".
    bool autoTariff = false;
};

struct PricingResult {
    LinePrice line;
    // The debtor's own price, offered on the button "AFWIJKEND TARIEF: ..." (also when it was
    // not written into the line).
    std::optional<Decimal> customerPrice;
};

// The one pricing rule every line writer goes through.
PricingResult priceLine(const LinePrice &line, const ArticlePriceValues &article, const PriceSources &found,
                        const PricingOptions &options);

// A debtor's tariff lists: the current one, the next one and the day from which the next one
// applies (null: the next one applies from always). 0 is no list.
struct DebtorLists {
    int current = 0, next = 0;
    QDate switchDay;
};
// The tariff list of a line dated `day`: none for an unknown or inactive debtor; the next
// list from its switch day on (when `followNext`, as the line editors do), else the current.
int tariffListFor(const std::optional<DebtorLists> &debtor, const QDate &day, bool followNext = true);

// The amounts of a line: net = quantity x unit price, VAT = net x percentage / 100, each to
// whole cents (half to even), and the total their sum. Every writer of a line stores these.
struct LineAmounts {
    Decimal netto, btw, totaal;
};
LineAmounts lineAmounts(Decimal aantal, Decimal eenheidsprijs, Decimal btwPerc);

// An amount as the lists and documents show it ("###,##0.00", Dutch): "1.234,50".
QString amountText(Decimal amount);

// The caption of the deviating-tariff button: "AFWIJKEND TARIEF: " or "STANDAARD TARIEF: "
// with the amount in the currency format, "€ 1.234,50".
QString tariffButtonCaption(bool standard, Decimal amount);

} // namespace orders
