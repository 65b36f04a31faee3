#include "minutegrid.h"

namespace timeregistration {

namespace {

// Nothing stored before this day is a real moment: an empty time reads as the zero date.
bool isRealMoment(const QDateTime &moment)
{
    return moment.isValid() && moment > QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

char rideLetter(const GridRide &ride)
{
    const bool passengers = ride.pla_lopers + ride.pla_rollers != 0;
    return ride.pla_is_materiaal != 1 && passengers ? 'B' : 'M';
}

template <typename F>
void eachMinute(const QDateTime &from, const QDateTime &to, F f)
{
    for (QDateTime m = from; m < to; m = m.addSecs(60))
        f(m.time().hour(), m.time().minute());
}

} // namespace

MinuteAnalysis analyseMinutes(const GridInput &input, AnalysisKind kind)
{
    MinuteAnalysis a;
    for (auto &row : a.cells)
        row.fill(' ');

    eachMinute(input.lsn_aanvang, input.lsn_einde, [&](int h, int m) {
        a.cells[h][m] = 'W';
        ++a.serviceMinutes;
    });
    for (const GridBreak &b : input.breaks)
        eachMinute(b.pau_start, b.pau_einde, [&](int h, int m) { a.cells[h][m] = 'P'; });

    for (const GridRide &ride : input.rides) {
        if (ride.pla_status != QLatin1String("M") && ride.pla_status != QLatin1String("V")
            && ride.pla_status != QLatin1String("L"))
            continue;
        const QDateTime start = kind == AnalysisKind::Theoretical ? ride.planned : ride.boarded;
        const QDateTime end = kind == AnalysisKind::Theoretical ? ride.arrival : ride.released;
        // A ride without both times, or ending before it starts, has no minutes to lay out.
        if (!isRealMoment(start) || !isRealMoment(end) || end <= start)
            continue;
        a.revenue += ride.pla_bedrag;
        const char letter = rideLetter(ride);
        eachMinute(start, end, [&](int h, int m) {
            char &c = a.cells[h][m];
            switch (c) {
            case 'W':
                c = ride.pla_van == 1 ? 'R' : letter;
                break;
            case ' ':
                c = 'X';
                break;
            case 'P':
                c = 'Y';
                break;
            case 'R':
                if (ride.pla_van != 1)
                    c = letter;
                break;
            default:
                break;
            }
        });
    }

    for (const auto &row : a.cells)
        for (char c : row)
            switch (c) {
            case 'W': ++a.W; break;
            case 'B': ++a.B; break;
            case 'R': ++a.R; break;
            case 'P': ++a.P; break;
            case 'X': ++a.X; break;
            case 'Y': ++a.Y; break;
            case 'M': ++a.M; break;
            default: break;
            }

    const platform::Decimal perHour = a.revenue * 60;
    if (a.B > 0)
        a.revenuePerLoadedHour = perHour.divided(platform::Decimal::fromInt(a.B)).value_or(platform::Decimal());
    if (a.performance() > 0)
        a.revenuePerHour = perHour.divided(platform::Decimal::fromInt(a.performance())).value_or(platform::Decimal());

    a.code = AnalysedOk;
    if (a.X > 0)
        a.code = RidesOutsideWork;
    if (a.Y > 0)
        a.code = RidesWithinBreak;
    if (a.wrongTimes)
        a.code = WrongRideTimes;
    return a;
}

QString analysisText(int code)
{
    switch (code) {
    case NoAnalysis: return QStringLiteral("Geen analyse");
    case AnalysedOk: return QStringLiteral("Analyse uitgevoerd");
    case RidesOutsideWork: return QStringLiteral("Ritten buiten werktijd");
    case RidesWithinBreak: return QStringLiteral("Ritten binnen pauze");
    case WrongRideTimes: return QStringLiteral("Foutieve rittijden");
    default: return QStringLiteral("Onbekende analyse");
    }
}

QString clockText(int minutes)
{
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

} // namespace timeregistration
