#include "candidates.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace dispatch::planningroutes {

namespace {

QString orderBy(SortBy sort)
{
    switch (sort) {
    case SortBy::PickupPostcode: return QStringLiteral(" order by pla_ophpostcode, pla_datumtijd, pla_id");
    case SortBy::DestinationPostcode: return QStringLiteral(" order by pla_bestpostcode, pla_datumtijd, pla_id");
    case SortBy::PickupCity: return QStringLiteral(" order by pla_ophstad, pla_datumtijd, pla_id");
    case SortBy::DestinationCity: return QStringLiteral(" order by pla_beststad, pla_datumtijd, pla_id");
    case SortBy::Moment: break;
    }
    return QStringLiteral(" order by pla_datumtijd, pla_id");
}

const QString kColumns = QStringLiteral(
    "select pla_id, pla_route, pla_planning_kavri, pla_datumtijd, pla_ophstraat, pla_ophnummer, pla_ophstad,"
    " pla_besstraat, pla_bestnummer, pla_beststad, pla_is_materiaal, pla_soortvervoer, pla_lopers, pla_rollers,"
    " pla_naam_reiziger, pla_opmerking from planning");

QList<Candidate> read(platform::Db &db, const QString &sql, const QVariantMap &binds)
{
    QList<Candidate> rows;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        Candidate c;
        c.pla_id = q.value(0).toInt();
        c.pla_route = q.value(1).toInt();
        c.pla_planning_kavri = q.value(2).toInt();
        c.pla_datumtijd = q.value(3).toDateTime();
        c.pla_ophstraat = QStringList{q.value(4).toString(), q.value(5).toString(), q.value(6).toString()}.join(u' ').left(50);
        c.pla_besstraat = QStringList{q.value(7).toString(), q.value(8).toString(), q.value(9).toString()}.join(u' ').left(50);
        c.pla_soortvervoer = q.value(10).toInt() == 1 ? QStringLiteral("M") : q.value(11).toString().left(1);
        c.pla_lopers = q.value(12).toInt();
        c.pla_rollers = q.value(13).toInt();
        c.pla_naam_reiziger = q.value(14).toString();
        c.pla_opmerking = q.value(15).toString();
        rows << c;
    }
    return rows;
}

} // namespace

QList<Candidate> composeCandidates(platform::Db &db, int company, const QDate &day, const std::optional<QString> &form,
                                   SortBy sort)
{
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":from"), day.startOfDay()},
                      {QStringLiteral(":to"), day.addDays(1).startOfDay()}};
    QString sql = kColumns + QStringLiteral(" where pla_status = 'W' and pla_van < 1 and pla_route = 0 and pla_combineren = 1"
                                            " and pla_soortrit = 'S' and pla_datumtijd >= :from and pla_datumtijd < :to"
                                            " and pla_bdr_id = :c");
    if (form) {
        sql += QStringLiteral(" and pla_soortvervoer = :form");
        binds.insert(QStringLiteral(":form"), *form);
    }
    return read(db, sql + orderBy(sort), binds);
}

QList<Candidate> routeHeadsNear(platform::Db &db, int company, const QDateTime &moment, int vehicle,
                                const std::optional<QString> &form, SortBy sort)
{
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":from"), moment.addSecs(-60 * 60)},
                      {QStringLiteral(":to"), moment.addSecs(480 * 60)}};
    QString sql = kColumns + QStringLiteral(" where pla_status = 'W' and pla_van = 1 and pla_route > 0 and pla_soortrit = 'S'"
                                            " and pla_datumtijd between :from and :to and pla_bdr_id = :c");
    if (vehicle > 0) {
        sql += QStringLiteral(" and pla_planning = :w");
        binds.insert(QStringLiteral(":w"), vehicle);
    }
    if (form) {
        sql += QStringLiteral(" and pla_soortvervoer = :form");
        binds.insert(QStringLiteral(":form"), *form);
    }
    return read(db, sql + orderBy(sort), binds);
}

void ComposeList::toggle(int row)
{
    if (row < 0 || row >= rows.size())
        return;
    Candidate &c = rows[row];
    c.pla_actief = !c.pla_actief;
    if (!c.pla_actief && c.start) {
        c.start = false;
        isgestart = false;
    }
}

void ComposeList::selectAll(bool on)
{
    for (Candidate &c : rows)
        c.pla_actief = on;
}

