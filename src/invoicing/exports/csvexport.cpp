#include "csvexport.h"

#include <platform/db.h>
#include <platform/exportfile.h>

#include <QSet>
#include <QSqlQuery>

namespace invoicing::exports {

namespace {

enum class Kind { Text, Integer, Amount, Date };
struct Column {
    const char *name;
    Kind kind;
};
constexpr Column kColumns[] = {
    {"Soort", Kind::Text},          {"Relatiecode", Kind::Text},   {"Debiteurnummer", Kind::Integer},
    {"Grootboeknummer", Kind::Text}, {"Factuurnummer", Kind::Integer}, {"Factuurdatum", Kind::Date},
    {"Vervaldatum", Kind::Date},     {"BTWcode", Kind::Text},       {"Bedrag", Kind::Amount},
    {"BTWPercentage", Kind::Amount}, {"BTWOmschrijving", Kind::Text}, {"Referentie", Kind::Text},
    {"Wagen", Kind::Integer},        {"Ritnummer", Kind::Integer},
};

QString query(int model)
{
    QString sql = QStringLiteral(
        "select coalesce(jou_soort, 'O'),"
        " case when length(rei_boekhouding) > 0 then rei_boekhouding else cast(coalesce(rei_kavri, 0) as varchar(20)) end,"
        " rei_kavri, coalesce(jou_grootboek, ''), coalesce(jou_factuur, 0), jou_datum_factuur, jou_datum_verval,"
        " coalesce(jou_btw_code, ''), coalesce(jou_bedrag, 0), coalesce(btw_perc, 0), coalesce(btw_omschrijving, ''),"
        " coalesce(opd_ref_klant, ''), jou_id");
    if (model == 3)
        sql += QStringLiteral(", coalesce(wag_kavri, 0), coalesce(pla_id, 0)");
    sql += QStringLiteral(" from journaalposten left join btw on btw_id = jou_btw_code"
                          " inner join opdrachten on opd_id = jou_opd_id");
    if (model == 1) {
        sql += QStringLiteral(" inner join reizigers on rei_id = opd_reiziger inner join adressen on adr_id = rei_secundair");
    } else {
        sql += QStringLiteral(" left join opdrachtregels on reg_id = jou_opd_reg_id");
        if (model == 3)
            sql += QStringLiteral(" left join planning on pla_id = reg_rit left join ritstaten on lsn_id = pla_wagen"
                                  " left join wagens on wag_id = lsn_wag_id");
        sql += QStringLiteral(" left join reizigers on rei_id = opd_reiziger left join adressen on adr_id = rei_secundair");
    }
    sql += QStringLiteral(" where jou_datum_factuur >= :from and jou_datum_factuur < :past and jou_bdr_id = :company"
                          " and jou_definitief = 0 order by jou_factuur, jou_soort, jou_id");
    return sql;
}

// A value as the file writes it; one that holds the separator, a quote or a line break is
// quoted, so it cannot shift the columns after it.
QString field(const QString &value, const QString &separator)
{
    const bool quote = value.contains(separator) || value.contains(u'"') || value.contains(u'\n') ||
                       value.contains(u'\r');
    return platform::csvField(value, separator.isEmpty() ? QLatin1Char(',') : separator.at(0), quote);
}

} // namespace

CsvFile buildCsv(platform::Db &db, int company, const QDate &from, const QDate &to, const CsvOptions &options)
{
    const int columns = options.model == 3 ? 14 : 12;
    const QString &sep = options.separator;
    const QSet<QString> excluded(options.exclusions.cbegin(), options.exclusions.cend());
    CsvFile out;
    if (options.columnNames) {
        QString header = QStringLiteral("Regel");
        for (int c = 0; c < columns; ++c)
            header += sep + QLatin1String(kColumns[c].name);
        out.lines << header;
    }
    QSqlQuery q = db.read(query(options.model), {{QStringLiteral(":company"), company},
                                                 {QStringLiteral(":from"), QDateTime(from, QTime(0, 0))},
                                                 {QStringLiteral(":past"), QDateTime(to.addDays(1), QTime(0, 0))}});
    int lineNumber = 0;
    bool first = true;
    qint64 previousInvoice = 0;
    while (q.next()) {
        const qint64 invoice = q.value(4).toLongLong();
        if (!first && invoice != previousInvoice)
            lineNumber = 0;
        first = false;
        previousInvoice = invoice;
        const int jouId = q.value(12).toInt();
        if (excluded.contains(q.value(3).toString())) {
            out.excluded << jouId;
            continue;
        }
        QString line = QString::number(lineNumber);
        for (int c = 0; c < columns; ++c) {
            const int i = c < 12 ? c : c + 1;   // the key sits between the two parts
            const QVariant v = q.value(i);
            QString text;
            switch (kColumns[c].kind) {
            case Kind::Text: text = v.toString(); break;
            case Kind::Integer: text = v.isNull() ? QString() : QString::number(v.toLongLong()); break;
            case Kind::Amount:
                text = platform::formatAmount(platform::Decimal::fromVariant(v), 2, QLatin1Char('.'));
                break;
            case Kind::Date: text = formatDelphiDate(v.toDateTime(), options.dateFormat); break;
            }
            line += sep + field(text, sep);
        }
        out.lines << line;
        out.written << jouId;
        ++lineNumber;
    }
    return out;
}

CsvRun runCsv(platform::Db &db, int company, const QDate &from, const QDate &to, const CsvOptions &options,
              const QString &path, bool definitive, const QDateTime &moment)
{
    CsvRun run;
    run.file = buildCsv(db, company, from, to, options);
    run.error = writeExportFiles({{path, run.file.lines}}, ExistingFile::Overwrite);
    if (!run.error.isEmpty() || !definitive)
        return run;
    run.error = finaliseExported(db, company, run.file.written + run.file.excluded, kCsvPackage, moment);
    run.finalised = run.error.isEmpty();
    return run;
}

} // namespace invoicing::exports
