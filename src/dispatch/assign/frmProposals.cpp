#include "frmProposals.h"

#include "proposals.h"
#include "rideops.h"
#include "screencommands.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dispatch {

namespace {

QString km(double value) { return QLocale(QLocale::Dutch).toString(value, 'f', 2); }

// The ride above the list: number, moments, both addresses, traveller, remark and kinds.
QString rideText(int ride, const QString &extra)
{
    QSqlQuery q = screenDb().exec(QStringLiteral("select pla_id, pla_tijdstip, pla_tijdstip_locatie, pla_ophstraat, pla_ophnummer,"
                                           " pla_ophnummertoe, pla_ophstad, pla_ophpostcode, pla_besstraat, pla_bestnummer,"
                                           " pla_bestnummertoe, pla_beststad, pla_bestpostcode, pla_naam_reiziger,"
                                           " pla_opmerking, pla_soortwagen, pla_soortvervoer from planning"
                                           " where pla_id = :r and pla_bdr_id = :c"),
                            {{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), screenCompany()}});
    if (!q.next())
        return {};
    const auto join = [&](std::initializer_list<int> columns) {
        QStringList parts;
        for (int c : columns)
            if (!q.value(c).toString().trimmed().isEmpty())
                parts << q.value(c).toString().trimmed();
        return parts.join(QLatin1Char(' '));
    };
    return QStringLiteral("Ritnummer: %1\nTijdstip klant: %2   Tijdstip locatie: %3\nOphaaladres: %4\n    %5\n"
                          "Bestemming: %6\n    %7\nNaam reiziger: %8\n%9\nWagen: %10   Soort vervoer: %11%12")
        .arg(q.value(0).toInt())
        .arg(q.value(1).toDateTime().toString(QStringLiteral("hh:mm")),
             q.value(2).toDateTime().toString(QStringLiteral("hh:mm")), join({3, 4, 5}), join({6, 7}), join({8, 9, 10}),
             join({11, 12}), q.value(13).toString(), q.value(14).toString())
        .arg(q.value(15).toString(), q.value(16).toString(), extra);
}

// The chosen number again as a vehicle of the company with a current inspection.
ChosenVehicle inspected(int kavri)
{
    if (kavri <= 0)
        return {};
    const QVariant id = screenDb().scalar(QStringLiteral("select wag_id from wagens where wag_kavri = :k and wag_bdr_id = :c"
                                                   " and wag_apk >= :today"),
                                    {{QStringLiteral(":k"), kavri}, {QStringLiteral(":c"), screenCompany()},
                                     {QStringLiteral(":today"), QDate::currentDate()}});
    return id.isValid() ? ChosenVehicle{kavri, id.toInt()} : ChosenVehicle{kavri, 0};
}

ProposalQuery queryFor(int ride, int walkers, bool wheelchair)
{
    ProposalQuery q;
    q.company = screenCompany();
    q.ride = ride;
    q.walkers = walkers;
    q.wheelchair = wheelchair;
    const shell::HandOver &h = shell::session().handOver;
    q.subCentral = h.isSubCentrale ? h.isSubCentraleNummer : 0;
    return q;
}

QString walkersText(int walkers, bool wheelchair)
{
    return QStringLiteral("\nLopers: %1   Rolstoelen: %2").arg(walkers).arg(wheelchair ? QStringLiteral("Ja") : QStringLiteral("Nee"));
}

// Shows the vehicle list and hands the chosen row's vehicle back.
template<typename Row>
ChosenVehicle chooseVehicle(TFProposalList &dialog, const QList<Row> &rows, const QList<QStringList> &cells)
{
    dialog.setRows(cells);
    dialog.exec();
    if (dialog.chosen() < 0 || dialog.chosen() >= rows.size())
        return {};
    return inspected(rows[dialog.chosen()].wag_kavri);
}

} // namespace

