#include "orderstore.h"

#include <orders/pricing/pricelookup.h>
#include <orders/queryrows.h>
#include <orders/procedures.h>

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace orders {

namespace {

shell::Counter counterOf(const DocumentKind &kind)
{
    return kind.isOrder() ? shell::Counter::Order : shell::Counter::Quote;
}

QString openCondition(const DocumentKind &kind) { return kind.open + QStringLiteral(" = 1"); }

} // namespace

QString sortClause(const DocumentKind &kind, SortKey sort)
{
    const QString mut = kind.header("mut");
    switch (sort) {
    case SortKey::Initial:
        return QStringLiteral("%1 desc, %2 desc").arg(mut, kind.number);
    case SortKey::Refreshed:
        return QStringLiteral("%1 desc, %2 desc").arg(kind.open, kind.number);
    case SortKey::ByDebtor:
        return QStringLiteral("%1, %2 desc").arg(kind.debtor, kind.open);
    }
    return {};
}

ListQuery headerListQuery(const DocumentKind &kind, const platform::Dialect &dialect, const HeaderListState &s)
{
    ListQuery q;
    q.sql = QStringLiteral("select * from %1 where %2 = :company").arg(kind.headerTable, kind.header("bdr_id"));
    q.binds.insert(QStringLiteral(":company"), s.company);
    if (s.subcentral) {
        q.sql += QStringLiteral(" and %1 in (select rei_id from reizigers where rei_actief = 1 and rei_subcentrale = :sub)")
                     .arg(kind.debtor);
        q.binds.insert(QStringLiteral(":sub"), *s.subcentral);
    }
    if (s.month > 0) {
        q.sql += QStringLiteral(" and %1 = :month").arg(dialect.datePart(platform::Dialect::Part::Month, kind.date));
        q.binds.insert(QStringLiteral(":month"), s.month);
    }
    if (s.year > 0) {
        q.sql += QStringLiteral(" and %1 = :year").arg(dialect.datePart(platform::Dialect::Part::Year, kind.date));
        q.binds.insert(QStringLiteral(":year"), s.year);
    }
    if (s.status != StatusFilter::None)
        q.sql += QStringLiteral(" and %1 = %2").arg(kind.open).arg(s.status == StatusFilter::Closed ? 0 : 1);
    if (s.search.status) {
        q.sql += QStringLiteral(" and %1 = :status").arg(kind.header("status"));
        q.binds.insert(QStringLiteral(":status"), *s.search.status);
    } else if (!s.search.column.isEmpty()) {
        static const QStringList searchable = {QStringLiteral("ref_klant"), QStringLiteral("betreft"),
                                               QStringLiteral("naam"), QStringLiteral("bedrijf")};
        Q_ASSERT(searchable.contains(s.search.column));
        if (searchable.contains(s.search.column)) {
            q.sql += QStringLiteral(" and ") + dialect.ciLike(kind.prefix + s.search.column, QStringLiteral(":text"));
            q.binds.insert(QStringLiteral(":text"), platform::likeContains(s.search.text));
        }
    }
    q.sql += QStringLiteral(" order by ") + sortClause(kind, s.sort) + QStringLiteral(", ") + kind.headerKey
             + QStringLiteral(" desc");
    return q;
}

QList<QVariantMap> readHeaders(platform::Db &db, const DocumentKind &kind, const HeaderListState &state)
{
    const ListQuery lq = headerListQuery(kind, db.dialect(), state);
    QSqlQuery q = db.exec(lq.sql, lq.binds);
    QList<QVariantMap> rows;
    while (q.next())
        rows << rowOf(q);
    return rows;
}

QVariantMap readHeader(platform::Db &db, const DocumentKind &kind, int company, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from %1 where %2 = :id and %3 = :company")
                              .arg(kind.headerTable, kind.headerKey, kind.header("bdr_id")),
                          {{QStringLiteral(":id"), id}, {QStringLiteral(":company"), company}});
    return q.next() ? rowOf(q) : QVariantMap();
}

