#pragma once

#include "prompts.h"
#include "rowwriter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace platform {

class Db;

// The table a maintenance list keeps: its key, the company column that limits it to the
// active company (empty for a table all companies share) and the order of the list.
struct TableSpec {
    QString table;
    QString key;
    QString companyColumn;
    QString order;              // "ste_stad, ste_id", "zwa_datum desc"
    bool generatedKey = true;   // false: the key is a code the user types, written with the row
};

// Why a row may not be stored: the text and the box it is shown in (by default the
// warning "Controle gegevens" of the store checks).
struct StoreRefusal {
    QString text;
    MessageKind kind = MessageKind::Warning;
    QString caption = QStringLiteral("Controle gegevens");
    bool discard = false;   // the row's changes are undone as well
};

// The rows a list read: per row the values in the order of `fields`.
struct RecordSet {
    QStringList fields;
    QList<QVariantList> rows;

    int indexOf(const QString &field) const { return fields.indexOf(field.toLower()); }
    QVariant value(int row, const QString &field) const;
    // One row as column name -> value, for the detail of a form.
    QVariantMap map(int row) const;
};

// The rows of a statement of the program's own (its values bound) as a record set, the
// field names in lower case as the statement names its columns.
RecordSet readRecords(Db &db, const QString &sql, const QVariantMap &binds = {});

// One row of a record set, read by field name.
class RecordView {
public:
    RecordView(const RecordSet &set, int row) : m_set(set), m_row(row) {}
    QVariant value(const QString &field) const { return m_set.value(m_row, field); }

private:
    const RecordSet &m_set;
    int m_row;
};

// Reads and writes the rows of one table for a maintenance list: only the active company's
// rows where the table has a company column, in the list's order, with an optional
// condition of the form's own; the writes go through the row writer, the company column
// set on an insert and required on an update or delete.
class TableStore {
public:
    TableStore(Db &db, TableSpec spec, int company = 0);

    Db &db() { return m_db; }
    const TableSpec &spec() const { return m_spec; }
    RowWriter &writer() { return m_writer; }
    const RowWriter &writer() const { return m_writer; }
    int company() const { return m_company; }
    void setCompany(int company) { m_company = company; }

    // A condition of the list beside the company ("str_plaatsnaam like :f"): text of the
    // program's own, its values bound. Empty for none.
    void setFilter(const QString &condition, const QVariantMap &binds = {});

    // The listed rows with the given fields (the key always among them); fields the table
    // lacks are left out.
    RecordSet read(const QStringList &fields);
    // Inserts a row (with the company) and gives its key; a column whose value is empty (null)
    // takes its default.
    QVariant insert(const QVariantMap &values);
    // Writes the values into the row with this key while each column they set still holds
    // what the form read of it (`read`, the row as listed): Changed, and nothing written, when
    // another workstation changed one meanwhile; Gone when the row is no longer there (or not
    // the company's).
    RowCheck update(const QVariant &key, const QVariantMap &values, const QVariantMap &read);
    bool remove(const QVariant &key);

private:
    QVariantMap scope() const;
    QVariantMap writable(QVariantMap values) const;

    Db &m_db;
    TableSpec m_spec;
    RowWriter m_writer;
    int m_company = 0;
    QString m_filter;
    QVariantMap m_filterBinds;
    QString m_order;
};

} // namespace platform
