#include "fuel.h"

#include <platform/db.h>
#include <platform/exportfile.h>
#include <platform/rowwriter.h>
#include <platform/workbook.h>

#include <functional>

namespace fleet {

using platform::Decimal;

QVariantMap newFillUp(platform::Db &db, int company, int wagId, const QDate &today)
{
    const QVariant highest = db.scalar(QStringLiteral("select max(bra_odometer_huidig) from brandstof where bra_wag_id = :w"
                                                      " and bra_bdr_id = :c"),
                                       {{QStringLiteral(":w"), wagId}, {QStringLiteral(":c"), company}});
    return {{QStringLiteral("bra_bdr_id"), company},
            {QStringLiteral("bra_datum"), QDateTime(today, QTime(0, 0))},
            {QStringLiteral("bra_afrekening"), 0},
            {QStringLiteral("bra_wag_id"), wagId},
            {QStringLiteral("bra_odometer_vorig"), Decimal::fromVariant(highest).toVariant()}};
}

namespace {

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// "45,67" litres: the comma is the decimal separator.
std::optional<Decimal> litres(const QString &text)
{
    return Decimal::parse(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
}

// "123,456" kilometres: the comma groups thousands.
std::optional<Decimal> kilometres(const QString &text)
{
    return Decimal::parse(QString(text).remove(QLatin1Char(',')).trimmed());
}

std::optional<QDate> sheetDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "dd-MM-yyyy", "d-M-yyyy", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt.date();
    }
    return std::nullopt;
}

std::optional<QTime> sheetTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "1899-12-30 HH:mm:ss", "HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt.time();
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

} // namespace

FuelImport readFuelSheet(const platform::Worksheet &sheet)
{
    FuelImport out;
    const auto column = [&sheet](const char *name) {
        for (int i = 0; i < sheet.columns.size(); ++i)
            if (sheet.columns[i].trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int vtg = column("Vtg"), chf = column("Chf"), volume = column("Volume"), km = column("Km stand"),
              previous = column("Vorige km"), datum = column("Datum"), tijd = column("Tijd");
    if (vtg < 0 || chf < 0 || volume < 0 || km < 0 || previous < 0 || datum < 0 || tijd < 0) {
        out.refusal = QStringLiteral("Regel 1: het werkblad mist een van de kolommen Vtg, Chf, Volume, Km stand, Vorige km, Datum en Tijd");
        return out;
    }
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QStringList &cells = sheet.rows[r];
        const auto cell = [&cells](int i) { return cells.value(i).trimmed(); };
        if (cell(vtg).isEmpty() || cell(chf).isEmpty())
            continue;
        FuelImportRow row;
        row.line = r + 2;
        const auto refuse = [&](const QString &what) {
            out.rows.clear();
            out.refusal = QStringLiteral("Regel %1: %2").arg(row.line).arg(what);
        };
        const std::optional<int> vehicle = wholeNumber(cell(vtg)), driver = wholeNumber(cell(chf));
        if (!vehicle || !driver)
            return refuse(QStringLiteral("wagen- of chauffeurnummer is geen getal")), out;
        const std::optional<Decimal> l = litres(cell(volume)), o = kilometres(cell(km)), p = kilometres(cell(previous));
        if (!l || !o || !p)
            return refuse(QStringLiteral("volume of kilometerstand is geen getal")), out;
        const std::optional<QDate> d = sheetDate(cell(datum));
        const std::optional<QTime> t = sheetTime(cell(tijd));
        if (!d || !t)
            return refuse(QStringLiteral("ongeldige datum of tijd")), out;
        row.vtg = *vehicle;
        row.chf = *driver;
        row.liters = *l;
        row.odometer = *o;
        row.previousOdometer = *p;
        row.moment = QDateTime(*d, *t);
        out.rows.append(row);
    }
    return out;
}

int fuelRowsStoredBefore(platform::Db &db, int company, const QList<FuelImportRow> &rows)
{
    int count = 0;
    for (const FuelImportRow &r : rows)
        count += db.scalar(QStringLiteral("select count(*) from brandstof b inner join wagens w on w.wag_id = b.bra_wag_id"
                                          " inner join chauffeurs c on c.chf_id = b.bra_chf_id"
                                          " where b.bra_bdr_id = :company and w.wag_kavri = :vtg and c.chf_kavri = :chf"
                                          " and b.bra_datum = :moment and b.bra_liters = :liters"),
                            {{QStringLiteral(":company"), company}, {QStringLiteral(":vtg"), r.vtg},
                             {QStringLiteral(":chf"), r.chf}, {QStringLiteral(":moment"), r.moment},
                             {QStringLiteral(":liters"), r.liters.toVariant()}})
                         .toInt()
                     > 0;
    return count;
}

int importFuelRows(platform::Db &db, int company, const QList<FuelImportRow> &rows,
                   const std::function<void(const FuelImportRow &, bool)> &progress)
{
    platform::Transaction tx(db);
    platform::RowWriter writer(db, QStringLiteral("brandstof"), QStringLiteral("bra_id"));
    int stored = 0;
    for (const FuelImportRow &r : rows) {
        if (progress)
            progress(r, false);
        const QVariant wag = db.scalar(QStringLiteral("select wag_id from wagens where wag_kavri = :k and wag_bdr_id = :c order by wag_id"),
                                       {{QStringLiteral(":k"), r.vtg}, {QStringLiteral(":c"), company}});
        const QVariant chf = db.scalar(QStringLiteral("select chf_id from chauffeurs where chf_kavri = :k and chf_bdr_id = :c order by chf_id"),
                                       {{QStringLiteral(":k"), r.chf}, {QStringLiteral(":c"), company}});
        if (!wag.isValid() || !chf.isValid())
            continue;
        writer.insert({{QStringLiteral("bra_bdr_id"), company}, {QStringLiteral("bra_wag_id"), wag},
                       {QStringLiteral("bra_chf_id"), chf}, {QStringLiteral("bra_liters"), r.liters.toVariant()},
                       {QStringLiteral("bra_odometer_huidig"), r.odometer.toVariant()},
                       {QStringLiteral("bra_odometer_vorig"), r.previousOdometer.toVariant()},
                       {QStringLiteral("bra_datum"), r.moment}});
        ++stored;
        if (progress)
            progress(r, true);
    }
    tx.commit();
    return stored;
}

QList<FuelExportRow> fuelExportRows(platform::Db &db, int company, const QDate &from, const QDate &to)
{
    // The last day counts whole: a fill-up at 14:35 on it is exported too.
    QSqlQuery q = db.exec(QStringLiteral("select b.bra_id, w.wag_kenteken, c.chf_pasnummer, b.bra_datum,"
                                         " b.bra_odometer_verschil, b.bra_liters from brandstof b"
                                         " inner join chauffeurs c on c.chf_id = b.bra_chf_id"
                                         " inner join wagens w on w.wag_id = b.bra_wag_id"
                                         " where b.bra_bdr_id = :company and b.bra_datum >= :from and b.bra_datum < :next"
                                         " order by b.bra_datum, b.bra_id"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":from"), QDateTime(from, QTime(0, 0))},
                           {QStringLiteral(":next"), QDateTime(to.addDays(1), QTime(0, 0))}});
    QList<FuelExportRow> rows;
    while (q.next()) {
        FuelExportRow r;
        r.bra_id = q.value(0).toInt();
        r.wag_kenteken = q.value(1).toString();
        r.chf_pasnummer = q.value(2).toString();
        r.bra_datum = q.value(3).toDateTime();
        r.bra_odometer_verschil = Decimal::fromVariant(q.value(4));
        r.bra_liters = Decimal::fromVariant(q.value(5));
        rows.append(r);
    }
    return rows;
}

