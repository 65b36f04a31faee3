// The dispatch screen's steering state and the refreshing of its lists.
#include "frmRittenscherm.h"

#include "frmWagengroepen.h"
#include "services.h"

#include <tripsheets/services.h>

#include <shell/services.h>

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

// ---- the steering state ---------------------------------------------------------------------

void TFRittenscherm::loadSavedFilters()
{
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select rfi_id, rfi_omschrijving, rfi_tekst from ritfilters"
                                               " where rfi_actief = 1 and rfi_bdr_id = :c order by rfi_omschrijving"),
                                {{":c", m_company}});
        while (q.next()) {
            const int id = q.value(0).toInt();
            QAction *a = PopupFilter->addAction(q.value(1).toString(), this, [this, id] { savedFilterChosen(id); });
            a->setToolTip(q.value(2).toString());
            a->setData(id);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRittenscherm::savedFilterChosen(int rfiId)
{
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select rfi_tekst from ritfilters where rfi_actief = 1 and rfi_id = :id"
                                               " and rfi_bdr_id = :c"),
                                {{":id", rfiId}, {":c", m_company}});
        if (q.next()) {
            if (const std::optional<QString> refusal = conditionShapeRefusal(q.value(0).toString()))
                platform::checkFailed(this, refusal.value());
            else
                myFilterFromTable = {q.value(0).toString(), {}};
        }
    } catch (...) {
        platform::handleException(this);
    }
    UpdateAgenda();
}

