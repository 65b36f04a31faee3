#include "frmChauffeurszuil.h"

#include <shell/services.h>
#include <shell/settings/settingsfile.h>

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TfChauffeurszuil> fChauffeurszuil;

namespace {

// The import folder and the backup switch belong to the workstation that has the terminal's
// folder, so they live in its own settings file and not with the company.
const QString kSettingsForm = QStringLiteral("fChauffeurszuil");
const QString kFolderKey = QStringLiteral("Locatie.Text");
const QString kBackupsKey = QStringLiteral("BackupsMaken.Checked");

QString settingsPath() { return QDir(shell::session().programFolder()).filePath(QStringLiteral("ZorvanCZ80.xml")); }

} // namespace

TfChauffeurszuil::TfChauffeurszuil(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Importeren CZ80 chauffeurszuil informatie"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    Locatie = new QLineEdit(QDir(shell::session().programFolder()).filePath(QStringLiteral("CZ80")), this);
    BackupsMaken = new QCheckBox(QStringLiteral("Backups maken"), this);
    BackupsMaken->setChecked(true);
    top->addRow(QStringLiteral("Locatie:"), Locatie);
    top->addRow(QString(), BackupsMaken);
    readSettings();
    layout->addLayout(top);
    auto *lists = new QGridLayout;
    Stortingen = new QListWidget(this);
    Ritstaten = new QListWidget(this);
    Koppelingen = new QListWidget(this);
    Koppelingen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StortingDetail = new QLabel(this);
    RitstaatDetail = new QLabel(this);
    lists->addWidget(Stortingen, 0, 0);
    lists->addWidget(Ritstaten, 0, 1);
    lists->addWidget(Koppelingen, 0, 2);
    lists->addWidget(StortingDetail, 1, 0);
    lists->addWidget(RitstaatDetail, 1, 1);
    layout->addLayout(lists, 1);
    layout->addWidget(new QLabel(QStringLiteral("Logging:"), this));
    Logging = new QPlainTextEdit(this);
    Logging->setReadOnly(true);
    layout->addWidget(Logging);
    auto *buttons = new QHBoxLayout;
    BtnInlezen = new QPushButton(QStringLiteral("Inlezen"), this);
    auto *koppel = new QPushButton(QStringLiteral("Koppel"), this);
    auto *ontkoppel = new QPushButton(QStringLiteral("Ontkoppel"), this);
    BtnVerwerken = new QPushButton(QStringLiteral("Verwerken"), this);
    BtnVerwerken->setEnabled(false);
    auto *sluit = new QPushButton(QStringLiteral("Sluiten"), this);
    for (QPushButton *b : {BtnInlezen, koppel, ontkoppel, BtnVerwerken})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(sluit);
    layout->addLayout(buttons);
    connect(BtnInlezen, &QPushButton::clicked, this, &TfChauffeurszuil::Inlezen);
    connect(koppel, &QPushButton::clicked, this, &TfChauffeurszuil::Koppel);
    connect(ontkoppel, &QPushButton::clicked, this, &TfChauffeurszuil::Ontkoppel);
    connect(BtnVerwerken, &QPushButton::clicked, this, [this] { Verwerken(); });
    // Nothing read is lost on closing: the files stay until their deposits are processed.
    connect(sluit, &QPushButton::clicked, this, &QDialog::accept);
    connect(Stortingen, &QListWidget::currentRowChanged, this, &TfChauffeurszuil::depositSelected);
    connect(Ritstaten, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= sheets.size()) {
            RitstaatDetail->clear();
            return;
        }
        const DepositSheet &s = sheets[row];
        RitstaatDetail->setText(QStringLiteral("Datum: %1\nOmschrijving: %2\nChauffeur: %3\nVerschil: %4")
                                    .arg(s.lsn_aanvang.toString(QStringLiteral("dd-MM-yyyy")), s.lsn_omschrijving)
                                    .arg(s.chf_kavri)
                                    .arg(s.lsn_bedrag_verschil.toString(2, QLatin1Char(','))));
    });
    resize(900, 560);
}

void TfChauffeurszuil::done(int result)
{
    if (hasUnprocessed()) {
        const platform::MessageRequest q{platform::MessageKind::Warning, QStringLiteral("Controle gegevens"),
                                         QStringLiteral("Niet verwerkte ingelezen records zullen verloren gaan!"),
                                         platform::Button::Ok | platform::Button::Cancel, platform::Button::Cancel, {}};
        if (platform::showMessage(this, q) != platform::Button::Ok)
            return;
        deposits.clear();
        couplings.clear();
        sheets.clear();
    }
    writeSettings();
    QDialog::done(result);
}

void TfChauffeurszuil::readSettings()
{
    const shell::SettingsFileContents c = shell::readSettingsFile(settingsPath(), kSettingsForm);
    if (!c.ok)
        return;
    if (const QString folder = c.entries.value(kFolderKey).trimmed(); !folder.isEmpty())
        Locatie->setText(folder);
    if (c.entries.contains(kBackupsKey))
        BackupsMaken->setChecked(c.entries.value(kBackupsKey) != QLatin1String("False"));
}

void TfChauffeurszuil::writeSettings() const
{
    const QString failure = shell::writeSettingsFile(
        settingsPath(), kSettingsForm,
        {{kFolderKey, Locatie->text()},
         {kBackupsKey, BackupsMaken->isChecked() ? QStringLiteral("True") : QStringLiteral("False")}});
    if (!failure.isEmpty())
        platform::logLine(failure);
}

