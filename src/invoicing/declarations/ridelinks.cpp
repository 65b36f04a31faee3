// The database side's link of insured rides to their declaration: what the declarations screen,
// the declaration files and "Nieuwe declaratie aanmaken" read as a declaration's rides.
#include <invoicing/services.h>

#include <platform/db.h>

#include <QSqlQuery>

namespace invoicing {

namespace {

// A ride's insurer: the UZOVI number the ride was taken with, else its debtor's.
const QString kInsurer = QStringLiteral(
    "coalesce(nullif(pla_uzovi, 0), (select rei_uzovi from reizigers where rei_id = pla_reiziger"
    " and rei_bdr_id = pla_bdr_id), 0)");

// An insured ride not yet declared: completed, and closed for changes or on a trip sheet the
// office closed; with a care amount (a credited copy has a negative one), in no declaration. A
// standing ride's template ('#') is no ride, whatever its status: the daily rides made from it are.
const QString kUndeclared = QStringLiteral(
    "pla_bdr_id = :company and pla_status = 'V' and coalesce(pla_bedrag_2, 0) <> 0 and coalesce(pla_vektis, 0) = 0"
    " and coalesce(pla_soortrit, '') <> '#'"
    " and (pla_mut = 0 or exists (select 1 from ritstaten where lsn_id = pla_lsn and lsn_status = 2))");

// A care ride (transport form "Z") done as an insured ride is, but without a care amount.
const QString kWithoutCareAmount = QStringLiteral(
    "pla_bdr_id = :company and pla_status = 'V' and coalesce(pla_bedrag_2, 0) = 0 and coalesce(pla_vektis, 0) = 0"
    " and pla_soortvervoer = 'Z' and coalesce(pla_soortrit, '') <> '#'"
    " and (pla_mut = 0 or exists (select 1 from ritstaten where lsn_id = pla_lsn and lsn_status = 2))");

// Rides named in a line of the log; the rest are counted.
constexpr qsizetype kNamedRides = 10;

struct OpenDeclaration {
    int vk1_id = 0, vk1_uzovinummer = 0;
    QDate end;
};

// The company's declarations that still take rides: trials never written as final, of an
// insurer; the one that ends first, first.
QList<OpenDeclaration> openDeclarations(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select vk1_id, vk1_uzovinummer, vk1_einddatum from vektisvoorloop"
                                         " where vk1_bdr_id = :company and coalesce(vk1_def, 0) = 0"
                                         " and coalesce(vk1_export, 0) = 0 and coalesce(vk1_uzovinummer, 0) <> 0"
                                         " and vk1_einddatum is not null order by vk1_einddatum, vk1_id"),
                          {{QStringLiteral(":company"), company}});
    QList<OpenDeclaration> open;
    while (q.next())
        open.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime().date()});
    return open;
}

} // namespace

platform::JobReport linkDeclarationRides(platform::Db &db, int company, const QDateTime &now,
                                         const platform::JobProgress &progress)
{
    Q_UNUSED(now);
    platform::JobReport report;
    const QList<OpenDeclaration> open = openDeclarations(db, company);
    if (progress && !progress(0, int(open.size())))
        return report;
    for (qsizetype i = 0; i < open.size(); ++i) {
        const OpenDeclaration &d = open[i];
        // One statement per declaration: a ride another run linked meanwhile no longer matches,
        // so no ride is ever linked twice.
        platform::Transaction tx(db);
        const int linked = db.exec(QStringLiteral("update planning set pla_vektis = :declaration, pla_cloud = 2 where ")
                                       + kUndeclared + QStringLiteral(" and pla_datum < :after and ") + kInsurer
                                       + QStringLiteral(" = :insurer"),
                                   {{QStringLiteral(":declaration"), d.vk1_id},
                                    {QStringLiteral(":company"), company},
                                    {QStringLiteral(":after"), QDateTime(d.end.addDays(1), QTime(0, 0))},
                                    {QStringLiteral(":insurer"), d.vk1_uzovinummer}})
                               .numRowsAffected();
        tx.commit();
        if (linked > 0)
            report.made += linked;
        else
            ++report.skipped;
        if (progress && !progress(int(i) + 1, int(open.size())))
            return report;
    }
    // What stays undeclared, and why: per insurer, the rides waiting for a declaration.
    QSqlQuery q = db.exec(QStringLiteral("select insurer, count(*) from (select ") + kInsurer
                              + QStringLiteral(" as insurer from planning where ") + kUndeclared
                              + QStringLiteral(") r group by insurer order by insurer"),
                          {{QStringLiteral(":company"), company}});
    while (q.next()) {
        const int insurer = q.value(0).toInt();
        const int rides = q.value(1).toInt();
        report.refused << (insurer == 0 ? kRidesWithoutInsurer.arg(rides) : kRidesWithoutDeclaration.arg(rides).arg(insurer));
    }
    // A care ride taken without its care amount is not billed either: named here, or it would
    // stay unpaid without a word.
    QSqlQuery care = db.exec(QStringLiteral("select pla_id from planning where ") + kWithoutCareAmount
                                 + QStringLiteral(" order by pla_id"),
                             {{QStringLiteral(":company"), company}});
    QStringList named;
    int unnamed = 0;
    while (care.next())
        if (named.size() < kNamedRides)
            named << care.value(0).toString();
        else
            ++unnamed;
    if (!named.isEmpty())
        report.refused << kCareRidesWithoutAmount.arg(named.join(QStringLiteral(", ")))
                              + (unnamed > 0 ? QStringLiteral(" en %1 andere").arg(unnamed) : QString());
    return report;
}

} // namespace invoicing
