#include "ridewalks.h"

#include "procedures.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

#include <QSqlQuery>

namespace rideadmin {

namespace {

QDateTime midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

bool step(const Progress &progress, int done, int total) { return !progress || progress(done, total); }

const QString kChangedMeanwhile =
    QStringLiteral("Rit %1 werd intussen door een andere werkplek gewijzigd en staat niet meer wachtend in de "
                   "planning. Er werd niets gewijzigd; vernieuw de lijst en probeer opnieuw.");

} // namespace

// ---- interruptions ---------------------------------------------------------------------------

Interruption newInterruption(int traveller, int company, const QDate &today)
{
    Interruption i;
    i.ond_rei_id = traveller;
    i.ond_bdr_id = company;
    i.ond_start = today;
    i.ond_einde = today.addDays(1);
    i.ond_reden = QStringLiteral("#");
    return i;
}

QList<Interruption> interruptions(platform::Db &db, int traveller, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select ond_id, ond_rei_id, ond_bdr_id, ond_start, ond_einde, ond_reden,"
                                         " ond_referentie from onderbrekingen where ond_rei_id = :rei"
                                         " and ond_bdr_id = :bedrijf order by ond_start desc, ond_id desc"),
                          {{QStringLiteral(":rei"), traveller}, {QStringLiteral(":bedrijf"), company}});
    QList<Interruption> rows;
    while (q.next())
        rows << Interruption{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDate(),
                             q.value(4).toDate(), q.value(5).toString(), q.value(6).toString()};
    return rows;
}

QString interruptionRefusal(const Interruption &i)
{
    if (i.ond_reden.isEmpty())
        return QStringLiteral("Voer een geldige reden in voor de onderbreking");
    if (i.ond_start > i.ond_einde)
        return QStringLiteral("Controleer de periode van de onderbreking");
    return {};
}

int saveInterruption(platform::Db &db, Interruption &i, int company)
{
    i.ond_bdr_id = company;
    const QVariantMap binds{{QStringLiteral(":rei"), i.ond_rei_id}, {QStringLiteral(":bedrijf"), company},
                            {QStringLiteral(":start"), midnight(i.ond_start)},
                            {QStringLiteral(":einde"), midnight(i.ond_einde)},
                            {QStringLiteral(":reden"), i.ond_reden.left(40)},
                            {QStringLiteral(":ref"), i.ond_referentie.left(40)}};
    if (i.ond_id == 0) {
        i.ond_id = int(db.insert(QStringLiteral("insert into onderbrekingen (ond_rei_id, ond_bdr_id, ond_start,"
                                                " ond_einde, ond_reden, ond_referentie) values (:rei, :bedrijf,"
                                                " :start, :einde, :reden, :ref) returning ond_id"),
                                 binds));
    } else {
        QVariantMap b = binds;
        b.insert(QStringLiteral(":id"), i.ond_id);
        db.exec(QStringLiteral("update onderbrekingen set ond_start = :start, ond_einde = :einde, ond_reden = :reden,"
                               " ond_referentie = :ref where ond_id = :id and ond_bdr_id = :bedrijf"),
                b);
    }
    return i.ond_id;
}

void deleteInterruption(platform::Db &db, int ond_id, int company)
{
    db.exec(QStringLiteral("delete from onderbrekingen where ond_id = :id and ond_bdr_id = :bedrijf"),
            {{QStringLiteral(":id"), ond_id}, {QStringLiteral(":bedrijf"), company}});
}

namespace {

// The traveller's live waiting rides of the interruption's period and company; the company
// must be the active one.
QString interruptedRides(const Interruption &i, int company, QVariantMap &binds)
{
    binds.insert(QStringLiteral(":bedrijf"), i.ond_bdr_id == company ? company : -1);
    binds.insert(QStringLiteral(":rei"), i.ond_rei_id);
    binds.insert(QStringLiteral(":van"), midnight(i.ond_start));
    binds.insert(QStringLiteral(":tot"), midnight(i.ond_einde.addDays(1)));
    return QStringLiteral(" pla_soortrit = 'S' and pla_status = 'W' and pla_mut = 1 and pla_bdr_id = :bedrijf"
                          " and pla_reiziger = :rei and pla_datum >= :van and pla_datum < :tot");
}

} // namespace

