#include "editorset.h"

#include <platform/ui/gridkit.h>

#include <QFormLayout>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace orders::funeral {

QWidget *EditorSet::add(const platform::FieldSpec &field, QFormLayout *layout, QWidget *parent)
{
    QWidget *editor = platform::createEditor(field, parent);
    if (layout)
        layout->addRow(field.kind == platform::FieldSpec::Check ? QString() : field.caption, editor);
    m_editors.insert(field.column, editor);
    return editor;
}

void EditorSet::show(const QVariantMap &row)
{
    m_showing = true;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        platform::setEditorValue(it.value(), row.value(it.key()));
    m_showing = false;
}

void EditorSet::read(QVariantMap &row) const
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        row.insert(it.key(), platform::editorValue(it.value()));
}

void EditorSet::whenEdited(QObject *context, const std::function<void()> &changed)
{
    for (QWidget *e : std::as_const(m_editors))
        platform::whenEdited(e, context, [this, changed] {
            if (!m_showing)
                changed();
        });
}

platform::FieldSpec indexChoice(const char *column, const char *caption, const QStringList &texts)
{
    QList<QPair<QVariant, QString>> choices;
    for (int i = 0; i < texts.size(); ++i)
        choices.append({i, texts[i]});
    return platform::choice(QLatin1String(column), QString::fromUtf8(caption), choices);
}

QPushButton *formButton(QWidget *parent, const QString &caption, const char *name, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    return b;
}

void setupGrid(QTableWidget *grid, const QStringList &titles)
{
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    platform::keepColumnTitlesWhole(grid->horizontalHeader());
}

platform::ListColumn lookupColumn(const QString &field, const QString &title, const QList<platform::LookupItem> &items)
{
    QHash<QString, QString> texts;
    for (const platform::LookupItem &i : items)
        texts.insert(i.key.toString(), i.text);
    return {field, title, [field, texts](const platform::RecordView &row) { return texts.value(row.value(field).toString()); }};
}

} // namespace orders::funeral
