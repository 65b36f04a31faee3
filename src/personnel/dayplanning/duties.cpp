#include "duties.h"

#include <personnel/staff.h>

#include <platform/db.h>

#include <QSqlQuery>

namespace personnel {

namespace {

const QStringList kDutyColumns = {QStringLiteral("die_chf_id"), QStringLiteral("die_aanvang"),
                                  QStringLiteral("die_einde"),  QStringLiteral("die_opmerking"),
                                  QStringLiteral("die_wagen"),  QStringLiteral("die_activiteit"),
                                  QStringLiteral("die_rooster")};

// The moments the period runs from and up to (not including).
std::pair<QDateTime, QDateTime> bounds(const DutyPeriod &p)
{
    switch (p.kind) {
    case DutyPeriod::Day: return {QDateTime(p.day, QTime(0, 0)), QDateTime(p.day.addDays(1), QTime(0, 0))};
    case DutyPeriod::Month: {
        const QDate first(p.year, p.month, 1);
        return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))};
    }
    case DutyPeriod::Year:
        return {QDateTime(QDate(p.year, 1, 1), QTime(0, 0)), QDateTime(QDate(p.year + 1, 1, 1), QTime(0, 0))};
    case DutyPeriod::All: break;
    }
    return {};
}

QString lowerAscii(QString text)
{
    for (QChar &c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return text;
}

} // namespace

