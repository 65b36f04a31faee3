#include "workshop.h"

#include "../orderlink.h"

#include <platform/db.h>
#include <platform/money.h>
#include <platform/rowwriter.h>

#include <QSqlRecord>

namespace fleet {

namespace {

using platform::Decimal;

QVariantMap workshopRow(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), q.value(i));
    return row;
}

QList<QVariantMap> workshopRows(QSqlQuery q)
{
    QList<QVariantMap> rows;
    while (q.next())
        rows.append(workshopRow(q));
    return rows;
}

QString jobColumn(const char *name) { return QLatin1String(name); }

} // namespace

QVariantMap newMaintenanceJob(const QDate &today)
{
    const QDateTime midnight(today, QTime(0, 0));
    return {{jobColumn("opw_datum_taak"), midnight}, {jobColumn("opw_afgemeld"), 0},
            {jobColumn("opw_datum_afgemeld"), midnight}, {jobColumn("opw_debiteur"), 0},
            {jobColumn("opw_factuur"), 0}, {jobColumn("opw_ordernummer"), 0}};
}

QString maintenanceJobStatus(int afgemeld, int factuur)
{
    if (factuur == 1)
        return QStringLiteral("Factuur");
    return afgemeld == 1 ? QStringLiteral("Afgemeld") : QStringLiteral("Openstaand");
}

JobActions maintenanceJobActions(const QVariantMap &job)
{
    JobActions a;
    if (job.isEmpty())
        return a;
    const int afgemeld = job.value(jobColumn("opw_afgemeld")).toInt();
    const int factuur = job.value(jobColumn("opw_factuur")).toInt();
    a.afmelden = a.wijzigen = a.verwijderen = afgemeld == 0;
    a.factuur = afgemeld == 1 && factuur != 1 && job.value(jobColumn("opw_debiteur")).toInt() > 0;
    a.werkbon = true;
    a.editable = factuur == 0;
    return a;
}

QVariant nextServiceKilometers(const QVariant &kilometers, const QVariant &nextKindKilometers)
{
    return (Decimal::fromVariant(kilometers) + Decimal::fromVariant(nextKindKilometers)).toVariant();
}

NextServiceCheck nextServiceRule(const QVariantMap &job, bool storedSignedOff, const std::function<bool()> &answer)
{
    // Asked once, when the job is signed off: saving a signed-off job again plans nothing twice.
    if (job.value(jobColumn("opw_afgemeld")).toInt() != 1 || job.value(jobColumn("opw_factuur")).toInt() != 0
        || storedSignedOff)
        return {};
    if (!answer())
        return {NextService::Declined, {}};
    if (job.value(jobColumn("opw_ond_id_volgend")).toInt() <= 0)
        return {NextService::NotAsked, QStringLiteral("Voer de gewenste onderhoudsbeurt in voor de volgende beurt")};
    if (Decimal::fromVariant(job.value(jobColumn("opw_kilometers_volgend"))).isZero())
        return {NextService::NotAsked, QStringLiteral("Voer de gewenste kiloemterstand in voor de volgende beurt")};
    return {NextService::Plan, {}};
}

QVariantMap nextMaintenanceJob(const QVariantMap &job, int company, const QDateTime &now)
{
    const Decimal km = Decimal::fromVariant(job.value(jobColumn("opw_kilometers_volgend"))).rounded(0, platform::Rounding::TowardZero);
    return {{jobColumn("opw_datum_taak"), now.addDays(365)},
            {jobColumn("opw_afgemeld"), 0},
            {jobColumn("opw_uitvoerder"), job.value(jobColumn("opw_uitvoerder"))},
            {jobColumn("opw_wag_id"), job.value(jobColumn("opw_wag_id"))},
            {jobColumn("opw_bdr_id"), company},
            {jobColumn("opw_kilometers"), km.toVariant()},
            {jobColumn("opw_ond_id"), job.value(jobColumn("opw_ond_id_volgend"))},
            {jobColumn("opw_debiteur"), 0},
            {jobColumn("opw_factuur"), 0},
            {jobColumn("opw_ordernummer"), 0}};
}

