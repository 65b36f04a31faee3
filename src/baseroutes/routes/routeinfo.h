#pragma once

#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// The company's route with its preferred vehicle (wag_ columns) and driver (chf_ columns), empty
// where the route has none; nothing when there is no such route.
std::optional<QVariantMap> routeOverview(platform::Db &db, int company, int rooId);

} // namespace baseroutes
