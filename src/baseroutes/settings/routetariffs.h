#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform { class Db; }

namespace baseroutes {

// A route as "Onderhoud tarieven en acties van de routes" lists it: the company's routes whose
// tariff and traveller tariff both exist, with the two tariffs' descriptions.
struct TariffRoute {
    int roo_id = 0;
    QString roo_omschrijving;
    int roo_stalling = 0, roo_ntr_einde = 0, roo_tarief = 0, roo_tarief_bedrijf = 0, roo_pla_alarm_soort = 0;
    QString bta_omschrijving, bta_omschrijving_1;
};
QList<TariffRoute> tariffRoutes(platform::Db &db, int company);
// Stores the five settings of the list on the company's route and marks it changed.
void saveTariffRoute(platform::Db &db, int company, const TariffRoute &route);

// The menus of the list, in code order, and the list's texts of the automatic action.
const QStringList &startMenuItems();
const QStringList &endMenuItems();
const QStringList &alarmMenuItems();
const QStringList &alarmListItems();
// The text of a code among items; empty for a code outside them.
QString listText(const QStringList &items, int code);

// The company's active tariffs as the tariff look-up lists them: description and key.
QList<std::pair<QString, int>> activeTariffs(platform::Db &db, int company);

} // namespace baseroutes
