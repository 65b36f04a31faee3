#include "ridesave.h"

#include "../address/addressrules.h"
#include "../ridestore.h"
#include "../services.h"

#include <shell/services.h>

#include <platform/db.h>

namespace intake {

namespace {

const QString kId = QStringLiteral(":id");

// The transaction log is part of the save: a log row that cannot be written undoes the save.
void logRide(int ride, int code, const QString &remark = {})
{
    if (!shell::host().LogTransactie(0, ride, 0, 0, code, remark))
        throw platform::DbError(platform::DbFailure::Other,
                                QStringLiteral("Transactielog van rit %1 niet geschreven").arg(ride));
}

void queueInternalAction(platform::Db &db, int ride, int action)
{
    if (action > 0)
        db.exec(QStringLiteral("insert into interneacties (iac_rit, iac_code) values (:ride, :code)"),
                {{QStringLiteral(":ride"), ride}, {QStringLiteral(":code"), action}});
}

void linkSeats(platform::Db &db, int ride, const QString &key)
{
    if (key.isEmpty())
        return;
    db.exec(QStringLiteral("update zitplaatsen set zit_pla_id = :ride where zit_temp = :key"),
            {{QStringLiteral(":ride"), ride}, {QStringLiteral(":key"), key}});
}

// Turns the entered ride into the way back: the return moment, pickup and destination
// exchanged, a key of its own.
RideValues returnRideValues(const RideValues &ride, platform::Db &db)
{
    RideValues r;
    const QDateTime moment(momentOf(ride, "pla_isretour_datum").date(), momentOf(ride, "pla_isretour_tijdstip").time());
    const qint64 minutes = qint64(intOf(ride, "pla_minuten")) * 60;
    put(r, "pla_datum", moment);
    put(r, "pla_tijdstip", moment);
    put(r, "pla_tijdstip_locatie", moment.addSecs(minutes));
    // The alarm follows the return ride's own moments, as the ride's own alarm does.
    const qint64 alarm = qint64(intOf(ride, "pla_alarm_minuten")) * 60;
    put(r, "pla_tijdstip_toewijzer",
        intOf(ride, "pla_alarm_trigger") == 1 ? moment.addSecs(minutes + alarm) : moment.addSecs(-alarm));
    const char *const pairs[][2] = {{"pla_ophstraat", "pla_besstraat"},   {"pla_ophnummer", "pla_bestnummer"},
                                    {"pla_ophnummertoe", "pla_bestnummertoe"}, {"pla_ophpostcode", "pla_bestpostcode"},
                                    {"pla_ophstad", "pla_beststad"},      {"pla_oph_land", "pla_best_land"},
                                    {"pla_oph_taxizone", "pla_bes_taxizone"}};
    for (const auto &pair : pairs) {
        put(r, pair[0], ride.value(QLatin1String(pair[1])));
        put(r, pair[1], ride.value(QLatin1String(pair[0])));
    }
    put(r, "pla_temp", unusedTempKey(db));
    put(r, "pla_kopie_ritten", 1);
    put(r, "pla_isretour", 0);
    return r;
}

} // namespace

std::optional<DuplicateBooking> findDuplicateBooking(platform::Db &db, int company, int debtor, const QDateTime &moment)
{
    // The traveller's waiting rides are few; SQLite, without statistics, would rather read all of
    // the company's rides before the moment (the lists' index), which grows with every ride taken.
    const QString table = db.engine() == platform::Engine::SQLite
                              ? QStringLiteral("planning indexed by planning_traveller_status")
                              : QStringLiteral("planning");
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_ophstraat, pla_besstraat, pla_datumtijd from %1"
                                         " where pla_status = 'W' and pla_bdr_id = :company and pla_reiziger = :debtor"
                                         " and :moment between pla_datumtijd and pla_tijdstip_locatie order by pla_id")
                                  .arg(table)
                              + db.dialect().limit(1),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":debtor"), debtor},
                           {QStringLiteral(":moment"), QDateTime(moment.date(), QTime(moment.time().hour(),
                                                                                      moment.time().minute(),
                                                                                      moment.time().second()))}});
    if (!q.next())
        return std::nullopt;
    DuplicateBooking d;
    d.pla_id = q.value(0).toInt();
    d.question = QStringLiteral("Er bestaat reeds een boeking voor deze klant met ritnummer %1 van %2 naar %3  om %4"
                                " uur, wenst u toch te boeken?")
                     .arg(QString::number(d.pla_id), q.value(1).toString().toLower(), q.value(2).toString().toLower(),
                          q.value(3).toDateTime().toString(QStringLiteral("hh:mm")));
    return d;
}

QStringList regionRefusals(platform::Db &db, int company, int tariffId, const QString &pickupPostcode,
                           const QString &destinationPostcode)
{
    const QVariant kind = db.scalar(QStringLiteral("select bta_soort from bedrijfstarieven where bta_id = :id"
                                                   " and bta_bdr_id = :company"),
                                    {{kId, tariffId}, {QStringLiteral(":company"), company}});
    if (kind.toInt() != 15)
        return {};
    QStringList refusals;
    for (const QString &postcode : {pickupPostcode, destinationPostcode}) {
        const QString digits = postcode.left(4);
        const QVariant found = db.scalar(QStringLiteral("select reg_id from regiotabel where reg_bta_id = :id"
                                                        " and reg_actief = 1 and reg_postcode = :postcode")
                                             + db.dialect().limit(1),
                                         {{kId, tariffId}, {QStringLiteral(":postcode"), digits}});
        if (!found.isValid())
            refusals << QStringLiteral("Ritaanvraag niet toegestaan of adres %1 buiten regio tarief").arg(digits);
    }
    return refusals;
}

