#include "sheetactions.h"

#include "services.h"

#include <intake/services.h>
#include <orders/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>
#include <platform/rowwriter.h>

#include <algorithm>
#include <cmath>

namespace tripsheets {

namespace {

using Binds = QVariantMap;

struct SheetRefs {
    int wag = 0, chf = 0, status = -1;
    QDateTime aanvang;
};

SheetRefs sheetRefs(platform::Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral("select lsn_wag_id, lsn_chf_id, lsn_status, lsn_aanvang from ritstaten"
                                         " where lsn_id = :id and lsn_bdr_id = :c"),
                          {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    SheetRefs r;
    if (q.next())
        r = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDateTime()};
    return r;
}

void log(SheetActor &a, int lsn, int ride, int wag, int chf, int code, const QString &remark = {})
{
    shell::LogTransactie(a.db, a.user, lsn, ride, wag, chf, code, remark);
}

// The statement that changes the state names the states it may change from; no row changed
// means another workstation got there first.
void expectOne(QSqlQuery q, const QString &refusal)
{
    if (q.numRowsAffected() < 1)
        throw SheetRefused(refusal);
}

QString notEnded(int lsnId)
{
    return QStringLiteral("Ritstaat %1 is niet (meer) een beëindigde dienst van dit bedrijf; de lijst is verouderd. "
                          "Vernieuw de lijst en probeer opnieuw.").arg(lsnId);
}

void closeOne(SheetActor &a, const SheetToClose &s, bool updateOdometer, const CloseProgress &step)
{
    const auto tell = [&step](CloseStep at) {
        if (step)
            step(at);
    };
    platform::Transaction tx(a.db);
    const Binds id{{QStringLiteral(":id"), s.lsn_id}, {QStringLiteral(":c"), a.company}};
    // Claims the sheet first: a sheet closed or reopened elsewhere meanwhile stops here.
    expectOne(a.db.exec(QStringLiteral("update ritstaten set lsn_status = 1 where lsn_id = :id and lsn_bdr_id = :c"
                                       " and lsn_status = 1"), id),
              notEnded(s.lsn_id));
    if (!s.lsn_bedrag_verschil_kosten.isZero())
        log(a, s.lsn_id, 0, s.lsn_wag_id, s.lsn_chf_id, 87);
    if (updateOdometer) {
        const qint64 km = s.lsn_kilometerstand_einde.rounded(0, platform::Rounding::TowardZero).units()
                          / platform::Decimal::kScale;
        log(a, 0, 0, s.lsn_wag_id, s.lsn_chf_id, 52, QString::number(km));
        a.db.exec(QStringLiteral("update wagens set wag_kmstand = :km where wag_id = :w and wag_bdr_id = :c"
                                 " and coalesce(wag_kmstand, 0) < :km"),
                  {{QStringLiteral(":km"), km}, {QStringLiteral(":w"), s.lsn_wag_id}, {QStringLiteral(":c"), a.company}});
    }
    log(a, s.lsn_id, 0, s.lsn_wag_id, s.lsn_chf_id, 20);
    const QString what = QStringLiteral("Afsluiten ritstaat");
    shell::InvoegenBericht(a.db, a.company, what, QStringLiteral("Afsluiten ritstaat gestart voor %1").arg(s.lsn_id));
    tell(CloseStep::Totals);
    recomputeSheet(a.db, s.lsn_id, a.company);
    tell(CloseStep::Closing);
    closeSheet(a.db, s.lsn_id, a.company);
    tell(CloseStep::Messages);
    shell::InvoegenBericht(a.db, a.company, what, QStringLiteral("Afsluiten ritstaat afgewerkt voor %1").arg(s.lsn_id));
    tx.commit();
}

void reopenSheetIn(SheetActor &a, int lsnId, const SheetRefs &refs, bool checkPeriod)
{
    log(a, lsnId, 0, refs.wag, refs.chf, 21);
    shell::InvoegenBericht(a.db, a.company, QStringLiteral("Heropenen ritstaat"),
                           QStringLiteral("Heropenen ritstaat gestart voor %1").arg(lsnId));
    QString sql = QStringLiteral("update ritstaten set lsn_status = 1 where lsn_id = :id and lsn_bdr_id = :c"
                                 " and lsn_status = 2");
    Binds b{{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}};
    if (checkPeriod) {
        sql += QStringLiteral(" and exists (select 1 from periodes where per_bdr_id = :c and per_jaar = :y"
                              " and per_maand = :m and per_status = 0)");
        b.insert(QStringLiteral(":y"), refs.aanvang.date().year());
        b.insert(QStringLiteral(":m"), refs.aanvang.date().month());
    }
    expectOne(a.db.exec(sql, b),
              checkPeriod ? QStringLiteral("Ritstaat %1 is niet (meer) afgesloten, of de periode is afgesloten; "
                                           "de ritstaat werd niet heropend.").arg(lsnId)
                          : QStringLiteral("Ritstaat %1 werd intussen gewijzigd; vernieuw de lijst.").arg(lsnId));
}

QString rideGone(int plaId)
{
    return QStringLiteral("Rit %1 werd intussen gewijzigd of staat niet meer op deze ritstaat; vernieuw de lijst.")
        .arg(plaId);
}

void requireTarget(SheetActor &a, const MoveTarget &t, int sourceLsn)
{
    if (t.lsn_id <= 0 || t.lsn_id == sourceLsn)
        throw SheetRefused(QStringLiteral("Kies een andere ritstaat als doel."));
    // The target must still be an open sheet of the company; the statement locks it for the move.
    expectOne(a.db.exec(QStringLiteral("update ritstaten set lsn_status = lsn_status where lsn_id = :id"
                                       " and lsn_bdr_id = :c and lsn_status in (0, 1)"),
                        {{QStringLiteral(":id"), t.lsn_id}, {QStringLiteral(":c"), a.company}}),
              QStringLiteral("Ritstaat %1 is afgesloten of bestaat niet meer; de ritten werden niet verplaatst.")
                  .arg(t.lsn_id));
}

void recomputeBoth(SheetActor &a, int sourceLsn, int targetLsn)
{
    recomputeSheet(a.db, sourceLsn, a.company);
    recomputeSheet(a.db, targetLsn, a.company);
}

} // namespace

platform::Decimal SheetToClose::creditLinePrice() const { return lsn_bedrag_totaal.percentOf(chf_percentage); }

SheetToClose sheetToClose(platform::Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select lsn_id, lsn_status, lsn_wag_id, lsn_chf_id, lsn_bedrag_verschil_kosten, lsn_kilometerstand_einde,"
        " lsn_bedrag_totaal, lsn_omschrijving, chf_ritstaat_perc, chf_percentage, chf_crediteur, chf_straat,"
        " chf_huisnummer, chf_postcode, chf_stad, chf_voornaam, chf_tussenvoegsel, chf_naam"
        " from ritstaten left join chauffeurs on chf_id = lsn_chf_id where lsn_id = :id and lsn_bdr_id = :c"),
        {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    SheetToClose s;
    if (!q.next())
        return s;
    int c = 0;
    auto i = [&] { return q.value(c++).toInt(); };
    auto d = [&] { return platform::Decimal::fromVariant(q.value(c++)); };
    auto t = [&] { return q.value(c++).toString(); };
    s.lsn_id = i();
    s.lsn_status = i();
    s.lsn_wag_id = i();
    s.lsn_chf_id = i();
    s.lsn_bedrag_verschil_kosten = d();
    s.lsn_kilometerstand_einde = d();
    s.lsn_bedrag_totaal = d();
    s.lsn_omschrijving = t();
    s.chf_ritstaat_perc = i();
    s.chf_percentage = d();
    s.chf_crediteur = i();
    s.chf_straat = t();
    s.chf_huisnummer = t();
    s.chf_postcode = t();
    s.chf_stad = t();
    const QString voornaam = t(), tussen = t(), naam = t();
    s.opd_naam = (voornaam + QLatin1Char(' ') + tussen + QLatin1Char(' ') + naam).left(40);
    return s;
}

void closeTripSheet(SheetActor a, int lsnId, bool updateOdometer, const CloseProgress &step)
{
    const SheetToClose s = sheetToClose(a.db, a.company, lsnId);
    if (s.lsn_id == 0 || s.lsn_status != kServiceEnded)
        throw SheetRefused(notEnded(lsnId));
    closeOne(a, s, updateOdometer, step);
}

int closeTripSheets(SheetActor a, const QList<int> &lsnIds, bool updateOdometer, const std::function<void(int)> &progress,
                    const CloseProgress &step)
{
    int closed = 0, handled = 0;
    for (int id : lsnIds) {
        const SheetToClose s = sheetToClose(a.db, a.company, id);
        if (s.lsn_id != 0 && s.lsn_status == kServiceEnded) {
            try {
                closeOne(a, s, updateOdometer, step);
                ++closed;
            } catch (const SheetRefused &) {
                // Closed or reopened at another workstation since the list was read: passed over.
            }
        }
        if (progress)
            progress(++handled);
    }
    return closed;
}

void reopenTripSheet(SheetActor a, int lsnId)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    if (refs.status < 0)
        throw SheetRefused(QStringLiteral("Ritstaat %1 bestaat niet voor dit bedrijf.").arg(lsnId));
    platform::Transaction tx(a.db);
    reopenSheetIn(a, lsnId, refs, true);
    tx.commit();
}