TFProposalList::TFProposalList(const QString &caption, const QStringList &columns, const QString &selectCaption,
                               QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    RitInfo = new QLabel(this);
    RitInfo->setObjectName(QStringLiteral("RitInfo"));
    layout->addWidget(RitInfo);
    WagenTabel = new QTableWidget(0, int(columns.size()), this);
    WagenTabel->setObjectName(QStringLiteral("WagenTabel"));
    WagenTabel->setHorizontalHeaderLabels(columns);
    WagenTabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WagenTabel->setSelectionBehavior(QAbstractItemView::SelectRows);
    WagenTabel->setSelectionMode(QAbstractItemView::SingleSelection);
    WagenTabel->verticalHeader()->hide();
    layout->addWidget(WagenTabel, 1);
    auto *buttons = new QHBoxLayout;
    Selecteer = new QPushButton(selectCaption, this);
    Selecteer->setObjectName(QStringLiteral("Selecteer"));
    Sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    Sluiten->setObjectName(QStringLiteral("Sluiten"));
    buttons->addWidget(Selecteer);
    buttons->addStretch();
    buttons->addWidget(Sluiten);
    layout->addLayout(buttons);
    resize(640, 480);
    connect(Selecteer, &QPushButton::clicked, this, [this] {
        m_chosen = WagenTabel->currentRow();
        accept();
    });
    connect(Sluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(WagenTabel, &QTableWidget::currentCellChanged, this, [this] { updateSelect(); });
}

void TFProposalList::setRideText(const QString &text) { RitInfo->setText(text); }

void TFProposalList::setRows(const QList<QStringList> &rows, int current)
{
    WagenTabel->setRowCount(0);
    WagenTabel->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < WagenTabel->columnCount(); ++c)
            WagenTabel->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    if (!rows.isEmpty() && current >= 0 && current < rows.size())
        WagenTabel->setCurrentCell(current, 0);
    updateSelect();
}

void TFProposalList::updateSelect()
{
    Selecteer->setEnabled(!m_selectNeedsRow || WagenTabel->currentRow() >= 0);
}

ChosenVehicle TFDichtWagen(QWidget *parent, int ride, int walkers, bool wheelchair)
{
    TFProposalList dialog(QStringLiteral("Wagenpositie / ritopdracht"),
                          {QStringLiteral("Wagen"), QStringLiteral("Chauffeur"), QStringLiteral("Afstand"),
                           QStringLiteral("Reistijd"), QStringLiteral("Status")},
                          QStringLiteral("Selecteer de wagen"), parent);
    dialog.setRideText(rideText(ride, walkersText(walkers, wheelchair)));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<VehicleProposal> rows;
    try {
        rows = proposeVehicles(screenDb(), queryFor(ride, walkers, wheelchair), cachedRoadDistances(screenDb(), screenCompany()));
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    QList<QStringList> cells;
    for (const VehicleProposal &v : rows)
        cells << QStringList{QString::number(v.wag_kavri), v.driver, km(v.km), QString::number(v.minutes), v.status};
    return chooseVehicle(dialog, rows, cells);
}

ChosenVehicle TFPuntenChauffeurs(QWidget *parent, int ride)
{
    TFProposalList dialog(QStringLiteral("Voorstel toewijzing op puntensaldo"),
                          {QStringLiteral("Chauffeur"), QStringLiteral("Punten"), QStringLiteral("Wagen"),
                           QStringLiteral("Afstand"), QStringLiteral("Reistijd"), QStringLiteral("Status")},
                          QStringLiteral("Selecteer chauffeur"), parent);
    dialog.setRideText(rideText(ride, {}));
    const QList<VehicleProposal> rows =
        proposeByPoints(screenDb(), queryFor(ride, 0, false), cachedRoadDistances(screenDb(), screenCompany()));
    QList<QStringList> cells;
    for (const VehicleProposal &v : rows)
        cells << QStringList{v.driver, QString::number(v.points), QString::number(v.wag_kavri), km(v.km),
                             QString::number(v.minutes), v.status};
    return chooseVehicle(dialog, rows, cells);
}

ChosenVehicle TFDichtWagenStalling(QWidget *parent, int ride, int walkers, bool wheelchair, int soort)
{
    TFProposalList dialog(QStringLiteral("Wagenstalling  /ophaaladres"),
                          {QStringLiteral("Wagen"), QStringLiteral("Afstand"), QStringLiteral("Reistijd"),
                           QStringLiteral("Stad"), QStringLiteral("Kosten"), QStringLiteral("L"), QStringLiteral("R")},
                          QStringLiteral("Selecteer de wagen"), parent);
    dialog.setRideText(rideText(ride, walkersText(walkers, wheelchair)));
    const QList<DepotProposal> rows =
        proposeDepots(screenDb(), queryFor(ride, walkers, wheelchair), soort == 1, cachedRoadDistances(screenDb(), screenCompany()));
    QList<QStringList> cells;
    for (const DepotProposal &d : rows)
        cells << QStringList{QString::number(d.wag_kavri), km(d.km), QString::number(d.minutes), d.city,
                             QLocale(QLocale::Dutch).toString(d.cost, 'f', 2), QString::number(d.walkers),
                             QString::number(d.wheelchairs)};
    // The list is nearest first: the first row is the proposal.
    return chooseVehicle(dialog, rows, cells);
}

void TFVertrekplaatsen(QWidget *parent)
{
    TFProposalList dialog(QStringLiteral("Vertrekplaatsen wagens (stalling)"),
                          {QStringLiteral("Wagen"), QStringLiteral("Omschrijving"), QStringLiteral("Kenteken"),
                           QStringLiteral("Straat"), QStringLiteral("Huisnummer"), QStringLiteral("Postcode"),
                           QStringLiteral("Stad")},
                          QStringLiteral("Zoeken"), parent);
    dialog.Selecteer->setToolTip(QStringLiteral("Zoeken naar een wagen"));
    QSqlQuery q = screenDb().exec(QStringLiteral("select wag_kavri, wag_zoeker, wag_kenteken, wag_vertrekstraat, wag_vertrekhuisnummer,"
                                           " wag_vertrekpostcode, wag_vertrekstad from wagens where wag_actief = 1"
                                           " and wag_bdr_id = :c order by wag_kavri"),
                            {{QStringLiteral(":c"), screenCompany()}});
    QList<QStringList> rows;
    QStringList names;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < 7; ++c)
            row << q.value(c).toString();
        names << row[1];
        rows << row;
    }
    q.finish();
    dialog.setRows(rows);
    // "Zoeken" looks a vehicle up and keeps the window open on it.
    QObject::disconnect(dialog.Selecteer, nullptr, &dialog, nullptr);
    QObject::connect(dialog.Selecteer, &QPushButton::clicked, &dialog, [&dialog, names] {
        platform::ItemRequest request;
        request.caption = QStringLiteral("Zoeken");
        request.prompt = QStringLiteral("Voer de omschrijving in");
        request.items = names;
        if (const auto chosen = platform::askItemRow(&dialog, request))
            dialog.WagenTabel->setCurrentCell(int(*chosen), 0);
    });
    dialog.exec();
}

