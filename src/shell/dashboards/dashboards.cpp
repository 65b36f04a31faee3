#include "dashboards.h"

#include <platform/db.h>
#include <platform/schema.h>

#include <QSqlQuery>

QList<platform::SchemaFile> dashboardSchemaFiles();

namespace shell::dashboards {

using Part = platform::Dialect::Part;

platform::SchemaComponent schema() { return {QStringLiteral("dashboards"), dashboardSchemaFiles(), {}}; }

namespace {

// Which rides a chart counts. Without group transport only rides of other kinds count;
// with it the school rides too, except the head ride of a route.
QString rideCondition(bool noGroupTransport)
{
    return noGroupTransport ? QStringLiteral("pla_soortvervoer <> 'S' and pla_distributie = 0")
                            : QStringLiteral("(pla_soortvervoer <> 'S' or (pla_soortvervoer = 'S' and pla_van > 1))"
                                             " and pla_distributie = 0");
}

QString debtorCondition(bool noGroupTransport)
{
    return noGroupTransport ? QStringLiteral("(pla_soortvervoer <> 'S' or (pla_soortvervoer = 'S' and pla_van = 0))"
                                             " and pla_distributie = 0")
                            : QStringLiteral("pla_distributie = 0");
}

QDateTime midnight(const QDate &day) { return QDateTime(day, QTime(0, 0)); }

QList<Bar> bars(platform::Db &db, const QString &sql, const QVariantMap &binds)
{
    QList<Bar> result;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        result.append({q.value(0).toString(), q.value(1).toDouble()});
    return result;
}

} // namespace

QString dayChartTitle(DayChart chart)
{
    static const char *const titles[kDayCharts] = {
        "Uit te voeren ritten per uur", "Uitgevoerde ritten per uur", "Vervoerde passagiers",
        "Ingezette wagens per uur", "Uit te voeren per vervoersoort", "Uit te voeren per filter",
        "Rolstoelvervoer per uur", "Actuele inzet van wagens", "Top 8 debiteuren vervoersbewegingen",
        "Top 8 debiteuren omzet", "Top 10 chauffeurs", "Top 10 wagens"};
    return QString::fromUtf8(titles[int(chart)]);
}

QString dayChartHint(DayChart chart, bool noGroupTransport)
{
    switch (chart) {
    case DayChart::VehiclesPerHour:
        return QStringLiteral("Deze grafiek is een weergave van alle gebruikte wagens");
    case DayChart::VehiclesActive:
    case DayChart::TopDrivers:
    case DayChart::TopVehicles:
        return QStringLiteral("Deze grafiek is een weergave inclusief groepsvervoer");
    default:
        return noGroupTransport ? QStringLiteral("Deze grafiek is geen weergave van het groepsvervoer")
                                : QStringLiteral("Deze grafiek is een weergave inclusief groepsvervoer");
    }
}

QList<Bar> dayChart(platform::Db &db, int company, DayChart chart, const QDate &day, bool noGroupTransport)
{
    const platform::Dialect &d = db.dialect();
    const QString rideHour = d.datePart(Part::Hour, QStringLiteral("pla_datumtijd"));
    const QString sheetHour = d.datePart(Part::Hour, QStringLiteral("lsn_aanvang"));
    const QString rides = QStringLiteral(" from planning where pla_bdr_id = :company and pla_datumtijd >= :from"
                                         " and pla_datumtijd < :to and ");
    const QString sheets = QStringLiteral(" from ritstaten where lsn_bdr_id = :company and lsn_aanvang >= :from"
                                          " and lsn_aanvang < :to");
    const QString cond = rideCondition(noGroupTransport);
    QVariantMap binds{{QStringLiteral(":company"), company},
                      {QStringLiteral(":from"), midnight(day)},
                      {QStringLiteral(":to"), midnight(day.addDays(1))}};
    const auto byHour = [&](const QString &value, const QString &status) {
        return bars(db, QStringLiteral("select %1, %2").arg(rideHour, value) + rides + status + QStringLiteral(" and ")
                            + cond + QStringLiteral(" group by %1 order by %1").arg(rideHour),
                    binds);
    };
    const auto byColumn = [&](const QString &column) {
        return bars(db, QStringLiteral("select %1, count(*)").arg(column) + rides
                            + QStringLiteral("pla_status = 'W' and ") + cond
                            + QStringLiteral(" group by %1 order by %1").arg(column),
                    binds);
    };
    // The top lists look at the whole month of the day.
    const auto month = [&] {
        const QDate first(day.year(), day.month(), 1);
        binds.insert(QStringLiteral(":from"), midnight(first));
        binds.insert(QStringLiteral(":to"), midnight(first.addMonths(1)));
    };
    switch (chart) {
    case DayChart::ToDoPerHour:
        return byHour(QStringLiteral("count(*)"), QStringLiteral("pla_status = 'W'"));
    case DayChart::DonePerHour:
        return byHour(QStringLiteral("count(*)"), QStringLiteral("pla_status in ('V', 'L')"));
    case DayChart::Passengers:
        return byHour(QStringLiteral("sum(coalesce(pla_lopers, 0) + coalesce(pla_rollers, 0))"),
                      QStringLiteral("pla_status in ('V', 'L')"));
    case DayChart::WheelchairsPerHour:
        return byHour(QStringLiteral("sum(pla_rollers)"), QStringLiteral("pla_status = 'W' and pla_rollers > 0"));
    case DayChart::ToDoPerKind:
        return byColumn(QStringLiteral("pla_soortvervoer"));
    case DayChart::ToDoPerFilter:
        return byColumn(QStringLiteral("pla_filter"));
    case DayChart::VehiclesPerHour:
        return bars(db, QStringLiteral("select %1, count(*)").arg(sheetHour) + sheets
                            + QStringLiteral(" group by %1 order by %1").arg(sheetHour),
                    binds);
    case DayChart::VehiclesActive:
        return bars(db, QStringLiteral("select %1, count(*)").arg(sheetHour) + sheets
                            + QStringLiteral(" and lsn_status = 0 group by %1 order by %1").arg(sheetHour),
                    binds);
    case DayChart::TopDebtorRides:
        month();
        return bars(db, QStringLiteral("select rei_aanhefnaam, count(*) as aantal from planning"
                                       " inner join reizigers on rei_id = pla_reiziger"
                                       " where pla_bdr_id = :company and pla_datumtijd >= :from and pla_datumtijd < :to"
                                       " and pla_status = 'V' and pla_soortrit = 'S' and ")
                            + debtorCondition(noGroupTransport)
                            + QStringLiteral(" group by rei_aanhefnaam order by aantal desc, rei_aanhefnaam") + d.limit(8),
                    binds);
    case DayChart::TopDebtorTurnover:
        month();
        return bars(db, QStringLiteral("select rei_naam, sum(pla_bedrag) as omzet from planning"
                                       " inner join reizigers on rei_id = pla_reiziger"
                                       " where pla_bdr_id = :company and pla_datumtijd >= :from and pla_datumtijd < :to"
                                       " and pla_status = 'V' and pla_soortrit = 'S' and pla_bedrag > 0 and ")
                            + debtorCondition(noGroupTransport)
                            + QStringLiteral(" group by rei_naam order by omzet desc, rei_naam") + d.limit(8),
                    binds);
    case DayChart::TopDrivers:
        month();
        return bars(db, QStringLiteral("select trim(coalesce(chf_voornaam, '') || ' ' || coalesce(chf_tussenvoegsel, '')"
                                       " || ' ' || coalesce(chf_naam, '')) as naam, sum(lsn_bedrag_totaal) as omzet"
                                       " from ritstaten inner join chauffeurs on chf_id = lsn_chf_id and chf_actief = 1")
                            + QStringLiteral(" where lsn_bdr_id = :company and lsn_aanvang >= :from and lsn_aanvang < :to"
                                             " and lsn_status = 2 group by chf_id, chf_voornaam, chf_tussenvoegsel,"
                                             " chf_naam order by omzet desc, naam")
                            + d.limit(10),
                    binds);
    case DayChart::TopVehicles:
        month();
        return bars(db, QStringLiteral("select wag_kavri, sum(lsn_bedrag_totaal) as omzet"
                                       " from ritstaten inner join wagens on wag_id = lsn_wag_id and wag_actief = 1"
                                       " where lsn_bdr_id = :company and lsn_aanvang >= :from and lsn_aanvang < :to"
                                       " and lsn_status = 2 group by wag_kavri order by omzet desc, wag_kavri")
                            + d.limit(10),
                    binds);
    }
    return {};
}

void rebuildBarometer(platform::Db &db, int company, int year, const std::function<void(int)> &progress)
{
    const platform::Dialect &d = db.dialect();
    const QVariantMap binds{{QStringLiteral(":company"), company},
                            {QStringLiteral(":from"), midnight(QDate(year, 1, 1))},
                            {QStringLiteral(":to"), midnight(QDate(year + 1, 1, 1))}};
    struct Month {
        qint64 sheets[4] = {};   // running, open, closed, time stamped
        double afgedragen = 0;
        qint64 gewerkt = 0, pauzes = 0;
        qint64 gereden = 0, loos = 0, personen = 0, reserveringen = 0;
        double contant = 0, rekening = 0;
    } months[12];
    // The counts and sums of every month, in one read of each table.
    const QString sheetMonth = d.datePart(Part::Month, QStringLiteral("lsn_aanvang"));
    QSqlQuery s = db.exec(
        QStringLiteral("select %1,"
                       " sum(case when lsn_status = 0 then 1 else 0 end), sum(case when lsn_status = 1 then 1 else 0 end),"
                       " sum(case when lsn_status = 2 then 1 else 0 end), sum(case when lsn_tijd_stempel = 1 then 1 else 0 end),"
                       " sum(case when lsn_status = 2 then coalesce(lsn_bedrag_afgedragen, 0) + coalesce(lsn_kosten, 0)"
                       "     + coalesce(lsn_afstortbedrag, 0) else 0 end),"
                       " sum(case when lsn_tijd_stempel = 1 then coalesce(%2, 0) else 0 end),"
                       " sum(case when lsn_tijd_stempel = 1 then coalesce(lsn_pauze, 0) else 0 end)"
                       " from ritstaten where lsn_bdr_id = :company and lsn_aanvang >= :from and lsn_aanvang < :to"
                       " group by %1")
            .arg(sheetMonth, d.elapsedMinutes(QStringLiteral("lsn_aanvang"), QStringLiteral("lsn_einde"))),
        binds);
    while (s.next()) {
        Month &m = months[qBound(1, s.value(0).toInt(), 12) - 1];
        for (int i = 0; i < 4; ++i)
            m.sheets[i] = s.value(1 + i).toLongLong();
        m.afgedragen = s.value(5).toDouble();
        m.gewerkt = s.value(6).toLongLong();
        m.pauzes = s.value(7).toLongLong();
    }
    s = QSqlQuery();
    const QString rideMonth = d.datePart(Part::Month, QStringLiteral("pla_datumtijd"));
    QSqlQuery r = db.exec(
        QStringLiteral("select %1,"
                       " sum(case when pla_is_koprit = 0 and pla_status = 'V' then 1 else 0 end),"
                       " sum(case when pla_is_koprit = 0 and pla_status = 'L' then 1 else 0 end),"
                       " sum(case when pla_is_koprit = 0 and pla_status = 'V'"
                       "     then coalesce(pla_rollers, 0) + coalesce(pla_lopers, 0) else 0 end),"
                       " sum(case when pla_is_koprit = 0 and pla_status = 'W' then 1 else 0 end),"
                       " sum(case when pla_status = 'V' and pla_rc = 0 then coalesce(pla_bedrag, 0) else 0 end),"
                       " sum(case when pla_status = 'V' and pla_rc = 1 then coalesce(pla_bedrag, 0) else 0 end)"
                       " from planning where pla_bdr_id = :company and pla_datumtijd >= :from and pla_datumtijd < :to"
                       " and pla_soortrit = 'S' group by %1")
            .arg(rideMonth),
        binds);
    while (r.next()) {
        Month &m = months[qBound(1, r.value(0).toInt(), 12) - 1];
        m.gereden = r.value(1).toLongLong();
        m.loos = r.value(2).toLongLong();
        m.personen = r.value(3).toLongLong();
        m.reserveringen = r.value(4).toLongLong();
        m.contant = r.value(5).toDouble();
        m.rekening = r.value(6).toDouble();
    }
    r = QSqlQuery();

    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from barometer where bar_bedrijf = :company and bar_jaar = :year"),
            {{QStringLiteral(":company"), company}, {QStringLiteral(":year"), year}});
    for (int month = 1; month <= 12; ++month) {
        const Month &m = months[month - 1];
        db.exec(QStringLiteral(
                    "insert into barometer (bar_bedrijf, bar_jaar, bar_maand, bar_ritstaten_opendienst, bar_ritstaten_open,"
                    " bar_ritstaten_afgesloten, bar_tijd_open, bar_planning_gereden, bar_planning_loos,"
                    " bar_planning_personen, bar_planning_reserveringen, bar_planning_bedrag_contant,"
                    " bar_planning_bedrag_rekening, bar_lsn_afgedragen, bar_tijd_gewerkt, bar_tijd_pauzes)"
                    " values (:company, :year, :month, :s0, :s1, :s2, :s3, :gereden, :loos, :personen, :reserveringen,"
                    " :contant, :rekening, :afgedragen, :gewerkt, :pauzes)"),
                {{QStringLiteral(":company"), company}, {QStringLiteral(":year"), year},
                 {QStringLiteral(":month"), month}, {QStringLiteral(":s0"), m.sheets[0]},
                 {QStringLiteral(":s1"), m.sheets[1]}, {QStringLiteral(":s2"), m.sheets[2]},
                 {QStringLiteral(":s3"), m.sheets[3]}, {QStringLiteral(":gereden"), m.gereden},
                 {QStringLiteral(":loos"), m.loos}, {QStringLiteral(":personen"), m.personen},
                 {QStringLiteral(":reserveringen"), m.reserveringen},
                 {QStringLiteral(":contant"), platform::roundMoney(m.contant)},
                 {QStringLiteral(":rekening"), platform::roundMoney(m.rekening)},
                 {QStringLiteral(":afgedragen"), platform::roundMoney(m.afgedragen)},
                 {QStringLiteral(":gewerkt"), m.gewerkt}, {QStringLiteral(":pauzes"), m.pauzes}});
        if (progress)
            progress(month);
    }
    tx.commit();
}

