#include "placerules.h"

#include "../weekdays.h"

#include <shell/host/ownerservices.h>
#include <shell/host/session.h>

#include <platform/db.h>

namespace baseroutes {

namespace {
using placetext::s;
QString text(const QVariantMap &row, const char *column) { return row.value(QLatin1String(column)).toString().trimmed(); }
platform::StoreRefusal refusal(const char *message, platform::MessageKind kind = platform::MessageKind::Warning)
{
    return {s(message), kind};
}
QDateTime placeDay(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
} // namespace

// ---- the postcode and house-number look-up ------------------------------------------------------

PlacePostcode parsePlacePostcode(const QString &postcode, const QString &houseNumber)
{
    const QString compact = postcode.toUpper().remove(QLatin1Char(' '));
    PlacePostcode p;
    p.digits = compact.left(4);
    p.letters = compact.mid(4, 2);
    QString digits;
    for (const QChar c : houseNumber.trimmed()) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    p.number = digits.toInt();
    return p;
}

std::optional<FoundAddress> lookupPlaceAddress(QWidget *parent, platform::Db &db, const PlacePostcode &key)
{
    const shell::OwnerServices &o = shell::owners();
    if (o.streetByPostcode)
        if (const std::optional<shell::StreetFound> street = o.streetByPostcode(db, key.digits, key.letters, key.number))
            return FoundAddress{key.postcode(), street->plaatsnaam, street->straatnaam};
    if (!shell::session().Zorvan.Online || !o.postcodeService)
        return std::nullopt;
    const shell::PostcodeAnswer answer =
        o.postcodeService(parent, key.digits + key.letters + QString::number(key.number), key.odd());
    if (!answer.found)
        return std::nullopt;
    return FoundAddress{key.postcode(), answer.gemeentenaam, answer.straatnaam};
}

// ---- locations and clients -----------------------------------------------------------------------

QVariantMap newLocationRow(int company)
{
    return {{s("sch_xmltag"), company}, {s("sch_kostenplaats"), 0}};
}

std::optional<platform::StoreRefusal> locationRefusal(const QVariantMap &row)
{
    if (row.value(s("sch_opd_id")).toInt() == 0)
        return refusal("Voer een geldige opdrachtgever in en probeer opnieuw");
    if (text(row, "sch_naam").isEmpty())
        return refusal("Voer een naam locatie in en probeer opnieuw");
    return std::nullopt;
}

std::optional<platform::StoreRefusal> clientRefusal(const QVariantMap &row)
{
    if (row.value(s("opd_rei_id")).toInt() == 0)
        return refusal("Selecteer een betalende instantie voor deze opdrachtgever");
    return std::nullopt;
}

platform::RecordSet travellersOfLocation(platform::Db &db, int company, int schId, int day)
{
    // The day's own location column decides, so a traveller who goes elsewhere on Tuesday is not
    // listed under Monday's school; an empty (0) column means the route's location.
    const QString flag = travellerColumn(day);
    const QString location = travellerColumn(day, "_locatie");
    return platform::readRecords(
        db,
        s("select rei_id, rei_zoeknaam, rei_kavri, adr_telefoon, adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode,"
          " adr_stad from reizigers inner join adressen on adr_id = rei_primair"
          " where rei_bdr_id = :bedrijf and rei_id in (select ver_rei_id from vervoer"
          " inner join roosters on roo_id = ver_roo_id where roo_xmltag = :bedrijf and ver_actief = 1 and ")
            + flag + s(" = 1 and (case when coalesce(") + location + s(", 0) = 0 then roo_sch_id else ") + location
            + s(" end) = :sch) order by rei_naam, rei_id"),
        {{s(":bedrijf"), company}, {s(":sch"), schId}});
}

// ---- holidays --------------------------------------------------------------------------------------

QVariantMap newHolidayRow(int company, int schId, const QDate &today)
{
    return {{s("vak_start"), placeDay(today)}, {s("vak_einde"), placeDay(today)}, {s("vak_xmltag"), company},
            {s("vak_actief"), 1}, {s("vak_omschrijving"), s("Schoolvakantie")}, {s("vak_sch_id"), schId}};
}

std::optional<platform::StoreRefusal> bulkHolidayRefusal(const QString &description, const QDate &start, const QDate &end)
{
    if (description.trimmed().isEmpty())
        return refusal("Voer een omschrijving in voor de vakantie periode");
    if (end < start)
        return refusal("Voer een geldige periode in voor de vakantie");
    return std::nullopt;
}

platform::RecordSet holidayClients(platform::Db &db, int company, const QString &filter)
{
    QString sql = s("select opd_id, opd_naam, opd_stad from opdrachtgevers where opd_actief = 1 and opd_bdr_id = :bedrijf");
    QVariantMap binds{{s(":bedrijf"), company}};
    if (!filter.trimmed().isEmpty()) {
        const platform::Dialect &d = db.dialect();
        sql += s(" and (") + d.ciLike(s("opd_naam"), s(":f")) + s(" or ") + d.ciLike(s("opd_stad"), s(":f")) + s(")");
        binds.insert(s(":f"), platform::likeContains(filter.trimmed()));
    }
    return platform::readRecords(db, sql + s(" order by opd_naam, opd_id"), binds);
}

platform::RecordSet holidayLocations(platform::Db &db, int company, int opdId, const QString &filter)
{
    // The client carries the company: a location is listed under its own client only.
    QString sql = s("select sch_id, sch_naam, sch_stad, sch_opd_id from locaties where sch_actief = 1 and sch_opd_id = :opd"
                    " and sch_opd_id in (select opd_id from opdrachtgevers where opd_bdr_id = :bedrijf)");
    QVariantMap binds{{s(":opd"), opdId}, {s(":bedrijf"), company}};
    if (!filter.trimmed().isEmpty()) {
        const platform::Dialect &d = db.dialect();
        sql += s(" and (") + d.ciLike(s("sch_naam"), s(":f")) + s(" or ") + d.ciLike(s("sch_stad"), s(":f")) + s(")");
        binds.insert(s(":f"), platform::likeContains(filter.trimmed()));
    }
    return platform::readRecords(db, sql + s(" order by sch_naam, sch_id"), binds);
}

int addHoliday(platform::Db &db, int company, int schId, const QString &description, const QDate &start, const QDate &end)
{
    return int(db.insert(s("insert into vakanties (vak_omschrijving, vak_start, vak_einde, vak_xmltag, vak_sch_id, vak_actief)"
                           " values (:o, :start, :einde, :bedrijf, :sch, 1) returning vak_id"),
                         {{s(":o"), description.left(50)}, {s(":start"), placeDay(start)}, {s(":einde"), placeDay(end)},
                          {s(":bedrijf"), company}, {s(":sch"), schId}}));
}

// ---- residences and day-care places ----------------------------------------------------------------

QVariantMap newPlaceRow(int company)
{
    QVariantMap row;
    for (const char *column : {"loc_locatiesoortid", "loc_straat", "loc_huisnummer", "loc_huisnummertoe", "loc_postcode",
                               "loc_stad", "loc_telefoon", "loc_latitude", "loc_longitude", "loc_omschrijving"})
        row.insert(QLatin1String(column), QString());
    row.insert(s("loc_actief"), 1);
    row.insert(s("loc_bdr_id"), company);
    row.insert(s("loc_land"), s("NL"));
    row.insert(s("loc_locatieid"), 0);
    row.insert(s("loc_kostenplaats"), 0);
    return row;
}

std::optional<platform::StoreRefusal> placeRefusal(const QVariantMap &row)
{
    if (text(row, "loc_omschrijving").isEmpty())
        return refusal("Voer geldige omschrijving in en probeer opnieuw");
    if (row.value(s("loc_locatieid")).toInt() == 0)
        return refusal("Voer een geldige locatie sleutel in en probeer opnieuw");
    if (text(row, "loc_straat").isEmpty())
        return refusal("Voer geldige straat in en probeer opnieuw");
    if (text(row, "loc_stad").isEmpty())
        return refusal("Voer geldige stad in en probeer opnieuw");
    if (text(row, "loc_locatiesoortid").isEmpty())
        return refusal("Voer geldige locatie soort in en probeer opnieuw");
    return std::nullopt;
}

QVariantMap newPlaceTimeRow(int locId)
{
    return {{s("wot_start"), 0}, {s("wot_einde"), 2359}, {s("wot_loc_id"), locId}};
}

QVariantMap newPlaceLinkRow(int reiId, const QDate &today)
{
    return {{s("wor_rei_id"), reiId}, {s("wor_start"), placeDay(today)}, {s("wor_einde"), placeDay(today.addDays(30))},
            {s("wor_actief"), 1}, {s("wor_loc_id"), 0}};
}

std::optional<platform::StoreRefusal> placeLinkRefusal(const QVariantMap &row)
{
    if (row.value(s("wor_loc_id")).toInt() == 0)
        return refusal("Voer een geldige locatie in en probeer opnieuw", platform::MessageKind::Information);
    return std::nullopt;
}

platform::RecordSet placesOfTraveller(platform::Db &db, int company, int reiId)
{
    return platform::readRecords(
        db,
        s("select wor_id, wor_rei_id, wor_loc_id, wor_start, wor_einde, wor_actief, loc_omschrijving, loc_straat,"
          " loc_huisnummer, loc_stad from woonhuizenreizigers inner join woonhuizen on loc_id = wor_loc_id"
          " where wor_rei_id = :rei and loc_bdr_id = :bedrijf order by loc_omschrijving, wor_id"),
        {{s(":rei"), reiId}, {s(":bedrijf"), company}});
}

QList<QPair<QVariant, QString>> placeChoices(platform::Db &db, int company)
{
    QList<QPair<QVariant, QString>> choices;
    QSqlQuery q = db.exec(s("select loc_id, loc_omschrijving, los_omschrijving from woonhuizen inner join locatiesoorten"
                            " on los_id = loc_locatiesoortid and los_bdr_id = loc_bdr_id where loc_bdr_id = :bedrijf"
                            " order by loc_omschrijving, loc_id"),
                          {{s(":bedrijf"), company}});
    while (q.next())
        choices.append({q.value(0).toInt(), q.value(1).toString() + s(" - ") + q.value(2).toString()});
    return choices;
}

} // namespace baseroutes
