#include "frmDragDropRoutes.h"

#include "routelists.h"
#include "../grid.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QDateEdit>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace routegenerator {

QPointer<TFRoutesVerplaatsenDragDrop> FRoutesVerplaatsenDragDrop;

namespace {

const QString kRideMime = QStringLiteral("application/x-zorvan-ride");

GridColumn moment(const QString &title, const char *format)
{
    return {title, [format](const QVariantMap &r) { return r.value(QStringLiteral("pla_datumtijd")).toDateTime().toString(QLatin1String(format)); }};
}

QList<GridColumn> routeColumns()
{
    return {field(QStringLiteral("Wagen"), "wagen"),
            field(QStringLiteral("Chauffeur"), "chauffeursnaam"),
            field(QStringLiteral("L"), "pla_lopers"),
            field(QStringLiteral("R"), "pla_rollers"),
            field(QStringLiteral("SV"), "pla_soortvervoer"),
            field(QStringLiteral("Omschrijving"), "pla_opmerking"),
            moment(QStringLiteral("Tijdstip"), "dd-MM HH:mm"),
            field(QStringLiteral("Startadres"), "ophaalstraat"),
            field(QStringLiteral("Stad"), "ophaalstad"),
            field(QStringLiteral("Eindadres"), "bestemmingsstraat"),
            field(QStringLiteral("Stad"), "bestemstad"),
            field(QStringLiteral("Route"), "pla_route"),
            field(QStringLiteral("Ritnummer"), "pla_id")};
}

int rowOfRide(const QList<QVariantMap> &rows, int ride)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).value(QStringLiteral("pla_id")).toInt() == ride)
            return i;
    return -1;
}

void selectRow(QTableWidget *grid, int row)
{
    if (row >= 0 && row < grid->rowCount())
        grid->setCurrentCell(row, 0);
}

} // namespace

