#include "dayapproval.h"

#include "services.h"

#include <shell/services.h>

#include <platform/db.h>

namespace tripsheets {

namespace {

const QString kOpenRegistration = QStringLiteral(" and lsn_status = 1 and lsn_tijd_stempel = 1");

struct Refs {
    int wag = 0, chf = 0;
    QDateTime start;
};

Refs refsOf(platform::Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral("select lsn_wag_id, lsn_chf_id, lsn_aanvang from ritstaten where lsn_id = :id"
                                         " and lsn_bdr_id = :c"),
                          {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    Refs r;
    if (q.next())
        r = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime()};
    return r;
}

QString approvedMeanwhile(int lsnId)
{
    return QStringLiteral("De tijdsverantwoording van ritstaat %1 is intussen afgesloten of de ritstaat is niet meer "
                          "beëindigd; vernieuw de lijst.").arg(lsnId);
}

// The sheet is claimed with its state in the statement, so a registration approved at another
// workstation meanwhile is not changed.
void claimOpen(SheetActor &a, int lsnId)
{
    if (a.db.exec(QStringLiteral("update ritstaten set lsn_tijd_stempel = 1 where lsn_id = :id and lsn_bdr_id = :c")
                      + kOpenRegistration,
                  {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}})
            .numRowsAffected()
        < 1)
        throw SheetRefused(approvedMeanwhile(lsnId));
}

void afterPost(SheetActor &a, int lsnId, const Refs &r)
{
    shell::LogTransactie(a.db, a.user, lsnId, 0, r.wag, r.chf, 45, {});
    refreshDerivedColumns(a.db, lsnId);
    recomputeSheet(a.db, lsnId, a.company);
}

} // namespace

QList<AwaitingSheet> awaitingApproval(platform::Db &db, int company, const QDate &day, const ApprovalFilter &f)
{
    QString sql = QStringLiteral(
        "select lsn_id, lsn_status, lsn_ana, lsn_tijd_stempel, coalesce(lsn_activiteit, 0), lsn_actie, chf_zoeknaam, wag_kavri,"
        " chf_kavri, chf_id, lsn_aanvang, lsn_einde, lsn_gewerkt, lsn_prestatie, lsn_pauze, lsn_ritten, lsn_loos,"
        " lsn_kilometers, lsn_km_loos, lsn_bedrag_contant, lsn_bedrag_rc, lsn_bedrag_totaal, lsn_bedrag_afgedragen,"
        " lsn_bedrag_verschil, lsn_kosten, lsn_bedrag_verschil_kosten, coalesce(lsn_ok, 0), coalesce(lsn_minuten_act_min, 0),"
        " coalesce(lsn_minuten_act, 0), lsn_aanvang_verloning, lsn_einde_verloning, lsn_gewerkt_verloning,"
        " coalesce(lsn_pauze_verloning, 0)"
        " from ritstaten inner join wagens on lsn_wag_id = wag_id inner join chauffeurs on lsn_chf_id = chf_id"
        " where lsn_tijd_stempel = 1 and lsn_status = 1 and lsn_bdr_id = :c and lsn_aanvang >= :from and lsn_aanvang < :to");
    QVariantMap b{{QStringLiteral(":c"), company}, {QStringLiteral(":from"), QDateTime(day, QTime(0, 0))},
                  {QStringLiteral(":to"), QDateTime(day.addDays(1), QTime(0, 0))}};
    if (f.group > 0) {
        sql += QStringLiteral(" and wag_groep = :g");
        b.insert(QStringLiteral(":g"), f.group);
    }
    if (f.subcentral > 0) {
        sql += QStringLiteral(" and wag_subcentrale = :s");
        b.insert(QStringLiteral(":s"), f.subcentral);
    }
    if (f.dataCommunication)
        sql += QStringLiteral(" and wag_dat_id > 1 and wag_dat_id <> 17");
    sql += QStringLiteral(" order by chf_zoeknaam, lsn_id");
    QSqlQuery q = db.exec(sql, b);
    QList<AwaitingSheet> out;
    while (q.next()) {
        AwaitingSheet s;
        int c = 0;
        auto i = [&] { return q.value(c++).toInt(); };
        auto d = [&] { return q.value(c++).toDouble(); };
        auto m = [&] { return q.value(c++).toDateTime(); };
        s.lsn_id = i();
        s.lsn_status = i();
        s.lsn_ana = i();
        s.lsn_tijd_stempel = i();
        s.lsn_activiteit = i();
        s.lsn_actie = q.value(c++).toString();
        s.chf_zoeknaam = q.value(c++).toString();
        s.wag_kavri = i();
        s.chf_kavri = i();
        s.chf_id = i();
        s.lsn_aanvang = m();
        s.lsn_einde = m();
        s.lsn_gewerkt = m();
        s.lsn_prestatie = m();
        s.lsn_pauze = i();
        s.lsn_ritten = i();
        s.lsn_loos = i();
        s.lsn_kilometers = d();
        s.lsn_km_loos = d();
        s.lsn_bedrag_contant = d();
        s.lsn_bedrag_rc = d();
        s.lsn_bedrag_totaal = d();
        s.lsn_bedrag_afgedragen = d();
        s.lsn_bedrag_verschil = d();
        s.lsn_kosten = d();
        s.lsn_bedrag_verschil_kosten = d();
        s.lsn_ok = i();
        s.lsn_minuten_act_min = i();
        s.lsn_minuten_act = i();
        s.lsn_aanvang_verloning = m();
        s.lsn_einde_verloning = m();
        s.lsn_gewerkt_verloning = m();
        s.lsn_pauze_verloning = i();
        out.append(s);
    }
    return out;
}

