// The trip sheet's database procedures, written once here so they run the same on every
// engine: BIJWERKENLSN recomputes a sheet, AFSLUITEN closes it, VerwijderenRitstaat deletes it,
// dienst_rit_vrijgeven frees a vehicle of a ride taken off it (releaseRideFromService),
// loonverwerkingchf makes a staff member's wage basis again from a month on.
#include "services.h"

#include "sheetstore.h"
#include "tripsheet.h"

#include <intake/services.h>
#include <orders/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

#include <mutex>

namespace tripsheets {

namespace {

const QString kSheetArg = QStringLiteral("lsn_id");
const QString kCompanyArg = QStringLiteral("lsn_bdr_id");

QList<RideOnSheet> ridesOnSheet(platform::Db &db, int lsnId, int company)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select pla_status, pla_rc, pla_km_sqr, pla_onbeladen_km, pla_bedrag, pla_bedrag_1, pla_bedrag_2, pla_bedrag_3,"
        " pla_bedrag_4, pla_bedrag_5, pla_bedrag_opd, pla_bedrag_onder from planning where pla_lsn = :id and pla_bdr_id = :c"),
        {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    QList<RideOnSheet> rides;
    while (q.next()) {
        RideOnSheet r;
        int c = 0;
        auto d = [&] { return q.value(c++).toDouble(); };
        r.pla_status = q.value(c++).toString();
        r.pla_rc = q.value(c++).toInt();
        r.pla_km_sqr = d();
        r.pla_onbeladen_km = d();
        r.pla_bedrag = d();
        r.pla_bedrag_1 = d();
        r.pla_bedrag_2 = d();
        r.pla_bedrag_3 = d();
        r.pla_bedrag_4 = d();
        r.pla_bedrag_5 = d();
        r.pla_bedrag_opd = d();
        r.pla_bedrag_onder = d();
        rides.append(r);
    }
    return rides;
}

QList<BreakSpan> breaksOfSheet(platform::Db &db, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral("select pau_start, pau_einde from pauzes where pau_lsn_id = :id"),
                          {{QStringLiteral(":id"), lsnId}});
    QList<BreakSpan> breaks;
    while (q.next())
        breaks.append({q.value(0).toDateTime(), q.value(1).toDateTime()});
    return breaks;
}

bool sheetOfCompany(platform::Db &db, int lsnId, int company)
{
    return db.scalar(QStringLiteral("select lsn_id from ritstaten where lsn_id = :id and lsn_bdr_id = :c"),
                     {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}})
        .isValid();
}

