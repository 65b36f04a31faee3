#include "frmZorvanFTP.h"

#include <shell/services.h>
#include <shell/settings/settingsfile.h>

#include "programfolder.h"
#include <platform/prompts.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

QPointer<webservices::TFZorvanFTP> FZorvanFTP;

namespace webservices {

namespace {

const QString kForm = QStringLiteral("TFZorvanFTP");

QPushButton *button(QWidget *parent, QLayout *into, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    into->addWidget(b);
    return b;
}

} // namespace

QString TFZorvanFTP::settingsFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("ZorvanFTPRPT.xml"));
}

TFZorvanFTP::TFZorvanFTP(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FZorvanFTP"));
    setWindowTitle(QStringLiteral("Kavri Zorvan Online Rapportcentrum"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    Verbinden = button(this, tools, "Verbinden", "Inloggen");
    BtnHoofddir = button(this, tools, "BtnHoofddir", "Hoofdmap");
    OphalenBestand = button(this, tools, "OphalenBestand", "Ophalen");
    ScriptUitvoeren = button(this, tools, "ScriptUitvoeren", "Rapporten importeren");
    Verbreken = button(this, tools, "Verbreken", "Uitloggen");
    tools->addStretch();
    layout->addLayout(tools);
    auto *top = new QFormLayout;
    ReportsFolder = new QLineEdit(QDir(programFolder()).filePath(QStringLiteral("Rapporten")), this);
    ReportsFolder->setObjectName(QStringLiteral("ReportsFolder"));
    top->addRow(QStringLiteral("Standaard rapporten map  voor alle gebruikers:"), ReportsFolder);
    layout->addLayout(top);

    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Beschikbare online rapporten"), this));
    Remote = new QListWidget(this);
    Remote->setObjectName(QStringLiteral("Remote"));
    Remote->setSortingEnabled(true);
    left->addWidget(Remote);
    lists->addLayout(left);
    auto *middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("Locatie (lokale computer)"), this));
    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QDir::rootPath());
    Folders = new QTreeView(this);
    Folders->setObjectName(QStringLiteral("Folders"));
    Folders->setModel(m_folderModel);
    for (int c = 1; c < m_folderModel->columnCount(); ++c)
        Folders->hideColumn(c);
    middle->addWidget(Folders);
    middle->addWidget(new QLabel(QStringLiteral("Nog te importeren rapporten"), this));
    Pending = new QListWidget(this);
    Pending->setObjectName(QStringLiteral("Pending"));
    middle->addWidget(Pending);
    auto *pendingTools = new QHBoxLayout;
    BtnRecycle = button(this, pendingTools, "BtnRecycle", "Rapport verwijderen");
    BtnView = button(this, pendingTools, "BtnView", "Rapport bekijken");
    middle->addLayout(pendingTools);
    lists->addLayout(middle);
    layout->addLayout(lists);

    auto *bottom = new QHBoxLayout;
    Passive = new QCheckBox(QStringLiteral("PASSIVE MODE INSCHAKELEN"), this);
    Passive->setObjectName(QStringLiteral("Passive"));
    Passive->setToolTip(QStringLiteral("Schakel PASSIVE FTP in wanneer u gebruik maakt van een proxy server"));
    bottom->addWidget(Passive);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setValue(0);
    bottom->addWidget(Progress, 1);
    BtnSluit = button(this, bottom, "BtnSluit", "Sluiten");
    layout->addLayout(bottom);
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    layout->addWidget(StatusLine);

    // The remembered folder and passive mode; the report server's account is the company's.
    const shell::SettingsFileContents saved = shell::readSettingsFile(settingsFile(), kForm);
    if (saved.ok) {
        if (saved.entries.contains(QStringLiteral("ReportsFolder.Text")))
            ReportsFolder->setText(saved.entries.value(QStringLiteral("ReportsFolder.Text")));
        Passive->setChecked(saved.entries.value(QStringLiteral("Passive.Checked")) == QLatin1String("1"));
        adoptSavedReportAccount(m_db, m_company, saved.entries);
    }
    m_account = reportCentreAccount(m_db, m_company);

    connect(Verbinden, &QPushButton::clicked, this, &TFZorvanFTP::VerbindenClick);
    connect(BtnHoofddir, &QPushButton::clicked, this, &TFZorvanFTP::BtnHoofddirClick);
    connect(OphalenBestand, &QPushButton::clicked, this, &TFZorvanFTP::OphalenBestandClick);
    connect(ScriptUitvoeren, &QPushButton::clicked, this, &TFZorvanFTP::ScriptUitvoerenClick);
    connect(Verbreken, &QPushButton::clicked, this, &TFZorvanFTP::VerbrekenClick);
    connect(BtnRecycle, &QPushButton::clicked, this, &TFZorvanFTP::BtnRecycleClick);
    connect(BtnView, &QPushButton::clicked, this, &TFZorvanFTP::BtnViewClick);
    connect(BtnSluit, &QPushButton::clicked, this, &TFZorvanFTP::BtnSluitClick);
    connect(Remote, &QListWidget::itemClicked, this, &TFZorvanFTP::OphalenBestandClick);
    connect(Folders, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { setLocalFolder(m_folderModel->filePath(index)); });
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TFZorvanFTP::Controller);
    m_timer->start(1000);

    setLocalFolder(QDir(programFolder()).filePath(QStringLiteral("OnlineRapporten")));
    Controller();
}

