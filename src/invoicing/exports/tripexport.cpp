#include "tripexport.h"

#include <shell/company/companies.h>

#include <platform/db.h>
#include <platform/exportfile.h>
#include <platform/utils/codepage.h>

#include <QSet>
#include <QSqlQuery>

namespace invoicing::exports {

namespace {

QString joined(const QStringList &parts)
{
    return parts.join(QLatin1Char(' '));
}

QString debtorLine(const ExportDebtor &d, int vervaldagen)
{
    const ExportAddress &h = d.home, &s = d.invoice;
    platform::FixedRecord r(380);
    r.number(accountingNumber(d), 7).text(d.rei_naam, 10).text(d.rei_aanhefnaam, 30).blanks(30);
    r.text(joined({h.adr_straat, h.adr_huisnummer, h.adr_toevoeging}), 30).text(h.adr_stad, 30);
    r.number(h.adr_postcode.left(4), 4).text(h.adr_postcode.right(2), 2).text(h.adr_land, 30);
    r.text(h.adr_telefoon, 20).text(h.adr_fax, 20).text(d.rei_aanhefnaam, 30);
    r.text(joined({s.adr_straat, s.adr_huisnummer, s.adr_toevoeging}), 30).text(joined({s.adr_postcode, s.adr_stad}), 30);
    r.blanks(28).text(d.rei_btwnummer, 14).number(0, 11).number(d.rei_bank, 11).number(vervaldagen, 3).number(0, 10);
    return r.text();
}

} // namespace

QString tripMoney(platform::Decimal amount)
{
    const qint64 cents = amount.cents();
    return QString::number(cents / 100).rightJustified(8, QLatin1Char('0')) + u',' +
           QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));
}

TripFiles buildTrip(platform::Db &db, int company, const Selection &selection, int vervaldagen)
{
    TripFiles out;
    const QString zero = tripMoney(platform::Decimal());
    out.journalLines.reserve(selection.rows.size());
    out.written.reserve(selection.rows.size());
    // The debtors in the order of their first row; the set answers "seen already" without
    // walking the list for every row.
    QList<int> invoices, debtors;
    QSet<int> seen;
    int sequence = 0;
    for (const JournalRow &row : selection.rows) {
        const ExportDebtor *d = selection.debtorOf(row);
        if (!d)
            continue;
        if (invoices.isEmpty() || invoices.last() != row.jou_factuur)
            invoices << row.jou_factuur;
        if (!seen.contains(row.jou_debiteur)) {
            seen.insert(row.jou_debiteur);
            debtors << row.jou_debiteur;
        }
        const bool invoiceRow = row.jou_soort.startsWith(QLatin1Char('K'));
        const bool positive = !row.jou_bedrag.isNegative();
        const QString amount = tripMoney(positive ? row.jou_bedrag : -row.jou_bedrag);
        const bool debit = positive == invoiceRow;
        // Twenty characters as the file holds them, so an emoji does not count double.
        QString name = platform::codePageField(d->rei_naam).left(20);
        name.replace(QLatin1Char(','), QLatin1Char(' '));
        platform::FixedRecord r(103);
        r.number(row.jou_grootboek, 6).number(++sequence, 6).blanks(1);
        r.date(row.jou_datum_factuur.date(), QStringLiteral("ddMMyy")).blanks(4);
        r.text(name + QStringLiteral(" - ") + d->rei_kavri, 32).blanks(8);
        r.code(debit ? amount : zero).blanks(1).code(debit ? zero : amount).blanks(11).number(row.jou_factuur, 6);
        out.journalLines << r.text();
        out.written << row.jou_id;
    }
    for (int id : debtors)
        out.debtorLines << debtorLine(selection.debtors.value(id), vervaldagen);
    for (int invoice : invoices) {
        QSqlQuery q = db.exec(
            QStringLiteral("select opd_factuur, opd_factuurdatum, opd_totaal, opd_btw, opd_reiziger from opdrachten"
                           " where opd_factuur = :f and opd_bdr_id = :c order by opd_id"),
            {{QStringLiteral(":f"), invoice}, {QStringLiteral(":c"), company}});
        if (!q.next())
            continue;
        const int rei = q.value(4).toInt();
        QString number;
        if (const auto it = selection.debtors.constFind(rei); it != selection.debtors.constEnd())
            number = accountingNumber(*it);
        else
            number = db.scalar(QStringLiteral("select coalesce(nullif(rei_boekhouding, ''), cast(rei_kavri as varchar(20)))"
                                              " from reizigers where rei_id = :r and rei_bdr_id = :c"),
                               {{QStringLiteral(":r"), rei}, {QStringLiteral(":c"), company}})
                         .toString();
        const platform::Decimal total = platform::Decimal::fromVariant(q.value(2));
        const platform::Decimal vat = platform::Decimal::fromVariant(q.value(3));
        platform::FixedRecord r(160);
        r.number(q.value(0).toLongLong(), 7).code(QStringLiteral("000")).blanks(1).number(number, 6).blanks(1);
        r.date(q.value(1).toDate(), QStringLiteral("ddMMyy")).blanks(1);
        r.code(total.isNegative() ? zero : tripMoney(total)).blanks(1);
        r.code(total.isNegative() ? tripMoney(-total) : zero).blanks(1).code(zero).blanks(1);
        r.code(tripMoney(vat.isNegative() ? -vat : vat)).blanks(1).code(zero).blanks(73).number(vervaldagen, 3);
        out.invoiceLines << r.text();
    }
    return out;
}

TripRun runTrip(platform::Db &db, int company, const QDate &from, const QDate &to, const QString &journalFile,
                const QString &debtorFile, const QString &invoiceFile, bool definitive, const QDateTime &moment)
{
    TripRun run;
    const Selection s = selectJournal(db, company, from, to, JournalOrder::InvoiceThenId);
    const std::optional<shell::CompanyRow> owner = shell::companyById(db, company);
    run.files = buildTrip(db, company, s, owner ? owner->bdr_vervaldagen : 0);
    if (run.files.written.isEmpty()) {
        run.error = kTripNoRows;
        return run;
    }
    run.error = writeExportFiles({{journalFile, run.files.journalLines},
                                  {debtorFile, run.files.debtorLines},
                                  {invoiceFile, run.files.invoiceLines}},
                                 ExistingFile::Overwrite);
    if (!run.error.isEmpty() || !definitive)
        return run;
    run.error = finaliseExported(db, company, run.files.written, kTripPackage, moment);
    run.finalised = run.error.isEmpty();
    return run;
}

} // namespace invoicing::exports
