#include "weekstatements.h"

#include <platform/db.h>

namespace tripsheets {

namespace {

QString column(int family, int day)
{
    return QStringLiteral("wks_%1_%2").arg(QLatin1String(kWeekFamilies[family]), QLatin1String(kWeekDays[day]));
}

const QString kOfCompany = QStringLiteral("exists (select 1 from chauffeurs where chf_id = wks_chf_id and chf_bdr_id = :c)");

} // namespace

double WeekStatement::total(int family) const
{
    double t = 0;
    for (double v : days[family])
        t += v;
    return platform::roundMoney(t);
}

int WeekStatement::week() const { return wks_datum.isValid() ? wks_datum.date().weekNumber() : 0; }

QList<WeekStatementRow> weekStatements(platform::Db &db, int company, int chfId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select wks_id, wks_week, wks_mut_online, wag_kenteken, wag_kavri, wks_km_start, wks_km_einde, wks_km_tot_onb,"
        " wks_km_tot_bez, wks_ritten_tot, wks_was_tot, wks_bra_tot, wks_rek_tot, wks_omz_tot from weekstaten"
        " inner join wagens on wag_id = wks_wag_id where wks_chf_id = :d and ") + kOfCompany
            + QStringLiteral(" order by wks_week, wks_id"),
        {{QStringLiteral(":d"), chfId}, {QStringLiteral(":c"), company}});
    QList<WeekStatementRow> out;
    while (q.next()) {
        WeekStatementRow r;
        int c = 0;
        auto d = [&] { return q.value(c++).toDouble(); };
        r.wks_id = q.value(c++).toInt();
        r.wks_week = q.value(c++).toInt();
        r.wks_mut_online = q.value(c++).toInt();
        r.wag_kenteken = q.value(c++).toString();
        r.wag_kavri = q.value(c++).toInt();
        r.wks_km_start = d();
        r.wks_km_einde = d();
        r.wks_km_tot_onb = d();
        r.wks_km_tot_bez = d();
        r.wks_ritten_tot = q.value(c++).toInt();
        r.wks_was_tot = d();
        r.wks_bra_tot = d();
        r.wks_rek_tot = d();
        r.wks_omz_tot = d();
        out.append(r);
    }
    return out;
}

