#include "frmMailplus.h"

#include <platform/exceptions.h>
#include <platform/exportfile.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

QPointer<invoicing::TFMailplus> FMailplus;

namespace invoicing {

namespace {
QString mailText(const char *text) { return QString::fromUtf8(text); }
} // namespace

TFMailplus::TFMailplus(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_programFolder(programFolder)
{
    setObjectName(mailText("FMailplus"));
    setWindowTitle(mailText("Aanmaken export bestand  Mailplus"));
    auto *layout = new QHBoxLayout(this);
    auto *steps = new QVBoxLayout;
    steps->addWidget(platform::copyBasislogo(this));

    auto *step1 = new QGroupBox(mailText("STAP 1 - DATA GEGEVENS"), this);
    auto *f1 = new QFormLayout(step1);
    Tabel = new QComboBox(step1);
    Tabel->addItems({mailText("Debiteuren"), mailText("Personeel")});
    f1->addRow(mailText("Selecteer de gewenste groep"), Tabel);
    Mailsoort = new QComboBox(step1);
    Mailsoort->addItems({mailText("Email bericht"), mailText("Direct mail")});
    f1->addRow(mailText("Selecteer de mail soort"), Mailsoort);
    btnSelecteer = new QPushButton(mailText("SELECTEER"), step1);
    f1->addRow(btnSelecteer);
    steps->addWidget(step1);

    auto *step2 = new QGroupBox(mailText("STAP 2 - VELDEN"), this);
    auto *l2 = new QVBoxLayout(step2);
    Veldnamen = new QListWidget(step2);
    Veldnamen->setFlow(QListView::TopToBottom);
    Veldnamen->setWrapping(true);
    l2->addWidget(Veldnamen);
    btnAlles = new QPushButton(mailText("..."), step2);
    btnAlles->setEnabled(false);
    l2->addWidget(btnAlles);
    steps->addWidget(step2);

    auto *step3 = new QGroupBox(mailText("STAP 3 - VOER OPTIONEEL EEN FILTER IN"), this);
    auto *l3 = new QVBoxLayout(step3);
    Filterveld = new QLineEdit(mailText("(rei_betalende=99999)"), step3);
    GebruikFilter = new QCheckBox(mailText("Gebruik filter"), step3);
    btnToon = new QPushButton(mailText("TOON GEGEVENS"), step3);
    btnToon->setEnabled(false);
    l3->addWidget(Filterveld);
    l3->addWidget(GebruikFilter);
    l3->addWidget(btnToon);
    steps->addWidget(step3);

    auto *step4 = new QGroupBox(mailText("STAP 4 - VOER DE BESTANDSNAAM IN VOOR HET EXPORT BESTAND"), this);
    auto *l4 = new QVBoxLayout(step4);
    Bestandsnaam = new QLineEdit(step4);
    btnExporteer = new QPushButton(mailText("EXPORTEER GEGEVENS"), step4);
    btnExporteer->setEnabled(false);
    l4->addWidget(Bestandsnaam);
    l4->addWidget(btnExporteer);
    steps->addWidget(step4);
    auto *close = new QPushButton(mailText("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    steps->addWidget(close);
    layout->addLayout(steps);

    auto *right = new QVBoxLayout;
    m_model = new QStandardItemModel(this);
    Grid = new QTableView(this);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setModel(m_model);
    right->addWidget(Grid);
    Voortgang = new QProgressBar(this);
    right->addWidget(Voortgang);
    layout->addLayout(right, 1);

    connect(btnSelecteer, &QPushButton::clicked, this, [this] { Selecteer(); });
    connect(btnAlles, &QPushButton::clicked, this, [this] { AllesAan(); });
    connect(btnToon, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { ToonGegevens(); }); });
    connect(btnExporteer, &QPushButton::clicked, this, [this] { Exporteren(); });
    connect(Veldnamen, &QListWidget::itemChanged, this, [this] { checksChanged(); });
}

exports::MailGroup TFMailplus::group() const
{
    return Tabel->currentIndex() == 1 ? exports::MailGroup::Staff : exports::MailGroup::Debtors;
}

void TFMailplus::Selecteer()
{
    const QDir folder(QDir(m_programFolder).filePath(mailText("EXPORT")));
    m_model->clear();
    m_rows = {};
    Veldnamen->clear();
    for (const QString &name : exports::mailingFields(group())) {
        auto *item = new QListWidgetItem(name, Veldnamen);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    Bestandsnaam->setText(folder.filePath(exports::mailingFileName(group())));
    btnAlles->setEnabled(true);
    btnToon->setEnabled(false);
    btnExporteer->setEnabled(false);
}

void TFMailplus::AllesAan()
{
    for (int i = 0; i < Veldnamen->count(); ++i)
        Veldnamen->item(i)->setCheckState(Qt::Checked);
}

void TFMailplus::checksChanged()
{
    bool any = false;
    for (int i = 0; i < Veldnamen->count() && !any; ++i)
        any = Veldnamen->item(i)->checkState() == Qt::Checked;
    btnToon->setEnabled(any);
}

void TFMailplus::ToonGegevens()
{
    exports::MailingSelection s;
    s.group = group();
    for (int i = 0; i < Veldnamen->count(); ++i)
        if (Veldnamen->item(i)->checkState() == Qt::Checked)
            s.fields << Veldnamen->item(i)->text();
    if (s.fields.isEmpty()) {
        platform::warning(this, exports::kChooseAField, mailText("Controle gegevens"));
        return;
    }
    s.emailOnly = Mailsoort->currentIndex() == 0;
    if (GebruikFilter->isChecked())
        s.filter = Filterveld->text();
    m_model->clear();
    m_rows = {};
    btnExporteer->setEnabled(false);
    m_rows = exports::selectMailing(m_db, s, m_company);
    if (!m_rows.refusal.isEmpty()) {
        platform::warning(this, m_rows.refusal, mailText("Controle gegevens"));
        m_rows = {};
        return;
    }
    if (m_rows.cancelled) {
        m_rows = {};
        return;
    }
    m_model->setHorizontalHeaderLabels(m_rows.columns);
    for (const QVariantList &row : m_rows.rows) {
        QList<QStandardItem *> items;
        for (const QVariant &v : row)
            items << new QStandardItem(v.toString());
        m_model->appendRow(items);
    }
    btnExporteer->setEnabled(!m_rows.rows.isEmpty());
    Voortgang->setRange(0, std::max(1, int(m_rows.rows.size())));
    Voortgang->setValue(0);
}

bool TFMailplus::Exporteren()
{
    platform::ExportFile file;
    file.addLines(exports::mailingLines(m_rows));
    QDir().mkpath(QFileInfo(Bestandsnaam->text()).absolutePath());
    const QString failure = file.write(Bestandsnaam->text());
    Voortgang->setValue(0);
    if (!failure.isEmpty()) {
        platform::error(this, failure, mailText("Export gegevens"));
        return false;
    }
    platform::information(this, mailText("Exporteren afgewerkt"), mailText("Export gegevens"));
    return true;
}

} // namespace invoicing