std::optional<QString> postcodeFromStreets(platform::Db &db, const QString &street, const QString &number,
                                           const QString &city)
{
    bool ok = false;
    const int house = number.trimmed().toInt(&ok);
    if (!ok || house < 1 || street.trimmed().isEmpty() || city.trimmed().isEmpty())
        return std::nullopt;
    const platform::Dialect &d = db.dialect();
    QSqlQuery q = db.exec(QStringLiteral("select str_wijkcode, str_lettercombinatie from straten where %1 and %2 and %3"
                                         " order by %4")
                              .arg(segmentHoldsNumber(QStringLiteral(":house"), QStringLiteral(":series")),
                                   d.ciEquals(QStringLiteral("str_plaatsnaam"), QStringLiteral(":city")),
                                   d.ciEquals(QStringLiteral("str_straatnaam"), QStringLiteral(":street")), segmentOrder())
                              + d.limit(1),
                          {{QStringLiteral(":house"), house},
                           {QStringLiteral(":series"), houseNumberSeries(house)},
                           {QStringLiteral(":city"), city.trimmed()}, {QStringLiteral(":street"), street.trimmed()}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
}

QString unusedTempKey(platform::Db &db, const QString &prefix)
{
    // Two workstations taking a ride in the same second differ by the random part; a key that
    // a ride already holds is drawn again.
    for (;;) {
        const QString key = newTempKey(prefix);
        if (!db.scalar(QStringLiteral("select pla_id from planning where pla_temp = :key") + db.dialect().limit(1),
                       {{QStringLiteral(":key"), key}})
                 .isValid())
            return key;
    }
}

SaveOutcome saveRide(platform::Db &db, const SaveRequest &request)
{
    SaveOutcome out;
    RideValues ride = request.ride;
    ride.remove(QStringLiteral("pla_id"));
    const QString key = textOf(ride, "pla_temp");
    platform::Transaction tx(db);
    if (request.rideId != 0) {
        out.rideId = request.rideId;
        out.check = updateRideUnchanged(db, request.rideId, ride, request.read);
        if (out.check != platform::RowCheck::Unchanged)
            return out;
        logRide(out.rideId, 2);
        const QVariant seats = db.scalar(QStringLiteral("select pla_zitplaats from planning where pla_id = :id"),
                                         {{kId, out.rideId}});
        if (seats.toInt() == 1)
            linkSeats(db, out.rideId,
                      db.scalar(QStringLiteral("select pla_temp from planning where pla_id = :id"), {{kId, out.rideId}})
                          .toString());
        tx.commit();
        return out;
    }

    out.wasNew = true;
    const int id = insertRide(db, ride);
    out.rideId = id;
    if (intOf(ride, "pla_zitplaats") == 1)
        linkSeats(db, id, key);
    completeRideRemarks(db, id);
    logRide(id, 1);
    queueInternalAction(db, id, request.con_aanvraag_verzenden);

    const int n = intOf(ride, "pla_kopie_ritten");
    if (n > 1) {
        // The ride heads its copy set.
        updateRide(db, id, {{QStringLiteral("pla_vervoer"), id}});
        for (int i = 1; i < n; ++i) {
            const int copy = copyRide(db, id, request.company);
            out.copies << copy;
            logRide(copy, 28, QString::number(id));
            queueInternalAction(db, copy, request.con_aanvraag_verzenden);
        }
    }

    if (intOf(ride, "pla_isretour") == 1 && textOf(ride, "pla_eigenaar") != QLatin1String("018")) {
        // The copy keeps the outbound ride; the entered row becomes the way back.
        out.outboundCopy = copyRide(db, id, request.company);
        updateRide(db, id, returnRideValues(ride, db));
        logRide(id, 29, QString::number(out.outboundCopy));
        completeRideRemarks(db, out.outboundCopy);
        updateRide(db, id, {{QStringLiteral("pla_origin"), out.outboundCopy}});
        for (int i = 1; i < n; ++i) {
            const int copy = copyRide(db, id, request.company);
            out.returnCopies << copy;
            updateRide(db, id, {{QStringLiteral("pla_temp"), unusedTempKey(db)}});
            logRide(copy, 29, QString::number(id));
            queueInternalAction(db, copy, request.con_aanvraag_verzenden);
        }
    }
    tx.commit();
    return out;
}

bool handOverDue(const QTime &now, const QString &transportKind, const HandOverSettings &s)
{
    const double hour = now.hour() + now.minute() / 60.0 + now.second() / 3600.0;
    const bool inside = s.end < s.start ? (hour >= s.start || hour <= s.end) : (hour >= s.start && hour <= s.end);
    if (!inside)
        return false;
    if (transportKind == QLatin1String("P"))
        return s.p;
    if (transportKind == QLatin1String("Z"))
        return s.z;
    if (transportKind == QLatin1String("C"))
        return s.c;
    if (transportKind == QLatin1String("L"))
        return s.l;
    return true;
}

} // namespace intake
