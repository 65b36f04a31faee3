#include "invoiceprocedures.h"

#include "invoicestore.h"
#include "journal.h"

#include <platform/db.h>
#include <platform/procedures.h>

#include <mutex>

namespace invoicing {

namespace {

using platform::Decimal;

// A new open invoice from a header: never numbered, printed, sent, paid or made final by
// anyone; what the lines bring is added by writing them.
QVariantMap freshHeader(QVariantMap values)
{
    const QVariantMap fresh{{QStringLiteral("opd_order_mut"), 0},   {QStringLiteral("opd_factuur_mut"), 1},
                            {QStringLiteral("opd_factuur"), 0},     {QStringLiteral("opd_afdruk"), 0},
                            {QStringLiteral("opd_email"), 0},       {QStringLiteral("opd_digitaal"), 0},
                            {QStringLiteral("opd_por_id"), 0},      {QStringLiteral("opd_betaald"), Decimal().toVariant()},
                            {QStringLiteral("opd_betaald_datum"), QVariant()},
                            {QStringLiteral("opd_netto"), Decimal().toVariant()},
                            {QStringLiteral("opd_btw"), Decimal().toVariant()},
                            {QStringLiteral("opd_totaal"), Decimal().toVariant()},
                            {QStringLiteral("opd_info"), QString()}, {QStringLiteral("opd_mut"), 1}};
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// Writes the lines again under another header, each through the order lines' writer (which
// computes its amounts and the header's totals); `negate` takes them back. False when one
// was refused.
bool copyLines(platform::Db &db, int company, const QList<QVariantMap> &lines, int header, bool negate)
{
    const shell::OwnerServices &o = lineServices();
    for (QVariantMap line : lines) {
        line.remove(QStringLiteral("reg_id"));
        line.insert(QStringLiteral("reg_opd_id"), header);
        // A ride stays charged by the one line made from it; the copy (or credit) only names it.
        line.insert(QStringLiteral("reg_automaat"), 0);
        if (negate)
            line.insert(QStringLiteral("reg_aantal"),
                        (-Decimal::fromVariant(line.value(QStringLiteral("reg_aantal")))).toVariant());
        if (o.storeOrderLine(db, company, line).reg_id == 0)
            return false;
    }
    return true;
}

int argument(const QVariantMap &args, const char *name) { return args.value(QLatin1String(name)).toInt(); }

} // namespace

int creditInvoice(platform::Db &db, int company, int opd_id, const QDate &today)
{
    platform::Transaction tx(db);
    const QVariantMap header = readInvoice(db, company, opd_id);
    if (header.isEmpty() || header.value(QStringLiteral("opd_factuur_mut")).toInt() != 0)
        return 0;
    QVariantMap values = freshHeader(header);
    const QDateTime day(today, QTime(0, 0));
    values.insert(QStringLiteral("opd_datum"), day);
    values.insert(QStringLiteral("opd_factuurdatum"), day);
    values.insert(QStringLiteral("opd_vervaldatum"), day);
    // The credit note names the invoice it takes back.
    values.insert(QStringLiteral("opd_credit_factuur"), header.value(QStringLiteral("opd_factuur")));
    const int credit = insertInvoice(db, company, values);
    if (!copyLines(db, company, invoiceLineRows(db, opd_id), credit, true))
        return 0;
    tx.commit();
    return credit;
}

int copyInvoice(platform::Db &db, int company, int opd_id)
{
    platform::Transaction tx(db);
    const QVariantMap header = readInvoice(db, company, opd_id);
    if (header.isEmpty())
        return 0;
    QVariantMap values = freshHeader(header);
    values.insert(QStringLiteral("opd_credit_factuur"), 0);   // a copy credits nothing
    const int copy = insertInvoice(db, company, values);
    if (!copyLines(db, company, invoiceLineRows(db, opd_id), copy, false))
        return 0;
    tx.commit();
    return copy;
}

int splitInvoice(platform::Db &db, int company, int opd_id)
{
    const shell::OwnerServices &o = lineServices();
    platform::Transaction tx(db);
    const QVariantMap header = readInvoice(db, company, opd_id);
    if (header.isEmpty() || header.value(QStringLiteral("opd_factuur_mut")).toInt() != 1)
        return 0;
    QList<int> travellers;
    QHash<int, QList<int>> linesOf;
    for (const QVariantMap &line : invoiceLineRows(db, opd_id)) {
        const int traveller = line.value(QStringLiteral("reg_reiziger")).toInt();
        if (!linesOf.contains(traveller))
            travellers << traveller;
        linesOf[traveller] << line.value(QStringLiteral("reg_id")).toInt();
    }
    int made = 0;
    for (qsizetype i = 1; i < travellers.size(); ++i) {
        const int part = insertInvoice(db, company, freshHeader(header));
        if (!o.moveOrderLines(db, company, opd_id, part, linesOf.value(travellers[i])))
            return 0;
        ++made;
    }
    tx.commit();
    return made;
}

void registerInvoiceProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerProcedure(QStringLiteral("PROC_JOURNAAL"), [](platform::Db &db, const QVariantMap &a) {
            writeJournal(db, argument(a, "bedrijf"), argument(a, "id"));
            return QVariant(true);
        });
        platform::registerProcedure(QStringLiteral("PROC_CREDIT"), [](platform::Db &db, const QVariantMap &a) {
            return QVariant(creditInvoice(db, argument(a, "bedrijf"), argument(a, "id"), QDate::currentDate()));
        });
        platform::registerProcedure(QStringLiteral("PROC_KOPIE_FACTUUR"), [](platform::Db &db, const QVariantMap &a) {
            return QVariant(copyInvoice(db, argument(a, "bedrijf"), argument(a, "id")));
        });
        platform::registerProcedure(QStringLiteral("FactuurSplitsen"), [](platform::Db &db, const QVariantMap &a) {
            return QVariant(splitInvoice(db, argument(a, "bedrijf"), argument(a, "id")));
        });
        platform::registerProcedure(QStringLiteral("PROC_VERZAMEL_GROOTBOEKEN"), [](platform::Db &db, const QVariantMap &a) {
            return QVariant(collectJournal(db, argument(a, "bedrijf"), argument(a, "id")));
        });
    });
}

} // namespace invoicing
