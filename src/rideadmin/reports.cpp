#include "reports.h"

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/layout.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QDir>
#include <QFileInfo>

// The layouts delivered inside the program live in this library's resources.
static void initRideadminReports() { Q_INIT_RESOURCE(rideadminreports); }

namespace rideadmin {

namespace {

using platform::report::DatasetParameters;

bool preview(QWidget *parent, platform::Db &db, const QString &programFolder, const QString &file,
             std::function<void(DatasetParameters &)> fill)
{
    return platform::report::previewOrTell(
        parent, db, [&] { return platform::report::loadLayout(reportLayoutFile(programFolder, file)); }, std::move(fill));
}

QDateTime midnight(const QDate &day) { return QDateTime(day, QTime(0, 0)); }

} // namespace

QString reportLayoutFile(const QString &programFolder, const QString &file)
{
    static const bool resources = (initRideadminReports(), true);
    Q_UNUSED(resources);
    const QString own = QDir(programFolder).filePath(QStringLiteral("Rapporten/") + file);
    return QFileInfo::exists(own) ? own : QStringLiteral(":/rapporten/") + file;
}

bool showComplaintForm(QWidget *parent, platform::Db &db, const QString &programFolder, int company, int complaint)
{
    return preview(parent, db, programFolder, QStringLiteral("zrv_kla_Klachtenformulier.qr3"),
                   [&](DatasetParameters &d) {
                       d.setParameter(QStringLiteral("Nummer"), complaint);
                       d.setParameter(QStringLiteral("Bedrijf"), company);
                   });
}

bool showRideHistory(QWidget *parent, platform::Db &db, const QString &programFolder, int company, int ride)
{
    return preview(parent, db, programFolder, QStringLiteral("zrv_his_Ritopdracht_details.qr3"),
                   [&](DatasetParameters &d) {
                       d.setParameter(QStringLiteral("Ritnummer"), ride);
                       d.setParameter(QStringLiteral("Bedrijf"), company);
                   });
}

bool RapportRittenPerDebiteur(QWidget *parent, platform::Db &db, const QString &programFolder, int company,
                              int fromDebtor, int toDebtor, const QString &status, const QDate &fromDate,
                              const QDate &toDate)
{
    // The last day counts whatever the time of day: the period ends before the next midnight.
    const QVariantMap binds{{QStringLiteral(":from"), fromDebtor},  {QStringLiteral(":to"), toDebtor},
                            {QStringLiteral(":start"), midnight(fromDate)},
                            {QStringLiteral(":end"), midnight(toDate.addDays(1))},
                            {QStringLiteral(":status"), status}, {QStringLiteral(":company"), company}};
    try {
        const int rides = db.scalar(QStringLiteral("select count(*) from planning p inner join reizigers r"
                                                   " on p.pla_reiziger = r.rei_id"
                                                   " where r.rei_kavri between :from and :to"
                                                   " and p.pla_datum >= :start and p.pla_datum < :end"
                                                   " and p.pla_status = :status and p.pla_bdr_id = :company"
                                                   " and r.rei_bdr_id = :company"),
                                    binds)
                              .toInt();
        if (rides == 0)
            return true;
    } catch (const platform::DbError &e) {
        platform::logLine(platform::failureText(e));
        platform::error(parent, e.message(), QStringLiteral("Foutmelding"));
        return false;
    }
    return preview(parent, db, programFolder, QStringLiteral("zrv_deb_Ritten_per_debiteur.qr3"),
                   [&](DatasetParameters &d) {
                       d.setParameter(QStringLiteral("VanafDebiteur"), fromDebtor);
                       d.setParameter(QStringLiteral("DebiteurTm"), toDebtor);
                       d.setParameter(QStringLiteral("Status"), status);
                       d.setParameter(QStringLiteral("DatumVanaf"), midnight(fromDate));
                       d.setParameter(QStringLiteral("DatumNa"), midnight(toDate.addDays(1)));
                       d.setParameter(QStringLiteral("Bedrijf"), company);
                   });
}

} // namespace rideadmin
