#include "rosterrules.h"

namespace personnel {

namespace {

bool chosen(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toInt() > 0;
}

} // namespace

QDateTime toWholeMinute(const QDateTime &moment)
{
    return QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
}

QVariantMap newEntryRow(const RosterDefaults &d, int company, const QDateTime &now)
{
    const QDateTime start = toWholeMinute(now);
    return {{QStringLiteral("uur_bdr_id"), company},
            {QStringLiteral("uur_aanvang"), start},
            {QStringLiteral("uur_einde"), start.addSecs(qint64(d.con_standaard_uren) * 3600)},
            {QStringLiteral("uur_actief"), 1},
            {QStringLiteral("uur_onderwerp"), QStringLiteral("Uurrooster")},
            {QStringLiteral("uur_afbeelding"), d.con_standaard_icoon},
            {QStringLiteral("uur_act_id"), d.con_standaard_activiteit},
            {QStringLiteral("uur_kleur"), d.con_standaard_kleur},
            {QStringLiteral("uur_methode"), 0},
            {QStringLiteral("uur_isziek"), 0},
            {QStringLiteral("uur_wagen"), 0}};
}

std::optional<QString> entryRefusal(const QVariantMap &e)
{
    if (e.value(QStringLiteral("uur_aanvang")).toDateTime() > e.value(QStringLiteral("uur_einde")).toDateTime())
        return QStringLiteral("De eindtijd ligt voor de aanvangtijd");
    if (!chosen(e, "uur_act_id"))
        return QStringLiteral("Selecteer eerst een geldige activiteitscode");
    if (!chosen(e, "uur_chf_id"))
        return QStringLiteral("Selecteer eerst een geldig personeelslid");
    return std::nullopt;
}

QVariantMap copiedEntry(const QVariantMap &source, int days)
{
    QVariantMap copy;
    for (const char *column : {"uur_chf_id", "uur_bdr_id", "uur_actief", "uur_act_id", "uur_informatie", "uur_onderwerp",
                               "uur_kleur", "uur_afbeelding", "uur_basisgroep", "uur_wagen", "uur_isziek", "uur_methode"})
        copy.insert(QLatin1String(column), source.value(QLatin1String(column)));
    copy.insert(QStringLiteral("uur_aanvang"), source.value(QStringLiteral("uur_aanvang")).toDateTime().addDays(days));
    copy.insert(QStringLiteral("uur_einde"), source.value(QStringLiteral("uur_einde")).toDateTime().addDays(days));
    return copy;
}

QString automaticEntryWarning() { return QStringLiteral("Let op: dit rooster werd automatisch aangemaakt"); }

QString entryChangedMeanwhile()
{
    return QStringLiteral("Dit rooster werd intussen op een andere werkplek gewijzigd of verwijderd;"
                          " de planner toont het zoals het nu is");
}

QString entryBalloonTitle(const QDateTime &start, const QDateTime &end)
{
    return start.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") + end.toString(QStringLiteral("HH:mm"));
}

int entryColour(int uur_kleur, int uur_isziek, int sickColour) { return uur_isziek == 1 ? sickColour : uur_kleur; }

QVariantMap newBaseRosterRow(const RosterDefaults &d, int company, const QDateTime &now)
{
    const QDateTime start = toWholeMinute(now);
    QVariantMap row{{QStringLiteral("bas_bdr_id"), company},
                    {QStringLiteral("bas_aanvang"), start},
                    {QStringLiteral("bas_einde"), start.addSecs(qint64(d.con_standaard_uren) * 3600)},
                    {QStringLiteral("bas_actief"), 1},
                    {QStringLiteral("bas_onderwerp"), QStringLiteral("Uurrooster")},
                    {QStringLiteral("bas_afbeelding"), d.con_standaard_icoon},
                    {QStringLiteral("bas_act_id"), d.con_standaard_activiteit},
                    {QStringLiteral("bas_kleur"), d.con_standaard_kleur}};
    for (int day = 1; day <= 7; ++day)
        row.insert(QStringLiteral("bas_%1").arg(day), day <= 5 ? 1 : 0);
    return row;
}

BaseRosterCheck checkBaseRoster(const QVariantMap &r)
{
    BaseRosterCheck check;
    check.nightShift =
        r.value(QStringLiteral("bas_aanvang")).toDateTime() > r.value(QStringLiteral("bas_einde")).toDateTime();
    if (!chosen(r, "bas_act_id"))
        check.refusal = QStringLiteral("Selecteer eerst een geldige activiteitscode");
    else if (!chosen(r, "bas_bug_id"))
        check.refusal = QStringLiteral("Selecteer eerst geldige personeelsgroep");
    return check;
}

QString nightShiftWarning()
{
    return QStringLiteral("Let op: eindtijd ligt voor de aanvangtijd, wellicht gaat het hier om een nachtdienst");
}

QString copiedSubject(const QString &subject) { return (subject + QStringLiteral(" (kopie)")).left(40); }

std::optional<QString> groupRefusal(const QVariantMap &group)
{
    if (group.value(QStringLiteral("bug_omschrijving")).toString().trimmed().isEmpty())
        return QStringLiteral("Voer een geldige omschrijving in en probeer opnieuw");
    return std::nullopt;
}

QVariantMap newActivityRow()
{
    return {{QStringLiteral("act_omschrijving"), QStringLiteral("Standaard activiteit")},
            {QStringLiteral("act_normtijd"), 0},
            {QStringLiteral("act_type"), 0},
            {QStringLiteral("act_actief"), 1},
            {QStringLiteral("act_telling"), 0}};
}

std::optional<QString> activityRefusal(const QVariantMap &activity)
{
    if (activity.value(QStringLiteral("act_omschrijving")).toString().trimmed().isEmpty())
        return QStringLiteral("Voer een omschrijving in voor deze activiteit");
    return std::nullopt;
}

QVariantMap newHolidayRow(int chfId, const QDate &today)
{
    return {{QStringLiteral("vak_chf_id"), chfId},
            {QStringLiteral("vak_start"), QDateTime(today, QTime(0, 0))},
            {QStringLiteral("vak_einde"), QDateTime(today.addDays(1), QTime(0, 0))}};
}

} // namespace personnel