QDate newHeaderDate(const QDate &today, int monthTab)
{
    if (monthTab <= 0 || monthTab == today.month())
        return today;
    // The first day of the month after the chosen one, less one day; the year tabs play no part.
    const QDate first(today.year(), monthTab, 1);
    return first.addMonths(1).addDays(-1);
}

QVariantMap newHeaderValues(const DocumentKind &kind, const QDate &today, int monthTab, int company, int payTermDays)
{
    const QDateTime date(newHeaderDate(today, monthTab), QTime(0, 0));
    QVariantMap v{{kind.date, date}, {kind.header("mut"), 1}, {kind.header("bdr_id"), company}};
    if (kind.isOrder()) {
        v.insert(QStringLiteral("opd_factuurdatum"), date);
        v.insert(QStringLiteral("opd_vervaldatum"), date.addDays(payTermDays));
        v.insert(QStringLiteral("opd_order_mut"), 1);
        v.insert(QStringLiteral("opd_korting"), 0);
        v.insert(QStringLiteral("opd_xmltag"), company);
        v.insert(QStringLiteral("opd_status"), 0);
    }
    return v;
}

QVariantMap debtorHeaderValues(const DocumentKind &kind, const invoicing::OrderDebtor &d)
{
    QString naam = d.rei_aanhefnaam;
    if (naam.isEmpty()) {
        QStringList parts;
        for (const QString &p : {d.rei_voorletters, d.rei_tussenvoegsel, d.rei_naam})
            if (!p.trimmed().isEmpty())
                parts << p.trimmed();
        naam = parts.join(QLatin1Char(' '));
    }
    QVariantMap v{{kind.header("straat"), d.adr_straat},
                  {kind.header("huisnummer"), d.adr_huisnummer + QLatin1Char(' ') + d.adr_toevoeging},
                  {kind.header("stad"), d.adr_stad},
                  {kind.header("postcode"), d.adr_postcode},
                  {kind.header("land"), d.adr_land},
                  {kind.header("bedrijf"), d.rei_bedrijfsnaam},
                  {kind.header("naam"), naam},
                  {kind.header("btwnummer"), d.rei_btwnummer}};
    if (kind.isOrder())
        v.insert(QStringLiteral("opd_incasso"), d.rei_incasso);
    return v;
}

int insertHeader(platform::Db &db, const DocumentKind &kind, int company, int user, QVariantMap values)
{
    platform::Transaction tx(db);
    values.insert(kind.header("bdr_id"), company);
    values.insert(kind.number, shell::nextNumber(db, company, counterOf(kind)));
    if (!kind.isOrder())
        values.insert(QStringLiteral("off_gebruiker"), user);
    values.remove(kind.headerKey);
    const int id = platform::RowWriter(db, kind.headerTable, kind.headerKey).insert(values).toInt();
    tx.commit();
    return id;
}

QList<int> insertOneLineOrders(platform::Db &db, int company, OneLineOrders batch)
{
    QList<int> keys;
    if (batch.orders.isEmpty())
        return keys;
    const DocumentKind &kind = orderKind();
    // The company, number and totals are set here, in the place of any the caller gave.
    const QStringList setHere{kind.header("bdr_id"), kind.number, kind.header("netto"), kind.header("btw"),
                              kind.header("totaal")};
    QList<qsizetype> given;
    QStringList columns;
    for (qsizetype i = 0; i < batch.headerColumns.size(); ++i) {
        const QString column = batch.headerColumns[i].toLower();
        if (!setHere.contains(column) && column != kind.headerKey) {
            given << i;
            columns << column;
        }
    }
    columns += setHere;
    platform::Transaction tx(db);
    const qsizetype count = batch.orders.size();
    const int first = shell::nextNumber(db, company, counterOf(kind), int(count)) - int(count) + 1;
    QList<QVariantList> headers;
    headers.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const OneLineOrders::Order &o = batch.orders[i];
        if (o.header.size() != batch.headerColumns.size())
            throw platform::DbError(platform::DbFailure::Other,
                                    QStringLiteral("Rijen voor %1 met verschillende kolommen").arg(kind.headerTable));
        const LineAmounts a = lineAmounts(o.line.aantal, o.line.price.eenheidsprijs, o.line.price.btw_perc);
        QVariantList row;
        row.reserve(columns.size());
        for (qsizetype place : std::as_const(given))
            row << o.header[place];
        row << company << first + int(i) << a.netto.toVariant() << a.btw.toVariant() << a.totaal.toVariant();
        headers << row;
    }
    QHash<int, int> byNumber;
    for (const auto &[key, n] :
         platform::RowWriter(db, kind.headerTable, kind.headerKey).insertMany(columns, headers, kind.number))
        byNumber.insert(n.toInt(), key.toInt());
    QList<OrderLine> lines;
    lines.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        OrderLine &line = batch.orders[i].line;
        line.header = byNumber.value(first + int(i));
        keys << line.header;
        lines << line;
    }
    storeFirstLines(db, kind, lines);
    tx.commit();
    return keys;
}

