#pragma once

#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// The company's route with its preferred vehicle (wag_ columns) and driver (chf_ columns), empty
// where the route has none; nothing when there is no such route.
std::optional<QVariantMap> routeOverview(platform::Db &db, int company, int rooId);

// The base route of a trip sheet's earliest group-transport ride; 0 when it has none.
int routeOfSheet(platform::Db &db, int company, int lsnId);

} // namespace baseroutes
