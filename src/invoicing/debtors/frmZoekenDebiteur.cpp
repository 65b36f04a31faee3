#include "frmZoekenDebiteur.h"

#include <platform/exceptions.h>

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

QPointer<invoicing::TFZoekenDebiteur> FZoekenDebiteur;

namespace invoicing {

TFZoekenDebiteur::TFZoekenDebiteur(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FZoekenDebiteur"));
    setWindowTitle(QStringLiteral("Zoeken naar debiteur"));
    auto *root = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *layout = new QVBoxLayout(page);
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("Zoeksleutel"), page));
    Zoeker = new QLineEdit(page);
    Zoeker->setObjectName(QStringLiteral("Zoeker"));
    Zoeker->installEventFilter(this);
    keyRow->addWidget(Zoeker, 1);
    auto *search = new QPushButton(QStringLiteral("ZOEKEN"), page);
    auto *wildcard = new QPushButton(QStringLiteral("ZOEKEN WILDCARD"), page);
    keyRow->addWidget(search);
    keyRow->addWidget(wildcard);
    layout->addLayout(keyRow);
    model = new DebtorSearchModel(db, company, this);
    Grid = new QTableView(page);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    auto *details = new QHBoxLayout;
    auto *debtor = new QFormLayout;
    auto *payer = new QFormLayout;
    const auto label = [page](QFormLayout *form, const QString &caption) {
        auto *l = new QLabel(page);
        form->addRow(caption, l);
        return l;
    };
    Naam = label(debtor, QStringLiteral("Naam"));
    Voornaam = label(debtor, QStringLiteral("Voornaam"));
    Telefoon = label(debtor, QStringLiteral("Telefoon"));
    Geboren = label(debtor, QStringLiteral("Geboren"));
    BetalendeNaam = label(payer, QStringLiteral("Naam"));
    BetalendeNummer = label(payer, QStringLiteral("Nummer"));
    BetalendeBedrijf = label(payer, QStringLiteral("Bedrijf"));
    details->addLayout(debtor, 1);
    details->addLayout(payer, 1);
    layout->addLayout(details);
    pages->addTab(page, QStringLiteral("Zoeken op naam"));
    root->addWidget(pages, 1);
    auto *buttons = new QHBoxLayout;
    auto *select = new QPushButton(QStringLiteral("Selecteren"), this);
    select->setToolTip(QStringLiteral("OK"));
    auto *cancel = new QPushButton(QStringLiteral("Afbreken"), this);
    cancel->setToolTip(QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(search, &QPushButton::clicked, this, &TFZoekenDebiteur::Zoeken);
    connect(Zoeker, &QLineEdit::textChanged, this, &TFZoekenDebiteur::Zoeken);
    connect(wildcard, &QPushButton::clicked, this, &TFZoekenDebiteur::ZoekenWildcard);
    connect(select, &QPushButton::clicked, this, &TFZoekenDebiteur::Selecteren);
    connect(cancel, &QPushButton::clicked, this, &TFZoekenDebiteur::Afbreken);
    connect(Grid, &QTableView::doubleClicked, this, &TFZoekenDebiteur::Kiezen);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFZoekenDebiteur::showCurrent);
    resize(800, 560);
}

void TFZoekenDebiteur::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (model->rowCount() == 0)
        openen();
    Zoeker->setFocus();
}

void TFZoekenDebiteur::closeEvent(QCloseEvent *event)
{
    sluiten();
    QDialog::closeEvent(event);
}

void TFZoekenDebiteur::openen()
{
    try {
        model->openStandard();
        moveTo(model->rowCount() > 0 ? 0 : -1);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFZoekenDebiteur::sluiten() { model->close(); }

int TFZoekenDebiteur::currentRow() const { return Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1; }

void TFZoekenDebiteur::moveTo(int row)
{
    if (row < 0) {
        Grid->setCurrentIndex({});
        showCurrent();
        return;
    }
    Grid->setCurrentIndex(model->index(row, 0));
    Grid->scrollTo(model->index(row, 0), QAbstractItemView::PositionAtTop);
    showCurrent();
}

void TFZoekenDebiteur::showCurrent()
{
    const DebtorSearchRow r = model->row(currentRow());
    Naam->setText(r.rei_zoeknaam);
    Voornaam->setText(r.rei_voornaam);
    Telefoon->setText(r.adr_telefoon);
    Geboren->setText(r.rei_gebdatum.date().toString(QStringLiteral("dd-MM-yyyy")));
    std::optional<DebtorSearchPayer> payer;
    try {
        if (r.rei_betalende > 0)
            payer = searchPayer(m_db, m_company, r.rei_betalende);
    } catch (...) {
        platform::handleException(this);
    }
    BetalendeNaam->setText(payer ? payer->rei_zoeknaam : QString());
    BetalendeNummer->setText(payer ? QString::number(payer->rei_kavri) : QString());
    BetalendeBedrijf->setText(payer ? payer->rei_bedrijfsnaam : QString());
}

void TFZoekenDebiteur::Zoeken()
{
    const QString key = Zoeker->text();
    if (key.size() <= 2)
        return;
    try {
        const int row = model->locate(key);
        if (row >= 0)
            moveTo(row);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFZoekenDebiteur::ZoekenWildcard()
{
    try {
        model->openWildcard(Zoeker->text());
        moveTo(model->rowCount() > 0 ? 0 : -1);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFZoekenDebiteur::choose(const QVariantMap &result)
{
    m_result = result;
    m_chosen = true;
    accept();
}

void TFZoekenDebiteur::Selecteren()
{
    const DebtorSearchRow r = model->row(currentRow());
    if (r.rei_id == 0)
        return choose({{QStringLiteral("rei_id"), 0}});
    choose({{QStringLiteral("rei_id"), r.rei_id}, {QStringLiteral("rei_primair"), r.rei_primair}});
}

void TFZoekenDebiteur::Kiezen()
{
    const DebtorSearchRow r = model->row(currentRow());
    choose({{QStringLiteral("rei_id"), r.rei_id},
            {QStringLiteral("rei_zoeknaam"), r.rei_id == 0 ? QString() : r.rei_zoeknaam}});
}

void TFZoekenDebiteur::Afbreken() { choose({{QStringLiteral("rei_id"), 0}}); }

bool TFZoekenDebiteur::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Zoeker && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Kiezen();
            return true;   // the key is swallowed
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace invoicing
