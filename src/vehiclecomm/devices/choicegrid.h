#pragma once

#include <QStringList>
#include <QTableWidget>

namespace vehiclecomm {

// A read-only list with whole-row selection; each row keeps its key in the first cell's data.
class ChoiceGrid final : public QTableWidget {
public:
    ChoiceGrid(const QString &objectName, const QStringList &headers, QWidget *parent = nullptr);
    void addRow(const QVariant &key, const QStringList &cells);
    void clearRows() { setRowCount(0); }
    // The key of the selected row, or an invalid value when none is selected.
    QVariant currentKey() const;
    QString currentText(int column = 0) const;
    bool selectKey(const QVariant &key);
};

} // namespace vehiclecomm
