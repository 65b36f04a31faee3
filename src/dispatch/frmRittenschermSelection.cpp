// The dispatch screen's current ride and vehicle, its switches and its layout.
#include "frmRittenscherm.h"

#include "frmWagengroepen.h"
#include "services.h"

#include <tripsheets/services.h>

#include <shell/services.h>

#include <platform/atomicfile.h>
#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/frmDatumSelectie.h>
#include <platform/ui/maintenanceform.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace dispatch {

// ---- the current ride and vehicle ------------------------------------------------------------

std::optional<RowData> TFRittenscherm::currentRide() const
{
    const int row = dbAgenda->currentIndex().row();
    if (row < 0 || row >= rides->rowCount())
        return std::nullopt;
    // The list holds the fields it shows; a command on the ride gets it whole, as it is now.
    const RowData &listed = rides->row(row);
    try {
        ListRows whole = readRows(m_db, buildRideById(listed.integer(QStringLiteral("pla_id")), m_company, m_planningColumns));
        if (!whole.rows.isEmpty())
            return whole.rows.first();
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("Rittenscherm: ") + platform::failureText(e));
    }
    return listed;
}

std::optional<RowData> TFRittenscherm::currentVehicle() const
{
    const int row = DBGridWagens->currentIndex().row();
    if (row < 0 || row >= vehicles->rowCount())
        return std::nullopt;
    return vehicles->row(row);
}

RideState TFRittenscherm::currentRideState() const
{
    const std::optional<RowData> r = currentRide();
    return r ? RideState::fromRow(*r) : RideState{};
}

VehicleState TFRittenscherm::currentVehicleState() const
{
    const std::optional<RowData> v = currentVehicle();
    return v ? VehicleState::fromRow(*v) : VehicleState{};
}

