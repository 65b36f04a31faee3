#include "planningmail.h"

#include "../weekdays.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace baseroutes {

QList<PlanningPerson> planningPersons(platform::Db &db, int company, bool escorts, const QDate &start, const QDate &tot,
                                      std::optional<int> subcentral)
{
    const QString join = escorts ? QStringLiteral("pla_begeleider = chf_id and pla_begeleider > 0")
                                 : QStringLiteral("pla_planning_chauffeur = chf_kavri and pla_planning_kavri > 0");
    QString sql = QStringLiteral("select distinct chf_id, chf_kavri, chf_email, chf_naam, chf_zoeknaam from chauffeurs"
                                 " inner join planning on %1 and pla_bdr_id = :c and pla_status = 'W'"
                                 " and pla_datumtijd >= :van and pla_datumtijd <= :tot"
                                 " where chf_actief = 1 and chf_bdr_id = :c and length(coalesce(chf_email, '')) > 0")
                      .arg(join);
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":van"), QDateTime(start, QTime(0, 0))},
                      {QStringLiteral(":tot"), QDateTime(tot.addDays(1), QTime(0, 0))}};
    if (escorts)
        sql += QStringLiteral(" and chf_begeleider = 1");
    if (subcentral) {
        sql += QStringLiteral(" and chf_subcentrale = :s");
        binds.insert(QStringLiteral(":s"), *subcentral);
    }
    sql += QStringLiteral(" order by chf_naam, chf_id");
    QList<PlanningPerson> persons;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        persons.append({q.value(0).toInt(), q.value(1).toInt(), q.value(3).toString(), q.value(4).toString(), q.value(2).toString()});
    return persons;
}

int plannedRidesOfDay(platform::Db &db, int company, bool escorts, const PlanningPerson &person, const QDate &day)
{
    // The conditions of the planning report's own query.
    const QString sql = escorts
        ? QStringLiteral("select count(*) from planning join chauffeurs on chf_id = pla_begeleider and chf_actief = 1"
                         " join wagens on wag_kavri = pla_planning_kavri and wag_bdr_id = pla_bdr_id and wag_actief = 1"
                         " where pla_datumtijd >= :van and pla_datumtijd <= :tot and pla_bdr_id = :c"
                         " and pla_planning_kavri <> 0 and pla_begeleider <> 0 and pla_status = 'W' and pla_begeleider = :p")
        : QStringLiteral("select count(*) from planning"
                         " join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_bdr_id = pla_bdr_id and chf_actief = 1"
                         " join wagens on wag_kavri = pla_planning_kavri and wag_bdr_id = pla_bdr_id and wag_actief = 1"
                         " where pla_datumtijd >= :van and pla_datumtijd <= :tot and pla_bdr_id = :c"
                         " and pla_planning_kavri <> 0 and pla_planning_chauffeur <> 0 and pla_status = 'W'"
                         " and pla_planning_chauffeur = :p and pla_soortrit = 'S'");
    return db.scalar(sql, {{QStringLiteral(":van"), QDateTime(day, QTime(0, 0))}, {QStringLiteral(":tot"), QDateTime(day, QTime(23, 59))},
                           {QStringLiteral(":c"), company}, {QStringLiteral(":p"), escorts ? person.chd_id : person.chf_kavri}})
        .toInt();
}

QString planningFileName(int chfKavri, const QDate &day)
{
    return QStringLiteral("Planning_%1_%2_%3.pdf").arg(chfKavri).arg(dayName(weekdayOf(day)), day.toString(QStringLiteral("yyyyMMdd")));
}

QString planningSubject(const QDate &day)
{
    return QStringLiteral("Rooster en rittenstaat ") + dayName(weekdayOf(day)).toLower() + QLatin1Char(' ')
        + day.toString(QStringLiteral("dd-MM-yyyy"));
}

QStringList planningBody(const QString &text)
{
    return {text, QStringLiteral("<BR><BR>"),
            QStringLiteral("<SMALL>P.S. Om de bijlage te kunnen openen is Adobe PDF lezer of een daarmee compatibel programma nodig."
                           " Heb je dat niet op je computer hebben dan kun je hier de gratis Adobe PDF lezer downloaden en"
                           " installeren via de website https://get.adobe.com/reader/.</SMALL>"),
            QStringLiteral("<BR>")};
}

QVariantMap planningReportParameters(int company, const QDate &day, int person)
{
    return {{QStringLiteral("Bedrijf"), company},
            {QStringLiteral("DatumVanaf"), QDateTime(day, QTime(0, 0))},
            {QStringLiteral("DatumTot"), QDateTime(day, QTime(23, 59))},
            {QStringLiteral("Status"), QStringLiteral("W")},
            {QStringLiteral("ChauffeurVanaf"), person},
            {QStringLiteral("ChauffeurTot"), person}};
}

} // namespace baseroutes
