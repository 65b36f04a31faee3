#include "rudanalysis.h"

#include <platform/db.h>
#include <platform/procedures.h>

#include <mutex>

namespace timeregistration {

namespace {

QVariant procAnalyseren(platform::Db &db, const QVariantMap &args)
{
    const int company = args.value(QStringLiteral("Bedrijf")).toInt();
    const QDate start = args.value(QStringLiteral("Start")).toDate();
    const QDate end = args.value(QStringLiteral("Einde")).toDate();
    QSqlQuery q = db.exec(QStringLiteral("select lsn_id, lsn_wag_id, lsn_chf_id, lsn_aanvang, lsn_einde, lsn_aanvang_rud, lsn_einde_rud"
                                         " from ritstaten where lsn_bdr_id = :c and lsn_aanvang >= :a and lsn_aanvang < :e"
                                         " and (lsn_aanvang_rud is not null or lsn_einde_rud is not null) order by lsn_id"),
                          {{":c", company}, {":a", QDateTime(start, QTime(0, 0))}, {":e", QDateTime(end.addDays(1), QTime(0, 0))}});
    struct Finding {
        int lsn, wag, chf;
        QDateTime moment;
        QString text;
    };
    QList<Finding> findings;
    const auto hhmm = [](const QDateTime &m) { return m.toString(QStringLiteral("hh:mm")); };
    while (q.next()) {
        const QDateTime start = q.value(3).toDateTime(), end = q.value(4).toDateTime();
        const QDateTime rudStart = q.value(5).toDateTime(), rudEnd = q.value(6).toDateTime();
        const int lsn = q.value(0).toInt(), wag = q.value(1).toInt(), chf = q.value(2).toInt();
        // Differences under a minute are the clocks' own, not a finding.
        if (rudStart.isValid() && start.isValid() && qAbs(rudStart.secsTo(start)) >= 60)
            findings.append({lsn, wag, chf, rudStart,
                             QStringLiteral("Aanvang RUD %1 wijkt af van aanvang ritstaat %2").arg(hhmm(rudStart), hhmm(start))});
        if (rudEnd.isValid() && end.isValid() && qAbs(rudEnd.secsTo(end)) >= 60)
            findings.append({lsn, wag, chf, rudEnd,
                             QStringLiteral("Einde RUD %1 wijkt af van einde ritstaat %2").arg(hhmm(rudEnd), hhmm(end))});
    }
    int added = 0;
    for (const Finding &f : findings) {
        const QVariantMap binds{{":d", f.moment}, {":w", f.wag}, {":l", f.lsn}, {":chf", f.chf}, {":t", f.text}};
        if (db.scalar(QStringLiteral("select count(*) from wagenanalyse where wan_lsn_id = :l and wan_beschrijving = :t"),
                      {{":l", f.lsn}, {":t", f.text}})
                .toInt()
            > 0)
            continue;
        db.exec(QStringLiteral("insert into wagenanalyse (wan_datum, wan_wag_id, wan_lsn_id, wan_chf_id, wan_beschrijving)"
                               " values (:d, :w, :l, :chf, :t)"),
                binds);
        ++added;
    }
    return added;
}

} // namespace

void registerAnalyseren()
{
    static std::once_flag once;
    std::call_once(once, [] { platform::registerProcedure(QStringLiteral("Analyseren"), procAnalyseren); });
}

int produceFindings(platform::Db &db, int company, const QDate &start, const QDate &end)
{
    registerAnalyseren();
    return platform::callProcedure(db, QStringLiteral("Analyseren"),
                                   {{QStringLiteral("Bedrijf"), company}, {QStringLiteral("Start"), start},
                                    {QStringLiteral("Einde"), end}})
        .toInt();
}

QList<VehicleFinding> vehicleFindings(platform::Db &db, int company, const QDate &start, const QDate &end, int wagId)
{
    QVariantMap binds{{":c", company}, {":a", QDateTime(start, QTime(0, 0))}, {":e", QDateTime(end, QTime(0, 0))}};
    QString vehicle;
    if (wagId > 0) {
        vehicle = QStringLiteral(" and wan_wag_id = :w");
        binds.insert(QStringLiteral(":w"), wagId);
    }
    QSqlQuery q = db.exec(QStringLiteral("select wan_id, wan_datum, wag_kavri, wag_kenteken, wan_beschrijving, wan_lsn_id, wan_odo,"
                                         " wan_pla_id, wan_wachtseconden, wan_latitude, wan_longitude from wagenanalyse"
                                         " inner join wagens on wag_id = wan_wag_id where wag_bdr_id = :c and wan_datum >= :a"
                                         " and wan_datum <= :e%1 order by wag_kavri, wan_datum, wan_id")
                              .arg(vehicle),
                          binds);
    QList<VehicleFinding> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toInt(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toInt(), q.value(6).toDouble(), q.value(7).toInt(),
                    q.value(8).toInt(), q.value(9).toDouble(), q.value(10).toDouble()});
    return out;
}

} // namespace timeregistration
