#include "sheetextras.h"

#include "services.h"

#include <shell/services.h>

#include <platform/db.h>

namespace tripsheets {

void makeRideBreak(SheetActor a, int lsnId, int plaId)
{
    const QVariantMap b{{QStringLiteral(":l"), lsnId}, {QStringLiteral(":p"), plaId}, {QStringLiteral(":c"), a.company}};
    QSqlQuery refs = a.db.exec(QStringLiteral("select lsn_wag_id, lsn_chf_id from ritstaten where lsn_id = :l and lsn_bdr_id = :c"),
                               {{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}});
    const int wag = refs.next() ? refs.value(0).toInt() : 0;
    const int chf = refs.isValid() ? refs.value(1).toInt() : 0;
    platform::Transaction tx(a.db);
    const QSqlQuery made = a.db.exec(
        QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) select pla_lsn, pla_datumtijd, pla_tijdstip_locatie"
                       " from planning inner join ritstaten on lsn_id = pla_lsn where pla_id = :p and pla_lsn = :l"
                       " and pla_bdr_id = :c and lsn_bdr_id = :c and pla_mut = 1 and lsn_status <= 1"),
        b);
    if (made.numRowsAffected() < 1)
        throw SheetRefused(QStringLiteral("Van rit %1 kan geen pauze gemaakt worden: de rit of de ritstaat is afgesloten.")
                               .arg(plaId));
    shell::LogTransactie(a.db, a.user, lsnId, 0, wag, chf, 45, {});
    refreshDerivedColumns(a.db, lsnId);
    recomputeSheet(a.db, lsnId, a.company);
    shell::LogTransactie(a.db, a.user, lsnId, 0, wag, chf, 42, {});
    tx.commit();
}

QList<ActivityChoice> bookableActivities(platform::Db &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select act_id, act_omschrijving, coalesce(act_normtijd, 0) from activiteiten"
                                         " where act_actief = 1 and act_type = 1 order by act_omschrijving"));
    QList<ActivityChoice> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return out;
}

QList<SheetActivity> sheetActivities(platform::Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select lea_id, lea_act_id, lea_aanvang, lea_einde, lea_minuten, lea_omschrijving, coalesce(act_telling, 0)"
        " from ritstatenactiviteiten inner join ritstaten on lsn_id = lea_lsn_sn"
        " left join activiteiten on act_id = lea_act_id where lea_lsn_sn = :l and lsn_bdr_id = :c order by lea_aanvang, lea_id"),
        {{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), company}});
    QList<SheetActivity> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime(), q.value(3).toDateTime(),
                    q.value(4).toInt(), q.value(5).toString(), q.value(6).toInt() == 0});
    return out;
}

QDateTime activityEnd(const QDateTime &start, int minutes) { return start.addSecs(qint64(minutes) * 60); }

int saveActivity(SheetActor a, int lsnId, SheetActivity act)
{
    act.lea_einde = activityEnd(act.lea_aanvang, act.lea_minuten);
    const QString closed = QStringLiteral("Tijdsverantwoording is reeds afgesloten");
    QVariantMap b{{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company},
                  {QStringLiteral(":act"), act.lea_act_id}, {QStringLiteral(":a"), act.lea_aanvang},
                  {QStringLiteral(":e"), act.lea_einde}, {QStringLiteral(":m"), act.lea_minuten},
                  {QStringLiteral(":o"), act.lea_omschrijving.left(40)}};
    // The time registration's state is tested in the statement that writes.
    if (act.lea_id == 0) {
        QSqlQuery q = a.db.exec(QStringLiteral(
            "insert into ritstatenactiviteiten (lea_lsn_sn, lea_act_id, lea_aanvang, lea_einde, lea_minuten, lea_omschrijving)"
            " select lsn_id, :act, :a, :e, :m, :o from ritstaten where lsn_id = :l and lsn_bdr_id = :c and lsn_tijd_stempel = 1"
            " returning lea_id"),
            b);
        if (!q.next())
            throw SheetRefused(closed);
        return q.value(0).toInt();
    }
    b.insert(QStringLiteral(":id"), act.lea_id);
    QSqlQuery q = a.db.exec(QStringLiteral(
        "update ritstatenactiviteiten set lea_act_id = :act, lea_aanvang = :a, lea_einde = :e, lea_minuten = :m,"
        " lea_omschrijving = :o where lea_id = :id and lea_lsn_sn = :l and exists (select 1 from ritstaten"
        " where lsn_id = :l and lsn_bdr_id = :c and lsn_tijd_stempel = 1)"),
        b);
    if (q.numRowsAffected() < 1)
        throw SheetRefused(closed);
    return act.lea_id;
}