QString safeJobsOrder(const QString &orderBy)
{
    static const QStringList orders{kJobsDefaultOrder, QStringLiteral("opw_datum_taak, wag_kavri"),
                                    QStringLiteral("wag_kavri, opw_datum_afgemeld"),
                                    QStringLiteral("wag_kenteken, opw_datum_afgemeld")};
    return orders.contains(orderBy) ? orderBy : kJobsDefaultOrder;
}

namespace {
const QString kJobsSelect = QStringLiteral(
    "select j.*, w.wag_zoeker, w.wag_kavri, w.wag_kenteken, w.wag_kmstand, w.wag_apk_datum, c.chf_zoeknaam,"
    " k.ond_omschrijving, k.ond_kilometers from onderhoudplanning j"
    " inner join wagens w on w.wag_id = j.opw_wag_id"
    " inner join chauffeurs c on c.chf_id = j.opw_uitvoerder"
    " inner join onderhoudsoorten k on k.ond_id = j.opw_ond_id"
    " where j.opw_bdr_id = :company");
} // namespace

QList<QVariantMap> maintenanceJobs(platform::Db &db, int company, int year, int month, const QString &orderBy)
{
    const platform::Dialect &d = db.dialect();
    QString sql = kJobsSelect;
    QVariantMap binds{{QStringLiteral(":company"), company}};
    if (month > 0) {
        sql += QStringLiteral(" and ") + d.datePart(platform::Dialect::Part::Month, QStringLiteral("j.opw_datum_taak")) + QStringLiteral(" = :month");
        binds.insert(QStringLiteral(":month"), month);
    }
    if (year > 0) {
        sql += QStringLiteral(" and ") + d.datePart(platform::Dialect::Part::Year, QStringLiteral("j.opw_datum_taak")) + QStringLiteral(" = :year");
        binds.insert(QStringLiteral(":year"), year);
    }
    return workshopRows(db.exec(sql + QStringLiteral(" order by ") + safeJobsOrder(orderBy) + QStringLiteral(", j.opw_id"), binds));
}

QList<QVariantMap> vehicleMaintenanceJobs(platform::Db &db, int company, int wagId)
{
    return workshopRows(db.exec(kJobsSelect + QStringLiteral(" and j.opw_wag_id = :wag order by j.opw_afgemeld, j.opw_datum_taak desc"),
                                {{QStringLiteral(":company"), company}, {QStringLiteral(":wag"), wagId}}));
}

QVariantMap readMaintenanceJob(platform::Db &db, int company, int jobId)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from onderhoudplanning where opw_id = :id and opw_bdr_id = :company"),
                          {{QStringLiteral(":id"), jobId}, {QStringLiteral(":company"), company}});
    return q.next() ? workshopRow(q) : QVariantMap();
}

int saveMaintenanceJob(platform::Db &db, int company, int jobId, const QVariantMap &job, const std::optional<QVariantMap> &next)
{
    platform::Transaction tx(db);
    platform::RowWriter writer(db, QStringLiteral("onderhoudplanning"), QStringLiteral("opw_id"));
    if (next)
        writer.insert(*next);
    QVariantMap values = job;
    values.remove(QStringLiteral("opw_id"));
    values.insert(QStringLiteral("opw_bdr_id"), company);
    int id = jobId;
    if (jobId <= 0)
        id = writer.insert(values).toInt();
    else if (!writer.update(jobId, values, {{QStringLiteral("opw_bdr_id"), company}, {QStringLiteral("opw_factuur"), 0}}))
        return 0;
    tx.commit();
    return id;
}

bool deleteMaintenanceJob(platform::Db &db, int company, int jobId)
{
    QSqlQuery q = db.exec(QStringLiteral("delete from onderhoudplanning where opw_id = :id and opw_bdr_id = :company"
                                         " and opw_afgemeld = 0"),
                          {{QStringLiteral(":id"), jobId}, {QStringLiteral(":company"), company}});
    return q.numRowsAffected() == 1;
}