void closeRideForChanges(SheetActor a, int lsnId, int plaId)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    platform::Transaction tx(a.db);
    expectOne(a.db.exec(QStringLiteral("update planning set pla_mut = 0 where pla_id = :p and pla_lsn = :l"
                                       " and pla_bdr_id = :c and pla_mut = 1 and pla_status in ('V', 'M', 'L')"),
                        {{QStringLiteral(":p"), plaId}, {QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
    log(a, lsnId, plaId, refs.wag, refs.chf, 13);
    tx.commit();
}

bool reopenRideForChanges(SheetActor a, int lsnId, int plaId)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    if (refs.status < 0)
        throw SheetRefused(QStringLiteral("Ritstaat %1 bestaat niet voor dit bedrijf.").arg(lsnId));
    platform::Transaction tx(a.db);
    const bool reopenSheet = refs.status == kSheetClosed;
    if (reopenSheet)
        reopenSheetIn(a, lsnId, refs, false);
    expectOne(a.db.exec(QStringLiteral("update planning set pla_mut = 1 where pla_id = :p and pla_lsn = :l"
                                       " and pla_bdr_id = :c and pla_mut = 0 and pla_status in ('V', 'M', 'L', 'D')"),
                        {{QStringLiteral(":p"), plaId}, {QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
    log(a, lsnId, plaId, refs.wag, refs.chf, 9);
    tx.commit();
    return reopenSheet;
}

void reofferSlotTimes(SheetActor a, int plaId)
{
    platform::Transaction tx(a.db);
    const Binds b{{QStringLiteral(":p"), plaId}, {QStringLiteral(":c"), a.company}};
    expectOne(a.db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_retour_rbs = 1 where pla_id = :p"
                                       " and pla_bdr_id = :c"), b),
              rideGone(plaId));
    a.db.exec(QStringLiteral("insert into koppelingen (kop_pla_id, kop_status, kop_type, kop_datumtijd, kop_eigenaar,"
                             " kop_latitude, kop_longitude) select pla_id, 0, 0, :now, pla_eigenaar, 0, 0 from planning"
                             " where pla_id = :p and pla_bdr_id = :c"),
              {{QStringLiteral(":p"), plaId}, {QStringLiteral(":c"), a.company},
               {QStringLiteral(":now"), QDateTime::currentDateTime()}});
    tx.commit();
}

void stampSheet(SheetActor a, int lsnId, Stamp stamp)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    if (lsnId <= 0 || refs.status < 0)
        throw SheetRefused(notEnded(lsnId));
    const char *flag = stamp == Stamp::Care ? "lsn_zorg" : stamp == Stamp::Valys ? "lsn_valys"
                       : stamp == Stamp::Costs ? "lsn_kosten_stempel" : "lsn_status";
    const int code = stamp == Stamp::Care ? 88 : stamp == Stamp::Valys ? 614 : stamp == Stamp::Costs ? 89 : 23;
    const Binds id{{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}};
    platform::Transaction tx(a.db);
    // Setting a flag that is already set changes nothing; the sheet must still be ended.
    const QString value = stamp == Stamp::Cash ? QStringLiteral("lsn_status") : QStringLiteral("1");
    expectOne(a.db.exec(QStringLiteral("update ritstaten set %1 = %2 where lsn_id = :id and lsn_bdr_id = :c"
                                       " and lsn_status = 1").arg(QLatin1String(flag), value), id),
              notEnded(lsnId));
    if (stamp == Stamp::Care || stamp == Stamp::Valys)
        a.db.exec(QStringLiteral("update planning set pla_mut = 0, pla_retour_rbs = 1 where pla_lsn = :id"
                                 " and pla_bdr_id = :c and pla_eigenaar = :owner"),
                  {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company},
                   {QStringLiteral(":owner"), stamp == Stamp::Care ? QStringLiteral("018") : QStringLiteral("022")}});
    if (stamp == Stamp::Cash) {
        a.db.exec(QStringLiteral("update planning set pla_mut = 0 where pla_lsn = :id and pla_bdr_id = :c and pla_rc = 0"),
                  id);
        shell::InvoegenBericht(a.db, a.company, QStringLiteral("Ritstaatverwerking"),
                               QStringLiteral("Afsluiten contant werk afgewerkt voor %1").arg(lsnId));
    }
    log(a, lsnId, 0, refs.wag, refs.chf, code);
    tx.commit();
}

int takeOverMeterAmounts(SheetActor a, int lsnId)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    if (refs.status < 0)
        return 0;
    platform::Transaction tx(a.db);
    QSqlQuery q = a.db.exec(QStringLiteral(
        "select pla_id, pla_tx_paid_amount, pla_bedrag_1, bta_omschrijving from planning"
        " inner join bedrijfstarieven on bta_id = pla_tarief_bedrijf and bta_bdr_id = pla_bdr_id"
        " where pla_lsn = :id and pla_bdr_id = :c and bta_soort = 6 and pla_mut = 1"
        " and (pla_bedrag_1 > 0 or pla_tx_paid_amount > 0) order by pla_datumtijd, pla_id"),
        {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}});
    struct Meter { int id; platform::Decimal amount; QString tariff; };
    QList<Meter> rides;
    while (q.next()) {
        const platform::Decimal paid = platform::Decimal::fromVariant(q.value(1));
        rides.append({q.value(0).toInt(), paid > platform::Decimal() ? paid : platform::Decimal::fromVariant(q.value(2)),
                      q.value(3).toString()});
    }
    int changed = 0;
    for (const Meter &m : rides) {
        // A ride closed for changes meanwhile keeps its amount.
        if (a.db.exec(QStringLiteral("update planning set pla_bedrag = :b where pla_id = :p and pla_mut = 1"),
                      {{QStringLiteral(":b"), m.amount.toVariant()}, {QStringLiteral(":p"), m.id}})
                .numRowsAffected() < 1)
            continue;
        log(a, 0, m.id, refs.wag, refs.chf, 48, m.tariff);
        ++changed;
    }
    recomputeSheet(a.db, lsnId, a.company);
    tx.commit();
    return changed;
}

