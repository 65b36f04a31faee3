#include "frmRittenVerwijderen.h"

#include "rowgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>
#include <platform/ui/standardicon.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rideadmin {

QPointer<TFRittenVerwijderen> FRittenVerwijderen;
QPointer<TFVerzamelen> FVerzamelen;

TFRittenVerwijderen::TFRittenVerwijderen(platform::Db &db, int company, int user, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_user(user)
{
    setWindowTitle(QStringLiteral("Verwijderen van meerdere ritten uit de planning"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Selectiedatum"), this));
    Selectiedatum = new QDateEdit(QDate::currentDate(), this);
    Selectiedatum->setCalendarPopup(true);
    Selectiedatum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    top->addWidget(Selectiedatum);
    top->addWidget(new QLabel(QStringLiteral("Zoeksleutel"), this));
    Zoeksleutel = new QLineEdit(this);
    top->addWidget(Zoeksleutel);
    const auto button = [this](const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    Toon = button(QStringLiteral("Toon beschikbare ritten"), [this] { ToonClick(); });
    top->addWidget(Toon);
    voortgang = new WalkProgress(this);
    top->addWidget(voortgang->bar, 1);
    top->addWidget(voortgang->cancel);
    Alles = button(QStringLiteral("Alles selecteren"), [this] { AllesClick(true); });
    Uit = button(QStringLiteral("Selectie uitschakelen"), [this] { AllesClick(false); });
    Selecteer = button(QStringLiteral("Selecteer"), [this] { SelecteerClick(); });
    for (QPushButton *b : {Alles, Uit, Selecteer})
        top->addWidget(b);
    outer->addLayout(top);

    Lijst = new QTableWidget(this);
    Lijst->setColumnCount(10);
    Lijst->setHorizontalHeaderLabels({QString(), QStringLiteral("Verwijderen"), QStringLiteral("Tijdstip klant"),
                                      QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("R"),
                                      QStringLiteral("Ophaaladres"), QStringLiteral("Bestemming"),
                                      QStringLiteral("Reiziger"), QStringLiteral("Opmerkingen")});
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->verticalHeader()->hide();
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, [this] { SelecteerClick(); });
    outer->addWidget(Lijst, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Reden verwijderen"), this));
    Reden = new QComboBox(this);
    Reden->setEditable(true);
    Reden->addItems({QStringLiteral("Klant heeft afgebeld"), QStringLiteral("Verkeerde boeking"),
                     QStringLiteral("Boeking voor opleiding"), QStringLiteral("Overige reden")});
    Reden->setCurrentIndex(-1);
    bottom->addWidget(Reden, 1);
    Verwijderen = button(QStringLiteral("Geselecteerde ritten verwijderen uit de planning"),
                         [this] { VerwijderenClick(); });
    Sluiten = button(QStringLiteral("Sluiten"), [this] { reject(); });
    bottom->addWidget(Verwijderen);
    bottom->addWidget(Sluiten);
    outer->addLayout(bottom);
    buttons();
    resize(1000, 600);
}

void TFRittenVerwijderen::buttons()
{
    for (QPushButton *b : {Alles, Uit, Selecteer, Verwijderen})
        b->setEnabled(!m_rows.isEmpty());
}

void TFRittenVerwijderen::fill()
{
    const int current = Lijst->currentRow();
    Lijst->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const BulkCandidate &c = m_rows[r];
        const QStringList cells = {c.pla_route > 0 ? QStringLiteral("*") : QStringLiteral(" "),
                                   c.pla_actief ? QStringLiteral("Ja") : QStringLiteral("Nee"),
                                   c.pla_datumtijd.toString(QStringLiteral("dd-MM HH:mm")), c.pla_soortvervoer,
                                   QString::number(c.pla_lopers), QString::number(c.pla_rollers), c.pla_ophstraat,
                                   c.pla_besstraat, c.pla_naam_reiziger, c.pla_opmerking};
        for (int col = 0; col < cells.size(); ++col)
            Lijst->setItem(r, col, new QTableWidgetItem(cells[col]));
        // A route's head carries the route's picture in its mark column.
        if (c.pla_route > 0)
            Lijst->item(r, 0)->setIcon(platform::standardIconOnUse(QStyle::SP_MediaSeekForward));
    }
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(qBound(0, current, int(m_rows.size()) - 1), 1);
    buttons();
}

void TFRittenVerwijderen::ToonClick()
{
    try {
        m_rows = bulkCandidates(m_db, m_company, Selectiedatum->date(), Zoeksleutel->text());
    } catch (...) {
        platform::handleException(this);
        return;
    }
    Lijst->setCurrentCell(-1, -1);
    fill();
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 1);
}

void TFRittenVerwijderen::SelecteerClick()
{
    const int r = Lijst->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    m_rows[r].pla_actief = !m_rows[r].pla_actief;
    fill();
}

void TFRittenVerwijderen::AllesClick(bool on)
{
    for (BulkCandidate &c : m_rows)
        c.pla_actief = on;
    Lijst->setCurrentCell(-1, -1);
    fill();
}

void TFRittenVerwijderen::VerwijderenClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u alle geselecteerde ritten te verwijderen uit de planning?"),
                            QStringLiteral("Verwijderen ritten"))) {
        reject();
        return;
    }
    const QString reason = Reden->currentText();
    if (reason.isEmpty()) {
        platform::information(this, QStringLiteral("Reden waarom u de rit(ten) wil verwijderen"));
        return;
    }
    try {
        const WalkResult r = deleteTickedRides(m_db, m_company, m_user, m_rows, reason, voortgang->progress());
        voortgang->reset();
        if (!r.refusal.isEmpty()) {
            platform::warning(this, r.refusal);
            return;
        }
        if (r.cancelled)
            return;   // nothing was deleted
    } catch (...) {
        voortgang->reset();
        platform::handleException(this);
        return;
    }
    shell::host().ZorvanPOPUP(QStringLiteral("Planning"), QStringLiteral("Rit(ten) werden verwijderd uit de planning"));
    accept();
}

