#pragma once

#include "displayrules.h"
#include "enabling.h"
#include "listmodel.h"
#include "ridelist.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QCalendarWidget;

namespace platform { class Db; class DockButtons; }
namespace shell { class Session; }

namespace dispatch {

class RideDelegate;
class VehicleDelegate;

// "Rittenscherm": the dispatcher's desk. The rides of one view beside the vehicles in service,
// refreshed every minute while the user is idle, after its own commands and when another part
// of the program changed rides. A refresh replaces the rows of the two lists in place, keeps
// the current ride (dbAgendaLocatie) and the scroll position, writes nothing, and never runs
// inside another refresh.
class TFRittenscherm final : public QWidget {
    Q_OBJECT
public:
    explicit TFRittenscherm(shell::Session &session, QWidget *parent = nullptr);
    ~TFRittenscherm() override;

    // False when the screen could not start (a sub-central workstation whose user has no
    // active sub-central); it has then closed itself.
    bool started() const { return m_started; }

    // ---- the steering state --------------------------------------------------------------
    QString myOrderby = QStringLiteral("pla_spoed desc, pla_datumtijd");
    QString myOrderbyWagens = QStringLiteral("wag_kavri");
    QString myFilter;
    QString mySV;
    int myAgendaKnop = 0;
    int dbAgendaLocatie = 0;
    SqlCondition myFilterFromTable;
    SqlCondition myFilterSubcentrale;        // the sub-central chosen with "Filter op subcentrale"
    SqlCondition ownSubcentrale;             // this workstation's own sub-central: always applied
    int myFilterSubcentraleNummer = 0;
    QString masterxStatus;
    bool starter = true;
    QList<int> xwagensoorten;                // the vehicle groups of the vehicle filter
    QDate MinDatum, MaxDatum;
    int naarNoteerrit = 0, Actierit = 0, ActieLSN = 0, Actiewagen = 0, ActieRoute = 0;

    // ---- what other parts call -----------------------------------------------------------
    void UpdateAgenda();
    void UpdateWagens(bool wholeRead = true);
    void UpdaterTimer();
    bool Sluiten();
    void UnCheckPeriode();

    // The current ride and vehicle (none when the list is empty), and the command enabling
    // state the screen computed for them.
    std::optional<RowData> currentRide() const;
    std::optional<RowData> currentVehicle() const;
    RideState currentRideState() const;
    VehicleState currentVehicleState() const;
    // A command of the screen by its object name ("Toewijzenrit", "Ritbestemmen", ...): other
    // parts connect their handlers to it; the screen keeps enabling it by the ride's state.
    QAction *action(const QString &objectName) const;
    // Whether a command's handler was connected by another part; otherwise the screen says
    // that the function is not available yet.
    void setHandler(const QString &objectName, std::function<void()> handler);
    // The commands no part connected a handler to (they say the function is not available).
    QStringList commandsWithoutHandler() const;

    // The idle test of the automatic refresh (the main window's NietsDoen).
    void setIdleProbe(std::function<bool()> probe) { m_idle = std::move(probe); }
    // The clock of the drawing rules (tests fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    bool automaticUpdate() const;
    void setAutomaticUpdate(bool on);
    int refreshCount() const { return m_refreshes; }
    int rowsPerScreen() const;
    void setRowsPerScreen(int n);
    void setPeriod(Period period);
    Period period() const;
    void setView(int view);

    void Dock();
    void UnDock();

    // The personal layout file of the ride grid of this user.
    QString layoutFile() const;
    bool saveLayout();
    bool loadLayout();

