#include "tariffstore.h"

#include "pricing.h"

#include <platform/db.h>

namespace intake {

namespace {

QSqlQuery &prepared(platform::Db &db, std::optional<QSqlQuery> &slot, const QString &sql)
{
    if (!slot)
        slot = db.prepare(sql);
    return *slot;
}

double num(const QSqlQuery &q, int column) { return q.value(column).toDouble(); }

} // namespace

TariffStore::TariffStore(platform::Db &db) : m_db(db) {}

std::optional<TariffStore::TariffAtMoment> TariffStore::tariff(int companyId, int tariffId, const QDateTime &moment)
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
    QSqlQuery &q = prepared(m_db, m_tariff, sql);
    const QVariant day = moment.isValid() ? QVariant(moment.date()) : QVariant(QMetaType(QMetaType::QDate));
    q.bindValue(QStringLiteral(":first"), day);
    q.bindValue(QStringLiteral(":last"), day);
    q.bindValue(QStringLiteral(":id"), tariffId);
    q.bindValue(QStringLiteral(":company"), companyId);
    m_db.exec(q);
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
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
    q.finish();
    if (!periodId.isNull()) {
        QSqlQuery &p = prepared(m_db, m_period, QStringLiteral(
            "select btp_bedrag, btp_extra, btp_km_grens, btp_wachttarief, btp_bedrag_opdracht, btp_extra_opdracht,"
            " btp_km_grens_opdracht, btp_bedrag_onder, btp_extra_onder from bedrijfstarievenperiodes where btp_id = :id"));
        p.bindValue(QStringLiteral(":id"), periodId);
        m_db.exec(p);
        if (p.next())
            r.period = TariffPeriod{num(p, 0), num(p, 1), num(p, 2), num(p, 3), num(p, 4),
                                    num(p, 5), num(p, 6), num(p, 7), num(p, 8)};
        p.finish();
    }
    return r;
}

std::optional<double> TariffStore::bandAmount(int tariffId, double km)
{
    QSqlQuery &q = prepared(m_db, m_band, QStringLiteral(
        "select sta_bedrag from staffels where sta_bta_id = :id and :km between sta_vanaf and sta_tm"
        " order by sta_vanaf, sta_id") + m_db.dialect().limit(1));
    q.bindValue(QStringLiteral(":id"), tariffId);
    q.bindValue(QStringLiteral(":km"), RoundD(km, 2));
    m_db.exec(q);
    std::optional<double> amount;
    if (q.next())
        amount = num(q, 0);
    q.finish();
    return amount;
}

std::optional<double> TariffStore::positionAmount(int tariffId, const QString &searchValue)
{
    // A value equal as written is also equal without spaces, so the one comparison covers both
    // and is answered by the index that holds the value without spaces.
    QSqlQuery &q = prepared(m_db, m_position, QStringLiteral(
        "select ttp_bedrag from tarieventussenposities"
        " where ttp_bta_id = :id and replace(ttp_zoekwaarde, ' ', '') = :bare"
        " order by ttp_zoekwaarde, ttp_id") + m_db.dialect().limit(1));
    q.bindValue(QStringLiteral(":id"), tariffId);
    q.bindValue(QStringLiteral(":bare"), QString(searchValue).remove(QLatin1Char(' ')));
    m_db.exec(q);
    std::optional<double> amount;
    if (q.next())
        amount = num(q, 0);
    q.finish();
    return amount;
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
