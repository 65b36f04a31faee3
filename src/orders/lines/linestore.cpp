#include "linestore.h"

#include <orders/queryrows.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>

namespace orders {

namespace {

QString col(const DocumentKind &k, const char *name) { return k.line(name); }

OrderLine lineFrom(const DocumentKind &k, const QSqlQuery &q)
{
    const auto v = [&](const char *name) { return q.value(col(k, name)); };
    const auto money = [&](const char *name) { return Decimal::fromVariant(v(name)); };
    OrderLine l;
    l.id = q.value(k.lineKey).toInt();
    l.header = q.value(k.lineHeader).toInt();
    l.reiziger = v("reiziger").toInt();
    l.datum = v("datum").toDateTime();
    l.ref_klant = v("ref_klant").toString();
    l.aantal = money("aantal");
    l.price.code = v("code").toInt();
    l.price.eenheidsprijs = money("eenheidsprijs");
    l.price.tekst = v("tekst").toString();
    l.price.btw_id = v("btw_id").toString();
    l.price.btw_perc = money("btw_perc");
    l.price.korting = v("korting").toInt();
    l.price.afwijkend = v("afwijkend").toInt();
    l.price.volgorde = v("volgorde").toInt();
    l.rit = v("rit").toInt();
    l.amounts = {money("netto"), money("btw"), money("totaal")};
    if (k.linesHaveCompany()) {
        l.bdr_id = v("bdr_id").toInt();
        l.xmltag = v("xmltag").toInt();
        l.rou_sub = v("rou_sub").toInt();
        l.mag_id = v("mag_id").toInt();
        l.inkoopprijs = money("inkoopprijs");
        l.niveau = v("niveau").toInt();
        l.automaat = v("automaat").toInt();
        l.basis = v("basis").toInt();
    }
    return l;
}

// The columns a line writes, and its values in their order.
QStringList lineColumns(const DocumentKind &k)
{
    QStringList c{k.lineHeader};
    for (const char *name : {"reiziger", "datum", "ref_klant", "aantal", "code", "eenheidsprijs", "tekst", "btw_id",
                             "btw_perc", "korting", "afwijkend", "volgorde", "rit", "netto", "btw", "totaal"})
        c << col(k, name);
    if (k.linesHaveCompany())
        for (const char *name : {"bdr_id", "xmltag", "rou_sub", "mag_id", "inkoopprijs", "niveau", "automaat", "basis"})
            c << col(k, name);
    return c;
}

QVariantList lineValues(const DocumentKind &k, const OrderLine &l)
{
    QVariantList v{l.header,
                   l.reiziger,
                   l.datum,
                   l.ref_klant,
                   l.aantal.toVariant(),
                   l.price.code,
                   l.price.eenheidsprijs.toVariant(),
                   l.price.tekst,
                   l.price.btw_id,
                   l.price.btw_perc.toVariant(),
                   l.price.korting,
                   l.price.afwijkend,
                   l.price.volgorde,
                   l.rit,
                   l.amounts.netto.toVariant(),
                   l.amounts.btw.toVariant(),
                   l.amounts.totaal.toVariant()};
    if (k.linesHaveCompany())
        v << l.bdr_id << l.xmltag << l.rou_sub << l.mag_id << l.inkoopprijs.toVariant() << l.niveau << l.automaat
          << l.basis;
    return v;
}

QVariantMap valuesOf(const DocumentKind &k, const OrderLine &l)
{
    const QStringList columns = lineColumns(k);
    const QVariantList values = lineValues(k, l);
    QVariantMap m;
    for (qsizetype i = 0; i < columns.size(); ++i)
        m.insert(columns[i], values[i]);
    return m;
}

// The header's state as the line writes need it, and its row locked for the transaction: an
// order or invoice that is not yet final, an open quote, of the company.
bool lockOpenHeader(platform::Db &db, const DocumentKind &k, int company, int header)
{
    const QString open = k.isOrder() ? QStringLiteral("(opd_order_mut = 1 or opd_factuur_mut = 1)")
                                     : QStringLiteral("off_mut = 1");
    QSqlQuery q = db.exec(QStringLiteral("update %1 set %2 = %2 where %2 = :id and %3 = :company and %4")
                              .arg(k.headerTable, k.headerKey, k.header("bdr_id"), open),
                          {{QStringLiteral(":id"), header}, {QStringLiteral(":company"), company}});
    return q.numRowsAffected() == 1;
}

} // namespace

OrderLine newLine(const DocumentKind &kind, int header, int debtor, int company, const QDate &today)
{
    OrderLine l;
    l.header = header;
    l.reiziger = debtor;
    l.datum = QDateTime(today, QTime(0, 0));
    l.aantal = Decimal::fromInt(1);
    if (kind.linesHaveCompany()) {
        l.bdr_id = company;
        l.xmltag = company;
    }
    return l;
}

std::optional<OrderLine> readLine(platform::Db &db, const DocumentKind &kind, int company, int lineId)
{
    QSqlQuery q = db.exec(QStringLiteral("select l.* from %1 l inner join %2 h on h.%3 = l.%4"
                                         " where l.%5 = :id and h.%6 = :company")
                              .arg(kind.lineTable, kind.headerTable, kind.headerKey, kind.lineHeader, kind.lineKey,
                                   kind.header("bdr_id")),
                          {{QStringLiteral(":id"), lineId}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    return lineFrom(kind, q);
}

OrderLine lineFromColumns(platform::Db &db, int company, const QVariantMap &v)
{
    const DocumentKind &k = orderKind();
    const int id = v.value(QStringLiteral("reg_id")).toInt();
    OrderLine l = id > 0 ? readLine(db, k, company, id).value_or(OrderLine{}) : OrderLine{};
    l.id = id;
    const auto has = [&](const char *c) { return v.contains(k.line(c)); };
    const auto val = [&](const char *c) { return v.value(k.line(c)); };
    const auto money = [&](const char *c) { return Decimal::fromVariant(val(c)); };
    if (has("opd_id"))
        l.header = val("opd_id").toInt();
    if (id == 0) {
        l.bdr_id = company;
        l.xmltag = company;
    }
    if (has("reiziger")) l.reiziger = val("reiziger").toInt();
    if (has("datum")) l.datum = val("datum").toDateTime();
    if (has("ref_klant")) l.ref_klant = val("ref_klant").toString();
    if (has("aantal")) l.aantal = money("aantal");
    if (has("code")) l.price.code = val("code").toInt();
    if (has("eenheidsprijs")) l.price.eenheidsprijs = money("eenheidsprijs");
    if (has("tekst")) l.price.tekst = val("tekst").toString();
    if (has("btw_id")) l.price.btw_id = val("btw_id").toString();
    if (has("btw_perc")) l.price.btw_perc = money("btw_perc");
    if (has("korting")) l.price.korting = val("korting").toInt();
    if (has("afwijkend")) l.price.afwijkend = val("afwijkend").toInt();
    if (has("volgorde")) l.price.volgorde = val("volgorde").toInt();
    if (has("rit")) l.rit = val("rit").toInt();
    if (has("rou_sub")) l.rou_sub = val("rou_sub").toInt();
    if (has("mag_id")) l.mag_id = val("mag_id").toInt();
    if (has("inkoopprijs")) l.inkoopprijs = money("inkoopprijs");
    if (has("niveau")) l.niveau = val("niveau").toInt();
    if (has("automaat")) l.automaat = val("automaat").toInt();
    if (has("basis")) l.basis = val("basis").toInt();
    return l;
}


bool headerTakesLines(platform::Db &db, const DocumentKind &kind, int company, int header)
{
    const QString open = kind.isOrder() ? QStringLiteral("(opd_order_mut = 1 or opd_factuur_mut = 1)")
                                        : QStringLiteral("off_mut = 1");
    return db.scalar(QStringLiteral("select count(*) from %1 where %2 = :id and %3 = :company and %4")
                         .arg(kind.headerTable, kind.headerKey, kind.header("bdr_id"), open),
                     {{QStringLiteral(":id"), header}, {QStringLiteral(":company"), company}})
               .toInt()
           == 1;
}

ArticleStock articleStock(platform::Db &db, int articleId)
{
    QSqlQuery q = db.exec(QStringLiteral("select art_voorraad_beheer, art_voorraad_actueel from artikelen where art_id = :a"),
                          {{QStringLiteral(":a"), articleId}});
    if (!q.next())
        return {};
    return {q.value(0).toInt() == 1, Decimal::fromVariant(q.value(1))};
}

QList<platform::LookupItem> editorArticles(platform::Db &db, int company, bool withPackages)
{
    return platform::readLookup(db,
                                QStringLiteral("select art_id, art_omschrijving from artikelen where art_bdr_id = :company")
                                    + (withPackages ? QString() : QStringLiteral(" and art_soort = 0"))
                                    + QStringLiteral(" order by art_omschrijving, art_id"),
                                {{QStringLiteral(":company"), company}});
}

QList<VatChoice> vatChoices(platform::Db &db, bool activeOnly)
{
    QSqlQuery q = db.exec(QStringLiteral("select btw_id, btw_omschrijving, btw_perc from btw")
                          + (activeOnly ? QStringLiteral(" where btw_actief = 1") : QString())
                          + QStringLiteral(" order by btw_omschrijving, btw_id"));
    QList<VatChoice> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), Decimal::fromVariant(q.value(2))});
    return rows;
}

