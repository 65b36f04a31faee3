#pragma once

#include <platform/report/layout.h>

#include <QVariantMap>

class QWidget;
namespace platform { class Db; }

namespace baseroutes {

// "Dekkingsbijdrage per route": per listed route the revenue, vehicle and driver cost and coverage
// stored for Monday to Friday, with the sums. `condition` and `binds` are the route list's own
// (its filters beyond the company), so the report lists what the screen lists.
platform::report::Layout coverageReportLayout(const QString &condition, const QVariantMap &binds);

void showCoverageReport(QWidget *parent, platform::Db &db, int company, const QString &condition, const QVariantMap &binds);

} // namespace baseroutes
