#include "frmBasisReizigers.h"

#include "rowgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/logo.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rideadmin {

QPointer<TFBasisReizigers> FBasisReizigers;
QPointer<TFSelecteerBasisReizigers> FSelecteerBasisReizigers;

namespace {

QTableWidget *plainGrid(QWidget *parent, const QStringList &titles)
{
    auto *grid = new QTableWidget(parent);
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

} // namespace

TFBasisReizigers::TFBasisReizigers(platform::Db &db, int company, int ritnummer, const QString &sv, int betalende,
                                   QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_ritnummer(ritnummer), m_sv(sv), m_betalende(betalende)
{
    setWindowTitle(QStringLiteral("Instellen basis reizigers"));
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    Toevoegen = new QPushButton(QStringLiteral("Toevoegen reiziger"), this);
    Toevoegen->setToolTip(QStringLiteral("Toevoegen reiziger als standaard reiziger"));
    Verwijderen = new QPushButton(QStringLiteral("Verwijderen reiziger"), this);
    Verwijderen->setToolTip(QStringLiteral("Verwijderen van de debiteur"));
    Overnemen = new QPushButton(QStringLiteral("Overnemen uit andere noteerrit"), this);
    Sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    Sluiten->setToolTip(QStringLiteral("Sluit venster en annuleer de toewijzing"));
    connect(Toevoegen, &QPushButton::clicked, this, &TFBasisReizigers::ToevoegenClick);
    connect(Verwijderen, &QPushButton::clicked, this, &TFBasisReizigers::VerwijderenClick);
    connect(Overnemen, &QPushButton::clicked, this, &TFBasisReizigers::OvernemenClick);
    connect(Sluiten, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {Toevoegen, Verwijderen, Overnemen})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(Sluiten);
    outer->addLayout(tools);
    Lijst = plainGrid(this, {QStringLiteral("Reiziger"), QStringLiteral("Straat"), QStringLiteral("Huisnummer"),
                             QStringLiteral("Postcode"), QStringLiteral("Stad"), QStringLiteral("Nummer")});
    connect(Lijst, &QTableWidget::currentCellChanged, this,
            [this](int row) { Verwijderen->setEnabled(row >= 0 && row < m_rows.size()); });
    outer->addWidget(Lijst, 1);
    openen();
    resize(800, 500);
}

void TFBasisReizigers::openen()
{
    m_rows = baseTravellers(m_db, m_ritnummer);
    Lijst->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const BaseTraveller &t = m_rows[r];
        const QStringList cells = {t.rei_zoeknaam, t.adr_straat, t.adr_huisnummer, t.adr_postcode, t.adr_stad,
                                   QString::number(t.rei_kavri)};
        for (int c = 0; c < cells.size(); ++c)
            Lijst->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 0);
    Verwijderen->setEnabled(!m_rows.isEmpty());
}

void TFBasisReizigers::ToevoegenClick()
{
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const TravellerChoice &c : baseTravellerCandidates(m_db, m_company, m_betalende, m_sv))
            rows.append({c.adresregel.isEmpty() ? c.rei_zoeknaam : c.rei_zoeknaam + QStringLiteral("  ") + c.adresregel,
                         {{QStringLiteral("rei_id"), c.rei_id}}});
        const QVariantMap chosen = pickRow(this, QStringLiteral("Zoeken debiteur"), QStringLiteral("Voer de naam in"), rows);
        if (!chosen.contains(QStringLiteral("rei_id")))
            return;
        addBaseTraveller(m_db, m_ritnummer, chosen.value(QStringLiteral("rei_id")).toInt());
    } catch (...) {
        platform::handleException(this);
    }
    openen();
}

void TFBasisReizigers::VerwijderenClick()
{
    const int r = Lijst->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze reiziger te verwijderen als standaard reiziger?"),
                            QStringLiteral("Verwijderen gegevens")))
        return;
    try {
        removeBaseTraveller(m_db, m_rows[r].npd_pla_id, m_rows[r].npd_rei_id);
    } catch (...) {
        platform::handleException(this);
    }
    openen();
}

void TFBasisReizigers::OvernemenClick()
{
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const TemplateChoice &t : copySources(m_db, m_company, m_betalende, m_sv))
            rows.append({QString::number(t.pla_id) + QStringLiteral("  ") + t.omschrijving,
                         {{QStringLiteral("Ritnummer"), t.pla_id}}});
        const QVariantMap chosen = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Selecteer de basis noteerrit"), rows);
        if (!chosen.contains(QStringLiteral("Ritnummer")))
            return;
        copyBaseTravellers(m_db, m_company, chosen.value(QStringLiteral("Ritnummer")).toInt(), m_ritnummer);
    } catch (...) {
        platform::handleException(this);
    }
    openen();
}

