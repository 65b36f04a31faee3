#include "deletion.h"

#include "confirmation.h"
#include "../ridestore.h"

#include <shell/services.h>

#include <platform/db.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

namespace intake {

namespace {

void markDeleted(platform::Db &db, int company, int ride, const QString &reason)
{
    db.exec(QStringLiteral("update planning set pla_mirelta_status = 5, pla_opmerking = :reason, pla_cloud = 3,"
                           " pla_mut = 0, pla_status = 'D' where pla_id = :ride and pla_bdr_id = :company"),
            {{QStringLiteral(":reason"), reason.left(50)},
             {QStringLiteral(":ride"), ride},
             {QStringLiteral(":company"), company}});
    db.exec(QStringLiteral("delete from taakplanner where taa_rit = :ride"), {{QStringLiteral(":ride"), ride}});
}

void logDeleted(const DeletionTarget &t, int ride, const QString &remark)
{
    if (!shell::host().LogTransactie(t.pla_lsn, ride, t.pla_wagen, t.pla_chauffeur, 3, remark))
        throw platform::DbError(platform::DbFailure::Other,
                                QStringLiteral("Transactielog van rit %1 niet geschreven").arg(ride));
}

} // namespace

QStringList deletionReasons(const QString &programFolder)
{
    QFile file(QDir(QDir(programFolder).filePath(kStandardFolder)).filePath(kReasonsFile));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QStringList lines;
        QTextStream in(&file);
        while (!in.atEnd())
            lines << in.readLine();
        return lines;
    }
    return {QStringLiteral("Klant heeft afgebeld"), QStringLiteral("Verkeerde boeking"),
            QStringLiteral("Boeking voor opleiding"), QStringLiteral("Overige reden")};
}

DeletionTarget deletionTarget(platform::Db &db, int company, int rideId)
{
    DeletionTarget t;
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_eigenaar, pla_opmerking, pla_lsn, pla_wagen, pla_chauffeur"
                                         " from planning where pla_id = :id and pla_bdr_id = :company"),
                          {{QStringLiteral(":id"), rideId}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return t;
    t.pla_id = q.value(0).toInt();
    t.pla_eigenaar = q.value(1).toString();
    t.pla_opmerking = q.value(2).toString();
    t.pla_lsn = q.value(3).toInt();
    t.pla_wagen = q.value(4).toInt();
    t.pla_chauffeur = q.value(5).toInt();
    t.returnRide = db.scalar(QStringLiteral("select pla_id from planning where pla_origin = :id and pla_status = 'W'"
                                            " and pla_bdr_id = :company order by pla_id")
                                 + db.dialect().limit(1),
                             {{QStringLiteral(":id"), rideId}, {QStringLiteral(":company"), company}})
                       .toInt();
    return t;
}

DeletionResult deleteRideWithReason(platform::Db &db, const DeletionRequest &request)
{
    if (request.reason.isEmpty())
        return {DeletionOutcome::NoReason, {}};
    platform::Transaction tx(db);
    const DeletionTarget t = deletionTarget(db, request.company, request.rideId);
    if (t.pla_id == 0)
        return {DeletionOutcome::NotFound, {}};
    const bool withReturn = request.alsoReturn && t.returnRide > 0;
    const QList<int> rides = withReturn ? QList<int>{t.pla_id, t.returnRide} : QList<int>{t.pla_id};
    if (const std::optional<shell::RideOnInvoice> invoiced = rideOnFinalInvoice(db, request.company, rides))
        return {DeletionOutcome::OnFinalInvoice, invoicedRideRefusal(*invoiced)};
    markDeleted(db, request.company, t.pla_id, request.reason);
    // The log and the return ride get the reason without quotes, as they always had it.
    QString unquoted = request.reason;
    unquoted.remove(QLatin1Char('\''));
    logDeleted(t, t.pla_id, unquoted);
    if (withReturn) {
        markDeleted(db, request.company, t.returnRide, unquoted);
        logDeleted(t, t.returnRide, unquoted);
    }
    tx.commit();
    if (request.insurerCancel && t.pla_eigenaar == QLatin1String("018")) {
        request.insurerCancel(t.pla_id, request.reason);
        if (withReturn)
            request.insurerCancel(t.returnRide, unquoted);
    }
    return {DeletionOutcome::Deleted, {}};
}

} // namespace intake
