#include "driverinvoices.h"

#include "orderstore.h"

#include <invoicing/services.h>
#include <personnel/services.h>

#include <platform/db.h>

#include <QSqlQuery>

#include <utility>

namespace orders {

using platform::Decimal;

namespace {

// Writes the header and its lines; nothing stays when a line is refused.
DriverInvoice writeInvoice(platform::Db &db, int company, const QVariantMap &header, int debtor, const QDate &today,
                           const QString &reference, const QList<std::pair<QString, Decimal>> &lines)
{
    platform::Transaction tx(db);
    DriverInvoice made;
    made.order = insertHeader(db, orderKind(), company, 0, header);
    for (const auto &[text, price] : lines) {
        OrderLine line = newLine(orderKind(), made.order, debtor, company, today);
        line.ref_klant = reference;
        line.price.tekst = text;
        line.price.eenheidsprijs = price;
        const LineWrite written = storeLine(db, orderKind(), company, line);
        if (written.id == 0)
            return {0, 0, written.refusal};
        if (made.line == 0)
            made.line = written.id;
    }
    tx.commit();
    return made;
}

// Not an order any more (final) and still to be invoiced.
QVariantMap invoiceHeader(int company, const QDate &today, int payTermDays)
{
    const QDateTime date(today, QTime(0, 0));
    return {{QStringLiteral("opd_datum"), date},
            {QStringLiteral("opd_vervaldatum"), date.addDays(payTermDays)},
            {QStringLiteral("opd_order_mut"), 0},
            {QStringLiteral("opd_factuur_mut"), 1},
            {QStringLiteral("opd_mut"), 1},
            {QStringLiteral("opd_xmltag"), company},
            {QStringLiteral("opd_incasso"), 0}};
}

} // namespace

DriverInvoice writeTripSheetCredit(platform::Db &db, int company, const TripSheetCredit &c, const QDate &today,
                                   int payTermDays)
{
    QVariantMap header = invoiceHeader(company, today, payTermDays);
    header.insert(QVariantMap{{QStringLiteral("opd_ref_klant"), c.lsn_omschrijving},
                   {QStringLiteral("opd_reiziger"), c.chf_crediteur},
                   {QStringLiteral("opd_straat"), c.chf_straat},
                   {QStringLiteral("opd_huisnummer"), c.chf_huisnummer},
                   {QStringLiteral("opd_postcode"), c.chf_postcode},
                   {QStringLiteral("opd_stad"), c.chf_stad},
                   {QStringLiteral("opd_naam"), c.opd_naam.left(40)}});
    return writeInvoice(db, company, header, c.chf_crediteur, today, c.lsn_omschrijving,
                        {{QStringLiteral("Afdracht ritstaat %1").arg(c.lsn_id), c.price}});
}

DriverInvoice invoiceWeekStatement(platform::Db &db, int company, int wksId, const QDate &today, int payTermDays)
{
    platform::Transaction tx(db);
    // Closed first, in the same statement that checks it is open, so two workstations never
    // invoice one statement twice.
    const QVariantMap binds{{QStringLiteral(":id"), wksId}, {QStringLiteral(":c"), company}};
    const QString ofCompany =
        QStringLiteral(" and exists (select 1 from chauffeurs where chf_id = wks_chf_id and chf_bdr_id = :c)");
    if (db.exec(QStringLiteral("update weekstaten set wks_mut_online = 0 where wks_id = :id and wks_mut_online = 1")
                    + ofCompany,
                binds)
            .numRowsAffected()
        != 1)
        return {0, 0, kWeekStatementNotOpen};
    QSqlQuery q = db.exec(QStringLiteral("select wks_chf_id, wks_week, wks_factuurnummer, wks_omz_tot, wks_rek_1_tot,"
                                         " wks_rek_2_tot, wks_rek_3_tot from weekstaten where wks_id = :id"),
                          {{QStringLiteral(":id"), wksId}});
    q.next();
    const int driver = q.value(0).toInt();
    const int week = q.value(1).toInt();
    const int invoiceNumber = q.value(2).toInt();
    const QStringList captions{QStringLiteral("Contant"), QStringLiteral("Rek 1"), QStringLiteral("Rek 2"),
                               QStringLiteral("Uber")};
    QList<std::pair<QString, Decimal>> lines;
    for (int i = 0; i < captions.size(); ++i) {
        const Decimal amount = Decimal::fromVariant(q.value(3 + i));
        if (!amount.isZero())
            lines.append({QStringLiteral("%1 weekstaat week %2").arg(captions[i]).arg(week), amount});
    }
    if (lines.isEmpty())
        return {0, 0, kWeekStatementWithoutTurnover};

    const std::optional<personnel::StaffMember> staff = personnel::staffMember(db, company, driver);
    const std::optional<invoicing::OrderDebtor> debtor =
        staff && staff->chf_crediteur > 0 ? invoicing::orderDebtor(db, company, staff->chf_crediteur) : std::nullopt;
    if (!debtor)
        return {0, 0, kDriverWithoutDebtor};

    QVariantMap header = invoiceHeader(company, today, payTermDays);
    header.insert(QStringLiteral("opd_factuurdatum"), QDateTime(today, QTime(0, 0)));
    header.insert(debtorHeaderValues(orderKind(), *debtor));
    const QString reference = QStringLiteral("Weekstaat %1").arg(week);
    header.insert(QStringLiteral("opd_reiziger"), debtor->rei_id);
    header.insert(QStringLiteral("opd_ref_klant"), reference);
    const DriverInvoice made = writeInvoice(db, company, header, debtor->rei_id, today, reference, lines);
    if (made.order == 0)
        return made;
    if (invoiceNumber == 0)
        db.exec(QStringLiteral("update weekstaten set wks_factuurnummer = (select opd_opdracht from opdrachten"
                               " where opd_id = :order) where wks_id = :id"),
                {{QStringLiteral(":order"), made.order}, {QStringLiteral(":id"), wksId}});
    tx.commit();
    return made;
}

} // namespace orders
