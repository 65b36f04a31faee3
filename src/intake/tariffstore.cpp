#include "tariffstore.h"

#include "pricing.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace intake {

namespace {

double num(const QSqlQuery &q, int column) { return q.value(column).toDouble(); }

} // namespace

TariffStore::TariffStore(platform::Db &db) : m_db(db) {}

std::optional<TariffStore::TariffAtMoment> TariffStore::tariff(int companyId, int tariffId, const QDateTime &moment)
{
    const std::tuple<int, int, QDate> key{companyId, tariffId, moment.isValid() ? moment.date() : QDate()};
    if (const auto it = m_tariffs.find(key); it != m_tariffs.end())
        return it->second;
    return m_tariffs.emplace(key, readTariff(companyId, tariffId, moment)).first->second;
}

std::optional<TariffStore::TariffAtMoment> TariffStore::readTariff(int companyId, int tariffId, const QDateTime &moment)
{
    // Few columns per statement: the database layer's cost grows with each column of a
    // result, and most rides have no period, so its amounts are read only when one applies.
    const platform::Dialect &d = m_db.dialect();
    const QString sql = QStringLiteral(
        "select bta_soort, bta_bedrag, bta_extra, bta_km_grens, bta_wachttarief, bta_bedrag_opdracht,"
        " bta_extra_opdracht, bta_km_grens_opdracht, bta_bedrag_onder, bta_extra_onder, bta_marge, btw_perc,"
        " (select min(p.btp_id) from bedrijfstarievenperiodes p"
        "   where p.btp_bta_id = bta_id and p.btp_rei_id = 0 and p.btp_betalende = 0"
        "   and %1 <= :first and %2 >= :last)"
        " from bedrijfstarieven inner join btw on bta_btw_id = btw_id"
        " where bta_id = :id and bta_bdr_id = :company")
        .arg(d.dateOf(QStringLiteral("p.btp_startdatum")), d.dateOf(QStringLiteral("p.btp_einddatum")));
    const QVariant day = moment.isValid() ? QVariant(moment.date()) : QVariant(QMetaType(QMetaType::QDate));
    QSqlQuery q = m_db.exec(sql, {{QStringLiteral(":first"), day},
                                  {QStringLiteral(":last"), day},
                                  {QStringLiteral(":id"), tariffId},
                                  {QStringLiteral(":company"), companyId}});
    if (!q.next())
        return std::nullopt;
    TariffAtMoment r;
    TariffRow &t = r.tariff;
    t.bta_id = tariffId;
    t.bta_bdr_id = companyId;
    t.bta_soort = q.value(0).toInt();
    t.bta_bedrag = num(q, 1);
    t.bta_extra = num(q, 2);
    t.bta_km_grens = num(q, 3);
    t.bta_wachttarief = num(q, 4);
    t.bta_bedrag_opdracht = num(q, 5);
    t.bta_extra_opdracht = num(q, 6);
    t.bta_km_grens_opdracht = num(q, 7);
    t.bta_bedrag_onder = num(q, 8);
    t.bta_extra_onder = num(q, 9);
    t.bta_marge = num(q, 10);
    t.btw_perc = num(q, 11);
    const QVariant periodId = q.value(12);
    q = QSqlQuery();
    if (!periodId.isNull()) {
        QSqlQuery p = m_db.exec(QStringLiteral(
            "select btp_bedrag, btp_extra, btp_km_grens, btp_wachttarief, btp_bedrag_opdracht, btp_extra_opdracht,"
            " btp_km_grens_opdracht, btp_bedrag_onder, btp_extra_onder from bedrijfstarievenperiodes where btp_id = :id"),
            {{QStringLiteral(":id"), periodId}});
        if (p.next())
            r.period = TariffPeriod{num(p, 0), num(p, 1), num(p, 2), num(p, 3), num(p, 4),
                                    num(p, 5), num(p, 6), num(p, 7), num(p, 8)};
    }
    return r;
}

std::optional<double> TariffStore::bandAmount(int tariffId, double km)
{
    const QVariant amount = m_db.scalar(QStringLiteral(
        "select sta_bedrag from staffels where sta_bta_id = :id and :km between sta_vanaf and sta_tm"
        " order by sta_vanaf, sta_id") + m_db.dialect().limit(1),
        {{QStringLiteral(":id"), tariffId}, {QStringLiteral(":km"), RoundD(km, 2)}});
    return amount.isValid() ? std::optional<double>(amount.toDouble()) : std::nullopt;
}

std::optional<double> TariffStore::positionAmount(int tariffId, const QString &searchValue)
{
    // A value equal as written is also equal without spaces, so the one comparison covers both
    // and is answered by the index that holds the value without spaces.
    const QVariant amount = m_db.scalar(QStringLiteral(
        "select ttp_bedrag from tarieventussenposities"
        " where ttp_bta_id = :id and replace(ttp_zoekwaarde, ' ', '') = :bare"
        " order by ttp_zoekwaarde, ttp_id") + m_db.dialect().limit(1),
        {{QStringLiteral(":id"), tariffId}, {QStringLiteral(":bare"), QString(searchValue).remove(QLatin1Char(' '))}});
    return amount.isValid() ? std::optional<double>(amount.toDouble()) : std::nullopt;
}

int saveLocationTariff(platform::Db &db, int tariffId, const QString &fromPostcode, const QString &fromNumber,
                       const QString &toPostcode, const QString &toNumber, double amount)
{
    return int(db.insert(QStringLiteral(
        "insert into tarieventussenposities (ttp_bta_id, ttp_postcode_van, ttp_huisnummer_van, ttp_postcode_naar,"
        " ttp_huisnummer_naar, ttp_bedrag, ttp_zoekwaarde) values (:id, :pv, :hv, :pn, :hn, :bedrag, :zoek)"
        " returning ttp_id"),
        {{QStringLiteral(":id"), tariffId}, {QStringLiteral(":pv"), fromPostcode}, {QStringLiteral(":hv"), fromNumber},
         {QStringLiteral(":pn"), toPostcode}, {QStringLiteral(":hn"), toNumber},
         {QStringLiteral(":bedrag"), platform::roundMoney(amount)},
         {QStringLiteral(":zoek"), positionSearchValue(fromPostcode, fromNumber, toPostcode, toNumber)}}));
}

} // namespace intake
