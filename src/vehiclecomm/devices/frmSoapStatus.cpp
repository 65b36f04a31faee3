#include "frmSoapStatus.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vehiclecomm {

QPointer<TFSoapStatus> FSoapStatus;

namespace {
enum Column { Status, Computer, Gebruiker, Pakket, Installatiecode, Slot, Datum, Versie, Id };
const QColor kCream(0xff, 0xfb, 0xf0);
} // namespace

TFSoapStatus::TFSoapStatus(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FSoapStatus"));
    setWindowTitle(QStringLiteral("Werkstations"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    BtnZoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    BtnZoeken->setObjectName(QStringLiteral("BtnZoeken"));
    BtnZoeken->setToolTip(QStringLiteral("Zoeken naar informatie"));
    tools->addWidget(BtnZoeken);
    tools->addStretch();
    layout->addLayout(tools);

    Lijst = new QTableWidget(0, 9, this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Computer"), QStringLiteral("Gebruiker"),
                                      QStringLiteral("Pakket"), QStringLiteral("Installatiecode"), QStringLiteral("Slot"),
                                      QStringLiteral("Datum"), QStringLiteral("Versie"), QStringLiteral("ID")});
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->verticalHeader()->hide();
    Lijst->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Lijst, 1);

    Popup = new QMenu(this);
    QAction *couple = Popup->addAction(QStringLiteral("Koppel installatiecode als IMEI aan wagen (iPhone)"));
    couple->setObjectName(QStringLiteral("KoppelInstallatiecode"));
    couple->setToolTip(QStringLiteral("Installatiecode als IMEI koppelen aan een wagen"));
    Popup->addSeparator();
    QAction *remove = Popup->addAction(QStringLiteral("Verwijderen van deze activiteit"));
    remove->setObjectName(QStringLiteral("VerwijderActiviteit"));
    connect(couple, &QAction::triggered, this, &TFSoapStatus::KoppelInstallatiecode);
    connect(remove, &QAction::triggered, this, &TFSoapStatus::Verwijderen);
    connect(Lijst, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Popup->popup(Lijst->viewport()->mapToGlobal(at)); });

    AutomatischeUpdate = new QCheckBox(QStringLiteral("Automatische update"), this);
    AutomatischeUpdate->setObjectName(QStringLiteral("AutomatischeUpdate"));
    AutomatischeUpdate->setChecked(true);
    layout->addWidget(AutomatischeUpdate);

    auto *bottom = new QHBoxLayout;
    m_docking = new platform::DockButtons(this, {});
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setObjectName(QStringLiteral("BtnSluiten"));
    bottom->addStretch();
    bottom->addWidget(m_docking->BtnUnDock);
    bottom->addWidget(m_docking->BtnDock);
    bottom->addWidget(BtnSluiten);
    layout->addLayout(bottom);
    connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnZoeken, &QPushButton::clicked, this, &TFSoapStatus::Zoeken);
    connect(Lijst, &QTableWidget::currentCellChanged, this, [this] { paintRows(); });

    Timer.setInterval(30000);
    connect(&Timer, &QTimer::timeout, this, &TFSoapStatus::timerTick);
    Timer.start();
    Openen();
}

void TFSoapStatus::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFSoapStatus::Openen()
{
    m_rows = workstationActivity(m_db);
    const QSignalBlocker quiet(Lijst);
    Lijst->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const ActivityRow &a = m_rows.at(r);
        const QStringList cells{QString(), a.soa_computer, a.soa_gebruiker, activityPackage(a.soa_module),
                                a.soa_installatiecode, QString(),
                                a.soa_datum.isValid() ? a.soa_datum.toString(QStringLiteral("dd-MM-yyyy HH:mm")) : QString(),
                                a.soa_versie, a.soa_id};
        for (int c = 0; c < cells.size(); ++c)
            Lijst->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 0);
    paintRows();
}

void TFSoapStatus::Sluiten()
{
    m_rows.clear();
    Lijst->setRowCount(0);
}

void TFSoapStatus::paintRows()
{
    const QDateTime now = QDateTime::currentDateTime();
    const int current = Lijst->currentRow();
    for (int r = 0; r < m_rows.size() && r < Lijst->rowCount(); ++r) {
        const ActivityRow &a = m_rows.at(r);
        const bool selected = r == current;
        // Odd row numbers white, even ones cream; the selected row yellow.
        const QColor base = selected ? QColor(Qt::yellow) : ((r + 1) % 2 ? QColor(Qt::white) : kCream);
        for (int c = 0; c < Lijst->columnCount(); ++c) {
            QTableWidgetItem *item = Lijst->item(r, c);
            item->setBackground(base);
            item->setForeground(QColor(Qt::black));
        }
        const ActivityStatus s = activityStatus(a.soa_actie, a.soa_datum, now);
        Lijst->item(r, Status)->setText(s.text);
        Lijst->item(r, Status)->setBackground(s.background);
        Lijst->item(r, Status)->setForeground(s.foreground);
        Lijst->item(r, Pakket)->setBackground(QColor(Qt::white));
        Lijst->item(r, Slot)->setBackground(a.soa_blokkeren == 1 ? QColor(Qt::red) : QColor(Qt::white));
    }
}

void TFSoapStatus::timerTick()
{
    if (!AutomatischeUpdate->isChecked())
        return;
    try {
        Sluiten();
        Openen();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFSoapStatus::Zoeken()
{
    platform::ItemRequest request{QStringLiteral("Zoeken"), QStringLiteral("Voer de computernaam in"), {}, 0, false};
    for (const ActivityRow &a : m_rows)
        request.items << a.soa_computer;
    if (const std::optional<qsizetype> at = platform::askItemRow(this, request))
        Lijst->setCurrentCell(int(*at), 0);
}

void TFSoapStatus::Verwijderen()
{
    const int r = Lijst->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    deleteActivity(m_db, m_rows.at(r).soa_id);
    Openen();
}

void TFSoapStatus::KoppelInstallatiecode()
{
    const int r = Lijst->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    const QString code = m_rows.at(r).soa_installatiecode;
    QList<QPair<int, QString>> vehicles;
    platform::ItemRequest request{QStringLiteral("Zoeken"), QStringLiteral("Voer de omschrijving in"), {}, 0, false};
    QSqlQuery q = m_db.exec(QStringLiteral("select wag_id, wag_kavri, wag_zoeker from wagens where wag_bdr_id = :c"
                                           " order by wag_kavri"),
                            {{QStringLiteral(":c"), m_company}});
    while (q.next()) {
        vehicles.append({q.value(0).toInt(), q.value(1).toString()});
        request.items << q.value(2).toString();
    }
    const std::optional<qsizetype> at = platform::askItemRow(this, request);
    if (!at)
        return;
    const auto [wagId, kavri] = vehicles.at(*at);
    if (!platform::askYesNo(this, QStringLiteral("Wenst u ") + code + QStringLiteral(" te koppelen aan wagen ") + kavri + QStringLiteral("?"),
                            QStringLiteral("Bevestiging")))
        return;
    if (const CouplingRefusal why = coupleDeviceToVehicle(m_db, m_company, code, wagId)) {
        platform::checkFailed(this, *why);
        return;
    }
    platform::information(this, QStringLiteral("IMEI nummer werd aangepast voor wagen ") + kavri,
                          QStringLiteral("Informatie"));
}

} // namespace vehiclecomm