void ComposeList::markStart(int row)
{
    if (row < 0 || row >= rows.size())
        return;
    Candidate &c = rows[row];
    if (c.start) {
        c.start = false;
        isgestart = false;
    } else if (!isgestart) {
        c.start = true;
        c.pla_actief = true;
        isgestart = true;
    }
}

ComposeList::Composition ComposeList::composition() const
{
    Composition result;
    for (const Candidate &c : rows)
        if (c.start && c.pla_actief)
            result.head = c.pla_id;
    // A start ride whose selection was switched off heads nothing: the user marks one again.
    if (result.head == 0)
        return {.refusal = kNoStartRideText};
    for (const Candidate &c : rows)
        if (c.pla_actief && c.pla_id != result.head)
            result.members << c.pla_id;
    return result;
}

namespace {

QString joined(const QSqlQuery &q, int from)
{
    QStringList parts;
    for (int i = from; i < from + 4; ++i)
        parts << q.value(i).toString();
    return parts.join(u' ').left(100);
}

QList<RouteInfoRow> readInfo(platform::Db &db, const QString &where, const QVariantMap &binds)
{
    QList<RouteInfoRow> rows;
    QSqlQuery q = db.exec(QStringLiteral(
                              "select pla_id, pla_route, pla_van, pla_naar, pla_planning, pla_planning_kavri,"
                              " pla_planning_chauffeur, pla_datumtijd, pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophstad,"
                              " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_beststad, pla_naam_reiziger, pla_lopers,"
                              " pla_rollers, pla_is_materiaal, pla_soortvervoer, wag_type, wag_zoeker, wag_vertrekstraat,"
                              " wag_vertrekstad, chf_zoeknaam, chf_werktelefoon, adr_telefoon, adr_gsm, wag_lopers, wag_rollers"
                              " from planning left join wagens on wag_id = pla_planning"
                              " left join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_actief = 1 and chf_bdr_id = pla_bdr_id"
                              " left join reizigers on rei_id = pla_reiziger left join adressen on adr_id = rei_primair")
                              + where,
                          binds);
    while (q.next()) {
        RouteInfoRow r;
        r.pla_id = q.value(0).toInt();
        r.pla_route = q.value(1).toInt();
        r.pla_van = q.value(2).toInt();
        r.pla_naar = q.value(3).toInt();
        r.pla_planning = q.value(4).toInt();
        r.pla_planning_kavri = q.value(5).toInt();
        r.pla_planning_chauffeur = q.value(6).toInt();
        r.pla_datumtijd = q.value(7).toDateTime();
        r.FakeOphaaladres = joined(q, 8);
        r.FakeBestemming = joined(q, 12);
        r.pla_naam_reiziger = q.value(16).toString();
        r.pla_lopers = q.value(17).toInt();
        r.pla_rollers = q.value(18).toInt();
        r.pla_soortvervoer = q.value(19).toInt() == 1 ? QStringLiteral("M") : q.value(20).toString();
        r.wag_type = q.value(21).toString();
        r.wag_zoeker = q.value(22).toString();
        r.wag_vertrekstraat = q.value(23).toString();
        r.wag_vertrekstad = q.value(24).toString();
        r.chf_zoeknaam = q.value(25).toString();
        r.chf_werktelefoon = q.value(26).toString();
        r.adr_telefoon = q.value(27).toString();
        r.adr_gsm = q.value(28).toString();
        r.wag_lopers = q.value(29).toInt();
        r.wag_rollers = q.value(30).toInt();
        rows << r;
    }
    return rows;
}

} // namespace

QList<RouteInfoRow> routeInfoRows(platform::Db &db, int company, int route)
{
    return readInfo(db, QStringLiteral(" where pla_route = :n and pla_bdr_id = :c order by pla_route, pla_van, pla_naar, pla_id"),
                    {{QStringLiteral(":n"), route}, {QStringLiteral(":c"), company}});
}

QList<RouteInfoRow> addableRides(platform::Db &db, int company, const QDateTime &maxDatum)
{
    // The active company's rides only, where the list of old offered every company's.
    return readInfo(db,
                    QStringLiteral(" where pla_route = 0 and pla_combineren = 1 and pla_soortrit = 'S' and pla_status = 'W'"
                                   " and pla_datum < :d and pla_bdr_id = :c order by pla_datumtijd, pla_id"),
                    {{QStringLiteral(":d"), maxDatum.date().addDays(2).startOfDay()}, {QStringLiteral(":c"), company}});
}

} // namespace dispatch::planningroutes
