#include "sheetgrid.h"

#include <QHash>
#include <QHeaderView>

namespace tripsheets {

SheetGrid::SheetGrid(const QStringList &titles, QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(int(titles.size()));
    setHorizontalHeaderLabels(titles);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setStyleSheet(QStringLiteral("QTableWidget { background: white; alternate-background-color: #FFFBF0; }"
                                 " QTableWidget::item:selected { background: yellow; color: black; }"));
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setStretchLastSection(true);
}

void SheetGrid::setCell(int row, int column, const QString &text, const QVariant &key)
{
    auto *item = new QTableWidgetItem(text);
    if (column == 0)
        item->setData(Qt::UserRole, key);
    setItem(row, column, item);
}

void SheetGrid::colourCell(int row, int column, const QColor &fill, const QColor &text)
{
    if (QTableWidgetItem *i = item(row, column); i && fill.isValid()) {
        i->setBackground(fill);
        i->setForeground(text.isValid() ? text : fill);
    }
}

QVariant SheetGrid::keyOf(int row) const
{
    const QTableWidgetItem *i = item(row, 0);
    return i ? i->data(Qt::UserRole) : QVariant();
}

int SheetGrid::currentKeyRow(const QVariant &key) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (keyOf(r) == key)
            return r;
    return -1;
}

bool SheetGrid::selectKey(const QVariant &key)
{
    const int row = currentKeyRow(key);
    if (row < 0)
        return false;
    selectRow(row);
    setCurrentCell(row, 0);
    return true;
}

QColor stateColour(const QString &a)
{
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("B"), QColor(0x00, 0xFF, 0x00)}, {QStringLiteral("T"), QColor(0x00, 0x00, 0xFF)},
        {QStringLiteral("R"), QColor(Qt::black)},         {QStringLiteral("K"), QColor(0xFF, 0x00, 0x00)},
        {QStringLiteral("L"), QColor(0xFF, 0xFF, 0x00)}, {QStringLiteral("M"), QColor(0xC0, 0xDC, 0xC0)},
        {QStringLiteral("P"), QColor(0x80, 0x00, 0x80)}, {QStringLiteral("p"), QColor(0x80, 0x80, 0x00)},
        {QStringLiteral("I"), QColor(0xA6, 0xCA, 0xF0)}};
    return colours.value(a);
}

QColor statusColour(int s)
{
    switch (s) {
    case 0: return QColor(0xFF, 0x00, 0x00);
    case 1: return QColor(0xFF, 0xFF, 0x00);
    case 2: return QColor(0x00, 0xFF, 0x00);
    default: return {};
    }
}

} // namespace tripsheets
