#include "routerules.h"

#include "../weekdays.h"

#include <platform/utils/textfilters.h>

namespace baseroutes {

namespace {

int routeInt(const QVariantMap &row, const char *column) { return row.value(QLatin1String(column)).toInt(); }

QDate routeDate(const QVariantMap &row, const QString &column) { return row.value(column).toDateTime().date(); }

} // namespace

QVariantMap newRouteValues(int company, const QDateTime &now)
{
    const QDate today = now.date();
    const QString description = QStringLiteral("ROU-O-") + now.toString(QStringLiteral("hhmm"));
    QVariantMap v{
        {QStringLiteral("roo_wijziging"), 1},
        {QStringLiteral("roo_omschrijving"), description},
        {QStringLiteral("roo_synoniem"), description},
        {QStringLiteral("roo_richting"), 0},
        {QStringLiteral("roo_ntr_start"), 0},
        {QStringLiteral("roo_ntr_einde"), 3},
        {QStringLiteral("roo_actief"), 0},
        {QStringLiteral("roo_ritstaat_blok"), 0},
        {QStringLiteral("roo_vorige_route"), 0},
        {QStringLiteral("roo_vast_adres_start"), 0},
        {QStringLiteral("roo_vast_adres_einde"), 0},
        {QStringLiteral("roo_rc_koprit"), 1},
        {QStringLiteral("roo_rc_subrit"), 0},
        {QStringLiteral("roo_tarief_bedrijf"), 0},
        {QStringLiteral("roo_xmltag"), company},
        {QStringLiteral("roo_afwijking"), 1},
        {QStringLiteral("roo_optimaliseren"), 1},
        {QStringLiteral("roo_start"), QDateTime(today, QTime(0, 0))},
        {QStringLiteral("roo_einde"), QDateTime(today.addDays(365), QTime(0, 0))},
        {QStringLiteral("roo_verwerkingsdatum"), QDateTime(today.addDays(14), QTime(0, 0))},
        {QStringLiteral("roo_aanrijminuten"), 0},
        {QStringLiteral("roo_kilometers"), 0},
        {QStringLiteral("roo_soort_loc_tijd"), 0},
        {QStringLiteral("roo_stalling"), 3},
        {QStringLiteral("roo_taakplanner_tijd"), QDateTime(today.addDays(1), QTime(2, 0))},
        {QStringLiteral("roo_taakplanner"), 2},
        {QStringLiteral("roo_pla_alarm"), 0},
        {QStringLiteral("roo_pla_alarm_soort"), 4},
        {QStringLiteral("roo_pla_alarm_trigger"), 1},
        {QStringLiteral("roo_pla_alarm_minuten"), 10},
        {QStringLiteral("roo_begeleiding"), 0},
        {QStringLiteral("roo_sch_id"), 0},
        {QStringLiteral("roo_snelheid"), 35},
        {QStringLiteral("roo_geblokkeerd"), 0},
        {QStringLiteral("roo_vorige_adres"), 0},
        {QStringLiteral("roo_basepoint_start"), 0},
        {QStringLiteral("roo_basepoint_einde"), 0},
    };
    for (int d = 0; d < kWeekdays; ++d) {
        v.insert(routeFlag(d), d < 5 ? 1 : 0);
        v.insert(routeVehicle(d), 0);
        v.insert(routeDriver(d), 0);
        v.insert(routeEscort(d), 0);
        v.insert(routeColumn("roo_basepoint_start_", d), 0);
        v.insert(routeColumn("roo_basepoint_einde_", d), 0);
        v.insert(routeColumn("roo_start_chauffeur_", d), now);
        v.insert(routeColumn("roo_einde_chauffeur_", d), now);
        for (const char *figure : {"roo_norm_omzet_", "roo_norm_kost_chf_", "roo_norm_kost_wgn_", "roo_norm_dekking_"})
            v.insert(routeColumn(figure, d), 0);
    }
    return v;
}

std::optional<QString> checkRoute(QVariantMap &row)
{
    if (routeInt(row, "roo_sch_id") == 0)
        return kNoStandardLocation;
    const QVariant end = row.value(QStringLiteral("roo_einde"));
    const QVariant processed = row.value(QStringLiteral("roo_verwerkingsdatum"));
    if (!end.isNull() && !processed.isNull() && end.toDateTime() < processed.toDateTime())
        row.insert(QStringLiteral("roo_verwerkingsdatum"), end);
    if (routeInt(row, "roo_richting") == 1)
        row.insert(QStringLiteral("roo_soort_loc_tijd"), 0);
    if (row.value(QStringLiteral("roo_synoniem")).toString().isEmpty())
        row.insert(QStringLiteral("roo_synoniem"), row.value(QStringLiteral("roo_omschrijving")).toString());
    return std::nullopt;
}

QString fakeStatus(const QVariantMap &route, const QDate &today)
{
    if (routeInt(route, "roo_actief") != 1)
        return {};
    const QDate processed = routeDate(route, QStringLiteral("roo_verwerkingsdatum"));
    const QDate end = routeDate(route, QStringLiteral("roo_einde"));
    if (!processed.isValid())
        return {};
    if (today > processed && end.isValid() && processed < end)
        return QStringLiteral("!");
    const QDate week = today.addDays(7);
    if (today <= processed && week >= processed && end.isValid() && end > processed && week < end)
        return QString::number(today.daysTo(processed));
    return {};
}

QString fakeNorm(const QVariantMap &route)
{
    int days = 0;
    for (int d = 0; d < kWeekdays; ++d)
        if (route.value(routeFlag(d)).toInt() == 1)
            ++days;
    return QString::number(days);
}

QString fakeWijziging(const QVariantMap &route)
{
    return routeInt(route, "roo_wijziging") == 1 ? QStringLiteral("!") : QStringLiteral(" ");
}

bool driverTimesAlert(const QVariantMap &route)
{
    for (int d = 0; d < kWeekdays; ++d) {
        if (route.value(routeFlag(d)).toInt() != 1)
            continue;
        const QDateTime start = route.value(routeColumn("roo_start_chauffeur_", d)).toDateTime();
        const QDateTime end = route.value(routeColumn("roo_einde_chauffeur_", d)).toDateTime();
        // An empty time counts as the zero moment, as the stored columns are compared.
        const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
        if ((start.isValid() ? start : zero) >= (end.isValid() ? end : zero))
            return true;
    }
    return false;
}

StatusColour statusColour(const QVariantMap &route, const QDate &today)
{
    if (routeInt(route, "roo_actief") != 1)
        return StatusColour::Inactive;
    StatusColour colour = StatusColour::Active;
    const QDate processed = routeDate(route, QStringLiteral("roo_verwerkingsdatum"));
    const QDate end = routeDate(route, QStringLiteral("roo_einde"));
    if (processed.isValid() && end.isValid() && today > processed && processed < end)
        colour = StatusColour::Overdue;
    const QString status = fakeStatus(route, today);
    if (!status.isEmpty() && status != QLatin1String("!"))
        colour = StatusColour::DueSoon;
    if (processed.isValid() && end.isValid() && today > processed && today > end)
        colour = StatusColour::Expired;
    return colour;
}

const QStringList &startPlaceItems()
{
    static const QStringList items = {
        QStringLiteral("Standaard adres bedrijf"),          QStringLiteral("Vertrekplaats wagen (stalling)"),
        QStringLiteral("Huisadres van de chauffeur"),       QStringLiteral("Geen vertrekplaats gewenst"),
        QStringLiteral("Eindpunt andere route als locatie"), QStringLiteral("Startpunt andere route als locatie"),
        QStringLiteral("Woning of dagbesteding als locatie"), QStringLiteral("Vast adres als locatie"),
    };
    return items;
}

const QStringList &endPlaceItems()
{
    static const QStringList items = {QStringLiteral("Standaard adres bedrijf"), QStringLiteral("Stalling van de wagen"),
                                      QStringLiteral("Huisadres van de chauffeur"), QStringLiteral("Geen eindplaats gewenst"),
                                      QStringLiteral("Vast adres als locatie")};
    return items;
}

const QStringList &alarmKindItems()
{
    static const QStringList items = {
        QStringLiteral("Pop-up bericht tonen"),
        QStringLiteral("SMS verzenden naar chauffeur"),
        QStringLiteral("Automatisch toewijzen"),
        QStringLiteral("Toewijzen en bestemmen"),
        QStringLiteral("Dienst controle / toewijzen / dienst openhouden"),
        QStringLiteral("Dienst controle / toewijzen / pauze plaatsen"),
        QStringLiteral("Dienst controle / toewijzen / einde dienst"),
        QStringLiteral("Dienst controle / toewijzen / beschikbaar thuis"),
    };
    return items;
}

const QList<int> &alarmMinuteItems()
{
    static const QList<int> items = {5, 10, 15, 30, 60, 90, 120, 180};
    return items;
}

QString codeText(const QStringList &items, int code)
{
    return code >= 0 && code < items.size() ? items.at(code) : QStringLiteral("Niet bekend");
}

QString deviationStartText(int code)
{
    // The day-deviation list names the vehicle's depot without "(stalling)".
    if (code == 1)
        return QStringLiteral("Vertrekplaats wagen");
    return code >= 0 && code < startPlaceItems().size() ? startPlaceItems().at(code) : QString();
}

QString deviationEndText(int code)
{
    return code >= 0 && code < endPlaceItems().size() ? endPlaceItems().at(code) : QString();
}

namespace {

RouteFilter anyDayRouteFilter(const char *column, int id)
{
    QStringList parts{QStringLiteral("roo_%1 = :f").arg(QLatin1String(column))};
    for (int d = 0; d < kWeekdays; ++d)
        parts << QStringLiteral("roo_%1_%2 = :f").arg(dayCode(d), QLatin1String(column));
    return {QStringLiteral(" and (") + parts.join(QLatin1String(" or ")) + u')', {{QStringLiteral(":f"), id}}};
}

} // namespace

RouteFilter vehicleFilter(int wagId) { return anyDayRouteFilter("wagen", wagId); }
RouteFilter driverFilter(int chfId) { return anyDayRouteFilter("chauffeur", chfId); }
RouteFilter escortFilter(int chfId) { return anyDayRouteFilter("begeleiding", chfId); }

RouteFilter nameFilter(const QString &text)
{
    return {QStringLiteral(" and lower(roo_omschrijving) like lower(:f)") + platform::Dialect::likeEscape(),
            {{QStringLiteral(":f"), QLatin1Char('%') + platform::likeEscaped(platform::ZorvanFilter_string(text), true)
                                        + QLatin1Char('%')}}};
}

RouteFilter locationFilter(int schId) { return {QStringLiteral(" and roo_sch_id = :f"), {{QStringLiteral(":f"), schId}}}; }

RouteFilter weekdayFilter(int day) { return {QStringLiteral(" and %1 = 1").arg(routeFlag(day)), {}}; }

RouteFilter singleRouteFilter(int rooId) { return {QStringLiteral(" and roo_id = :f"), {{QStringLiteral(":f"), rooId}}}; }

const QStringList &routeKindItems()
{
    static const QStringList items = {QStringLiteral("Alle routes"), QStringLiteral("Actieve routes"), QStringLiteral("Niet actieve routes"),
                                      QStringLiteral("Naar locatie"), QStringLiteral("Vanuit locatie")};
    return items;
}

RouteFilter listCondition(const RouteFilter &filter, int kindItem, std::optional<int> subcentral)
{
    RouteFilter out = filter;
    static const char *const kinds[] = {"", " and roo_actief = 1", " and roo_actief = 0", " and roo_richting = 0",
                                        " and roo_richting = 1"};
    if (kindItem > 0 && kindItem < 5)
        out.condition += QLatin1String(kinds[kindItem]);
    if (subcentral) {
        out.condition += QStringLiteral(" and roo_wagen in (select wag_id from wagens where wag_subcentrale = :sub)");
        out.binds.insert(QStringLiteral(":sub"), *subcentral);
    }
    return out;
}

} // namespace baseroutes
