#include "tarifflists.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace orders {

QVariantMap newTariffListValues(const QDate &today)
{
    return {{QStringLiteral("tal_start"), QDateTime(today, QTime(0, 0))},
            {QStringLiteral("tal_einde"), QDateTime(today.addDays(365), QTime(0, 0))},
            {QStringLiteral("tal_omschrijving"), QStringLiteral("Standaard lijst")},
            {QStringLiteral("tal_actief"), 1}};
}

std::optional<QString> checkTariffList(const QVariantMap &row)
{
    if (row.value(QStringLiteral("tal_omschrijving")).toString().isEmpty())
        return kTariffListNameMissing;
    return std::nullopt;
}

QList<ListArticle> listArticles(platform::Db &db, int list)
{
    QSqlQuery q = db.exec(QStringLiteral("select apt_id, apt_art_id, apt_std_minuten, apt_std_km, art_nummer,"
                                         " art_omschrijving, apt_bedrag from artikelenpertarieflijst"
                                         " inner join artikelen on art_id = apt_art_id where apt_tal_id = :list"
                                         " order by art_omschrijving, apt_id"),
                          {{QStringLiteral(":list"), list}});
    QList<ListArticle> rows;
    while (q.next()) {
        ListArticle a;
        a.apt_id = q.value(0).toInt();
        a.apt_art_id = q.value(1).toInt();
        a.apt_std_minuten = q.value(2).toInt();
        a.apt_std_km = q.value(3).toInt();
        a.art_nummer = q.value(4).toString();
        a.art_omschrijving = q.value(5).toString();
        a.apt_bedrag = Decimal::fromVariant(q.value(6));
        rows << a;
    }
    return rows;
}

int addListArticle(platform::Db &db, int list, int article, Decimal price, int minutes, int km)
{
    return int(db.insert(QStringLiteral("insert into artikelenpertarieflijst (apt_tal_id, apt_art_id, apt_bedrag,"
                                        " apt_std_minuten, apt_std_km) values (:list, :art, :bedrag, :min, :km)"
                                        " returning apt_id"),
                         {{QStringLiteral(":list"), list}, {QStringLiteral(":art"), article},
                          {QStringLiteral(":bedrag"), price.toVariant()}, {QStringLiteral(":min"), minutes},
                          {QStringLiteral(":km"), km}}));
}

void updateListArticle(platform::Db &db, int list, const ListArticle &row)
{
    db.exec(QStringLiteral("update artikelenpertarieflijst set apt_tal_id = :list, apt_bedrag = :bedrag,"
                           " apt_std_minuten = :min, apt_std_km = :km where apt_id = :id"),
            {{QStringLiteral(":list"), list}, {QStringLiteral(":bedrag"), row.apt_bedrag.toVariant()},
             {QStringLiteral(":min"), row.apt_std_minuten}, {QStringLiteral(":km"), row.apt_std_km},
             {QStringLiteral(":id"), row.apt_id}});
}

void deleteListArticle(platform::Db &db, int rowId)
{
    db.exec(QStringLiteral("delete from artikelenpertarieflijst where apt_id = :id"), {{QStringLiteral(":id"), rowId}});
}

int importArticles(platform::Db &db, int company, int list)
{
    // An article the list holds already is not added a second time.
    QSqlQuery q = db.exec(
        QStringLiteral("insert into artikelenpertarieflijst (apt_tal_id, apt_art_id, apt_bedrag, apt_std_minuten, apt_std_km)"
                       " select :list, art_id, art_prijs, art_std_minuten, art_std_km from artikelen"
                       " where art_actief = 1 and art_soort = 0 and art_bdr_id = :company and not exists"
                       " (select 1 from artikelenpertarieflijst a where a.apt_tal_id = :list and a.apt_art_id = art_id)"),
        {{QStringLiteral(":list"), list}, {QStringLiteral(":company"), company}});
    return q.numRowsAffected();
}

int typedPercentage(const QString &text)
{
    const QString t = text.trimmed();
    int digits = 0;
    while (digits < t.size() && t.at(digits).isDigit() && t.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : t.left(std::min(digits, 9)).toInt();
}

Decimal adjustedPrice(Decimal price, int percentage, bool surcharge)
{
    const Decimal part = price.mulDiv(percentage, 100).value_or(Decimal());
    return surcharge ? price + part : price - part;
}

int adjustListPrices(platform::Db &db, int list, int percentage, bool surcharge,
                     const std::function<void(int, int)> &progress)
{
    if (percentage <= 0)
        return 0;
    // One change: a failure halfway leaves every price as it was, so a second run does not
    // apply the percentage twice to the rows done before.
    platform::Transaction tx(db);
    const QList<ListArticle> rows = listArticles(db, list);
    int done = 0;
    for (ListArticle row : rows) {
        row.apt_bedrag = adjustedPrice(row.apt_bedrag, percentage, surcharge);
        updateListArticle(db, list, row);
        ++done;
        if (progress)
            progress(done, int(rows.size()));
    }
    tx.commit();
    return done;
}

} // namespace orders
