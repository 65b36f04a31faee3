#include "frmImporteren.h"

#include "debtorrules.h"

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QTabWidget>
#include <QUuid>
#include <QVBoxLayout>

QPointer<invoicing::TFImporteren> FImporteren;

namespace invoicing {

namespace {

using literals::s;

const QString kNoCompany = s("Geen bedrijf gevonden, controleer gegevens");

} // namespace

TFImporteren::TFImporteren(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(s("FImporteren"));
    setWindowTitle(s("Importeren"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *root = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    m_docking = new platform::DockButtons(this, {});
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    BtnSluit = new QPushButton(s("Sluiten"), this);
    connect(BtnSluit, &QPushButton::clicked, this, &QWidget::close);
    tools->addWidget(BtnSluit);
    tools->addStretch();
    root->addLayout(tools);
    auto *pages = new QTabWidget(this);
    auto *online = new QWidget(pages);
    auto *form = new QFormLayout(online);
    const auto line = [&](QLineEdit *&edit, const char *name, const char *caption, const QString &initial = {}) {
        edit = new QLineEdit(initial, online);
        edit->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(caption), edit);
    };
    line(P_SQLSERVER, "P_SQLSERVER", "SQL server");
    // No user is proposed: the server's administrator account is not the import's to assume.
    line(P_INLOGNAAM, "P_INLOGNAAM", "Inlognaam");
    line(P_PASWOORD, "P_PASWOORD", "Wachtwoord");
    P_PASWOORD->setEchoMode(QLineEdit::Password);
    line(P_DATABASE, "P_DATABASE", "Database");
    P_DATABASE->setToolTip(s("Databasenaam "));
    line(P_PINCODE, "P_PINCODE", "Pincode");
    line(P_YOSID, "P_YOSID", "YOS ID");
    auto *buttons = new QHBoxLayout;
    auto *test = new QPushButton(s("Test verbinding"), online);
    auto *import = new QPushButton(s("Importeer debiteuren"), online);
    import->setToolTip(s("Verzoek om gegevens via netwerk"));
    buttons->addWidget(test);
    buttons->addWidget(import);
    buttons->addStretch();
    form->addRow(buttons);
    Status = new QLabel(s("Niet actief"), online);
    Status->setObjectName(s("Status"));
    Actueel = new QLabel(s("..."), online);
    Actueel->setObjectName(s("Actueel"));
    form->addRow(s("Status:"), Status);
    form->addRow(QString(), Actueel);
    pages->addTab(online, s("Kavrinet Online"));
    pages->addTab(new QWidget(pages), QString());
    root->addWidget(pages, 1);
    connect(test, &QPushButton::clicked, this, &TFImporteren::TestVerbinding);
    connect(import, &QPushButton::clicked, this, &TFImporteren::Importeren);
    m_connection = s("import-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_connect = [this](const ImportServer &server) {
        QSqlDatabase source = QSqlDatabase::addDatabase(s("QODBC"), m_connection);
        source.setDatabaseName(importConnectionString(server));
        return source;
    };
}

TFImporteren::~TFImporteren() { closeSource(); }

void TFImporteren::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }
void TFImporteren::Dock() { m_docking->dock(); }

QSqlDatabase TFImporteren::openSource()
{
    closeSource();
    if (P_SQLSERVER->text().isEmpty())
        return {};
    QSqlDatabase source =
        m_connect({P_SQLSERVER->text(), P_INLOGNAAM->text(), P_PASWOORD->text(), P_DATABASE->text()});
    if (!source.isOpen() && !source.open()) {
        platform::information(this, source.lastError().text());
        return {};
    }
    return source;
}

void TFImporteren::closeSource()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase source = QSqlDatabase::database(m_connection, false);
        source.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

void TFImporteren::TestVerbinding()
{
    QSqlDatabase source = openSource();
    if (!source.isOpen())
        return;
    try {
        const std::optional<SourceCompany> found = findSourceCompany(source, P_YOSID->text(), P_PINCODE->text());
        platform::information(this, found ? found->bdr_bedrijfsnaam + s(" werd gevonden") : kNoCompany);
    } catch (const platform::DbError &e) {
        platform::information(this, e.message());
    }
    source = {};
    closeSource();
}

void TFImporteren::Importeren()
{
    QSqlDatabase source = openSource();
    if (!source.isOpen())
        return;
    try {
        const ImportOutcome outcome =
            importDebtors(source, m_db, m_company, P_YOSID->text(), P_PINCODE->text(),
                          [this](const QString &status, const QString &actueel) {
                              Status->setText(status);
                              Actueel->setText(actueel);
                              QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                          });
        if (!outcome.companyFound)
            platform::information(this, kNoCompany);
        else {
            Status->setText(s("Einde procedure"));
            Actueel->clear();
        }
    } catch (const platform::DbError &e) {
        // The debtors written so far stay; the labels keep their last text.
        platform::information(this, e.message());
    }
    source = {};
    closeSource();
}

} // namespace invoicing
