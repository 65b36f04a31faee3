#include "frmonderhoudRoutes.h"

#include "../formhelpers.h"

#include <platform/exceptions.h>
#include <platform/ui/dbgridobj.h>

#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

QPointer<baseroutes::TFonderhoudRoutes> FonderhoudRoutes;

namespace baseroutes {

void TariffRouteModel::setRoutes(QList<TariffRoute> routes)
{
    beginResetModel();
    m_routes = std::move(routes);
    endResetModel();
}

void TariffRouteModel::changed(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

int TariffRouteModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_routes.size()); }
int TariffRouteModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 6; }

QVariant TariffRouteModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_routes.size())
        return {};
    const TariffRoute &r = m_routes.at(index.row());
    switch (index.column()) {
    case 0: return r.roo_omschrijving;
    case 1: return listText(startMenuItems(), r.roo_stalling);
    case 2: return listText(endMenuItems(), r.roo_ntr_einde);
    case 3: return r.bta_omschrijving;
    case 4: return r.bta_omschrijving_1;
    case 5: return listText(alarmListItems(), r.roo_pla_alarm_soort);
    default: return {};
    }
}

QVariant TariffRouteModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char *const titles[] = {"Omschrijving",  "Start van de route", "Einde van de route",
                                         "Tarief route",  "Tarief reiziger",    "Automaat"};
    return QString::fromUtf8(titles[section]);
}

TFonderhoudRoutes::TFonderhoudRoutes(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FonderhoudRoutes"));
    setWindowTitle(QStringLiteral("Onderhoud tarieven en acties van de routes"));
    resize(980, 560);
    auto *layout = new QVBoxLayout(this);
    auto *navigator = new QHBoxLayout;
    const auto button = [&](QHBoxLayout *into, const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, platform::guardedSlot(this, slot));
        into->addWidget(b);
        return b;
    };
    button(navigator, QStringLiteral("|<"), QStringLiteral("Eerste record"), [this] { moveTo(0); });
    button(navigator, QStringLiteral("<"), QStringLiteral("Vorige record"), [this] { moveTo(current() - 1); });
    button(navigator, QStringLiteral(">"), QStringLiteral("Volgend record"), [this] { moveTo(current() + 1); });
    button(navigator, QStringLiteral(">|"), QStringLiteral("Laatste record"), [this] { moveTo(model->rowCount() - 1); });
    button(navigator, QStringLiteral("Wijzigen"), QStringLiteral("Wijzig record"), [this] { edit(); });
    button(navigator, QStringLiteral("Opslaan"), QStringLiteral("Opslaan"), [this] { post(); });
    button(navigator, QStringLiteral("Afbreken"), QStringLiteral("Afbreken"), [this] { cancel(); });
    navigator->addStretch();
    layout->addLayout(navigator);

    model = new TariffRouteModel(this);
    ButtonDBGrid1 = new platform::TDBGridObj(this);
    ButtonDBGrid1->setModel(model);
    ButtonDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ButtonDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ButtonDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ButtonDBGrid1->horizontalHeader()->setStretchLastSection(true);
    ButtonDBGrid1->viewport()->installEventFilter(this);
    layout->addWidget(ButtonDBGrid1, 1);
    connect(ButtonDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &now,
                                                                                                   const QModelIndex &before) {
        // Moving to another route drops the changes of the one left, as the navigator's cancel.
        if (m_editing && before.isValid() && before.row() != now.row() && before.row() < model->rowCount()) {
            model->routes()[before.row()] = m_saved;
            model->changed(before.row());
            m_editing = false;
        }
        placeCellButtons();
    });

    connect(ButtonDBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCellButtons(); });
    connect(ButtonDBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCellButtons(); });
    connect(ButtonDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeCellButtons(); });
    const auto menu = [this](const QStringList &items, void (TFonderhoudRoutes::*set)(int)) {
        auto *m = new QMenu(this);
        for (int i = 0; i < items.size(); ++i)
            m->addAction(items.at(i), this, [this, set, i] { platform::guarded(this, [&] { (this->*set)(i); }); });
        return m;
    };
    StartRoute = menu(startMenuItems(), &TFonderhoudRoutes::setStart);
    EindeRoute = menu(endMenuItems(), &TFonderhoudRoutes::setEnd);
    PopupAlarm = menu(alarmMenuItems(), &TFonderhoudRoutes::setAlarm);
    const auto cellButton = [this](const QString &hint, auto slot) {
        auto *b = new QPushButton(QStringLiteral("..."), ButtonDBGrid1->viewport());
        b->setToolTip(hint);
        b->hide();
        connect(b, &QPushButton::clicked, this, platform::guardedSlot(this, slot));
        return b;
    };
    Start = cellButton(QStringLiteral("Start van de route"), [this] { StartRoute->popup(QCursor::pos()); });
    Einde = cellButton(QStringLiteral("Einde van de route"), [this] { EindeRoute->popup(QCursor::pos()); });
    Tarief1 = cellButton(QStringLiteral("Wijzigen tarief van de route"), [this] { chooseTariff(false); });
    Tarief2 = cellButton(QStringLiteral("Wijzigen tarief van de reiziger"), [this] { chooseTariff(true); });
    Alarm = cellButton(QStringLiteral("Verwerking via de automaat"), [this] { PopupAlarm->popup(QCursor::pos()); });

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    button(bottom, QStringLiteral("Sluiten"), QStringLiteral("Sluit venster"), [this] { close(); });
    layout->addLayout(bottom);
}

