#include "transparency.h"

#include "documents.h"
#include "holder.h"
#include "jobhost.h"
#include "jobrunner.h"

#include <messaging/services.h>
#include <shell/company/companyrules.h>

#include <platform/db.h>
#include <platform/programfolder.h>
#include <platform/report/render.h>
#include <platform/xlsx.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace databaseside {

namespace {

// Every column of a report: the layout may ask any of them as a parameter.
const QString kColumns = QStringLiteral(
    "tra_id, tra_bdr_id, tra_omschrijving, tra_actief, tra_email_1, tra_email_2, tra_naam_1, tra_naam_2,"
    " tra_laatste_rapport, tra_volgende_rapport, tra_dagen, tra_eenmalig, tra_locatie, tra_locatie_pdf,"
    " tra_locatie_xls, tra_taal, tra_verwijderen, tra_startdatum, tra_einddatum, tra_startwaarde_1,"
    " tra_startwaarde_2, tra_startwaarde_3, tra_startwaarde_4, tra_startwaarde_6, tra_stringwaarde_1,"
    " tra_stringwaarde_2, tra_wagens, tra_personeel, tra_opleidingen, tra_werkplaats, tra_werkboekjes,"
    " tra_omzetrapport, tra_rendement_wagens, tra_rendement_chauffeurs, tra_klachten");

// tra_startwaarde_6: mailed; any other value writes the files only ("Batch").
constexpr int kSentByMail = 1;

struct DueReport {
    QVariantMap row;
    int id() const { return row.value(QStringLiteral("tra_id")).toInt(); }
    int integer(const char *column) const { return row.value(QLatin1String(column)).toInt(); }
    QString text(const char *column) const { return row.value(QLatin1String(column)).toString().trimmed(); }
    QDateTime moment(const char *column) const { return row.value(QLatin1String(column)).toDateTime(); }
};

QList<DueReport> dueReports(platform::Db &db, int company, const QDateTime &now)
{
    QSqlQuery q = db.exec(QStringLiteral("select ") + kColumns
                              + QStringLiteral(" from transparantie where tra_bdr_id = :c and tra_actief = 1"
                                               " and tra_startwaarde_2 = 0 and tra_volgende_rapport <= :now"
                                               " order by tra_volgende_rapport, tra_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":now"), now}});
    QList<DueReport> out;
    while (q.next()) {
        DueReport r;
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            r.row.insert(record.fieldName(i).toLower(), q.value(i));
        out << r;
    }
    return out;
}

QList<QPair<QString, QString>> ownParameters(platform::Db &db, int reportId)
{
    QSqlQuery q = db.exec(QStringLiteral("select trp_param, trp_waarde from transparantieparams where trp_tra_id = :id"
                                         " order by trp_id"),
                          {{QStringLiteral(":id"), reportId}});
    QList<QPair<QString, QString>> out;
    while (q.next())
        if (!q.value(0).toString().trimmed().isEmpty())
            out.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return out;
}

// The addresses of both fields, each of which may hold several separated by ";".
QStringList recipients(const DueReport &r)
{
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList out;
    for (const char *column : {"tra_email_1", "tra_email_2"})
        for (const QString &address : r.text(column).split(separators, Qt::SkipEmptyParts))
            if (!address.trimmed().isEmpty())
                out << address.trimmed();
    return out;
}

// A file the row names goes into the program folder's "Export" under its own name: the path a
// workstation chose means nothing on the machine that runs the job, and a name from the database
// never writes anywhere else. The spreadsheet is a workbook of the newer format.
QString exportPath(const QString &chosen, const QString &fallbackName, const QString &suffix)
{
    const QString folder = QDir(platform::programFolder()).filePath(QStringLiteral("Export"));
    QDir().mkpath(folder);
    QString base = QFileInfo(QString(chosen).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName().trimmed();
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        base = fallbackName;
    return QDir(folder).filePath(base + QLatin1Char('.') + suffix);
}

// The job's key in the rows of taken work.
const QString kWork = QStringLiteral("transparantie");

// Takes the report for this run: a row of taken work in its name (one per report, so two
// runners never make and send it at once), kept only while the report is still due for the
// period that was read. Its period moves on only once it went (sent()).
bool takeReport(platform::Db &db, int company, const DueReport &r, const QDateTime &next, const QDateTime &now,
                const QString &holder)
{
    const QVariantMap work{{QStringLiteral(":t"), kWork}, {QStringLiteral(":id"), r.id()}, {QStringLiteral(":h"), holder}};
    QVariantMap taken = work;
    taken.insert(QStringLiteral(":c"), company);
    taken.insert(QStringLiteral(":since"), QDateTime::currentDateTime());
    if (db.exec(QStringLiteral("insert into databasetaakwerk (dtw_taak, dtw_bdr_id, dtw_sleutel, dtw_houder, dtw_sinds)"
                               " values (:t, :c, :id, :h, :since) on conflict (dtw_taak, dtw_sleutel) do nothing"),
                taken)
            .numRowsAffected()
        != 1)
        return false;
    const bool due = db.scalar(QStringLiteral("select count(*) from transparantie where tra_id = :id and tra_actief = 1"
                                              " and tra_startwaarde_2 = 0 and tra_volgende_rapport <= :now"
                                              " and (tra_volgende_rapport < :next or tra_eenmalig = 1)"),
                               {{QStringLiteral(":id"), r.id()}, {QStringLiteral(":now"), now}, {QStringLiteral(":next"), next}})
                         .toInt()
                     == 1;
    if (!due)
        db.exec(QStringLiteral("delete from databasetaakwerk where dtw_taak = :t and dtw_sleutel = :id and dtw_houder = :h"),
                work);
    return due;
}

// Gives the report back untouched: it is due again for the same period.
void giveBack(platform::Db &db, const DueReport &r, const QString &holder)
{
    db.exec(QStringLiteral("delete from databasetaakwerk where dtw_taak = :t and dtw_sleutel = :id and dtw_houder = :h"),
            {{QStringLiteral(":t"), kWork}, {QStringLiteral(":id"), r.id()}, {QStringLiteral(":h"), holder}});
}

// The report went: its period moves on by its days (a report made once is switched off, one to
// be removed after sending is removed) and the work is given back, in one transaction.
void sent(platform::Db &db, const DueReport &r, const QDateTime &next, const QString &holder)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("update transparantie set tra_laatste_rapport = tra_volgende_rapport,"
                           " tra_volgende_rapport = :next, tra_actief = :actief where tra_id = :id"),
            {{QStringLiteral(":next"), next}, {QStringLiteral(":actief"), r.integer("tra_eenmalig") == 1 ? 0 : 1},
             {QStringLiteral(":id"), r.id()}});
    if (r.integer("tra_verwijderen") == 1)
        shell::deleteTransparencyReport(db, r.id());
    giveBack(db, r, holder);
    tx.commit();
}

// Reports a run took and never finished: its runner was killed or stopped, or lost the server,
// while it made or mailed them. Their periods did not move, so they are due again; each is named.
// Taken work is cut off when its holder is gone for certain, or, on an embedded database, when a
// holder elsewhere kept it longer than a job's lock lasts.
QStringList takeUpCutOffReports(platform::Db &db, int company)
{
    const QString own = holderOf(db);
    const QDateTime stale = QDateTime::currentDateTime().addSecs(-qint64(JobLock::kLeaseMinutes) * 60);
    QSqlQuery q = db.exec(QStringLiteral("select w.dtw_id, w.dtw_houder, w.dtw_sinds, t.tra_id, t.tra_omschrijving"
                                         " from databasetaakwerk w left join transparantie t on t.tra_id = w.dtw_sleutel"
                                         " where w.dtw_taak = :t and w.dtw_bdr_id = :c order by w.dtw_id"),
                          {{QStringLiteral(":t"), kWork}, {QStringLiteral(":c"), company}});
    struct Work {
        qint64 id;
        QString holder;
        QDateTime since;
        QVariant report;
        QString description;
    };
    QList<Work> found;
    while (q.next())
        found.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDateTime(), q.value(3),
                      q.value(4).toString().trimmed()});
    q = QSqlQuery();
    QStringList lines;
    for (const Work &w : std::as_const(found)) {
        const bool cutOff = holderGone(db, w.holder)
                            || (db.engine() == platform::Engine::SQLite && w.holder != own && w.since < stale);
        if (!cutOff)
            continue;
        db.exec(QStringLiteral("delete from databasetaakwerk where dtw_id = :id and dtw_houder = :h"),
                {{QStringLiteral(":id"), w.id}, {QStringLiteral(":h"), w.holder}});
        if (!w.report.isNull())
            lines << QStringLiteral("Rapport %1 (%2): het maken of verzenden werd onderbroken (programma of service"
                                    " gestopt, of de verbinding met de database verbroken); het rapport over deze"
                                    " periode is opnieuw aan de beurt")
                         .arg(w.report.toInt())
                         .arg(w.description);
    }
    return lines;
}