void TFRittenscherm::rideChanged()
{
    const std::optional<RowData> r = currentRide();
    const RideState ride = r ? RideState::fromRow(*r) : RideState{};
    const bool route = m_session.handOver.RouteActief;
    const QSet<QString> on = enabledRideCommands(ride, route);
    for (const QString &name : rideCommandNames())
        if (QAction *a = action(name))
            a->setEnabled(on.contains(name));
    if (QAction *a = action(QStringLiteral("Outlook")))
        a->setEnabled(ride.present);
    // The route mode: several rides can be selected; vehicles and the task bar wait.
    dbAgenda->setSelectionMode(route ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    DBGridWagens->setEnabled(!route);
    if (QWidget *bar = findChild<QWidget *>(QStringLiteral("Taakbalk")))
        bar->setEnabled(!route);
    if (QWidget *bar = findChild<QWidget *>(QStringLiteral("RzToolbarWagens")))
        bar->setEnabled(!route);
    // The icon bar.
    QString hint;
    const QStringList shown = r ? iconBar(*r, &hint) : QStringList();
    for (auto it = icons.begin(); it != icons.end(); ++it)
        it.value()->setVisible(shown.contains(it.key()));
    icons.value(QStringLiteral("Bellen"))->setToolTip(hint);
    vehicleChanged(ride);   // the two combined vehicle commands follow the ride too
    showRideInfo(r);
    refreshRouteList(ride);
    dbAgenda->viewport()->update();
}

void TFRittenscherm::vehicleChanged() { vehicleChanged(currentRideState()); }

void TFRittenscherm::vehicleChanged(const RideState &ride)
{
    const QSet<QString> on = enabledVehicleCommands(currentVehicleState(), ride);
    for (const QString &name : vehicleCommandNames())
        if (QAction *a = action(name))
            a->setEnabled(on.contains(name));
    const std::optional<RowData> v = currentVehicle();
    for (auto it = m_vehicleInfo.begin(); it != m_vehicleInfo.end(); ++it)
        if (!it.key().startsWith(QLatin1String("fake")) && it.key() != QLatin1String("FakeDekkingPerc"))
            it.value()->setText(v ? ListModel::display(it.key(), v->value(it.key())) : QString());
    if (v)
        for (const char *f : {"lsn_aanvang", "lsn_einde", "wag_apk"})
            m_vehicleInfo.value(QLatin1String(f))->setText(v->moment(QLatin1String(f)).toString(QStringLiteral("dd-MM-yyyy hh:mm")));
    refreshPlannedRides();
}

void TFRittenscherm::showRideInfo() { showRideInfo(currentRide()); }

void TFRittenscherm::showRideInfo(const std::optional<RowData> &r)
{
    auto put = [&](const char *key, const QString &text) {
        if (QLabel *l = m_rideInfo.value(QLatin1String(key)))
            l->setText(text);
    };
    for (auto it = m_rideInfo.begin(); it != m_rideInfo.end(); ++it)
        if (!it.key().startsWith(QLatin1String("ra_")) && it.key() != QLatin1String("xlopers")
            && it.key() != QLatin1String("xrollers"))
            it.value()->setText(r ? ListModel::display(it.key(), r->value(it.key())) : QString());
    auto *aids = findChild<QListWidget *>(QStringLiteral("aids"));
    aids->clear();
    const Cover cover = r ? coverCalculation(*r) : Cover{};
    const QLocale nl(QLocale::Dutch);
    m_vehicleInfo.value("fakeOmzet")->setText(nl.toString(cover.omzet, 'f', 2));
    m_vehicleInfo.value("fakeCHF")->setText(nl.toString(cover.chf, 'f', 2));
    m_vehicleInfo.value("fakeWGN")->setText(nl.toString(cover.wgn, 'f', 2));
    m_vehicleInfo.value("fakeDekking")->setText(nl.toString(cover.dekking, 'f', 2));
    m_vehicleInfo.value("FakeDekkingPerc")->setText(nl.toString(cover.dekkingPerc, 'f', 2));
    if (!r)
        return;
    put("pla_datum", r->moment("pla_datum").toString(QStringLiteral("dd-MM-yyyy")));
    put("info_oph", QStringList{r->text("pla_ophstraat"), r->text("pla_ophnummer"), r->text("pla_ophnummertoe"),
                                r->text("pla_ophpostcode"), r->text("pla_ophstad"), r->text("pla_oph_syn"),
                                r->text("pla_oph_taxizone")}.join(' ').simplified());
    put("info_best", QStringList{r->text("pla_besstraat"), r->text("pla_bestnummer"), r->text("pla_bestnummertoe"),
                                 r->text("pla_bestpostcode"), r->text("pla_beststad"), r->text("pla_bes_syn"),
                                 r->text("pla_bes_taxizone")}.join(' ').simplified());
    put("info_zones", r->text("pla_zone_aantal") + QStringLiteral(" / ") + r->text("pla_zones_extern"));
    put("pla_tijdstip_locatie2", ListModel::display("pla_tijdstip_locatie", r->value("pla_tijdstip_locatie")));
    put("pla_extern_ritnummer2", r->text("pla_extern_ritnummer"));
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select rei_bedrijfsnaam, rei_kavri from reizigers where rei_id = :r"),
                                {{":r", r->integer("pla_reiziger")}});
        put("rei_bedrijfsnaam", q.next() ? q.value(0).toString() : QString());
        put("rei_kavri", q.isValid() ? q.value(1).toString() : QString());
        QSqlQuery h = m_db.exec(QStringLiteral("select hul_omschrijving from hulpstukkenperdebiteur"
                                               " inner join hulpstukken on hul_id = hpd_hul_id where hpd_rei_id = :r"),
                                {{":r", r->integer("pla_reiziger")}});
        while (h.next())
            aids->addItem(QStringLiteral("Hulpmiddel: ") + h.value(0).toString());
        QSqlQuery i = m_db.exec(QStringLiteral("select ind_omschrijving from indicatiesperdebiteur"
                                               " inner join indicaties on ind_id = ipd_ind_id where ipd_rei_id = :r"),
                                {{":r", r->integer("pla_reiziger")}});
        while (i.next())
            aids->addItem(QStringLiteral("Indicatie: ") + i.value(0).toString());
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRittenscherm::refreshRouteList() { refreshRouteList(currentRideState()); }

void TFRittenscherm::refreshRouteList(const RideState &r)
{
    if (!r.present || r.pla_route == 0) {
        routeRides->clear();
        routeRideChanged();
        return;
    }
    BuiltQuery q;
    // A ride belongs to a route by its route number and its membership row.
    q.sql = QStringLiteral(
        "select pla_id, pla_van, pla_naar, pla_status, pla_ntr, pla_naam_reiziger, pla_tijdstip, pla_ophstraat,"
        " pla_ophstad, pla_besstraat, pla_beststad, pla_soortvervoer, pla_route from planning"
        " inner join planningroutes on pro_pla_id = pla_id and pro_id = pla_route");
    q.sql += QStringLiteral(" where pla_route = :r and pla_route <> 0 and pla_bdr_id = :c order by pla_van, pla_naar, pla_id");
    q.binds = {{":r", r.pla_route}, {":c", m_company}};
    routeRides->setRows(readRows(m_db, q));
    if (routeRides->rowCount() > 0)
        routeGrid->setCurrentIndex(routeRides->index(0, 0));
    routeRideChanged();
}

void TFRittenscherm::routeRideChanged()
{
    const int row = routeGrid->currentIndex().row();
    const RideState r = row >= 0 && row < routeRides->rowCount() ? RideState::fromRow(routeRides->row(row)) : RideState{};
    const QSet<QString> on = enabledRouteCommands(r);
    for (const char *name : {"BtnDeleteRecord", "BtnExport", "BtnUp", "BtnUp2", "BtnChangeOptions1"})
        if (QAction *a = action(QLatin1String(name)))
            a->setEnabled(on.contains(QLatin1String(name)));
}

void TFRittenscherm::refreshPlannedRides()
{
    if (RzPageWagens->currentWidget() != m_plannedRides->parent())
        return;
    const VehicleState v = currentVehicleState();
    m_plannedRides->setRows(v.present ? readRows(m_db, buildPlannedRides(v.lsn_wag_id, m_company, m_db.dialect())) : ListRows{});
}

void TFRittenscherm::showVehicleInfo()
{
    delete m_context;
    const std::optional<RowData> v = currentVehicle();
    if (v)
        emit m_session.serviceChosen(v->integer(QStringLiteral("lsn_id")));
    if (!m_showInfo->isChecked() || !v || v->integer(QStringLiteral("lsn_rit")) <= 0)
        return;
    auto *w = new QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setObjectName(QStringLiteral("FContext"));
    w->setWindowTitle(QStringLiteral("Wageninformatie"));
    w->setStyleSheet(QStringLiteral("QFrame#FContext { background: #C0DCC0; }"));
    w->resize(300, 229);
    auto *form = new QFormLayout(w);
    auto line = [&](const QStringList &parts) { return parts.join(' ').simplified(); };
    form->addRow(QStringLiteral("Ophaaladres"),
                 new QLabel(line({v->text("pla_ophstraat"), v->text("pla_ophnummer"), v->text("pla_ophnummertoe"),
                                  v->text("pla_ophpostcode"), v->text("pla_ophstad")}) + QStringLiteral("  ") + v->text("pla_oph_syn")));
    form->addRow(QStringLiteral("Bestemming"),
                 new QLabel(line({v->text("pla_besstraat"), v->text("pla_bestnummer"), v->text("pla_bestnummertoe"),
                                  v->text("pla_bestpostcode"), v->text("pla_beststad")}) + QStringLiteral("  ") + v->text("pla_bes_syn")));
    form->addRow(QStringLiteral("Reiziger"), new QLabel(v->text("pla_naam_reiziger")));
    form->addRow(QStringLiteral("Opmerking"), new QLabel(v->text("pla_opmerking")));
    form->addRow(QStringLiteral("Status"), new QLabel(v->text("pla_status")));
    form->addRow(QStringLiteral("Tijdstip"), new QLabel(v->moment("pla_datumtijd").toString(QStringLiteral("dd-MM-yyyy hh:mm"))));
    w->move(QCursor::pos() - QPoint(350, 0));
    w->show();
    m_context = w;
}

void TFRittenscherm::rideDoubleClicked(const QModelIndex &)
{
    const RideState r = currentRideState();
    if (!r.present)
        return;
    if (r.pla_route >= 1) {
        RittenPageControl->setCurrentIndex(1);
        return;
    }
    if (r.pla_status == QLatin1String("W"))
        return action(QStringLiteral("Wijzigen1"))->trigger();
    ToonRitopdracht(r.pla_id);
}

void TFRittenscherm::lookUp(const QString &field, const QString &prompt)
{
    platform::ItemRequest request{QStringLiteral("Zoeken"), prompt, {}, 0, false};
    for (int i = 0; i < rides->rowCount(); ++i)
        request.items << ListModel::display(field, rides->row(i).value(field));
    if (const std::optional<qsizetype> row = platform::askItemRow(this, request))
        dbAgenda->setCurrentIndex(rides->index(int(*row), qMax(0, dbAgenda->currentIndex().column())));
}

void TFRittenscherm::removeRideFilter()
{
    const RideState r = currentRideState();
    if (!r.present)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de ritfilter van rit ") + QString::number(r.pla_id)
                                      + QStringLiteral("  om te verwijderen?")))
        return;
    try {
        m_db.exec(QStringLiteral("update planning set pla_filter = '' where pla_id = :id and pla_bdr_id = :c"),
                  {{":id", r.pla_id}, {":c", m_company}});
        shell::host().LogTransactie(0, r.pla_id, 0, 0, 2, QString());
    } catch (...) {
        platform::handleException(this);
    }
    dbAgendaLocatie = r.pla_id;
    UpdateAgenda();
}