void TFonderhoudRoutes::showEvent(QShowEvent *event)
{
    platform::guarded(this, [this] {
        if (model->rowCount() == 0)
            Openen();
    });
    QDialog::showEvent(event);
}

void TFonderhoudRoutes::closeEvent(QCloseEvent *event)
{
    Sluiten();
    QDialog::closeEvent(event);
}

void TFonderhoudRoutes::Openen()
{
    model->setRoutes(tariffRoutes(m_db, m_company));
    m_editing = false;
    moveTo(0);
}

void TFonderhoudRoutes::Sluiten()
{
    m_editing = false;
    model->setRoutes({});
}

int TFonderhoudRoutes::current() const
{
    const QModelIndex i = ButtonDBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFonderhoudRoutes::moveTo(int row)
{
    if (model->rowCount() == 0)
        return;
    ButtonDBGrid1->setCurrentIndex(model->index(qBound(0, row, model->rowCount() - 1), 0));
    placeCellButtons();
}

void TFonderhoudRoutes::edit()
{
    if (m_editing || current() < 0)
        return;
    m_saved = model->routes().at(current());
    m_editing = true;
}

void TFonderhoudRoutes::post()
{
    if (!m_editing || current() < 0)
        return;
    const int rooId = model->routes().at(current()).roo_id;
    saveTariffRoute(m_db, m_company, model->routes().at(current()));
    m_editing = false;
    Openen();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->routes().at(r).roo_id == rooId)
            moveTo(r);
}

void TFonderhoudRoutes::cancel()
{
    if (!m_editing || current() < 0)
        return;
    model->routes()[current()] = m_saved;
    model->changed(current());
    m_editing = false;
}

void TFonderhoudRoutes::setStart(int code)
{
    edit();
    if (current() < 0)
        return;
    model->routes()[current()].roo_stalling = code;
    model->changed(current());
}

void TFonderhoudRoutes::setEnd(int code)
{
    edit();
    if (current() < 0)
        return;
    model->routes()[current()].roo_ntr_einde = code;
    model->changed(current());
}

void TFonderhoudRoutes::setAlarm(int code)
{
    edit();
    if (current() < 0)
        return;
    model->routes()[current()].roo_pla_alarm_soort = code;
    model->changed(current());
}

void TFonderhoudRoutes::chooseTariff(bool traveller)
{
    if (current() < 0)
        return;
    QList<QPair<QString, std::pair<QString, int>>> rows;
    for (const auto &[text, id] : activeTariffs(m_db, m_company))
        rows.append({text, {text, id}});
    const std::optional<std::pair<QString, int>> chosen =
        pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de omschrijving in"), rows);
    if (!chosen)
        return;
    edit();
    TariffRoute &r = model->routes()[current()];
    (traveller ? r.roo_tarief_bedrijf : r.roo_tarief) = chosen->second;
    (traveller ? r.bta_omschrijving_1 : r.bta_omschrijving) = chosen->first;
    model->changed(current());
}

bool TFonderhoudRoutes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ButtonDBGrid1->viewport() && event->type() == QEvent::Resize)
        placeCellButtons();
    return QDialog::eventFilter(watched, event);
}

void TFonderhoudRoutes::placeCellButtons()
{
    const int row = current();
    QPushButton *const buttons[] = {Start, Einde, Tarief1, Tarief2, Alarm};
    for (int c = 0; c < 5; ++c) {
        const QRect cell = row < 0 ? QRect() : ButtonDBGrid1->visualRect(model->index(row, c + 1));
        if (cell.isEmpty()) {
            buttons[c]->hide();
            continue;
        }
        buttons[c]->setGeometry(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
        buttons[c]->show();
    }
}

} // namespace baseroutes
