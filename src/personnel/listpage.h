#pragma once

// A page of the staff screen that lists rows kept per staff member: a read-only grid with its
// buttons above it. The page's owner reads the rows and acts on the buttons.
#include <platform/tablestore.h>
#include <platform/ui/recordmodel.h>

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QTableView;

namespace personnel {

class ListPage : public QWidget {
    Q_OBJECT
public:
    explicit ListPage(QWidget *parent = nullptr);

    void setColumns(QList<platform::ListColumn> columns);
    // Shows the rows; the row whose `keyField` holds `keep` stays current (else the first).
    void setRecords(platform::RecordSet rows, const QString &keyField = {}, const QVariant &keep = {});
    int rowCount() const;
    int currentRow() const;
    // A field of the current row; invalid without one.
    QVariant value(const QString &field) const;
    QVariantMap currentRecord() const;
    void moveTo(int row);

    QPushButton *addButton(const QString &caption, const QString &hint, std::function<void()> clicked);
    QHBoxLayout *buttonRow() const { return m_buttons; }

    QTableView *grid = nullptr;
    platform::RecordModel *model = nullptr;

signals:
    void currentChanged();
    void activated(); // a double click on a row

private:
    QHBoxLayout *m_buttons = nullptr;
};

} // namespace personnel
