#pragma once

// The read-only lists of the generator's windows: rows of column values shown by title.

#include <platform/ui/gridkit.h>

#include <QHeaderView>
#include <QTableWidget>
#include <QToolBar>
#include <QVariantMap>

#include <functional>

namespace routegenerator {

struct GridColumn {
    QString title;
    std::function<QVariant(const QVariantMap &)> value;
};

inline GridColumn field(const QString &title, const char *column)
{
    return {title, [column](const QVariantMap &r) { return r.value(QLatin1String(column)); }};
}

inline QTableWidget *newGrid(QWidget *parent, const QString &name)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    platform::keepColumnTitlesWhole(g->horizontalHeader());
    return g;
}

// Fills the grid; the first column's item carries the row's key (`key` column) as user data.
inline void fillGrid(QTableWidget *g, const QList<QVariantMap> &rows, const QList<GridColumn> &columns, const char *key)
{
    g->clear();
    g->setColumnCount(int(columns.size()));
    g->setRowCount(int(rows.size()));
    QStringList titles;
    for (const GridColumn &c : columns)
        titles << c.title;
    g->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c) {
            auto *item = new QTableWidgetItem(columns.at(c).value(rows.at(r)).toString());
            if (c == 0)
                item->setData(Qt::UserRole, rows.at(r).value(QLatin1String(key)));
            g->setItem(r, c, item);
        }
    g->resizeColumnsToContents();
}

inline int currentKey(const QTableWidget *g)
{
    const int row = g->currentRow();
    return row < 0 || !g->item(row, 0) ? 0 : g->item(row, 0)->data(Qt::UserRole).toInt();
}

inline GridColumn kindColumn()
{
    return {QStringLiteral("Soort"), [](const QVariantMap &r) {
                return r.value(QStringLiteral("iel_roller")).toInt() == 1 ? QStringLiteral("Rolstoel") : QStringLiteral("Loper");
            }};
}

// The buttons of a navigator bar, each with its hint; an empty action leaves the button out.
struct NavigatorActions {
    std::function<void()> first, prior, next, last, insert, remove, edit, post, cancel, refresh;
};

inline QToolBar *navigatorBar(QWidget *parent, const NavigatorActions &a)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("Navigator"));
    const std::pair<const std::function<void()> *, std::pair<const char *, const char *>> buttons[] = {
        {&a.first, {"|<", "Eerste record"}},       {&a.prior, {"<", "Vorig record"}},
        {&a.next, {">", "Volgend record"}},        {&a.last, {">|", "Laatste record"}},
        {&a.insert, {"+", "Invoegen record"}},     {&a.remove, {"-", "Verwijderen record"}},
        {&a.edit, {"^", "Wijzigen record"}},       {&a.post, {"\u2713", "Opslaan gegevens"}},
        {&a.cancel, {"x", "Afbreken wijzigen"}},   {&a.refresh, {"\u21bb", "Vernieuwen"}}};
    for (const auto &[action, texts] : buttons)
        if (*action) {
            QAction *act = bar->addAction(QString::fromUtf8(texts.first), parent, *action);
            act->setToolTip(QLatin1String(texts.second));
            act->setObjectName(QLatin1String(texts.second));
        }
    return bar;
}

// Moves a grid's current row, kept inside the grid.
inline void moveRow(QTableWidget *g, int row)
{
    if (g->rowCount() > 0)
        g->setCurrentCell(qBound(0, row, g->rowCount() - 1), qMax(0, g->currentColumn()));
}

} // namespace routegenerator
