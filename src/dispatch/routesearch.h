#pragma once

#include "ridelist.h"

#include <QDate>
#include <QString>

namespace dispatch::routes {

// The search kinds of the search panel, in the order of its "Zoekactie" list.
enum class SearchKind {
    OphaalStraat, OphaalStad, BestemmingStraat, BestemmingStad, Reiziger, Opmerking, Chauffeur, Wagen, Referentie, Telefoon
};

// The rides of kind "S" of the active company on `day` (00:00 up to and including 00:00 of the
// next day) whose column contains `text`; only waiting rides unless `anyStatus`. For the vehicle
// kind the text is the vehicle number: rides assigned to it with `anyStatus`, else the waiting
// rides planned for it.
BuiltQuery routeSearch(SearchKind kind, const QString &text, bool anyStatus, const QDate &day, int company);

} // namespace dispatch::routes
