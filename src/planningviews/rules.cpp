#include "rules.h"

#include <algorithm>

namespace planningviews {

std::optional<int> positionFilter(const QString &typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    int i = 0;
    while (i < typed.size() && typed[i] == QLatin1Char(' '))
        ++i;
    qint64 n = 0;
    while (i < typed.size() && typed[i].isDigit() && typed[i].unicode() < 128 && n < 1000000000) {
        n = n * 10 + typed[i].digitValue();
        ++i;
    }
    return int(n);
}

QDateTime barStart(const intake::PlannerRide &ride) { return ride.pla_datumtijd; }

QDateTime barEnd(const intake::PlannerRide &ride)
{
    const QDate day = ride.pla_datum.isValid() ? ride.pla_datum.date() : ride.pla_datumtijd.date();
    return QDateTime(day, ride.pla_tijdstip_locatie.isValid() ? ride.pla_tijdstip_locatie.time() : QTime(0, 0));
}

QString notesText(const intake::PlannerRide &ride)
{
    return ride.pla_opmerking + QLatin1Char('\n') + ride.pla_naam_reiziger;
}

int alarmIcon(int alarmKind)
{
    static const int icons[] = {21, 17, 19, 20, 15, 16, 18, 22};
    return alarmKind >= 0 && alarmKind <= 7 ? icons[alarmKind] : -1;
}

QColor vehicleBarColor(int wagRollers, const intake::PlannerRide &ride)
{
    if (wagRollers < ride.pla_rollers)
        return kRed;
    return ride.pla_route >= 1 ? kYellow : kLime;
}

int seatCompletion(const intake::PlannerRide &ride, int wagRollers, int wagLopers)
{
    const int places = std::max(0, wagRollers) + std::max(0, wagLopers);
    if (places <= 0)
        return 0;
    const int taken = std::max(0, ride.pla_rollers) + std::max(0, ride.pla_lopers);
    return std::clamp(int(qint64(taken) * 100 / places), 0, 100);
}

int passengerCompletion(const intake::PlannerRide &ride) { return std::clamp(ride.pla_rollers + ride.pla_lopers, 0, 100); }

bool removedByOrderer(const intake::PlannerRide &ride)
{
    return ride.pla_opmerking.contains(QStringLiteral("(VERWIJDERD"));
}

QColor urgentBarColor(const intake::PlannerRide &ride)
{
    if (removedByOrderer(ride))
        return kYellow;
    if (ride.pla_filter == QStringLiteral("?") && ride.pla_spoed == 1)
        return kMoneyGreen;
    return kRed;
}

QColor sheetRideColor(int van)
{
    if (van == 1)
        return kPurple;
    return van > 1 ? kYellow : kLime;
}

QString plainNumber(double value)
{
    QString s = QString::number(value, 'f', 4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

QString smsProposal(const intake::PlannerRide &r)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Rit:") + QString::number(r.pla_id) + QStringLiteral("-") + crlf
           + r.pla_ophstraat.trimmed() + QLatin1Char(' ') + r.pla_ophnummer.trimmed() + QLatin1Char(' ')
           + r.pla_ophnummertoe.trimmed() + QLatin1Char(' ') + crlf + r.pla_ophpostcode.trimmed() + QLatin1Char(' ')
           + r.pla_ophstad.trimmed() + QStringLiteral("- EUR: ") + plainNumber(r.pla_bedrag) + QStringLiteral(" NM:")
           + r.pla_naam_reiziger;
}

QString fillSmsPlaceholders(QString text, const intake::PlannerRide &r, bool withLastDigits)
{
    const auto address = [](const QString &street, const QString &nr, const QString &add, const QString &city) {
        return (street + QLatin1Char(' ') + (nr + add).trimmed() + QLatin1Char(' ') + city.trimmed()).trimmed();
    };
    const QString id = QString::number(r.pla_id);
    text.replace(QStringLiteral("[0]"), r.pla_opmerking.trimmed());
    text.replace(QStringLiteral("[1]"), id);
    text.replace(QStringLiteral("[2]"), QString::number(r.pla_route));
    text.replace(QStringLiteral("[3]"), r.pla_naam_reiziger.trimmed());
    text.replace(QStringLiteral("[4]"), address(r.pla_ophstraat, r.pla_ophnummer, r.pla_ophnummertoe, r.pla_ophstad));
    text.replace(QStringLiteral("[5]"), address(r.pla_besstraat, r.pla_bestnummer, r.pla_bestnummertoe, r.pla_beststad));
    text.replace(QStringLiteral("[6]"), plainNumber(r.pla_bedrag));
    text.replace(QStringLiteral("[7]"), QString::number(r.pla_lopers));
    text.replace(QStringLiteral("[8]"), QString::number(r.pla_rollers));
    text.replace(QStringLiteral("[9]"), r.pla_tijdstip.time().toString(QStringLiteral("HH:mm")));
    text.replace(QStringLiteral("[A]"), QString::number(r.pla_extern_ritnummer));
    const QDate day = r.pla_datum.isValid() ? r.pla_datum.date() : r.pla_datumtijd.date();
    text.replace(QStringLiteral("[B]"), day.toString(QStringLiteral("dd-MM-yyyy")));
    if (withLastDigits)
        text.replace(QStringLiteral("[C]"), id.right(3));
    return text;
}

QString smsAsSent(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        out.append(c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c);
    }
    return out;
}

} // namespace planningviews
