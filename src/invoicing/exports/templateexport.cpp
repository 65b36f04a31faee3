#include "templateexport.h"

#include <platform/exportfile.h>
#include <platform/xlsx.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QMetaType>

namespace invoicing::exports {

QString templateValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nee");
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("d-M-yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime t = value.toDateTime();
        return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("d-M-yyyy"))
                                       : t.toString(QStringLiteral("d-M-yyyy H:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float: return QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    default: return value.toString();
    }
}

QStringList templateTextLines(const QStringList &columns, const QList<QVariantList> &rows)
{
    QStringList lines{platform::csvLine(columns, QLatin1Char(';'))};
    for (const QVariantList &row : rows) {
        QStringList values;
        values.reserve(row.size());
        for (const QVariant &v : row)
            values << templateValue(v);
        lines << platform::csvLine(values, QLatin1Char(';'));
    }
    return lines;
}

QString writeTemplateExport(const QString &path, TemplateFormat format, const QStringList &columns,
                            const QList<QVariantList> &rows)
{
    if (format == TemplateFormat::Excel)
        return platform::writeXlsx(path, {columns, rows, {}});
    platform::ExportFile file;
    file.addLines(templateTextLines(columns, rows));
    return file.write(path);
}

QString readTemplate(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

} // namespace invoicing::exports