namespace {

// What a change of a header writes: the number, the state and the totals are never typed over.
QVariantMap headerChange(const DocumentKind &kind, QVariantMap values)
{
    for (const QString &kept : {kind.headerKey, kind.number, kind.open, kind.header("bdr_id"), kind.header("netto"),
                                kind.header("btw"), kind.header("totaal"), QStringLiteral("opd_factuur_mut"),
                                QStringLiteral("opd_factuur")})
        values.remove(kept);
    return values;
}

} // namespace

bool updateHeader(platform::Db &db, const DocumentKind &kind, int company, int id, const QVariantMap &values)
{
    return platform::RowWriter(db, kind.headerTable, kind.headerKey)
        .update(id, headerChange(kind, values), {{kind.header("bdr_id"), company}, {kind.open, 1}});
}

platform::RowCheck updateHeader(platform::Db &db, const DocumentKind &kind, int company, int id,
                                const QVariantMap &values, const QVariantMap &read)
{
    platform::RowWriter writer(db, kind.headerTable, kind.headerKey);
    const QVariantMap changed = headerChange(kind, values);
    return writer.updateUnchanged(id, changed, writer.readOfWritten(changed, read),
                                  {{kind.header("bdr_id"), company}, {kind.open, 1}});
}

bool makeFinal(platform::Db &db, const DocumentKind &kind, int company, int id)
{
    platform::Transaction tx(db);
    const QString set = kind.isOrder() ? QStringLiteral("opd_order_mut = 0, opd_factuur_mut = 1")
                                       : QStringLiteral("off_mut = 0");
    QSqlQuery q = db.exec(QStringLiteral("update %1 set %2 where %3 = :id and %4 = :company and %5")
                              .arg(kind.headerTable, set, kind.headerKey, kind.header("bdr_id"), openCondition(kind)),
                          {{QStringLiteral(":id"), id}, {QStringLiteral(":company"), company}});
    if (q.numRowsAffected() != 1)
        return false;
    if (kind.isOrder()) {
        const int number = db.scalar(QStringLiteral("select opd_opdracht from opdrachten where opd_id = :id"),
                                     {{QStringLiteral(":id"), id}})
                               .toInt();
        db.insert(QStringLiteral("insert into berichten (ber_type, ber_bedrijf, ber_omschrijving, ber_tekst)"
                                 " values (:type, :company, 'Order', :tekst) returning ber_id"),
                  {{QStringLiteral(":type"), shell::kBerichtDefinitief},
                   {QStringLiteral(":company"), company},
                   {QStringLiteral(":tekst"), QStringLiteral("Definitieve order aangemaakt met nummer ") + QString::number(number)}});
    }
    tx.commit();
    return true;
}

int copyHeader(platform::Db &db, const DocumentKind &kind, int company, int id)
{
    registerProcedures();
    return platform::callProcedure(db, kind.isOrder() ? QStringLiteral("PROC_KOPIE_ORDER") : QStringLiteral("PROC_KOPIE_OFFERTE"),
                                   {{QStringLiteral("id"), id}, {QStringLiteral("bedrijf"), company}})
        .toInt();
}

