#include "freight.h"

#include "rideactions.h"
#include "../services.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace intake {

namespace {

const QString kRide = QStringLiteral(":ride");

} // namespace

FreightLine newFreightLine(int rideId)
{
    FreightLine line;
    line.plk_pla_id = rideId;
    return line;
}

void chooseKind(FreightLine &line, const PalletKind &kind)
{
    line.plk_pal_id = kind.pal_id;
    line.plk_lengte = kind.pal_lengte;
    line.plk_breedte = kind.pal_breedte;
    line.plk_hoogte = kind.pal_hoogte;
    line.pal_omschrijving = kind.pal_omschrijving;
}

int freightVolume(const FreightLine &line)
{
    return line.plk_lengte * line.plk_breedte * line.plk_hoogte * line.plk_aantal;
}

QList<PalletKind> activePalletKinds(platform::Db &db)
{
    QList<PalletKind> kinds;
    QSqlQuery q = db.exec(QStringLiteral("select pal_id, pal_omschrijving, pal_lengte, pal_breedte, pal_hoogte"
                                         " from palletsoorten where pal_actief = 1 order by pal_omschrijving"));
    while (q.next())
        kinds.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                      q.value(4).toInt()});
    return kinds;
}

QList<FreightLine> freightLines(platform::Db &db, int rideId)
{
    QList<FreightLine> lines;
    QSqlQuery q = db.exec(QStringLiteral(
        "select plk_id, plk_pla_id, plk_pal_id, plk_lengte, plk_breedte, plk_hoogte, plk_aantal, plk_laadklep,"
        " plk_kubiek, plk_tarief, plk_opmerking, plk_gewicht, pal_omschrijving"
        " from planningkoerier left join palletsoorten on pal_id = plk_pal_id"
        " where plk_pla_id = :ride order by plk_pal_id, plk_id"),
        {{kRide, rideId}});
    while (q.next()) {
        FreightLine l;
        l.plk_id = q.value(0).toInt();
        l.plk_pla_id = q.value(1).toInt();
        l.plk_pal_id = q.value(2).toInt();
        l.plk_lengte = q.value(3).toInt();
        l.plk_breedte = q.value(4).toInt();
        l.plk_hoogte = q.value(5).toInt();
        l.plk_aantal = q.value(6).toInt();
        l.plk_laadklep = q.value(7).toInt();
        l.plk_kubiek = q.value(8).toInt();
        l.plk_tarief = q.value(9).toInt();
        l.plk_opmerking = q.value(10).toString();
        l.plk_gewicht = q.value(11).toDouble();
        l.pal_omschrijving = q.value(12).toString();
        lines << l;
    }
    return lines;
}

void saveFreightLine(platform::Db &db, FreightLine &line)
{
    line.plk_kubiek = freightVolume(line);
    const QVariantMap binds{{kRide, line.plk_pla_id},
                            {QStringLiteral(":kind"), line.plk_pal_id},
                            {QStringLiteral(":l"), line.plk_lengte},
                            {QStringLiteral(":b"), line.plk_breedte},
                            {QStringLiteral(":h"), line.plk_hoogte},
                            {QStringLiteral(":n"), line.plk_aantal},
                            {QStringLiteral(":lift"), line.plk_laadklep},
                            {QStringLiteral(":volume"), line.plk_kubiek},
                            {QStringLiteral(":tariff"), line.plk_tarief},
                            {QStringLiteral(":remark"), line.plk_opmerking},
                            {QStringLiteral(":weight"), platform::roundMoney(line.plk_gewicht)}};
    if (line.plk_id == 0) {
        line.plk_id = int(db.insert(
            QStringLiteral("insert into planningkoerier (plk_pla_id, plk_pal_id, plk_lengte, plk_breedte, plk_hoogte,"
                           " plk_aantal, plk_laadklep, plk_kubiek, plk_tarief, plk_opmerking, plk_gewicht)"
                           " values (:ride, :kind, :l, :b, :h, :n, :lift, :volume, :tariff, :remark, :weight)"
                           " returning plk_id"),
            binds));
        return;
    }
    QVariantMap withId = binds;
    withId.insert(QStringLiteral(":id"), line.plk_id);
    db.exec(QStringLiteral("update planningkoerier set plk_pal_id = :kind, plk_lengte = :l, plk_breedte = :b,"
                           " plk_hoogte = :h, plk_aantal = :n, plk_laadklep = :lift, plk_kubiek = :volume,"
                           " plk_tarief = :tariff, plk_opmerking = :remark, plk_gewicht = :weight"
                           " where plk_id = :id and plk_pla_id = :ride"),
            withId);
}