bool onCallTooShort(int chf_type_contract, const QDateTime &start, const QDateTime &end)
{
    return chf_type_contract == 2 && start.isValid() && end.isValid() && start.secsTo(end) / 60 < 180;
}

void saveServiceTimes(SheetActor a, int lsnId, const QDateTime &start, const QDateTime &end, int activity)
{
    const Refs r = refsOf(a.db, a.company, lsnId);
    platform::Transaction tx(a.db);
    if (a.db.exec(QStringLiteral("update ritstaten set lsn_aanvang = :a, lsn_einde = :e, lsn_activiteit = :act"
                                 " where lsn_id = :id and lsn_bdr_id = :c") + kOpenRegistration,
                  {{QStringLiteral(":a"), start}, {QStringLiteral(":e"), end}, {QStringLiteral(":act"), activity},
                   {QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}})
            .numRowsAffected()
        < 1)
        throw SheetRefused(approvedMeanwhile(lsnId));
    afterPost(a, lsnId, r);
    tx.commit();
}

int addSheetBreak(SheetActor a, int lsnId)
{
    const Refs r = refsOf(a.db, a.company, lsnId);
    platform::Transaction tx(a.db);
    claimOpen(a, lsnId);
    const int id = int(a.db.insert(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:id, :s, :s)"
                                                  " returning pau_id"),
                                   {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":s"), r.start}}));
    shell::LogTransactie(a.db, a.user, lsnId, 0, r.wag, r.chf, 42, {});
    afterPost(a, lsnId, r);
    tx.commit();
    return id;
}

void saveSheetBreak(SheetActor a, int lsnId, int pauId, const QDateTime &start, const QDateTime &end)
{
    const Refs r = refsOf(a.db, a.company, lsnId);
    platform::Transaction tx(a.db);
    claimOpen(a, lsnId);
    a.db.exec(QStringLiteral("update pauzes set pau_start = :s, pau_einde = :e where pau_id = :p and pau_lsn_id = :id"),
              {{QStringLiteral(":s"), start}, {QStringLiteral(":e"), end}, {QStringLiteral(":p"), pauId},
               {QStringLiteral(":id"), lsnId}});
    afterPost(a, lsnId, r);
    tx.commit();
}

void deleteSheetBreak(SheetActor a, int lsnId, int pauId)
{
    const Refs r = refsOf(a.db, a.company, lsnId);
    platform::Transaction tx(a.db);
    claimOpen(a, lsnId);
    shell::LogTransactie(a.db, a.user, lsnId, 0, r.wag, r.chf, 46, {});
    a.db.exec(QStringLiteral("delete from pauzes where pau_id = :p and pau_lsn_id = :id"),
              {{QStringLiteral(":p"), pauId}, {QStringLiteral(":id"), lsnId}});
    refreshDerivedColumns(a.db, lsnId);
    recomputeSheet(a.db, lsnId, a.company);
    tx.commit();
}

void approveTimeRegistration(SheetActor a, int lsnId)
{
    const Refs r = refsOf(a.db, a.company, lsnId);
    platform::Transaction tx(a.db);
    if (a.db.exec(QStringLiteral("update ritstaten set lsn_tijd_stempel = 0 where lsn_id = :id and lsn_bdr_id = :c")
                      + kOpenRegistration,
                  {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}})
            .numRowsAffected()
        < 1)
        throw SheetRefused(approvedMeanwhile(lsnId));
    afterPost(a, lsnId, r);
    shell::InvoegenBericht(a.db, a.company, QStringLiteral("Afsluiten tijdsverantwoording"),
                           QStringLiteral("Afsluiten tijdsverantwoording afgewerkt voor %1").arg(lsnId));
    shell::LogTransactie(a.db, a.user, lsnId, 0, r.wag, r.chf, 30, {});
    tx.commit();
}

} // namespace tripsheets