// The files of the report: the PDF unless the row names a spreadsheet alone, the spreadsheet
// when it names one. The failure's text when one could not be made.
std::optional<QString> writeFiles(platform::Db &db, int company, const DueReport &r, const QString &layoutFile,
                                  QStringList &files)
{
    const QList<QPair<QString, QString>> own = ownParameters(db, r.id());
    // The report's own parameters first: its columns (its period, its company) and the company
    // whose report it is are set after them, so a parameter of the same name changes neither.
    const platform::report::BeforeOpenDataset parameters = [&](platform::report::DatasetParameters &p) {
        for (const auto &[name, value] : own)
            p.setParameter(name, value);
        for (auto it = r.row.cbegin(); it != r.row.cend(); ++it)
            p.setParameter(it.key(), it.value());
        p.setParameter(QStringLiteral("Bedrijf"), company);
    };
    const QString fallback = QStringLiteral("Transparantie %1").arg(r.id());
    try {
        const platform::report::Layout layout = platform::report::loadLayout(layoutFile);
        if (!r.text("tra_locatie_pdf").isEmpty() || r.text("tra_locatie_xls").isEmpty()) {
            const QString pdf = exportPath(r.text("tra_locatie_pdf"), fallback, QStringLiteral("pdf"));
            platform::report::ReportRun run(layout, db, parameters);
            platform::report::writePdf(run, pdf);
            files << pdf;
        }
        if (!r.text("tra_locatie_xls").isEmpty()) {
            const QString xlsx = exportPath(r.text("tra_locatie_xls"), fallback, QStringLiteral("xlsx"));
            const platform::report::DatasetRows rows = platform::report::mainDatasetRows(layout, db, parameters);
            platform::XlsxTable table;
            table.titles = rows.columns;
            table.rows = rows.rows;
            if (const QString refused = platform::writeXlsx(xlsx, table); !refused.isEmpty())
                return refused;
            files << xlsx;
        }
    } catch (const platform::report::ReportError &e) {
        return e.message();
    }
    return std::nullopt;
}

