#include "prints.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/report/layout.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QDir>
#include <QFileInfo>

// The layouts delivered with the program live in this library's resources.
static void initDispatchReports() { Q_INIT_RESOURCE(dispatchreports); }

namespace dispatch {

namespace {

// A layout of the program folder's Rapporten when the installation has its own, else the one
// delivered with the program.
platform::report::Layout layoutOf(const QString &file)
{
    static const bool loaded = (initDispatchReports(), true);
    Q_UNUSED(loaded);
    const QString own = QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten/") + file);
    return platform::report::loadLayout(QFileInfo::exists(own) ? own : QStringLiteral(":/rapporten/") + file);
}

QString courierFile(CourierDocument d)
{
    return d == CourierDocument::OrderForm ? QStringLiteral("zrv_krr_Orderbon.qr3") : QStringLiteral("zrv_krr_Vrachtbrief.qr3");
}

platform::report::BeforeOpenDataset rideParameters(int ride)
{
    return [ride](platform::report::DatasetParameters &d) {
        d.setParameter(QStringLiteral("Rit"), ride);
        d.setParameter(QStringLiteral("Bedrijf"), shell::session().company());
    };
}

} // namespace

void previewCourierDocument(QWidget *parent, int ride, CourierDocument document)
{
    try {
        platform::report::ReportRun run(layoutOf(courierFile(document)), shell::session().db(), rideParameters(ride));
        platform::report::showPreview(run, parent);
    } catch (...) {
        platform::handleException(parent);
    }
}

int printCourierDocuments(const QList<QPair<int, QString>> &ridesAndKinds, CourierDocument document)
{
    int printed = 0;
    try {
        const platform::report::Layout layout = layoutOf(courierFile(document));
        for (const auto &[ride, kind] : ridesAndKinds) {
            if (kind != QLatin1String("K"))
                continue;
            platform::report::ReportRun run(layout, shell::session().db(), rideParameters(ride));
            if (platform::report::printDirect(run))
                ++printed;
        }
    } catch (...) {
        platform::handleException(nullptr);
    }
    return printed;
}

void previewManifest(QWidget *parent, const QDateTime &start, const QDateTime &end)
{
    try {
        platform::report::ReportRun run(layoutOf(QStringLiteral("zrv_krr_Manifest.qr3")), shell::session().db(),
                                        [&](platform::report::DatasetParameters &d) {
                                            d.setParameter(QStringLiteral("Bedrijf"), shell::session().company());
                                            d.setParameter(QStringLiteral("Start"), start);
                                            d.setParameter(QStringLiteral("Einde"), end);
                                            d.setParameter(QStringLiteral("Filter"), QStringLiteral("-"));
                                        });
        platform::report::showPreview(run, parent);
    } catch (...) {
        platform::handleException(parent);
    }
}

void previewOpenRides(QWidget *parent, const OpenRides &s)
{
    try {
        const QDateTime now = QDateTime::currentDateTime();
        const bool current = s.ride > 0;
        platform::report::ReportRun run(layoutOf(QStringLiteral("zrv_rit_Openstaande_ritten.qr3")), shell::session().db(),
                                        [&](platform::report::DatasetParameters &d) {
                                            d.setParameter(QStringLiteral("Bedrijf"), shell::session().company());
                                            d.setParameter(QStringLiteral("Keuze"), current ? 1 : 0);
                                            d.setParameter(QStringLiteral("Route"), s.route);
                                            d.setParameter(QStringLiteral("RouteNummer"), s.route);
                                            d.setParameter(QStringLiteral("RitKeuze"), s.route > 0 ? 0 : 1);
                                            d.setParameter(QStringLiteral("Rit"), s.ride);
                                            d.setParameter(QStringLiteral("Periode"), current ? 0 : 1);
                                            d.setParameter(QStringLiteral("Van"), QDateTime(now.date().addDays(-1), QTime(0, 0)));
                                            d.setParameter(QStringLiteral("Tot"), now.addDays(s.days));
                                            d.setParameter(QStringLiteral("Alle"), s.kind.isEmpty() ? 1 : 0);
                                            d.setParameter(QStringLiteral("Soort"), s.kind);
                                        });
        platform::report::showPreview(run, parent);
    } catch (...) {
        platform::handleException(parent);
    }
}

} // namespace dispatch
