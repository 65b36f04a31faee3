#include "xlsx.h"
#include "atomicfile.h"
#include "prompts.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTime>

#include <xlsxwriter.h>

#include <cmath>

namespace platform {

namespace {

// Excel keeps at most this many characters in one cell.
constexpr int kMaxCellText = 32767;

QString failedText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Het Excel-bestand \"%1\" kan niet worden opgeslagen: %2.")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QString libraryReason(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("onvoldoende geheugen");
    case LXW_ERROR_CREATING_XLSX_FILE: return QStringLiteral("het bestand kan niet worden aangemaakt");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("er kan geen tijdelijk bestand worden aangemaakt of gelezen");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return QStringLiteral("het inpakken van de werkmap is mislukt");
    default:
        return QStringLiteral("fout in de Excel-bibliotheek (%1)")
            .arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

// Excel forbids []:*?/\ in a sheet name, a leading or trailing apostrophe and more
// than 31 characters.
QString sheetNameOf(const QString &wanted)
{
    QString name = wanted;
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char(' ');
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    name = name.left(31);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Blad1") : name;
}

// A hidden name beside the final file, unique enough that two exports to one folder
// never write into each other.
QString temporaryNameFor(const QFileInfo &target)
{
    return target.dir().filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(target.fileName())
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

struct Formats {
    lxw_format *title = nullptr;
    lxw_format *date = nullptr;
    lxw_format *dateTime = nullptr;
    lxw_format *time = nullptr;
};

lxw_datetime excelMoment(const QDate &date, const QTime &time)
{
    lxw_datetime m{};
    if (date.isValid()) {
        m.year = date.year();
        m.month = date.month();
        m.day = date.day();
    }
    if (time.isValid()) {
        m.hour = time.hour();
        m.min = time.minute();
        m.sec = time.second() + time.msec() / 1000.0;
    }
    return m;
}

lxw_error writeText(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const QString &text,
                    lxw_format *format = nullptr)
{
    if (text.isEmpty())
        return LXW_NO_ERROR;
    if (text.size() > kMaxCellText)
        return LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED;
    return worksheet_write_string(sheet, row, col, text.toUtf8().constData(), format);
}

// Excel's dates start at 1900-01-01: an earlier date (the zero date 30-12-1899 among them)
// is written as the text the grid shows, rather than as a number Excel shows as ####.
bool excelCanShow(const QDate &date)
{
    return date >= QDate(1900, 1, 1) && date <= QDate(9999, 12, 31);
}

lxw_error writeValue(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const QVariant &value,
                     const Formats &formats, lxw_format *numberFormat = nullptr)
{
    if (!value.isValid() || value.isNull())
        return LXW_NO_ERROR;
    if (value.metaType() == QMetaType::fromType<XlsxFormula>()) {
        const XlsxFormula f = value.value<XlsxFormula>();
        return worksheet_write_formula_num(sheet, row, col, f.formula.toUtf8().constData(), nullptr, f.result);
    }
    switch (value.typeId()) {
    case QMetaType::Bool: return worksheet_write_boolean(sheet, row, col, value.toBool() ? 1 : 0, nullptr);
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Excel has no cell for NaN or infinity; such a value stays an empty cell.
        if (!std::isfinite(number))
            return LXW_NO_ERROR;
        return worksheet_write_number(sheet, row, col, number, numberFormat);
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return LXW_NO_ERROR;
        if (!excelCanShow(date))
            return writeText(sheet, row, col, date.toString(QStringLiteral("dd-MM-yyyy")));
        lxw_datetime m = excelMoment(date, QTime(0, 0));
        return worksheet_write_datetime(sheet, row, col, &m, formats.date);
    }
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid())
            return LXW_NO_ERROR;
        if (!excelCanShow(moment.date()))
            return writeText(sheet, row, col, moment.toString(QStringLiteral("dd-MM-yyyy hh:mm")));
        lxw_datetime m = excelMoment(moment.date(), moment.time());
        return worksheet_write_datetime(sheet, row, col, &m, formats.dateTime);
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        if (!time.isValid())
            return LXW_NO_ERROR;
        lxw_datetime m = excelMoment(QDate(), time);
        return worksheet_write_datetime(sheet, row, col, &m, formats.time);
    }
    default: return writeText(sheet, row, col, value.toString());
    }
}

