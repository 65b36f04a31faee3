#pragma once

// Reading the worksheets of an Excel workbook as text: the newer format (.xlsx) from its
// zipped XML, the older one (.xls) through FreeXL. The first row of a worksheet holds the
// column names; every other row is a row of values, each as the text the cell shows (a date
// cell as "yyyy-MM-dd hh:mm:ss").
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

struct Worksheet {
    QString name;
    QStringList columns;
    QList<QStringList> rows;   // as long as `columns`, empty cells as empty texts
};

struct Workbook {
    QList<Worksheet> sheets;
};

// Nothing when the file cannot be read; `error` then says why. A workbook is read within the
// limits of Excel itself (1,048,576 rows, 16,384 columns) and of what one import can hold
// (four million cells, 64 MB for one part unpacked): one beyond them is refused, as is one
// whose parts unpack to more than they declare.
std::optional<Workbook> readWorkbook(const QString &path, QString *error = nullptr);
// The same for the bytes of a workbook of the newer format (.xlsx).
std::optional<Workbook> readXlsxData(const QByteArray &data, QString *error = nullptr);

} // namespace platform