void TfChauffeurszuil::log(const QString &text)
{
    Logging->appendPlainText(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm:ss")) + QStringLiteral(" - ") + text);
}

void TfChauffeurszuil::showLists()
{
    Stortingen->blockSignals(true);
    Stortingen->clear();
    for (const Deposit &d : deposits)
        Stortingen->addItem(d.text());
    Stortingen->blockSignals(false);
    Ritstaten->clear();
    Koppelingen->clear();
    for (const Coupling &c : couplings)
        Koppelingen->addItem(c.deposit.text() + QStringLiteral(" Ritstaat: %1").arg(c.sheet.lsn_id));
}

void TfChauffeurszuil::Inlezen()
{
    deposits.clear();
    sheets.clear();
    couplings.clear();
    m_readFiles.clear();
    const QList<TerminalFile> files =
        readTerminalFolder(Locatie->text(), BackupsMaken->isChecked(),
                           QDir(shell::session().programFolder()).filePath(QStringLiteral("CZ80/Backups")));
    QStringList refused;
    for (const TerminalFile &f : files) {
        if (!f.error.isEmpty()) {
            // A file that cannot be read stays in the folder untouched, with its line named.
            const QString why = f.badLine > 0 ? QStringLiteral("%1, regel %2: %3").arg(QFileInfo(f.path).fileName()).arg(f.badLine).arg(f.error)
                                              : QStringLiteral("%1: %2").arg(QFileInfo(f.path).fileName(), f.error);
            log(QStringLiteral("ERR: ") + why);
            refused << why;
            continue;
        }
        deposits += f.deposits;
        m_readFiles << f.path;
    }
    // A file still here after an interrupted processing holds deposits that were booked then.
    for (const auto &[deposit, lsnId] : takeBooked(m_db, deposits))
        log(QStringLiteral("Al geboekt op ritstaat %1: %2").arg(lsnId).arg(deposit.line()));
    BtnInlezen->setEnabled(false);
    BtnVerwerken->setEnabled(true);
    showLists();
    if (!refused.isEmpty())
        platform::warning(this, QStringLiteral("De volgende bestanden werden niet ingelezen:\n") + refused.join(QLatin1Char('\n')),
                          QStringLiteral("Controle bestanden"));
}

void TfChauffeurszuil::depositSelected()
{
    const int row = Stortingen->currentRow();
    sheets.clear();
    Ritstaten->clear();
    if (row < 0 || row >= deposits.size()) {
        StortingDetail->clear();
        return;
    }
    const Deposit d = deposits[row];
    StortingDetail->setText(QStringLiteral("Datum: %1\nTijd: %2\nPasnummer: %3\nBedrag: %4")
                                .arg(d.moment.toString(QStringLiteral("dd-MM-yyyy")), d.moment.toString(QStringLiteral("hh:mm:ss")),
                                     d.card, d.amount.toString(2, QLatin1Char(','))));
    sheets = depositSheets(m_db, m_company, d.card);
    for (const DepositSheet &s : sheets)
        Ritstaten->addItem(s.text());
    if (sheets.isEmpty()
        && platform::askYesNo(this, QStringLiteral("Geen ritstaat beschikbaar voor pas %1, verwijderen?").arg(d.card),
                              QStringLiteral("Controle pasnummers"))) {
        deposits.removeAt(row);
        showLists();
    }
}

void TfChauffeurszuil::Koppel()
{
    const int d = Stortingen->currentRow(), s = Ritstaten->currentRow();
    if (d < 0 || d >= deposits.size() || s < 0 || s >= sheets.size())
        return;
    couplings.append({deposits.takeAt(d), sheets.takeAt(s)});
    showLists();
}

void TfChauffeurszuil::Ontkoppel()
{
    QList<int> rows;
    for (QListWidgetItem *item : Koppelingen->selectedItems())
        rows << Koppelingen->row(item);
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows)
        deposits.append(couplings.takeAt(r).deposit);
    showLists();
}

bool TfChauffeurszuil::Verwerken()
{
    if (!platform::askYesNo(this, QStringLiteral("Bent u zeker dat u alles wil verwerken?"), QStringLiteral("Controle verwerking")))
        return false;
    const QString folder = Locatie->text();
    // What is not coupled is kept first: when that fails nothing is booked and the read files stay.
    if (!deposits.isEmpty() && !writeLeftovers(folder, deposits)) {
        platform::error(this, QStringLiteral("De niet gekoppelde stortingen konden niet bewaard worden in %1; er werd niets "
                                             "verwerkt.").arg(folder));
        return false;
    }
    BtnVerwerken->setEnabled(false);
    QList<Deposit> failed;
    const SheetActor a{m_db, m_company, shell::session().userId()};
    for (const Coupling &c : couplings) {
        try {
            bookDeposit(a, c.sheet.lsn_id, c.deposit);
        } catch (const SheetRefused &r) {
            log(QStringLiteral("ERR: ") + r.message());
            failed.append(c.deposit);
        } catch (const std::exception &e) {
            log(QStringLiteral("ERR: ") + platform::failureText(e));
            failed.append(c.deposit);
        }
    }
    if (!failed.isEmpty() && !writeLeftovers(folder, failed, QDateTime::currentDateTime().addMSecs(1)))
        log(QStringLiteral("ERR: niet verwerkte stortingen: ") + [&] {
            QStringList lines;
            for (const Deposit &d : failed)
                lines << d.line();
            return lines.join(QStringLiteral(" | "));
        }());
    for (const QString &path : m_readFiles)
        QFile::remove(path);
    m_readFiles.clear();
    deposits.clear();
    couplings.clear();
    sheets.clear();
    showLists();
    BtnInlezen->setEnabled(true);
    return true;
}

} // namespace tripsheets