void TFRittenscherm::dayResults()
{
    const std::optional<RowData> v = currentVehicle();
    if (!v)
        return;
    try {
        tripsheets::recomputeSheet(m_db, v->integer("lsn_id"), v->integer("lsn_bdr_id"));
    } catch (...) {
        platform::handleException(this);
    }
}

// ---- switches and layout ---------------------------------------------------------------------

void TFRittenscherm::readSwitches()
{
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select con_toewijzen, con_wagenplanner from constanten where con_bdr_id = :c"),
                                {{":c", m_company}});
        if (q.next()) {
            SW[1]->setChecked(q.value(0).toInt() == 1);
            SW[0]->setChecked(q.value(1).toInt() == 1);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRittenscherm::switchClicked(int i)
{
    const bool on = SW[i]->isChecked();
    static const char *texts[6][2] = {
        {"AUTOMATISCHE PLANNING UITGESCHAKELD", "AUTOMATISCHE PLANNING INGESCHAKELD"},
        {"AUTOMATISCH TOEWIJZEN UITGESCHAKELD", "AUTOMATISCH TOEWIJZEN INGESCHAKELD"},
        {"ASSISTENT UITGESCHAKELD", "ASSISTENT INGESCHAKELD"},
        {"CONTROLE SPRAAKOPROEPEN UITGESCHAKELD", "CONTROLE SPRAAKOPROEPEN INGESCHAKELD"},
        {"CONTROLE LOOSMELDEN UITGESCHAKELD", "CONTROLE LOOSMELDEN INGESCHAKELD"},
        {"CONTROLE PAUZE UITGESCHAKELD", "CONTROLE PAUZE INGESCHAKELD"}};
    AutomaatStatus->setText(QLatin1String(texts[i][on ? 1 : 0]));
    if (i == 2)
        QCoreApplication::processEvents();
    if (i > 1)
        return;
    try {
        const QString column = i == 0 ? QStringLiteral("con_wagenplanner") : QStringLiteral("con_toewijzen");
        m_db.exec(QStringLiteral("update constanten set %1 = :v where con_bdr_id = :c").arg(column),
                  {{":v", on ? 1 : 0}, {":c", m_company}});
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRittenscherm::idleText()
{
    AutomaatStatus->setProperty("blinking", false);
    bool any = false;
    for (QPushButton *s : SW)
        any = any || s->isChecked();
    if (!any) {
        AutomaatStatus->setText(QStringLiteral("WACHT OP ACTIVITEIT"));
        AutomaatStatus->setProperty("blinking", true);
    }
}

QString TFRittenscherm::layoutFile() const
{
    return QDir(m_session.programFolder()).filePath(QStringLiteral("Gebruikers/DbAgenda_%1.ins").arg(m_session.userId()));
}

bool TFRittenscherm::saveLayout()
{
    QDir().mkpath(QFileInfo(layoutFile()).absolutePath());
    return platform::writeFileAtomically(layoutFile(), dbAgenda->horizontalHeader()->saveState().toBase64() + '\n'
                                                           + dbAgenda->font().toString().toUtf8())
        .isEmpty();
}

bool TFRittenscherm::loadLayout()
{
    QFile f(layoutFile());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    dbAgenda->horizontalHeader()->restoreState(QByteArray::fromBase64(lines.value(0)));
    QFont font = dbAgenda->font();
    if (lines.size() > 1 && font.fromString(QString::fromUtf8(lines.at(1))))
        dbAgenda->setFont(font);
    return true;
}

void TFRittenscherm::loadLayoutAsked()
{
    if (!QFile::exists(layoutFile()))
        return;
    if (platform::askYesNo(this, QStringLiteral("Wenst u de persoonlijke rittenschem instellingen te gebruiken?"),
                           QStringLiteral("Instellingen")))
        loadLayout();
}

void TFRittenscherm::vehicleFilter()
{
    QList<int> groups;
    {
        TFWagenGroepenSelecteren dialog(m_db, this);
        dialog.exec();
        groups = dialog.filtertekst;
    }
    xwagensoorten = groups;
    UpdaterTimer();
}

void TFRittenscherm::Dock() { m_docking->dock(); }
void TFRittenscherm::UnDock() { m_docking->undock(); }

} // namespace dispatch
