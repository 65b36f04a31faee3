#include "archive.h"

#include <shell/services.h>

#include <platform/db.h>

#include <QSqlQuery>

namespace intake {

namespace {

bool is(const RideValues &r, const char *column, const char *value) { return textOf(r, column) == QLatin1String(value); }

} // namespace

QStringList archiveColumns()
{
    return {QStringLiteral("pla_id"), QStringLiteral("pla_status"), QStringLiteral("pla_soortwagen"),
            QStringLiteral("pla_soortrit"), QStringLiteral("pla_soortvervoer"), QStringLiteral("pla_route"),
            QStringLiteral("pla_datum"), QStringLiteral("pla_planning_kavri"), QStringLiteral("pla_planning_chauffeur"),
            QStringLiteral("pla_tijdstip"), QStringLiteral("pla_naam_reiziger"), QStringLiteral("pla_ophstraat"),
            QStringLiteral("pla_ophnummer"), QStringLiteral("pla_ophpostcode"), QStringLiteral("pla_ophstad"),
            QStringLiteral("pla_besstraat"), QStringLiteral("pla_bestnummer"), QStringLiteral("pla_bestpostcode"),
            QStringLiteral("pla_beststad"), QStringLiteral("pla_opmerking"), QStringLiteral("pla_lopers"),
            QStringLiteral("pla_rollers"), QStringLiteral("pla_wagen"), QStringLiteral("pla_rolstoel"),
            QStringLiteral("pla_km_sqr"), QStringLiteral("pla_km_map"), QStringLiteral("pla_lsn"),
            QStringLiteral("pla_tijdstip_toewijzen"), QStringLiteral("pla_tijdstip_bestemmen"),
            QStringLiteral("pla_tijdstip_vrijmelden"), QStringLiteral("pla_netto"), QStringLiteral("pla_btw_perc"),
            QStringLiteral("pla_btw"), QStringLiteral("pla_totaal"), QStringLiteral("pla_ntr")};
}

QList<RideValues> archiveRides(platform::Db &db, int company, int debtor, ArchiveFilter filter, const QString &search)
{
    const QStringList columns = archiveColumns();
    QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", "))
                  + QStringLiteral(" from planning where pla_reiziger = :debtor and pla_bdr_id = :company");
    QVariantMap binds{{QStringLiteral(":debtor"), debtor}, {QStringLiteral(":company"), company}};
    if (filter == ArchiveFilter::Past)
        sql += QStringLiteral(" and pla_datum < ") + db.dialect().now();
    else if (filter == ArchiveFilter::Future)
        sql += QStringLiteral(" and pla_datum > ") + db.dialect().now();
    if (filter != ArchiveFilter::Newest100 && !search.isEmpty()) {
        // The text is a bound value, so a quote in it is searched for; the wildcards the search
        // box asks for ("%", "_") keep working, the escape character is searched for.
        QStringList any;
        for (const char *c : {"pla_ophstraat", "pla_besstraat", "pla_ophstad", "pla_beststad", "pla_opmerking",
                              "pla_naam_reiziger"})
            any << db.dialect().ciLike(QStringLiteral("coalesce(%1, '')").arg(QLatin1String(c)), QStringLiteral(":search"));
        sql += QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
        binds.insert(QStringLiteral(":search"), QLatin1Char('%') + platform::likeEscaped(search, true) + QLatin1Char('%'));
    }
    sql += QStringLiteral(" order by pla_datum desc, pla_id desc");
    if (filter == ArchiveFilter::Newest100)
        sql += db.dialect().limit(100);
    QList<RideValues> rows;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        RideValues r;
        for (int i = 0; i < columns.size(); ++i)
            r.insert(columns[i], q.value(i));
        rows << r;
    }
    return rows;
}

QString statusWord(const QString &status)
{
    static const QList<QPair<QString, QString>> words{
        {QStringLiteral("W"), QStringLiteral("Wachtend")},   {QStringLiteral("T"), QStringLiteral("Toegewezen")},
        {QStringLiteral("K"), QStringLiteral("Onderweg")},   {QStringLiteral("V"), QStringLiteral("Vrijgemeld")},
        {QStringLiteral("L"), QStringLiteral("Loos")},       {QStringLiteral("M"), QStringLiteral("Verplaatsing")},
        {QStringLiteral("D"), QStringLiteral("Vervallen")}};
    for (const auto &[code, word] : words)
        if (code == status)
            return word;
    return status;
}

bool canTakeOver(const RideValues &ride) { return is(ride, "pla_soortrit", "S"); }

bool canUnlink(const RideValues &ride)
{
    return is(ride, "pla_status", "W") && intOf(ride, "pla_ntr") > 0 && is(ride, "pla_soortrit", "S")
           && intOf(ride, "pla_route") == 0;
}

bool canDeleteFromArchive(const RideValues &ride)
{
    return is(ride, "pla_status", "W") && intOf(ride, "pla_route") <= 0;
}

QString buttonChoiceRefusal(const RideValues &ride, ArchiveMode mode)
{
    const bool plain = is(ride, "pla_soortrit", "S") && intOf(ride, "pla_route") == 0;
    if (mode == ArchiveMode::TakeOver)
        return plain && !is(ride, "pla_status", "D") ? QString() : kTakeOverRefusedText;
    return plain && is(ride, "pla_status", "W") ? QString() : kChangeRefusedText;
}

QString doubleClickRefusal(const RideValues &ride, ArchiveMode mode)
{
    if (mode == ArchiveMode::Change)
        return buttonChoiceRefusal(ride, mode);
    if (is(ride, "pla_status", "D"))
        return kDeletedNoTakeOverText;
    if (is(ride, "pla_soortrit", "#"))
        return kNotedNoTakeOverText;
    return {};
}

bool unlinkFromNotedRide(platform::Db &db, int company, int rideId)
{
    platform::Transaction tx(db);
    const QVariant noted = db.scalar(QStringLiteral("select pla_ntr from planning where pla_id = :id"
                                                    " and pla_bdr_id = :company and pla_route = 0"),
                                     {{QStringLiteral(":id"), rideId}, {QStringLiteral(":company"), company}});
    if (!noted.isValid())
        return false;
    db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_ntr = 0, pla_soortrit = 'S'"
                           " where pla_route = 0 and pla_id = :id and pla_bdr_id = :company"),
            {{QStringLiteral(":id"), rideId}, {QStringLiteral(":company"), company}});
    if (!shell::host().LogTransactie(0, rideId, 0, 0, 84, QStringLiteral("Noteerrit:") + QString::number(noted.toInt())))
        throw platform::DbError(platform::DbFailure::Other,
                                QStringLiteral("Transactielog van rit %1 niet geschreven").arg(rideId));
    tx.commit();
    return true;
}

} // namespace intake