QString fuelExportRecord(const FuelExportRow &r, int lineNumber, const QString &groupNumber, const QString &groupName)
{
    const qint64 kilometres = r.bra_odometer_verschil.rounded(0).units() / Decimal::kScale;
    const qint64 litres = (r.bra_liters * 100).rounded(0).units() / Decimal::kScale;
    platform::FixedRecord rec(255);
    rec.code(QStringLiteral("000000000"))
        .number(lineNumber, 6)
        .code(QStringLiteral("RT"))
        .code(QStringLiteral("001"))
        .code(QStringLiteral("0000000"))
        .number(groupNumber, 5)
        .rightText(groupName, 15)
        .text(QString::number(r.bra_id), 18)
        .text(QString(r.wag_kenteken).remove(QLatin1Char('-')), 10)
        .zeroText(r.chf_pasnummer, 19)
        .blanks(10)
        .code(QStringLiteral("00000"))
        .code(QStringLiteral("EUR"))
        .code(QStringLiteral("0000000000"))
        .date(r.bra_datum.date(), QStringLiteral("yyyyMMdd"))
        .number(kilometres, 7)
        .code(QStringLiteral("DSL"))
        .number(litres, 7)
        .code(QStringLiteral("00000000000"))
        .code(QStringLiteral("-"))
        .code(QStringLiteral("00000000000"))
        .code(QStringLiteral("-"))
        .code(QStringLiteral("00000000000"))
        .code(QStringLiteral("-"))
        .zeroText(QStringLiteral("19"), 3)
        .code(QStringLiteral("000000000000"))
        .code(QStringLiteral("-"))
        .code(QStringLiteral("J"))
        .code(QStringLiteral("N"))
        .text(QStringLiteral("B.T.W. Nederland"), 30)
        .code(QStringLiteral("EIG"))
        .code(r.bra_datum.time().toString(QStringLiteral("HHmmss")))
        .blanks(11)
        .code(QStringLiteral("NLD"))
        .code(QStringLiteral("N"));
    return rec.text();
}

} // namespace fleet