TFZorvanFTP::~TFZorvanFTP() = default;

void TFZorvanFTP::Controller()
{
    Verbinden->setEnabled(!m_connected);
    Verbreken->setEnabled(m_connected);
    BtnHoofddir->setEnabled(m_connected);
    OphalenBestand->setEnabled(m_connected && Remote->currentItem());
    const bool pending = Pending->currentItem() != nullptr;
    ScriptUitvoeren->setEnabled(pending);
    BtnRecycle->setEnabled(pending);
    BtnView->setEnabled(pending);
}

void TFZorvanFTP::status(const QString &text)
{
    StatusLine->setText(text);
}

std::optional<FtpAccount> TFZorvanFTP::account() const
{
    std::optional<FtpAccount> a = m_account;
    if (a)
        a->passive = Passive->isChecked();
    return a;
}

void TFZorvanFTP::setLocalFolder(const QString &folder)
{
    m_localFolder = folder;
    Folders->setCurrentIndex(m_folderModel->index(folder));
    refreshPending();
}

void TFZorvanFTP::refreshPending()
{
    Pending->clear();
    for (const QString &name : QDir(m_localFolder).entryList({QStringLiteral("*.qr3")}, QDir::Files, QDir::Name))
        Pending->addItem(name);
    if (Pending->count() > 0)
        Pending->setCurrentRow(0);
    Controller();
}

bool TFZorvanFTP::ChangeDir(const QString &folder)
{
    Remote->clear();
    m_serverOrder.clear();
    if (!account()) {
        status(noReportAccountText());
        return false;
    }
    const FtpResult r = ftpList(*account(), folder);
    if (!r.ok) {
        status(QStringLiteral("FTP->") + r.error);
        return false;
    }
    m_serverOrder = r.names;
    Remote->addItems(r.names);
    status(QStringLiteral("FTP->Beschikbare rapporten opgehaald"));
    return true;
}

void TFZorvanFTP::VerbindenClick()
{
    Remote->clear();
    status(QStringLiteral("FTP->Accountgegevens verzenden"));
    m_connected = ChangeDir(QStringLiteral("/"));
    if (m_connected) {
        subdir.clear();
        if (Remote->count() > 0)
            Remote->setCurrentRow(0);
    }
    Controller();
}

void TFZorvanFTP::BtnHoofddirClick()
{
    if (!m_connected)
        return;
    subdir.clear();
    ChangeDir(QStringLiteral("/"));
}

void TFZorvanFTP::VerbrekenClick()
{
    Remote->clear();
    if (m_connected) {
        m_connected = false;
        status(QStringLiteral("FTP->Verbinding verbroken"));
    }
    Controller();
}

bool TFZorvanFTP::IsFile(const QString &name)
{
    const QString local = safeLocalName(name);
    if (local.isEmpty()) {
        status(QStringLiteral("FTP->Ongeldige bestandsnaam: %1").arg(name));
        return false;
    }
    const QString target = QDir(m_localFolder).filePath(local);
    if (QFileInfo::exists(target) &&
        !platform::askYesNo(this, QStringLiteral("Kavri Zorvan rapport bestaat al, toch downloaden?"),
                            QStringLiteral("Bevestiging"), true))
        return false;
    QDir().mkpath(m_localFolder);
    const QString remote = (subdir.isEmpty() ? QStringLiteral("/") : QStringLiteral("/") + subdir + QLatin1Char('/')) + name;
    if (!account()) {
        status(noReportAccountText());
        return false;
    }
    const FtpResult r = ftpDownload(*account(), remote, target, [this](qint64 now, qint64 total) {
        Progress->setMaximum(int(qMax<qint64>(total, 1)));
        Progress->setValue(int(qMin(now, qMax<qint64>(total, 1))));
    });
    Progress->setValue(0);
    if (!r.ok)
        status(QStringLiteral("FTP->") + r.error);
    return r.ok;
}

