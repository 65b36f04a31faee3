#pragma once

#include "routerules.h"

#include "../norming/normgeo.h"

#include <shell/host/windowids.h>

#include <platform/ui/maintenanceform.h>

#include <QList>
#include <QPointer>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTabWidget;
namespace platform {
class RecordModel;
class TDBGridObj;
class ValueCombo;
}

namespace baseroutes {

struct DayNormOutcome;

// "Routes": the company's base routes of group transport. The list at the left with its filters;
// beside it the current route on the tabs "Info", "Reizigers", "Locaties", "Instellingen",
// "Voorkeuren", "Facturatie", "Dagen", "Ritten", "Richttijden", "Automaat" and "Toelichting";
// the actions that norm, price, switch on and off, continue and replace routes.
class TFBasisRoostersScholen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFBasisRoostersScholen(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFBasisRoostersScholen() override;

    // ---- the screen's fields ------------------------------------------------------------------
    RouteFilter myroosterFilter;   // the filter or search in force
    int geforceerdedag = 0;        // the weekday of the tab "Reizigers"
    int mijnrooster = 0;           // the route of the tab "Ritten"
    bool Bewaren = true;           // the last switch-off kept the drivers' planning
    bool weeknorm = false;         // a batch norms: the week norming asks nothing
    bool verplichtenNormeren = false;
    bool isWeekoptimalisatie = false;

    // The refresh of the screen, keeping the current route (and its filter).
    void refreshKeeping(int rooId = 0);
    int currentRoute() const;
    QVariantMap route() const { return currentRow(); }

    // ---- list, tabs and navigation --------------------------------------------------------------
    void DataChange();                 // another route became current
    void RadioGroup1Click(int day);    // the weekday of the tab "Reizigers"
    void RzPageControl1Change();
    void BtnDagvoorkeurenClick();
    void DBGrid4DblClick(int row);     // a day deviation
    void ImpactClick();                // "GEKOPPELDE ROUTES"
    void BtnContextHelpClick();        // "Toon adres op kaart"
    void Button7Click();               // "NORMERING BLOKKEREN"
    void clearPreference(const QString &what);   // the "Verwijderen" buttons of the preferences
    void chooseFixedAddress(bool start);         // "SELECTEER VAST ADRES"
    void VerwijderenClick();           // the route's deletion ("Verwijderen", tab "Instellingen")
    QVariant openWindowOfPart(shell::WindowId id, const QString &service, const QVariant &value = {});

    // The locations of the route (tab "Locaties").
    void locationInsert();
    void locationEdit();
    void locationPost();
    void locationCancel();
    void locationDelete();

    // ---- filters and searches ---------------------------------------------------------------------
    void Filterenopwagen1Click();
    // The traveller's settings of the route; afterwards the traveller list is read again and,
    // when a traveller action stored a change that calls for it, the route is offered for norming.
    void Instellingenperreiziger1Click();
    void Filterenopchauffeur1Click();
    void Filterenopbegeleider1Click();
    void Zoekenopwildcard1Click();
    void Zoekroutesoplocatie1Click();
    void Filtersuitschekelen1Click();
    void FilterRoutesClick();
    void FilterenClick();              // "Filteren" on the chosen weekday
    void nearestDriver(int source);    // 0 traveller's address, 1 location, 2 vehicle depot

    // ---- replacing -----------------------------------------------------------------------------------
    void replaceClick(int soort);      // 1 vehicle, 2 driver, 3 escort

    // ---- norming and figures ----------------------------------------------------------------------
    bool BtnOptmaliserenClick();       // "Richttijden dag"
    void RzToolButton3Click();         // "Richttijden week"
    void Routesnormeren1Click();       // "Richttijden routes instellen"
    void DekkingBerekenen();
    void DekkingsbijdrageClick();      // the report "Dekkingsbijdrage routes per dag"

    // ---- travellers ------------------------------------------------------------------------------------
    void addTravellerClick(bool selectedDay);
    void removeTravellerClick(bool selectedDay);
    void Routeleegmaken1Click();
    void setBlocked(bool blocked);

    // ---- switching on, off and continuing -------------------------------------------------------
    void InschakelenClick();
    void UitschakelenClick();
    void Routesinschakelen1Click();
    void Routesuitschakelen1Click();
    void Routesdoorzetten1Click();

    // ---- the tool bar and the detail buttons ------------------------------------------------------
    void RzToolButton2Click();         // "Zoek route"
    void RzToolButton1Click();         // "Kopie maken"
    void SMSVerzendenClick();
    void EmailVerzendenClick();
    void transactionsClick();          // "Transacties van de route bekijken"
    void dayOffClick(int day);         // "X" of a weekday
    void SpeedButton19Click();         // "AANPASSEN ONDERDELEN"
    void SpeedButton1Click();          // "TIJDSTIPPEN AANPASSEN BIJ DE REIZIGERS"
    void SpeedButton20Click();         // ".."
    void BtnPropertiesClick();         // "Wijzigen richttijden"
    // The route sheet of the weekday shown, of every weekday the route runs (printed without
    // preview), and the sheet of weekday d from the reports menu.
    void BtnPrintClick();
    void BtnPrint1Click();
    void dayOverviewClick(int day);
    bool weekafdruk = false;

    // ---- the rides tab ------------------------------------------------------------------------------------
    void formateerHistorieSQL();
    int selectedYear() const;
    int selectedMonth() const;

    // The debtor search (the traveller to add) and the geo services of the norming; tests give
    // their own.
    std::function<int()> chooseTraveller;
    std::function<NormGeo()> normGeo;

    // ---- widgets ------------------------------------------------------------------------------------------
    QTabWidget *RzPageControl1 = nullptr;
    QButtonGroup *FilterRoutes = nullptr, *DagW = nullptr, *RadioGroup1 = nullptr;
    QCheckBox *DagVandeWeek = nullptr, *FilterOpSub = nullptr;
    platform::ValueCombo *Subcentrale = nullptr;
    QPushButton *Inschakelen = nullptr, *Uitschakelen = nullptr, *BtnOptmaliseren = nullptr, *RzToolButton3 = nullptr,
                *BtnExecute = nullptr, *BtnFilters = nullptr, *Button10 = nullptr, *BtnRapporten = nullptr,
                *BtnWeekView = nullptr, *BtnFinish = nullptr, *BtnContextHelp = nullptr, *BtnProperties = nullptr,
                *BtnDagvoorkeuren = nullptr, *Impact = nullptr, *Button7 = nullptr, *BtnVerwijderen = nullptr,
                *SpeedButton16 = nullptr, *SpeedButton17 = nullptr;
    QPushButton *RzToolButton2 = nullptr, *RzToolButton1 = nullptr, *SMSVerzenden = nullptr, *EmailVerzenden = nullptr,
                *SpeedButton1 = nullptr, *SpeedButton19 = nullptr, *SpeedButton20 = nullptr, *BtnPrint = nullptr,
                *BtnPrint1 = nullptr;
    QMenu *AdvPopupacties = nullptr, *FilterMenu = nullptr, *ZoekChauffeurMenu = nullptr, *RapportenMenu = nullptr,
          *PopupMenu1 = nullptr, *PopupRoutes = nullptr;
    QAction *Routeleegmaken1 = nullptr;
    QLabel *SpeedRichting = nullptr, *Norm = nullptr, *LabMethode = nullptr, *LabVertrek = nullptr, *LabEinde = nullptr;
    QLabel *InfoBegeleiding = nullptr, *InfoWagen = nullptr, *InfoChauffeur = nullptr, *InfoLocatie = nullptr,
           *InfoTarief = nullptr, *InfoTariefBedrijf = nullptr;
    QList<QWidget *> dayPanels, normPanels;
    QList<QLabel *> startLabels, endLabels;
    QList<QLabel *> startTimes, endTimes, normFigures;
    QLabel *xfakeOmzet = nullptr, *xfakeCHF = nullptr, *xfakeWGN = nullptr, *xfakeDekking = nullptr, *xfakeDekkingPerc = nullptr;
    QLabel *xfakeOmzetDB = nullptr, *xfakeCHFDB = nullptr, *xfakeWGNDB = nullptr, *xfakeDekkingDB = nullptr,
           *xfakeDekkingPercDB = nullptr;
    platform::TDBGridObj *DBGrid3 = nullptr, *DBGrid4 = nullptr, *dbAgenda = nullptr, *LPRGrid = nullptr, *VakantieGrid = nullptr;
    platform::RecordModel *ADOMede = nullptr, *ADOAfwijkingen = nullptr, *ADORitten = nullptr, *ADOLPR = nullptr,
                          *ADOVakanties = nullptr;
    platform::ValueCombo *LocatieKeuze = nullptr;   // the location of the current location row
    QTabBar *Jaartal = nullptr, *Maand = nullptr;
    QProgressBar *ProgressBar1 = nullptr, *ProgressBar2 = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    void showRow(const QVariantMap &row) override;

private:
    void build();
    void buildTabs();
    void applyListCondition();
    // The travellers of the weekday: by the direction's order (alighting for a route from the
    // location) when the weekday is chosen, by boarding order when the route or the list
    // changes; without an order given, read again in the order last used.
    void openTravellers(std::optional<bool> byDirection = std::nullopt);
    void openRides();
    void openLocations();
    void openDeviations();
    void showDayNormOutcome(const DayNormOutcome &o, bool popups);
    bool runDayNorming(bool popups);
    void pickFilter(const RouteFilter &filter);
    QString travellerAddress() const;
    QVariantMap currentTraveller() const;
    void batchDialog(QDialog *dialog);
    void buildToolbar();
    void toolbarStates();

    int m_company;
    QFormLayout *m_scratch = nullptr;
    enum class LocationState { Browse, Edit, Insert } m_locationState = LocationState::Browse;
    bool m_dayNormingRunning = false;
    bool m_travellersByDirection = false;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFBasisRoostersScholen> FBasisRoostersScholen;
