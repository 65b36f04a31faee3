// The ride's database procedures, written once here so they run the same on every engine.
#include "services.h"

#include "ridestore.h"

#include <platform/db.h>
#include <platform/money.h>
#include <platform/rowwriter.h>
#include <platform/procedures.h>

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

#include <mutex>
#include <optional>

namespace intake {

namespace {

const QString kRideArg = QStringLiteral("pla_id");
const QString kCompanyArg = QStringLiteral("pla_bdr_id");

// Pairs of columns a return ride swaps: the way back starts where the ride ended.
const QHash<QString, QString> &returnSwaps()
{
    static const QHash<QString, QString> swaps = [] {
        const QList<std::pair<const char *, const char *>> pairs = {
            {"pla_ophstraat", "pla_besstraat"}, {"pla_ophnummer", "pla_bestnummer"},
            {"pla_ophnummertoe", "pla_bestnummertoe"}, {"pla_ophpostcode", "pla_bestpostcode"},
            {"pla_ophstad", "pla_beststad"}, {"pla_oph_land", "pla_best_land"},
            {"pla_oph_latitude", "pla_best_latitude"}, {"pla_oph_longitude", "pla_best_longitude"},
            {"pla_oph_syn", "pla_bes_syn"}, {"pla_oph_taxizone", "pla_bes_taxizone"},
            {"pla_vast_oph_id", "pla_vast_best_id"}, {"pla_frommunicipality", "pla_tomunicipality"},
            {"pla_fromregion", "pla_toregion"}, {"pla_zone_van", "pla_zone_naar"}};
        QHash<QString, QString> h;
        for (const auto &[a, b] : pairs) {
            h.insert(QLatin1String(a), QLatin1String(b));
            h.insert(QLatin1String(b), QLatin1String(a));
        }
        return h;
    }();
    return swaps;
}

// Inserts a copy of the company's ride; `expression` gives the select expression of a
// column (the column itself for a plain copy). Returns the new key, 0 when the ride is
// not one of the company's.
int copyWith(platform::Db &db, int rideId, int companyId,
             const std::function<QString(const QString &column)> &expression, const QVariantMap &extraBinds = {})
{
    // The generated columns are the database's own: the copy gets them computed.
    const platform::RowWriter writer(db, QStringLiteral("planning"), QStringLiteral("pla_id"));
    QStringList columns = writer.columns();
    columns.removeAll(QStringLiteral("pla_id"));
    columns.removeIf([&writer](const QString &c) { return !writer.isWritable(c); });
    QStringList selects;
    for (const QString &c : columns)
        selects << expression(c);
    QVariantMap binds = extraBinds;
    binds.insert(QStringLiteral(":ride"), rideId);
    binds.insert(QStringLiteral(":company"), companyId);
    QSqlQuery q = db.exec(QStringLiteral("insert into planning (%1) select %2 from planning"
                                         " where pla_id = :ride and pla_bdr_id = :company returning pla_id")
                              .arg(columns.join(QLatin1Char(',')), selects.join(QLatin1Char(','))),
                          binds);
    return q.next() ? q.value(0).toInt() : 0;
}

QVariant procKopie(platform::Db &db, const QVariantMap &args)
{
    return copyWith(db, args.value(kRideArg).toInt(), args.value(kCompanyArg).toInt(),
                    [](const QString &c) { return c; });
}

QVariant procKopieRetour(platform::Db &db, const QVariantMap &args)
{
    const int rideId = args.value(kRideArg).toInt();
    static const QHash<QString, QString> overrides = {
        {QStringLiteral("pla_status"), QStringLiteral("'W'")},
        {QStringLiteral("pla_heenrit"), QStringLiteral("0")},
        {QStringLiteral("pla_isretour"), QStringLiteral("0")},
        {QStringLiteral("pla_kopie_ritten"), QStringLiteral("1")},
        {QStringLiteral("pla_origin"), QStringLiteral("pla_id")},
        {QStringLiteral("pla_mut"), QStringLiteral("1")},
        {QStringLiteral("pla_cloud"), QStringLiteral("1")},
        {QStringLiteral("pla_com_status"), QStringLiteral("0")},
        {QStringLiteral("pla_wagen"), QStringLiteral("0")},
        {QStringLiteral("pla_chauffeur"), QStringLiteral("0")},
        {QStringLiteral("pla_lsn"), QStringLiteral("0")},
        {QStringLiteral("pla_planning"), QStringLiteral("0")},
        {QStringLiteral("pla_planning_kavri"), QStringLiteral("0")},
        {QStringLiteral("pla_planning_chauffeur"), QStringLiteral("0")},
        {QStringLiteral("pla_tijdstip_toewijzen"), QStringLiteral("null")},
        {QStringLiteral("pla_tijdstip_bestemmen"), QStringLiteral("null")},
        {QStringLiteral("pla_tijdstip_vrijmelden"), QStringLiteral("null")},
        // The return moment of the order, when one was given.
        {QStringLiteral("pla_datum"), QStringLiteral("coalesce(pla_isretour_datum, pla_datum)")},
        {QStringLiteral("pla_tijdstip"), QStringLiteral("coalesce(pla_isretour_tijdstip, pla_tijdstip)")},
    };
    return copyWith(db, rideId, args.value(kCompanyArg).toInt(), [](const QString &c) {
        if (const auto o = overrides.constFind(c); o != overrides.constEnd())
            return *o;
        return returnSwaps().value(c, c);
    });
}

// Completes the remarks of a new ride: the driver's remark is kept to its 50 characters
// and, when the ride has no terminal remark, the terminal shows the driver's remark.
QVariant procRitopmerking(platform::Db &db, const QVariantMap &args)
{
    db.exec(QStringLiteral("update planning set pla_opmerking = substr(pla_opmerking, 1, %1),"
                           " pla_tx_opmerking = case when pla_tx_opmerking is null or pla_tx_opmerking = ''"
                           " then pla_opmerking else pla_tx_opmerking end"
                           " where pla_id = :ride")
                .arg(kRemarkLength),
            {{QStringLiteral(":ride"), args.value(kRideArg).toInt()}});
    return {};
}

// A ride as its travel-pass bookings read it: its company, amount and zones, and the
// traveller's pass that is not blocked.
struct PassRide {
    int company = 0;
    platform::Decimal amount;
    int zones = 0;
    QVariant pass;
};

std::optional<PassRide> passRide(platform::Db &db, int ride)
{
    QSqlQuery r = db.exec(QStringLiteral("select pla_bdr_id, pla_reiziger, pla_bedrag, pla_zone_aantal from planning"
                                         " where pla_id = :ride"),
                          {{QStringLiteral(":ride"), ride}});
    if (!r.next())
        return std::nullopt;
    PassRide p;
    p.company = r.value(0).toInt();
    const int traveller = r.value(1).toInt();
    p.amount = platform::Decimal::fromVariant(r.value(2));
    p.zones = r.value(3).toInt();
    r = QSqlQuery();
    if (traveller <= 0)
        return std::nullopt;
    p.pass = db.scalar(QStringLiteral("select vpn_pasnummer from vpnpas where vpn_rei_id = :rei"
                                      " and vpn_bdr_id = :bdr and vpn_blokkeren = 0 order by vpn_pasnummer")
                           + db.dialect().limit(1),
                       {{QStringLiteral(":rei"), traveller}, {QStringLiteral(":bdr"), p.company}});
    if (!p.pass.isValid())
        return std::nullopt;
    return p;
}

// What a ride books off its traveller's travel pass: its amount in money, or its zones as points.
enum class PassBooking { Amount, Zones };

// Books the ride off the traveller's pass that is not blocked: one ride transaction of minus the
// amount or the zones, and the pass's balance follows. Each is booked once per ride, however
// often it is asked; the two are bookings of their own. False when nothing was booked (no
// pass, no zones, or booked already).
bool bookOffPass(platform::Db &db, int ride, PassBooking kind)
{
    const std::optional<PassRide> p = passRide(db, ride);
    if (!p || (kind == PassBooking::Zones && p->zones <= 0))
        return false;
    const QString zones = QStringLiteral("Zones rit %1").arg(ride);
    const QString description = kind == PassBooking::Zones ? zones : QStringLiteral("Rit %1").arg(ride);
    const platform::Decimal value = kind == PassBooking::Zones ? platform::Decimal::fromInt(p->zones) : p->amount;
    platform::Transaction tx(db);
    if (db.scalar(QStringLiteral("select count(*) from vpntransacties where vpt_rit = :ride and vpt_vpn_pasnummer = :pas"
                                 " and vpt_omschrijving %1 :zones")
                      .arg(kind == PassBooking::Zones ? QLatin1String("=") : QLatin1String("<>")),
                  {{QStringLiteral(":ride"), ride}, {QStringLiteral(":pas"), p->pass}, {QStringLiteral(":zones"), zones}})
            .toInt()
        > 0)
        return false;
    db.exec(QStringLiteral("insert into vpntransacties (vpt_vpn_pasnummer, vpt_bdr_id, vpt_datum, vpt_omschrijving,"
                           " vpt_bedrag, vpt_vpc_id, vpt_rit) values (:pas, :bdr, :datum, :omschrijving, :bedrag, 1, :ride)"),
            {{QStringLiteral(":pas"), p->pass},
             {QStringLiteral(":bdr"), p->company},
             {QStringLiteral(":datum"), QDateTime::currentDateTime()},
             {QStringLiteral(":omschrijving"), description},
             {QStringLiteral(":bedrag"), (-value).toVariant()},
             {QStringLiteral(":ride"), ride}});
    db.exec(QStringLiteral("update vpnpas set vpn_saldo = coalesce(vpn_saldo, 0) - :bedrag where vpn_pasnummer = :pas"
                           " and vpn_bdr_id = :bdr"),
            {{QStringLiteral(":bedrag"), value.toVariant()}, {QStringLiteral(":pas"), p->pass}, {QStringLiteral(":bdr"), p->company}});
    tx.commit();
    return true;
}

// A completed ride's amount off its traveller's travel pass; a ride without a pass books nothing.
QVariant procVpnAfboeken(platform::Db &db, const QVariantMap &args)
{
    return bookOffPass(db, args.value(kRideArg).toInt(), PassBooking::Amount);
}

// A ride's zones off its traveller's travel pass, as points. The source names the caller and is
// not stored.
QVariant procVpnAfboekenSaldi(platform::Db &db, const QVariantMap &args)
{
    return bookOffPass(db, args.value(kRideArg).toInt(), PassBooking::Zones);
}

} // namespace

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerProcedure(QStringLiteral("PROC_KOPIE"), procKopie);
        platform::registerProcedure(QStringLiteral("PROC_KOPIE_RETOUR"), procKopieRetour);
        platform::registerProcedure(QStringLiteral("proc_ritopmerking"), procRitopmerking);
        platform::registerProcedure(QStringLiteral("PROC_VPN_AFBOEKEN"), procVpnAfboeken);
        platform::registerProcedure(QStringLiteral("PROC_VPN_AFBOEKEN_SALDI"), procVpnAfboekenSaldi);
        registerPlanningRouteProcedures();
    });
}

int copyRide(platform::Db &db, int rideId, int companyId)
{
    registerProcedures();
    return platform::callProcedure(db, QStringLiteral("PROC_KOPIE"), {{kRideArg, rideId}, {kCompanyArg, companyId}})
        .toInt();
}

int copyReturnRide(platform::Db &db, int rideId, int companyId)
{
    registerProcedures();
    return platform::callProcedure(db, QStringLiteral("PROC_KOPIE_RETOUR"),
                                   {{kRideArg, rideId}, {kCompanyArg, companyId}})
        .toInt();
}

void completeRideRemarks(platform::Db &db, int rideId)
{
    registerProcedures();
    platform::callProcedure(db, QStringLiteral("proc_ritopmerking"), {{kRideArg, rideId}});
}

} // namespace intake