QVariant procBijwerken(platform::Db &db, const QVariantMap &args)
{
    const int lsnId = args.value(kSheetArg).toInt();
    const int company = args.value(kCompanyArg).toInt();
    if (!sheetOfCompany(db, lsnId, company))
        return false;
    const SheetTotals t = sheetTotals(ridesOnSheet(db, lsnId, company), breaksOfSheet(db, lsnId));
    db.exec(QStringLiteral(
        "update ritstaten set lsn_ritten = :ritten, lsn_loos = :loos, lsn_kilometers = :km, lsn_km_loos = :kml,"
        " lsn_bedrag_contant = :contant, lsn_bedrag_rc = :rc, lsn_bedrag_1 = :b1, lsn_bedrag_2 = :b2, lsn_bedrag_3 = :b3,"
        " lsn_bedrag_4 = :b4, lsn_bedrag_5 = :b5, lsn_bedrag_opd = :opd, lsn_bedrag_onder = :onder, lsn_pauze = :pauze,"
        " lsn_ok = :ok, lsn_nok = :nok where lsn_id = :id"),
        {{QStringLiteral(":ritten"), t.lsn_ritten}, {QStringLiteral(":loos"), t.lsn_loos},
         {QStringLiteral(":km"), t.lsn_kilometers}, {QStringLiteral(":kml"), t.lsn_km_loos},
         {QStringLiteral(":contant"), t.lsn_bedrag_contant}, {QStringLiteral(":rc"), t.lsn_bedrag_rc},
         {QStringLiteral(":b1"), t.lsn_bedrag_1}, {QStringLiteral(":b2"), t.lsn_bedrag_2},
         {QStringLiteral(":b3"), t.lsn_bedrag_3}, {QStringLiteral(":b4"), t.lsn_bedrag_4},
         {QStringLiteral(":b5"), t.lsn_bedrag_5}, {QStringLiteral(":opd"), t.lsn_bedrag_opd},
         {QStringLiteral(":onder"), t.lsn_bedrag_onder}, {QStringLiteral(":pauze"), t.lsn_pauze},
         {QStringLiteral(":ok"), t.lsn_ok}, {QStringLiteral(":nok"), t.lsn_nok}, {QStringLiteral(":id"), lsnId}});
    // The norm start and end follow the rides that reached their pickup: the first ride's
    // moment and the last arrival. A sheet without such rides keeps none. The sheet is the
    // company's (checked above), so its rides are found by the sheet alone, on its index.
    db.exec(QStringLiteral(
        "update ritstaten set lsn_aanvang_norm = (select min(pla_datumtijd) from planning where pla_lsn = :id"
        " and pla_status <> 'D' and pla_tijdstip_locatie is not null),"
        " lsn_einde_norm = (select max(pla_tijdstip_locatie) from planning where pla_lsn = :id"
        " and pla_status <> 'D' and pla_tijdstip_locatie is not null) where lsn_id = :id"),
        {{QStringLiteral(":id"), lsnId}});
    refreshDerivedColumns(db, lsnId);
    return true;
}

