#include "frmhttpauthen.h"

#include <shell/services.h>

#include <platform/ui/gridkit.h>
#include <platform/exceptions.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

QPointer<vehiclecomm::TFHttpAuthenBSA> FHttpAuthenBSA;

namespace vehiclecomm {

namespace {

QString settingsFile(const QString &folder) { return QDir(folder).filePath(QStringLiteral("ZVXMLBSA.xml")); }
QString translationFile(const QString &folder) { return QDir(folder).filePath(QStringLiteral("XMLTRANSLATE.TXT")); }

QCheckBox *option(const QString &caption, bool on, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setToolTip(caption);
    box->setChecked(on);
    return box;
}

} // namespace

TFHttpAuthenBSA::TFHttpAuthenBSA(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_folder(programFolder), m_folders(programFolder)
{
    setObjectName(QStringLiteral("FHttpAuthenBSA"));
    setWindowTitle(QStringLiteral("Opvragen en verwerken XML gegevens subcentrale"));
    m_folders.create();
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    BtnServerA = new QPushButton(QStringLiteral("Opvragen gegevens regio server A"), this);
    BtnServerB = new QPushButton(QStringLiteral("Opvragen gegevens regio server B"), this);
    for (QPushButton *b : {BtnServerA, BtnServerB}) {
        b->setToolTip(QStringLiteral("Opvragen laatste beschikbare gegevens"));
        bar->addWidget(b);
    }
    bar->addStretch();
    Indicator = new QLabel(this);
    Indicator->setFixedSize(14, 14);
    bar->addWidget(Indicator);
    outer->addLayout(bar);
    connect(BtnServerA, &QPushButton::clicked, this, [this] { opvragen(1); });
    connect(BtnServerB, &QPushButton::clicked, this, [this] { opvragen(2); });

    const shiftimport::ImportOptions o = shiftimport::loadOptions(settingsFile(m_folder));
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    Beveiligd = option(QStringLiteral("Beveiligde verbinding gebruiken (inloggen verplicht)"), o.secure, this);
    Backup = option(QStringLiteral("Backup maken van inkomende bestanden"), o.backup, this);
    Verwerken = option(QStringLiteral("Inkomende pakketten verwerken"), o.process, this);
    GebruikBSN = option(QStringLiteral("Gebruik BSN nummer om chauffeur te zoeken"), o.useBsn, this);
    for (QCheckBox *b : {Beveiligd, Backup, Verwerken, GebruikBSN})
        left->addWidget(b);
    Vertaler = new QTableWidget(0, 2, this);
    Vertaler->setHorizontalHeaderLabels({QStringLiteral("Ontvangen wagen"), QStringLiteral("Eigen wagen")});
    Vertaler->horizontalHeader()->setStretchLastSection(true);
    platform::keepColumnTitlesWhole(Vertaler->horizontalHeader());
    Vertaler->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Vertaler, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu;
        menu.addAction(QStringLiteral("Toevoegen"), this, [this] {
            Vertaler->insertRow(Vertaler->rowCount());
            Vertaler->setCurrentCell(Vertaler->rowCount() - 1, 0);
        });
        menu.addAction(QStringLiteral("Verwijderen"), this, [this] {
            if (Vertaler->currentRow() >= 0)
                Vertaler->removeRow(Vertaler->currentRow());
        });
        menu.exec(Vertaler->viewport()->mapToGlobal(at));
    });
    // Received numbers are keys: a number typed twice keeps only its last row.
    connect(Vertaler, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() != 0 || item->text().trimmed().isEmpty())
            return;
        for (int r = 0; r < Vertaler->rowCount(); ++r)
            if (r != item->row() && Vertaler->item(r, 0) && Vertaler->item(r, 0)->text().trimmed() == item->text().trimmed()) {
                QSignalBlocker block(Vertaler);
                Vertaler->removeRow(r);
                break;
            }
    });
    for (const auto &[received, own] : shiftimport::loadTranslations(translationFile(m_folder))) {
        const int r = Vertaler->rowCount();
        Vertaler->insertRow(r);
        Vertaler->setItem(r, 0, new QTableWidgetItem(received));
        Vertaler->setItem(r, 1, new QTableWidgetItem(own));
    }
    left->addWidget(Vertaler, 1);
    body->addLayout(left);
    auto *right = new QVBoxLayout;
    LOG = new QPlainTextEdit(this);
    CFLog = new QPlainTextEdit(this);
    Logboek = new QPlainTextEdit(this);
    for (QPlainTextEdit *e : {LOG, CFLog, Logboek})
        e->setReadOnly(true);
    right->addWidget(LOG, 3);
    right->addWidget(CFLog, 1);
    right->addWidget(Logboek, 1);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);
    auto *bottom = new QHBoxLayout;
    Statusmelding = new QLabel(this);
    bottom->addWidget(Statusmelding, 1);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(BtnSluiten);
    outer->addLayout(bottom);
    indicator(false);
    resize(900, 600);

    Verwerker = new QTimer(this);
    Verwerker->setInterval(5000);
    connect(Verwerker, &QTimer::timeout, this, &TFHttpAuthenBSA::VerwerkerTimer);
    Verwerker->start();
}

