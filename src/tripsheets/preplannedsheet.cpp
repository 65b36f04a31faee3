// The sheet of a block of the vehicles' pre-planning, made or brought up to date from it.
#include "services.h"

#include "sheetstore.h"

#include <platform/db.h>
#include <platform/procedures.h>

#include <QSqlQuery>

namespace tripsheets {

int sheetFromPreplanning(platform::Db &db, const PreplannedSheet &s)
{
    platform::Transaction tx(db);
    int lsnId = s.lsn_id;
    const QVariantMap values{{QStringLiteral("lsn_bdr_id"), s.company},
                             {QStringLiteral("lsn_aanvang"), s.aanvang},
                             {QStringLiteral("lsn_einde"), s.einde},
                             {QStringLiteral("lsn_status"), 1},
                             {QStringLiteral("lsn_wag_id"), s.wag_id},
                             {QStringLiteral("lsn_chf_id"), s.chf_id},
                             {QStringLiteral("lsn_activiteit"), s.activiteit}};
    if (lsnId > 0) {
        // Only an ended sheet follows its block again: a running service or a closed sheet
        // keeps what it holds. The state is tested in the statement that writes it.
        QSqlQuery q = db.exec(QStringLiteral("update ritstaten set lsn_aanvang = :a, lsn_einde = :e, lsn_wag_id = :w,"
                                             " lsn_chf_id = :chf, lsn_activiteit = :act"
                                             " where lsn_id = :id and lsn_bdr_id = :c and lsn_status = 1"),
                              {{QStringLiteral(":a"), s.aanvang}, {QStringLiteral(":e"), s.einde},
                               {QStringLiteral(":w"), s.wag_id}, {QStringLiteral(":chf"), s.chf_id},
                               {QStringLiteral(":act"), s.activiteit}, {QStringLiteral(":id"), lsnId},
                               {QStringLiteral(":c"), s.company}});
        if (q.numRowsAffected() != 1)
            return 0;
        refreshDerivedColumns(db, lsnId);
        db.exec(QStringLiteral("delete from pauzes where pau_lsn_id = :id"), {{QStringLiteral(":id"), lsnId}});
    } else {
        const QDateTime now = QDateTime::currentDateTime();
        // "VW-", the moment and the month and second once more; cut to the column's 20
        // characters, which a moment of October to December past the ninth second would pass.
        const QString marker = (QStringLiteral("VW-") + now.toString(QStringLiteral("yyyyMMddhhmmss"))
                                + QString::number(now.date().month()) + QString::number(now.time().second()))
                                   .left(20);
        QVariantMap fresh = values;
        fresh.insert({{QStringLiteral("lsn_rit"), 0},
                      {QStringLiteral("lsn_route"), 0},
                      {QStringLiteral("lsn_actie"), QStringLiteral("B")},
                      {QStringLiteral("lsn_omschrijving"), marker},
                      {QStringLiteral("lsn_ritten"), 0},
                      {QStringLiteral("lsn_loos"), 0},
                      {QStringLiteral("lsn_kilometers"), 0},
                      {QStringLiteral("lsn_km_loos"), 0},
                      {QStringLiteral("lsn_bedrag_rc"), 0},
                      {QStringLiteral("lsn_bedrag_contant"), 0},
                      {QStringLiteral("lsn_bedrag_afgedragen"), 0},
                      {QStringLiteral("lsn_online"), 0}});
        lsnId = insertSheet(db, fresh);
    }
    for (const auto &[start, end] : s.pauzes)
        db.insert(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:id, :s, :e) returning pau_id"),
                  {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":s"), start}, {QStringLiteral(":e"), end}});
    refreshDerivedColumns(db, lsnId);
    recomputeSheet(db, lsnId, s.company);
    tx.commit();
    return lsnId;
}

namespace {

QVariant procVoorplanning(platform::Db &db, const QVariantMap &args)
{
    PreplannedSheet s;
    s.company = args.value(QStringLiteral("lsn_bdr_id")).toInt();
    s.lsn_id = args.value(QStringLiteral("lsn_id")).toInt();
    s.wag_id = args.value(QStringLiteral("lsn_wag_id")).toInt();
    s.chf_id = args.value(QStringLiteral("lsn_chf_id")).toInt();
    s.activiteit = args.value(QStringLiteral("lsn_activiteit")).toInt();
    s.aanvang = args.value(QStringLiteral("lsn_aanvang")).toDateTime();
    s.einde = args.value(QStringLiteral("lsn_einde")).toDateTime();
    const QVariantList pauses = args.value(QStringLiteral("pauzes")).toList();
    for (const QVariant &p : pauses) {
        const QVariantList span = p.toList();
        if (span.size() == 2)
            s.pauzes.append({span.at(0).toDateTime(), span.at(1).toDateTime()});
    }
    return sheetFromPreplanning(db, s);
}

} // namespace

void registerPreplanningProcedure()
{
    platform::registerProcedure(QStringLiteral("ritstaat_voorplanning"), procVoorplanning);
}

} // namespace tripsheets