QVariant procAfsluiten(platform::Db &db, const QVariantMap &args)
{
    const int lsnId = args.value(kSheetArg).toInt();
    const int company = args.value(kCompanyArg).toInt();
    const QVariant status = db.scalar(QStringLiteral("select lsn_status from ritstaten where lsn_id = :id and lsn_bdr_id = :c"),
                                      {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    if (!status.isValid())
        throw platform::DbError(platform::DbFailure::Other, QStringLiteral("Ritstaat %1 bestaat niet").arg(lsnId));
    // A running service still carries its vehicle's dispatch state; closing it would leave a
    // vehicle in service without a sheet that dispatch can find.
    if (status.toInt() == kServiceRunning)
        throw platform::DbError(platform::DbFailure::Other,
                                QStringLiteral("Ritstaat %1 is een lopende dienst en kan niet worden afgesloten").arg(lsnId));
    db.exec(QStringLiteral("update ritstaten set lsn_status = 2 where lsn_id = :id"), {{QStringLiteral(":id"), lsnId}});
    // A closed sheet goes to payroll: its payroll times are those of the sheet as it is closed.
    refreshDerivedColumns(db, lsnId);
    return true;
}

QVariant procVerwijderen(platform::Db &db, const QVariantMap &args)
{
    const int lsnId = args.value(kSheetArg).toInt();
    const int company = args.value(kCompanyArg).toInt();
    if (!sheetOfCompany(db, lsnId, company))
        return false;
    const QVariantMap id{{QStringLiteral(":id"), lsnId}};
    // The sheet goes whole or not at all, and only as an ended sheet. A running service is the
    // vehicle's place in dispatch: deleting it would take the ride the vehicle drives. A closed
    // sheet is booked work: its rides may be invoiced or declared already.
    platform::Transaction tx(db);
    if (db.exec(QStringLiteral("delete from ritstaten where lsn_id = :id and lsn_status = 1"), id).numRowsAffected() != 1)
        throw platform::DbError(platform::DbFailure::Other, sheetNotDeletable(lsnId));
    QSqlQuery rides = db.exec(QStringLiteral("select pla_id from planning where pla_lsn = :id and pla_bdr_id = :c"),
                              {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    QList<int> rideIds;
    while (rides.next())
        rideIds.append(rides.value(0).toInt());
    // A ride on a final invoice is booked revenue: the sheet stays with it. A ride whose order
    // is not final yet goes; the job that bills rides takes its line off.
    if (const std::optional<shell::RideOnInvoice> invoiced = orders::rideOnFinalInvoice(db, company, rideIds))
        throw platform::DbError(platform::DbFailure::Other, sheetWithInvoicedRide(lsnId, *invoiced));
    for (int ride : rideIds)
        intake::deleteRide(db, ride, company);
    // The time registration of the sheet: its breaks, extra and wage activities.
    db.exec(QStringLiteral("delete from pauzes where pau_lsn_id = :id"), id);
    db.exec(QStringLiteral("delete from ritstatenactiviteiten where lea_lsn_sn = :id"), id);
    db.exec(QStringLiteral("delete from loonbasis where lba_lsn_id = :id"), id);
    tx.commit();
    return true;
}

QVariant procLoonverwerking(platform::Db &db, const QVariantMap &args)
{
    const QDate from = QDate::fromString(args.value(QStringLiteral("datum")).toString(), Qt::ISODate);
    if (!from.isValid())
        throw platform::DbError(platform::DbFailure::Other,
                                QStringLiteral("Ongeldige datum voor de loonverwerking: %1")
                                    .arg(args.value(QStringLiteral("datum")).toString()));
    return recomputeWageBasis(db, args.value(QStringLiteral("chf_bdr_id")).toInt(),
                              args.value(QStringLiteral("chf_id")).toInt(), from)
        .has_value();
}

QVariant procRitVrijgeven(platform::Db &db, const QVariantMap &args)
{
    releaseRideFromService(db, args.value(kSheetArg).toInt(), args.value(QStringLiteral("pla_id")).toInt(),
                           args.value(QStringLiteral("pla_route")).toInt());
    return true;
}

} // namespace

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerProcedure(QStringLiteral("BIJWERKENLSN"), procBijwerken);
        // For the parts below the trip sheets that take a ride off a vehicle.
        platform::registerProcedure(QStringLiteral("dienst_rit_vrijgeven"), procRitVrijgeven);
        platform::registerProcedure(QStringLiteral("AFSLUITEN"), procAfsluiten);
        platform::registerProcedure(QStringLiteral("VerwijderenRitstaat"), procVerwijderen);
        platform::registerProcedure(QStringLiteral("loonverwerkingchf"), procLoonverwerking);
        registerPreplanningProcedure();
    });
}

bool recomputeSheet(platform::Db &db, int lsnId, int company)
{
    registerProcedures();
    return platform::callProcedure(db, QStringLiteral("BIJWERKENLSN"), {{kSheetArg, lsnId}, {kCompanyArg, company}})
        .toBool();
}

void closeSheet(platform::Db &db, int lsnId, int company)
{
    registerProcedures();
    platform::callProcedure(db, QStringLiteral("AFSLUITEN"), {{kSheetArg, lsnId}, {kCompanyArg, company}});
}

QString sheetNotDeletable(int lsnId)
{
    return QStringLiteral("Ritstaat %1 is geen beëindigde dienst (meer) en kan niet worden verwijderd: een lopende dienst "
                          "of een afgesloten ritstaat blijft staan.").arg(lsnId);
}

QString sheetWithInvoicedRide(int lsnId, const shell::RideOnInvoice &ride)
{
    return QStringLiteral("Ritstaat %1 kan niet worden verwijderd: rit %2 staat op definitieve factuur %3.")
        .arg(lsnId)
        .arg(ride.ride)
        .arg(ride.invoice);
}

bool deleteSheet(platform::Db &db, int lsnId, int company)
{
    registerProcedures();
    return platform::callProcedure(db, QStringLiteral("VerwijderenRitstaat"), {{kSheetArg, lsnId}, {kCompanyArg, company}})
        .toBool();
}

} // namespace tripsheets