void setMaintenanceJobDebtor(platform::Db &db, int company, int jobId, int debtor)
{
    db.exec(QStringLiteral("update onderhoudplanning set opw_debiteur = :debtor where opw_id = :id and opw_bdr_id = :company"),
            {{QStringLiteral(":debtor"), debtor}, {QStringLiteral(":id"), jobId}, {QStringLiteral(":company"), company}});
}

QList<QVariantMap> kindTasks(platform::Db &db, int company, int kindId, bool activeOnly)
{
    return workshopRows(db.exec(QStringLiteral("select l.owe_id, l.owe_ond_id, l.owe_oel_id, l.owe_volgorde, t.* from onderhoudwerkzaamheden l"
                                               " inner join onderhoudelementen t on t.oel_id = l.owe_oel_id and t.oel_bdr_id = :company"
                                               " where l.owe_ond_id = :kind")
                                    + (activeOnly ? QStringLiteral(" and t.oel_actief = 1") : QString())
                                    + QStringLiteral(" order by l.owe_volgorde, t.oel_omschrijving, l.owe_id"),
                                {{QStringLiteral(":company"), company}, {QStringLiteral(":kind"), kindId}}));
}

QList<QVariantMap> kindParts(platform::Db &db, int company, int kindId)
{
    return workshopRows(db.exec(QStringLiteral("select p.ond_codenummer, p.ond_omschrijving, x.opw_aantal from onderhoudwerkzaamheden l"
                                               " inner join onderhoudelementen t on t.oel_id = l.owe_oel_id and t.oel_bdr_id = :company"
                                               " inner join onderdelenwerkzaamheden x on x.opw_oel_id = t.oel_id"
                                               " inner join onderdelen p on p.ond_id = x.opw_ond_id"
                                               " where l.owe_ond_id = :kind and t.oel_actief = 1"
                                               " order by l.owe_volgorde, t.oel_omschrijving, x.opw_id"),
                                {{QStringLiteral(":company"), company}, {QStringLiteral(":kind"), kindId}}));
}

std::optional<int> makeProformaInvoice(platform::Db &db, int company, int user, int jobId, int payTermDays, const QDate &today)
{
    platform::Transaction tx(db);
    const QVariantMap job = readMaintenanceJob(db, company, jobId);
    if (!maintenanceJobActions(job).factuur)
        return std::nullopt;
    const QString reference = QStringLiteral("GAR-") + QString::number(jobId);
    const int debtor = job.value(QStringLiteral("opw_debiteur")).toInt();
    const QDateTime signedOff = job.value(QStringLiteral("opw_datum_afgemeld")).toDateTime();
    QVariantMap header = orderHeaderFromDebtor(debtorWithAddress(db, company, debtor, DebtorAddress::Secondary));
    header.insert({{QStringLiteral("opd_factuurdatum"), signedOff},
                   {QStringLiteral("opd_vervaldatum"), signedOff.addDays(payTermDays)},
                   {QStringLiteral("opd_reiziger"), debtor},
                   {QStringLiteral("opd_ref_klant"), reference}});
    const int order = storeOrder(db, company, user, today, payTermDays, header);
    QSqlQuery tasks = db.exec(QStringLiteral("select t.oel_reg_code, t.oel_eenheid, t.oel_btw_perc, t.oel_factuurtekst,"
                                             " t.oel_bedrag, t.oel_reg_btw, b.btw_id from onderhoudwerkzaamheden l"
                                             " inner join onderhoudelementen t on t.oel_id = l.owe_oel_id and t.oel_bdr_id = :company"
                                             " inner join btw b on b.btw_id = t.oel_btw_code"
                                             " where l.owe_ond_id = :kind order by l.owe_volgorde, t.oel_omschrijving, l.owe_id"),
                              {{QStringLiteral(":company"), company}, {QStringLiteral(":kind"), job.value(QStringLiteral("opw_ond_id"))}});
    QList<QVariantMap> lines;
    while (tasks.next()) {
        if (tasks.value(5).toInt() != 1)
            continue;
        lines.append({{QStringLiteral("reg_opd_id"), order},
                      {QStringLiteral("reg_code"), tasks.value(0).toInt()},
                      {QStringLiteral("reg_reiziger"), debtor},
                      {QStringLiteral("reg_datum"), signedOff},
                      {QStringLiteral("reg_rit"), 0},
                      {QStringLiteral("reg_btw_id"), tasks.value(6).toString()},
                      {QStringLiteral("reg_aantal"), Decimal::fromVariant(tasks.value(1)).toVariant()},
                      {QStringLiteral("reg_btw_perc"), Decimal::fromVariant(tasks.value(2)).toVariant()},
                      {QStringLiteral("reg_ref_klant"), reference},
                      {QStringLiteral("reg_tekst"), tasks.value(3).toString()},
                      {QStringLiteral("reg_eenheidsprijs"), Decimal::fromVariant(tasks.value(4)).toVariant()}});
    }
    for (const QVariantMap &line : lines)
        storeOrderLine(db, company, line);
    QSqlQuery mark = db.exec(QStringLiteral("update onderhoudplanning set opw_factuur = 1, opw_ordernummer = :order"
                                            " where opw_id = :id and opw_bdr_id = :company and opw_factuur <> 1"),
                             {{QStringLiteral(":order"), order}, {QStringLiteral(":id"), jobId}, {QStringLiteral(":company"), company}});
    if (mark.numRowsAffected() != 1)
        return std::nullopt;
    tx.commit();
    return order;
}