platform::RecordSet dutyList(platform::Db &db, int company, const DutyPeriod &period,
                             const DutyFilter &filter, int holidayActivity)
{
    QString sql = QStringLiteral(
        "select die_id, die_chf_id, die_aanvang, die_einde, die_opmerking, die_wagen, die_activiteit, "
        "die_rooster,"
        " chf_kavri, chf_naam, chf_zoeknaam, chf_werktelefoon, chf_mobiel, chf_email, act_omschrijving, "
        "wag_kavri,"
        " wag_zoeker from dienstoverzicht"
        " inner join chauffeurs on chf_id = die_chf_id"
        " left join activiteiten on act_id = die_activiteit"
        " left join wagens on wag_id = die_wagen"
        " where chf_actief = 1 and chf_bdr_id = :company"
        " and not exists (select 1 from signaalonderbrekingen where sig_type = 0 and sig_sleutel = chf_id"
        " and die_aanvang between sig_aanvang and sig_einde)");
    QVariantMap binds{{QStringLiteral(":company"), company}};
    if (period.kind != DutyPeriod::All) {
        const auto [from, to] = bounds(period);
        sql += QStringLiteral(" and die_aanvang >= :from and die_aanvang < :to");
        binds.insert(QStringLiteral(":from"), from);
        binds.insert(QStringLiteral(":to"), to);
    }
    if (period.kind == DutyPeriod::Day && period.chfId > 0) {
        sql += QStringLiteral(" and die_chf_id = :chf");
        binds.insert(QStringLiteral(":chf"), period.chfId);
    }
    switch (filter.kind) {
    case DutyFilter::None:
        // A company without a holiday activity hides no duty for it.
        if (holidayActivity != 0) {
            sql += QStringLiteral(" and coalesce(die_activiteit, 0) <> :holiday");
            binds.insert(QStringLiteral(":holiday"), holidayActivity);
        }
        break;
    case DutyFilter::Department:
        sql += QStringLiteral(" and exists (select 1 from basisuurroostersperpersoon"
                              " inner join basisuurroosters on bas_id = bup_bas_id"
                              " where bup_chf_id = chf_id and bas_bug_id = :department)");
        binds.insert(QStringLiteral(":department"), filter.key);
        break;
    case DutyFilter::Subcentral:
        sql += QStringLiteral(" and chf_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), filter.key);
        break;
    }
    return platform::readRecords(db, sql + QStringLiteral(" order by die_aanvang, chf_naam, die_id"), binds);
}

QString dutyVehicle(const QVariantMap &duty)
{
    const QVariant kavri = duty.value(QStringLiteral("wag_kavri"));
    return kavri.isNull() ? QString() : kavri.toString();
}

QVariantMap newDutyRow(const QDateTime &now)
{
    return {{QStringLiteral("die_aanvang"), now},
            {QStringLiteral("die_einde"), now.addSecs(9 * 3600)},
            {QStringLiteral("die_opmerking"), QString()},
            {QStringLiteral("die_wagen"), 0}};
}

QVariantMap copiedDutyRow(const QVariantMap &duty, const QDateTime &now)
{
    QVariantMap row = newDutyRow(now);
    for (const char *c : {"die_aanvang", "die_einde", "die_opmerking", "die_wagen", "die_chf_id"})
        row.insert(QLatin1String(c), duty.value(QLatin1String(c)));
    return row;
}

QVariantMap dutyRow(platform::Db &db, int company, int dieId)
{
    return platform::readRecords(
               db,
               QStringLiteral("select die_id, ") + kDutyColumns.join(QStringLiteral(", ")) +
                   QStringLiteral(" from dienstoverzicht left join chauffeurs on chf_id = die_chf_id"
                                  " where die_id = :id and (chf_bdr_id = :company or die_chf_id is null"
                                  " or die_chf_id = 0)"),
               {{QStringLiteral(":id"), dieId}, {QStringLiteral(":company"), company}})
        .map(0);
}

int storeDuty(platform::Db &db, int company, const QVariantMap &row)
{
    const int chfId = row.value(QStringLiteral("die_chf_id")).toInt();
    const int id = row.value(QStringLiteral("die_id")).toInt();
    if ((chfId != 0 && !staffOfCompany(db, company, chfId)) || (id != 0 && dutyRow(db, company, id).isEmpty()))
        return 0;
    return storeStaffRow(db, QStringLiteral("dienstoverzicht"), QStringLiteral("die_id"), kDutyColumns, row);
}

void deleteDuty(platform::Db &db, int company, int dieId)
{
    db.exec(QStringLiteral("delete from dienstoverzicht where die_id = :id and die_chf_id in"
                           " (select chf_id from chauffeurs where chf_bdr_id = :company)"),
            {{QStringLiteral(":id"), dieId}, {QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> dutyStaff(platform::Db &db, int company)
{
    return platform::readLookup(
        db,
        QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs where chf_actief = 1"
                       " and chf_bdr_id = :company order by chf_naam, chf_id"),
        {{QStringLiteral(":company"), company}});
}

QString dutySms(const QString &vehicle, const QDateTime &start, const QString &remark,
                const DutyMessageSettings &s)
{
    QString text = QStringLiteral("Dagplanning ");
    if (s.withVehicle)
        text += QStringLiteral(" wagen ") + vehicle + QStringLiteral(" - ");
    text += QStringLiteral("aanvang: ") + start.toString(QStringLiteral("dd-MM hh:mm"));
    if (s.withRemark)
        text += QStringLiteral(" - ") + remark;
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return lowerAscii(text);
}

QString dutySmsNumber(const QVariantMap &duty)
{
    const QString work = duty.value(QStringLiteral("chf_werktelefoon")).toString();
    return work.isEmpty() ? duty.value(QStringLiteral("chf_mobiel")).toString() : work;
}

QString dutyMailSubject(const QString &vehicle)
{
    return QStringLiteral("Dagplanning wagen ") + vehicle;
}

QString dutyMailBody(const QString &vehicle, const QDateTime &start, const QString &remark,
                     const QString &userName, const DutyMessageSettings &s)
{
    const QString stars(76, QLatin1Char('*'));
    QStringList lines{QStringLiteral("Beste collega,<BR><BR>"),
                      QStringLiteral("Graag berichten wij over de aanvang van uw dienstplanning.<BR><BR>"),
                      QStringLiteral("Aanvang: ") + start.toString(QStringLiteral("dd-MM-yyyy hh:mm")) +
                          QStringLiteral("<BR>")};
    // Typed texts go into the HTML as text.
    if (s.withRemark)
        lines << QStringLiteral("Opmerking: ") + remark.toHtmlEscaped() + QStringLiteral("<BR>");
    if (s.withVehicle)
        lines << QStringLiteral("Wagen: ") + vehicle.toHtmlEscaped() + QStringLiteral("<BR>");
    lines
        << QStringLiteral("<BR>Met vriendelijke groet,<BR><BR>") << userName.toHtmlEscaped()
        << QStringLiteral("<BR><BR><SMALL>") + stars + QStringLiteral("<BR>")
        << QStringLiteral(
               "De inhoud van dit bericht en de eventueel daarbij behorende bijlagen zijn persoonlijk gericht"
               " aan en derhalve uitsluitend bestemd voor de geadresseerde. Zij kunnen gegevens met"
               " betrekking tot een derde bevatten.")
        << QStringLiteral(
               "De ontvanger die niet de geadresseerde is, noch bevoegd is dit bericht namens geadresseerde"
               " te ontvangen, wordt verzocht de afzender onmiddellijk op de hoogte te stellen van de"
               " ontvangst. ")
        << QStringLiteral(
               "Elk gebruik van de inhoud van dit bericht en/of van de daarbij behorende bijlagen door een"
               " ander dan de geadresseerde is onrechtmatig jegens afzender respectievelijk de hiervoor"
               " bedoelde derde.<BR>")
        << stars + QStringLiteral("</SMALL><BR><BR>");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace personnel