// ---- the pick into a route ---------------------------------------------------------------------

TFSelecteerBasisReizigers::TFSelecteerBasisReizigers(platform::Db &db, int company, int user, int xrit, int ntr,
                                                     const QString &sv, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_user(user), m_xrit(xrit), m_ntr(ntr), m_sv(sv)
{
    setWindowTitle(QStringLiteral("Selecteer reizigers"));
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto button = [this, tools](const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    Toon = button(QStringLiteral("Toon beschikbare reizigers"), [this] { ToonClick(); });
    Alles = button(QStringLiteral("Alles selecteren"), [this] { AllesClick(true); });
    Uit = button(QStringLiteral("Selectie uitschakelen"), [this] { AllesClick(false); });
    Selecteren = button(QStringLiteral("Selecteren in route en afsluiten"), [this] { SelecterenClick(); });
    Selecteren->setToolTip(QStringLiteral("Routes inschakelen en afsluiten"));
    tools->addStretch();
    tools->addWidget(platform::copyBasislogo(this));
    outer->addLayout(tools);
    Lijst = plainGrid(this, {QStringLiteral("Activeren"), QStringLiteral("Reiziger")});
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, [this](int row) { Toggle(row); });
    outer->addWidget(Lijst, 1);
    voortgang = new WalkProgress(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(voortgang->bar, 1);
    Sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(Sluiten, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(Sluiten);
    outer->addLayout(bottom);
    // The pick adds nothing until it is confirmed, so its walk has no cancel of its own.
    voortgang->cancel->hide();
    buttons();
    resize(600, 500);
}

void TFSelecteerBasisReizigers::buttons()
{
    Toon->setEnabled(!m_filled);
    for (QPushButton *b : {Alles, Uit, Selecteren})
        b->setEnabled(m_filled);
}

void TFSelecteerBasisReizigers::fill()
{
    Lijst->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        auto *mark = new QTableWidgetItem(m_rows[r].roo_actief ? QStringLiteral("Ja") : QStringLiteral("Nee"));
        mark->setTextAlignment(Qt::AlignCenter);
        Lijst->setItem(r, 0, mark);
        Lijst->setItem(r, 1, new QTableWidgetItem(m_rows[r].roo_omschrijving));
    }
}

void TFSelecteerBasisReizigers::ToonClick()
{
    try {
        const QList<TravellerChoice> candidates = routeCandidates(m_db, m_ntr, m_sv);
        const Progress step = voortgang->progress();
        m_rows.clear();
        for (int i = 0; i < candidates.size(); ++i) {
            m_rows << Pick{candidates[i].rei_id, candidates[i].rei_zoeknaam.left(50), false};
            step(i + 1, int(candidates.size()));
        }
        voortgang->reset();
    } catch (...) {
        platform::handleException(this);
        return;
    }
    m_filled = true;
    fill();
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 0);
    buttons();
}

void TFSelecteerBasisReizigers::Toggle(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].roo_actief = !m_rows[row].roo_actief;
    fill();
}

void TFSelecteerBasisReizigers::AllesClick(bool on)
{
    for (Pick &p : m_rows)
        p.roo_actief = on;
    fill();
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 0);
}

void TFSelecteerBasisReizigers::SelecterenClick()
{
    const Progress step = voortgang->progress();
    try {
        // All travellers join the route, or none does.
        platform::Transaction tx(m_db);
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].roo_actief && addTravellerToRoute(m_db, m_company, m_xrit, m_rows[i].roo_id, m_user) == 0) {
                voortgang->reset();
                platform::warning(this, QStringLiteral("De rit werd intussen door een andere werkplek gewijzigd en "
                                                       "wacht niet meer; er werden geen reizigers opgenomen."));
                return;
            }
            step(i + 1, int(m_rows.size()));
        }
        tx.commit();
    } catch (...) {
        voortgang->reset();
        platform::handleException(this);
        return;
    }
    shell::host().ZorvanPOPUP(QStringLiteral("Rittenscherm"), QStringLiteral("Reizigers werden opgenomen"));
    voortgang->reset();
    accept();
}

} // namespace rideadmin