TFDichtChauffeur::TFDichtChauffeur(int ride, int route, const QString &fromText, const QString &fromPostcode,
                                   const QDateTime &tijdstip, QWidget *parent)
    : TFProposalList(QStringLiteral("Locatie en afstand chauffeur"),
                     {QStringLiteral("Chauffeur"), QStringLiteral("Telefoon"), QStringLiteral("Afstand"),
                      QStringLiteral("Reistijd")},
                     QStringLiteral("Overnemen chauffeur op planbord"), parent),
      m_ride(ride), m_route(route), m_from(fromText), m_fromPostcode(fromPostcode), m_tijdstip(tijdstip)
{
    setRideText(QStringLiteral("Locatie: ") + fromText);
    auto *bar = new QHBoxLayout;
    BtnZoeken = new QPushButton(QStringLiteral("ZOEKEN"), this);
    BtnZoeken->setObjectName(QStringLiteral("BtnZoeken"));
    FilterSubcentrale = new QCheckBox(QStringLiteral("Filter op subcentrale"), this);
    Subcentrales = new QComboBox(this);
    bar->addWidget(BtnZoeken);
    bar->addWidget(FilterSubcentrale);
    bar->addWidget(Subcentrales, 1);
    auto *main = static_cast<QVBoxLayout *>(layout());
    main->insertLayout(1, bar);
    auto *status = new QHBoxLayout;
    ExtraStatus = new QLabel(this);
    ExtraStatus->setObjectName(QStringLiteral("ExtraStatus"));
    ExtraStatus->setAutoFillBackground(true);
    status->addWidget(new QLabel(QStringLiteral("Extra status"), this));
    status->addWidget(ExtraStatus, 1);
    for (const auto &[text, colour] : {std::pair{"Onderbreking", "yellow"}, std::pair{"Zieken", "red"},
                                       std::pair{"Vakanties", "purple"}}) {
        auto *legend = new QLabel(QString::fromLatin1(text), this);
        legend->setStyleSheet(QStringLiteral("background: %1").arg(QLatin1String(colour)));
        status->addWidget(legend);
    }
    main->insertLayout(3, status);
    DagLijst = new QTableWidget(0, int(kDayListColumns.size()), this);
    DagLijst->setObjectName(QStringLiteral("DagLijst"));
    DagLijst->setHorizontalHeaderLabels(kDayListColumns);
    DagLijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    main->insertWidget(4, DagLijst, 1);
    connect(WagenTabel, &QTableWidget::currentCellChanged, this, [this] {
        try {
            driverChanged();
        } catch (...) {
            shell::handleException();
        }
    });
    QSqlQuery q = screenDb().exec(QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1"
                                           " and sub_bdr_id = :c order by sub_omschrijving"),
                            {{QStringLiteral(":c"), screenCompany()}});
    while (q.next()) {
        m_subcentrales << q.value(0).toInt();
        Subcentrales->addItem(q.value(1).toString());
    }
    m_selectNeedsRow = false;
    Selecteer->setEnabled(ride > 0);
    disconnect(Selecteer, nullptr, this, nullptr);
    connect(Selecteer, &QPushButton::clicked, this, [this] { overnemen(); });
    connect(BtnZoeken, &QPushButton::clicked, this, [this] {
        try {
            Zoeken();
        } catch (...) {
            shell::handleException();
        }
    });
}

