#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractItemModel;
class QWidget;

namespace platform {

// Writing a table to an Excel workbook (.xlsx): one worksheet, the column titles in bold
// on the first row, then the rows. Texts become text cells, numbers number cells,
// booleans Excel's TRUE/FALSE, and dates and times real Excel dates shown as
// "dd-mm-yyyy", "dd-mm-yyyy hh:mm" or "hh:mm:ss"; a null value leaves its cell empty.
//
// The workbook is written beside the final file under a hidden temporary name and only
// renamed to the chosen name when it is complete, so a failure leaves no half-written
// workbook behind and an existing file of that name keeps its contents.

// A cell that holds a formula ("=G12-I12"), put into a row as QVariant::fromValue. `result` is
// what the cell shows until the workbook is calculated again (readers that do not calculate).
// Only the program's own code makes formulas: a text that begins with "=" stays a text.
struct XlsxFormula {
    QString formula;
    double result = 0;
};

struct XlsxTable {
    QStringList titles;
    QList<QVariantList> rows;
    QString sheetName; // empty: "Blad1"
};

// Told after every written row: rows done, rows in all.
using XlsxProgress = std::function<void(int done, int total)>;

// Writes `table` to `fileName`. Gives an empty text when the workbook was written, else
// the reason in Dutch, ready to be shown to the user.
[[nodiscard]] QString writeXlsx(const QString &fileName, const XlsxTable &table,
                                const XlsxProgress &progress = {});

// A sheet of a workbook of several: the number format of its number cells per column (an
// empty text or a missing one: general), and whether Excel hides it.
struct XlsxSheet {
    XlsxTable table;
    QStringList numberFormats;
    bool hidden = false;
    // A column chart beside the table, when `chartSeries` is not empty: the categories are the
    // texts of column `chartCategories` and each listed column (0-based) is a series, over the
    // first `chartRows` rows below the titles.
    int chartCategories = 0;
    QList<int> chartSeries;
    int chartRows = 0;
};

// Writes the sheets, in order, to one workbook, whole or not at all as writeXlsx does; Excel
// opens it on the first sheet shown.
[[nodiscard]] QString writeXlsxBook(const QString &fileName, const QList<XlsxSheet> &sheets,
                                    const XlsxProgress &progress = {});

// The same for what a grid shows: the horizontal header titles and the display data of
// every row of `model` (top level).
[[nodiscard]] QString exportModelToXlsx(const QString &fileName, const QAbstractItemModel &model,
                                        const QString &sheetName = QString(),
                                        const XlsxProgress &progress = {});

// A chosen export file name with ".xlsx" added when the user typed none.
QString withXlsxSuffix(const QString &fileName);

// The save dialog of an Excel export, opened in `folder`, showing .xlsx files under
// `filterName`; asks before an existing file is replaced. Empty when the user cancelled.
QString chooseXlsxFile(QWidget *parent, const QString &caption, const QString &folder,
                       const QString &filterName);

} // namespace platform

Q_DECLARE_METATYPE(platform::XlsxFormula)
