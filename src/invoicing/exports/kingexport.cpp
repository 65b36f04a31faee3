#include "kingexport.h"

#include <platform/exportfile.h>

namespace invoicing::exports {

namespace {

QString amount(platform::Decimal value)
{
    return platform::formatAmount(value, 2, QLatin1Char('.'));
}

QString quoted(const QStringList &fields)
{
    return platform::csvLine(fields, QLatin1Char(','), true);
}

QString masterRecord(const ExportDebtor &d, const QDateTime &birth)
{
    const ExportAddress &a = d.invoice;
    platform::FixedRecord r(150);
    r.number(accountingNumber(d), 8).text(d.rei_aanhefnaam, 30).text(d.rei_naam, 30).text(a.adr_straat, 20);
    r.text(a.adr_stad, 20).text(a.adr_huisnummer, 7).text(a.adr_postcode, 7).text(a.adr_telefoon, 20);
    r.code(birth.isValid() ? birth.date().toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("30121899"));
    return r.text();
}

} // namespace

KingFiles buildKing(const Selection &selection, const KingOptions &o)
{
    KingFiles out;
    out.journalLines.reserve(selection.rows.size() + 2);
    out.written.reserve(selection.rows.size());
    out.journalLines << QStringLiteral(",,-1");
    const QString boekDatum = o.boekDatum.toString(QStringLiteral("ddMMyyyy"));
    const ExportDebtor none;
    int lineNumber = 0;
    for (const JournalRow &row : selection.rows) {
        const bool invoiceRow = row.jou_soort == QLatin1String("K");
        const ExportDebtor *found = selection.debtorOf(row);
        const ExportDebtor &d = found ? *found : none;
        if (invoiceRow) {
            lineNumber = 0;
            out.masterLines << masterRecord(d, d.birthDate);
        } else {
            ++lineNumber;
        }
        const QString invoice = QString::number(row.jou_factuur);
        const bool positive = !row.jou_bedrag.isNegative();
        out.journalLines << quoted({
            platform::fixedText(o.dagboekCode, 10),
            platform::fixedText(invoiceRow ? d.rei_kavri : row.jou_grootboek.trimmed(), 8),
            invoice.left(6) + u'.' + QString::number(lineNumber).rightJustified(3, QLatin1Char('0')),
            platform::fixedText(QStringLiteral("Factuur ") + invoice, 40),
            invoiceRow ? platform::fixedText(invoice, 10) : QString(10, u' '),
            row.jou_datum_verval.date().toString(QStringLiteral("ddMMyyyy")),
            platform::fixedRightText(amount(row.jou_bedrag), 12),
            (positive == invoiceRow) ? QStringLiteral("D") : QStringLiteral("C"),
            invoiceRow ? platform::fixedText(o.btwRekening.trimmed(), 8) : QString(8, u' '),
            invoiceRow ? platform::fixedRightText(amount(platform::Decimal()), 12) : QString(12, u' '),
            QStringLiteral("0"),
            boekDatum,
        });
        out.written << row.jou_id;
    }
    out.journalLines << QString::number(selection.rows.size());
    return out;
}

KingRun runKing(platform::Db &db, int company, const QDate &from, const QDate &to, const KingOptions &options,
                const QString &journalFile, const QString &masterFile, bool definitive, const QDateTime &moment)
{
    KingRun run;
    const Selection s = selectJournal(db, company, from, to, JournalOrder::InvoiceThenCompany);
    run.files = buildKing(s, options);
    run.error = writeExportFiles({{journalFile, run.files.journalLines}, {masterFile, run.files.masterLines}},
                                 ExistingFile::Overwrite);
    if (!run.error.isEmpty() || !definitive)
        return run;
    run.error = finaliseExported(db, company, run.files.written, kKingPackage, moment);
    run.finalised = run.error.isEmpty();
    return run;
}

} // namespace invoicing::exports