// The mail: the company's template of the report when it names one (its [ZORVANBLOK] the
// period), else a short text of its own.
bool mailReport(platform::Db &db, int company, const DueReport &r, const QStringList &files, JobHost &host)
{
    const QString period = QStringLiteral("Periode: %1 tot %2")
                               .arg(r.moment("tra_laatste_rapport").toString(QStringLiteral("dd-MM-yyyy hh:mm")),
                                    r.moment("tra_volgende_rapport").toString(QStringLiteral("dd-MM-yyyy hh:mm")));
    messaging::MailService mail(messaging::companyMailSettings(db, company), host);
    QString body = QStringLiteral("Geachte heer, mevrouw,<br><br>In de bijlage vindt u het bedrijfsrapport \"%1\"."
                                  "<br>%2<br><br>")
                       .arg(r.text("tra_omschrijving").toHtmlEscaped(), period);
    if (const int tmpl = r.integer("tra_startwaarde_1"); tmpl > 0) {
        // The report templates are those of the main administration, whatever company sends.
        const QVariant text = db.scalar(QStringLiteral("select ema_tekst from email where ema_id = :id"
                                                       " and ema_bdr_id = 1 and ema_soort = :kind"),
                                        {{QStringLiteral(":id"), tmpl},
                                         {QStringLiteral(":kind"), messaging::kReportTemplateKind}});
        if (text.isValid())
            body = mail.fillCommon(text.toString(), period);
    }
    return mail.sendDocument(0, recipients(r), r.text("tra_omschrijving"), body, files);
}