TFHttpAuthenBSA::~TFHttpAuthenBSA() = default;

shiftimport::ImportOptions TFHttpAuthenBSA::options() const
{
    return {Beveiligd->isChecked(), Backup->isChecked(), Verwerken->isChecked(), GebruikBSN->isChecked()};
}

QMap<int, int> TFHttpAuthenBSA::translations() const
{
    QMap<int, int> map;
    for (int r = 0; r < Vertaler->rowCount(); ++r) {
        const QTableWidgetItem *k = Vertaler->item(r, 0), *v = Vertaler->item(r, 1);
        bool okKey = false, okValue = false;
        const int key = k ? k->text().trimmed().toInt(&okKey) : 0;
        const int value = v ? v->text().trimmed().toInt(&okValue) : 0;
        if (okKey && okValue)
            map.insert(key, value);
    }
    return map;
}

void TFHttpAuthenBSA::indicator(bool on)
{
    Indicator->setStyleSheet(on ? QStringLiteral("background: lime; border-radius: 7px")
                                : QStringLiteral("background: gray; border-radius: 7px"));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFHttpAuthenBSA::status(const QString &text) { Statusmelding->setText(text); }

void TFHttpAuthenBSA::opvragen(int server)
{
    indicator(true);
    status(QStringLiteral("Verbinding opgebouwd"));
    try {
        const QString text = shiftimport::download(shiftimport::regionServer(m_db, m_company, server), options(), m_folders);
        LOG->setPlainText(text);
        status(QStringLiteral("Verbinding verbroken"));
    } catch (...) {
        status(QStringLiteral("Verbinding verbroken"));
        indicator(false);
        platform::handleException(this);
        return;
    }
    indicator(false);
}

void TFHttpAuthenBSA::VerwerkerTimer()
{
    if (!Verwerken->isChecked())
        return;
    Verwerker->stop();
    shiftimport::ImportLog log;
    const shiftimport::ReverseGeocoder geocoder = [](const QString &position) {
        shiftimport::Address a;
        if (const auto &reverse = shell::owners().reverseGeocode)
            if (const auto found = reverse(position, false))
                a = {found->street, found->number, found->postcode, found->place};
        return a;
    };
    try {
        indicator(true);
        shiftimport::ShiftProcessor processor(m_db, m_company, options(), translations(), geocoder, log);
        processor.processIncoming(m_folders, [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    } catch (...) {
        platform::handleException(this);
    }
    for (const QString &line : std::as_const(log.log))
        LOG->appendPlainText(line);
    for (const QString &line : std::as_const(log.cfLog))
        CFLog->appendPlainText(line);
    for (const QString &line : std::as_const(log.logboek))
        Logboek->appendPlainText(line);
    if (!log.status.isEmpty())
        status(log.status);
    indicator(false);
    Verwerker->start();
}

void TFHttpAuthenBSA::closeEvent(QCloseEvent *event)
{
    Verwerker->stop();
    QList<QPair<QString, QString>> pairs;
    for (int r = 0; r < Vertaler->rowCount(); ++r) {
        const QTableWidgetItem *k = Vertaler->item(r, 0), *v = Vertaler->item(r, 1);
        if (k && !k->text().trimmed().isEmpty())
            pairs.append({k->text().trimmed(), v ? v->text().trimmed() : QString()});
    }
    shiftimport::saveTranslations(translationFile(m_folder), pairs);
    shiftimport::saveOptions(settingsFile(m_folder), options());
    QDialog::closeEvent(event);
}

QDialog *makeShiftImportDialog(platform::Db &db, int company, QWidget *parent)
{
    FHttpAuthenBSA = new TFHttpAuthenBSA(db, company, shell::session().programFolder(), parent);
    FHttpAuthenBSA->setAttribute(Qt::WA_DeleteOnClose);
    return FHttpAuthenBSA;
}

} // namespace vehiclecomm
