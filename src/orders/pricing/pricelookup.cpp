#include "pricelookup.h"

#include <invoicing/services.h>

#include <platform/db.h>

#include <QSqlQuery>

namespace orders {

std::optional<ArticlePriceValues> articleForPricing(platform::Db &db, int company, int articleId)
{
    QSqlQuery q = db.exec(QStringLiteral("select art_id, art_prijs, art_tekst, art_btw_id, art_korting, art_volgorde,"
                                         " btw_perc, btw_id from artikelen left join btw on btw_id = art_btw_id"
                                         " where art_id = :art and art_bdr_id = :company"),
                          {{QStringLiteral(":art"), articleId}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    ArticlePriceValues a;
    a.art_id = q.value(0).toInt();
    a.art_prijs = Decimal::fromVariant(q.value(1));
    a.art_tekst = q.value(2).toString();
    a.art_btw_id = q.value(3).toString();
    a.art_korting = q.value(4).toInt();
    a.art_volgorde = q.value(5).toInt();
    if (!q.value(7).isNull())
        a.btw_perc = Decimal::fromVariant(q.value(6));
    return a;
}

std::optional<DebtorLists> debtorLists(platform::Db &db, int debtor)
{
    const std::optional<invoicing::DebtorTariffLists> lists = invoicing::activeDebtorTariffLists(db, debtor);
    if (!lists)
        return std::nullopt;
    return DebtorLists{lists->rei_tal_id, lists->rei_tal_id_volgend, lists->rei_tal_datum.date()};
}

std::optional<Decimal> tariffListPrice(platform::Db &db, int list, int articleId, const QDate &day)
{
    if (list <= 0)
        return std::nullopt;
    const platform::Dialect &d = db.dialect();
    // The list's first and last day both count, whatever the hour of the line.
    const QVariant price = db.scalar(
        QStringLiteral("select apt_bedrag from tarieflijst inner join artikelenpertarieflijst on apt_tal_id = tal_id"
                       " where tal_id = :list and tal_actief = 1 and apt_art_id = :art and %1 <= :day and %2 >= :day"
                       " order by apt_id")
                .arg(d.dateOf(QStringLiteral("tal_start")), d.dateOf(QStringLiteral("tal_einde")))
            + d.limit(1),
        {{QStringLiteral(":list"), list}, {QStringLiteral(":art"), articleId}, {QStringLiteral(":day"), day}});
    if (!price.isValid())
        return std::nullopt;
    return Decimal::fromVariant(price);
}

std::optional<Decimal> customerPrice(platform::Db &db, int debtor, int articleId, const QDate &day)
{
    if (debtor <= 0)
        return std::nullopt;
    const platform::Dialect &d = db.dialect();
    const QVariant price = db.scalar(
        QStringLiteral("select ard_netto from artikelenperklant where ard_art_id = :art and ard_rei_id = :rei"
                       " and %1 <= :day and %2 >= :day order by ard_id")
                .arg(d.dateOf(QStringLiteral("ard_startdatum")), d.dateOf(QStringLiteral("ard_einddatum")))
            + d.limit(1),
        {{QStringLiteral(":art"), articleId}, {QStringLiteral(":rei"), debtor}, {QStringLiteral(":day"), day}});
    if (!price.isValid())
        return std::nullopt;
    return Decimal::fromVariant(price);
}

PriceSources findPrices(platform::Db &db, int debtor, int articleId, const QDate &day, bool followNext)
{
    const int list = tariffListFor(debtorLists(db, debtor), day, followNext);
    return {tariffListPrice(db, list, articleId, day), customerPrice(db, debtor, articleId, day)};
}

std::optional<PricingResult> priceChosenArticle(platform::Db &db, int company, int debtor, const QDate &day,
                                                int articleId, const LinePrice &line, const PricingOptions &options)
{
    const std::optional<ArticlePriceValues> article = articleForPricing(db, company, articleId);
    if (!article)
        return std::nullopt;
    return priceLine(line, *article, findPrices(db, debtor, articleId, day), options);
}

} // namespace orders
