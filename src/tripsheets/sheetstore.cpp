#include "sheetstore.h"

#include "services.h"
#include "sheetactions.h"

#include <shell/host/ownerservices.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>

namespace tripsheets {

namespace {

const QString kId = QStringLiteral(":id");

// A span of time as a moment on the database's zero date, less a number of minutes: how the
// worked-time columns read ("hh:nn" of the result is the span). The time that passed counts, not
// the clock's: a night service from 22:00 to 06:00 worked 7 hours when the clocks went forward
// and 9 when they went back. Empty when an end is empty.
QString spanOnZeroDate(platform::Engine engine, const QString &from, const QString &to, const QString &lessMinutes)
{
    if (engine == platform::Engine::SQLite)
        return QStringLiteral("case when %1 is null or %2 is null then null else strftime('%Y-%m-%dT%H:%M:%f',"
                              " '1900-01-01', (%3 - coalesce(%4, 0) * 60) || ' seconds') end")
            .arg(from, to, platform::Dialect(engine).elapsedSeconds(from, to), lessMinutes);
    // Moments with a zone subtract as the time that passed (the session runs in the program's zone).
    return QStringLiteral("case when %1 is null or %2 is null then null else timestamp '1900-01-01'"
                          " + (cast(%2 as timestamp with time zone) - cast(%1 as timestamp with time zone))"
                          " - coalesce(%3, 0) * interval '1 minute' end")
        .arg(from, to, lessMinutes);
}

} // namespace

QList<SheetListRow> sheetList(platform::Db &db, int company, const QString &condition, const QVariantMap &binds,
                              const QString &order)
{
    QVariantMap all = binds;
    all.insert(QStringLiteral(":c"), company);
    QSqlQuery q = db.exec(QStringLiteral(
        "select lsn_id, lsn_status, lsn_actie, lsn_zorg, lsn_kosten_stempel, lsn_wag_id, lsn_chf_id, wag_kavri, chf_kavri,"
        " chf_zoeknaam, chf_naam, lsn_aanvang, lsn_einde, lsn_omschrijving, lsn_gewerkt, lsn_prestatie"
        " from ritstaten inner join wagens on wag_id = lsn_wag_id inner join chauffeurs on chf_id = lsn_chf_id"
        " where lsn_bdr_id = :c and (%1) order by %2")
                              .arg(condition, order),
                          all);
    QList<SheetListRow> out;
    while (q.next()) {
        SheetListRow s;
        int c = 0;
        auto i = [&] { return q.value(c++).toInt(); };
        auto t = [&] { return q.value(c++).toString(); };
        auto m = [&] { return q.value(c++).toDateTime(); };
        s.lsn_id = i();
        s.lsn_status = i();
        s.lsn_actie = t();
        s.lsn_zorg = i();
        s.lsn_kosten_stempel = i();
        s.lsn_wag_id = i();
        s.lsn_chf_id = i();
        s.wag_kavri = i();
        s.chf_kavri = i();
        s.chf_zoeknaam = t();
        s.chf_naam = t();
        s.lsn_aanvang = m();
        s.lsn_einde = m();
        s.lsn_omschrijving = t();
        s.lsn_gewerkt = m();
        s.lsn_prestatie = m();
        out.append(s);
    }
    return out;
}

std::optional<SheetRow> readSheet(platform::Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select lsn_id, lsn_bdr_id, lsn_aanvang, lsn_einde, lsn_status, lsn_wag_id, lsn_chf_id, lsn_rit, lsn_route,"
        " lsn_pau_id, lsn_actie, lsn_omschrijving, lsn_pauze, lsn_ritten, lsn_loos, lsn_gewerkt, lsn_prestatie"
        " from ritstaten where lsn_id = :id and lsn_bdr_id = :c"),
        {{kId, lsnId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    SheetRow s;
    int c = 0;
    auto i = [&] { return q.value(c++).toInt(); };
    auto t = [&] { return q.value(c++).toDateTime(); };
    s.lsn_id = i();
    s.lsn_bdr_id = i();
    s.lsn_aanvang = t();
    s.lsn_einde = t();
    s.lsn_status = i();
    s.lsn_wag_id = i();
    s.lsn_chf_id = i();
    s.lsn_rit = i();
    s.lsn_route = i();
    s.lsn_pau_id = i();
    s.lsn_actie = q.value(c++).toString();
    s.lsn_omschrijving = q.value(c++).toString();
    s.lsn_pauze = i();
    s.lsn_ritten = i();
    s.lsn_loos = i();
    s.lsn_gewerkt = t();
    s.lsn_prestatie = t();
    return s;
}

PayrollTimesSql payrollTimesSql(platform::Engine engine)
{
    const auto wholeMinute = [engine](const QString &column) {
        return engine == platform::Engine::SQLite ? QStringLiteral("strftime('%Y-%m-%dT%H:%M:00.000', %1)").arg(column)
                                                  : QStringLiteral("date_trunc('minute', %1)").arg(column);
    };
    PayrollTimesSql s;
    s.aanvang = wholeMinute(QStringLiteral("lsn_aanvang"));
    s.einde = QStringLiteral("case when lsn_status = 0 then null else %1 end").arg(wholeMinute(QStringLiteral("lsn_einde")));
    s.pauze = QStringLiteral("coalesce(lsn_pauze, 0)");
    s.gewerkt = spanOnZeroDate(engine, s.aanvang, s.einde, s.pauze);
    return s;
}

void refreshDerivedColumns(platform::Db &db, int lsnId)
{
    const platform::Engine e = db.engine();
    const QString zero = QStringLiteral("0");
    const PayrollTimesSql payroll = payrollTimesSql(e);
    db.exec(QStringLiteral(
        "update ritstaten set lsn_gewerkt = %1, lsn_prestatie = %2, lsn_gewerkt_rud = %3,"
        " lsn_aanvang_verloning = %4, lsn_einde_verloning = %5, lsn_pauze_verloning = %6, lsn_gewerkt_verloning = %7,"
        " lsn_bedrag_totaal = coalesce(lsn_bedrag_contant, 0) + coalesce(lsn_bedrag_rc, 0),"
        // What the driver handed in and deposited against the cash he took.
        " lsn_bedrag_verschil = coalesce(lsn_bedrag_afgedragen, 0) + coalesce(lsn_afstortbedrag, 0)"
        "  - coalesce(lsn_bedrag_contant, 0),"
        // What he still owes once his costs are paid out of the cash.
        " lsn_bedrag_verschil_kosten = coalesce(lsn_bedrag_contant, 0) - coalesce(lsn_kosten, 0)"
        "  - coalesce(lsn_bedrag_afgedragen, 0) - coalesce(lsn_afstortbedrag, 0),"
        " lsn_zoeksleutel = substr(upper(coalesce(lsn_omschrijving, '')) || ' ' || cast(lsn_id as varchar(12)), 1, 57)"
        " where lsn_id = :id")
                .arg(spanOnZeroDate(e, QStringLiteral("lsn_aanvang"), QStringLiteral("lsn_einde"), zero),
                     spanOnZeroDate(e, QStringLiteral("lsn_aanvang"), QStringLiteral("lsn_einde"), QStringLiteral("lsn_pauze")),
                     spanOnZeroDate(e, QStringLiteral("lsn_aanvang_rud"), QStringLiteral("lsn_einde_rud"), zero),
                     payroll.aanvang, payroll.einde, payroll.pauze, payroll.gewerkt),
            {{kId, lsnId}});
    db.exec(QStringLiteral("update pauzes set pau_tijd = %1 where pau_lsn_id = :id")
                .arg(spanOnZeroDate(e, QStringLiteral("pau_start"), QStringLiteral("pau_einde"), zero)),
            {{kId, lsnId}});
}

platform::JobReport payrollTimesJob(platform::Db &db, int company, const QDateTime &now,
                                    const platform::JobProgress &progress)
{
    Q_UNUSED(now);
    const PayrollTimesSql payroll = payrollTimesSql(db.engine());
    const auto same = [](const QString &column, const QString &rule) {
        return QStringLiteral("coalesce(%1 = %2, %1 is null and %2 is null)").arg(column, rule);
    };
    const QString current = QStringList{same(QStringLiteral("lsn_aanvang_verloning"), payroll.aanvang),
                                        same(QStringLiteral("lsn_einde_verloning"), payroll.einde),
                                        same(QStringLiteral("lsn_pauze_verloning"), payroll.pauze),
                                        same(QStringLiteral("lsn_gewerkt_verloning"), payroll.gewerkt)}
                                .join(QStringLiteral(" and "));
    platform::JobReport report;
    const QVariantMap ofCompany{{QStringLiteral(":c"), company}};
    report.skipped = db.scalar(QStringLiteral("select count(*) from ritstaten where lsn_bdr_id = :c and %1").arg(current),
                               ofCompany)
                         .toInt();
    QList<int> stale;
    {
        QSqlQuery q = db.read(
            QStringLiteral("select lsn_id from ritstaten where lsn_bdr_id = :c and not (%1) order by lsn_id").arg(current),
            ofCompany);
        while (q.next())
            stale.append(q.value(0).toInt());
    }
    for (int i = 0; i < stale.size(); ++i) {
        // One sheet per transaction; the rule is applied to the sheet as it then stands.
        platform::Transaction tx(db);
        refreshDerivedColumns(db, stale.at(i));
        tx.commit();
        ++report.made;
        if (progress && !progress(i + 1, int(stale.size())))
            break;
    }
    return report;
}

int insertSheet(platform::Db &db, const QVariantMap &values)
{
    platform::Transaction tx(db);
    const int id = platform::RowWriter(db, QStringLiteral("ritstaten"), QStringLiteral("lsn_id")).insert(values).toInt();
    refreshDerivedColumns(db, id);
    tx.commit();
    return id;
}

bool updateSheet(platform::Db &db, int company, int lsnId, const QVariantMap &values)
{
    platform::Transaction tx(db);
    const bool found = platform::RowWriter(db, QStringLiteral("ritstaten"), QStringLiteral("lsn_id"))
                           .update(lsnId, values, {{QStringLiteral("lsn_bdr_id"), company}});
    if (!found)
        return false;
    refreshDerivedColumns(db, lsnId);
    tx.commit();
    return true;
}

bool endService(platform::Db &db, int company, int lsnId, bool relocatingToo)
{
    const QVariantMap binds{{kId, lsnId}, {QStringLiteral(":c"), company}};
    // Only a vehicle without a ride ends its service; the state is tested in the statement
    // that ends it, so a list that is a minute old never closes a sheet that holds a ride.
    const QString running = QStringLiteral("lsn_id = :id and lsn_bdr_id = :c and lsn_status = 0"
                                           " and coalesce(lsn_actie, 'B') in (%1)")
                                .arg(relocatingToo ? QStringLiteral("'B', 'L', 'M'") : QStringLiteral("'B', 'L'"));
    platform::Transaction tx(db);
    // A break still running when the service ends would otherwise stay open for ever.
    db.exec(QStringLiteral("update pauzes set pau_einde = %1 where pau_einde is null and pau_id ="
                           " (select lsn_pau_id from ritstaten where %2)")
                .arg(db.dialect().now(), running),
            binds);
    const QVariant ended = db.scalar(
        QStringLiteral("update ritstaten set lsn_einde = %1, lsn_status = 1, lsn_actie = 'E', lsn_rit = 0, lsn_route = 0,"
                       " lsn_pau_id = 0 where %2 returning lsn_id")
            .arg(db.dialect().now(), running),
        binds);
    if (!ended.isValid())
        return false;
    // An ended sheet goes to the office: its totals and norm times follow its rides and the
    // break closed above at once, not only once someone recomputes it.
    recomputeSheet(db, lsnId, company);
    tx.commit();
    return true;
}

bool startBreak(platform::Db &db, int company, int lsnId, bool available)
{
    const QVariantMap binds{{kId, lsnId}, {QStringLiteral(":c"), company}};
    platform::Transaction tx(db);
    // Claims the vehicle first, so two workstations never both open a break on it.
    const QVariant claimed = db.scalar(
        QStringLiteral("update ritstaten set lsn_actie = :a where lsn_id = :id and lsn_bdr_id = :c and lsn_status = 0"
                       " and coalesce(lsn_pau_id, 0) = 0 and coalesce(lsn_actie, 'B') in ('B', 'L', 'M') returning lsn_id"),
        {{kId, lsnId}, {QStringLiteral(":c"), company},
         {QStringLiteral(":a"), QString(QLatin1Char(available ? kActionBreakAvailable : kActionBreak))}});
    if (!claimed.isValid())
        return false;
    const qint64 pauId = db.insert(
        QStringLiteral("insert into pauzes (pau_lsn_id, pau_start) values (:id, %1) returning pau_id").arg(db.dialect().now()),
        {{kId, lsnId}});
    db.exec(QStringLiteral("update ritstaten set lsn_pau_id = :p where lsn_id = :id"), {{kId, lsnId}, {QStringLiteral(":p"), pauId}});
    tx.commit();
    return true;
}

bool stopBreak(platform::Db &db, int company, int lsnId)
{
    const QVariantMap binds{{kId, lsnId}, {QStringLiteral(":c"), company}};
    platform::Transaction tx(db);
    const QVariant pauId = db.scalar(
        QStringLiteral("select lsn_pau_id from ritstaten where lsn_id = :id and lsn_bdr_id = :c and lsn_status = 0"
                       " and lsn_actie in ('P', 'p')"),
        binds);
    if (!pauId.isValid())
        return false;
    db.exec(QStringLiteral("update pauzes set pau_einde = %1 where pau_id = :p and pau_lsn_id = :id").arg(db.dialect().now()),
            {{kId, lsnId}, {QStringLiteral(":p"), pauId}});
    // Freed only while still on break: a vehicle that took a ride meanwhile stays busy.
    if (!db.scalar(QStringLiteral("update ritstaten set lsn_pau_id = 0, lsn_actie = 'B' where lsn_id = :id"
                                  " and lsn_status = 0 and lsn_actie in ('P', 'p') returning lsn_id"),
                   {{kId, lsnId}})
             .isValid())
        return false;
    refreshDerivedColumns(db, lsnId);
    tx.commit();
    return true;
}

void releaseRideFromService(platform::Db &db, int lsnId, int ride, int route)
{
    if (lsnId <= 0 || ride <= 0)
        return;
    QVariantMap binds{{kId, lsnId}, {QStringLiteral(":r"), ride}};
    QString busyWith = QStringLiteral("lsn_rit = :r");
    if (route > 0) {
        busyWith += QStringLiteral(" or lsn_route = :route");
        binds.insert(QStringLiteral(":route"), route);
    }
    // The sheet is locked before its rides are read: a ride sent to the vehicle meanwhile is
    // either seen below or waits for this transaction and then finds the sheet as it leaves it.
    const QVariant state = db.scalar(QStringLiteral("update ritstaten set lsn_actie = lsn_actie where lsn_id = :id"
                                                    " and lsn_status = 0 and (%1) returning lsn_actie")
                                         .arg(busyWith),
                                     binds);
    if (!state.isValid())
        return;
    static const QStringList kBusyStates{QStringLiteral("T"), QStringLiteral("K"), QStringLiteral("I"),
                                         QStringLiteral("R"), QStringLiteral("L"), QStringLiteral("M")};
    if (!kBusyStates.contains(state.toString())) {
        // Free or on break: only the pointer to the ride goes.
        db.exec(QStringLiteral("update ritstaten set lsn_rit = 0, lsn_route = 0 where lsn_id = :id"), {{kId, lsnId}});
        return;
    }
    QSqlQuery next = db.exec(QStringLiteral("select pla_id, pla_status, coalesce(pla_route, 0) from planning"
                                            " where pla_lsn = :id and pla_status in ('K', 'T') and pla_id <> :r"
                                            " order by case when pla_status = 'K' then 0 else 1 end, pla_van, pla_id")
                                 + db.dialect().limit(1),
                             {{kId, lsnId}, {QStringLiteral(":r"), ride}});
    if (!next.next()) {
        next.finish();
        db.exec(QStringLiteral("update ritstaten set lsn_actie = 'B', lsn_rit = 0, lsn_route = 0 where lsn_id = :id"),
                {{kId, lsnId}});
        return;
    }
    const int nextRide = next.value(0).toInt(), nextRoute = next.value(2).toInt();
    const QString nextState = nextRoute > 0 ? QStringLiteral("R") : next.value(1).toString();
    next.finish();
    db.exec(QStringLiteral("update ritstaten set lsn_actie = :a, lsn_rit = :n, lsn_route = :nr where lsn_id = :id"),
            {{kId, lsnId}, {QStringLiteral(":a"), nextState}, {QStringLiteral(":n"), nextRide},
             {QStringLiteral(":nr"), qMax(nextRoute, 0)}});
}

int openSheetsUpTo(platform::Db &db, int company, int year, int month)
{
    // Status 2 is a closed sheet; a sheet without a start date belongs to no month.
    const QDateTime nextMonth(QDate(year, month, 1).addMonths(1), QTime(0, 0));
    return db.scalar(QStringLiteral("select count(*) from ritstaten where lsn_status <> 2"
                                    " and lsn_bdr_id = :bedrijf and lsn_aanvang < :grens"),
                     {{QStringLiteral(":bedrijf"), company}, {QStringLiteral(":grens"), nextMonth}})
        .toInt();
}

void registerServices(shell::OwnerServices &o)
{
    o.openTripSheetsUpTo = openSheetsUpTo;
    o.driversOfVehicleOnDay = driversOfVehicleOnDay;
    o.driversInService = driversInService;
    o.linkRideToSheet = [](platform::Db &db, int company, int user, int plaId, int lsnId, int wagId, int chfId) {
        try {
            linkRideToSheet({db, company, user}, plaId, {lsnId, wagId, chfId});
        } catch (const SheetRefused &refused) {
            return refused.message();
        }
        return QString();
    };
}

} // namespace tripsheets
