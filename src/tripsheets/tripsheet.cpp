#include "tripsheet.h"

#include <platform/db.h>
#include <platform/utils/timeutils.h>

#include <cmath>

namespace tripsheets {

SheetTotals sheetTotals(const QList<RideOnSheet> &rides, const QList<BreakSpan> &breaks)
{
    SheetTotals t;
    for (const RideOnSheet &r : rides) {
        const bool completed = r.pla_status == QLatin1String("V");
        const bool noShow = r.pla_status == QLatin1String("L");
        if (r.pla_status == QLatin1String("D"))
            continue;
        if (!completed && !noShow) {
            ++t.lsn_nok;
            continue;
        }
        ++t.lsn_ok;
        if (completed)
            ++t.lsn_ritten;
        else
            ++t.lsn_loos;
        // A no-show's distance was driven empty; a completed ride's distance carried the
        // customer. The approach is empty either way.
        const double km = r.pla_km_sqr > 0 ? r.pla_km_sqr : 0;
        const double empty = r.pla_onbeladen_km > 0 ? r.pla_onbeladen_km : 0;
        t.lsn_km_loos += empty + (noShow ? km : 0);
        t.lsn_kilometers += empty + km;
        (r.pla_rc != 0 ? t.lsn_bedrag_rc : t.lsn_bedrag_contant) += r.pla_bedrag;
        t.lsn_bedrag_1 += r.pla_bedrag_1;
        t.lsn_bedrag_2 += r.pla_bedrag_2;
        t.lsn_bedrag_3 += r.pla_bedrag_3;
        t.lsn_bedrag_4 += r.pla_bedrag_4;
        t.lsn_bedrag_5 += r.pla_bedrag_5;
        t.lsn_bedrag_opd += r.pla_bedrag_opd;
        t.lsn_bedrag_onder += r.pla_bedrag_onder;
    }
    for (const BreakSpan &b : breaks)
        if (b.pau_start.isValid() && b.pau_einde.isValid() && b.pau_einde > b.pau_start)
            t.lsn_pauze += int(platform::elapsedMinutes(b.pau_start, b.pau_einde));
    for (double *amount : {&t.lsn_kilometers, &t.lsn_km_loos, &t.lsn_bedrag_contant, &t.lsn_bedrag_rc, &t.lsn_bedrag_1,
                           &t.lsn_bedrag_2, &t.lsn_bedrag_3, &t.lsn_bedrag_4, &t.lsn_bedrag_5, &t.lsn_bedrag_opd,
                           &t.lsn_bedrag_onder})
        *amount = platform::roundMoney(*amount);
    return t;
}

qint64 minutesPassed(const QDateTime &from, const QDateTime &to)
{
    auto minuteOf = [](const QDateTime &m) {
        return QDateTime(m.date(), QTime(m.time().hour(), m.time().minute()), m.timeSpec());
    };
    return minuteOf(from).secsTo(minuteOf(to)) / 60;
}

std::optional<QDateTime> restViolation(const QList<QDateTime> &previousEnds, const QDateTime &start)
{
    std::optional<QDateTime> latest;
    for (const QDateTime &end : previousEnds) {
        if (!end.isValid() || minutesPassed(end, start) >= kRestMinutes)
            continue;
        if (!latest || end > *latest)
            latest = end;
    }
    return latest;
}

double workedHours(const QList<WorkedSheet> &sheets)
{
    double hours = 0;
    for (const WorkedSheet &s : sheets)
        if (s.lsn_aanvang.isValid() && s.lsn_einde.isValid())
            hours += s.lsn_aanvang.secsTo(s.lsn_einde) / 3600.0 - s.lsn_pauze / 60.0;
    return hours;
}

bool exceedsContractHours(double contractHours, const QDateTime &start, const QDateTime &end, double monthHours)
{
    if (contractHours <= 0)
        return false;
    const double newHours = std::trunc(start.secsTo(end) / 3600.0);
    return contractHours < newHours + monthHours;
}

qint64 statusMinutes(const ServiceMoments &m, const QDateTime &now)
{
    auto since = [&](const QDateTime &moment) { return moment.isValid() ? platform::MyMinutesBetween(moment, now) : 0; };
    const QString &a = m.lsn_actie;
    if (a == QLatin1String("B")) {
        if (m.pla_tijdstip_vrijmelden.isValid())
            return since(m.pla_tijdstip_vrijmelden);
        return m.pla_tijdstip_bestemmen.isValid() ? 0 : since(m.lsn_aanvang);
    }
    if (a == QLatin1String("T") || a == QLatin1String("R"))
        return since(m.pla_tijdstip_toewijzen);
    if (a == QLatin1String("L"))
        return since(m.pla_tijdstip_vrijmelden);
    if (a == QLatin1String("K"))
        return since(m.pla_tijdstip_bestemmen);
    return 0;
}

bool canEndOrPause(const QString &a)
{
    return a == QLatin1String("B") || a == QLatin1String("L") || a == QLatin1String("M");
}

bool canStopBreak(const QString &a) { return a == QLatin1String("P") || a == QLatin1String("p"); }

QString sheetDescription(const QDateTime &start, bool vektis)
{
    const QString day = start.toString(QStringLiteral("yyMMdd"));
    return vektis ? QStringLiteral("Vektis CR ") + day : day;
}

QString decimalText(platform::Decimal value, int minDecimals)
{
    QString text = value.toString(4, QLatin1Char(','));
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    qsizetype keep = text.size();
    while (keep > comma + 1 + minDecimals && text.at(keep - 1) == QLatin1Char('0'))
        --keep;
    if (keep == comma + 1)
        keep = comma;   // no decimals left: no comma either
    return text.left(keep);
}

} // namespace tripsheets