WalkResult updateInterruptedRides(platform::Db &db, int company, const Interruption &i)
{
    WalkResult r;
    if (r.refusal = interruptionRefusal(i); !r.refusal.isEmpty())
        return r;
    QVariantMap binds{{QStringLiteral(":reden"), i.ond_reden.left(50)}};
    const QString where = interruptedRides(i, company, binds);
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_opmerking = :reden where") + where,
                          binds);
    r.count = q.numRowsAffected();
    tx.commit();
    return r;
}

WalkResult deleteInterruptedRides(platform::Db &db, int company, int user, const Interruption &i,
                                  const Progress &progress)
{
    WalkResult r;
    if (r.refusal = interruptionRefusal(i); !r.refusal.isEmpty())
        return r;
    QVariantMap binds;
    const QString where = interruptedRides(i, company, binds);
    platform::Transaction tx(db);
    QList<int> ids;
    {
        // Route heads keep their status: only single rides and route members go.
        QSqlQuery q = db.exec(QStringLiteral("select pla_id from planning where (pla_van = 0 or pla_van > 1) and") +
                                  where + QStringLiteral(" order by pla_datumtijd, pla_id"),
                              binds);
        while (q.next())
            ids << q.value(0).toInt();
    }
    for (int n = 0; n < ids.size(); ++n) {
        QSqlQuery u = db.exec(QStringLiteral("update planning set pla_status = 'D', pla_mut = 0, pla_cloud = 3"
                                             " where pla_id = :id and pla_status = 'W' and pla_mut = 1"),
                              {{QStringLiteral(":id"), ids[n]}});
        if (u.numRowsAffected() != 1) {
            r.refusal = kChangedMeanwhile.arg(ids[n]);
            r.count = 0;
            return r;
        }
        shell::LogTransactie(db, user, 0, ids[n], 0, 0, 3, i.ond_reden.left(50));
        ++r.count;
        if (!step(progress, n + 1, int(ids.size()))) {
            r.cancelled = true;
            r.count = 0;
            return r;
        }
    }
    tx.commit();
    return r;
}

// ---- removal from all transport ----------------------------------------------------------------

void removeFromAllTransport(platform::Db &db, int company, int user, int traveller, const RemovalFlags &f)
{
    registerProcedures();
    platform::callProcedure(db, QStringLiteral("PROC_OVERLEDEN"),
                            {{QStringLiteral("reiziger"), traveller}, {QStringLiteral("routes"), 1},
                             {QStringLiteral("ritten"), f.openRides ? 1 : 0},
                             {QStringLiteral("noteerritten"), f.standingRides ? 1 : 0},
                             {QStringLiteral("groepsvervoer"), f.groupRoutes ? 1 : 0},
                             {QStringLiteral("hernormeren"), f.renorm ? 1 : 0},
                             {QStringLiteral("uitschakelen"), f.groupRoutesOff ? 1 : 0},
                             {QStringLiteral("bedrijf"), company}, {QStringLiteral("gebruiker"), user}});
}

// ---- bulk deletion -------------------------------------------------------------------------------

QList<BulkCandidate> bulkCandidates(platform::Db &db, int company, const QDate &day, const QString &key)
{
    QString sql = QStringLiteral(
        "select pla_id, pla_datumtijd, pla_soortvervoer, pla_lopers, pla_rollers, pla_naam_reiziger, pla_opmerking,"
        " pla_route, pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat, pla_bestnummer, pla_beststad"
        " from planning where pla_status = 'W' and pla_van <= 1 and pla_soortrit = 'S'"
        " and pla_datumtijd >= :van and pla_datumtijd < :tot and pla_bdr_id = :bedrijf");
    QVariantMap binds{{QStringLiteral(":van"), midnight(day)}, {QStringLiteral(":tot"), midnight(day.addDays(1))},
                      {QStringLiteral(":bedrijf"), company}};
    if (!key.isEmpty()) {
        sql += QStringLiteral(" and (") + db.dialect().ciLike(QStringLiteral("pla_opmerking"), QStringLiteral(":key")) +
               QStringLiteral(" or ") + db.dialect().ciLike(QStringLiteral("pla_naam_reiziger"), QStringLiteral(":key")) +
               QStringLiteral(")");
        binds.insert(QStringLiteral(":key"), platform::likeContains(key));
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" order by pla_datumtijd, pla_id"), binds);
    QList<BulkCandidate> rows;
    const auto place = [&q](int street) {
        return (q.value(street).toString() + QLatin1Char(' ') + q.value(street + 1).toString() + QLatin1Char(' ') +
                q.value(street + 2).toString())
            .left(50);
    };
    while (q.next())
        rows << BulkCandidate{q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toString(), q.value(3).toInt(),
                              q.value(4).toInt(), q.value(5).toString(), q.value(6).toString(), q.value(7).toInt(),
                              place(8), place(11), false};
    return rows;
}