QString cellReason(lxw_error error, int row, int col)
{
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        return QStringLiteral("de tekst in rij %1, kolom %2 is langer dan Excel toestaat (%3 tekens)")
            .arg(row)
            .arg(col)
            .arg(kMaxCellText);
    return libraryReason(error);
}

// Fills the open workbook; an empty text when every cell was written.
QString fillWorkbook(lxw_workbook *book, const QList<XlsxSheet> &sheets, const XlsxProgress &progress)
{
    Formats formats;
    formats.title = workbook_add_format(book);
    formats.date = workbook_add_format(book);
    formats.dateTime = workbook_add_format(book);
    formats.time = workbook_add_format(book);
    if (!formats.title || !formats.date || !formats.dateTime || !formats.time)
        return libraryReason(LXW_ERROR_MEMORY_MALLOC_FAILED);
    format_set_bold(formats.title);
    format_set_num_format(formats.date, "dd-mm-yyyy");
    format_set_num_format(formats.dateTime, "dd-mm-yyyy hh:mm");
    format_set_num_format(formats.time, "hh:mm:ss");
    QHash<QString, lxw_format *> numberFormats;

    int total = 0;
    for (const XlsxSheet &s : sheets)
        total += int(s.table.rows.size());
    int done = 0;
    lxw_worksheet *firstShown = nullptr;
    for (const XlsxSheet &s : sheets) {
        const XlsxTable &table = s.table;
        lxw_worksheet *sheet = workbook_add_worksheet(book, sheetNameOf(table.sheetName).toUtf8().constData());
        if (!sheet)
            return libraryReason(LXW_ERROR_MEMORY_MALLOC_FAILED);
        QList<lxw_format *> columnFormats;
        for (const QString &f : s.numberFormats) {
            lxw_format *&format = numberFormats[f];
            if (!format && !f.isEmpty()) {
                format = workbook_add_format(book);
                if (!format)
                    return libraryReason(LXW_ERROR_MEMORY_MALLOC_FAILED);
                format_set_num_format(format, f.toUtf8().constData());
            }
            columnFormats << format;
        }
        for (int c = 0; c < table.titles.size(); ++c)
            if (const lxw_error e = writeText(sheet, 0, lxw_col_t(c), table.titles[c], formats.title))
                return cellReason(e, 1, c + 1);
        for (int r = 0; r < table.rows.size(); ++r) {
            const QVariantList &row = table.rows[r];
            for (int c = 0; c < row.size(); ++c)
                if (const lxw_error e = writeValue(sheet, lxw_row_t(r + 1), lxw_col_t(c), row[c], formats,
                                                   columnFormats.value(c)))
                    return cellReason(e, r + 2, c + 1);
            if (progress)
                progress(++done, total);
        }
        if (!s.chartSeries.isEmpty() && s.chartRows > 0) {
            lxw_chart *chart = workbook_add_chart(book, LXW_CHART_COLUMN);
            if (!chart)
                return libraryReason(LXW_ERROR_MEMORY_MALLOC_FAILED);
            const QByteArray name = sheetNameOf(table.sheetName).toUtf8();
            for (int column : s.chartSeries) {
                lxw_chart_series *series = chart_add_series(chart, nullptr, nullptr);
                chart_series_set_categories(series, name.constData(), 1, lxw_col_t(s.chartCategories), lxw_row_t(s.chartRows),
                                            lxw_col_t(s.chartCategories));
                chart_series_set_values(series, name.constData(), 1, lxw_col_t(column), lxw_row_t(s.chartRows), lxw_col_t(column));
                chart_series_set_name_range(series, name.constData(), 0, lxw_col_t(column));
            }
            worksheet_insert_chart(sheet, 1, lxw_col_t(table.titles.size() + 1), chart);
        }
        if (s.hidden)
            worksheet_hide(sheet);
        else if (!firstShown)
            firstShown = sheet;
    }
    // A hidden sheet cannot be the one Excel opens on.
    if (firstShown) {
        worksheet_activate(firstShown);
        worksheet_set_first_sheet(firstShown);
    }
    return {};
}

} // namespace

