#include "frmSQL.h"

#include "datawizard.h"

#include <platform/dberror.h>
#include <platform/prompts.h>
#include <platform/xlsx.h>

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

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
    button(QStringLiteral("Sluiten"), QString(), [this] { close(); });
    layout->addLayout(tools);

    pages = new QTabWidget(this);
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
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(writeQueryFile(parseQueryFile(Query->toPlainText())).toUtf8()) < 0)
        platform::error(this, QStringLiteral("Het query bestand kan niet bewaard worden: ") + file);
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
        const QueryResult result = runReadOnlyQuery(m_db, sql);
        resultModel->setHorizontalHeaderLabels(result.columns);
        for (const QVariantList &row : result.rows) {
            QList<QStandardItem *> items;
            for (const QVariant &v : row)
                items << new QStandardItem(v.toString());
            resultModel->appendRow(items);
        }
        pages->setCurrentWidget(Resultaat);
    } catch (const platform::DbError &e) {
        platform::error(this,
                        QStringLiteral("De query werd niet uitgevoerd (de SQL Data Wizard leest alleen):\n") +
                            QString::fromUtf8(e.what()),
                        QStringLiteral("SQL Data Wizard"));
    }
}

void TFSQL::Exporteren(const QString &chosen)
{
    const QString file =
        !chosen.isEmpty()
            ? chosen
            : platform::askSaveFile(this, QStringLiteral("Exporteren gegevens"),
                                    QDir(m_exportFolder).filePath(QStringLiteral("zrvSQLEXPORT.xlsx")),
                                    QStringLiteral("Excel werkmap (*.xlsx)"));
    if (file.isEmpty())
        return;
    const QString failure = platform::exportModelToXlsx(file, *resultModel);
    if (!failure.isEmpty())
        platform::error(this, failure);
}

} // namespace shell::admin
