// The look-ups of the intake's tables that other parts of the program list.
#include "services.h"


#include <platform/db.h>

#include <QSqlQuery>

namespace intake {

QList<platform::LookupItem> companyTariffs(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select bta_id, bta_omschrijving from bedrijfstarieven"
                                               " where bta_bdr_id = :company order by bta_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> activeCities(platform::Db &db)
{
    return platform::readLookup(
        db, QStringLiteral("select ste_stad, ste_stad from steden where ste_actief = 1 order by ste_stad"));
}

std::optional<ActiveCity> activeCityByPostcode(platform::Db &db, const QString &postcode)
{
    QSqlQuery q = db.exec(QStringLiteral("select ste_postcode, ste_stad, ste_land from steden where ste_actief = 1 and ")
                              + db.dialect().ciEquals(QStringLiteral("ste_postcode"), QStringLiteral(":postcode"))
                              + QStringLiteral(" order by ste_id"),
                          {{QStringLiteral(":postcode"), postcode.toUpper()}});
    if (!q.next())
        return std::nullopt;
    return ActiveCity{q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed()};
}

QList<platform::LookupItem> countries(platform::Db &db)
{
    return platform::readLookup(
        db, QStringLiteral("select lan_alpha2, lan_omschrijving from landen order by lan_omschrijving"));
}

QList<platform::LookupItem> transportForms(platform::Db &db)
{
    return platform::readLookup(
        db, QStringLiteral("select vor_id, vor_omschrijving from vervoersvormen order by vor_omschrijving"));
}

QList<platform::LookupItem> activeStations(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select nss_code, nss_omschrijving from stations where nss_actief = 1"
                                               " and nss_bdr_id = :company order by nss_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

QList<StreetSegment> streetsInCity(platform::Db &db, const QString &city)
{
    QSqlQuery q = db.exec(QStringLiteral("select str_straatnaam, str_wijkcode, str_lettercombinatie, str_plaatsnaam,"
                                         " str_huisnr_van, str_huisnr_tm from straten where ")
                              + db.dialect().ciEquals(QStringLiteral("str_plaatsnaam"), QStringLiteral(":city"))
                              + QStringLiteral(" order by str_straatnaam, str_id"),
                          {{QStringLiteral(":city"), city}});
    QList<StreetSegment> segments;
    while (q.next())
        segments.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toInt(), q.value(5).toInt()});
    return segments;
}

} // namespace intake
