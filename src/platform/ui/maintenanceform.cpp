#include "maintenanceform.h"

#include "columnlimit.h"

#include <platform/textlimits.h>

#include "dbgridobj.h"
#include "screenfit.h"
#include "wraprow.h"

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/rowchange.h>
#include <platform/xlsx.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>
#include <QVBoxLayout>

namespace platform {

// ---- DockButtons ----------------------------------------------------------------------------

DockButtons::DockButtons(QWidget *form, std::function<void(QWidget *)> dock)
    : QObject(form), m_form(form), m_dock(std::move(dock))
{
    BtnDock = new QPushButton(QStringLiteral("Koppelen"), form);
    BtnDock->setObjectName(QStringLiteral("BtnDock"));
    BtnUnDock = new QPushButton(QStringLiteral("Ontkoppelen"), form);
    BtnUnDock->setObjectName(QStringLiteral("BtnUnDock"));
    BtnUnDock->setEnabled(false);
    connect(BtnDock, &QPushButton::clicked, this, &DockButtons::dock);
    connect(BtnUnDock, &QPushButton::clicked, this, &DockButtons::undock);
}

void DockButtons::dock()
{
    if (!m_dock)
        return;
    m_dock(m_form);
    BtnDock->setEnabled(false);
    BtnUnDock->setEnabled(true);
}

void DockButtons::undock()
{
    m_form->setParent(nullptr, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    m_form->showMaximized();
    BtnDock->setEnabled(true);
    BtnUnDock->setEnabled(false);
}

// ---- MaintenanceForm --------------------------------------------------------------------------

MaintenanceForm::MaintenanceForm(Db &db, TableSpec table, int company, const QString &caption,
                                 MaintenanceOptions options, QWidget *parent)
    : QWidget(parent), m_db(db), m_store(db, std::move(table), company), m_options(options)
{
    setWindowTitle(caption);
    if (m_options.window)
        setAttribute(Qt::WA_DeleteOnClose);

    auto *outer = new QVBoxLayout(this);
    m_tools = new WrapRow;
    const auto tool = [this](const QString &text, const QString &hint, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        m_tools->addWidget(b);
        return b;
    };
    tool(QStringLiteral("|<"), QStringLiteral("Eerste"), [this] { moveTo(0); });
    tool(QStringLiteral("<"), QStringLiteral("Vorige"), [this] { moveTo(m_current - 1); });
    tool(QStringLiteral(">"), QStringLiteral("Volgende"), [this] { moveTo(m_current + 1); });
    tool(QStringLiteral(">|"), QStringLiteral("Laatste"), [this] { moveTo(rowCount() - 1); });
    if (m_options.insert)
        tool(QStringLiteral("+"), QStringLiteral("Nieuw"), [this] { insertRow(); });
    if (m_options.remove)
        tool(QStringLiteral("-"), QStringLiteral("Verwijderen"), [this] { deleteRow(); });
    tool(QStringLiteral("Opslaan"), QString(), [this] { post(); });
    tool(QStringLiteral("Annuleren"), QString(), [this] { cancel(); });
    tool(QStringLiteral("Vernieuwen"), QString(), [this] { refresh(); });
    if (m_options.search)
        BtnZoeken = tool(QStringLiteral("Zoeken"), QString(), [this] { search(); });
    m_tools->addStretch();
    if (m_options.window) {
        m_docking = new DockButtons(this, {});
        BtnDock = m_docking->BtnDock;
        BtnUnDock = m_docking->BtnUnDock;
        m_tools->addWidget(BtnDock);
        m_tools->addWidget(BtnUnDock);
        BtnSluit = tool(QStringLiteral("Sluiten"), QString(), [this] { close(); });
    }
    // The buttons go on on a next line and the detail scrolls on its own, so the form fits a
    // small screen (1366x768 with the main window's side panels) with every button in view,
    // however many buttons and fields it has.
    outer->addLayout(m_tools);

    auto *body = new QSplitter(Qt::Horizontal, this);
    m_body = body;
    body->setChildrenCollapsible(false);
    body->installEventFilter(this);
    m_model = new RecordModel(this);
    m_grid = new TDBGridObj(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                if (!m_moving && index.isValid() && index.row() != m_current)
                    moveTo(index.row());
            });
    body->addWidget(m_grid);
    auto *sideScroll = new QScrollArea(body);
    m_sideScroll = sideScroll;
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    auto *side = new QWidget;
    m_side = new QVBoxLayout(side);
    m_side->setContentsMargins(0, 0, 0, 0);
    m_detail = new QFormLayout;
    m_side->addLayout(m_detail);
    m_side->addStretch();
    sideScroll->setWidget(side);
    scrollDownwardsOnly(sideScroll);
    body->addWidget(sideScroll);
    body->setStretchFactor(0, 2);
    body->setStretchFactor(1, 3);
    outer->addWidget(body, 1);
}

MaintenanceForm::~MaintenanceForm() = default;

bool MaintenanceForm::eventFilter(QObject *watched, QEvent *event)
{
    // The first time the form has its width, the detail takes what its fields need (from a
    // third to three fifths of the form) and the list the rest; after that the user decides.
    // A form docked beside another gets its size before it shows: the show counts too.
    const bool sized = event->type() == QEvent::Resize || event->type() == QEvent::Show;
    if (watched == m_body && sized && !m_balanced && m_body->isVisible()) {
        const int total = m_body->width() - m_body->handleWidth();
        if (total > 0) {
            const int wanted = m_sideScroll->widget()->sizeHint().width()
                + m_sideScroll->verticalScrollBar()->sizeHint().width() + 2 * m_sideScroll->frameWidth();
            // Never narrower than the detail's least width: it does not scroll sideways.
            const int detail = std::max(std::clamp(wanted, total / 3, total * 3 / 5),
                                        std::min(m_sideScroll->minimumWidth(), total));
            m_body->setSizes({total - detail, detail});
            m_balanced = true;
        }
    }
    // A detail that grew wider than its pane (a longer field, a page filled later) takes the
    // room from the list, since the detail does not scroll sideways.
    if (watched == m_body && (sized || event->type() == QEvent::LayoutRequest) && m_balanced) {
        QList<int> sizes = m_body->sizes();
        const int missing = m_sideScroll->minimumWidth() - sizes.value(1);
        if (sizes.size() == 2 && missing > 0 && sizes[0] > missing) {
            sizes[0] -= missing;
            sizes[1] += missing;
            m_body->setSizes(sizes);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MaintenanceForm::setColumns(QList<ListColumn> columns) { m_model->setColumns(std::move(columns)); }

void MaintenanceForm::setSearch(const QString &field, const QString &prompt)
{
    m_searchField = field;
    m_searchPrompt = prompt;
}

QWidget *MaintenanceForm::fieldEditor(const FieldSpec &field)
{
    QWidget *editor = createEditor(field, this);
    limitToColumn(editor, textColumnLimits(m_db.handle(), m_store.spec().table).value(field.column.toLower()));
    return editor;
}

QWidget *MaintenanceForm::addField(const FieldSpec &field, QFormLayout *into)
{
    return addEditor(field.column, field.kind == FieldSpec::Check ? QString() : field.caption, fieldEditor(field), into);
}

QWidget *MaintenanceForm::addFieldRow(const FieldSpec &field, const QList<QWidget *> &beside, QFormLayout *into)
{
    auto *row = new QHBoxLayout;
    QWidget *editor = addEditor(field.column, QString(), fieldEditor(field), row);
    row->setStretchFactor(editor, 1);
    for (QWidget *w : beside)
        row->addWidget(w);
    (into ? into : m_detail)->addRow(field.kind == FieldSpec::Check ? QString() : field.caption, row);
    return editor;
}

QWidget *MaintenanceForm::addEditor(const QString &column, const QString &caption, QWidget *editor, QLayout *into)
{
    if (editor->objectName().isEmpty())
        editor->setObjectName(column);
    if (auto *form = qobject_cast<QFormLayout *>(into ? into : m_detail))
        form->addRow(caption, editor);
    else
        into->addWidget(editor);
    m_editors.insert(column.toLower(), editor);
    whenEdited(editor, this, [this] { markEdited(); });
    return editor;
}

void MaintenanceForm::markEdited()
{
    if (!m_loading && m_state == State::Browse && m_current >= 0)
        m_state = State::Edit;
}

void MaintenanceForm::readAlso(const QStringList &fields) { m_extraFields << fields; }

QStringList MaintenanceForm::fields() const
{
    QStringList out;
    for (const ListColumn &c : m_model->columns())
        if (!c.field.isEmpty())
            out << c.field;
    out << m_editors.keys() << m_extraFields;
    if (!m_searchField.isEmpty())
        out << m_searchField;
    return out;
}

int MaintenanceForm::rowCount() const { return m_model->rowCount(); }

QVariant MaintenanceForm::currentKey() const
{
    return m_current < 0 ? QVariant() : m_model->value(m_current, m_store.writer().keyColumn());
}

QVariantMap MaintenanceForm::currentRow() const
{
    if (!m_options.readCurrentRow || m_current < 0)
        return m_model->record(m_current);
    const QVariant key = currentKey();
    if (!m_currentRecordKey.isValid() || m_currentRecordKey != key) {
        m_currentRecord = readRow(key);
        m_currentRecordKey = key;
    }
    // A row gone since the list was read shows what the list holds of it.
    return m_currentRecord.isEmpty() ? m_model->record(m_current) : m_currentRecord;
}

QVariantMap MaintenanceForm::readRow(const QVariant &key) const
{
    const RowWriter &writer = m_store.writer();
    QStringList columns{writer.keyColumn()};
    for (const QString &f : fields()) {
        const QString column = f.toLower();
        if (writer.hasColumn(column) && !columns.contains(column))
            columns << column;
    }
    QString sql = QStringLiteral("select %1 from %2 where %3 = :key")
                      .arg(columns.join(QLatin1String(", ")), writer.table(), writer.keyColumn());
    QVariantMap binds{{QStringLiteral(":key"), key}};
    if (!m_store.spec().companyColumn.isEmpty()) {
        sql += QStringLiteral(" and %1 = :company_scope").arg(m_store.spec().companyColumn);
        binds.insert(QStringLiteral(":company_scope"), m_store.company());
    }
    const RecordSet row = readRecords(m_db, sql, binds);
    return row.rows.isEmpty() ? QVariantMap() : row.map(0);
}

QStringList MaintenanceForm::listFields() const
{
    if (!m_options.readCurrentRow)
        return fields();
    QStringList out;
    for (const ListColumn &c : m_model->columns())
        if (!c.field.isEmpty())
            out << c.field;
    out << m_extraFields;
    if (!m_searchField.isEmpty())
        out << m_searchField;
    return out;
}

void MaintenanceForm::Openen()
{
    const QVariant key = currentKey();
    m_currentRecordKey.clear();
    m_model->setRecords(m_store.read(listFields()));
    m_state = State::Browse;
    if (!(key.isValid() && locateKey(key)))
        moveTo(rowCount() > 0 ? 0 : -1);
}

void MaintenanceForm::Sluiten()
{
    m_model->setRecords({});
    m_currentRecordKey.clear();
    m_current = -1;
    m_state = State::Browse;
    display({});
}

void MaintenanceForm::display(const QVariantMap &row)
{
    m_loading = true;
    showRow(row);
    m_loading = false;
}

void MaintenanceForm::moveTo(int index)
{
    if (m_options.postOnMove && m_state != State::Browse && m_current >= 0 && index != m_current) {
        // The row typed in is posted first, then the row moved to is found again by its key (the
        // post reads the list anew). A refused post keeps the edited row current.
        const QVariant target =
            index >= 0 && index < rowCount() ? m_model->value(index, m_store.writer().keyColumn()) : QVariant();
        if (post() && target.isValid())
            locateKey(target);
        else if (m_state != State::Browse) {
            m_moving = true;
            m_grid->setCurrentIndex(m_model->index(m_current, 0));
            m_moving = false;
        }
        return;
    }
    m_state = State::Browse;
    m_current = rowCount() == 0 ? -1 : std::clamp(index, 0, rowCount() - 1);
    m_moving = true;
    if (m_current >= 0)
        m_grid->setCurrentIndex(m_model->index(m_current, 0));
    else
        m_grid->setCurrentIndex({});
    m_moving = false;
    display(currentRow());
    emit currentChanged();
}

bool MaintenanceForm::locateKey(const QVariant &key)
{
    const int row = m_model->find(m_store.writer().keyColumn(), key);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

void MaintenanceForm::showRow(const QVariantMap &row)
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        setEditorValue(it.value(), row.value(it.key()));
}

QVariantMap MaintenanceForm::editedRow() const
{
    QVariantMap row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        row.insert(it.key(), editorValue(it.value()));
    return row;
}

bool MaintenanceForm::insertRow()
{
    if (!m_options.insert || !mayInsert())
        return false;
    m_newValues = newRow();
    m_state = State::Insert;
    display(m_newValues);
    afterInsert();
    // A form inside another form's scrolled panel (a debtor's addresses) can have its editors
    // beside the visible part on a small screen: the new row's editors are brought into view.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(m_sideScroll, 0, 0);
    return true;
}

bool MaintenanceForm::post()
{
    if (m_state == State::Browse)
        return m_current >= 0;
    const bool inserting = m_state == State::Insert;
    QVariantMap row = inserting ? m_newValues : QVariantMap();
    const QVariantMap edited = editedRow();
    for (auto it = edited.cbegin(); it != edited.cend(); ++it)
        row.insert(it.key(), it.value());
    if (const std::optional<StoreRefusal> refusal = checkRow(row)) {
        showMessage(this, {refusal->kind, refusal->caption, refusal->text, Button::Ok, Button::Ok});
        if (refusal->discard)
            cancel();
        return false;
    }
    m_stored = RowCheck::Unchanged;
    const QVariant key = storeRow(row, inserting ? QVariant() : currentKey());
    if (!key.isValid() && m_stored == RowCheck::Changed) {
        // Another workstation changed the row since it was read: nothing was written, and what
        // was typed stays in the editors unless the user reads the row again.
        if (askReloadChanged(this)) {
            m_state = State::Browse;
            refresh();
        }
        return false;
    }
    m_state = State::Browse;
    Openen();
    if (!key.isValid()) {
        // Another workstation deleted the row meanwhile: the list now shows it is gone.
        tellRowGone(this);
        return false;
    }
    showAfterPost(key);
    return true;
}

QVariant MaintenanceForm::storeRow(const QVariantMap &row, const QVariant &key)
{
    if (!key.isValid())
        return m_store.insert(row);
    // The row as the form read it: what another workstation changed since then is not written
    // over.
    m_stored = m_store.update(key, row, currentRow());
    if (m_stored != RowCheck::Unchanged)
        return {};
    // A code typed as the key may have been changed: the row was found by its old code.
    const QString keyColumn = m_store.writer().keyColumn();
    if (!m_store.spec().generatedKey && row.contains(keyColumn))
        return row.value(keyColumn);
    return key;
}

QVariant MaintenanceForm::updateAsRead(const QVariant &key, const QVariantMap &values, const QVariantMap &scope)
{
    RowWriter &writer = m_store.writer();
    m_stored = writer.updateUnchanged(key, values, writer.readOfWritten(values, currentRow()), scope);
    return m_stored == RowCheck::Unchanged ? key : QVariant();
}

void MaintenanceForm::cancel()
{
    m_state = State::Browse;
    display(currentRow());
}

bool MaintenanceForm::confirmDelete()
{
    return askYesNo(this, deleteQuestion(), QStringLiteral("Controle gegevens"));
}

void MaintenanceForm::removeRow(const QVariant &key) { m_store.remove(key); }

void MaintenanceForm::deleteRow()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_current < 0 || !m_options.remove)
        return;
    if (m_options.askBeforeDelete && !confirmDelete())
        return;
    removeRow(currentKey());
    const int at = m_current;
    Openen();
    moveTo(at);
}

int MaintenanceForm::findRow(const QString &text) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (m_model->value(r, m_searchField).toString().startsWith(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

void MaintenanceForm::search()
{
    const std::optional<QString> text = askText(this, windowTitle(), m_searchPrompt);
    if (!text || text->isEmpty())
        return;
    const int row = findRow(*text);
    if (row >= 0)
        moveTo(row);
}

void MaintenanceForm::setDocking(std::function<void(QWidget *)> dock)
{
    if (m_docking)
        m_docking->setDocking(std::move(dock));
}

void MaintenanceForm::Dock()
{
    if (m_docking)
        m_docking->dock();
}

void MaintenanceForm::UnDock()
{
    if (m_docking)
        m_docking->undock();
}

bool MaintenanceForm::exportToExcel(const QString &caption, const QString &folder, const QString &filterName,
                                   QProgressBar *progress)
{
    const QString file = chooseXlsxFile(this, caption, folder, filterName);
    if (file.isEmpty())
        return false;
    // Painted at once rather than through the event loop, so nothing can close the form
    // while its grid is being written.
    const QString failure = exportModelToXlsx(file, *m_model, windowTitle(), [progress](int done, int total) {
        if (!progress)
            return;
        progress->setMaximum(total);
        progress->setValue(done);
        progress->repaint();
    });
    if (progress)
        progress->reset();
    if (!failure.isEmpty()) {
        error(this, failure);
        return false;
    }
    return true;
}

} // namespace platform