QStringList gaugePeriods()
{
    return {QStringLiteral("1 uur"),  QStringLiteral("4 uur"),   QStringLiteral("8 uur"),
            QStringLiteral("24 uur"), QStringLiteral("7 dagen"), QStringLiteral("1 maand")};
}

int gaugePeriodMinutes(int index)
{
    static const int minutes[] = {60, 240, 480, 1440, 10080, 43200};
    return minutes[qBound(0, index, 5)];
}

GaugeValues gaugeValues(platform::Db &db, int company, int minutes, const QDateTime &now)
{
    const QDateTime since = now.addSecs(-qint64(minutes) * 60);
    QSqlQuery q = db.exec(
        QStringLiteral("select count(*), sum(coalesce(pla_lopers, 0)), sum(coalesce(pla_rollers, 0)),"
                       " sum(coalesce(pla_bedrag, 0)),"
                       " sum(case when pla_rc = 0 then coalesce(pla_bedrag, 0) else 0 end),"
                       " sum(case when coalesce(pla_soortwagen, '') in ('', 'T', ' ') then 1 else 0 end),"
                       " sum(case when pla_soortwagen = 'B' then 1 else 0 end),"
                       " sum(case when pla_soortwagen = 'R' then 1 else 0 end),"
                       " sum(case when pla_datumtijd > :since2 then 1 else 0 end)"
                       " from planning where pla_bdr_id = :company and pla_status = 'V' and pla_soortrit = 'S'"
                       " and pla_tijdstip_vrijmelden > :since"),
        {{QStringLiteral(":company"), company}, {QStringLiteral(":since"), since}, {QStringLiteral(":since2"), since}});
    GaugeValues v;
    if (q.next()) {
        v.personen = q.value(1).toInt();
        v.rolstoelen = q.value(2).toInt();
        v.omzet = q.value(3).toDouble();
        v.contant = q.value(4).toDouble();
        v.wagens = q.value(5).toInt();
        v.bussen = q.value(6).toInt();
        v.rolstoelbussen = q.value(7).toInt();
        v.ritten = q.value(8).toInt();
    }
    return v;
}

double raisedMaximum(double maximum, double value) { return value > maximum ? value : maximum; }

} // namespace shell::dashboards