void moveRide(SheetActor a, int sourceLsn, int plaId, const MoveTarget &t)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, sourceLsn);
    platform::Transaction tx(a.db);
    requireTarget(a, t, sourceLsn);
    expectOne(a.db.exec(QStringLiteral("update planning set pla_van = 0, pla_naar = 0, pla_route = 0, pla_lsn = :t,"
                                       " pla_wagen = :w, pla_chauffeur = :f where pla_id = :p and pla_lsn = :s"
                                       " and pla_bdr_id = :c"),
                        {{QStringLiteral(":t"), t.lsn_id}, {QStringLiteral(":w"), t.lsn_wag_id},
                         {QStringLiteral(":f"), t.lsn_chf_id}, {QStringLiteral(":p"), plaId},
                         {QStringLiteral(":s"), sourceLsn}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
    log(a, sourceLsn, plaId, refs.wag, refs.chf, 10, QStringLiteral("Doel ritstaat: %1").arg(t.lsn_id));
    log(a, t.lsn_id, plaId, t.lsn_wag_id, t.lsn_chf_id, 11, QStringLiteral("Bron ritstaat: %1").arg(sourceLsn));
    recomputeBoth(a, sourceLsn, t.lsn_id);
    tx.commit();
}

void linkRideToSheet(SheetActor a, int plaId, const MoveTarget &t)
{
    platform::Transaction tx(a.db);
    QSqlQuery q = a.db.exec(QStringLiteral("select coalesce(pla_lsn, 0) from planning where pla_id = :p and pla_bdr_id = :c"),
                            {{QStringLiteral(":p"), plaId}, {QStringLiteral(":c"), a.company}});
    if (!q.next())
        throw SheetRefused(rideGone(plaId));
    const int source = q.value(0).toInt();
    requireTarget(a, t, source);
    // The ride must still stand where the list showed it: another workstation may have moved it.
    expectOne(a.db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_chauffeur = :f, pla_wagen = :w, pla_lsn = :t"
                                       " where pla_id = :p and pla_bdr_id = :c and coalesce(pla_lsn, 0) = :s"),
                        {{QStringLiteral(":t"), t.lsn_id}, {QStringLiteral(":w"), t.lsn_wag_id},
                         {QStringLiteral(":f"), t.lsn_chf_id}, {QStringLiteral(":p"), plaId},
                         {QStringLiteral(":s"), source}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
    recomputeBoth(a, source, t.lsn_id);
    log(a, t.lsn_id, plaId, t.lsn_wag_id, t.lsn_chf_id, 11, QStringLiteral("Bron ritstaat: %1").arg(source));
    tx.commit();
}

void moveRoute(SheetActor a, int sourceLsn, int plaId, const MoveTarget &t)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, sourceLsn);
    const int route = a.db.scalar(QStringLiteral("select pla_route from planning where pla_id = :p and pla_bdr_id = :c"),
                                  {{QStringLiteral(":p"), plaId}, {QStringLiteral(":c"), a.company}})
                          .toInt();
    // Route 0 is "no route": it would take every ride without one.
    if (route <= 0)
        throw SheetRefused(QStringLiteral("Rit %1 hoort bij geen route; verplaats de rit zelf.").arg(plaId));
    platform::Transaction tx(a.db);
    requireTarget(a, t, sourceLsn);
    expectOne(a.db.exec(QStringLiteral("update planning set pla_lsn = :t, pla_wagen = :w, pla_chauffeur = :f"
                                       " where pla_route = :r and pla_bdr_id = :c and pla_lsn = :s"),
                        {{QStringLiteral(":t"), t.lsn_id}, {QStringLiteral(":w"), t.lsn_wag_id},
                         {QStringLiteral(":f"), t.lsn_chf_id}, {QStringLiteral(":r"), route},
                         {QStringLiteral(":s"), sourceLsn}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
    log(a, sourceLsn, plaId, refs.wag, refs.chf, 10, QStringLiteral("Route verplaatst naar: %1").arg(t.lsn_id));
    log(a, t.lsn_id, plaId, t.lsn_wag_id, t.lsn_chf_id, 11, QStringLiteral("Bron ritstaat: %1").arg(sourceLsn));
    recomputeBoth(a, sourceLsn, t.lsn_id);
    tx.commit();
}

int moveAllRides(SheetActor a, int sourceLsn, const MoveTarget &t)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, sourceLsn);
    platform::Transaction tx(a.db);
    requireTarget(a, t, sourceLsn);
    QSqlQuery q = a.db.exec(QStringLiteral("select pla_id from planning where pla_lsn = :s and pla_bdr_id = :c"),
                            {{QStringLiteral(":s"), sourceLsn}, {QStringLiteral(":c"), a.company}});
    QList<int> rides;
    while (q.next())
        rides.append(q.value(0).toInt());
    for (int ride : rides) {
        log(a, sourceLsn, ride, refs.wag, refs.chf, 10, QStringLiteral("Doel ritstaat: %1").arg(t.lsn_id));
        log(a, t.lsn_id, ride, t.lsn_wag_id, t.lsn_chf_id, 11, QStringLiteral("Bron ritstaat: %1").arg(sourceLsn));
    }
    const int moved = a.db.exec(QStringLiteral("update planning set pla_lsn = :t, pla_wagen = :w, pla_chauffeur = :f"
                                               " where pla_lsn = :s and pla_bdr_id = :c"),
                                {{QStringLiteral(":t"), t.lsn_id}, {QStringLiteral(":w"), t.lsn_wag_id},
                                 {QStringLiteral(":f"), t.lsn_chf_id}, {QStringLiteral(":s"), sourceLsn},
                                 {QStringLiteral(":c"), a.company}})
                          .numRowsAffected();
    recomputeBoth(a, sourceLsn, t.lsn_id);
    tx.commit();
    return moved;
}

void changeSheetVehicle(SheetActor a, int lsnId, int wagId)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    const QVariant oldNumber = a.db.scalar(QStringLiteral("select wag_kavri from wagens where wag_id = :w"),
                                           {{QStringLiteral(":w"), refs.wag}});
    const Binds b{{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}, {QStringLiteral(":w"), wagId}};
    platform::Transaction tx(a.db);
    expectOne(a.db.exec(QStringLiteral("update ritstaten set lsn_wag_id = :w where lsn_id = :id and lsn_bdr_id = :c"
                                       " and lsn_status = 1 and exists (select 1 from wagens where wag_id = :w"
                                       " and wag_bdr_id = :c)"), b),
              notEnded(lsnId));
    a.db.exec(QStringLiteral("update planning set pla_wagen = :w where pla_lsn = :id and pla_bdr_id = :c"), b);
    a.db.exec(QStringLiteral("update transacties set tra_wagen = :w where tra_ritstaat = :id"
                             " or tra_rit in (select pla_id from planning where pla_lsn = :id and pla_bdr_id = :c)"), b);
    log(a, lsnId, 0, wagId, refs.chf, 610, QStringLiteral("Vorige wagen was %1").arg(oldNumber.toInt()));
    tx.commit();
}

void changeSheetDriver(SheetActor a, int lsnId, int chfId)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    const QVariant oldNumber = a.db.scalar(QStringLiteral("select chf_kavri from chauffeurs where chf_id = :f"),
                                           {{QStringLiteral(":f"), refs.chf}});
    const Binds b{{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}, {QStringLiteral(":f"), chfId}};
    platform::Transaction tx(a.db);
    expectOne(a.db.exec(QStringLiteral("update ritstaten set lsn_chf_id = :f where lsn_id = :id and lsn_bdr_id = :c"
                                       " and lsn_status = 1 and exists (select 1 from chauffeurs where chf_id = :f"
                                       " and chf_bdr_id = :c)"), b),
              notEnded(lsnId));
    a.db.exec(QStringLiteral("update transacties set tra_chauffeur = :f where tra_ritstaat = :id"),
              {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":f"), chfId}});
    log(a, lsnId, 0, refs.wag, chfId, 611, QStringLiteral("Vorige chauffeur was %1").arg(oldNumber.toInt()));
    tx.commit();
}

