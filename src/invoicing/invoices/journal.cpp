#include "journal.h"

#include <platform/db.h>

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace invoicing {

using platform::Decimal;

namespace {

const QString kColumns = QStringLiteral(
    "jou_id, jou_bdr_id, jou_opd_id, jou_opd_reg_id, jou_factuur, jou_datum_factuur, jou_datum_verval, jou_bedrag,"
    " jou_grootboek, jou_btw_code, jou_debiteur, jou_debiteur_kavri, jou_soort, jou_definitief, jou_pakket,"
    " jou_export_datum");

JournalRow journalRow(const QSqlQuery &q)
{
    JournalRow r;
    r.jou_id = q.value(0).toInt();
    r.jou_bdr_id = q.value(1).toInt();
    r.jou_opd_id = q.value(2).toInt();
    r.jou_opd_reg_id = q.value(3).toInt();
    r.jou_factuur = q.value(4).toInt();
    r.jou_datum_factuur = q.value(5).toDateTime();
    r.jou_datum_verval = q.value(6).toDateTime();
    r.jou_bedrag = Decimal::fromVariant(q.value(7));
    r.jou_grootboek = q.value(8).toString();
    r.jou_btw_code = q.value(9).toString();
    r.jou_debiteur = q.value(10).toInt();
    r.jou_debiteur_kavri = q.value(11).toInt();
    r.jou_soort = q.value(12).toString();
    r.jou_definitief = q.value(13).toInt();
    r.jou_pakket = q.value(14).toString();
    r.jou_export_datum = q.value(15).toDateTime();
    return r;
}

// The rows of one invoice are written by one statement whatever its number of lines: the "K"
// row first, then per line (in the lines' print order) its revenue and its VAT.
const QString kJournalRows = QStringLiteral(
    "insert into journaalposten (jou_bdr_id, jou_opd_id, jou_opd_reg_id, jou_factuur, jou_datum_factuur,"
    " jou_datum_verval, jou_bedrag, jou_grootboek, jou_btw_code, jou_debiteur, jou_debiteur_kavri, jou_soort,"
    " jou_definitief, jou_pakket)"
    " select bdr, opd, reg, factuur, datum, verval, bedrag, grootboek, code, debiteur, kavri, soort, 0, '' from ("
    // The debtor's side: its own account, else the company's account for debtors.
    " select 0 as deel, 0 as volgorde, 0 as reg, opd_bdr_id as bdr, opd_id as opd, opd_factuur as factuur,"
    " opd_factuurdatum as datum, opd_vervaldatum as verval, coalesce(opd_totaal, 0) as bedrag,"
    " coalesce((select min(gro_grootboek) from grootboeken where gro_id = rei_grootboek and gro_bdr_id = opd_bdr_id),"
    " (select min(gro_grootboek) from grootboeken inner join constanten on con_grootboek_deb = gro_id"
    " where con_bdr_id = opd_bdr_id and gro_bdr_id = opd_bdr_id), '') as grootboek,"
    " '' as code, opd_reiziger as debiteur, coalesce(rei_kavri, 0) as kavri, 'K' as soort"
    " from opdrachten left join reizigers on rei_id = opd_reiziger"
    " where opd_id = :opd and opd_bdr_id = :company and opd_factuur_mut = 0"
    // The revenue of each line on its article's account.
    " union all select 1, reg_volgorde, reg_id, opd_bdr_id, opd_id, opd_factuur, opd_factuurdatum, opd_vervaldatum,"
    " reg_netto, coalesce(gro_grootboek, ''), coalesce(reg_btw_id, ''), opd_reiziger, coalesce(rei_kavri, 0), 'O'"
    " from opdrachtregels inner join opdrachten on opd_id = reg_opd_id"
    " left join reizigers on rei_id = opd_reiziger"
    " left join artikelen on art_id = reg_code"
    " left join grootboeken on gro_id = art_gro_id and gro_bdr_id = opd_bdr_id"
    " where reg_opd_id = :opd and opd_bdr_id = :company and opd_factuur_mut = 0 and coalesce(reg_netto, 0) <> 0"
    // The VAT of each line on its VAT code's account; a VAT code with several accounts in a
    // company books on the first coupling, as the invoice's line list shows it.
    " union all select 2, reg_volgorde, reg_id, opd_bdr_id, opd_id, opd_factuur, opd_factuurdatum, opd_vervaldatum,"
    " reg_btw, coalesce(gro_grootboek, ''), coalesce(reg_btw_id, ''), opd_reiziger, coalesce(rei_kavri, 0), 'B'"
    " from opdrachtregels inner join opdrachten on opd_id = reg_opd_id"
    " left join reizigers on rei_id = opd_reiziger"
    " left join btwgrootboeken on bgr_id = (select min(b.bgr_id) from btwgrootboeken b"
    " where b.bgr_btw_id = reg_btw_id and b.bgr_bdr_id = opd_bdr_id)"
    " left join grootboeken on gro_id = bgr_gro_id"
    " where reg_opd_id = :opd and opd_bdr_id = :company and opd_factuur_mut = 0 and coalesce(reg_btw, 0) <> 0"
    ") rows_of_invoice order by case when deel = 0 then 0 else 1 end, volgorde, reg, deel");

// Binds a list of keys as :k0, :k1, ...; the statement is cached per chunk size.
constexpr int kChunk = 500;

} // namespace

QList<JournalRow> journalRowsToExport(platform::Db &db, int company, const QDate &from, const QDate &to, JournalOrder order)
{
    QString orderBy;
    switch (order) {
    case JournalOrder::InvoiceThenId: orderBy = QStringLiteral("jou_factuur, jou_id"); break;
    case JournalOrder::InvoiceThenKind: orderBy = QStringLiteral("jou_factuur, jou_soort, jou_id"); break;
    case JournalOrder::InvoiceThenCompany: orderBy = QStringLiteral("jou_factuur, jou_bdr_id, jou_id"); break;
    }
    const QString where = QStringLiteral(" from journaalposten where jou_bdr_id = :company and jou_definitief = 0"
                                         " and jou_datum_factuur >= :from and jou_datum_factuur < :past");
    const QVariantMap binds{{QStringLiteral(":company"), company},
                            {QStringLiteral(":from"), QDateTime(from, QTime(0, 0))},
                            {QStringLiteral(":past"), QDateTime(to.addDays(1), QTime(0, 0))}};
    // A month holds tens of thousands of rows: the list is sized from a count first instead of
    // being copied as it grows. The count is only a size hint.
    QList<JournalRow> rows;
    rows.reserve(db.scalar(QStringLiteral("select count(*)") + where, binds).toLongLong());
    QSqlQuery q = db.read(QStringLiteral("select %1%2 order by %3").arg(kColumns, where, orderBy), binds);
    while (q.next())
        rows << journalRow(q);
    return rows;
}

JournalFinal markJournalRowsFinal(platform::Db &db, int company, const QList<int> &jouIds, const QString &pakket,
                                  const QDateTime &moment)
{
    QList<int> ids = jouIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const QString update = QStringLiteral("update journaalposten set jou_definitief = 1, jou_pakket = :pakket,"
                                          " jou_export_datum = :moment where jou_bdr_id = :company and jou_definitief = 0");
    const QVariantMap common{{QStringLiteral(":company"), company}, {QStringLiteral(":pakket"), pakket},
                             {QStringLiteral(":moment"), moment}};
    platform::Transaction tx(db);
    int marked = 0;
    // An export's rows mostly follow each other: a run of consecutive keys is one range, the
    // keys between runs go by lists.
    QList<int> single;
    for (qsizetype i = 0; i < ids.size();) {
        qsizetype j = i;
        while (j + 1 < ids.size() && ids.at(j + 1) == ids.at(j) + 1)
            ++j;
        if (j - i >= 2) {
            QVariantMap binds = common;
            binds.insert(QStringLiteral(":low"), ids.at(i));
            binds.insert(QStringLiteral(":high"), ids.at(j));
            marked += db.exec(update + QStringLiteral(" and jou_id between :low and :high"), binds).numRowsAffected();
        } else {
            single.append(ids.mid(i, j - i + 1));
        }
        i = j + 1;
    }
    for (qsizetype start = 0; start < single.size(); start += kChunk) {
        const qsizetype n = std::min<qsizetype>(kChunk, single.size() - start);
        QStringList names;
        QVariantMap binds = common;
        for (qsizetype i = 0; i < n; ++i) {
            names << QStringLiteral(":k%1").arg(i);
            binds.insert(names.last(), single.at(start + i));
        }
        marked += db.exec(update + QStringLiteral(" and jou_id in (%1)").arg(names.join(QLatin1Char(','))), binds)
                      .numRowsAffected();
    }
    if (marked != ids.size())
        return {false, 0, kJournalNotFinal};
    tx.commit();
    return {true, marked, {}};
}

void writeJournalRows(platform::Db &db, int company, int opd_id)
{
    db.exec(kJournalRows, {{QStringLiteral(":opd"), opd_id}, {QStringLiteral(":company"), company}});
}

void writeJournal(platform::Db &db, int company, int opd_id)
{
    platform::Transaction tx(db);
    // The invoice's rows not yet exported are written afresh; by the invoice alone, so the
    // invoice's own index finds them.
    db.exec(QStringLiteral("delete from journaalposten where jou_opd_id = :opd and jou_definitief = 0"
                           " and exists (select 1 from opdrachten where opd_id = :opd and opd_bdr_id = :company)"),
            {{QStringLiteral(":opd"), opd_id}, {QStringLiteral(":company"), company}});
    writeJournalRows(db, company, opd_id);
    tx.commit();
}

QString journalWithoutLedger(platform::Db &db, int opd_id)
{
    QSqlQuery q = db.exec(QStringLiteral("select jou_soort, jou_btw_code, btw_omschrijving, art_nummer, art_omschrijving"
                                         " from journaalposten"
                                         " left join opdrachtregels on reg_id = jou_opd_reg_id"
                                         " left join artikelen on art_id = reg_code"
                                         " left join btw on btw_id = jou_btw_code"
                                         " where jou_opd_id = :opd and jou_definitief = 0 and coalesce(jou_grootboek, '') = ''"
                                         " order by jou_id"),
                          {{QStringLiteral(":opd"), opd_id}});
    const auto named = [](const QString &code, const QString &text) {
        return text.isEmpty() ? code : QStringLiteral("%1 (%2)").arg(code, text);
    };
    QStringList causes;
    while (q.next()) {
        const QString kind = q.value(0).toString();
        QString cause;
        if (kind == QLatin1String("K"))
            cause = kDebtorWithoutLedger;
        else if (kind == QLatin1String("B"))
            cause = kVatWithoutLedger.arg(named(q.value(1).toString(), q.value(2).toString()));
        else if (!q.value(3).isNull())
            cause = kArticleWithoutLedger.arg(named(q.value(3).toString(), q.value(4).toString()));
        else
            cause = kLineWithoutArticle;
        if (!causes.contains(cause))
            causes << cause;
    }
    if (causes.isEmpty())
        return {};
    return kJournalWithoutLedger + QLatin1Char('\n') + causes.join(QLatin1Char('\n'));
}

int collectJournal(platform::Db &db, int company, int opd_id)
{
    struct Group {
        int keep = 0, line = 0;
        Decimal sum;
        QList<int> drop;
    };
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("select jou_id, jou_grootboek, jou_btw_code, jou_soort, jou_bedrag, jou_opd_reg_id"
                                         " from journaalposten where jou_opd_id = :opd and jou_definitief = 0 and jou_soort <> 'K'"
                                         " and exists (select 1 from opdrachten where opd_id = :opd and opd_bdr_id = :company)"
                                         " order by jou_id"),
                          {{QStringLiteral(":opd"), opd_id}, {QStringLiteral(":company"), company}});
    QList<QString> order;
    QHash<QString, Group> groups;
    while (q.next()) {
        const QString key = q.value(1).toString() + QChar(0x1f) + q.value(2).toString() + QChar(0x1f) + q.value(3).toString();
        auto it = groups.find(key);
        if (it == groups.end()) {
            order << key;
            groups.insert(key, {q.value(0).toInt(), q.value(5).toInt(), Decimal::fromVariant(q.value(4)), {}});
            continue;
        }
        it->sum += Decimal::fromVariant(q.value(4));
        it->drop << q.value(0).toInt();
        if (it->line != q.value(5).toInt())
            it->line = 0;   // the combined row comes from more than one line
    }
    int combined = 0;
    for (const QString &key : order) {
        const Group &g = groups[key];
        if (g.drop.isEmpty())
            continue;
        db.exec(QStringLiteral("update journaalposten set jou_bedrag = :sum, jou_opd_reg_id = :line where jou_id = :id"),
                {{QStringLiteral(":sum"), g.sum.rounded(2).toVariant()}, {QStringLiteral(":line"), g.line},
                 {QStringLiteral(":id"), g.keep}});
        for (int id : g.drop)
            db.exec(QStringLiteral("delete from journaalposten where jou_id = :id"), {{QStringLiteral(":id"), id}});
        combined += int(g.drop.size());
    }
    tx.commit();
    return combined;
}

