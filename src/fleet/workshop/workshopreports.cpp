#include "workshopreports.h"

#include "workshop.h"

#include <platform/report/frmPreview.h>
#include <platform/report/layout.h>

#include <QDir>
#include <QFileInfo>

static void initFleetReports() { Q_INIT_RESOURCE(fleetreports); }

namespace fleet {

namespace {

bool previewFleetReport(QWidget *parent, platform::Db &db, const QString &programFolder, const QString &file,
                        const QVariantMap &parameters)
{
    return platform::report::previewOrTell(
        parent, db, [&] { return platform::report::loadLayout(fleetReportFile(programFolder, file)); },
        [&](platform::report::DatasetParameters &d) {
            for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
                d.setParameter(it.key(), it.value());
        });
}

} // namespace

QString fleetReportFile(const QString &programFolder, const QString &file)
{
    static const bool resources = (initFleetReports(), true);
    Q_UNUSED(resources);
    const QString own = QDir(programFolder).filePath(QStringLiteral("Rapporten/") + file);
    return QFileInfo::exists(own) ? own : QStringLiteral(":/rapporten/") + file;
}

bool printWorkOrder(QWidget *parent, platform::Db &db, const QString &programFolder, int company, int jobId)
{
    return previewFleetReport(parent, db, programFolder, QStringLiteral("zrv_wpl_Werkbon.qr3"),
                              {{QStringLiteral("Werkbon"), jobId}, {QStringLiteral("Bedrijf"), company}});
}

bool printPartsList(QWidget *parent, platform::Db &db, const QString &programFolder, int company, int jobId)
{
    return previewFleetReport(parent, db, programFolder, QStringLiteral("zrv_wpl_Onderdelen.qr3"),
                              {{QStringLiteral("Werkbon"), jobId}, {QStringLiteral("Bedrijf"), company}});
}

bool printIncident(QWidget *parent, platform::Db &db, const QString &programFolder, int company, const IncidentKind &kind,
                   int reportId)
{
    return previewFleetReport(parent, db, programFolder,
                              kind.damage ? QStringLiteral("zrv_wpl_Schadeformulier.qr3")
                                          : QStringLiteral("zrv_wpl_Storingformulier.qr3"),
                              {{QStringLiteral("Nummer"), reportId}, {QStringLiteral("Bedrijf"), company}});
}

bool printTxReport(QWidget *parent, platform::Db &db, const QString &programFolder, int company, bool allVehicles, int wagId)
{
    return previewFleetReport(parent, db, programFolder, QStringLiteral("zrv_wpl_TXrapport.qr3"),
                              {{QStringLiteral("Bedrijf"), company},
                               {QStringLiteral("Alle"), allVehicles ? 1 : 0},
                               {QStringLiteral("Wagen"), wagId}});
}

} // namespace fleet