void deleteMaintenanceKind(platform::Db &db, int company, int kindId)
{
    platform::Transaction tx(db);
    if (!db.scalar(QStringLiteral("select ond_id from onderhoudsoorten where ond_id = :id and ond_bdr_id = :company"),
                   {{QStringLiteral(":id"), kindId}, {QStringLiteral(":company"), company}})
             .isValid())
        return;
    db.exec(QStringLiteral("delete from onderhoudwerkzaamheden where owe_ond_id = :id"), {{QStringLiteral(":id"), kindId}});
    db.exec(QStringLiteral("delete from onderhoudsoorten where ond_id = :id and ond_bdr_id = :company"),
            {{QStringLiteral(":id"), kindId}, {QStringLiteral(":company"), company}});
    tx.commit();
}

QList<QVariantMap> taskParts(platform::Db &db, int taskId)
{
    return workshopRows(db.exec(QStringLiteral("select x.opw_id, x.opw_oel_id, x.opw_ond_id, x.opw_aantal, p.ond_omschrijving,"
                                               " p.ond_codenummer from onderdelenwerkzaamheden x"
                                               " inner join onderdelen p on p.ond_id = x.opw_ond_id"
                                               " where x.opw_oel_id = :task order by x.opw_id"),
                                {{QStringLiteral(":task"), taskId}}));
}

const IncidentKind &damageReports()
{
    static const IncidentKind k{QStringLiteral("schades"), QStringLiteral("och_"), true};
    return k;
}

const IncidentKind &faultReports()
{
    static const IncidentKind k{QStringLiteral("storingen"), QStringLiteral("sto_"), false};
    return k;
}

QVariantMap newIncidentReport(const IncidentKind &k, const QDate &today)
{
    return {{k.column("wag_id"), 0},
            {k.column("datum_melding"), QDateTime(today, QTime(0, 0))},
            {k.column("datum_afmelding"), QDateTime(today.addDays(28), QTime(0, 0))},
            {k.column("afgemeld"), 0},
            {k.column("verantwoordelijke"), 0},
            {k.column("schaderijder"), 0},
            {k.column("garantie"), 0},
            {k.column("verzekering"), 0},
            {k.column("toelichting"), QString()}};
}

QString incidentStatus(int afgemeld) { return afgemeld == 1 ? QStringLiteral("Afgemeld") : QStringLiteral("Openstaand"); }

} // namespace fleet