std::optional<WeekStatement> readWeekStatement(platform::Db &db, int company, int wksId)
{
    QStringList columns = {QStringLiteral("wks_id"), QStringLiteral("wks_wag_id"), QStringLiteral("wks_chf_id"),
                           QStringLiteral("wks_sub_id"), QStringLiteral("wks_datum"), QStringLiteral("wks_km_start"),
                           QStringLiteral("wks_km_einde"), QStringLiteral("wks_mut_online"), QStringLiteral("wks_factuurnummer")};
    for (int f = 0; f < 10; ++f)
        for (int d = 0; d < 7; ++d)
            columns << column(f, d);
    QSqlQuery q = db.exec(QStringLiteral("select %1 from weekstaten where wks_id = :id and ").arg(columns.join(QStringLiteral(", ")))
                              + kOfCompany,
                          {{QStringLiteral(":id"), wksId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    WeekStatement w;
    w.wks_id = q.value(0).toInt();
    w.wks_wag_id = q.value(1).toInt();
    w.wks_chf_id = q.value(2).toInt();
    w.wks_sub_id = q.value(3).toInt();
    w.wks_datum = q.value(4).toDateTime();
    w.wks_km_start = q.value(5).toDouble();
    w.wks_km_einde = q.value(6).toDouble();
    w.wks_mut_online = q.value(7).toInt();
    w.wks_factuurnummer = q.value(8).toInt();
    for (int f = 0; f < 10; ++f)
        for (int d = 0; d < 7; ++d)
            w.days[f][d] = q.value(9 + f * 7 + d).toDouble();
    return w;
}

int saveWeekStatement(platform::Db &db, int company, WeekStatement w)
{
    const QString caption = QStringLiteral("Selecteer een %1 voor deze weekstaat en probeer opnieuw.");
    if (w.wks_wag_id <= 0 || !db.scalar(QStringLiteral("select wag_id from wagens where wag_id = :w and wag_bdr_id = :c"),
                                        {{QStringLiteral(":w"), w.wks_wag_id}, {QStringLiteral(":c"), company}}).isValid())
        throw SheetRefused(caption.arg(QStringLiteral("wagen")));
    if (w.wks_chf_id <= 0 || !db.scalar(QStringLiteral("select chf_id from chauffeurs where chf_id = :d and chf_bdr_id = :c"),
                                        {{QStringLiteral(":d"), w.wks_chf_id}, {QStringLiteral(":c"), company}}).isValid())
        throw SheetRefused(caption.arg(QStringLiteral("chauffeur")));
    if (!w.wks_datum.isValid())
        w.wks_datum = QDateTime(QDate::currentDate(), QTime(0, 0));
    QVariantMap values{{QStringLiteral("wks_wag_id"), w.wks_wag_id}, {QStringLiteral("wks_chf_id"), w.wks_chf_id},
                       {QStringLiteral("wks_sub_id"), std::max(0, w.wks_sub_id)}, {QStringLiteral("wks_week"), w.week()},
                       {QStringLiteral("wks_datum"), w.wks_datum}, {QStringLiteral("wks_km_start"), w.wks_km_start},
                       {QStringLiteral("wks_km_einde"), w.wks_km_einde}, {QStringLiteral("wks_factuurnummer"), w.wks_factuurnummer}};
    for (int f = 0; f < 10; ++f) {
        for (int d = 0; d < 7; ++d)
            values.insert(column(f, d), f == 2 ? QVariant(int(w.days[f][d])) : QVariant(platform::roundMoney(w.days[f][d])));
        if (f >= 2)   // the kilometres' totals are wks_km_tot_bez and wks_km_tot_onb
            values.insert(QStringLiteral("wks_%1_tot").arg(QLatin1String(kWeekFamilies[f])),
                          f == 2 ? QVariant(int(w.total(f))) : QVariant(w.total(f)));
    }
    for (int d = 0; d < 7; ++d)
        values.insert(QStringLiteral("wks_km_tot_%1").arg(QLatin1String(kWeekDays[d])), platform::roundMoney(w.kmTotal(d)));
    values.insert(QStringLiteral("wks_km_tot_bez"), w.total(0));
    values.insert(QStringLiteral("wks_km_tot_onb"), w.total(1));
    values.insert(QStringLiteral("wks_km_tot"), platform::roundMoney(w.total(0) + w.total(1)));
    values.insert(QStringLiteral("wks_bra_tot"), platform::roundMoney(w.total(7) + w.total(8)));
    values.insert(QStringLiteral("wks_rek_tot"), platform::roundMoney(w.total(4) + w.total(5) + w.total(6)));

    QVariantMap binds;
    QStringList names, marks, sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        marks << QLatin1Char(':') + it.key();
        sets << it.key() + QStringLiteral(" = :") + it.key();
        binds.insert(QLatin1Char(':') + it.key(), it.value());
    }
    if (w.wks_id == 0) {
        binds.insert(QStringLiteral(":mut"), 1);
        return int(db.insert(QStringLiteral("insert into weekstaten (%1, wks_mut_online) values (%2, :mut) returning wks_id")
                                 .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                             binds));
    }
    binds.insert(QStringLiteral(":id"), w.wks_id);
    binds.insert(QStringLiteral(":c"), company);
    if (db.exec(QStringLiteral("update weekstaten set %1 where wks_id = :id and ").arg(sets.join(QStringLiteral(", "))) + kOfCompany,
                binds)
            .numRowsAffected()
        < 1)
        throw SheetRefused(QStringLiteral("Weekstaat %1 bestaat niet (meer) voor dit bedrijf.").arg(w.wks_id));
    return w.wks_id;
}

bool deleteWeekStatement(platform::Db &db, int company, int wksId)
{
    return db.exec(QStringLiteral("delete from weekstaten where wks_mut_online = 1 and wks_id = :id and ") + kOfCompany,
                   {{QStringLiteral(":id"), wksId}, {QStringLiteral(":c"), company}})
               .numRowsAffected()
           > 0;
}

} // namespace tripsheets
