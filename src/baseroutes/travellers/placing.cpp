#include "placing.h"

#include "../routes/routestore.h"
#include "../weekdays.h"

#include <intake/services.h>

#include <platform/db.h>

namespace baseroutes {

namespace {
QString w(const char *text) { return QString::fromUtf8(text); }
} // namespace

const TravellerSearch kTravellerSearches[10] = {
    {"Zoeken op naam", "rei_naam", "Voer de naam in"},
    {"Zoeken op nummer", "rei_kavri", "Voer het Kavri debiteurnummer in"},
    {"Zoeken op referentie", "rei_id", "Voer de referentiesleutel in"},
    {"Zoeken op BSN nummer", "rei_bsn", "Voer het BSN nummer in"},
    {"Zoeken op geboortedatum", "rei_gebdatum", "Voer de geboortedatum in"},
    {"Zoeken op bedrijfsnaam", "rei_bedrijfsnaam", "Voer de bedrijfsnaam in"},
    {"Zoeken op zoekcode", "rei_zoekcode", "Voer de zoekcode in"},
    {"Zoeken op aanhefnaam", "rei_aanhefnaam", "Voer de aanhefnaam in"},
    {"Zoeken op ziekenfondsnummer", "rei_zf_nummer", "Voer het zorgverlenersnummer in"},
    {"Zoeken op extern nummer", "rei_extern", "Voer het extern nummer in"},
};

platform::RecordSet placeableTravellers(platform::Db &db, int company, const PlacingFilter &filter)
{
    QString sql = w("select rei_id, rei_zoeknaam, adr_stad, adr_straat, adr_huisnummer, adr_telefoon from reizigers"
                    " inner join vervoersvormenperdebiteur on vpd_rei_id = rei_id"
                    " inner join adressen on adr_id = rei_primair"
                    " inner join constanten on con_groepsvervoer = vpd_vor_id and con_bdr_id = :c"
                    " where rei_bdr_id = :c and rei_actief = 1 and vpd_combineren = 1 and vpd_actief = 1");
    QVariantMap binds{{w(":c"), company}};
    if (filter.payingAgency != 0) {
        sql += w(" and rei_betalende = :bet");
        binds.insert(w(":bet"), filter.payingAgency);
    } else {
        if (filter.subcentral > 0) {
            sql += w(" and rei_subcentrale = :sub");
            binds.insert(w(":sub"), filter.subcentral);
        }
        if (!filter.letter.isEmpty()) {
            sql += w(" and rei_filter = :letter");
            binds.insert(w(":letter"), filter.letter);
        }
    }
    return platform::readRecords(db, sql + w(" order by rei_naam, rei_id"), binds);
}

QList<QPair<QString, int>> payingAgencies(platform::Db &db, int company)
{
    QList<QPair<QString, int>> out;
    QSqlQuery q = db.exec(w("select rei_id, rei_zoeknaam from reizigers inner join adressen on adr_id = rei_primair"
                            " where rei_bdr_id = :c and rei_actief = 1 and rei_id in"
                            " (select rei_betalende from reizigers where rei_bdr_id = :c and rei_actief = 1)"
                            " order by rei_naam, rei_id"),
                          {{w(":c"), company}});
    while (q.next())
        out.append({q.value(1).toString(), q.value(0).toInt()});
    return out;
}

QList<QPair<QString, int>> searchTravellers(platform::Db &db, int company, const TravellerSearch &search)
{
    // The column comes from the fixed table above, never from input.
    QList<QPair<QString, int>> out;
    const QString column = QString::fromUtf8(search.column);
    // The search on name offers the active travellers with a main address and group transport;
    // the others every traveller of the company.
    const QString scope = column == w("rei_naam")
                              ? w(" inner join adressen on adr_id = rei_primair where rei_bdr_id = :c and rei_actief = 1"
                                  " and exists (select 1 from vervoersvormenperdebiteur where vpd_rei_id = rei_id"
                                  " and vpd_actief = 1 and vpd_vor_id = 'S')")
                              : w(" where rei_bdr_id = :c");
    QSqlQuery q = db.exec(w("select rei_id, ") + column + w(" from reizigers") + scope + w(" order by ") + column + w(", rei_id"),
                          {{w(":c"), company}});
    while (q.next()) {
        const QVariant v = q.value(1);
        const QString text = column == w("rei_gebdatum") ? v.toDateTime().toString(w("dd-MM-yyyy")) : v.toString();
        out.append({text, q.value(0).toInt()});
    }
    return out;
}

QString placeQuestion(const QString &rooOmschrijving)
{
    return w("Geselecteerde reizigers op nemen in ") + rooOmschrijving + w("?");
}

int placeTravellers(platform::Db &db, int company, int rooId, const QList<int> &travellers)
{
    QStringList columns{w("ver_xmltag"), w("ver_rei_id"), w("ver_roo_id"), w("ver_tar_id"), w("ver_actief"),
                        w("ver_afwijking"), w("ver_start"), w("ver_einde"), w("ver_opteltijd"), w("ver_tekst")};
    QStringList values{w(":c"), w(":rei"), w("roo_id"), w("roo_tarief"), w("0"), w("1"), w(":start"), w(":einde"),
                       w(":optel"), w(":tekst")};
    for (int d = 0; d < kWeekdays; ++d) {
        columns << travellerColumn(d) << travellerColumn(d, "_tijd") << travellerColumn(d, "_adres")
                << travellerColumn(d, "_locatie") << travellerColumn(d, "_pos") << travellerColumn(d, "_pos_uit");
        values << routeFlag(d) << routeTime(d) << w(":primair") << w("roo_sch_id") << w("0") << w("0");
    }
    const QString insert = w("insert into vervoer (") + columns.join(w(", ")) + w(") select ") + values.join(w(", "))
                           + w(" from roosters where roo_id = :r and roo_xmltag = :c and not exists (select 1 from vervoer"
                               " where ver_rei_id = :rei and ver_roo_id = :r)");
    const QDate today = QDate::currentDate();
    platform::Transaction tx(db);
    int made = 0;
    for (const int rei : travellers) {
        QSqlQuery t = db.exec(w("select rei_primair, coalesce(rei_opteltijd, 0) + coalesce(rei_afteltijd, 0) from reizigers"
                                " inner join adressen on adr_id = rei_primair where rei_id = :rei and rei_bdr_id = :c"),
                              {{w(":rei"), rei}, {w(":c"), company}});
        if (!t.next())
            continue;
        const int primary = t.value(0).toInt();
        const int boarding = t.value(1).toInt();
        QSqlQuery q = db.exec(insert, {{w(":c"), company}, {w(":rei"), rei}, {w(":r"), rooId},
                                       {w(":start"), QDateTime(today, QTime(0, 0))},
                                       {w(":einde"), QDateTime(today.addDays(365), QTime(0, 0))}, {w(":optel"), boarding},
                                       {w(":tekst"), intake::CheckKenmerkenPerReiziger(db, rei)}, {w(":primair"), primary}});
        made += q.numRowsAffected() == 1 ? 1 : 0;
    }
    if (made > 0)
        markRouteChanged(db, company, rooId);
    tx.commit();
    return made;
}

} // namespace baseroutes
