#pragma once

// Small helpers of the stores: rows read as maps, and the LIKE pattern of a searched text.
#include <QList>
#include <QString>
#include <QVariantMap>

class QSqlQuery;
namespace platform { class Db; }

namespace orders {

// The current row of a query, every column by its lower-case name.
QVariantMap rowOf(const QSqlQuery &query);
// Every row a statement gives.
QList<QVariantMap> rowsOf(platform::Db &db, const QString &sql, const QVariantMap &binds = {});

} // namespace orders
