#include "production.h"

#include <platform/db.h>
#include <platform/money.h>

#include <QSqlQuery>
#include <QUuid>

namespace personnel {

namespace {

const QDateTime kZeroDate(QDate(1899, 12, 30), QTime(0, 0));

} // namespace

std::optional<QString> productionRangeRefusal(const ProductionRequest &r)
{
    if (r.reeksEinde < r.reeksStart)
        return QStringLiteral("Fout: eindwaarde is lager dan de startwaarde");
    return std::nullopt;
}

bool productionWanted(const ProductionRequest &r)
{
    return r.reeksEinde > 0 && r.reeksStart >= 0;
}

int spanMinutes(const QVariant &span)
{
    const QDateTime moment = span.toDateTime();
    if (span.isNull() || !moment.isValid())
        return 0;
    return int(kZeroDate.secsTo(moment) / 60);
}

int rideMinutes(const QVariant &arrived, const QVariant &released)
{
    const QDateTime from = arrived.toDateTime(), to = released.toDateTime();
    // The client's and the database's zero dates mark a moment not reached.
    const QDate marker(1900, 1, 1);
    if (arrived.isNull() || released.isNull() || !from.isValid() || !to.isValid() || from.date() <= marker ||
        to.date() <= marker || to < from)
        return 0;
    return int(from.secsTo(to) / 60);
}

int buildProduction(platform::Db &db, int company, int user, const ProductionRequest &r,
                    const ProductionProgress &progress)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from productiechauffeurs where pch_gebruiker = :user"),
            {{QStringLiteral(":user"), user}});
    struct Sheet {
        int lsn_id, lsn_chf_id, chf_kavri, lsn_wag_id, wag_kavri, werken, pauze;
        QDate aanvang;
        platform::Decimal opbrengst;
    };
    QList<Sheet> sheets;
    {
        QSqlQuery q = db.exec(
            QStringLiteral("select lsn_id, lsn_chf_id, chf_kavri, lsn_wag_id, wag_kavri, lsn_gewerkt, "
                           "lsn_pauze, lsn_aanvang,"
                           " lsn_bedrag_totaal from ritstaten inner join chauffeurs on chf_id = lsn_chf_id"
                           " inner join wagens on wag_id = lsn_wag_id"
                           " where lsn_status = 2 and lsn_aanvang >= :vanaf and lsn_aanvang <= :tot"
                           " and chf_kavri >= :start and chf_kavri <= :einde and lsn_bdr_id = :company"
                           " order by chf_kavri, lsn_aanvang, lsn_id"),
            {{QStringLiteral(":vanaf"), QDateTime(r.vanaf, QTime(0, 0))},
             {QStringLiteral(":tot"), QDateTime(r.tot.addDays(1), QTime(0, 0))},
             {QStringLiteral(":start"), r.reeksStart},
             {QStringLiteral(":einde"), r.reeksEinde},
             {QStringLiteral(":company"), company}});
        while (q.next())
            sheets.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                           q.value(4).toInt(), spanMinutes(q.value(5)), q.value(6).toInt(),
                           q.value(7).toDate(), platform::Decimal::fromVariant(q.value(8))});
    }
    for (int s = 0; s < sheets.size(); ++s) {
        const Sheet &sheet = sheets[s];
        if (progress.sheet)
            progress.sheet(s + 1, int(sheets.size()));
        int reistijd = 0, wachttijd = 0;
        QSqlQuery rides = db.exec(
            QStringLiteral("select pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden, pla_wachttijd_minuten"
                           " from planning where pla_status = 'V' and pla_lsn = :lsn"
                           " and pla_bdr_id = :company order by pla_datum, pla_id"),
            {{QStringLiteral(":lsn"), sheet.lsn_id}, {QStringLiteral(":company"), company}});
        QList<std::pair<int, int>> times;
        while (rides.next())
            times.append({rideMinutes(rides.value(0), rides.value(1)), rides.value(2).toInt()});
        for (int i = 0; i < times.size(); ++i) {
            if (progress.ride)
                progress.ride(i + 1, int(times.size()));
            reistijd += times[i].first;
            wachttijd += times[i].second;
        }
        db.exec(QStringLiteral(
                    "insert into productiechauffeurs (pch_id, pch_jaar, pch_maand, pch_dag, pch_gebruiker,"
                    " pch_bdr_id, pch_soort, pch_werken, pch_pauzetijd, pch_prestatie, pch_reistijd,"
                    " pch_eigenaar, pch_wachttijd, pch_ritstaat, pch_chf_id, pch_chf_kavri, pch_wgn_id,"
                    " pch_wgn_kavri, pch_opbrengst) values (:id, :jaar, :maand, :dag, :user, :company, '#',"
                    " :werken, :pauze, :prestatie, :reistijd, 'LSN', :wachttijd, :lsn, :chf, :chfkavri,"
                    " :wag, :wagkavri, :opbrengst)"),
                {{QStringLiteral(":id"), QUuid::createUuid().toString().toUpper()},
                 {QStringLiteral(":jaar"), sheet.aanvang.year()},
                 {QStringLiteral(":maand"), sheet.aanvang.month()},
                 {QStringLiteral(":dag"), sheet.aanvang.day()},
                 {QStringLiteral(":user"), user},
                 {QStringLiteral(":company"), company},
                 {QStringLiteral(":werken"), sheet.werken},
                 {QStringLiteral(":pauze"), sheet.pauze},
                 {QStringLiteral(":prestatie"), sheet.werken - sheet.pauze},
                 {QStringLiteral(":reistijd"), reistijd},
                 {QStringLiteral(":wachttijd"), wachttijd},
                 {QStringLiteral(":lsn"), sheet.lsn_id},
                 {QStringLiteral(":chf"), sheet.lsn_chf_id},
                 {QStringLiteral(":chfkavri"), sheet.chf_kavri},
                 {QStringLiteral(":wag"), sheet.lsn_wag_id},
                 {QStringLiteral(":wagkavri"), sheet.wag_kavri},
                 {QStringLiteral(":opbrengst"), sheet.opbrengst.toVariant()}});
    }
    tx.commit();
    return int(sheets.size());
}

} // namespace personnel
