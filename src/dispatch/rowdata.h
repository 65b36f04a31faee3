#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace dispatch {

// One row of a list as the query gave it: the values with the list's shared column index.
// An absent column reads as a null value, as a field that is not there.
struct RowData {
    std::shared_ptr<const QHash<QString, int>> columns;
    QVariantList values;

    QVariant value(const QString &column) const
    {
        if (!columns)
            return {};
        const auto it = columns->constFind(column);
        return it == columns->constEnd() || *it >= values.size() ? QVariant() : values.at(*it);
    }
    bool isNull(const QString &column) const
    {
        const QVariant v = value(column);
        return v.isNull() || !v.isValid();
    }
    QString text(const QString &column) const { return value(column).toString(); }
    int integer(const QString &column) const { return value(column).toInt(); }
    double number(const QString &column) const { return value(column).toDouble(); }
    QDateTime moment(const QString &column) const { return value(column).toDateTime(); }

    static RowData fromMap(const QVariantMap &map)
    {
        auto index = std::make_shared<QHash<QString, int>>();
        RowData row;
        for (auto it = map.begin(); it != map.end(); ++it) {
            index->insert(it.key(), int(row.values.size()));
            row.values.append(it.value());
        }
        row.columns = index;
        return row;
    }
};

} // namespace dispatch