    // ---- the screen's parts (tests reach them by these names) --------------------------------
    QTableView *dbAgenda = nullptr;
    QTableView *DBGridWagens = nullptr;
    QTableView *DBGrid1Wagens = nullptr;
    QTableView *routeGrid = nullptr;
    QTableView *DBGrid1 = nullptr;
    ListModel *rides = nullptr;
    ListModel *vehicles = nullptr;
    ListModel *routeRides = nullptr;
    ListModel *searchResults = nullptr;
    QTabWidget *RittenPageControl = nullptr;
    QTabWidget *RzPageRitten = nullptr;
    QTabWidget *RzPageWagens = nullptr;
    QWidget *InfoPaneel = nullptr;
    QWidget *WagenPanel = nullptr;
    QFrame *AutomaatPanel = nullptr;
    QLabel *AutomaatStatus = nullptr;
    QLabel *AutomaatStatusVorig = nullptr;
    QPushButton *SW[6] = {};
    QFrame *SpraakPanel = nullptr, *LoosPanel = nullptr, *PauzePanel = nullptr, *BerichtenPanel = nullptr;
    QLabel *UpdateLed = nullptr;
    QLabel *capAgendaSortering = nullptr;
    QSlider *std_rittenperscherm = nullptr;
    QWidget *ZoekPaneel = nullptr;
    QLineEdit *Zoeksleutel = nullptr;
    QComboBox *ZoekGroep = nullptr;
    QCheckBox *ElkeStatus = nullptr;
    QCalendarWidget *PlannerCalendar1 = nullptr;
    QWidget *Panel10 = nullptr;
    QWidget *ChatPanel = nullptr;
    QWidget *SidePanel = nullptr;   // the column of side buttons beside the ride list
    QPushButton *Nearby = nullptr;
    QTimer *Updater = nullptr;
    QTimer *AutoTimer = nullptr;
    QTimer *Instellingen = nullptr;
    QMenu *PopupFilter = nullptr;
    QHash<QString, QLabel *> icons;   // the icon bar's pictures by name

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar(QVBoxLayout *root);
    void buildStatusStrip(QVBoxLayout *root);
    QWidget *buildAgendaTab();
    QWidget *buildInfoPanel();
    QWidget *buildVehiclePanel();
    QWidget *buildTaskBar();
    QAction *command(const QString &name, const QString &caption, const QString &shortcut = {});
    QAction *takeIntoService();
    QWidget *buildVehiclesPage();
    void loadSavedFilters();
    void readSwitches();
    void switchClicked(int index);
    void idleText();
    void rideChanged();
    void vehicleChanged();
    // As vehicleChanged, showRideInfo and refreshRouteList, for the current ride as the caller
    // read it: a change of ride reads the ride once for all it shows.
    void vehicleChanged(const RideState &ride);
    void routeRideChanged();
    void showRideInfo();
    void showRideInfo(const std::optional<RowData> &r);
    void showVehicleInfo();
    void refreshRouteList();
    void refreshRouteList(const RideState &r);
    void refreshPlannedRides();
    void highlightButtons();
    void applyColumnSettings();
    void titleClicked(int section);
    void rideDoubleClicked(const QModelIndex &index);
    void chooseSpecificDate();
    void filterOnSubcentrale();
    void savedFilterChosen(int rfiId);
    void lookUp(const QString &field, const QString &prompt);
    void removeRideFilter();
    void vehicleFilter();
    void dayResults();
    void notAvailable(const QString &caption);
    void loadLayoutAsked();
    ScreenColours m_colours;
    // The change counters seen at the last refresh (none before the first): the colours and the
    // vehicle list are read again only after they changed, and a change of the colours, vehicles
    // or drivers shown beside the rides reads the whole ride list again.
    QHash<QString, qint64> m_seenChanges;
    bool m_wholeRead = true;   // the next refresh reads every row (the refresh button)
    DisplaySettings m_display;

    shell::Session &m_session;
    platform::Db &m_db;
    int m_company = 0;
    bool m_started = true;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
    int m_refreshes = 0;
    QStringList m_planningColumns;
    QHash<QString, QAction *> m_actions;
    QHash<QString, std::function<void()>> m_handlers;
    QActionGroup *m_periods = nullptr;
    QHash<int, QAction *> m_periodActions;
    QAction *m_autoUpdate = nullptr;
    QAction *m_showInfo = nullptr;
    QAction *m_showVehicles = nullptr;
    QAction *m_planningWagens = nullptr;
    QAction *m_planningChauffeurs = nullptr;
    QAction *m_searchPanel = nullptr;
    QAction *m_subcentraleFilter = nullptr;
    QToolButton *m_btnFilter = nullptr, *m_btnKind = nullptr, *m_btnView = nullptr;
    QHash<QString, QLabel *> m_rideInfo, m_vehicleInfo;
    ListModel *m_plannedRides = nullptr;
    QPointer<QWidget> m_context;
    platform::DockButtons *m_docking = nullptr;
    RideDelegate *m_rideDelegate = nullptr;
    std::function<bool()> m_idle;
    std::function<QDateTime()> m_clock;
    QStringList m_colourErrors;
    friend class RideDelegate;
    friend class VehicleDelegate;
    friend void wireRouteCommands(TFRittenscherm &screen);
    friend bool NormeerDeTijden(TFRittenscherm &screen, int normtype);
};

// Connects the route commands, the route search and the norm times to the screen.
void wireRouteCommands(TFRittenscherm &screen);
// Norms the route of the current ride (normtype 0 and 1 alike); false when nothing was normed.
bool NormeerDeTijden(TFRittenscherm &screen, int normtype);
} // namespace dispatch
namespace shell { class CommandRegistry; }
namespace dispatch {
// The windows of the route commands other parts open by id ("NormeerDeTijden").
void registerRouteWindows(shell::CommandRegistry &registry);

} // namespace dispatch

extern QPointer<dispatch::TFRittenscherm> FRittenscherm;

namespace dispatch {
// Set by another part of the program that connects its commands to every screen "Planbord" opens.
std::function<void(TFRittenscherm &)> &screenExtension();
} // namespace dispatch
