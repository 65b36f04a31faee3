#include "detaillist.h"

#include <platform/exceptions.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orders {

DetailList::DetailList(const QString &key, QList<Column> columns, Callbacks callbacks, const QString &deleteCaption,
                       QWidget *parent)
    : QWidget(parent), m_key(key), m_columns(std::move(columns)), m_callbacks(std::move(callbacks))
{
    auto *layout = new QVBoxLayout(this);
    m_buttons = new QHBoxLayout;
    const auto button = [this](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        m_buttons->addWidget(b);
        return b;
    };
    BtnNieuw = button(QStringLiteral("+"), [this] { insertRow(); });
    BtnOpslaan = button(QStringLiteral("Opslaan"), [this] { post(); });
    BtnAnnuleren = button(QStringLiteral("Annuleren"), [this] { cancel(); });
    BtnVerwijder = button(deleteCaption, [this] { removeCurrent(); });
    m_buttons->addStretch();
    layout->addLayout(m_buttons);
    grid = new QTableWidget(0, int(m_columns.size()), this);
    QStringList titles;
    for (const Column &c : m_columns)
        titles << c.title;
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (!m_loading && row != previous) {
            m_editing = m_inserting = false;
            show(currentRow());
        }
    });
    layout->addWidget(grid, 1);
    m_form = new QFormLayout;
    layout->addLayout(m_form);
}

QWidget *DetailList::addField(const platform::FieldSpec &field)
{
    QWidget *e = platform::createEditor(field, this);
    m_form->addRow(field.kind == platform::FieldSpec::Check ? QString() : field.caption, e);
    m_editors.insert(field.column, e);
    platform::whenEdited(e, this, [this] {
        if (!m_loading && !m_editing && m_owner > 0 && !currentRow().isEmpty())
            m_editing = true;
    });
    return e;
}

void DetailList::setOwner(int owner)
{
    m_owner = owner;
    reload();
}

void DetailList::reload(const QVariant &keep)
{
    m_editing = m_inserting = false;
    m_rows.clear();
    try {
        if (m_owner > 0)
            m_rows = m_callbacks.load(m_owner);
    } catch (...) {
        platform::handleException(this);
    }
    m_loading = true;
    grid->setRowCount(int(m_rows.size()));
    int at = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        for (int c = 0; c < m_columns.size(); ++c) {
            const Column &col = m_columns[c];
            grid->setItem(r, c, new QTableWidgetItem(col.text ? col.text(m_rows[r]) : m_rows[r].value(col.field).toString()));
        }
        if (keep.isValid() && m_rows[r].value(m_key) == keep)
            at = r;
    }
    grid->setCurrentCell(at, 0);
    m_loading = false;
    show(currentRow());
}

QVariantMap DetailList::currentRow() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < m_rows.size() ? m_rows[r] : QVariantMap();
}

void DetailList::moveTo(int row) { grid->setCurrentCell(row, 0); }

void DetailList::show(const QVariantMap &row)
{
    m_set.clear();
    m_loading = true;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        platform::setEditorValue(it.value(), row.value(it.key()));
    m_loading = false;
}

bool DetailList::insertRow()
{
    if (m_owner <= 0)
        return false;
    m_new = m_callbacks.newRow(m_owner);
    m_inserting = m_editing = true;
    show(m_new);
    return true;
}

QVariantMap DetailList::editedRow() const
{
    QVariantMap row = m_inserting ? m_new : currentRow();
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        row.insert(it.key(), platform::editorValue(it.value()));
    for (auto it = m_set.cbegin(); it != m_set.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

void DetailList::setValue(const QString &column, const QVariant &value)
{
    if (QWidget *e = m_editors.value(column))
        platform::setEditorValue(e, value);
    else
        m_set.insert(column, value);
    if (!m_editing && !currentRow().isEmpty())
        m_editing = true;
}

bool DetailList::post()
{
    if (!m_editing)
        return true;
    QVariantMap row = editedRow();
    if (m_callbacks.check && !m_callbacks.check(row))
        return false;
    QVariant key;
    try {
        key = m_callbacks.store(row, m_inserting ? QVariant() : currentRow().value(m_key));
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    reload(key);
    if (m_callbacks.afterChange)
        m_callbacks.afterChange();
    return true;
}

void DetailList::cancel()
{
    m_editing = m_inserting = false;
    show(currentRow());
}

void DetailList::removeCurrent()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || !m_callbacks.remove)
        return;
    if (m_callbacks.confirmRemove && !m_callbacks.confirmRemove(row))
        return;
    try {
        m_callbacks.remove(row.value(m_key));
    } catch (...) {
        platform::handleException(this);
    }
    reload();
    if (m_callbacks.afterChange)
        m_callbacks.afterChange();
}

} // namespace orders
