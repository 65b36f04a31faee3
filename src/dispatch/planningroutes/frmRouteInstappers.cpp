#include "frmRouteInstappers.h"

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/gridkit.h>
#include <platform/utils/timeutils.h>

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimeEdit>

namespace dispatch {

QPointer<TFRouteInstappers> FRouteInstappers;

TFRouteInstappers::TFRouteInstappers(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRouteInstappers"));
    setWindowTitle(QStringLiteral("Route voorbereiding voor een betalende instantie"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    QSqlQuery q = db.exec(QStringLiteral("select vor_id, vor_omschrijving from vervoersvormen order by vor_omschrijving"));
    while (q.next())
        DBLookupComboBox1->addItem(q.value(1).toString(), q.value(0));
    q.finish();
    form->addRow(QStringLiteral("Vervoersvorm"), DBLookupComboBox1);
    Instantieknop = new QPushButton(QStringLiteral("SELECTEER BETALENDE INSTANTIE"), this);
    Instantieknop->setObjectName(QStringLiteral("Instantieknop"));
    form->addRow(QStringLiteral("Instantie"), Instantieknop);
    VastAdresKnop = new QPushButton(QStringLiteral("SELECTEER VAST ADRES"), this);
    VastAdresKnop->setObjectName(QStringLiteral("VastAdresKnop"));
    form->addRow(QStringLiteral("Adres"), VastAdresKnop);
    auto *richting = new QGroupBox(QStringLiteral("Reisrichting"), this);
    richting->setObjectName(QStringLiteral("Richting"));
    auto *rl = new QHBoxLayout(richting);
    NaarHetAdres = new QRadioButton(QStringLiteral("Naar het adres"), richting);
    VanuitHetAdres = new QRadioButton(QStringLiteral("Vanuit het adres"), richting);
    NaarHetAdres->setChecked(true);
    rl->addWidget(NaarHetAdres);
    rl->addWidget(VanuitHetAdres);
    form->addRow(richting);
    auto *when = new QHBoxLayout;
    Datum = new QDateEdit(QDate::currentDate(), this);
    Datum->setObjectName(QStringLiteral("Datum"));
    Datum->setCalendarPopup(true);
    Tijd = new QTimeEdit(QTime::currentTime(), this);
    Tijd->setObjectName(QStringLiteral("Tijd"));
    Tijd->setDisplayFormat(QStringLiteral("HH:mm"));
    when->addWidget(Datum);
    when->addWidget(Tijd);
    form->addRow(QStringLiteral("Startdatum en tijd"), when);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    BtnZoomIn = button("BtnZoomIn", QStringLiteral("Toon beschikbare reizigers"));
    BtnOK = button("BtnOK", QStringLiteral("Alles selecteren"));
    BtnCancel = button("BtnCancel", QStringLiteral("Selectie uitschakelen"));
    layout->addLayout(buttons);
    progress = new QProgressBar(this);
    layout->addWidget(progress);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    platform::setupListGrid(grid, {QStringLiteral("Activeren"), QStringLiteral("Reiziger"), QStringLiteral("Adres"),
                                   QStringLiteral("Rolstoel")});
    layout->addWidget(grid, 1);
    auto *bottom = new QHBoxLayout;
    BtnFinish = new QPushButton(QStringLiteral("Selecteren in route en afsluiten"), this);
    BtnFinish->setObjectName(QStringLiteral("BtnFinish"));
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setObjectName(QStringLiteral("BtnSluit"));
    bottom->addWidget(BtnFinish);
    bottom->addStretch();
    bottom->addWidget(BtnSluit);
    layout->addLayout(bottom);
    resize(900, 600);
    enableButtons();
    connect(Instantieknop, &QPushButton::clicked, this, &TFRouteInstappers::InstantieknopClick);
    connect(VastAdresKnop, &QPushButton::clicked, this, &TFRouteInstappers::VastAdresKnopClick);
    connect(BtnZoomIn, &QPushButton::clicked, this, &TFRouteInstappers::BtnZoomInClick);
    connect(BtnFinish, &QPushButton::clicked, this, &TFRouteInstappers::BtnFinishClick);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
    const auto markAll = [this](bool on) {
        for (planningroutes::AgencyTraveller &t : rows)
            t.roo_actief = on;
        showRows();
    };
    connect(BtnOK, &QPushButton::clicked, this, [markAll] { markAll(true); });
    connect(BtnCancel, &QPushButton::clicked, this, [markAll] { markAll(false); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < rows.size()) {
            rows[row].roo_actief = !rows[row].roo_actief;
            showRows();
            grid->setCurrentCell(row, 0);
        }
    });
}

void TFRouteInstappers::enableButtons()
{
    BtnZoomIn->setEnabled(!listOpen);
    for (QPushButton *b : {BtnOK, BtnCancel, BtnFinish})
        b->setEnabled(listOpen);
}

void TFRouteInstappers::showRows()
{
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells{rows[i].FakeActief(), rows[i].roo_omschrijving, rows[i].FakeAdres, rows[i].FakeRolstoel()};
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(i, c, platform::gridCell(cells[c]));
    }
}

void TFRouteInstappers::InstantieknopClick()
{
    const std::optional<invoicing::DebtorChoice> chosen = invoicing::ZoekenDebiteur(this, m_db, m_company);
    if (!chosen || chosen->rei_id <= 0)
        return;
    agency = chosen->rei_id;
    Instantieknop->setText(chosen->rei_zoeknaam.value_or(QString::number(agency)));
}

void TFRouteInstappers::VastAdresKnopClick()
{
    const int vas = shell::openWindow(shell::WindowIds::ZoekVastAdres, QStringLiteral("opzoeken vast adres"), this).toInt();
    if (vas <= 0)
        return;
    try {
        fixed = planningroutes::agencyFixedAddress(m_db, m_company, vas);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    if (fixed)
        VastAdresKnop->setText(fixed->opmerking);
}

void TFRouteInstappers::BtnZoomInClick()
{
    const auto refuse = [this](const QString &text) {
        platform::showMessage(this, {.kind = platform::MessageKind::Warning, .caption = QStringLiteral("Controle gegevens"),
                                     .text = text});
    };
    if (DBLookupComboBox1->currentIndex() < 0)
        return refuse(QStringLiteral("Selecteer een vervoersvorm en probeer opnieuw"));
    if (agency <= 0)
        return refuse(QStringLiteral("Selecteer een betalende instantie en probeer opnieuw"));
    if (!fixed)
        return refuse(QStringLiteral("Selecteer vast adres en probeer opnieuw"));
    try {
        rows = planningroutes::agencyTravellers(m_db, m_company, agency, DBLookupComboBox1->currentData().toString());
    } catch (...) {
        platform::handleException(this);
        return;
    }
    listOpen = true;
    progress->setMaximum(int(rows.size()));
    showRows();
    progress->reset();
    enableButtons();
}

void TFRouteInstappers::BtnFinishClick()
{
    if (!listOpen || !fixed)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de route nu te maken?"), QStringLiteral("Samenstellen route")))
        return;
    // The rides take the chosen date and the time of day of the time picker.
    const QDateTime moment = platform::localMoment(Datum->date(), QTime(Tijd->time().hour(), Tijd->time().minute()));
    try {
        const planningroutes::AgencyRides written = planningroutes::writeAgencyRides(
            m_db, m_company, routenummer, rows, DBLookupComboBox1->currentData().toString(), *fixed, NaarHetAdres->isChecked(),
            moment);
        if (!written.ok)
            return platform::checkFailed(this, written.refusal);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    shell::host().ZorvanPOPUP(QStringLiteral("Rittenscherm"), QStringLiteral("Route werd aangemaakt in centrale agenda"));
    progress->reset();
    accept();
}

} // namespace dispatch
