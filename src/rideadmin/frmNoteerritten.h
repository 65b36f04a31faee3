#pragma once

// The standing rides: the list of live templates with their weekday pattern, and every
// action on a standing ride; and the dialog of a template's weekday times.
#include "rowgrid.h"
#include "standingrides.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QToolButton;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTimeEdit;
class QWidget;
namespace platform {
class DateBox;
class Db;
class DockButtons;
} // namespace platform

namespace rideadmin {

class TFNoteerritten final : public QWidget {
    Q_OBJECT
public:
    TFNoteerritten(platform::Db &db, int company, int user, bool onlyActiveCompany, bool infoPanel,
                   std::function<void(QWidget *)> dock, QWidget *parent = nullptr);

    void UpdateAgenda();
    void BtnInsertRecordClick();         // "Nieuw"
    void Wijzigen1Click();               // "Wijzigen huidige noteerrit"
    void BtnWeekViewClick();             // "Tijdstippen"
    void BtnFindNextClick();             // "Passagier"
    void BtnChangeOptionsClick();        // "Basis reizigers"
    void RzToolButton1Click();           // "Onderbrekingen"
    void RzToolButton2Click();           // "Ritten"
    void Meerinformatieoverdezerit1Click(); // "Informatie huidige noteerrit"
    void Verwijdernoteerrit1Click();     // "Verwijder noteerrit"
    void ZoekenClick();                  // the search panel's search
    void SortOn(int column);             // a click on a column title
    int currentRide() const;
    const QList<QVariantList> &rows() const { return m_rows; }

    QTableWidget *dbAgenda = nullptr;
    QLabel *Sortering = nullptr;
    QCheckBox *ToonInfo = nullptr;
    // The information panel: "Tijdstip", "Info", "Opmerkingen", "Bedragen" and "?".
    InfoPages *InfoPaneel = nullptr;
    QTableWidget *BasisReizigers = nullptr;
    QWidget *Zoekpaneel = nullptr;
    QComboBox *Zoekactie = nullptr;
    QLineEdit *Zoeksleutel = nullptr;
    QPushButton *BtnInsertRecord = nullptr, *BtnWeekView = nullptr, *BtnFindNext = nullptr,
                *BtnChangeOptions = nullptr, *RzToolButton1 = nullptr, *RzToolButton2 = nullptr,
                *BtnZoeken = nullptr, *BtnSluitZoeken = nullptr, *BtnSluit = nullptr;
    // The list's pop-up menu.
    QMenu *PopupMenu = nullptr;
    QAction *Wijzigen1 = nullptr, *Wijzigentijdstippen1 = nullptr, *Meerinformatieoverdezerit1 = nullptr,
            *Verwijdernoteerrit1 = nullptr;
    platform::DockButtons *docking = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill(int keepRide);
    void rowChanged();
    void colour(int row);

    platform::Db &m_db;
    int m_company, m_user;
    bool m_onlyActiveCompany;
    QString myOrderby;
    StandingRideQuery m_search;
    bool m_searching = false;
    QList<QVariantList> m_rows;
    QString m_stadsgebied;
    QVariantMap m_constants;
    bool m_shown = false;
};

extern QPointer<TFNoteerritten> FNoteerritten;

// "Onderhoud tijdstippen": the weekdays, times, period, method and kind of one standing ride,
// and the route rides it made, of which a member can leave its route.
class TFNTRTijdstippen final : public QDialog {
    Q_OBJECT
public:
    // `newActive`: whether a template without a schedule yet starts with an active one.
    TFNTRTijdstippen(platform::Db &db, int company, int templateId, bool newActive = true, QWidget *parent = nullptr);

    bool SpeedButton1Click();          // "OPSLAAN GEGEVENS"
    void SpeedButton2Click();          // "Tijden overnemen van de maandag"
    void BtnSluitClick();              // "Sluiten, niet opslaan"
    void DBRadioGroup9Click(int method);
    void DBRadioGroup10Click(int kind);
    void Loskoppelenuitderoute1Click(); // "Loskoppelen uit de route", never the head ride
    const Schedule &schedule() const { return m_schedule; }

    platform::DateBox *Startdatum = nullptr, *Einddatum = nullptr;
    QButtonGroup *Dag[7] = {};
    QTimeEdit *Tijd[7] = {};
    QButtonGroup *Status = nullptr, *Methode = nullptr, *Soort = nullptr;
    QGroupBox *DagenPanel = nullptr, *SoortPanel = nullptr;
    QWidget *RoutePanel = nullptr, *RouteOmschrijving = nullptr;
    QComboBox *Route = nullptr;
    QLabel *OmschrijvingLabel = nullptr;
    QLineEdit *Omschrijving = nullptr;
    QTableWidget *Routes = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QToolButton *BtnSluit = nullptr;
    QAction *Loskoppelen = nullptr;

private:
    void showSchedule();     // the row into the controls
    void takeControls();     // the controls into the row
    void applyState();       // the state rules of the row
    void showRouteRides();
    platform::Db &m_db;
    int m_company = 0;
    Schedule m_schedule;
    QList<QVariantList> m_routeRides;
    bool m_showing = false;
};

extern QPointer<TFNTRTijdstippen> FNTRTijdstippen;

} // namespace rideadmin
