#include "documents.h"

#include "jobhost.h"

#include <baseroutes/services.h>
#include <dispatch/services.h>
#include <messaging/services.h>

#include <shell/company/constants.h>

#include <platform/programfolder.h>
#include <platform/report/render.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <atomic>

namespace databaseside {

namespace {

std::atomic<bool> g_headless{false};

void setParameters(platform::report::DatasetParameters &p, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        p.setParameter(it.key(), it.value());
}

TaskResult printRideOrder(platform::Db &db, int company, const TaskRow &task)
{
    if (headless())
        return TaskResult::refused(QStringLiteral("Afdrukken niet mogelijk: de databaseservice heeft geen printer"));
    const QVariantMap constants = shell::constantsRow(db, company);
    const QString layout = taskLayout(platform::programFolder(), task.taa_rapport,
                                      constants.value(QStringLiteral("con_taakplanner_rapport")).toString());
    if (layout.isEmpty())
        return TaskResult::refused(QStringLiteral("Geen rapport ingesteld voor het afdrukken van de ritopdracht"));
    QString name = task.taa_printer;
    if (name.isEmpty())
        name = constants.value(QStringLiteral("con_taakplanner_printer")).toString().trimmed();
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return TaskResult::refused(name.isEmpty() ? QStringLiteral("Geen printer gevonden")
                                                  : QStringLiteral("Printer %1 niet gevonden").arg(name));
    try {
        platform::report::ReportRun run(platform::report::loadLayout(layout), db, [&](platform::report::DatasetParameters &p) {
            setParameters(p, {{QStringLiteral("Ritnummer"), task.taa_rit}, {QStringLiteral("Rit"), task.taa_rit},
                              {QStringLiteral("pla_id"), task.taa_rit}, {QStringLiteral("Bedrijf"), company}});
        });
        QPrinter printer(info);
        platform::report::setupPrinter(printer, run.layout());
        if (!platform::report::printReport(run, printer))
            return TaskResult::refused(QStringLiteral("Printer %1 kon niet starten").arg(info.printerName()));
    } catch (const platform::report::ReportError &e) {
        return TaskResult::refused(e.message());
    }
    return TaskResult::ok(QStringLiteral("Ritopdracht afgedrukt op %1").arg(info.printerName()));
}

// The driver's planning of the next day, as the planning sending of group transport makes it.
TaskResult mailDriverPlanning(platform::Db &db, int company, const TaskRow &task, const QDateTime &now)
{
    const QDate day = now.date().addDays(1);
    const QList<baseroutes::PlanningPerson> persons = baseroutes::planningPersons(db, company, false, day, day, std::nullopt);
    const auto person = std::find_if(persons.cbegin(), persons.cend(),
                                     [&task](const baseroutes::PlanningPerson &p) { return p.chd_id == task.taa_chauffeur; });
    const QString dayText = day.toString(QStringLiteral("dd-MM-yyyy"));
    if (person == persons.cend())
        return TaskResult::ok(QStringLiteral("Geen ritten gepland op %1").arg(dayText));
    const QString address = task.taa_email.isEmpty() ? person->chf_email : task.taa_email;
    const QString pdfFolder = QDir(platform::programFolder()).filePath(QStringLiteral("Communicatie/Planning/PDF"));
    QDir().mkpath(pdfFolder);
    const QString path = QDir(pdfFolder).filePath(baseroutes::planningFileName(person->chf_kavri, day));
    try {
        if (!dispatch::writeDayWorkSheetPdf(db, company, false, day, person->chf_kavri, path))
            return TaskResult::ok(QStringLiteral("Geen ritten gepland op %1").arg(dayText));
    } catch (const platform::report::ReportError &e) {
        return TaskResult::refused(e.message());
    }
    JobHost host(db);
    messaging::MailService mail(messaging::companyMailSettings(db, company), host);
    if (!mail.StuurEmailPlanning(baseroutes::planningSubject(day), baseroutes::planningBody(QString()), address,
                                 person->chf_zoeknaam, path, QString()))
        return TaskResult::refused(QStringLiteral("Planning %1 niet gemaild aan %2: %3").arg(dayText, address, host.lastLine()));
    return TaskResult::ok(QStringLiteral("Planning %1 gemaild aan %2").arg(dayText, address));
}

} // namespace

void setHeadless(bool on) { g_headless = on; }
bool headless() { return g_headless; }

TaskDocuments reportDocuments() { return {printRideOrder, mailDriverPlanning}; }

QString taskLayout(const QString &programFolder, const QString &chosen, const QString &fallback)
{
    for (const QString &name : {chosen.trimmed(), fallback.trimmed()}) {
        if (name.isEmpty())
            continue;
        const QFileInfo file(name);
        if (file.isAbsolute() && file.isFile())
            return name;
        const QString own = QDir(programFolder).filePath(QStringLiteral("Rapporten/") + file.fileName());
        if (QFileInfo(own).isFile())
            return own;
        const QString delivered = QStringLiteral(":/rapporten/") + file.fileName();
        if (QFileInfo(delivered).isFile())
            return delivered;
    }
    return {};
}

} // namespace databaseside
