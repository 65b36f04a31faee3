#pragma once

#include "routerules.h"

#include <platform/tablestore.h>

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// The waiting member rides made for the route's travellers (never the head rides), newest date
// first; `year` and `month` 0 for every year or month. Each row carries the colours of its
// transport form, filter letter and vehicle kind (kpv_, kpf_, kpw_ columns). With `reiId` only
// that traveller's rides.
platform::RecordSet routeRides(platform::Db &db, int company, int rooId, int year, int month, int reiId = 0);

// The years the rides tab offers: from 2008 up to next year.
QList<int> rideYears(const QDate &today);

// The company's colours for a ride's remark and for a city outside its home city.
struct RideColourSettings {
    QString opmerkingAchtergrond, opmerkingTekst;
    QString stadsgebied, stadAchtergrond, stadTekst;
};
RideColourSettings rideColourSettings(platform::Db &db, int company);

// How a cell of the rides list is drawn; nothing when the column has no rule for the ride.
struct CellColours {
    QColor background, text;
    bool hideText = false;
};
// The rule of a column, by the ride's field it shows.
std::optional<CellColours> rideCellColours(const QString &field, const QVariantMap &ride, const RideColourSettings &company);

// What a column of the rides list that marks a ride shows in place of its value: "J" for a
// wheelchair (pla_rolstoel), "1" or "2+" persons (pla_xmltag, from pla_lopers and pla_rollers),
// "R" on account or "C" paid in cash (pla_rc), "P" planned (pla_planning); empty otherwise.
QString rideMark(const QString &field, const QVariantMap &ride);

} // namespace baseroutes