void TFRittenscherm::filterOnSubcentrale()
{
    if (myFilterSubcentraleNummer > 0) {
        m_subcentraleFilter->setChecked(false);
        myFilterSubcentraleNummer = 0;
        myFilterSubcentrale = {};
        UpdateAgenda();
        return;
    }
    m_subcentraleFilter->setChecked(false);
    QSqlQuery q = m_db.exec(QStringLiteral("select sub_id, sub_omschrijving, sub_filter_ritten from subcentrales"
                                           " where sub_bdr_id = :c and sub_actief = 1 order by sub_omschrijving"),
                            {{":c", m_company}});
    QList<QPair<QString, QVariantMap>> rows;
    while (q.next())
        rows.append({q.value(1).toString(), {{"sub_id", q.value(0)}, {"sub_filter_ritten", q.value(2)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken subcentrale"), rows);
    if (!chosen.isEmpty()) {
        if (const std::optional<QString> refusal = conditionShapeRefusal(chosen.value("sub_filter_ritten").toString()))
            return platform::checkFailed(this, refusal.value());
        m_subcentraleFilter->setChecked(true);
        myFilterSubcentraleNummer = chosen.value("sub_id").toInt();
        myFilterSubcentrale = {chosen.value("sub_filter_ritten").toString(), {}};
    }
    UpdateAgenda();
}

void TFRittenscherm::setView(int view)
{
    myAgendaKnop = qBound(0, view, 4);
    myOrderby = viewDefaultOrder(myAgendaKnop);
    capAgendaSortering->setText(viewSortCaption(myAgendaKnop));
    UpdateAgenda();
}

void TFRittenscherm::UnCheckPeriode()
{
    for (QAction *a : std::as_const(m_periodActions))
        a->setChecked(false);
}

void TFRittenscherm::setPeriod(Period period)
{
    UnCheckPeriode();
    if (QAction *a = m_periodActions.value(int(period)))
        a->setChecked(true);
}

Period TFRittenscherm::period() const
{
    for (auto it = m_periodActions.begin(); it != m_periodActions.end(); ++it)
        if (it.value()->isChecked())
            return Period(it.key());
    return Period::All;
}

void TFRittenscherm::chooseSpecificDate()
{
    const QDate today = QDate::currentDate();
    m_session.handOver.SpecifiekedatumJaar = today.year();
    m_session.handOver.SpecifiekedatumMaand = today.month();
    m_session.handOver.SpecifiekedatumDag = today.day();
    {
        platform::TFDatumSelectie dialog(this);
        dialog.Kalender->setSelectedDate(today);
        if (dialog.exec() == QDialog::Accepted) {
            const QDate d = dialog.Kalender->selectedDate();
            m_session.handOver.SpecifiekedatumJaar = d.year();
            m_session.handOver.SpecifiekedatumMaand = d.month();
            m_session.handOver.SpecifiekedatumDag = d.day();
        }
    }
    UnCheckPeriode();
    m_periodActions.value(int(Period::SpecificDate))->setChecked(true);
    UpdateAgenda();
}

int TFRittenscherm::rowsPerScreen() const { return std_rittenperscherm->value(); }

void TFRittenscherm::setRowsPerScreen(int n)
{
    std_rittenperscherm->setValue(n < 100 ? 100 : qMin(n, 999));
}

bool TFRittenscherm::automaticUpdate() const { return m_autoUpdate->isChecked(); }
void TFRittenscherm::setAutomaticUpdate(bool on) { m_autoUpdate->setChecked(on); }

// ---- refreshing --------------------------------------------------------------------------------

void TFRittenscherm::UpdateAgenda()
{
    Nearby->setText(QStringLiteral("????"));
    Updater->stop();
    struct Restart {
        QTimer *timer;
        ~Restart() { timer->start(); }
    } restart{Updater};
    if (!m_autoUpdate->isChecked())
        return;
    // A refresh asked for while one runs (by a handler the refresh itself set off) runs once
    // after it, so two never interleave on the same rows.
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    UpdateLed->setStyleSheet(QStringLiteral("background: red; border-radius: 7px;"));
    try {
        const shell::HandOver &h = m_session.handOver;
        if (h.RouteActief) {
            RzPageRitten->setCurrentIndex(RzPageRitten->count() - 1);
            QSqlQuery head = m_db.exec(QStringLiteral("select pla_route, pla_zoeker from planning where pla_route = :r"
                                                      " and pla_van = 1 and pla_bdr_id = :c"),
                                       {{":r", h.RoutenummerActief}, {":c", m_company}});
            m_rideInfo.value("ra_route")->setText(head.next() ? head.value(0).toString() : QString());
            m_rideInfo.value("ra_start")->setText(head.isValid() ? head.value(1).toString() : QString());
            QSqlQuery tail = m_db.exec(QStringLiteral("select pla_eindpunt from planning where pla_route = :r"
                                                      " and pla_bdr_id = :c order by pla_naar desc limit 1"),
                                       {{":r", h.RoutenummerActief}, {":c", m_company}});
            m_rideInfo.value("ra_eind")->setText(tail.next() ? tail.value(0).toString() : QString());
            QSqlQuery totals = m_db.exec(QStringLiteral("select sum(pla_lopers), sum(pla_rollers) from planning"
                                                        " where pla_route = :r and pla_bdr_id = :c and pla_status <> 'D'"),
                                         {{":r", h.RoutenummerActief}, {":c", m_company}});
            if (totals.next()) {
                m_rideInfo.value("xlopers")->setText(totals.value(0).toString());
                m_rideInfo.value("xrollers")->setText(totals.value(1).toString());
            }
        } else {
            for (const char *key : {"ra_route", "ra_start", "ra_eind", "xlopers", "xrollers"})
                m_rideInfo.value(QLatin1String(key))->clear();
        }
        if (myOrderby.isEmpty())
            myOrderby = QStringLiteral("pla_datumtijd");

        RideListState s;
        s.view = myAgendaKnop;
        s.orderBy = myOrderby;
        s.filter = myFilter;
        s.filterFromTable = myFilterFromTable;
        s.ownSubcentrale = ownSubcentrale;
        s.chosenSubcentrale = myFilterSubcentrale;
        s.chosenSubcentraleNummer = myFilterSubcentraleNummer;
        s.kind = mySV;
        s.period = period();
        s.specificDate = QDate(h.SpecifiekedatumJaar, h.SpecifiekedatumMaand, h.SpecifiekedatumDag);
        s.rows = rowsPerScreen();
        s.company = m_company;
        s.onlyActiveCompany = m_session.settings().isOn(QStringLiteral("std_actiefBedrijf"));
        for (const GridColumn &c : rides->gridColumns())
            s.shownFields << c.field;
        const BuiltQuery q = buildRideList(s, m_db.dialect(), m_planningColumns);
        masterxStatus = q.filterPart;
        InfoPaneel->setVisible(m_showInfo->isChecked());

        const int eta = rides->columnOf(QStringLiteral("FakeETAETD"));
        dbAgenda->setColumnHidden(eta, myAgendaKnop == 0);
        rides->setTitle(eta, etaColumnTitle(myAgendaKnop));
        setWindowTitle(viewCaption(myAgendaKnop));
        for (QWidget *p = parentWidget(); p; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
                if (const int i = tabs->indexOf(this); i >= 0)
                    tabs->setTabText(i, windowTitle());   // the docking station's page follows the view
                break;
            }
        applyColumnSettings();

        // What changed on any workstation since the last refresh: the colours are read again
        // only after they changed; the rows only as far as their change stamps say.
        const QHash<QString, qint64> changes = changeCounts(m_db);
        const bool first = m_seenChanges.isEmpty();
        const bool colours = first || changes.value(QStringLiteral("kleuren")) != m_seenChanges.value(QStringLiteral("kleuren"));
        const bool fleet = first || changes.value(QStringLiteral("wagens")) != m_seenChanges.value(QStringLiteral("wagens"));
        if (colours) {
            QSqlQuery k = m_db.exec(QStringLiteral("select con_telaat_achtergrond, con_telaat_tekst, con_stad_achtergrond,"
                                                   " con_stad_tekst, con_stadsgebied, con_opmerking_achtergrond,"
                                                   " con_opmerking_tekst from constanten where con_bdr_id = :c"),
                                    {{":c", m_company}});
            m_colours = {};
            if (k.next())
                m_colours = {k.value(0), k.value(1), k.value(2), k.value(3), k.value(4), k.value(5), k.value(6)};
        }
        const bool whole = m_wholeRead || colours || fleet;
        m_wholeRead = false;

        // Rows that did not change stay; the ride of dbAgendaLocatie and the scroll position stay.
        const int vScroll = dbAgenda->verticalScrollBar()->value();
        const int hScroll = dbAgenda->horizontalScrollBar()->value();
        const int column = qMax(0, dbAgenda->currentIndex().column());
        RefreshResult refreshed = refreshRows(m_db, q, whole ? ListRows{} : rides->rows());
        const bool sameRows = refreshed.sameKeys;
        rides->updateRows(std::move(refreshed));
        int row = rides->find(QStringLiteral("pla_id"), dbAgendaLocatie);
        if (row < 0 && rides->rowCount() > 0)
            row = 0;
        if (sameRows && row >= 0 && dbAgenda->currentIndex().row() == row)
            rideChanged();   // its row may have changed; the selection stays
        else if (row >= 0)
            dbAgenda->setCurrentIndex(rides->index(row, column));
        else
            rideChanged();
        dbAgenda->verticalScrollBar()->setValue(vScroll);
        dbAgenda->horizontalScrollBar()->setValue(hScroll);

        UpdateWagens(fleet || whole);
        m_seenChanges = changes;
        readSwitches();
        highlightButtons();
        if (!m_colourErrors.isEmpty()) {
            platform::logLine(QStringLiteral("Rittenscherm: ") + m_colourErrors.first());
            m_colourErrors.clear();
        }
    } catch (...) {
        platform::handleException(this);
    }
    UpdateLed->setStyleSheet(QStringLiteral("background: lime; border-radius: 7px;"));
    ++m_refreshes;
    m_refreshing = false;
    if (m_refreshAgain) {
        m_refreshAgain = false;
        UpdateAgenda();
    }
}

void TFRittenscherm::UpdateWagens(bool wholeRead)
{
    if (!WagenPanel->isVisibleTo(this) && !starter)
        return;
    VehicleListState s;
    s.orderBy = myOrderbyWagens;
    s.chosenSubcentraleNummer = myFilterSubcentraleNummer;
    s.workstationIsSubcentrale = m_session.handOver.isSubCentrale;
    s.workstationSubcentrale = m_session.handOver.isSubCentraleNummer;
    s.groups = xwagensoorten;
    s.company = m_company;
    s.onlyActiveCompany = m_session.settings().isOn(QStringLiteral("std_actiefBedrijf"));
    const int wagen = currentVehicleState().lsn_wag_id;
    const int vScroll = DBGridWagens->verticalScrollBar()->value();
    RefreshResult refreshed = refreshRows(m_db, buildVehicleList(s), wholeRead ? ListRows{} : vehicles->rows());
    if (refreshed.sameKeys && refreshed.changed.isEmpty())
        return;   // nothing changed: the list, its selection and scroll stay as they are
    const bool sameRows = refreshed.sameKeys;
    vehicles->updateRows(std::move(refreshed));
    const int row = vehicles->find(QStringLiteral("lsn_wag_id"), wagen);
    if (sameRows && row >= 0 && DBGridWagens->currentIndex().row() == row)
        vehicleChanged();
    else if (vehicles->rowCount() > 0)
        DBGridWagens->setCurrentIndex(vehicles->index(qMax(0, row), 0));
    else
        vehicleChanged();
    DBGridWagens->verticalScrollBar()->setValue(vScroll);
}

void TFRittenscherm::UpdaterTimer()
{
    Updater->stop();
    if (m_idle && m_idle()) {
        if (const std::optional<RowData> r = currentRide())
            dbAgendaLocatie = r->integer(QStringLiteral("pla_id"));
        UpdateAgenda();
    }
    Updater->start();
}

bool TFRittenscherm::Sluiten()
{
    rides->clear();
    vehicles->clear();
    routeRides->clear();
    m_plannedRides->clear();
    return true;
}

void TFRittenscherm::closeEvent(QCloseEvent *event)
{
    Updater->stop();
    AutoTimer->stop();
    Instellingen->stop();
    Sluiten();
    delete m_context;
    QWidget::closeEvent(event);
}

void TFRittenscherm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (ChatPanel->isVisibleTo(this))
        if (auto *chat = ChatPanel->findChild<QLineEdit *>(QStringLiteral("edtChat")))
            chat->setFocus();
}

bool TFRittenscherm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == UpdateLed && event->type() == QEvent::MouseButtonDblClick) {
        Updater->stop();
        if (const std::optional<RowData> r = currentRide())
            dbAgendaLocatie = r->integer(QStringLiteral("pla_id"));
        UpdateAgenda();
        Updater->start();
        return true;
    }
    if (watched == DBGridWagens && event->type() == QEvent::Leave)
        delete m_context;
    return QWidget::eventFilter(watched, event);
}

void TFRittenscherm::applyColumnSettings()
{
    const shell::WorkstationSettings &s = m_session.settings();
    auto hide = [this](int col, bool shown) {
        if (col < rides->columnCount())
            dbAgenda->setColumnHidden(col, !shown);
    };
    hide(9, s.isOn(QStringLiteral("PlanningStatus")));
    hide(12, s.isOn(QStringLiteral("PlanningStatus")));
    hide(10, s.isOn(QStringLiteral("Toonwagens")) || m_planningWagens->isChecked());
    hide(11, s.isOn(QStringLiteral("Toonchauffeurs")) || m_planningChauffeurs->isChecked());
    hide(13, s.isOn(QStringLiteral("AutoToewijzen")));
    hide(14, s.isOn(QStringLiteral("ToonActieveWagen")) && myAgendaKnop != 0);
}

void TFRittenscherm::highlightButtons()
{
    auto mark = [](QToolButton *b, bool on) { b->setStyleSheet(on ? QStringLiteral("background: yellow;") : QString()); };
    mark(m_btnFilter, !myFilterFromTable.isEmpty() || !myFilter.isEmpty() || myFilterSubcentraleNummer > 0);
    mark(m_btnKind, !mySV.isEmpty());
    mark(m_btnView, myAgendaKnop != 0);
}

void TFRittenscherm::titleClicked(int section)
{
    const GridColumn &c = rides->gridColumns().at(section);
    if (c.field == QLatin1String("FakeChauffeur")) {
        myOrderby = QStringLiteral("chf_naam");
        capAgendaSortering->setText(QStringLiteral("Chauffeursnaam"));
    } else if (c.calc) {
        return;
    } else if (c.field == QLatin1String("pla_datum") || c.field == QLatin1String("pla_tijdstip")) {
        myOrderby = myAgendaKnop == 0 ? QStringLiteral("pla_spoed desc, pla_datumtijd") : QStringLiteral("pla_datumtijd");
        capAgendaSortering->setText(myAgendaKnop == 0 ? QStringLiteral("Spoed, datum, tijd") : QStringLiteral("Datum, tijd"));
    } else {
        myOrderby = c.field;
        capAgendaSortering->setText(c.title);
    }
    UpdateAgenda();
}

} // namespace dispatch