void deleteFreightLine(platform::Db &db, int lineId)
{
    db.exec(QStringLiteral("delete from planningkoerier where plk_id = :id"), {{QStringLiteral(":id"), lineId}});
}

QString splitKey(const QDateTime &now, int rideId)
{
    return now.toString(QStringLiteral("ddMMyyyyhhmm")) + QString::number(now.date().month())
           + QString::number(now.time().second()) + QString::number(rideId);
}

QString splitQuestion(int rideId)
{
    return QStringLiteral("Rit %1 via centraal magazijn splitsen?").arg(rideId);
}

SplitResult splitCourierOrder(platform::Db &db, const SplitInputs &in)
{
    SplitResult result;
    const auto ride = readRideColumns(
        db, in.company, in.rideId,
        {QStringLiteral("pla_ophstraat"), QStringLiteral("pla_ophnummer"), QStringLiteral("pla_ophnummertoe"),
         QStringLiteral("pla_ophpostcode"), QStringLiteral("pla_ophstad"), QStringLiteral("pla_oph_land"),
         QStringLiteral("pla_besstraat"), QStringLiteral("pla_bestnummer"), QStringLiteral("pla_bestnummertoe"),
         QStringLiteral("pla_bestpostcode"), QStringLiteral("pla_beststad"), QStringLiteral("pla_best_land"),
         QStringLiteral("pla_datumtijd_best_vanaf"), QStringLiteral("pla_datumtijd_best_tot"),
         QStringLiteral("pla_datumtijd_oph_vanaf"), QStringLiteral("pla_datumtijd_oph_tot"),
         QStringLiteral("pla_datum"), QStringLiteral("pla_tijdstip")});
    if (!ride) {
        result.refusal = QStringLiteral("Rit %1 werd niet gesplitst: de rit werd niet gevonden").arg(in.rideId);
        return result;
    }
    QSqlQuery c = db.exec(QStringLiteral("select bdr_straat, bdr_huisnummer, bdr_postcode, bdr_stad from bedrijven"
                                         " where bdr_id = :company"),
                          {{QStringLiteral(":company"), in.company}});
    if (!c.next()) {
        result.refusal = QStringLiteral("Rit %1 werd niet gesplitst: het bedrijfsadres werd niet gevonden").arg(in.rideId);
        return result;
    }
    const auto text = [&](const char *column) { return textOf(*ride, column); };
    const AddressParts pickup{text("pla_ophstraat"), text("pla_ophnummer"), text("pla_ophnummertoe"),
                              text("pla_ophpostcode"), text("pla_ophstad"), text("pla_oph_land")};
    const AddressParts destination{text("pla_besstraat"), text("pla_bestnummer"), text("pla_bestnummertoe"),
                                   text("pla_bestpostcode"), text("pla_beststad"), text("pla_best_land")};
    AddressParts warehouse{c.value(0).toString(), c.value(1).toString(), QString(), c.value(2).toString(),
                           c.value(3).toString(), destination.land};
    // A result still open holds its read of the database on SQLite: the write lock taken further on
    // would then be refused at once, without waiting, once another workstation wrote meanwhile.
    c.finish();
    const auto leg = [&](const AddressParts &from, const AddressParts &to) {
        return in.distance ? in.distance(from, to) : RoadLeg{};
    };
    const QString key = splitKey(in.now, in.rideId);
    const auto arrival = [](const QDateTime &date, const QDateTime &time, int minutes) {
        return QDateTime(date.date(), time.time()).addSecs(qint64(minutes) * 60);
    };

    platform::Transaction tx(db);
    const RoadLeg first = leg(pickup, warehouse);
    const QDateTime firstArrival = arrival(momentOf(*ride, "pla_datum"), momentOf(*ride, "pla_tijdstip"), first.minutes);
    updateRide(db, in.rideId,
               {{QStringLiteral("pla_besstraat"), warehouse.straat},
                {QStringLiteral("pla_bestnummer"), warehouse.nummer},
                {QStringLiteral("pla_bestnummertoe"), QString()},
                {QStringLiteral("pla_bestpostcode"), warehouse.postcode},
                {QStringLiteral("pla_beststad"), warehouse.stad},
                {QStringLiteral("pla_filter"), QStringLiteral("+")},
                {QStringLiteral("pla_km_map"), first.km},
                {QStringLiteral("pla_km_sqr"), first.km},
                {QStringLiteral("pla_minuten"), first.minutes},
                {QStringLiteral("pla_temp"), key},
                {QStringLiteral("pla_tijdstip_locatie"), firstArrival},
                {QStringLiteral("pla_aankomst"), firstArrival}});

    const int second = copyRide(db, in.rideId, in.company);
    if (second == 0) {
        result.refusal = QStringLiteral("Rit %1 werd niet gesplitst: de tweede rit kon niet gemaakt worden").arg(in.rideId);
        return result;
    }
    warehouse.land = pickup.land;
    const RoadLeg last = leg(warehouse, destination);
    // A delivery window that was never filled leaves the second leg on the order's own moment.
    const QDateTime windowStart = momentOf(*ride, "pla_datumtijd_best_vanaf");
    const QDateTime start = windowStart.isValid()
                                ? windowStart
                                : QDateTime(momentOf(*ride, "pla_datum").date(), momentOf(*ride, "pla_tijdstip").time());
    const QDateTime secondArrival = arrival(start, start, last.minutes);
    updateRide(db, second,
               {{QStringLiteral("pla_origin"), in.rideId},
                {QStringLiteral("pla_ophstraat"), warehouse.straat},
                {QStringLiteral("pla_ophnummer"), warehouse.nummer},
                {QStringLiteral("pla_ophnummertoe"), QString()},
                {QStringLiteral("pla_ophpostcode"), warehouse.postcode},
                {QStringLiteral("pla_ophstad"), warehouse.stad},
                {QStringLiteral("pla_besstraat"), destination.straat},
                {QStringLiteral("pla_bestnummer"), destination.nummer},
                {QStringLiteral("pla_bestnummertoe"), destination.toevoeging},
                {QStringLiteral("pla_bestpostcode"), destination.postcode},
                {QStringLiteral("pla_beststad"), destination.stad},
                {QStringLiteral("pla_datum"), start},
                {QStringLiteral("pla_tijdstip"), start},
                {QStringLiteral("pla_filter"), QStringLiteral("-")},
                {QStringLiteral("pla_datumtijd_best_vanaf"), ride->value(QStringLiteral("pla_datumtijd_best_vanaf"))},
                {QStringLiteral("pla_datumtijd_best_tot"), ride->value(QStringLiteral("pla_datumtijd_best_tot"))},
                {QStringLiteral("pla_datumtijd_oph_vanaf"), ride->value(QStringLiteral("pla_datumtijd_oph_vanaf"))},
                {QStringLiteral("pla_datumtijd_oph_tot"), ride->value(QStringLiteral("pla_datumtijd_oph_tot"))},
                {QStringLiteral("pla_km_map"), last.km},
                {QStringLiteral("pla_km_sqr"), last.km},
                {QStringLiteral("pla_minuten"), last.minutes},
                {QStringLiteral("pla_tijdstip_locatie"), secondArrival},
                {QStringLiteral("pla_aankomst"), secondArrival}});

    db.exec(QStringLiteral("insert into planningkoerier (plk_pla_id, plk_pal_id, plk_lengte, plk_breedte, plk_hoogte,"
                           " plk_aantal, plk_laadklep, plk_kubiek, plk_tarief, plk_opmerking, plk_gewicht)"
                           " select :second, plk_pal_id, plk_lengte, plk_breedte, plk_hoogte, plk_aantal,"
                           " plk_laadklep, plk_kubiek, plk_tarief, plk_opmerking, plk_gewicht"
                           " from planningkoerier where plk_pla_id = :ride order by plk_id"),
            {{QStringLiteral(":second"), second}, {kRide, in.rideId}});

    const int tariff = in.con_tarief_koerier >= 1 ? in.con_tarief_koerier : 0;
    updateRide(db, in.rideId,
               {{QStringLiteral("pla_bedrag"), 0},
                {QStringLiteral("pla_rc"), 0},
                {QStringLiteral("pla_tarief_bedrijf"), tariff},
                {QStringLiteral("pla_target"), second}});
    tx.commit();
    result.split = true;
    result.secondLeg = second;
    result.key = key;
    return result;
}

} // namespace intake
