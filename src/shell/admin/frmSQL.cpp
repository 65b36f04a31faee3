#include "frmSQL.h"

#include "datawizard.h"

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/dberror.h>
#include <platform/failuretext.h>
#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>
#include <platform/xlsx.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <stdexcept>

QPointer<shell::admin::TFSQL> FSQL;

namespace shell::admin {

namespace {

const QString kQueryFilter = QStringLiteral("Query definitie bestanden (*.qdf);;Alle bestanden (*)");

} // namespace

TFSQL::TFSQL(platform::Db &db, const QString &queryFolder, const QString &exportFolder, QWidget *parent)
    : QWidget(parent), m_db(db), m_queryFolder(queryFolder), m_exportFolder(exportFolder)
{
    setObjectName(QStringLiteral("FSQL"));
    setWindowTitle(QStringLiteral("SQL Data Wizard"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto button = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    button(QStringLiteral("Openen query"), QStringLiteral("Openen query bestand"), [this] { OpenenQuery(); });
    button(QStringLiteral("Bewaar query"), QStringLiteral("Huidige query bewaren op schijf"),
           [this] { BewaarQuery(); });
    button(QStringLiteral("Uitvoeren"), QStringLiteral("Query uitvoeren (alleen lezen)"),
           [this] { Uitvoeren(); });
    button(QStringLiteral("Exporteren"), QStringLiteral("Exporteren gegevens"), [this] { Exporteren(); });
    tools->addStretch(1);
    m_docking = new platform::DockButtons(this, {});
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    button(QStringLiteral("Sluiten"), QString(), [this] { close(); });
    layout->addLayout(tools);

    pages = new QTabWidget(this);
    auto *builder = new QWidget(pages);
    {
        auto *grid = new QGridLayout(builder);
        grid->addWidget(new QLabel(QStringLiteral("Tabel"), builder), 0, 0);
        Tabel = new QComboBox(builder);
        Tabel->setObjectName(QStringLiteral("Tabel"));
        Tabel->addItem(QString());
        Tabel->addItems(builderTables(m_db));
        grid->addWidget(Tabel, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Kolommen"), builder), 1, 0, Qt::AlignTop);
        Kolommen = new QListWidget(builder);
        grid->addWidget(Kolommen, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Voorwaarden"), builder), 2, 0, Qt::AlignTop);
        Voorwaarden = new QTableWidget(0, 3, builder);
        Voorwaarden->setHorizontalHeaderLabels({QStringLiteral("Kolom"), QStringLiteral("Vergelijking"),
                                                QStringLiteral("Waarde")});
        Voorwaarden->horizontalHeader()->setStretchLastSection(true);
        grid->addWidget(Voorwaarden, 2, 1);
        auto *conditionButtons = new QHBoxLayout;
        auto *add = new QPushButton(QStringLiteral("Voorwaarde toevoegen"), builder);
        auto *remove = new QPushButton(QStringLiteral("Voorwaarde verwijderen"), builder);
        conditionButtons->addWidget(add);
        conditionButtons->addWidget(remove);
        conditionButtons->addStretch(1);
        grid->addLayout(conditionButtons, 3, 1);
        grid->addWidget(new QLabel(QStringLiteral("Sorteren op"), builder), 4, 0);
        auto *order = new QHBoxLayout;
        Sorteren = new QComboBox(builder);
        Aflopend = new QCheckBox(QStringLiteral("Aflopend"), builder);
        order->addWidget(Sorteren, 1);
        order->addWidget(Aflopend);
        grid->addLayout(order, 4, 1);
        auto *make = new QHBoxLayout;
        auto *sql = new QPushButton(QStringLiteral("SQL maken"), builder);
        auto *preview = new QPushButton(QStringLiteral("Voorbeeld"), builder);
        preview->setToolTip(QStringLiteral("De eerste 10 rijen van de query"));
        make->addWidget(sql);
        make->addWidget(preview);
        make->addStretch(1);
        grid->addLayout(make, 5, 1);
        connect(Tabel, &QComboBox::currentIndexChanged, this, &TFSQL::TabelGekozen);
        connect(add, &QPushButton::clicked, this, &TFSQL::VoorwaardeToevoegen);
        connect(remove, &QPushButton::clicked, this, [this] {
            if (Voorwaarden->currentRow() >= 0)
                Voorwaarden->removeRow(Voorwaarden->currentRow());
        });
        connect(sql, &QPushButton::clicked, this, [this] { MaakSQL(); });
        connect(preview, &QPushButton::clicked, this, &TFSQL::Voorbeeld);
    }
    pages->addTab(builder, QStringLiteral("Query bouwen"));
    Query = new QPlainTextEdit(pages);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setPlaceholderText(QStringLiteral("(Nieuwe query)"));
    pages->addTab(Query, QStringLiteral("SQL"));
    Resultaat = new QTableView(pages);
    resultModel = new QStandardItemModel(Resultaat);
    Resultaat->setModel(resultModel);
    Resultaat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pages->addTab(Resultaat, QStringLiteral("SQL DATA RESULTAAT"));
    layout->addWidget(pages, 1);
    FSQL = this;
}

void TFSQL::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFSQL::OpenenQuery(const QString &chosen)
{
    const QString file = !chosen.isEmpty()
                             ? chosen
                             : platform::askOpenFile(this, QStringLiteral("Openen query bestand"),
                                                     m_queryFolder, kQueryFilter);
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return void(
            platform::error(this, QStringLiteral("Het query bestand kan niet gelezen worden: ") + file));
    Query->setPlainText(parseQueryFile(QString::fromUtf8(f.readAll())).join(QStringLiteral("\n--\n")));
}

void TFSQL::BewaarQuery(const QString &chosen)
{
    QString file = !chosen.isEmpty()
                       ? chosen
                       : platform::askSaveFile(this, QStringLiteral("Bewaar naar query bestand"),
                                               m_queryFolder, kQueryFilter);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".qdf");
    if (const QString failure =
            platform::writeFileAtomically(file, writeQueryFile(parseQueryFile(Query->toPlainText())).toUtf8());
        !failure.isEmpty())
        platform::error(this, failure);
}

void TFSQL::Uitvoeren()
{
    // The query under the cursor: the wizard's queries are separated by lines of "--".
    const QStringList queries = parseQueryFile(Query->toPlainText());
    if (queries.isEmpty())
        return;
    const int before =
        int(Query->toPlainText().left(Query->textCursor().position()).count(QStringLiteral("\n--\n")));
    const QString sql = queries.value(std::min<qsizetype>(before, queries.size() - 1));
    resultModel->clear();
    try {
        showResult(runReadOnlyQuery(m_db, sql));
    } catch (const platform::DbError &e) {
        platform::error(this,
                        QStringLiteral("De query werd niet uitgevoerd (de SQL Data Wizard leest alleen):\n") +
                            platform::failureText(e),
                        QStringLiteral("SQL Data Wizard"));
    }
}

void TFSQL::TabelGekozen()
{
    Kolommen->clear();
    Voorwaarden->setRowCount(0);
    Sorteren->clear();
    Sorteren->addItem(QString());
    const QString table = Tabel->currentText();
    if (table.isEmpty())
        return;
    for (const QString &column : m_db.columns(table)) {
        auto *item = new QListWidgetItem(column, Kolommen);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        Sorteren->addItem(column);
    }
}

void TFSQL::VoorwaardeToevoegen()
{
    if (Tabel->currentText().isEmpty())
        return void(platform::information(this, QStringLiteral("Kies eerst een tabel")));
    const int row = Voorwaarden->rowCount();
    Voorwaarden->insertRow(row);
    auto *column = new QComboBox(Voorwaarden);
    column->addItems(m_db.columns(Tabel->currentText()));
    Voorwaarden->setCellWidget(row, 0, column);
    auto *op = new QComboBox(Voorwaarden);
    op->addItems(builderOperators());
    Voorwaarden->setCellWidget(row, 1, op);
    Voorwaarden->setItem(row, 2, new QTableWidgetItem);
}

namespace {

BuiltQuerySpec specOf(const TFSQL &form)
{
    BuiltQuerySpec spec;
    spec.table = form.Tabel->currentText();
    for (int i = 0; i < form.Kolommen->count(); ++i)
        if (form.Kolommen->item(i)->checkState() == Qt::Checked)
            spec.columns << form.Kolommen->item(i)->text();
    for (int row = 0; row < form.Voorwaarden->rowCount(); ++row) {
        const auto *column = qobject_cast<QComboBox *>(form.Voorwaarden->cellWidget(row, 0));
        const auto *op = qobject_cast<QComboBox *>(form.Voorwaarden->cellWidget(row, 1));
        const QTableWidgetItem *value = form.Voorwaarden->item(row, 2);
        if (column && op)
            spec.conditions.append({column->currentText(), op->currentText(), value ? value->text() : QString()});
    }
    spec.orderBy = form.Sorteren->currentText();
    spec.descending = form.Aflopend->isChecked();
    return spec;
}

} // namespace

bool TFSQL::MaakSQL()
{
    try {
        const QString sql = buildQuery(m_db, specOf(*this));
        const QString current = Query->toPlainText().trimmed();
        Query->setPlainText(current.isEmpty() ? sql : current + QStringLiteral("\n--\n") + sql);
        QTextCursor end = Query->textCursor();
        end.movePosition(QTextCursor::End);
        Query->setTextCursor(end);
        pages->setCurrentWidget(Query);
        return true;
    } catch (const std::invalid_argument &e) {
        platform::information(this, QString::fromUtf8(e.what()));
        return false;
    }
}

void TFSQL::Voorbeeld()
{
    try {
        showResult(runReadOnlyQuery(m_db, buildQuery(m_db, specOf(*this)), 10));
    } catch (const std::invalid_argument &e) {
        platform::information(this, QString::fromUtf8(e.what()));
    } catch (const platform::DbError &e) {
        platform::error(this, platform::failureText(e), QStringLiteral("SQL Data Wizard"));
    }
}

void TFSQL::showResult(const QueryResult &result)
{
    resultModel->clear();
    resultModel->setHorizontalHeaderLabels(result.columns);
    for (const QVariantList &row : result.rows) {
        QList<QStandardItem *> items;
        for (const QVariant &v : row)
            items << new QStandardItem(v.toString());
        resultModel->appendRow(items);
    }
    pages->setCurrentWidget(Resultaat);
}

namespace {

// One line per row, the columns apart by a tab; the column titles first.
QString resultAsText(const QStandardItemModel &model)
{
    const auto clean = [](QString text) {
        return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '))
            .remove(QLatin1Char('\r'));
    };
    QStringList lines;
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << clean(model.headerData(c, Qt::Horizontal).toString());
    lines << titles.join(QLatin1Char('\t'));
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << clean(model.index(r, c).data().toString());
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

void TFSQL::Exporteren(const QString &chosen)
{
    // A text file is proposed; a name ending in .xlsx gives an Excel workbook.
    const QString file =
        !chosen.isEmpty()
            ? chosen
            : platform::askSaveFile(this, QStringLiteral("Exporteren gegevens"),
                                    QDir(m_exportFolder).filePath(QStringLiteral("zrvSQLEXPORT.TXT")),
                                    QStringLiteral("Tekstbestanden (*.txt *.TXT);;Excel werkmap (*.xlsx)"));
    if (file.isEmpty())
        return;
    const QString failure = QFileInfo(file).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0
                                ? platform::exportModelToXlsx(file, *resultModel)
                                : platform::writeFileAtomically(file, resultAsText(*resultModel).toUtf8());
    if (!failure.isEmpty())
        platform::error(this, failure);
}

} // namespace shell::admin
