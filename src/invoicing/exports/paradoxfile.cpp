#include "paradoxfile.h"

#include <platform/exportfile.h>
#include <platform/utils/codepage.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace invoicing::exports {

namespace {

QString t(const char *text) { return QString::fromUtf8(text); }

void collectError(pxdoc_t *, int, const char *message, void *data)
{
    auto *error = static_cast<QString *>(data);
    if (error->isEmpty())
        *error = QString::fromLocal8Bit(message);
}

struct Field {
    QByteArray name;
    char type = pxfAlpha;
    int width = 1;
};

bool whole(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: return true;
    case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong:
        return v.toLongLong() > -2147483647LL && v.toLongLong() <= 2147483647LL;
    default: return false;
    }
}

bool number(const QVariant &v)
{
    return whole(v) || v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float
           || v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::ULongLong
           || v.metaType().id() == QMetaType::UInt || v.metaType().id() == QMetaType::Long;
}

QByteArray alphaOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(t("d-M-yyyy")).toLatin1();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(t("d-M-yyyy H:mm:ss")).toLatin1();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? "Ja" : "Nee";
    return platform::toSingleByte(v.toString());
}

QList<Field> fieldsOf(const QStringList &columns, const QList<QVariantList> &rows)
{
    QList<Field> fields;
    QSet<QByteArray> taken;
    for (int c = 0; c < columns.size(); ++c) {
        Field f;
        // Paradox names hold up to 25 characters and must differ.
        QByteArray name = platform::toSingleByte(columns[c]).left(25);
        if (name.isEmpty())
            name = "Veld";
        for (int n = 1; taken.contains(name.toUpper()); ++n) {
            const QByteArray suffix = QByteArray::number(n);
            name = name.left(25 - suffix.size() - 1) + '_' + suffix;
        }
        taken.insert(name.toUpper());
        f.name = name;
        bool any = false, allWhole = true, numbers = true, dates = true, booleans = true;
        for (const QVariantList &r : rows) {
            const QVariant v = r.value(c);
            if (v.isNull())
                continue;
            any = true;
            allWhole = allWhole && whole(v);
            numbers = numbers && number(v);
            dates = dates && v.metaType().id() == QMetaType::QDate;
            booleans = booleans && v.metaType().id() == QMetaType::Bool;
        }
        if (any && allWhole) {
            f.type = pxfLong;
            f.width = 4;
        } else if (any && numbers) {
            f.type = pxfNumber;
            f.width = 8;
        } else if (any && dates) {
            f.type = pxfDate;
            f.width = 4;
        } else if (any && booleans) {
            f.type = pxfLogical;
            f.width = 1;
        } else {
            for (const QVariantList &r : rows)
                f.width = std::max(f.width, int(alphaOf(r.value(c)).size()));
            f.width = std::min(f.width, 255);
        }
        fields << f;
    }
    return fields;
}

} // namespace

QString writeParadox(const QString &path, const QString &table, const QStringList &columns,
                     const QList<QVariantList> &rows)
{
    if (columns.isEmpty())
        return t("Een Paradox-tabel heeft ten minste één kolom nodig.");
    if (columns.size() > 255)
        return t("Een Paradox-tabel bevat ten hoogste 255 kolommen; kies minder kolommen.");
    const QList<Field> fields = fieldsOf(columns, rows);
    QTemporaryDir work;
    if (!work.isValid())
        return t("Er kan geen tijdelijke map worden gemaakt voor %1.").arg(path);
    const QString written = work.filePath(t("export.db"));

    QString error;
    pxdoc_t *doc = PX_new3(collectError, nullptr, nullptr, nullptr, &error);
    if (!doc)
        return t("De Paradox-tabel kan niet worden gemaakt.");
    const auto release = qScopeGuard([doc] { PX_delete(doc); });
    // pxlib takes the field list and frees it with the table.
    auto *pxf = static_cast<pxfield_t *>(std::calloc(size_t(fields.size()), sizeof(pxfield_t)));
    int recordSize = 0;
    for (int i = 0; i < fields.size(); ++i) {
        pxf[i].px_fname = static_cast<char *>(std::calloc(size_t(fields[i].name.size()) + 1, 1));
        std::memcpy(pxf[i].px_fname, fields[i].name.constData(), size_t(fields[i].name.size()));
        pxf[i].px_ftype = fields[i].type;
        pxf[i].px_flen = fields[i].width;
        pxf[i].px_fdc = 0;
        recordSize += fields[i].width;
    }
    if (PX_create_file(doc, pxf, int(fields.size()), QFile::encodeName(written).constData(), pxfFileTypNonIndexDB) < 0)
        return error.isEmpty() ? t("De Paradox-tabel %1 kan niet worden gemaakt.").arg(path) : error;
    PX_set_tablename(doc, platform::toSingleByte(table).left(78).constData());
    PX_set_value(doc, "codepage", 1252);

    QByteArray record(recordSize, '\0');
    bool ok = true;
    for (const QVariantList &r : rows) {
        record.fill('\0');
        int offset = 0;
        for (int c = 0; c < fields.size(); ++c) {
            const Field &f = fields[c];
            const QVariant v = r.value(c);
            char *at = record.data() + offset;
            offset += f.width;
            if (v.isNull())
                continue;
            switch (f.type) {
            case pxfLong: PX_put_data_long(doc, at, f.width, int(v.toLongLong())); break;
            case pxfNumber: PX_put_data_double(doc, at, f.width, v.toDouble()); break;
            case pxfDate: {
                const QDate d = v.toDate();
                // Days since 1 January of the year 1, as Paradox counts them.
                PX_put_data_long(doc, at, f.width, int(PX_GregorianToSdn(d.year(), d.month(), d.day()) - 1721425));
                break;
            }
            case pxfLogical: PX_put_data_byte(doc, at, f.width, v.toBool() ? 1 : 0); break;
            default: {
                QByteArray text = alphaOf(v).left(f.width);
                PX_put_data_alpha(doc, at, f.width, text.data());
            }
            }
        }
        ok = ok && PX_put_record(doc, record.data()) >= 0;
    }
    PX_close(doc);
    if (!ok || !error.isEmpty())
        return error.isEmpty() ? t("De Paradox-tabel %1 kan niet worden geschreven.").arg(path) : error;
    QFile f(written);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    return platform::writeFileAtomically(path, f.readAll());
}

} // namespace invoicing::exports