void TFDichtChauffeur::Zoeken()
{
    const int sub = FilterSubcentrale->isChecked() && Subcentrales->currentIndex() >= 0
                        ? m_subcentrales.value(Subcentrales->currentIndex())
                        : 0;
    const QList<DriverProposal> rows =
        proposeDrivers(screenDb(), screenCompany(), sub, {m_from, m_fromPostcode}, cachedRoadDistances(screenDb(), screenCompany()));
    m_drivers.clear();
    m_driverIds.clear();
    m_names.clear();
    QList<QStringList> cells;
    for (const DriverProposal &d : rows) {
        m_drivers << d.chf_kavri;
        m_driverIds << d.chf_id;
        m_names << d.name;
        cells << QStringList{d.name, d.phone, km(d.km), QString::number(d.minutes)};
    }
    setRows(cells);
    Selecteer->setEnabled(m_ride > 0);
}

void TFDichtChauffeur::driverChanged()
{
    const int row = WagenTabel->currentRow();
    DagLijst->setRowCount(0);
    ExtraStatus->clear();
    ExtraStatus->setStyleSheet(QString());
    if (row < 0 || row >= m_drivers.size())
        return;
    const QDate day = m_tijdstip.date();
    const QList<QVariantList> rides = driverDayRides(screenDb(), screenCompany(), m_drivers[row], day);
    DagLijst->setRowCount(int(rides.size()));
    for (int r = 0; r < rides.size(); ++r)
        for (int c = 0; c < rides[r].size(); ++c) {
            const QVariant v = rides[r][c];
            const QString text = c == 6   ? v.toDateTime().toString(QStringLiteral("dd-MM"))
                                 : c == 7 ? v.toDateTime().toString(QStringLiteral("hh:mm"))
                                          : v.toString();
            DagLijst->setItem(r, c, new QTableWidgetItem(text));
        }
    ExtraStatus->setText(m_names.value(row));
    static const QHash<int, QString> colours = {{2, QStringLiteral("background: yellow; color: black")},
                                                {1, QStringLiteral("background: purple; color: white")},
                                                {3, QStringLiteral("background: red; color: white")}};
    ExtraStatus->setStyleSheet(colours.value(driverAbsence(screenDb(), m_driverIds[row], day)));
}

void TFDichtChauffeur::overnemen()
{
    const int row = WagenTabel->currentRow();
    const int driver = row >= 0 ? m_drivers.value(row) : 0;
    m_chosen = row;
    try {
        if (driver > 0) {
            m_planned = planDriverOnRide(screenDb(), screenCompany(), screenUser(), m_ride, m_route, driver);
            if (!m_planned)
                platform::warning(this, QString::fromLatin1(kRideChanged), QStringLiteral("Controle gegevens"));
        }
    } catch (...) {
        shell::handleException();
    }
    accept();
}

} // namespace dispatch