QList<platform::LookupItem> warehouses(platform::Db &db)
{
    return platform::readLookup(db, QStringLiteral("select mag_id, mag_omschrijving from magazijnen order by mag_omschrijving, mag_id"));
}

QList<platform::LookupItem> orderTasks(platform::Db &db, int header)
{
    QSqlQuery q = db.exec(QStringLiteral("select uiw_id, uiw_begintijd_uitvoering from uitvaartwerkzaamheden"
                                         " inner join uitvaartorder on uit_id = uiw_uit_id where uit_opd_id = :opd"
                                         " order by uiw_begintijd_uitvoering, uiw_id"),
                          {{QStringLiteral(":opd"), header}});
    QList<platform::LookupItem> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"))});
    return rows;
}

void addSold(platform::Db &db, int articleId, Decimal delta)
{
    if (articleId <= 0 || delta.isZero())
        return;
    db.exec(QStringLiteral("update artikelen set art_voorraad = coalesce(art_voorraad, 0) + :delta"
                           " where art_id = :art and art_voorraad_beheer = 1"),
            {{QStringLiteral(":delta"), delta.toVariant()}, {QStringLiteral(":art"), articleId}});
}

LineWrite storeLine(platform::Db &db, const DocumentKind &kind, int company, OrderLine line)
{
    platform::Transaction tx(db);
    if (!lockOpenHeader(db, kind, company, line.header))
        return {0, kHeaderFinal};
    std::optional<OrderLine> before;
    if (line.id > 0) {
        before = readLine(db, kind, company, line.id);
        if (!before || before->header != line.header)
            return {0, kHeaderFinal};
    }
    line.amounts = lineAmounts(line.aantal, line.price.eenheidsprijs, line.price.btw_perc);
    platform::RowWriter writer(db, kind.lineTable, kind.lineKey);
    const QVariantMap values = valuesOf(kind, line);
    if (line.id > 0)
        writer.update(line.id, values);
    else
        line.id = writer.insert(values).toInt();
    // Storing a line again counts only what changed: the old quantity goes back to the old
    // article, the new one is taken from the new article.
    if (kind.isOrder()) {
        if (before)
            addSold(db, before->price.code, -before->aantal);
        addSold(db, line.price.code, line.aantal);
    }
    refreshTotals(db, kind, line.header);
    tx.commit();
    return {line.id, {}};
}