void TFZorvanFTP::OphalenBestandClick()
{
    QListWidgetItem *item = Remote->currentItem();
    if (!item || !m_connected)
        return;
    const QString name = item->text();
    if (name.toUpper().contains(QLatin1String(".QR3"))) {
        for (QWidget *w : std::initializer_list<QWidget *>{Remote, OphalenBestand, Pending, Folders})
            w->setEnabled(false);
        QApplication::processEvents();
        IsFile(name);
        refreshPending();
        ChangeDir(subdir.isEmpty() ? QStringLiteral("/") : QStringLiteral("/") + subdir + QLatin1Char('/'));
        for (QWidget *w : std::initializer_list<QWidget *>{Remote, OphalenBestand, Pending, Folders})
            w->setEnabled(true);
        if (Pending->count() > 0)
            Pending->setCurrentRow(0);
        Controller();
        return;
    }
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        subdir.clear();
        ChangeDir(QStringLiteral("/"));
    } else {
        subdir = name;
        ChangeDir(QStringLiteral("/") + name + QLatin1Char('/'));
    }
}

QString TFZorvanFTP::pendingDescription() const
{
    return Pending->currentItem() ? layoutDescription(Pending->currentItem()->text()) : QString();
}

void TFZorvanFTP::ScriptUitvoerenClick()
{
    if (!Pending->currentItem() ||
        !platform::askYesNo(this, QStringLiteral("Rapporten importeren in Kavri Zorvan Business Suite?"),
                            QStringLiteral("Importeren rapporten")))
        return;
    try {
        QDir().mkpath(ReportsFolder->text());
        while (QListWidgetItem *item = Pending->currentItem()) {
            const QString source = QDir(m_localFolder).filePath(item->text());
            const QString target = QDir(ReportsFolder->text()).filePath(item->text());
            bool copy = true;
            if (QFileInfo::exists(target)) {
                copy = platform::askYesNo(this, QStringLiteral("Rapport ") + pendingDescription() + QStringLiteral(" overschrijven?"),
                                          QStringLiteral("Importeren van een rapport"), true);
                if (copy && !QFile::remove(target))
                    throw std::runtime_error(QStringLiteral("%1 kan niet worden overschreven").arg(target).toStdString());
            }
            if (copy && !QFile::copy(source, target))
                throw std::runtime_error(QStringLiteral("%1 kan niet worden gekopieerd naar %2").arg(source, target).toStdString());
            if (!QFile::remove(source))
                throw std::runtime_error(QStringLiteral("%1 kan niet worden verwijderd").arg(source).toStdString());
            refreshPending();
        }
    } catch (const std::exception &e) {
        shell::host().ZorvanPOPUP(QStringLiteral("Foutmelding"), QString::fromUtf8(e.what()));
    }
    Controller();
}

void TFZorvanFTP::BtnRecycleClick()
{
    if (!Pending->currentItem() ||
        !platform::askYesNo(this, QStringLiteral("Rapport ") + pendingDescription() + QStringLiteral(" verwijderen?"),
                            QStringLiteral("Verwijderen van een rapport")))
        return;
    QFile::remove(QDir(m_localFolder).filePath(Pending->currentItem()->text()));
    refreshPending();
}

void TFZorvanFTP::BtnViewClick()
{
    if (!Pending->currentItem() ||
        !platform::askYesNo(this, QStringLiteral("Rapport ") + pendingDescription() + QStringLiteral(" bekijken?"),
                            QStringLiteral("Bekijken van een rapport")))
        return;
    const QString file = QDir(m_localFolder).filePath(Pending->currentItem()->text());
    if (QFileInfo::exists(file))
        shell::host().DoShowReport(file);
}

void TFZorvanFTP::RapportenBijwerken()
{
    if (!platform::askYesNo(this, QStringLiteral("Rapporten bijwerken in het rapportenmenu?"),
                            QStringLiteral("Importeren rapporten"), true))
        return;
    if (platform::askYesNo(this, QStringLiteral("Huidige Kavri Zorvan rapporten verwijderen?"),
                           QStringLiteral("Importeren rapporten"), true))
        removeMakerLayouts(m_db, m_company);
    const QStringList files = layoutFiles(ReportsFolder->text());
    Progress->setMaximum(qMax(1, int(files.size())));
    Progress->setValue(0);
    try {
        for (const QString &file : files) {
            Progress->setValue(Progress->value() + 1);
            QApplication::processEvents();
            registerLayout(m_db, m_company, file);
        }
    } catch (...) {
        Progress->setValue(0);
        throw;
    }
    Progress->setValue(0);
    shell::host().RapportenMenu();
}

void TFZorvanFTP::BtnSluitClick()
{
    RapportenBijwerken();
    close();
}

void TFZorvanFTP::closeEvent(QCloseEvent *event)
{
    VerbrekenClick();
    m_timer->stop();
    shell::writeSettingsFile(settingsFile(), kForm,
                             {{QStringLiteral("ReportsFolder.Text"), ReportsFolder->text()},
                              {QStringLiteral("Passive.Checked"), Passive->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}});
    QDialog::closeEvent(event);
}

} // namespace webservices
