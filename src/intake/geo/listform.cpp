#include "listform.h"

#include <platform/db.h>
#include <platform/prompts.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace intake {

QVariantMap rowOf(const QSqlQuery &query)
{
    QVariantMap row;
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i).toLower(), query.value(i));
    return row;
}

ListForm::ListForm(platform::Db &db, const QString &caption, QWidget *parent) : QWidget(parent), m_db(db)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    askText = [this](const QString &prompt) { return QInputDialog::getText(this, windowTitle(), prompt); };

    auto *outer = new QVBoxLayout(this);
    m_tools = new QHBoxLayout;
    const auto tool = [this](const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        m_tools->addWidget(b);
        return b;
    };
    tool(QStringLiteral("|<"), [this] { moveTo(0); });
    tool(QStringLiteral("<"), [this] { moveTo(m_current - 1); });
    tool(QStringLiteral(">"), [this] { moveTo(m_current + 1); });
    tool(QStringLiteral(">|"), [this] { moveTo(rowCount() - 1); });
    tool(QStringLiteral("+"), [this] { insertRow(); });
    tool(QStringLiteral("-"), [this] { deleteRow(); });
    tool(QStringLiteral("Opslaan"), [this] { post(); });
    tool(QStringLiteral("Annuleren"), [this] { cancel(); });
    tool(QStringLiteral("Vernieuwen"), [this] { refresh(); });
    tool(QStringLiteral("Zoeken"), [this] { search(); });
    m_tools->addStretch();
    BtnDock = tool(QStringLiteral("Koppelen"), [this] { emit dockRequested(); });
    BtnUnDock = tool(QStringLiteral("Ontkoppelen"), [this] { emit undockRequested(); });
    BtnSluit = tool(QStringLiteral("Sluiten"), [this] { close(); });
    outer->addLayout(m_tools);

    auto *body = new QHBoxLayout;
    m_grid = new QTableWidget(this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_filling && row >= 0 && row != m_current)
            moveTo(row);
    });
    body->addWidget(m_grid, 2);
    m_side = new QVBoxLayout;
    m_detail = new QFormLayout;
    m_side->addLayout(m_detail);
    m_side->addStretch();
    body->addLayout(m_side, 3);
    outer->addLayout(body);
}

QVariantMap ListForm::currentRow() const
{
    return m_current >= 0 && m_current < m_rows.size() ? m_rows[m_current] : QVariantMap();
}

QString ListForm::gridText(const QString &, const QVariant &value) const
{
    return value.toString();
}

void ListForm::Openen()
{
    const QVariant key = currentRow().value(keyField());
    m_rows.clear();
    QSqlQuery q = m_db.exec(selectSql(), selectBinds());
    while (q.next())
        m_rows.append(rowOf(q));
    m_inserting = false;
    fillGrid();
    if (!(key.isValid() && locateKey(key)))
        moveTo(m_rows.isEmpty() ? -1 : 0);
}

void ListForm::Sluiten()
{
    m_rows.clear();
    m_current = -1;
    fillGrid();
}

void ListForm::fillGrid()
{
    m_filling = true;
    const QList<Column> cols = columns();
    m_grid->clear();
    m_grid->setColumnCount(int(cols.size()));
    m_grid->setRowCount(int(m_rows.size()));
    QStringList titles;
    for (const Column &c : cols)
        titles << c.title;
    m_grid->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < cols.size(); ++c)
            m_grid->setItem(r, c,
                            new QTableWidgetItem(gridText(cols[c].field, m_rows[r].value(cols[c].field))));
    m_filling = false;
}

void ListForm::moveTo(int index)
{
    if (m_rows.isEmpty()) {
        m_current = -1;
        m_inserting = false;
        showRow(newRow());
        return;
    }
    m_current = std::clamp(index, 0, int(m_rows.size()) - 1);
    m_inserting = false;
    m_filling = true;
    m_grid->setCurrentCell(m_current, 0);
    m_filling = false;
    showCurrent();
}

bool ListForm::locateKey(const QVariant &key)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].value(keyField()).toString() == key.toString()) {
            moveTo(i);
            return true;
        }
    }
    return false;
}

void ListForm::showCurrent()
{
    showRow(currentRow());
}

void ListForm::insertRow()
{
    m_inserting = true;
    showRow(newRow());
    afterInsert();
}

bool ListForm::post()
{
    QVariantMap row = editedRow();
    if (!m_inserting) {
        if (m_current < 0)
            return false;
        row.insert(QStringLiteral("__key"), currentRow().value(keyField()));
    }
    if (!beforePost(row))
        return false;
    const QVariant key = store(row, m_inserting);
    m_inserting = false;
    Openen();
    locateKey(key);
    return true;
}

void ListForm::cancel()
{
    m_inserting = false;
    showCurrent();
}

void ListForm::deleteRow()
{
    if (m_inserting) {
        cancel();
        return;
    }
    if (m_current < 0)
        return;
    if (!platform::askYesNo(this, deleteQuestion(), QStringLiteral("Controle gegevens")))
        return;
    removeRow(currentRow().value(keyField()));
    const int at = m_current;
    Openen();
    moveTo(at);
}

void ListForm::refresh()
{
    Openen();
}

void ListForm::search()
{
    const QString text = askText ? askText(searchPrompt()) : QString();
    if (text.isEmpty())
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].value(searchField()).toString().startsWith(text, Qt::CaseInsensitive)) {
            moveTo(i);
            return;
        }
    }
}

} // namespace intake
