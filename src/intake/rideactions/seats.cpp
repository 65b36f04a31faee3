#include "seats.h"

#include "../address/addressrules.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace intake {

QList<Seat> seatsOf(platform::Db &db, const QString &tempKey)
{
    // A traveller whose home address was never entered is on the ride all the same: the search
    // offers him, so the list shows and counts him.
    QList<Seat> seats;
    QSqlQuery q = db.exec(QStringLiteral(
        "select zit_id, zit_rei_id, zit_opmerking, rei_zoeknaam, rei_rolstoel, adr_straat, adr_huisnummer,"
        " adr_toevoeging, adr_stad, adr_postcode"
        " from zitplaatsen inner join reizigers on rei_id = zit_rei_id left join adressen on adr_id = rei_primair"
        " where zit_temp = :key order by rei_zoeknaam, zit_id"),
        {{QStringLiteral(":key"), tempKey}});
    while (q.next()) {
        Seat s;
        s.zit_id = q.value(0).toInt();
        s.zit_rei_id = q.value(1).toInt();
        s.zit_opmerking = q.value(2).toString();
        s.rei_zoeknaam = q.value(3).toString();
        s.rei_rolstoel = q.value(4).toInt();
        s.adr_straat = q.value(5).toString();
        s.adr_huisnummer = q.value(6).toString();
        s.adr_toevoeging = q.value(7).toString();
        s.adr_stad = q.value(8).toString();
        s.adr_postcode = q.value(9).toString();
        seats << s;
    }
    return seats;
}

int addSeat(platform::Db &db, const QString &tempKey, int debtor)
{
    return int(db.insert(QStringLiteral("insert into zitplaatsen (zit_rei_id, zit_temp) values (:debtor, :key)"
                                        " returning zit_id"),
                         {{QStringLiteral(":debtor"), debtor}, {QStringLiteral(":key"), tempKey}}));
}

void deleteSeat(platform::Db &db, int seatId)
{
    db.exec(QStringLiteral("delete from zitplaatsen where zit_id = :id"), {{QStringLiteral(":id"), seatId}});
}

void setSeatRemark(platform::Db &db, int seatId, const QString &remark)
{
    db.exec(QStringLiteral("update zitplaatsen set zit_opmerking = :remark where zit_id = :id"),
            {{QStringLiteral(":remark"), remark.left(50)}, {QStringLiteral(":id"), seatId}});
}

void markSeatRide(RideValues &ride, bool hasSeats)
{
    put(ride, "pla_zitplaats", hasSeats ? 1 : 0);
    if (hasSeats)
        put(ride, "pla_rolstoel", 0);
}

void applySeats(RideValues &ride, const QList<Seat> &seats)
{
    int walkers = 0, rollers = 0;
    QStringList lines;
    for (const Seat &s : seats) {
        if (s.rei_rolstoel == 1) {
            ++rollers;
            put(ride, "pla_rolstoel", 1);
        } else {
            ++walkers;
        }
        lines << s.rei_zoeknaam;
        if (!s.adr_straat.isEmpty() || !s.adr_stad.isEmpty()) {
            lines << s.adr_straat + QLatin1Char(' ') + s.adr_huisnummer + QLatin1Char(' ') + s.adr_toevoeging;
            lines << s.adr_stad + QLatin1Char(' ') + s.adr_postcode;
        }
        if (!s.zit_opmerking.isEmpty())
            lines << QStringLiteral("* ") + s.zit_opmerking;
        lines << QString();
    }
    put(ride, "pla_lopers", walkers);
    put(ride, "pla_rollers", rollers);
    put(ride, "pla_tekst", lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

QList<SeatSearch> seatSearches()
{
    return {{QStringLiteral("Zoeken op naam"), QStringLiteral("rei_naam"), QStringLiteral("Voer de naam in")},
            {QStringLiteral("Zoeken op nummer"), QStringLiteral("rei_kavri"),
             QStringLiteral("Voer het Kavri debiteurnummer in")},
            {QStringLiteral("Zoeken op referentie"), QStringLiteral("rei_id"),
             QStringLiteral("Voer de referentiesleutel in")},
            {QStringLiteral("Zoeken op BSN nummer"), QStringLiteral("rei_bsn"), QStringLiteral("Voer het BSN nummer in")},
            {QStringLiteral("Zoeken op geboortedatum"), QStringLiteral("rei_gebdatum"),
             QStringLiteral("Voer de geboortedatum in")},
            {QStringLiteral("Zoeken op bedrijfsnaam"), QStringLiteral("rei_bedrijfsnaam"),
             QStringLiteral("Voer de bedrijfsnaam in")},
            {QStringLiteral("Zoeken op zoekcode"), QStringLiteral("rei_zoekcode"), QStringLiteral("Voer de zoekcode in")},
            {QStringLiteral("Zoeken op aanhefnaam"), QStringLiteral("rei_aanhefnaam"),
             QStringLiteral("Voer de aanhefnaam in")},
            {QStringLiteral("Zoeken op ziekenfondsnummer"), QStringLiteral("rei_zf_nummer"),
             QStringLiteral("Voer het zorgverlenersnummer in")},
            {QStringLiteral("Zoeken op extern nummer"), QStringLiteral("rei_extern"),
             QStringLiteral("Voer het extern nummer in")}};
}

QList<SeatCandidate> seatCandidates(platform::Db &db, int company, const SeatSearch &search, const QString &typed)
{
    // The column comes from the fixed list above, never from the user.
    bool known = false;
    for (const SeatSearch &s : seatSearches())
        known = known || s.column == search.column;
    Q_ASSERT(known);
    if (!known)
        return {};
    const QString name = search.caption == QLatin1String("Zoeken op naam") ? QStringLiteral("rei_aanhefnaam")
                                                                            : QStringLiteral("rei_naam");
    const QString valueText = db.engine() == platform::Engine::PostgreSQL
                                  ? QStringLiteral("cast(%1 as text)").arg(search.column)
                                  : QStringLiteral("cast(%1 as varchar)").arg(search.column);
    QSqlQuery q = db.exec(
        QStringLiteral("select rei_id, %1, adr_zoeker, rei_kavri, %2 as zoekwaarde from reizigers"
                       " left join adressen on adr_id = rei_primair"
                       " where rei_actief = 1 and rei_bdr_id = :company and %3 order by reizigers.%4, reizigers.rei_id")
            .arg(name, valueText,
                 likeClause(QStringLiteral("coalesce(%1, '')").arg(valueText), QStringLiteral(":typed")),
                 search.column),
        {{QStringLiteral(":company"), company}, {QStringLiteral(":typed"), platform::likeContains(typed)}});
    QList<SeatCandidate> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().left(50), q.value(2).toString().left(50),
                    q.value(3).toString(), q.value(4).toString()});
    return out;
}

} // namespace intake
