#include "listpage.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace personnel {

ListPage::ListPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    layout->addLayout(m_buttons);
    grid = new QTableView(this);
    model = new platform::RecordModel(grid);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    platform::keepColumnTitlesWhole(grid->horizontalHeader());
    layout->addWidget(grid, 1);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { emit currentChanged(); });
    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit activated();
    });
}

void ListPage::setColumns(QList<platform::ListColumn> columns)
{
    model->setColumns(std::move(columns));
}

void ListPage::setRecords(platform::RecordSet rows, const QString &keyField, const QVariant &keep)
{
    model->setRecords(std::move(rows));
    const int at = keyField.isEmpty() || !keep.isValid() ? -1 : model->find(keyField, keep);
    moveTo(at >= 0 ? at : 0);
    emit currentChanged();
}

int ListPage::rowCount() const
{
    return model->rowCount();
}

int ListPage::currentRow() const
{
    const QModelIndex index = grid->currentIndex();
    return index.isValid() && index.row() < model->rowCount() ? index.row() : -1;
}

QVariant ListPage::value(const QString &field) const
{
    const int row = currentRow();
    return row < 0 ? QVariant() : model->value(row, field);
}

QVariantMap ListPage::currentRecord() const
{
    const int row = currentRow();
    return row < 0 ? QVariantMap() : model->record(row);
}

void ListPage::moveTo(int row)
{
    if (row < 0 || row >= model->rowCount()) {
        grid->setCurrentIndex({});
        return;
    }
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

QPushButton *ListPage::addButton(const QString &caption, const QString &hint, std::function<void()> clicked)
{
    auto *b = new QPushButton(caption, this);
    b->setToolTip(hint);
    connect(b, &QPushButton::clicked, this, [clicked = std::move(clicked)] { clicked(); });
    m_buttons->insertWidget(m_buttons->count() - 1, b);
    return b;
}

std::optional<platform::LookupItem> chooseItem(QWidget *parent, const QString &caption, const QString &prompt,
                                               const QList<platform::LookupItem> &items)
{
    return platform::pickLookup(parent, caption, items, prompt);
}

QDateEdit *dateEditor(QWidget *parent, const QDate &date, const QString &format)
{
    auto *e = new QDateEdit(date, parent);
    e->setCalendarPopup(true);
    e->setDisplayFormat(format);
    return e;
}

RecordDialog::RecordDialog(QVariantMap row, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_row(std::move(row))
{
}

QWidget *RecordDialog::addEditor(const platform::FieldSpec &spec, QFormLayout *form, const QString &hint,
                                 bool clearable)
{
    QWidget *e = platform::createEditor(spec, this);
    e->setToolTip(hint);
    return addEditor(spec.column, spec.caption, e, form, clearable);
}

QVariantMap RecordDialog::editedRecord() const
{
    QVariantMap row = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        row.insert(it.key(), platform::editorValue(it.value()));
    return row;
}

QWidget *RecordDialog::addEditor(const QString &column, const QString &caption, QWidget *e, QFormLayout *form,
                                 bool clearable)
{
    if (e->objectName().isEmpty())
        e->setObjectName(column);
    m_editors.insert(column, e);
    if (!clearable) {
        form->addRow(caption, e);
        return e;
    }
    auto *row = new QHBoxLayout;
    row->addWidget(e, 1);
    auto *clear = new QPushButton(QStringLiteral("X"), this);
    connect(clear, &QPushButton::clicked, this, [e] { platform::setEditorValue(e, 0); });
    row->addWidget(clear);
    form->addRow(caption, row);
    return e;
}

void RecordDialog::showRecord()
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        platform::setEditorValue(it.value(), m_row.value(it.key()));
}

void RecordDialog::storeAndClose(const QString &keyColumn,
                                 const std::function<int(const QVariantMap &)> &store)
{
    const QVariantMap row = editedRecord();
    try {
        const int key = store(row);
        if (key == 0) {
            platform::warning(this, QStringLiteral("Dit record bestaat niet meer"),
                              QStringLiteral("Controle gegevens"));
            return;
        }
        m_row.insert(keyColumn, key);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    accept();
}

} // namespace personnel