QHash<int, int> storeFirstLines(platform::Db &db, const DocumentKind &kind, QList<OrderLine> lines)
{
    platform::Transaction tx(db);
    QStringList columns = lineColumns(kind);
    if (kind.isOrder())
        columns << col(kind, "rit_netto") << col(kind, "rit_btw_perc") << col(kind, "rit_reiziger");
    QList<QVariantList> rows;
    rows.reserve(lines.size());
    QHash<int, Decimal> sold;
    for (OrderLine &line : lines) {
        line.amounts = lineAmounts(line.aantal, line.price.eenheidsprijs, line.price.btw_perc);
        QVariantList row = lineValues(kind, line);
        if (kind.isOrder()) {
            if (line.ritNote)
                row << line.ritNote->netto.toVariant() << line.ritNote->btw_perc.toVariant() << line.ritNote->reiziger;
            else
                row << QVariant() << QVariant() << QVariant();
            sold[line.price.code] += line.aantal;
        }
        rows << row;
    }
    QHash<int, int> keys;
    for (const auto &[key, header] :
         platform::RowWriter(db, kind.lineTable, kind.lineKey).insertMany(columns, rows, kind.lineHeader))
        keys.insert(header.toInt(), key.toInt());
    // One statement per article, not per line: an article's sold quantity counts every line.
    for (auto it = sold.cbegin(); it != sold.cend(); ++it)
        addSold(db, it.key(), it.value());
    tx.commit();
    return keys;
}

bool deleteLine(platform::Db &db, const DocumentKind &kind, int company, int lineId)
{
    platform::Transaction tx(db);
    const std::optional<OrderLine> line = readLine(db, kind, company, lineId);
    if (!line || !lockOpenHeader(db, kind, company, line->header))
        return false;
    db.exec(QStringLiteral("delete from %1 where %2 = :id").arg(kind.lineTable, kind.lineKey),
            {{QStringLiteral(":id"), lineId}});
    if (kind.isOrder())
        addSold(db, line->price.code, -line->aantal);
    refreshTotals(db, kind, line->header);
    tx.commit();
    return true;
}