void deleteActivity(SheetActor a, int lsnId, int leaId)
{
    a.db.exec(QStringLiteral("delete from ritstatenactiviteiten where lea_id = :id and lea_lsn_sn = :l and exists"
                             " (select 1 from ritstaten where lsn_id = :l and lsn_bdr_id = :c)"),
              {{QStringLiteral(":id"), leaId}, {QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}});
}

std::optional<SheetRemarks> readRemarks(platform::Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral("select lsn_toelichting, lsn_toelichting_online from ritstaten"
                                         " where lsn_id = :l and lsn_bdr_id = :c"),
                          {{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    return SheetRemarks{q.value(0).toString(), q.value(1).toString()};
}

platform::RowCheck saveRemarks(SheetActor a, int lsnId, const SheetRemarks &read, const SheetRemarks &remarks)
{
    const struct { const char *column; QString was, now; } fields[] = {
        {"lsn_toelichting", read.lsn_toelichting, remarks.lsn_toelichting},
        {"lsn_toelichting_online", read.lsn_toelichting_online, remarks.lsn_toelichting_online}};
    QStringList set;
    // A remark is written only while it still holds what the dialog read: the check is part of
    // the update.
    QString condition = QStringLiteral("lsn_id = :l and lsn_bdr_id = :c");
    QVariantMap binds{{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), a.company}};
    for (const auto &f : fields) {
        if (f.was == f.now)
            continue;
        const QString column = QLatin1String(f.column);
        set << QStringLiteral("%1 = :%1").arg(column);
        condition += QStringLiteral(" and coalesce(%1, '') = coalesce(:read_%1, '')").arg(column);
        binds.insert(QLatin1Char(':') + column, f.now);
        binds.insert(QStringLiteral(":read_") + column, f.was);
    }
    if (!set.isEmpty()
        && a.db.exec(QStringLiteral("update ritstaten set %1 where %2").arg(set.join(QStringLiteral(", ")), condition),
                     binds)
                .numRowsAffected()
               > 0)
        return platform::RowCheck::Unchanged;
    if (!readRemarks(a.db, a.company, lsnId))
        throw SheetRefused(QStringLiteral("Ritstaat %1 bestaat niet (meer) voor dit bedrijf.").arg(lsnId));
    return set.isEmpty() ? platform::RowCheck::Unchanged : platform::RowCheck::Changed;
}

QList<SheetTransaction> sheetTransactions(platform::Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select tra_datum, tra_code, tra_rit, coalesce(wag_kavri, 0), coalesce(tro_omschrijving, ''), tra_opmerking,"
        " tra_gebruiker, tra_link, coalesce(por_naam, ''), coalesce(poe_naam, '')"
        " from transacties inner join ritstaten on lsn_id = tra_ritstaat"
        " left join portaal on tra_link = 0 and por_id = tra_gebruiker"
        " left join portaalextern on tra_link = 1 and poe_id = tra_gebruiker"
        " left join wagens on wag_id = tra_wagen left join transactieomschrijvingen on tro_id = tra_code"
        " where tra_ritstaat = :l and lsn_bdr_id = :c order by tra_datum desc, tra_id desc"),
        {{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), company}});
    QList<SheetTransaction> out;
    while (q.next())
        out.append({q.value(0).toDateTime(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                    q.value(4).toString(), q.value(5).toString(),
                    transactionUser(q.value(6).toInt(), q.value(7).toInt(), q.value(8).toString(), q.value(9).toString())});
    return out;
}

} // namespace tripsheets
