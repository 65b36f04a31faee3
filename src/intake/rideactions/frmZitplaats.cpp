#include "frmZitplaats.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QPointer<intake::TFZitplaats> FZitplaats;

namespace intake {

TFZitplaats::TFZitplaats(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FZitplaats"));
    setWindowTitle(QStringLiteral("Zitplaatsvervoer"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    BtnToevoegen = new QPushButton(QStringLiteral("TOEVOEGEN REIZIGER"), this);
    BtnToevoegen->setObjectName(QStringLiteral("BtnToevoegen"));
    BtnVerwijderen = new QPushButton(QStringLiteral("VERWIJDEREN REIZIGER"), this);
    BtnVerwijderen->setObjectName(QStringLiteral("BtnVerwijderen"));
    BtnSluiten = new QPushButton(QStringLiteral("Opslaan en sluiten"), this);
    BtnSluiten->setObjectName(QStringLiteral("BtnSluiten"));
    top->addWidget(BtnToevoegen);
    top->addWidget(BtnVerwijderen);
    top->addStretch();
    top->addWidget(BtnSluiten);
    layout->addLayout(top);

    auto *menu = new QMenu(this);
    for (const SeatSearch &s : seatSearches())
        connect(menu->addAction(s.caption), &QAction::triggered, this, [this, s] { search(s); });
    BtnToevoegen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(BtnToevoegen, &QPushButton::clicked, this, [menu] { menu->exec(QCursor::pos()); });
    connect(BtnToevoegen, &QWidget::customContextMenuRequested, this, [menu] { menu->exec(QCursor::pos()); });
    connect(BtnVerwijderen, &QPushButton::clicked, this, &TFZitplaats::VerwijderenReiziger);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::accept);

    Lijst = new QTableWidget(0, 2, this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->setHorizontalHeaderLabels({QStringLiteral("Reiziger"), QStringLiteral("Opmerking")});
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Lijst, 1);
    connect(Lijst, &QTableWidget::currentCellChanged, this, [this](int, int, int previous) {
        Q_UNUSED(previous);
        showCurrent();
    });

    auto *edit = new QHBoxLayout;
    Opmerking = new QLineEdit(this);
    Opmerking->setObjectName(QStringLiteral("zit_opmerking"));
    Opmerking->setMaxLength(50);
    BtnOpslaanRegel = new QPushButton(QStringLiteral("Opslaan"), this);
    BtnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    edit->addWidget(Opmerking, 1);
    edit->addWidget(BtnOpslaanRegel);
    edit->addWidget(BtnAnnuleren);
    layout->addLayout(edit);
    connect(BtnOpslaanRegel, &QPushButton::clicked, this, [this] {
        storeRemark();
        refresh();
    });
    connect(BtnAnnuleren, &QPushButton::clicked, this, &TFZitplaats::showCurrent);
    resize(560, 380);
}

void TFZitplaats::refresh()
{
    const int row = Lijst->currentRow();
    m_seats = seatsOf(m_db, zitplaatssleutel);
    Lijst->setRowCount(int(m_seats.size()));
    for (int i = 0; i < m_seats.size(); ++i) {
        Lijst->setItem(i, 0, new QTableWidgetItem(m_seats[i].rei_zoeknaam));
        Lijst->setItem(i, 1, new QTableWidgetItem(m_seats[i].zit_opmerking));
    }
    if (!m_seats.isEmpty())
        Lijst->setCurrentCell(std::clamp(row, 0, int(m_seats.size()) - 1), 0);
    showCurrent();
}

void TFZitplaats::showCurrent()
{
    const int row = Lijst->currentRow();
    const bool has = row >= 0 && row < m_seats.size() && m_seats[row].zit_id > 0;
    BtnVerwijderen->setEnabled(has);
    Opmerking->setEnabled(has);
    Opmerking->setText(has ? m_seats[row].zit_opmerking : QString());
}

void TFZitplaats::storeRemark()
{
    const int row = Lijst->currentRow();
    if (row < 0 || row >= m_seats.size() || Opmerking->text() == m_seats[row].zit_opmerking)
        return;
    setSeatRemark(m_db, m_seats[row].zit_id, Opmerking->text());
    m_seats[row].zit_opmerking = Opmerking->text();
}

void TFZitplaats::search(const SeatSearch &s)
{
    try {
        const QList<SeatCandidate> found = seatCandidates(m_db, m_company, s, QString());
        platform::ItemRequest request;
        request.caption = QStringLiteral("Zoeken debiteur");
        request.prompt = s.prompt;
        for (const SeatCandidate &c : found)
            request.items << QStringLiteral("%1 | %2 | %3").arg(c.value, c.naam, c.adresregel);
        if (const std::optional<qsizetype> at = platform::askItemRow(this, request)) {
            storeRemark();
            addSeat(m_db, zitplaatssleutel, found[*at].rei_id);
        }
        refresh();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFZitplaats::VerwijderenReiziger()
{
    const int row = Lijst->currentRow();
    if (row < 0 || row >= m_seats.size())
        return;
    try {
        deleteSeat(m_db, m_seats[row].zit_id);
        refresh();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFZitplaats::done(int result)
{
    try {
        storeRemark();
    } catch (...) {
        platform::handleException(this);
    }
    QDialog::done(result);
}

void openSeats(QWidget *parent, platform::Db &db, int company, RideValues &ride)
{
    delete FZitplaats.data();
    FZitplaats = new TFZitplaats(db, company, parent);
    FZitplaats->zitplaatssleutel = textOf(ride, "pla_temp");
    FZitplaats->refresh();
    markSeatRide(ride, !FZitplaats->seats().isEmpty());
    FZitplaats->exec();
    if (FZitplaats) {
        const QList<Seat> seats = seatsOf(db, textOf(ride, "pla_temp"));
        // Marked again after the changes: the save links the rows only to a seat ride.
        markSeatRide(ride, !seats.isEmpty());
        applySeats(ride, seats);
        delete FZitplaats.data();
    }
}

} // namespace intake
