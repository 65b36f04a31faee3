#include "frmExportgegevens.h"

#include "frmExportWizard.h"
#include "templateexport.h"

#include <messaging/services.h>
#include <shell/admin/datawizard.h>
#include <shell/host/commands.h>

#include <platform/documentstore.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

QPointer<invoicing::TFExportgegevens> FExportgegevens;

namespace invoicing {

namespace {
QString dataText(const char *text) { return QString::fromUtf8(text); }
} // namespace

TFExportgegevens::TFExportgegevens(platform::Db &db, const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_db(db), m_programFolder(programFolder)
{
    setObjectName(dataText("FExportgegevens"));
    setWindowTitle(dataText("Exporteren van gegevens"));
    auto *layout = new QVBoxLayout(this);
    auto *load = new QPushButton(dataText("Laden SQL template"), this);
    layout->addWidget(load);
    auto *form = new QFormLayout;
    Actie = new QComboBox(this);
    Actie->addItems({dataText("Openen van het bestand"), dataText("Verzenden per email"), dataText("Geen actie ondernemen")});
    form->addRow(dataText("Na het exporteren"), Actie);
    layout->addLayout(form);
    m_model = new QStandardItemModel(this);
    Grid = new QTableView(this);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setModel(m_model);
    layout->addWidget(Grid, 1);
    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(dataText("Exporteren starten"), this);
    auto *close = new QPushButton(dataText("Sluiten"), this);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(load, &QPushButton::clicked, this, [this] { LadenTemplate(); });
    connect(run, &QPushButton::clicked, this, [this] { Exporteren(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFExportgegevens::LadenTemplate()
{
    m_model->clear();
    m_columns.clear();
    m_rows.clear();
    const QString folder = QDir(m_programFolder).filePath(dataText("SQLTemplates"));
    QDir().mkpath(folder);
    const QString file = platform::askOpenFile(this, dataText("Selecteer SQL template"), folder,
                                               dataText("SQL templates (*.sql);;Alle bestanden (*)"));
    if (file.isEmpty())
        return false;
    try {
        QString error;
        const QString sql = exports::readTemplate(file, &error);
        if (!error.isEmpty()) {
            platform::error(this, error);
            return false;
        }
        const shell::admin::QueryResult r = shell::admin::runReadOnlyQuery(m_db, sql);
        if (r.cancelled)
            return false;
        m_columns = r.columns;
        m_rows = r.rows;
        m_model->setHorizontalHeaderLabels(m_columns);
        for (const QVariantList &row : m_rows) {
            QList<QStandardItem *> items;
            for (const QVariant &v : row)
                items << new QStandardItem(exports::templateValue(v));
            m_model->appendRow(items);
        }
        return true;
    } catch (...) {
        platform::handleException(this);
        return false;
    }
}

QString TFExportgegevens::Exporteren()
{
    const QString folder = QDir(m_programFolder).filePath(dataText("Export"));
    QDir().mkpath(folder);
    const QString chosen = platform::askSaveFile(this, dataText("Bewaar export gegevens"), folder,
                                                 dataText("Alle bestanden (*)"));
    if (chosen.isEmpty())
        return {};
    TFExportWizard wizard(m_columns, m_rows, chosen, this);
    if (wizard.exec() != QDialog::Accepted || wizard.writtenFile().isEmpty())
        return {};
    const QString file = wizard.writtenFile();
    if (Actie->currentIndex() == 0) {
        platform::openDocument(file);
    } else if (Actie->currentIndex() == 1) {
        messaging::DocumentMail mail;
        mail.DocSoort = dataText("Export");
        mail.DocBijlage = file;
        mail.DocOnderwerp = QFileInfo(file).fileName();
        shell::openWindow(shell::WindowIds::VerzendenDocument, dataText("Verzenden per email"), this,
                          QVariant::fromValue(mail));
    }
    return file;
}

} // namespace invoicing