void releaseVehicleRide(SheetActor a, int lsnId)
{
    QSqlQuery q = a.db.exec(QStringLiteral("select lsn_wag_id, lsn_chf_id, coalesce(lsn_rit, 0), coalesce(lsn_route, 0)"
                                           " from ritstaten where lsn_id = :id and lsn_bdr_id = :c"),
                            {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}});
    if (!q.next())
        throw SheetRefused(QStringLiteral("Ritstaat %1 bestaat niet (meer) voor dit bedrijf.").arg(lsnId));
    const int wag = q.value(0).toInt(), chf = q.value(1).toInt(), ride = q.value(2).toInt(), route = q.value(3).toInt();
    const QString now = a.db.dialect().now();
    intake::registerProcedures();
    platform::Transaction tx(a.db);
    // The vehicle must still be busy with this ride: a list read a minute ago must not free a
    // vehicle that was given another ride meanwhile.
    QString sheetUpdate = QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_id = :id and lsn_bdr_id = :c"
                                         " and coalesce(lsn_rit, 0) = :r and lsn_actie in ('L', 'R', 'K', 'T')");
    if (route <= 0) {
        // Outside a route an ended service keeps its state; the ride is completed all the same.
        const int changed = a.db.exec(sheetUpdate + QStringLiteral(" and lsn_status = 0"),
                                      {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company},
                                       {QStringLiteral(":r"), ride}})
                                .numRowsAffected();
        if (changed < 1
            && !a.db.scalar(QStringLiteral("select lsn_id from ritstaten where lsn_id = :id and coalesce(lsn_rit, 0) = :r"
                                           " and lsn_actie in ('L', 'R', 'K', 'T') and lsn_status <> 0"),
                            {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":r"), ride}}).isValid())
            throw SheetRefused(QStringLiteral("De wagen van ritstaat %1 is niet meer bezig met rit %2; vernieuw de lijst.")
                                   .arg(lsnId).arg(ride));
    } else {
        expectOne(a.db.exec(sheetUpdate, {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company},
                                          {QStringLiteral(":r"), ride}}),
                  QStringLiteral("De wagen van ritstaat %1 is niet meer bezig met rit %2; vernieuw de lijst.")
                      .arg(lsnId).arg(ride));
    }
    a.db.exec(QStringLiteral("update planning set pla_tijdstip_vrijmelden = %1, pla_status = 'V' where pla_id = :r"
                             " and pla_bdr_id = :c").arg(now),
              {{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), a.company}});
    if (route <= 0) {
        platform::callProcedure(a.db, QStringLiteral("PROC_VPN_AFBOEKEN"), {{QStringLiteral("pla_id"), ride}});
        log(a, lsnId, ride, wag, 0, 8);
    }
    log(a, lsnId, ride, wag, chf, 27);
    tx.commit();
}

