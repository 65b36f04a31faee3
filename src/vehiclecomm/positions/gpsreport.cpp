#include "gpsreport.h"

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/layout.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QDir>
#include <QFileInfo>

static void initPositionReports() { Q_INIT_RESOURCE(positionreports); }

namespace vehiclecomm {

QString positionReportLayout(const QString &programFolder, bool older)
{
    initPositionReports();
    const QString file = older ? QStringLiteral("zrv_gps_Overzicht_GPS_per_wagen_historie.qr3")
                               : QStringLiteral("zrv_gps_Overzicht_GPS_per_wagen.qr3");
    const QString own = QDir(programFolder).filePath(QStringLiteral("Rapporten/") + file);
    return QFileInfo::exists(own) ? own : QStringLiteral(":/rapporten/") + file;
}

void setPositionReportParameters(platform::report::DatasetParameters &d, int company, const QDateTime &start,
                                 const QDateTime &end, int wagenVanaf, int wagenTm)
{
    d.setParameter(QStringLiteral("Bedrijf"), company);
    d.setParameter(QStringLiteral("startdatum"), start);
    // Up to one day after the end, as the report has always covered.
    d.setParameter(QStringLiteral("einddatum"), end.addDays(1));
    d.setParameter(QStringLiteral("wagenvanaf"), wagenVanaf);
    d.setParameter(QStringLiteral("wagentm"), wagenTm);
}

bool showPositionReport(QWidget *parent, platform::Db &db, int company, const QString &programFolder, bool older,
                        const QDateTime &start, const QDateTime &end, int wagenVanaf, int wagenTm)
{
    try {
        platform::report::ReportRun run(platform::report::loadLayout(positionReportLayout(programFolder, older)), db,
                                        [&](platform::report::DatasetParameters &d) {
                                            setPositionReportParameters(d, company, start, end, wagenVanaf, wagenTm);
                                        });
        platform::report::showPreview(run, parent);
        return true;
    } catch (const platform::report::ReportError &e) {
        platform::logLine(e.message());
        platform::information(parent, e.message());
    }
    return false;
}

} // namespace vehiclecomm
