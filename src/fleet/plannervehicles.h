#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

namespace platform { class Db; }

namespace fleet {

// A vehicle as the graphical planners use it: its places and its inspection date.
struct PlannerVehicle {
    int wag_id = 0, wag_kavri = 0;
    bool wag_actief = false;
    int wag_rollers = 0, wag_lopers = 0;
    QDateTime wag_apk;
};
// The company's vehicles by fleet number.
QList<PlannerVehicle> plannerVehicles(platform::Db &db, int company);
// The company's vehicle with this fleet number whose inspection date has not passed.
std::optional<PlannerVehicle> plannableVehicle(platform::Db &db, int company, int kavri);

} // namespace fleet
