#include "choicegrid.h"

#include <QHeaderView>

namespace vehiclecomm {

ChoiceGrid::ChoiceGrid(const QString &objectName, const QStringList &headers, QWidget *parent)
    : QTableWidget(0, int(headers.size()), parent)
{
    setObjectName(objectName);
    setHorizontalHeaderLabels(headers);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void ChoiceGrid::addRow(const QVariant &key, const QStringList &cells)
{
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < cells.size() && c < columnCount(); ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        if (c == 0)
            item->setData(Qt::UserRole, key);
        setItem(row, c, item);
    }
    if (row == 0)
        selectRow(0);
}

QVariant ChoiceGrid::currentKey() const
{
    const int row = currentRow();
    const QTableWidgetItem *i = row >= 0 ? item(row, 0) : nullptr;
    return i ? i->data(Qt::UserRole) : QVariant();
}

QString ChoiceGrid::currentText(int column) const
{
    const int row = currentRow();
    const QTableWidgetItem *i = row >= 0 ? item(row, column) : nullptr;
    return i ? i->text() : QString();
}

bool ChoiceGrid::selectKey(const QVariant &key)
{
    for (int r = 0; r < rowCount(); ++r)
        if (item(r, 0) && item(r, 0)->data(Qt::UserRole) == key) {
            selectRow(r);
            return true;
        }
    return false;
}

} // namespace vehiclecomm
