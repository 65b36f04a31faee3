#pragma once

// The open planning routes of a period as the route windows list them: each route by its head
// ride (the ride boarding at 1), with the planned vehicle and driver, and a route's travellers.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class QSqlQuery;

namespace platform {
class Db;
}

namespace routegenerator {

// The rows of a query, each by its lower-case column names.
QList<QVariantMap> rowMaps(QSqlQuery q);

// Head rides of the company's waiting routes whose moment lies from `start` up to the
// midnight after `end`, by moment; each row with the columns of routeTravellers and `wagen`,
// `wagenid`, `chauffeur`, `kenteken`, `chauffeursnaam`, `lopers`, `rollers`.
QList<QVariantMap> openRouteHeads(platform::Db &db, int company, const QDate &start, const QDate &end);
// The rides of the route after its head, by moment: `pla_id`, `pla_opmerking`,
// `pla_naam_reiziger`, `pla_datumtijd`, `ophaalstraat`, `ophaalstad`, `bestemmingsstraat`,
// `bestemstad`, `pla_lopers`, `pla_rollers`, `pla_soortvervoer`, `pla_rolstoel`, `pla_route`,
// `pla_van`, `pla_naar`.
QList<QVariantMap> routeTravellers(platform::Db &db, int company, int route);

// The first row from `from` on whose column begins with `text` (case-sensitive); -1 when the
// text is empty or no row matches.
int findRowStartingWith(const QList<QVariantMap> &rows, const QString &column, const QString &text, int from = 0);

// "<traveller> over verplaatsen naar route <description>?"
QString moveQuestion(const QString &traveller, const QString &routeDescription);

} // namespace routegenerator