int finalJournalRows(platform::Db &db, int opd_id)
{
    return db.scalar(QStringLiteral("select count(*) from journaalposten where jou_definitief = 1 and jou_opd_id = :opd"),
                     {{QStringLiteral(":opd"), opd_id}})
        .toInt();
}

QList<QVariantMap> journalBrowserRows(platform::Db &db, int company, int month, int year)
{
    const platform::Dialect &d = db.dialect();
    // The first account of that number in the company, so an account entered twice does not
    // show its rows twice.
    QString sql = QStringLiteral(
        "select %1, gro_zoeker, rei_zoeknaam, reg_rit from journaalposten"
        " inner join grootboeken on gro_id = (select min(g.gro_id) from grootboeken g"
        " where g.gro_grootboek = jou_grootboek and g.gro_bdr_id = jou_bdr_id)"
        " inner join reizigers on rei_id = jou_debiteur"
        " left join opdrachtregels on reg_id = jou_opd_reg_id"
        " where jou_bdr_id = :company")
                      .arg(kColumns);
    QVariantMap binds{{QStringLiteral(":company"), company}};
    if (month > 0) {
        sql += QStringLiteral(" and %1 = :month").arg(d.datePart(platform::Dialect::Part::Month, QStringLiteral("jou_datum_factuur")));
        binds.insert(QStringLiteral(":month"), month);
    }
    if (year > 0) {
        sql += QStringLiteral(" and %1 = :year").arg(d.datePart(platform::Dialect::Part::Year, QStringLiteral("jou_datum_factuur")));
        binds.insert(QStringLiteral(":year"), year);
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" order by jou_factuur desc, jou_id"), binds);
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i).toLower(), q.value(i));
        rows << row;
    }
    return rows;
}

} // namespace invoicing
