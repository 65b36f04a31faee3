#include "finalise.h"

#include "invoicestore.h"
#include "journal.h"

#include <shell/company/constants.h>
#include <shell/diagnostics/activitylog.h>

#include <platform/db.h>

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace invoicing {

namespace {

// Holds an open invoice of the company for the transaction: another workstation that makes it
// final, reopens or deletes it waits, and then finds it changed.
bool holdOpen(platform::Db &db, int company, int opd_id)
{
    return db.exec(QStringLiteral("update opdrachten set opd_mut = opd_mut where opd_id = :id and opd_bdr_id = :company"
                                  " and opd_factuur_mut = 1"),
                   {{QStringLiteral(":id"), opd_id}, {QStringLiteral(":company"), company}})
               .numRowsAffected()
           == 1;
}

bool exists(platform::Db &db, int company, int opd_id)
{
    return db.scalar(QStringLiteral("select count(*) from opdrachten where opd_id = :id and opd_bdr_id = :company"),
                     {{QStringLiteral(":id"), opd_id}, {QStringLiteral(":company"), company}})
               .toInt()
           > 0;
}

// The next number: the counter of the invoice's debtor's sub-central when the company numbers
// per sub-central and that sub-central has a row, else the company's. Either is one statement
// that increments and returns, holding the counter's row until the transaction ends.
int takeInvoiceNumber(platform::Db &db, int company, int opd_id, bool perSubcentral)
{
    if (perSubcentral) {
        const QVariant n = db.scalar(QStringLiteral("update subcentrales set sub_faktuurnummer = coalesce(sub_faktuurnummer, 0) + 1"
                                                    " where sub_id = (select rei_subcentrale from reizigers inner join opdrachten"
                                                    " on opd_reiziger = rei_id where opd_id = :id) and sub_bdr_id = :company"
                                                    " returning sub_faktuurnummer"),
                                     {{QStringLiteral(":id"), opd_id}, {QStringLiteral(":company"), company}});
        if (n.isValid())
            return n.toInt();
    }
    return shell::nextNumber(db, company, shell::Counter::Invoice);
}

} // namespace

FinaliseResult finaliseInvoice(platform::Db &db, const FinaliseRequest &r)
{
    FinaliseResult result;
    platform::Transaction tx(db);
    // The counter is taken first and held to the end of the transaction, then the invoice; every
    // writer takes them in that order, so two workstations never wait for each other in a circle.
    // An invoice that is no longer open leaves the update below without a row: the whole
    // transaction, the number with it, is rolled back.
    const bool perSubcentral =
        r.perSubcentral ? *r.perSubcentral
                        : db.scalar(QStringLiteral("select bdr_multi_factuur from bedrijven where bdr_id = :company"),
                                    {{QStringLiteral(":company"), r.company}})
                                  .toInt()
                              == 1;
    result.number = takeInvoiceNumber(db, r.company, r.opd_id, perSubcentral);
    const shell::OwnerServices *lines = r.extraLines.isEmpty() ? nullptr : &lineServices();
    for (const QVariantMap &line : r.extraLines) {
        const shell::OrderLineWrite w = lines->storeOrderLine(db, r.company, line);
        if (w.reg_id == 0) {
            result = {FinaliseResult::Outcome::LineRefused, 0, w.refusal};
            return result;
        }
    }
    // The invoice date may become today; the due date follows it by the debtor's payment term.
    const QString date = QStringLiteral("case when :vandaag = 1 and opd_factuurdatum < :today then :today"
                                        " else opd_factuurdatum end");
    const QString due = db.dialect().addDays(
        date, QStringLiteral("coalesce((select rei_vervaldagen from reizigers where rei_id = opd_reiziger), 0)"));
    if (db.exec(QStringLiteral("update opdrachten set opd_factuur = :number, opd_por_id = :user, opd_order_mut = 0,"
                               " opd_factuur_mut = 0, opd_vervaldatum = %1, opd_factuurdatum = %2"
                               " where opd_id = :id and opd_bdr_id = :company and opd_factuur_mut = 1")
                    .arg(due, date),
                {{QStringLiteral(":number"), result.number},
                 {QStringLiteral(":user"), r.user},
                 {QStringLiteral(":vandaag"), r.dateToToday ? 1 : 0},
                 {QStringLiteral(":today"), QDateTime(r.today, QTime(0, 0))},
                 {QStringLiteral(":id"), r.opd_id},
                 {QStringLiteral(":company"), r.company}})
            .numRowsAffected()
        != 1) {
        result.number = 0;
        result.outcome = exists(db, r.company, r.opd_id) ? FinaliseResult::Outcome::AlreadyFinal
                                                         : FinaliseResult::Outcome::Gone;
        return result;
    }
    db.exec(QStringLiteral("insert into berichten (ber_type, ber_bedrijf, ber_omschrijving, ber_tekst)"
                           " values (:type, :company, 'Facturatie', :text)"),
            {{QStringLiteral(":type"), shell::kBerichtDefinitief},
             {QStringLiteral(":company"), r.company},
             {QStringLiteral(":text"), QStringLiteral("Definitieve factuur aangemaakt met nummer %1").arg(result.number)}});
    writeJournalRows(db, r.company, r.opd_id);
    // Books that do not balance are lost to the book-keeper: rather no invoice, and no number
    // taken, than a row on no account.
    const QString missing = journalWithoutLedger(db, r.opd_id);
    if (!missing.isEmpty())
        return {FinaliseResult::Outcome::NoLedger, 0, missing};
    tx.commit();
    result.outcome = FinaliseResult::Outcome::Final;
    return result;
}

QList<QVariantMap> extraCostLines(platform::Db &db, int company, int opd_id)
{
    const shell::OwnerServices &o = shell::owners();
    const QVariantMap header = readInvoice(db, company, opd_id);
    if (header.isEmpty() || !o.rideExtraCosts)
        return {};
    QList<QVariantMap> lines = invoiceLineRows(db, opd_id);
    // The lines in the order the screen lists them.
    std::stable_sort(lines.begin(), lines.end(), [](const QVariantMap &a, const QVariantMap &b) {
        const int va = a.value(QStringLiteral("reg_volgorde")).toInt(), vb = b.value(QStringLiteral("reg_volgorde")).toInt();
        if (va != vb)
            return va < vb;
        return a.value(QStringLiteral("reg_datum")).toDateTime() > b.value(QStringLiteral("reg_datum")).toDateTime();
    });
    // A cost already on the invoice (the invoice was made final before and reopened, or the
    // ride has two lines) is charged once.
    const auto sameCost = [](const QVariantMap &line, int ride, const shell::RideExtraCost &c) {
        return line.value(QStringLiteral("reg_rit")).toInt() == ride
               && line.value(QStringLiteral("reg_code")).toInt() == c.pko_art_id
               && line.value(QStringLiteral("reg_datum")).toDateTime() == c.pko_datum
               && Decimal::fromVariant(line.value(QStringLiteral("reg_aantal"))) == c.pko_aantal
               && Decimal::fromVariant(line.value(QStringLiteral("reg_eenheidsprijs"))) == c.pko_bedrag_eenheid;
    };
    QList<QVariantMap> added;
    QSet<int> rides;
    const int debtor = header.value(QStringLiteral("opd_reiziger")).toInt();
    for (const QVariantMap &line : std::as_const(lines)) {
        const int ride = line.value(QStringLiteral("reg_rit")).toInt();
        if (ride <= 0 || rides.contains(ride))
            continue;
        rides.insert(ride);
        for (const shell::RideExtraCost &c : o.rideExtraCosts(db, company, ride)) {
            if (std::any_of(lines.cbegin(), lines.cend(), [&](const QVariantMap &l) { return sameCost(l, ride, c); }))
                continue;
            added << QVariantMap{{QStringLiteral("reg_opd_id"), opd_id},
                                 {QStringLiteral("reg_reiziger"), debtor},
                                 {QStringLiteral("reg_bdr_id"), company},
                                 {QStringLiteral("reg_xmltag"), company},
                                 {QStringLiteral("reg_eenheidsprijs"), c.pko_bedrag_eenheid.toVariant()},
                                 {QStringLiteral("reg_datum"), c.pko_datum},
                                 {QStringLiteral("reg_aantal"), c.pko_aantal.toVariant()},
                                 {QStringLiteral("reg_btw_id"), c.pko_btw_id},
                                 {QStringLiteral("reg_btw_perc"), c.pko_btw_perc.toVariant()},
                                 {QStringLiteral("reg_code"), c.pko_art_id},
                                 {QStringLiteral("reg_tekst"), c.pko_tekst},
                                 {QStringLiteral("reg_korting"), c.pko_korting},
                                 {QStringLiteral("reg_rit"), ride}};
        }
    }
    return added;
}

ReopenOutcome reopenInvoice(platform::Db &db, int company, int opd_id)
{
    platform::Transaction tx(db);
    if (db.exec(QStringLiteral("update opdrachten set opd_por_id = 0, opd_factuur = 0, opd_factuur_mut = 1"
                               " where opd_id = :id and opd_bdr_id = :company and opd_factuur_mut = 0"),
                {{QStringLiteral(":id"), opd_id}, {QStringLiteral(":company"), company}})
            .numRowsAffected()
        != 1)
        return ReopenOutcome::NotFinal;
    // Only rows not yet exported go; an export that made one final meanwhile keeps the
    // invoice final.
    db.exec(QStringLiteral("delete from journaalposten where jou_opd_id = :id and jou_definitief = 0"),
            {{QStringLiteral(":id"), opd_id}});
    if (finalJournalRows(db, opd_id) > 0)
        return ReopenOutcome::Exported;
    tx.commit();
    return ReopenOutcome::Reopened;
}

bool applyInvoiceDiscount(platform::Db &db, int company, int opd_id, Decimal percent, QChar decimalSeparator)
{
    const shell::OwnerServices &lines = lineServices();
    platform::Transaction tx(db);
    // Marked first, under the condition that it was not: a second run, here or on another
    // workstation, finds it marked and changes no line twice.
    if (db.exec(QStringLiteral("update opdrachten set opd_korting = 1 where opd_id = :id and opd_bdr_id = :company"
                               " and opd_factuur_mut = 1 and coalesce(opd_korting, 0) = 0"),
                {{QStringLiteral(":id"), opd_id}, {QStringLiteral(":company"), company}})
            .numRowsAffected()
        != 1)
        return false;
    for (const QVariantMap &line : invoiceLineRows(db, opd_id)) {
        if (line.value(QStringLiteral("reg_korting")).toInt() != 1)
            continue;
        const Decimal price = Decimal::fromVariant(line.value(QStringLiteral("reg_eenheidsprijs")));
        const shell::OrderLineWrite w = lines.storeOrderLine(
            db, company,
            {{QStringLiteral("reg_id"), line.value(QStringLiteral("reg_id"))},
             {QStringLiteral("reg_eenheidsprijs"), discountedPrice(price, percent).toVariant()},
             {QStringLiteral("reg_tekst"),
              discountedText(line.value(QStringLiteral("reg_tekst")).toString(), percent, decimalSeparator)}});
        if (w.reg_id == 0)
            return false;
    }
    tx.commit();
    return true;
}

int applyVatExemption(platform::Db &db, int company, int opd_id, const QString &exemptionCode)
{
    const shell::OwnerServices &lines = lineServices();
    platform::Transaction tx(db);
    if (!holdOpen(db, company, opd_id))
        return 0;
    int changed = 0;
    for (const QVariantMap &line : invoiceLineRows(db, opd_id)) {
        const std::optional<Decimal> price =
            exemptedPrice(Decimal::fromVariant(line.value(QStringLiteral("reg_eenheidsprijs"))),
                          Decimal::fromVariant(line.value(QStringLiteral("reg_btw"))),
                          Decimal::fromVariant(line.value(QStringLiteral("reg_aantal"))));
        if (!price)
            continue;
        const shell::OrderLineWrite w = lines.storeOrderLine(db, company,
                                                             {{QStringLiteral("reg_id"), line.value(QStringLiteral("reg_id"))},
                                                              {QStringLiteral("reg_eenheidsprijs"), price->toVariant()},
                                                              {QStringLiteral("reg_btw_perc"), Decimal().toVariant()},
                                                              {QStringLiteral("reg_btw_id"), exemptionCode}});
        if (w.reg_id == 0)
            return 0;
        ++changed;
    }
    tx.commit();
    return changed;
}

bool takeDebtorVatCalculation(platform::Db &db, int company, int opd_id)
{
    return db.exec(QStringLiteral("update opdrachten set opd_vrijstelling = coalesce((select rei_vrijstelling_btw"
                                  " from reizigers where rei_id = opd_reiziger), 0)"
                                  " where opd_id = :id and opd_bdr_id = :company and opd_factuur_mut = 1"),
                   {{QStringLiteral(":id"), opd_id}, {QStringLiteral(":company"), company}})
               .numRowsAffected()
           == 1;
}

} // namespace invoicing
