#include "exactexport.h"

#include <platform/exportfile.h>

namespace invoicing::exports {

namespace {

// The fields of one comma-separated record: quoted fields between double quotes (a quote in
// the value doubled, so it cannot end the field early), empty fields as nothing or "". The line
// is written as the fields come: a month's export builds hundreds of thousands of them.
class Record {
public:
    Record() { m_line.reserve(256); }
    Record &q(const QString &value) { return u(platform::csvField(value, QLatin1Char(','), true)); }
    Record &u(const QString &value)
    {
        separate();
        m_line += value;
        return *this;
    }
    Record &emptyQuoted(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            u(QStringLiteral("\"\""));
        return *this;
    }
    Record &empty(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            separate();
        return *this;
    }
    QString line() const { return m_line; }

private:
    void separate()
    {
        if (m_fields++ > 0)
            m_line += QLatin1Char(',');
    }

    QString m_line;
    int m_fields = 0;
};

struct RowFailure {
    QString message;
};

QString fullName(const ExportDebtor &d)
{
    if (!d.rei_bedrijfsnaam.isEmpty())
        return d.rei_bedrijfsnaam;
    QString n = d.rei_voornaam + u' ';
    if (!d.rei_tussenvoegsel.isEmpty())
        n += d.rei_tussenvoegsel + u' ';
    return n + d.rei_naam;
}

struct Values {
    QString D, F, N, A, yy, date, due;
};

class Builder {
public:
    explicit Builder(const ExactOptions &o) : m_o(o) {}

    Values values(const JournalRow &row, const ExportDebtor &d) const
    {
        Values v;
        v.D = accountingNumber(d);
        if (checkLengths() && v.D.size() > 6)
            throw RowFailure{QStringLiteral("Debiteurnummer te groot voor export")};
        v.F = QString::number(row.jou_factuur);
        if (checkLengths() && v.F.size() > 8)
            throw RowFailure{QStringLiteral("Factuurnummer te groot voor export")};
        v.N = m_o.variant == ExactVariant::Bdo ? fullName(d) : fullName(d).left(50);
        v.A = exactAmount(row.jou_bedrag);
        v.yy = row.jou_datum_factuur.date().toString(QStringLiteral("yy"));
        v.date = date(row.jou_datum_factuur);
        v.due = date(row.jou_datum_verval);
        return v;
    }

    QString debtorRecord(const ExportDebtor &d, const Values &v) const
    {
        const ExportAddress &a = d.invoice;
        const bool bdo = m_o.variant == ExactVariant::Bdo;
        Record r;
        r.u(v.D).q(v.N).q(a.adr_straat.left(30) + u' ' + a.adr_huisnummer);
        if (bdo)
            r.q(d.rei_aanhefnaam.left(30));
        else
            r.emptyQuoted();
        r.q(a.adr_postcode).q(a.adr_stad).q(a.adr_land.left(3)).q(d.rei_naam.left(6)).q(QStringLiteral("EUR"));
        r.u(a.adr_telefoon).u(a.adr_fax);
        if (bdo) {
            r.emptyQuoted(3);
        } else {
            r.q(d.rei_aanhefnaam.left(30));
            switch (d.re_geslacht) {
            case 0: r.q(QStringLiteral("O")).emptyQuoted(); break;
            case 1: r.q(QStringLiteral("M")).q(QStringLiteral("DHR")); break;
            case 2: r.q(QStringLiteral("V")).q(QStringLiteral("MEV")); break;
            default: r.emptyQuoted(2); break;
            }
        }
        r.emptyQuoted(3).empty().emptyQuoted().empty(2).emptyQuoted().empty();   // 15-23
        r.u(m_o.dagboek);                                                         // 24
        r.emptyQuoted(2).empty(2).emptyQuoted(7).empty(2).emptyQuoted(2).empty(11).emptyQuoted(2).empty();
        return r.line();
    }

    QString header(const ExportDebtor &d, const Values &v) const
    {
        Record r;
        r.u(QStringLiteral("0")).q(QStringLiteral("V")).u(m_o.dagboek).q(m_o.periode).u(v.yy).u(v.F);
        r.q(d.rei_aanhefnaam.left(25)).u(v.date).emptyQuoted().u(v.D).emptyQuoted(2).u(v.A);
        r.q(QStringLiteral("N")).q(QStringLiteral("EUR")).u(QStringLiteral("0.0")).emptyQuoted().u(v.due);
        r.empty(4).emptyQuoted().empty(7).emptyQuoted().empty(8);                 // 19-39
        if (m_o.variant != ExactVariant::Exact)
            r.empty();                                                            // Globe 40, BDO 40
        return r.line();
    }

