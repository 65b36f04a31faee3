#include "frmDataterminal.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vehiclecomm {

QPointer<TFDataterminal> FDataterminal;

namespace {
enum Column { Rit, Datum, Tijd, Status, Com, Ophaal };
} // namespace

QPair<QColor, QColor> TFDataterminal::statusColours(const QString &status)
{
    const QColor black(Qt::black), white(Qt::white);
    if (status == QStringLiteral("M"))
        return {QColor(0xc0, 0xdc, 0xc0), black};
    if (status == QStringLiteral("T"))
        return {QColor(Qt::blue), white};
    if (status == QStringLiteral("K"))
        return {QColor(Qt::red), white};
    if (status == QStringLiteral("L"))
        return {QColor(Qt::yellow), black};
    if (status == QStringLiteral("V"))
        return {QColor(0, 0xff, 0), black};
    if (status == QStringLiteral("R"))
        return {black, white};
    return {white, black};
}

QColor TFDataterminal::communicationColour(int comStatus)
{
    switch (comStatus) {
    case -1: return Qt::red;
    case 1: return Qt::green;
    case 2: return Qt::yellow;
    default: return Qt::black;
    }
}

TFDataterminal::TFDataterminal(platform::Db &db, int company, int wagen, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_wagen(wagen)
{
    setObjectName(QStringLiteral("FDataterminal"));
    setWindowTitle(QStringLiteral("Actuele informatie dataterminal voertuig"));
    auto *layout = new QVBoxLayout(this);
    Ritten = new QTableWidget(0, 6, this);
    Ritten->setObjectName(QStringLiteral("Ritten"));
    Ritten->setHorizontalHeaderLabels({QStringLiteral("Rit"), QStringLiteral("Datum"), QStringLiteral("Tijd"),
                                       QStringLiteral("Status"), QStringLiteral("Com"), QStringLiteral("Ophaaladres")});
    Ritten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ritten->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ritten->setSelectionMode(QAbstractItemView::SingleSelection);
    Ritten->verticalHeader()->hide();
    Ritten->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Ritten, 1);

    auto *tabs = new QTabWidget(this);
    auto *info = new QWidget(tabs);
    auto *form = new QFormLayout(info);
    const auto label = [info](const char *name) {
        auto *l = new QLabel(info);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    Ritnummer = label("Ritnummer");
    Datum = label("Datum");
    Ophaaladres = label("Ophaaladres");
    Bestemming = label("Bestemming");
    Telefoonnummer = label("Telefoonnummer");
    form->addRow(QStringLiteral("Ritnummer"), Ritnummer);
    form->addRow(QStringLiteral("Datum"), Datum);
    form->addRow(QStringLiteral("Ophaaladres"), Ophaaladres);
    form->addRow(QStringLiteral("Bestemming"), Bestemming);
    form->addRow(QStringLiteral("Telefoonnummer"), Telefoonnummer);
    BtnWissen = new QPushButton(QStringLiteral("WISSEN IN TERMINAL"), info);
    BtnWissen->setObjectName(QStringLiteral("BtnWissen"));
    form->addRow(BtnWissen);
    tabs->addTab(info, QStringLiteral("Info"));
    Opmerking = new QPlainTextEdit(tabs);
    Opmerking->setObjectName(QStringLiteral("Opmerking"));
    Opmerking->setReadOnly(true);
    tabs->addTab(Opmerking, QStringLiteral("Opmerking"));
    layout->addWidget(tabs);

    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setObjectName(QStringLiteral("BtnSluiten"));
    layout->addWidget(BtnSluiten, 0, Qt::AlignRight);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnWissen, &QPushButton::clicked, this, &TFDataterminal::WissenInTerminal);
    connect(Ritten, &QTableWidget::currentCellChanged, this, [this] { showCurrent(); });
    Openen();
}

void TFDataterminal::Openen()
{
    m_rides = terminalRides(m_db, m_company, m_wagen);
    const QSignalBlocker quiet(Ritten);
    Ritten->setRowCount(int(m_rides.size()));
    for (int r = 0; r < m_rides.size(); ++r) {
        const TerminalRide &ride = m_rides.at(r);
        const QStringList cells{QString::number(ride.pla_id), ride.pla_datum.toString(QStringLiteral("dd-MM")),
                                ride.pla_tijdstip.toString(QStringLiteral("HH:mm")), ride.pla_status, QString(), ride.pickup};
        for (int c = 0; c < cells.size(); ++c)
            Ritten->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        const auto [background, text] = statusColours(ride.pla_status);
        Ritten->item(r, Status)->setBackground(background);
        Ritten->item(r, Status)->setForeground(text);
        // The communication status shows only as a colour block.
        const QColor block = communicationColour(ride.pla_com_status);
        Ritten->item(r, Com)->setBackground(block);
        Ritten->item(r, Com)->setForeground(block);
    }
    if (!m_rides.isEmpty())
        Ritten->setCurrentCell(0, 0);
    showCurrent();
}

void TFDataterminal::showCurrent()
{
    const int r = Ritten->currentRow();
    const TerminalRide ride = r >= 0 && r < m_rides.size() ? m_rides.at(r) : TerminalRide{};
    Ritnummer->setText(ride.pla_id ? QString::number(ride.pla_id) : QString());
    Datum->setText(ride.pla_id ? ride.pla_datum.toString(QStringLiteral("dd-MM")) + QLatin1Char(' ')
                                     + ride.pla_tijdstip.toString(QStringLiteral("HH:mm"))
                               : QString());
    Ophaaladres->setText(ride.pickup);
    Bestemming->setText(ride.destination);
    Telefoonnummer->setText(ride.pla_telefoon);
    Opmerking->setPlainText(ride.pla_tekst);
    BtnWissen->setEnabled(ride.pla_id && mayTakeOut(ride));
}

void TFDataterminal::WissenInTerminal()
{
    const int r = Ritten->currentRow();
    if (r < 0 || r >= m_rides.size() || !mayTakeOut(m_rides.at(r)))
        return;
    const TerminalRide ride = m_rides.at(r);
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze ritopdracht in de terminal te verwijderen?"),
                            QStringLiteral("Verwijderen opdracht")))
        return;
    try {
        const TakeOutResult result = OngedaanMaken(m_db, ride.pla_id, ride.pla_lsn, ride.pla_bdr_id, ride.pla_route, m_wagen);
        if (result.refusal) {
            platform::checkFailed(this, *result.refusal);
            Openen();
            return;
        }
    } catch (...) {
        platform::handleException(this);
        return;
    }
    accept();
}

} // namespace vehiclecomm