QString writeXlsx(const QString &fileName, const XlsxTable &table, const XlsxProgress &progress)
{
    return writeXlsxBook(fileName, {XlsxSheet{table}}, progress);
}

QString writeXlsxBook(const QString &fileName, const QList<XlsxSheet> &sheets, const XlsxProgress &progress)
{
    if (fileName.trimmed().isEmpty())
        return QStringLiteral("Er is geen naam voor het Excel-bestand opgegeven.");
    const QFileInfo target(QFileInfo(fileName).absoluteFilePath());
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return failedText(fileName, QStringLiteral("de map \"%1\" bestaat niet")
                                        .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
    if (!folder.isWritable())
        return failedText(fileName, QStringLiteral("in de map \"%1\" mag niet worden geschreven")
                                        .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
    if (target.isDir())
        return failedText(fileName, QStringLiteral("er bestaat al een map met die naam"));
    if (const QString refusal = targetRefusal(fileName); !refusal.isEmpty())
        return refusal;
    for (const XlsxSheet &sheet : sheets) {
        const XlsxTable &table = sheet.table;
        if (table.rows.size() > LXW_ROW_MAX - 1)
            return failedText(fileName, QStringLiteral("%1 rijen zijn meer dan een Excel-werkblad bevat (%2)")
                                            .arg(table.rows.size())
                                            .arg(LXW_ROW_MAX - 1));
        qsizetype columns = table.titles.size();
        for (const QVariantList &row : table.rows)
            columns = std::max(columns, row.size());
        if (columns > LXW_COL_MAX)
            return failedText(fileName, QStringLiteral("%1 kolommen zijn meer dan een Excel-werkblad bevat (%2)")
                                            .arg(columns)
                                            .arg(LXW_COL_MAX));
    }

    const QString temporary = temporaryNameFor(target);
    const QByteArray temporaryPath = QFile::encodeName(temporary);
    lxw_workbook_options options{};
    lxw_workbook *book = workbook_new_opt(temporaryPath.constData(), &options);
    if (!book)
        return failedText(fileName, libraryReason(LXW_ERROR_MEMORY_MALLOC_FAILED));
    const QString fillError = fillWorkbook(book, sheets, progress);
    // Closing writes the file and frees the workbook in every case.
    const lxw_error closeError = workbook_close(book);
    if (!fillError.isEmpty() || closeError != LXW_NO_ERROR) {
        QFile::remove(temporary);
        return failedText(fileName, fillError.isEmpty() ? libraryReason(closeError) : fillError);
    }
    // The old export stays whole until the new one, on the disk, takes its place in one step.
    return moveIntoPlace(temporary, target.absoluteFilePath());
}

QString exportModelToXlsx(const QString &fileName, const QAbstractItemModel &model, const QString &sheetName,
                          const XlsxProgress &progress)
{
    XlsxTable table;
    table.sheetName = sheetName;
    const int columns = model.columnCount();
    for (int c = 0; c < columns; ++c)
        table.titles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int rows = model.rowCount();
    table.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << model.data(model.index(r, c), Qt::DisplayRole);
        table.rows << row;
    }
    return writeXlsx(fileName, table, progress);
}

QString withXlsxSuffix(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QStringLiteral(".xlsx");
}

QString chooseXlsxFile(QWidget *parent, const QString &caption, const QString &folder,
                       const QString &filterName)
{
    return withXlsxSuffix(askSaveFile(parent, caption, folder, filterName + QStringLiteral(" (*.xlsx)")));
}

} // namespace platform