WalkResult deleteTickedRides(platform::Db &db, int company, int user, const QList<BulkCandidate> &rows,
                             const QString &reason, const Progress &progress)
{
    registerProcedures();
    WalkResult r;
    platform::Transaction tx(db);
    for (int n = 0; n < rows.size(); ++n) {
        const BulkCandidate &c = rows[n];
        if (c.pla_actief) {
            bool done = false;
            if (c.pla_route != 0) {
                // The head must still wait, or the route is planned already.
                const bool waiting = db.scalar(QStringLiteral("select count(*) from planning where pla_id = :id"
                                                              " and pla_status = 'W' and pla_mut = 1"),
                                               {{QStringLiteral(":id"), c.pla_id}})
                                         .toInt() == 1;
                done = waiting && platform::callProcedure(db, QStringLiteral("PROC_ROUTEVERWIJDEREN"),
                                                          {{QStringLiteral("route"), c.pla_route},
                                                           {QStringLiteral("reden"), reason.toUpper()},
                                                           {QStringLiteral("gebruiker"), user},
                                                           {QStringLiteral("bedrijf"), company}})
                                                  .toInt() > 0;
            } else {
                QSqlQuery u = db.exec(QStringLiteral("update planning set pla_cloud = 3, pla_status = 'D', pla_mut = 0"
                                                     " where pla_id = :id and pla_bdr_id = :bedrijf"
                                                     " and pla_status = 'W' and pla_mut = 1"),
                                      {{QStringLiteral(":id"), c.pla_id}, {QStringLiteral(":bedrijf"), company}});
                done = u.numRowsAffected() == 1;
                if (done) {
                    db.exec(QStringLiteral("delete from taakplanner where taa_rit = :id"),
                            {{QStringLiteral(":id"), c.pla_id}});
                    shell::LogTransactie(db, user, 0, c.pla_id, 0, 0, 3, reason);
                }
            }
            if (!done) {
                r.refusal = kChangedMeanwhile.arg(c.pla_id);
                return r;
            }
            ++r.count;
        }
        if (!step(progress, n + 1, int(rows.size()))) {
            r.cancelled = true;
            r.count = 0;
            return r;
        }
    }
    tx.commit();
    return r;
}

// ---- collecting final orders ------------------------------------------------------------------------

WalkResult collectOrders(platform::Db &db, int company, int fromDebtor, int toDebtor, const Progress &progress)
{
    registerProcedures();
    WalkResult r;
    platform::Transaction tx(db);
    QList<int> debtors;
    {
        QSqlQuery q = db.exec(QStringLiteral("select rei_id from reizigers where rei_verzamelen = 1"
                                             " and rei_bdr_id = :bedrijf and rei_kavri >= :vanaf and rei_kavri <= :tm"
                                             " order by rei_kavri"),
                              {{QStringLiteral(":bedrijf"), company}, {QStringLiteral(":vanaf"), fromDebtor},
                               {QStringLiteral(":tm"), toDebtor}});
        while (q.next())
            debtors << q.value(0).toInt();
    }
    for (int n = 0; n < debtors.size(); ++n) {
        if (platform::callProcedure(db, QStringLiteral("PROC_VERZAMELEN"),
                                    {{QStringLiteral("bedrijf"), company}, {QStringLiteral("reiziger"), debtors[n]}})
                .toInt()
            > 0)
            ++r.count;
        if (!step(progress, n + 1, int(debtors.size()))) {
            r.cancelled = true;
            r.count = 0;
            return r;
        }
    }
    tx.commit();
    return r;
}

} // namespace rideadmin
