#include "pricing.h"

namespace orders {

PricingResult priceLine(const LinePrice &line, const ArticlePriceValues &article, const PriceSources &found,
                        const PricingOptions &options)
{
    PricingResult r{line, found.customerPrice};
    LinePrice &l = r.line;
    if (!options.editing)
        return r;
    const bool discounts = options.mode == PricingMode::Discounts;
    if (!discounts && options.chosen) {
        if (options.wijzigen) {
            l.eenheidsprijs = article.art_prijs;
            l.tekst = article.art_tekst;
            l.btw_id = article.art_btw_id;
            if (article.btw_perc)
                l.btw_perc = *article.btw_perc;
            l.korting = article.art_korting;
        }
        l.afwijkend = 0;
        l.volgorde = article.art_volgorde;
        l.code = article.art_id;
    }
    // Without the setting the editors neither use the list price nor write the customer's own
    // price; the latter is still offered on the button.
    const bool apply = discounts || options.autoTariff;
    if (apply && found.listPrice)
        l.eenheidsprijs = *found.listPrice;
    if (apply && found.customerPrice) {
        l.eenheidsprijs = *found.customerPrice;
        l.afwijkend = 1;
    }
    return r;
}

int tariffListFor(const std::optional<DebtorLists> &debtor, const QDate &day, bool followNext)
{
    if (!debtor)
        return 0;
    // An empty switch day counts as the earliest day there is: the next list applies.
    if (followNext && (debtor->switchDay.isNull() || day >= debtor->switchDay))
        return debtor->next;
    return debtor->current;
}

LineAmounts lineAmounts(Decimal aantal, Decimal eenheidsprijs, Decimal btwPerc)
{
    constexpr std::int64_t scale = Decimal::kScale;
    // Both products are taken to cents in one step, so no amount is rounded twice.
    const Decimal netto = Decimal::fromCents(platform::roundedQuotient(
        __int128(aantal.units()) * eenheidsprijs.units(), __int128(scale) * 100, platform::Rounding::HalfEven));
    const Decimal btw = Decimal::fromCents(platform::roundedQuotient(
        __int128(netto.units()) * btwPerc.units(), __int128(scale) * 100 * 100, platform::Rounding::HalfEven));
    return {netto, btw, netto + btw};
}

QString amountText(Decimal amount) { return platform::shownAmount(amount); }

QString tariffButtonCaption(bool standard, Decimal amount)
{
    return (standard ? QStringLiteral("STANDAARD TARIEF: ") : QStringLiteral("AFWIJKEND TARIEF: "))
           + QStringLiteral("€ ") + amountText(amount);
}

} // namespace orders
