#include "frmDoorzettenRitstaten.h"

#include "services.h"
#include "sheetactions.h"
#include "sheetgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFDoorzettenRitstaten> FDoorzettenRitstaten;

QStringList sheetGridTitles()
{
    return {QStringLiteral("Ritstaat"), QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("Z"), QStringLiteral("K"),
            QStringLiteral("Wagen"), QStringLiteral("Chauffeur"), QStringLiteral("Aanvang"), QStringLiteral("Einde")};
}

void fillSheetGrid(SheetGrid *grid, const QList<SheetListRow> &rows)
{
    const QString moment = QStringLiteral("dd-MM-yyyy hh:mm");
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const SheetListRow &s = rows[r];
        const QStringList cells = {QString::number(s.lsn_id), QString::number(s.lsn_status), s.lsn_actie,
                                   QString::number(s.lsn_zorg), QString::number(s.lsn_kosten_stempel),
                                   QString::number(s.wag_kavri), QStringLiteral("%1 %2").arg(s.chf_kavri).arg(s.chf_zoeknaam),
                                   s.lsn_aanvang.toString(moment), s.lsn_einde.toString(moment)};
        for (int c = 0; c < cells.size(); ++c)
            grid->setCell(r, c, cells[c], c == 0 ? QVariant(s.lsn_id) : QVariant());
        grid->colourCell(r, 1, statusColour(s.lsn_status), QColor(Qt::black));
        const QColor stamp0(0xFF, 0, 0), stamp1(0, 0xFF, 0);
        grid->colourCell(r, 3, s.lsn_zorg ? stamp1 : stamp0, QColor(Qt::black));
        grid->colourCell(r, 4, s.lsn_kosten_stempel ? stamp1 : stamp0, QColor(Qt::black));
        // On these lists an assigned vehicle shows red, a customer on board blue, an ended
        // service green and a route black on white.
        const QString &a = s.lsn_actie;
        if (a == QLatin1String("T"))
            grid->colourCell(r, 2, QColor(0xFF, 0, 0));
        else if (a == QLatin1String("K"))
            grid->colourCell(r, 2, QColor(0, 0, 0xFF));
        else if (a == QLatin1String("E"))
            grid->colourCell(r, 2, QColor(0, 0x80, 0));
        else if (a == QLatin1String("R"))
            grid->colourCell(r, 2, QColor(Qt::black), QColor(Qt::white));
        else
            grid->colourCell(r, 2, stateColour(a), a == QLatin1String("I") ? QColor(Qt::black) : QColor());
    }
}

TFDoorzettenRitstaten::TFDoorzettenRitstaten(platform::Db &db, int company, const RideToBook &r, QWidget *parent)
    : QDialog(parent), ride(r), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Overzicht ritstaten"));
    auto *layout = new QVBoxLayout(this);
    Ritstaten = new SheetGrid(sheetGridTitles(), this);
    layout->addWidget(Ritstaten, 1);
    auto *buttons = new QHBoxLayout;
    BtnKoppelen = new QPushButton(QStringLiteral("Koppelen aan ritstaat"), this);
    BtnNieuw = new QPushButton(QStringLiteral("Plaatsen op nieuwe ritstaat"), this);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    buttons->addWidget(BtnKoppelen);
    buttons->addWidget(BtnNieuw);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    auto guarded = [this](void (TFDoorzettenRitstaten::*slot)()) {
        return [this, slot] {
            try {
                (this->*slot)();
            } catch (...) {
                platform::handleException();
            }
        };
    };
    connect(BtnKoppelen, &QPushButton::clicked, this, guarded(&TFDoorzettenRitstaten::KoppelenClick));
    connect(BtnNieuw, &QPushButton::clicked, this, guarded(&TFDoorzettenRitstaten::NieuweRitstaatClick));
    connect(close, &QPushButton::clicked, this, &TFDoorzettenRitstaten::SluitenClick);
    connect(Ritstaten, &QTableWidget::itemSelectionChanged, this, &TFDoorzettenRitstaten::enableButtons);
    m_rows = candidateSheets(m_db, m_company, ride);
    fillSheetGrid(Ritstaten, m_rows);
    enableButtons();
    resize(720, 380);
}

TFDoorzettenRitstaten::~TFDoorzettenRitstaten()
{
    if (FDoorzettenRitstaten == this)
        FDoorzettenRitstaten = nullptr;
}

void TFDoorzettenRitstaten::enableButtons()
{
    BtnKoppelen->setEnabled(Ritstaten->currentRow() >= 0 && !Ritstaten->selectedItems().isEmpty());
    BtnNieuw->setEnabled(ride.Wagen > 0 && ride.Chauffeur > 0);
}

void TFDoorzettenRitstaten::KoppelenClick()
{
    const int row = Ritstaten->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    const SheetListRow s = m_rows[row];
    try {
        bookOnSheet(m_db, m_company, ride, s.lsn_id, s.lsn_wag_id, s.lsn_chf_id);
    } catch (const SheetRefused &r) {
        platform::warning(this, r.message(), QStringLiteral("Afgewezen opdracht"));
        m_rows = candidateSheets(m_db, m_company, ride);
        fillSheetGrid(Ritstaten, m_rows);
        enableButtons();
        return;
    }
    Ritstaat = s.lsn_id;
    Verwerkt = true;
    accept();
}

void TFDoorzettenRitstaten::NieuweRitstaatClick()
{
    if (ride.Wagen <= 0 || ride.Chauffeur <= 0)
        return;
    Verwerkt = true;
    if (!platform::askYesNo(this, closeQuestion(ride), QStringLiteral("Sluiten van een opdracht")))
        return;
    const int lsnId = bookOnNewSheet(m_db, m_company, ride);
    if (lsnId <= 0) {
        platform::warning(this, kBookingFailed, QStringLiteral("Afgewezen opdracht"));
        return;
    }
    Ritstaat = lsnId;
    accept();
}

void TFDoorzettenRitstaten::SluitenClick()
{
    Verwerkt = false;
    reject();
}

bool openBookRideWindow(QWidget *parent, const RideToBook &ride, int *lsnId)
{
    shell::Session &s = shell::session();
    FDoorzettenRitstaten = new TFDoorzettenRitstaten(s.db(), s.company(), ride, parent);
    FDoorzettenRitstaten->exec();
    const bool done = FDoorzettenRitstaten->Verwerkt && FDoorzettenRitstaten->Ritstaat > 0;
    if (lsnId)
        *lsnId = FDoorzettenRitstaten->Ritstaat;
    delete FDoorzettenRitstaten.data();
    return done;
}

} // namespace tripsheets