// ---- collecting final orders ------------------------------------------------------------------------

TFVerzamelen::TFVerzamelen(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Verzamelen definitieve orders per debiteur"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Deze functie laat u toe ALLE proeffacturen te verzamelen voor de "
                                             "ingevoerde debiteurenreeks.\n(enkel definitieve orders worden "
                                             "verzameld)"),
                              this),
                   1);
    top->addWidget(platform::copyBasislogo(this));
    outer->addLayout(top);
    outer->addWidget(new QLabel(QStringLiteral("Selecteer de verzamelreeks"), this));
    auto *form = new QFormLayout;
    ReeksStart = new QSpinBox(this);
    ReeksEinde = new QSpinBox(this);
    for (QSpinBox *s : {ReeksStart, ReeksEinde})
        s->setRange(0, 99999999);
    ReeksEinde->setValue(9999999);
    form->addRow(QStringLiteral("Debiteur vanaf"), ReeksStart);
    form->addRow(QStringLiteral("Debiteur t/m"), ReeksEinde);
    outer->addLayout(form);
    Doorgaan = new QPushButton(QStringLiteral("DOORGAAN"), this);
    Doorgaan->setToolTip(QStringLiteral("Verzamelen van de facturen starten"));
    connect(Doorgaan, &QPushButton::clicked, this, &TFVerzamelen::DoorgaanClick);
    outer->addWidget(Doorgaan);
    voortgang = new WalkProgress(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(voortgang->bar, 1);
    bar->addWidget(voortgang->cancel);
    outer->addLayout(bar);
    Sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(Sluiten, &QPushButton::clicked, this, &QDialog::reject);
    outer->addWidget(Sluiten);
}

void TFVerzamelen::DoorgaanClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u alle orders te verzamelen?")))
        return;
    try {
        const WalkResult r =
            collectOrders(m_db, m_company, ReeksStart->value(), ReeksEinde->value(), voortgang->progress());
        voortgang->reset();
        if (r.cancelled)
            return;   // nothing was collected
    } catch (...) {
        voortgang->reset();
        platform::handleException(this);
        return;
    }
    platform::information(this, QStringLiteral("Het verzamelen werd afgerond voor deze debiteuren"));
    accept();
}

} // namespace rideadmin
