// The jobs of the database side, in the order a runner carries them out. A new job is one entry:
// its key, its caption, how often it is due, and its function (a subsystem's function of the shape
// of JobFunction, reached through that subsystem's services.h; link its core library to
// databaseside in CMakeLists.txt).
#include "services.h"

#include "documents.h"
#include "jobsettings.h"
#include "systemscripts.h"
#include "taskplanner.h"
#include "transparency.h"

#include <baseroutes/services.h>
#include <invoicing/services.h>
#include <orders/services.h>
#include <personnel/services.h>
#include <rideadmin/services.h>
#include <tripsheets/services.h>

namespace databaseside {

namespace {

platform::JobReport dailyRides(platform::Db &db, int company, const QDateTime &now, const platform::JobProgress &progress)
{
    return rideadmin::makeDailyRides(db, company, now, jobSettings(db, company).horizonDays, progress);
}

platform::JobReport baseRouteRides(platform::Db &db, int company, const QDateTime &now, const platform::JobProgress &progress)
{
    return baseroutes::continueDueRoutes(db, company, now, jobSettings(db, company).horizonDays, progress);
}

platform::JobReport taskPlanner(platform::Db &db, int company, const QDateTime &now, const platform::JobProgress &progress)
{
    return carryOutDueTasks(db, company, now, progress, reportDocuments());
}

} // namespace

const QList<Job> &jobs()
{
    static const QList<Job> list = {
        {QStringLiteral("dagritten"), QStringLiteral("Dagritten uit noteerritten"), 60, dailyRides},
        {QStringLiteral("basisroutes"), QStringLiteral("Ritten uit basisroutes"), 60, baseRouteRides},
        {QStringLiteral("taakplanner"), QStringLiteral("Taakplanner"), 1, taskPlanner},
        {QStringLiteral("personeelswaarden"), QStringLiteral("Zoeknamen en contracturen personeel"), 60,
         personnel::staffValuesJob},
        {QStringLiteral("verloningstijden"), QStringLiteral("Verloningstijden ritstaten"), 15,
         tripsheets::payrollTimesJob},
        {QStringLiteral("loongrondslag"), QStringLiteral("Loongrondslag lopende maand"), 60,
         tripsheets::wageBasisJob},
        {QStringLiteral("ordersuitritten"), QStringLiteral("Orders uit ritten"), 15, orders::ordersFromRides},
        {QStringLiteral("declaratieritten"), QStringLiteral("Ritten naar declaraties"), 15,
         invoicing::linkDeclarationRides},
        {QStringLiteral("transparantie"), QStringLiteral("Transparantie rapporten"), 1, sendDueReports},
        {QStringLiteral("systeemscripts"), QStringLiteral("Systeemscripts"), 1, runDueScripts},
    };
    return list;
}

} // namespace databaseside
