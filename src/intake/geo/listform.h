#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QFormLayout;
class QSqlQuery;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
namespace platform {
class Db;
}

namespace intake {

// The common frame of the small maintenance forms: a grid of the rows on the left, the
// detail editors of the current row on the right, a record navigator, "Zoeken", and the
// buttons "Koppelen", "Ontkoppelen" and "Sluiten". A form says how its rows are read,
// shown, defaulted, checked and stored; after a store or a delete the list is read again
// and the form returns to the row it was on.
class ListForm : public QWidget {
    Q_OBJECT
public:
    ListForm(platform::Db &db, const QString &caption, QWidget *parent = nullptr);

    // Reads the rows; the current row stays the one with the same key when it is still there.
    void Openen();
    void Sluiten();

    int rowCount() const { return int(m_rows.size()); }
    int currentIndex() const { return m_current; }
    QVariantMap currentRow() const;
    bool isInserting() const { return m_inserting; }
    void moveTo(int index);
    bool locateKey(const QVariant &key);

    // Navigator commands.
    void insertRow();
    bool post(); // false when a check refused the row
    void cancel();
    void deleteRow();
    void refresh();
    void search();

    // Asks the text for "Zoeken"; tests replace it.
    std::function<QString(const QString &prompt)> askText;

    QTableWidget *grid() const { return m_grid; }
    QPushButton *BtnDock = nullptr;
    QPushButton *BtnUnDock = nullptr;
    QPushButton *BtnSluit = nullptr;

signals:
    void dockRequested();
    void undockRequested();

protected:
    struct Column {
        QString field;
        QString title;
    };
    virtual QString selectSql() const = 0;
    virtual QVariantMap selectBinds() const { return {}; }
    virtual QList<Column> columns() const = 0;
    virtual QString keyField() const = 0;
    virtual QString searchField() const = 0;
    virtual QString searchPrompt() const = 0;
    virtual QString gridText(const QString &field, const QVariant &value) const;
    virtual void showRow(const QVariantMap &row) = 0;
    virtual QVariantMap editedRow() const = 0;
    virtual QVariantMap newRow() const = 0;
    virtual void afterInsert() {}
    // Mends or refuses the row before it is stored; a refusal tells the user itself.
    virtual bool beforePost(QVariantMap &row)
    {
        Q_UNUSED(row);
        return true;
    }
    // Stores the row (insert when `inserting`, else an update of the row whose key is
    // row["__key"]) and gives its key.
    virtual QVariant store(const QVariantMap &row, bool inserting) = 0;
    virtual void removeRow(const QVariant &key) = 0;
    virtual QString deleteQuestion() const { return QStringLiteral("Record verwijderen?"); }
    const QList<QVariantMap> &rows() const { return m_rows; }

    QFormLayout *detailLayout() const { return m_detail; }
    QHBoxLayout *toolLayout() const { return m_tools; }
    QVBoxLayout *sideLayout() const { return m_side; }
    platform::Db &m_db;

private:
    void fillGrid();
    void showCurrent();

    QTableWidget *m_grid = nullptr;
    QFormLayout *m_detail = nullptr;
    QHBoxLayout *m_tools = nullptr;
    QVBoxLayout *m_side = nullptr;
    QList<QVariantMap> m_rows;
    int m_current = -1;
    bool m_inserting = false;
    bool m_filling = false;
};

// Every column of the current query row by its lower-case name.
QVariantMap rowOf(const QSqlQuery &query);

} // namespace intake
