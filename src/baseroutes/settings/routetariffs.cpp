#include "routetariffs.h"

#include "../routes/routestore.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace baseroutes {

QList<TariffRoute> tariffRoutes(platform::Db &db, int company)
{
    QList<TariffRoute> out;
    QSqlQuery q = db.exec(QStringLiteral("select roo_id, roo_omschrijving, roo_stalling, roo_ntr_einde, roo_tarief, roo_tarief_bedrijf,"
                                         " roo_pla_alarm_soort, t1.bta_omschrijving, t2.bta_omschrijving from roosters"
                                         " inner join bedrijfstarieven t1 on t1.bta_id = roo_tarief"
                                         " inner join bedrijfstarieven t2 on t2.bta_id = roo_tarief_bedrijf"
                                         " where roo_xmltag = :c order by roo_omschrijving, roo_id"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                    q.value(5).toInt(), q.value(6).toInt(), q.value(7).toString(), q.value(8).toString()});
    return out;
}

void saveTariffRoute(platform::Db &db, int company, const TariffRoute &r)
{
    platform::Transaction tx(db);
    if (db.exec(QStringLiteral("update roosters set roo_stalling = :s, roo_ntr_einde = :e, roo_tarief = :t, roo_tarief_bedrijf = :b,"
                               " roo_pla_alarm_soort = :a where roo_id = :r and roo_xmltag = :c"),
                {{QStringLiteral(":s"), r.roo_stalling}, {QStringLiteral(":e"), r.roo_ntr_einde},
                 {QStringLiteral(":t"), r.roo_tarief}, {QStringLiteral(":b"), r.roo_tarief_bedrijf},
                 {QStringLiteral(":a"), r.roo_pla_alarm_soort}, {QStringLiteral(":r"), r.roo_id}, {QStringLiteral(":c"), company}})
            .numRowsAffected()
        == 1)
        markRouteChanged(db, company, r.roo_id);
    tx.commit();
}

const QStringList &startMenuItems()
{
    static const QStringList items = {
        QStringLiteral("Standaard adres bedrijf"), QStringLiteral("Stalling van de wagen"),
        QStringLiteral("Huisadres van de chauffeur"), QStringLiteral("Geen vertrekplaats gewenst"),
        QStringLiteral("Eindpunt andere route"),   QStringLiteral("Startpunt andere route"),
        QStringLiteral("Woning of dagbesteding"),  QStringLiteral("Vast adres"),
    };
    return items;
}

const QStringList &endMenuItems()
{
    static const QStringList items = {QStringLiteral("Standaard adres bedrijf"), QStringLiteral("Stalling van de wagen"),
                                      QStringLiteral("Huisadres van de chauffeur"), QStringLiteral("Geen eindplaats gewenst"),
                                      QStringLiteral("Vast adres")};
    return items;
}

const QStringList &alarmMenuItems()
{
    static const QStringList items = {
        QStringLiteral("Pop-up bericht tonen"),         QStringLiteral("SMS verzenden naar chauffeur"),
        QStringLiteral("Automatich toewijzen"),         QStringLiteral("Toewijzen en bestemmen"),
        QStringLiteral("Toewijzen / dienst openhouden"), QStringLiteral("Toewijzen / pauze plaatsen"),
        QStringLiteral("Toewijzen / einde dienst"),     QStringLiteral("Toewijzen / beschikbaar thuis"),
    };
    return items;
}

const QStringList &alarmListItems()
{
    static const QStringList items = [] {
        QStringList l = alarmMenuItems();
        l[2] = QStringLiteral("Automatisch toewijzen");
        return l;
    }();
    return items;
}

QString listText(const QStringList &items, int code) { return code >= 0 && code < items.size() ? items.at(code) : QString(); }

QList<std::pair<QString, int>> activeTariffs(platform::Db &db, int company)
{
    QList<std::pair<QString, int>> out;
    QSqlQuery q = db.exec(QStringLiteral("select bta_omschrijving, bta_id from bedrijfstarieven where bta_actief = 1"
                                         " and bta_bdr_id = :c order by bta_omschrijving, bta_id"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toInt()});
    return out;
}

} // namespace baseroutes