namespace {

// A pass booking of a ride of the company through the intake's procedure.
bool bookOffPass(SheetActor a, int plaId, const QString &procedure, QVariantMap args)
{
    if (!a.db.scalar(QStringLiteral("select pla_id from planning where pla_id = :p and pla_bdr_id = :c"),
                     {{QStringLiteral(":p"), plaId}, {QStringLiteral(":c"), a.company}}).isValid())
        return false;
    intake::registerProcedures();
    args.insert(QStringLiteral("pla_id"), plaId);
    return platform::callProcedure(a.db, procedure, args).toBool();
}

} // namespace

bool bookRideOffPass(SheetActor a, int plaId)
{
    return bookOffPass(a, plaId, QStringLiteral("PROC_VPN_AFBOEKEN"), {});
}

bool bookZonesOffPass(SheetActor a, int plaId)
{
    return bookOffPass(a, plaId, QStringLiteral("PROC_VPN_AFBOEKEN_SALDI"),
                       {{QStringLiteral("bron"), QStringLiteral("Ritstaatverwerking")}});
}

void markOutOfRoute(SheetActor a, int lsnId, int plaId, bool mark)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    platform::Transaction tx(a.db);
    expectOne(a.db.exec(QStringLiteral("update planning set pla_chf_uit_route = :m where pla_id = :p and pla_bdr_id = :c"),
                        {{QStringLiteral(":m"), mark ? QStringLiteral("x") : QString(QLatin1String(""))},
                         {QStringLiteral(":p"), plaId}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
    log(a, lsnId, plaId, refs.wag, refs.chf, 2, mark ? QStringLiteral("Uit route plaatsen") : QStringLiteral("Uit route verwijderen"));
    tx.commit();
}

void takeOverMeterAmount(SheetActor a, int lsnId, int plaId)
{
    expectOne(a.db.exec(QStringLiteral("update planning set pla_bedrag = case when pla_tx_paid_amount > 0"
                                       " then pla_tx_paid_amount else pla_bedrag_1 end where pla_id = :p and pla_lsn = :l"
                                       " and pla_bdr_id = :c and pla_mut = 1"),
                        {{QStringLiteral(":p"), plaId}, {QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
}

bool unlinkVektis(SheetActor a, int lsnId, int plaId)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    if (refs.status != kSheetClosed)
        return false;
    platform::Transaction tx(a.db);
    reopenSheetIn(a, lsnId, refs, false);
    log(a, lsnId, plaId, refs.wag, refs.chf, 12);
    expectOne(a.db.exec(QStringLiteral("update planning set pla_mut = 1, pla_vektis = 0 where pla_id = :p"
                                       " and pla_lsn = :l and pla_bdr_id = :c"),
                        {{QStringLiteral(":p"), plaId}, {QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
    tx.commit();
    return true;
}

void markNotTravellingToday(SheetActor a, int lsnId, int plaId, bool mark)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    platform::Transaction tx(a.db);
    expectOne(a.db.exec(QStringLiteral("update planning set pla_chf_niet_vandaag = :m where pla_id = :p and pla_bdr_id = :c"),
                        {{QStringLiteral(":m"), mark ? QStringLiteral("x") : QString(QLatin1String(""))},
                         {QStringLiteral(":p"), plaId}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
    log(a, lsnId, plaId, refs.wag, refs.chf, 2,
        mark ? QStringLiteral("Vandaag niet plaatsen") : QStringLiteral("Vandaag niet verwijderen"));
    tx.commit();
}

void toggleOnline(SheetActor a, int lsnId)
{
    const QString now = a.db.dialect().now();
    expectOne(a.db.exec(QStringLiteral("update ritstaten set lsn_online = case when lsn_online = 1 then 0 else 1 end,"
                                       " lsn_online_start = case when lsn_online = 1 then %1 else %2 end"
                                       " where lsn_id = :id and lsn_bdr_id = :c")
                            .arg(a.db.dialect().addDays(now, QStringLiteral("-31")), now),
                        {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}}),
              QStringLiteral("Ritstaat %1 bestaat niet voor dit bedrijf.").arg(lsnId));
}

QList<int> forceEndService(SheetActor a, int lsnId)
{
    const QString now = a.db.dialect().now();
    const Binds b{{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}};
    platform::Transaction tx(a.db);
    // The running break ends with the service, or it would stay open for ever.
    a.db.exec(QStringLiteral("update pauzes set pau_einde = %1 where pau_einde is null and pau_id = (select lsn_pau_id"
                             " from ritstaten where lsn_id = :id and lsn_bdr_id = :c and lsn_status = 0)").arg(now), b);
    expectOne(a.db.exec(QStringLiteral("update ritstaten set lsn_einde = %1, lsn_status = 1, lsn_actie = 'E', lsn_rit = 0,"
                                       " lsn_route = 0, lsn_pau_id = 0 where lsn_id = :id and lsn_bdr_id = :c"
                                       " and lsn_status = 0").arg(now), b),
              QStringLiteral("Ritstaat %1 is geen lopende dienst meer; vernieuw de lijst.").arg(lsnId));
    // A ride given to the vehicle but not yet begun (an assignment of a moment ago included:
    // the sheet is locked above, so it is seen here or finds the service ended) waits again
    // instead of staying assigned to a service that no longer runs.
    QList<int> waiting;
    QSqlQuery q = a.db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_status = 'W', pla_lsn = 0, pla_wagen = 0,"
                                           " pla_chauffeur = 0, pla_soap_status = 0 where pla_lsn = :id"
                                           " and pla_status = 'T' returning pla_id"),
                            {{QStringLiteral(":id"), lsnId}});
    while (q.next())
        waiting << q.value(0).toInt();
    q.finish();
    std::sort(waiting.begin(), waiting.end());
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    for (const int ride : waiting)
        log(a, lsnId, ride, refs.wag, refs.chf, 5, QStringLiteral("Dienst geforceerd afgesloten"));
    recomputeSheet(a.db, lsnId, a.company);
    tx.commit();
    return waiting;
}

QString ridesBackToWaiting(const QList<int> &rides)
{
    if (rides.isEmpty())
        return {};
    QStringList numbers;
    for (const int ride : rides)
        numbers << QString::number(ride);
    return (rides.size() == 1 ? QStringLiteral("Rit %1 was aan deze wagen toegewezen en staat weer wachtend in het"
                                               " rittenscherm.")
                              : QStringLiteral("Ritten %1 waren aan deze wagen toegewezen en staan weer wachtend in het"
                                               " rittenscherm."))
        .arg(numbers.join(QStringLiteral(", ")));
}

platform::RowCheck saveCash(SheetActor a, int lsnId, const CashEntry &shown, const CashEntry &typed)
{
    const struct { const char *column; platform::Decimal was, now; } fields[] = {
        {"lsn_kilometerstand_aanvang", shown.lsn_kilometerstand_aanvang, typed.lsn_kilometerstand_aanvang},
        {"lsn_kilometerstand_einde", shown.lsn_kilometerstand_einde, typed.lsn_kilometerstand_einde},
        {"lsn_bedrag_afgedragen", shown.lsn_bedrag_afgedragen, typed.lsn_bedrag_afgedragen},
        {"lsn_kosten", shown.lsn_kosten, typed.lsn_kosten},
        {"lsn_afstortbedrag", shown.lsn_afstortbedrag, typed.lsn_afstortbedrag}};
    QStringList set;
    Binds b{{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}};
    QVariantMap read;
    for (const auto &f : fields) {
        if (f.was == f.now)
            continue;
        const QString column = QLatin1String(f.column);
        set << QStringLiteral("%1 = :%1").arg(column);
        b.insert(QLatin1Char(':') + column, f.now.toVariant());
        read.insert(column, QVariant::fromValue(f.was));
    }
    if (set.isEmpty())
        return platform::RowCheck::Unchanged;
    platform::Transaction tx(a.db);
    // A field that another workstation changed since the panel showed it is not written over.
    platform::RowWriter sheets(a.db, QStringLiteral("ritstaten"), QStringLiteral("lsn_id"));
    const platform::RowCheck check = sheets.holdUnchanged(lsnId, read, {{QStringLiteral("lsn_bdr_id"), a.company}});
    if (check == platform::RowCheck::Changed)
        return check;
    expectOne(a.db.exec(QStringLiteral("update ritstaten set %1 where lsn_id = :id and lsn_bdr_id = :c and lsn_status < 2")
                            .arg(set.join(QStringLiteral(", "))),
                        b),
              QStringLiteral("Ritstaat %1 is afgesloten; de afdracht werd niet opgeslagen.").arg(lsnId));
    recomputeSheet(a.db, lsnId, a.company);
    tx.commit();
    return platform::RowCheck::Unchanged;
}

void saveRemittance(SheetActor a, int lsnId, platform::Decimal afgedragen, platform::Decimal kosten)
{
    platform::Transaction tx(a.db);
    expectOne(a.db.exec(QStringLiteral("update ritstaten set lsn_bedrag_afgedragen = :af, lsn_kosten = :ko"
                                       " where lsn_id = :id and lsn_bdr_id = :c and lsn_status < 2"),
                        {{QStringLiteral(":af"), afgedragen.toVariant()},
                         {QStringLiteral(":ko"), kosten.toVariant()}, {QStringLiteral(":id"), lsnId},
                         {QStringLiteral(":c"), a.company}}),
              QStringLiteral("Ritstaat %1 is afgesloten; de afdracht werd niet opgeslagen.").arg(lsnId));
    recomputeSheet(a.db, lsnId, a.company);
    tx.commit();
}

platform::Decimal countedTotal(const QList<platform::Decimal> &counts)
{
    platform::Decimal total;
    for (int i = 0; i < 11 && i < counts.size(); ++i)
        total += counts[i] * kPieceValues[i];
    return total;
}

void deleteTripSheet(SheetActor a, int lsnId)
{
    const SheetRefs refs = sheetRefs(a.db, a.company, lsnId);
    if (refs.status < 0)
        throw SheetRefused(QStringLiteral("Ritstaat %1 bestaat niet (meer) voor dit bedrijf.").arg(lsnId));
    platform::Transaction tx(a.db);
    log(a, lsnId, 0, refs.wag, refs.chf, 0, QStringLiteral("Ritstaat verwijderd"));
    try {
        deleteSheet(a.db, lsnId, a.company);
    } catch (const platform::DbError &e) {
        throw SheetRefused(e.message());
    }
    tx.commit();
}

void refuseInvoicedRides(SheetActor a, const QList<int> &rides)
{
    if (const std::optional<shell::RideOnInvoice> invoiced = orders::rideOnFinalInvoice(a.db, a.company, rides))
        throw SheetRefused(intake::invoicedRideRefusal(*invoiced));
}

int deleteRoute(SheetActor a, int route, const QList<QPair<int, int>> &ridesOnSheet)
{
    // Route 0 is "no route".
    if (route <= 0)
        return 0;
    platform::Transaction tx(a.db);
    QList<int> members;
    QSqlQuery q = a.db.exec(QStringLiteral("select pla_id from planning where pla_route = :r and pla_bdr_id = :c"),
                            {{QStringLiteral(":r"), route}, {QStringLiteral(":c"), a.company}});
    while (q.next())
        members << q.value(0).toInt();
    refuseInvoicedRides(a, members);
    const int deleted = a.db.exec(QStringLiteral("update planning set pla_mut = 0, pla_status = 'D' where pla_route = :r"
                                                 " and pla_bdr_id = :c"),
                                  {{QStringLiteral(":r"), route}, {QStringLiteral(":c"), a.company}})
                            .numRowsAffected();
    for (const auto &[lsn, ride] : ridesOnSheet) {
        QSqlQuery q = a.db.exec(QStringLiteral("select pla_chauffeur, pla_wagen from planning where pla_id = :p"),
                                {{QStringLiteral(":p"), ride}});
        const int chf = q.next() ? q.value(0).toInt() : 0;
        const int wag = q.isValid() ? q.value(1).toInt() : 0;
        log(a, lsn, ride, wag, chf, 3, QStringLiteral("Route integraal verwijderd"));
    }
    tx.commit();
    return deleted;
}

void deleteDistributionRide(SheetActor a, int lsnId, int plaId)
{
    platform::Transaction tx(a.db);
    refuseInvoicedRides(a, {plaId});
    expectOne(a.db.exec(QStringLiteral("delete from planning where pla_id = :p and pla_lsn = :l and pla_bdr_id = :c"
                                       " and pla_distributie = 1"),
                        {{QStringLiteral(":p"), plaId}, {QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}}),
              rideGone(plaId));
    recomputeSheet(a.db, lsnId, a.company);
    tx.commit();
}

int copyRideOnSheet(SheetActor a, int lsnId, int plaId, bool returnRide)
{
    platform::Transaction tx(a.db);
    const int copy = returnRide ? intake::copyReturnRide(a.db, plaId, a.company) : intake::copyRide(a.db, plaId, a.company);
    if (copy <= 0)
        throw SheetRefused(rideGone(plaId));
    log(a, 0, copy, 0, 0, returnRide ? 29 : 28, QString::number(plaId));
    recomputeSheet(a.db, lsnId, a.company);
    tx.commit();
    return copy;
}

} // namespace tripsheets