QString whatFor(const DueReport &r)
{
    return QStringLiteral("Rapport %1 (%2)").arg(r.id()).arg(r.text("tra_omschrijving"));
}

} // namespace

platform::JobReport sendDueReports(platform::Db &db, int company, const QDateTime &now,
                                   const platform::JobProgress &progress)
{
    platform::JobReport report;
    report.refused = takeUpCutOffReports(db, company);
    const QString holder = holderOf(db);
    const QList<DueReport> reports = dueReports(db, company, now);
    for (int i = 0; i < reports.size(); ++i) {
        if (progress && !progress(i, int(reports.size())))
            return report;
        const DueReport &r = reports.at(i);
        const bool byMail = r.integer("tra_startwaarde_6") == kSentByMail;
        const QString layoutFile = taskLayout(platform::programFolder(), r.text("tra_locatie"), QString());
        const int days = std::max(r.integer("tra_dagen"), 0);
        QString refusal;
        if (layoutFile.isEmpty())
            refusal = QStringLiteral("rapportlayout \"%1\" niet gevonden").arg(r.text("tra_locatie"));
        else if (days < 1 && r.integer("tra_eenmalig") != 1)
            refusal = QStringLiteral("geen geldig aantal dagen tussen twee rapporten");
        else if (byMail && recipients(r).isEmpty())
            refusal = QStringLiteral("geen emailadres opgegeven");
        if (!refusal.isEmpty()) {
            report.refused << QStringLiteral("%1 niet verzonden: %2").arg(whatFor(r), refusal);
            continue;
        }
        const QDateTime next = r.moment("tra_volgende_rapport").addDays(days);
        if (!takeReport(db, company, r, next, now, holder)) {
            ++report.skipped;
            continue;
        }
        // Given back when the unit ends otherwise than sent (a failure of the database here); a
        // runner killed meanwhile leaves it to takeUpCutOffReports.
        bool finished = false;
        const auto release = qScopeGuard([&] {
            if (finished)
                return;
            try {
                giveBack(db, r, holder);
            } catch (const platform::DbError &) {
                // Left taken: its holder's session or process is gone by the next run.
            }
        });
        QStringList files;
        QString failure;
        if (const std::optional<QString> notMade = writeFiles(db, company, r, layoutFile, files)) {
            failure = QStringLiteral("%1 niet gemaakt: %2").arg(whatFor(r), *notMade);
        } else if (byMail) {
            JobHost host(db);
            if (!mailReport(db, company, r, files, host))
                failure = QStringLiteral("%1 niet gemaild aan %2: %3")
                              .arg(whatFor(r), recipients(r).join(QStringLiteral(", ")), host.lastLine());
        }
        if (!failure.isEmpty()) {
            report.refused << failure;
            continue;
        }
        sent(db, r, next, holder);
        finished = true;
        ++report.made;
    }
    if (progress)
        progress(int(reports.size()), int(reports.size()));
    return report;
}

} // namespace databaseside
