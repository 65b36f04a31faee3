#include "reports.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/layout.h>
#include <platform/report/preview.h>
#include <platform/report/run.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

static void initTimeregistrationReports() { Q_INIT_RESOURCE(timeregistrationreports); }

namespace timeregistration {

namespace {

using platform::report::DatasetParameters;

QString layoutFile(const QString &file)
{
    static const bool resources = (initTimeregistrationReports(), true);
    Q_UNUSED(resources);
    const QString own = QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten/") + file);
    return QFileInfo::exists(own) ? own : QStringLiteral(":/rapporten/") + file;
}

platform::report::Layout layoutWithStatement(const QString &file, const QString &sql)
{
    const QString path = layoutFile(file);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw platform::report::ReportError(QStringLiteral("Het rapport %1 kan niet gelezen worden").arg(path));
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("@SQL@"), QString(sql).toHtmlEscaped());
    return platform::report::parseLayout(text, path);
}

bool preview(QWidget *parent, platform::Db &db, const std::function<platform::report::Layout()> &layout,
             std::function<void(DatasetParameters &)> fill)
{
    try {
        platform::report::ReportRun run(layout(), db, std::move(fill));
        platform::report::showPreview(run, parent);
        return true;
    } catch (const platform::report::ReportError &e) {
        platform::logLine(e.message());
        platform::error(parent, e.message(), QStringLiteral("Foutmelding"));
    } catch (const platform::DbError &e) {
        platform::logLine(e.message());
        platform::error(parent, e.message(), QStringLiteral("Foutmelding"));
    }
    return false;
}

} // namespace

platform::report::Layout hourReportLayout(platform::Db &db)
{
    return layoutWithStatement(QStringLiteral("zrv_lsn_Tijdsverantwoordingsrapport.qr3"), hourReportQuery(db.dialect()).sql);
}

platform::report::Layout analysisOverviewLayout(const ListQuery &query)
{
    return layoutWithStatement(QStringLiteral("zrv_lsn_Overzicht_analyse.qr3"), query.sql);
}

void fillHourReport(DatasetParameters &d, int company, int year, int month, int from, int to)
{
    d.setParameter(QStringLiteral("Bedrijf"), company);
    d.setParameter(QStringLiteral("Jaar"), year);
    d.setParameter(QStringLiteral("Maand"), month);
    d.setParameter(QStringLiteral("chf_van"), from);
    d.setParameter(QStringLiteral("chf_tot"), to);
}

bool showHourReport(QWidget *parent, platform::Db &db, int company, int year, int month, int from, int to)
{
    return preview(parent, db, [&] { return hourReportLayout(db); },
                   [=](DatasetParameters &d) { fillHourReport(d, company, year, month, from, to); });
}

bool showAnalysisOverview(QWidget *parent, platform::Db &db, const ListQuery &query)
{
    return preview(parent, db, [&] { return analysisOverviewLayout(query); }, [&](DatasetParameters &d) {
        for (auto it = query.binds.begin(); it != query.binds.end(); ++it)
            d.setParameter(it.key().mid(1), it.value());
    });
}

} // namespace timeregistration
