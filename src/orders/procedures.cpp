// The database procedures of orders and quotes, written once here so that they run the same on
// every engine. The db layer runs each inside a transaction.
#include "procedures.h"

#include "lines/linestore.h"
#include "processing/driverinvoices.h"
#include "processing/orderstore.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>
#include <platform/rowwriter.h>

#include <mutex>

namespace orders {

namespace {

// The columns a copy starts afresh: it is a new, open document that was never printed, sent,
// invoiced or paid.
QVariantMap freshStates(const DocumentKind &kind)
{
    if (kind.isOrder())
        return {{QStringLiteral("opd_order_mut"), 1}, {QStringLiteral("opd_factuur_mut"), 1},
                {QStringLiteral("opd_factuur"), 0},   {QStringLiteral("opd_afdruk"), 0},
                {QStringLiteral("opd_email"), 0},     {QStringLiteral("opd_digitaal"), 0},
                {QStringLiteral("opd_por_id"), 0},    {QStringLiteral("opd_betaald"), 0},
                {QStringLiteral("opd_betaald_datum"), QVariant()}, {QStringLiteral("opd_mut"), 1},
                {QStringLiteral("opd_status"), 0}};
    return {{QStringLiteral("off_mut"), 1}, {QStringLiteral("off_email"), 0}, {QStringLiteral("off_afdruk"), 0},
            {QStringLiteral("off_digitaal"), 0}, {QStringLiteral("off_aanmaak"), QDateTime::currentDateTime()}};
}

QVariant copyDocument(platform::Db &db, const DocumentKind &kind, const QVariantMap &args)
{
    const int id = args.value(QStringLiteral("id")).toInt();
    const int company = args.value(QStringLiteral("bedrijf")).toInt();
    QVariantMap values = readHeader(db, kind, company, id);
    if (values.isEmpty())
        return 0;
    const QVariantMap fresh = freshStates(kind);
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
        values.insert(it.key(), it.value());
    const int user = kind.isOrder() ? 0 : values.value(QStringLiteral("off_gebruiker")).toInt();
    const int copy = insertHeader(db, kind, company, user, values);
    for (OrderLine line : linesOf(db, kind, id)) {
        line.id = 0;
        line.header = copy;
        // A ride stays charged by the one line made from it; the copy only names the ride.
        line.automaat = 0;
        storeLine(db, kind, company, line);
    }
    return copy;
}

} // namespace

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerProcedure(QStringLiteral("PROC_KOPIE_ORDER"), [](platform::Db &db, const QVariantMap &a) {
            return copyDocument(db, orderKind(), a);
        });
        platform::registerProcedure(QStringLiteral("PROC_KOPIE_OFFERTE"), [](platform::Db &db, const QVariantMap &a) {
            return copyDocument(db, quoteKind(), a);
        });
        platform::registerProcedure(QStringLiteral("InvoegenWeekStaatOrder"), [](platform::Db &db, const QVariantMap &a) {
            const DriverInvoice made =
                invoiceWeekStatement(db, a.value(QStringLiteral("bedrijf")).toInt(), a.value(QStringLiteral("wks_id")).toInt(),
                                     QDate::currentDate(), shell::session().facVervaldagen);
            return QVariant(QVariantMap{{QStringLiteral("opd_id"), made.order}, {QStringLiteral("refusal"), made.refusal}});
        });
    });
}

} // namespace orders