bool deleteHeader(platform::Db &db, const DocumentKind &kind, int company, int id)
{
    platform::Transaction tx(db);
    QSqlQuery header = db.exec(QStringLiteral("delete from %1 where %2 = :id and %3 = :company and %4")
                                   .arg(kind.headerTable, kind.headerKey, kind.header("bdr_id"), openCondition(kind)),
                               {{QStringLiteral(":id"), id}, {QStringLiteral(":company"), company}});
    if (header.numRowsAffected() != 1)
        return false;
    for (const OrderLine &l : linesOf(db, kind, id)) {
        db.exec(QStringLiteral("delete from %1 where %2 = :id").arg(kind.lineTable, kind.lineKey),
                {{QStringLiteral(":id"), l.id}});
        if (kind.isOrder())
            addSold(db, l.price.code, -l.aantal);
    }
    tx.commit();
    return true;
}

QList<QPair<int, QString>> packages(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select art_id, art_omschrijving from artikelen where art_soort = 1"
                                         " and art_bdr_id = :company order by art_omschrijving, art_id"),
                          {{QStringLiteral(":company"), company}});
    QList<QPair<int, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

int addPackage(platform::Db &db, const DocumentKind &kind, int company, int header, int package, const QDate &today)
{
    platform::Transaction tx(db);
    const QVariantMap head = readHeader(db, kind, company, header);
    const std::optional<ArticlePriceValues> pack = articleForPricing(db, company, package);
    if (head.isEmpty() || !pack)
        return 0;
    const int debtor = head.value(kind.debtor).toInt();
    const auto lineOf = [&](const ArticlePriceValues &a, Decimal quantity, Decimal price) {
        OrderLine l = newLine(kind, header, debtor, company, today);
        l.aantal = quantity;
        l.price.code = a.art_id;
        l.price.eenheidsprijs = price;
        l.price.btw_id = a.art_btw_id;
        l.price.btw_perc = a.btw_perc.value_or(Decimal());
        l.price.korting = a.art_korting;
        l.price.tekst = a.art_tekst;
        return l;
    };
    // Written as they are, unpriced. Like every stored order line they count in the sold
    // quantity of a stock-kept article, so deleting them later gives back what they took.
    const auto write = [&](const OrderLine &l) { return storeLine(db, kind, company, l).id > 0; };
    int written = 0;
    if (!write(lineOf(*pack, Decimal::fromInt(1), Decimal())))
        return 0;
    ++written;
    QSqlQuery parts = db.exec(QStringLiteral("select aon_sub_art, aon_aantal, aon_prijs from artikelenonderdelen"
                                             " inner join artikelen on art_id = aon_sub_art where aon_art_id = :pack"
                                             " order by aon_id"),
                              {{QStringLiteral(":pack"), package}});
    QList<std::tuple<int, Decimal, Decimal>> components;
    while (parts.next())
        components.append({parts.value(0).toInt(), Decimal::fromVariant(parts.value(1)),
                           Decimal::fromVariant(parts.value(2))});
    for (const auto &[article, quantity, price] : components) {
        const std::optional<ArticlePriceValues> part = articleForPricing(db, company, article);
        // A component whose VAT code is gone is left out rather than charged at no VAT.
        if (part && part->btw_perc && write(lineOf(*part, quantity, price)))
            ++written;
    }
    tx.commit();
    return written;
}

int applyDiscounts(platform::Db &db, const DocumentKind &kind, int company, int header,
                   const std::function<void(int, int)> &progress)
{
    platform::Transaction tx(db);
    const QVariantMap head = readHeader(db, kind, company, header);
    if (head.isEmpty())
        return 0;
    const int debtor = head.value(kind.debtor).toInt();
    const QList<OrderLine> lines = linesOf(db, kind, header);
    PricingOptions options;
    options.mode = PricingMode::Discounts;
    int done = 0;
    for (const OrderLine &stored : lines) {
        // Always the debtor's current list, whatever the line's date.
        const PriceSources found = findPrices(db, debtor, stored.price.code, stored.datum.date(), false);
        OrderLine line = stored;
        line.price = priceLine(stored.price, {}, found, options).line;
        if (!storeLine(db, kind, company, line).id)
            return 0;
        ++done;
        if (progress)
            progress(done, int(lines.size()));
    }
    tx.commit();
    return done;
}

} // namespace orders