    QString booking(int lineNumber, const JournalRow &row, const ExportDebtor &d, const Values &v) const
    {
        Record r;
        r.u(QString::number(lineNumber).left(3)).q(QStringLiteral("V")).u(m_o.dagboek).u(m_o.periode).u(v.yy).u(v.F);
        r.q(d.rei_aanhefnaam.left(25)).u(v.date).u(row.jou_grootboek.left(9)).u(v.D).empty().u(v.F).u(v.A);
        r.q(QStringLiteral("N")).q(QStringLiteral("EUR")).empty(5).q(row.jou_btw_code);
        r.empty(5).emptyQuoted(2).empty(3).emptyQuoted().empty(8);                // 22-40
        if (m_o.variant == ExactVariant::Globe)
            r.empty();
        return r.line();
    }

private:
    bool checkLengths() const { return m_o.variant == ExactVariant::Bdo || !m_o.noLengthCheck; }
    QString date(const QDateTime &value) const
    {
        if (!value.isValid())
            return {};
        const bool longDates = m_o.longDates && m_o.variant != ExactVariant::Bdo;
        return value.date().toString(longDates ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy"));
    }

    const ExactOptions &m_o;
};

} // namespace

QString exactAmount(platform::Decimal amount)
{
    return platform::formatAmount(amount, 2, QLatin1Char('.')).rightJustified(8, QLatin1Char(' '));
}

QString exactPackage(ExactVariant variant)
{
    switch (variant) {
    case ExactVariant::Globe: return QStringLiteral("Exact Globe");
    case ExactVariant::Bdo: return QStringLiteral("BDO");
    case ExactVariant::Exact: break;
    }
    return QStringLiteral("Exact Win");
}

ExactFiles buildExact(const Selection &selection, const ExactOptions &options)
{
    const Builder b(options);
    const ExportDebtor none;
    ExactFiles out;
    // At most one line of each list per row: reserved once, so the lists are not copied as they
    // grow.
    const qsizetype rows = selection.rows.size();
    out.debtorLines.reserve(rows);
    out.bookingLines.reserve(rows);
    out.report.reserve(rows);
    out.written.reserve(rows);
    bool skip = true;
    int lineNumber = 0;
    for (const JournalRow &row : selection.rows) {
        const ExportDebtor *found = selection.debtorOf(row);
        const ExportDebtor &d = found ? *found : none;
        const QString F = QString::number(row.jou_factuur);
        if (row.jou_soort == QLatin1String("K")) {
            lineNumber = 0;
            skip = true;
            try {
                const Values v = b.values(row, d);
                out.debtorLines << b.debtorRecord(d, v);
                out.bookingLines << b.header(d, v);
                skip = false;
                out.report << F + u';' + row.jou_grootboek + u';' + v.A;
                out.written << row.jou_id;
            } catch (const RowFailure &f) {
                out.skipped << QStringLiteral("Factuur nr. %1 niet geëxporteerd. %2").arg(F, f.message);
            }
        } else if (!skip) {
            ++lineNumber;
            try {
                const Values v = b.values(row, d);
                out.bookingLines << b.booking(lineNumber, row, d, v);
                out.report << QStringLiteral("-1;") + row.jou_grootboek + u';' + v.A;
                out.written << row.jou_id;
            } catch (const RowFailure &f) {
                out.skipped << QStringLiteral("Factuur nr. %1, regel %2 niet geëxporteerd. %3")
                                   .arg(F, QString::number(lineNumber), f.message);
            }
        }
    }
    return out;
}

ExactRun runExact(platform::Db &db, int company, const QDate &from, const QDate &to, const ExactOptions &options,
                  const QString &debtorFile, const QString &bookingFile, ExistingFile existing, bool definitive,
                  const QDateTime &moment)
{
    ExactRun run;
    if (existing == ExistingFile::Abort) {
        run.error = existingFileRefusal({debtorFile, bookingFile}, {kExactDebtorFileExists, kExactBookingFileExists});
        if (!run.error.isEmpty())
            return run;
    }
    const Selection s = selectJournal(db, company, from, to, JournalOrder::InvoiceThenId);
    run.selected = int(s.rows.size());
    run.files = buildExact(s, options);
    run.error = writeExportFiles({{debtorFile, run.files.debtorLines}, {bookingFile, run.files.bookingLines}}, existing,
                                 {kExactDebtorFileExists, kExactBookingFileExists});
    run.written = run.error.isEmpty();
    if (!run.written || !definitive)
        return run;
    run.error = finaliseExported(db, company, run.files.written, exactPackage(options.variant), moment);
    run.finalised = run.error.isEmpty();
    return run;
}

} // namespace invoicing::exports
