#include "preplanexport.h"

#include <platform/db.h>
#include <platform/money.h>

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace fleet::preplan {

namespace {

QString text(const QVariant &v) { return platform::csvField(v.toString(), QLatin1Char(';'), true); }
QString moment(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm")); }
QString amount(platform::Decimal d) { return platform::formatAmount(d, 2, QLatin1Char(',')); }
platform::Decimal hours(qint64 minutes) { return *platform::Decimal::fromInt(minutes).mulDiv(1, 60); }
qint64 minutesBetween(const QDateTime &a, const QDateTime &b) { return a.secsTo(b) / 60; }

} // namespace

platform::ExportFile planningExport(platform::Db &db, int company, int year, int month)
{
    const QDateTime from(QDate(year, month, 1), QTime(0, 0));
    QSqlQuery q = db.exec(QStringLiteral(
        "select chf_id, chf_kavri, chf_salarisnummer, chf_zoeknaam, vpw_aanvang, vpw_einde, vpw_pauze, vpw_aanvang_pauze,"
        " vpw_einde_pauze, vpw_pauze_2, vpw_aanvang_pauze_2, vpw_einde_pauze_2, sp.sub_omschrijving, sw.sub_omschrijving,"
        " chf_aantal_uren, chf_loonkost, bta_bedrag"
        " from voorplanningwagens"
        " inner join chauffeurs on chf_id = vpw_chauffeur and chf_bdr_id = :c"
        " inner join wagens on wag_id = vpw_wag_id and wag_bdr_id = :c"
        " left join subcentrales sp on sp.sub_id = chf_subcentrale"
        " left join subcentrales sw on sw.sub_id = wag_subcentrale"
        " left join bedrijfstarieven on bta_id = vpw_tarief"
        " where vpw_aanvang >= :van and vpw_aanvang < :tot order by vpw_aanvang, vpw_id"),
        {{QStringLiteral(":c"), company}, {QStringLiteral(":van"), from}, {QStringLiteral(":tot"), from.addMonths(1)}});
    struct Row {
        int chf_id;
        QVariantList v;
    };
    QList<Row> rows;
    QHash<int, QSet<int>> days;   // per driver the day numbers of his blocks this month
    while (q.next()) {
        Row r{q.value(0).toInt(), {}};
        for (int i = 1; i < 17; ++i)
            r.v << q.value(i);
        days[r.chf_id].insert(q.value(4).toDateTime().date().day());
        rows << r;
    }
    platform::ExportFile file;
    file.addLine(QStringLiteral("Chauffeur;Salarisnummer;Naam;Aanvang;Einde;Jaar;Maand;Dag;DagenGewerkt;Prestatie;"
                                "SubPersoneel;SubWagen;ContractUren;WerkUren;Pauze1;Pauze2;Pauze;LoonUren;Uurloon;"
                                "LoonKost;UurTarief;Opbrengst"));
    for (const Row &r : rows) {
        const QVariantList &v = r.v;
        const QDateTime start = v[3].toDateTime(), end = v[4].toDateTime();
        const qint64 block = minutesBetween(start, end);
        const qint64 pause1 = v[5].toInt() == 1 ? minutesBetween(v[6].toDateTime(), v[7].toDateTime()) : 0;
        const qint64 pause2 = v[8].toInt() == 1 ? minutesBetween(v[9].toDateTime(), v[10].toDateTime()) : 0;
        const qint64 paid = block - pause1 - pause2;
        const platform::Decimal wage = platform::Decimal::fromVariant(v[14]);
        const platform::Decimal rate = platform::Decimal::fromVariant(v[15]);
        file.addLine(QStringList{QString::number(v[0].toInt()), text(v[1]), text(v[2]), moment(start), moment(end),
                                 QString::number(start.date().year()), QString::number(start.date().month()),
                                 QString::number(start.date().day()), QString::number(days.value(r.chf_id).size()),
                                 QString::number(block), text(v[11]), text(v[12]),
                                 amount(platform::Decimal::fromVariant(v[13])), amount(hours(block)), amount(hours(pause1)),
                                 amount(hours(pause2)), amount(hours(pause1 + pause2)), amount(hours(paid)), amount(wage),
                                 amount(*wage.mulDiv(paid, 60)), amount(rate), amount(*rate.mulDiv(paid, 60))}
                         .join(QLatin1Char(';')));
    }
    return file;
}

} // namespace fleet::preplan