TFRoutesVerplaatsenDragDrop::TFRoutesVerplaatsenDragDrop(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRoutesVerplaatsenDragDrop"));
    setWindowTitle(QStringLiteral("Samenstellen van routes"));
    auto *root = new QVBoxLayout(this);

    auto *period = new QHBoxLayout;
    root->addLayout(period);
    Start = new QDateEdit(QDate::currentDate(), this);
    Start->setObjectName(QStringLiteral("Start"));
    Einde = new QDateEdit(QDate::currentDate(), this);
    Einde->setObjectName(QStringLiteral("Einde"));
    for (QDateEdit *d : {Start, Einde}) {
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
    }
    BtnOK = new QPushButton(QStringLiteral("Periode samenstellen"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    connect(BtnOK, &QPushButton::clicked, this, [this] { openen(); });
    period->addWidget(Start);
    period->addWidget(Einde);
    period->addWidget(BtnOK);
    period->addStretch();

    DBGrid2 = newGrid(this, QStringLiteral("DBGrid2"));
    root->addWidget(DBGrid2, 1);

    auto *lists = new QGridLayout;
    root->addLayout(lists, 2);
    lists->addWidget(new QLabel(QStringLiteral("Reizigers geselecteerde route"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Beschikbare route"), this), 0, 1);
    DBGrid3 = newGrid(this, QStringLiteral("DBGrid3"));
    DBGrid1 = newGrid(this, QStringLiteral("DBGrid1"));
    lists->addWidget(DBGrid3, 1, 0);
    lists->addWidget(DBGrid1, 1, 1);
    auto search = [this](const char *edit, const char *button, QLineEdit *&e, QPushButton *&b) {
        auto *row = new QHBoxLayout;
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(edit));
        b = new QPushButton(QStringLiteral("ZOEK"), this);
        b->setObjectName(QLatin1String(button));
        row->addWidget(e);
        row->addWidget(b);
        return row;
    };
    lists->addLayout(search("Edit2", "Button2", Edit2, Button2), 2, 0);
    lists->addLayout(search("Edit1", "Button1", Edit1, Button1), 2, 1);
    connect(Button1, &QPushButton::clicked, this, [this] { zoekDoelroute(); });
    connect(Button2, &QPushButton::clicked, this, [this] { zoekReiziger(); });

    auto *info = new QHBoxLayout;
    root->addLayout(info);
    Kenteken = new QLabel(this);
    Kenteken->setObjectName(QStringLiteral("Kenteken"));
    Lopers = new QLabel(this);
    Lopers->setObjectName(QStringLiteral("Lopers"));
    Rollers = new QLabel(this);
    Rollers->setObjectName(QStringLiteral("Rollers"));
    info->addWidget(Kenteken);
    info->addWidget(new QLabel(QStringLiteral("Maximum aantal zitplaatsen"), this));
    info->addWidget(Lopers);
    info->addWidget(new QLabel(QStringLiteral("Maximum aantal rolstoelen"), this));
    info->addWidget(Rollers);
    info->addStretch();
    BtnCancel = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    info->addWidget(BtnCancel);

    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { sourceChanged(); });
    connect(DBGrid3, &QTableWidget::currentCellChanged, this, [this] { travellerChanged(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { targetChanged(); });
    // A click on a traveller picks it up at once; the target routes take it.
    connect(DBGrid3, &QTableWidget::cellClicked, this, [this] {
        if (bronrit <= 0)
            return;
        auto *drag = new QDrag(DBGrid3);
        auto *mime = new QMimeData;
        mime->setData(kRideMime, QByteArray::number(bronrit));
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction);
    });
    DBGrid1->setAcceptDrops(true);
    DBGrid1->viewport()->setAcceptDrops(true);
    DBGrid1->viewport()->installEventFilter(this);

    resize(1200, 700);
    openen();
}

TFRoutesVerplaatsenDragDrop::~TFRoutesVerplaatsenDragDrop() = default;

bool TFRoutesVerplaatsenDragDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *e = static_cast<QDropEvent *>(event);
            if (e->mimeData()->hasFormat(kRideMime) && e->source() == DBGrid3) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto *e = static_cast<QDropEvent *>(event);
            if (e->mimeData()->hasFormat(kRideMime) && e->source() == DBGrid3) {
                e->acceptProposedAction();
                dropOnTarget();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFRoutesVerplaatsenDragDrop::sluiten()
{
    m_sources.clear();
    m_travellers.clear();
    m_targets.clear();
    for (QTableWidget *g : {DBGrid2, DBGrid3, DBGrid1}) {
        const QSignalBlocker block(g);
        g->setRowCount(0);
    }
}

void TFRoutesVerplaatsenDragDrop::openen()
{
    sluiten();
    try {
        m_sources = openRouteHeads(m_db, m_company, Start->date(), Einde->date());
        m_targets = m_sources;
    } catch (...) {
        platform::handleException(this);
    }
    showSources();
    showTargets();
    sourceChanged();
    targetChanged();
}

void TFRoutesVerplaatsenDragDrop::showSources()
{
    const QSignalBlocker block(DBGrid2);
    fillGrid(DBGrid2, m_sources, routeColumns(), "pla_id");
    selectRow(DBGrid2, m_sources.isEmpty() ? -1 : 0);
}

void TFRoutesVerplaatsenDragDrop::showTargets()
{
    const QSignalBlocker block(DBGrid1);
    fillGrid(DBGrid1, m_targets, routeColumns(), "pla_id");
    selectRow(DBGrid1, m_targets.isEmpty() ? -1 : 0);
}

void TFRoutesVerplaatsenDragDrop::showTravellers()
{
    const QSignalBlocker block(DBGrid3);
    fillGrid(DBGrid3, m_travellers,
             {moment(QStringLiteral("Tijdstip"), "dd-MM HH:mm"), field(QStringLiteral("L"), "pla_lopers"),
              field(QStringLiteral("R"), "pla_rollers"), field(QStringLiteral("SV"), "pla_soortvervoer"),
              field(QStringLiteral("Reiziger"), "pla_naam_reiziger"), field(QStringLiteral("Ophaaladres"), "ophaalstraat"),
              field(QStringLiteral("Stad"), "ophaalstad"), field(QStringLiteral("Bestemming"), "bestemmingsstraat"),
              field(QStringLiteral("Stad"), "bestemstad"), field(QStringLiteral("Opmerking"), "pla_opmerking"),
              field(QStringLiteral("Ritnummer"), "pla_id")},
             "pla_id");
    selectRow(DBGrid3, m_travellers.isEmpty() ? -1 : 0);
}

void TFRoutesVerplaatsenDragDrop::sourceChanged()
{
    const int row = DBGrid2->currentRow();
    const QVariantMap source = row >= 0 ? m_sources.value(row) : QVariantMap{};
    bronrit = source.value(QStringLiteral("pla_id")).toInt();
    bronroute = source.value(QStringLiteral("pla_route")).toInt();
    m_travellers = bronroute > 0 ? routeTravellers(m_db, m_company, bronroute) : QList<QVariantMap>{};
    showTravellers();
    travellerChanged();
}

void TFRoutesVerplaatsenDragDrop::travellerChanged()
{
    const int row = DBGrid3->currentRow();
    if (row < 0 || row >= m_travellers.size())
        return;
    bronrit = m_travellers.at(row).value(QStringLiteral("pla_id")).toInt();
    bronroute = m_travellers.at(row).value(QStringLiteral("pla_route")).toInt();
}

void TFRoutesVerplaatsenDragDrop::targetChanged()
{
    const int row = DBGrid1->currentRow();
    const QVariantMap target = row >= 0 ? m_targets.value(row) : QVariantMap{};
    doelrit = target.value(QStringLiteral("pla_id")).toInt();
    doelroute = target.value(QStringLiteral("pla_route")).toInt();
    Kenteken->setText(target.value(QStringLiteral("kenteken")).toString());
    Lopers->setText(target.value(QStringLiteral("lopers")).toString());
    Rollers->setText(target.value(QStringLiteral("rollers")).toString());
}

void TFRoutesVerplaatsenDragDrop::zoekDoelroute()
{
    selectRow(DBGrid1, findRowStartingWith(m_targets, QStringLiteral("pla_opmerking"), Edit1->text()));
}

void TFRoutesVerplaatsenDragDrop::zoekReiziger()
{
    selectRow(DBGrid3, findRowStartingWith(m_travellers, QStringLiteral("pla_naam_reiziger"), Edit2->text()));
}

void TFRoutesVerplaatsenDragDrop::dropOnTarget()
{
    const int travellerRow = DBGrid3->currentRow(), targetRow = DBGrid1->currentRow();
    if (travellerRow < 0 || travellerRow >= m_travellers.size() || targetRow < 0 || targetRow >= m_targets.size())
        return;
    const int ride = m_travellers.at(travellerRow).value(QStringLiteral("pla_id")).toInt();
    const int fromRoute = m_travellers.at(travellerRow).value(QStringLiteral("pla_route")).toInt();
    const int sourceHead = DBGrid2->currentRow() >= 0 ? m_sources.value(DBGrid2->currentRow()).value(QStringLiteral("pla_id")).toInt() : 0;
    const int targetHead = m_targets.at(targetRow).value(QStringLiteral("pla_id")).toInt();
    const int toRoute = m_targets.at(targetRow).value(QStringLiteral("pla_route")).toInt();
    if (!platform::askYesNo(this,
                            moveQuestion(m_travellers.at(travellerRow).value(QStringLiteral("pla_naam_reiziger")).toString(),
                                         m_targets.at(targetRow).value(QStringLiteral("pla_opmerking")).toString()),
                            QStringLiteral("Overplaatsen in routes")))
        return;
    try {
        const intake::RouteWrite w = intake::moveRideToRoute(m_db, m_company, ride, fromRoute, toRoute);
        if (!w.ok)
            platform::checkFailed(this, w.refusal);
        else
            emit shell::session().ridesChanged(ride);
    } catch (...) {
        platform::handleException(this);
    }
    openen();
    {
        const QSignalBlocker block(DBGrid2);
        selectRow(DBGrid2, rowOfRide(m_sources, sourceHead));
    }
    sourceChanged();
    const QSignalBlocker block(DBGrid1);
    selectRow(DBGrid1, rowOfRide(m_targets, targetHead));
    targetChanged();
}

} // namespace routegenerator