LineWrite copyLine(platform::Db &db, const DocumentKind &kind, int company, int lineId)
{
    const std::optional<OrderLine> source = readLine(db, kind, company, lineId);
    if (!source)
        return {0, kHeaderFinal};
    // The copied columns; the others (discount, deviation, task, warehouse) keep their defaults.
    OrderLine copy;
    copy.header = source->header;
    copy.bdr_id = source->bdr_id;
    copy.xmltag = source->xmltag;
    copy.reiziger = source->reiziger;
    copy.datum = source->datum;
    copy.ref_klant = source->ref_klant;
    copy.aantal = source->aantal;
    copy.rit = source->rit;
    copy.price.code = source->price.code;
    copy.price.eenheidsprijs = source->price.eenheidsprijs;
    copy.price.tekst = source->price.tekst;
    copy.price.btw_id = source->price.btw_id;
    copy.price.btw_perc = source->price.btw_perc;
    copy.price.volgorde = source->price.volgorde;
    return storeLine(db, kind, company, copy);
}

bool moveLines(platform::Db &db, const DocumentKind &kind, int company, int from, int to, const QList<int> &lineIds)
{
    platform::Transaction tx(db);
    if (!lockOpenHeader(db, kind, company, from) || !lockOpenHeader(db, kind, company, to))
        return false;
    for (int id : lineIds) {
        const QSqlQuery q = db.exec(QStringLiteral("update %1 set %2 = :to where %3 = :id and %2 = :from")
                                        .arg(kind.lineTable, kind.lineHeader, kind.lineKey),
                                    {{QStringLiteral(":to"), to}, {QStringLiteral(":id"), id}, {QStringLiteral(":from"), from}});
        if (q.numRowsAffected() != 1)
            return false;
    }
    refreshTotals(db, kind, from);
    refreshTotals(db, kind, to);
    tx.commit();
    return true;
}

QList<OrderLine> linesOf(platform::Db &db, const DocumentKind &kind, int header)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from %1 where %2 = :h order by %3")
                              .arg(kind.lineTable, kind.lineHeader, kind.lineKey),
                          {{QStringLiteral(":h"), header}});
    QList<OrderLine> lines;
    while (q.next())
        lines << lineFrom(kind, q);
    return lines;
}

void refreshTotals(platform::Db &db, const DocumentKind &kind, int header)
{
    // Summed here, exactly, rather than by the engine: SQLite would add binary fractions.
    LineAmounts total;
    for (const OrderLine &l : linesOf(db, kind, header)) {
        total.netto += l.amounts.netto;
        total.btw += l.amounts.btw;
        total.totaal += l.amounts.totaal;
    }
    db.exec(QStringLiteral("update %1 set %2 = :netto, %3 = :btw, %4 = :totaal where %5 = :id")
                .arg(kind.headerTable, kind.header("netto"), kind.header("btw"), kind.header("totaal"),
                     kind.headerKey),
            {{QStringLiteral(":netto"), total.netto.toVariant()},
             {QStringLiteral(":btw"), total.btw.toVariant()},
             {QStringLiteral(":totaal"), total.totaal.toVariant()},
             {QStringLiteral(":id"), header}});
}

QList<QVariantMap> listedLines(platform::Db &db, const DocumentKind &kind, int header)
{
    const auto c = [&](const char *name) { return kind.line(name); };
    // The line's company decides the VAT account; a quote line takes its quote's. One account
    // per line: a VAT code with several accounts for the company lists its line once.
    const QString company = kind.linesHaveCompany() ? c("bdr_id") : QStringLiteral("h.off_bdr_id");
    const QString sql =
        QStringLiteral("select l.*, art_nummer, art_omschrijving, art_soort, art_pakket, btw_omschrijving,"
                       " g1.gro_zoeker as grootboek, g2.gro_zoeker as btw_rekening"
                       " from %1 l inner join %2 h on h.%3 = l.%4"
                       " inner join btw on btw_id = l.%5"
                       " inner join artikelen on art_id = l.%6"
                       " inner join grootboeken g1 on g1.gro_id = art_gro_id"
                       " inner join btwgrootboeken on bgr_id = (select min(b.bgr_id) from btwgrootboeken b"
                       " where b.bgr_btw_id = l.%5 and b.bgr_bdr_id = %7)"
                       " inner join grootboeken g2 on g2.gro_id = bgr_gro_id"
                       " where l.%4 = :h order by l.%8, l.%9 desc, l.%10")
            .arg(kind.lineTable, kind.headerTable, kind.headerKey, kind.lineHeader, c("btw_id"), c("code"), company,
                 c("volgorde"), c("datum"), kind.lineKey);
    return rowsOf(db, sql, {{QStringLiteral(":h"), header}});
}

} // namespace orders
