#include "afasexport.h"

#include <platform/db.h>
#include <platform/exportfile.h>

#include <QSet>
#include <QSqlQuery>

namespace invoicing::exports {

namespace {

QHash<QString, QString> ledgerNames(platform::Db &db, int company)
{
    QHash<QString, QString> names;
    QSqlQuery q = db.read(QStringLiteral("select gro_grootboek, gro_omschrijving from grootboeken where gro_bdr_id = :c"
                                         " order by gro_id desc"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        names.insert(q.value(0).toString(), q.value(1).toString());
    return names;
}

} // namespace

QString afasDebtorRecord(const ExportDebtor &d)
{
    const ExportAddress &a = d.invoice;
    platform::FixedRecord r(543);
    r.number(4, 2).number(accountingNumber(d), 16).number(4, 3).text(d.rei_aanhefnaam, 30).blanks(98);
    r.text(a.adr_straat, 30).text(a.adr_huisnummer, 5).blanks(103);
    r.text(a.adr_postcode.left(4) + a.adr_postcode.mid(5, 2), 6).blanks(122).text(a.adr_stad, 20).blanks(108);
    return r.text();
}

AfasFiles buildAfas(platform::Db &db, int company, const Selection &selection, QChar decimalSeparator)
{
    const QHash<QString, QString> ledgers = ledgerNames(db, company);
    AfasFiles out;
    out.journalLines.reserve(selection.rows.size());
    out.written.reserve(selection.rows.size());
    // The debtors in the order of their first invoice; the set answers "seen already" without
    // walking the list for every row.
    QList<int> debtors;
    QSet<int> seen;
    for (const JournalRow &row : selection.rows) {
        const bool invoiceRow = row.jou_soort == QLatin1String("K");
        const bool negative = row.jou_bedrag.isNegative();
        const platform::Decimal amount = negative ? -row.jou_bedrag : row.jou_bedrag;
        const QStringList fields{
            invoiceRow ? QString::number(row.jou_debiteur_kavri) : row.jou_grootboek,
            row.jou_datum_factuur.date().toString(QStringLiteral("ddMMyy")),
            QString::number(row.jou_factuur),
            (negative == invoiceRow) ? QStringLiteral("C") : QStringLiteral("D"),
            platform::formatAmount(amount, 2, decimalSeparator),
            row.jou_btw_code,
            ledgers.value(row.jou_grootboek),
        };
        out.journalLines << platform::csvLine(fields, QLatin1Char(';'), true);
        out.written << row.jou_id;
        if (invoiceRow && !seen.contains(row.jou_debiteur)) {
            seen.insert(row.jou_debiteur);
            debtors << row.jou_debiteur;
        }
    }
    for (int id : debtors)
        if (const auto it = selection.debtors.constFind(id); it != selection.debtors.constEnd())
            out.debtorLines << afasDebtorRecord(*it);
    return out;
}

AfasRun runAfas(platform::Db &db, int company, const QDate &from, const QDate &to, const QString &journalFile,
                const QString &debtorFile, bool definitive, const QDateTime &moment, QChar decimalSeparator)
{
    AfasRun run;
    const Selection s = selectJournal(db, company, from, to, JournalOrder::InvoiceThenId);
    if (s.rows.isEmpty()) {
        run.error = kNoRowsFound;
        return run;
    }
    run.files = buildAfas(db, company, s, decimalSeparator);
    QList<ExportFileSpec> files{{journalFile, run.files.journalLines}};
    if (!run.files.debtorLines.isEmpty())
        files << ExportFileSpec{debtorFile, run.files.debtorLines};
    run.error = writeExportFiles(files, ExistingFile::Overwrite);
    if (!run.error.isEmpty() || !definitive)
        return run;
    run.error = finaliseExported(db, company, run.files.written, kAfasPackage, moment);
    run.finalised = run.error.isEmpty();
    return run;
}

} // namespace invoicing::exports
