#pragma once

#include "sheetactions.h"
#include "sheetscreen.h"

#include <shell/host/windowids.h>

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTableView;
class QToolButton;

namespace platform {
class Db;
class DockButtons;
}

namespace tripsheets {

// The colour behind a tint of the sheet rules.
QColor tintColour(Tint tint);

// The sheets of the screen's list, with their warnings, figures and colours worked out as
// each cell is drawn.
class SheetListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setSheets(QList<ScreenSheet> sheets);
    const QList<ScreenSheet> &sheets() const { return m_sheets; }
    // The column's field name ("" for calculated columns, which do not sort).
    static QString field(int column);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ScreenSheet> m_sheets;
};

class RideListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRides(QList<ScreenRide> rides, const SheetCheck &costs);
    const QList<ScreenRide> &rides() const { return m_rides; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A ride is dragged onto another sheet as its number and its sheet.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    static inline const QString kRideMime = QStringLiteral("application/x-zorvan-rit");

private:
    QList<ScreenRide> m_rides;
    SheetCheck m_costs;
};

// "Ritstaten": the office's trip sheets of a month, with the rides of the current one; the
// sheets are checked, priced, stamped, closed, reopened and their rides moved from here.
class TFRitstaten final : public QWidget {
    Q_OBJECT
public:
    TFRitstaten(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFRitstaten() override;

    ScreenSelection selection;

    // Reads the list again for the selection and the current sheet's rides.
    bool Openen();
    bool Sluiten();
    bool selectSheet(int lsnId);
    bool selectRide(int plaId);
    const ScreenSheet *currentSheet() const;
    const ScreenRide *currentRide() const;
    // The tabs follow the selection's month and year without reading the list twice.
    void showPeriod(int month, int year);

    // The actions, as the menus and buttons run them.
    void Maakdefinitief();
    void Selectiedefinitiefmaken();
    void Heropenen();
    void Afstempelen(Stamp stamp);
    void Meterbedragenovernemen(bool selection);
    void Herberekenen();
    void NieuweRitstaat();
    void NieuweRit();
    void RitVerplaatsen(int kind);   // 0 ride, 1 route, 2 all rides
    void RitAfsluitenVoorMutaties();
    void RitHeropenenVoorMutatie();
    void Heraanbieden();
    void OmzettenWagen();
    void OmzettenChauffeur();
    void ExtraKosten();
    void DistributieFacturatie();
    void WijzigenRit();
    void KopieRetour(bool returnRide);
    void VerwijderenRit();
    void Meterbedrag();
    void OntkoppelenVektis();
    void EindeDienst(bool forced);
    void OnlineStatus();
    void VerwijderenRitstaat();
    void AfdrachtOpslaan();
    void ZoekRitnummer(RideNumber kind = RideNumber::Internal);
    void ZoekDebiteur();
    void FilterSubcentrale();
    void ZoekWagen();
    void ZoekChauffeur();
    void ZoekRitstaat();
    void DistributieAanmaken(int kinds);   // 1 travel time, 2 waiting, 3 both
    void DistributieSelectie();
    void DistributieVerwijderen();
    void RitVrijmelden();
    void VpnAfboeken();
    void VpnZones();
    void VpnSaldo();
    void Portaalmarkering(bool outOfRoute, bool mark);
    void AfdrukkenRitstaat();
    // A monthly chart of the current sheet's driver (or vehicle) by column.
    void Grafiek(const QString &caption, const QString &column, bool byVehicle);
    void OverzichtPerMaand(bool currentDriver, bool currentVehicle);
    void AnalyseWindow(shell::WindowId window, const QString &service, bool olderPositions = false);
    void PeriodeAnalyse(bool reality);
    void Kasafdrachten();
    // Counts notes and coins into the handed-in amount (or the costs) of the cash panel.
    void Biljetten(bool costs);
    void Materiaalritten(bool all);
    void MateriaalritHandmatig(bool toPickup);
    void HerberekenAfstand(bool all);
    void HerberekenRitstaten();
    void Tijdsvensters();
    void TrajectTonen();
    void Realiteitsvelden();
    // A ride dropped on the sheet of the list's row: moved there after the question.
    void dropRide(int plaId, int sourceLsn, int targetRow);
    void PauzeStarten();
    void PauzeStoppen();
    void PauzeAanmaken();
    void ExtraActiviteiten();
    void Toelichtingen();
    void TransactiesRitstaat();
    void TransactiesRit();
    void filterBy(SheetFilter filter);
    void sortByColumn(int column);

    SheetListModel *sheetModel = nullptr;
    RideListModel *rideModel = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *dbAgenda = nullptr;
    QTabBar *Maand = nullptr;
    QTabBar *Jaartal = nullptr;
    QLabel *AanHetSluiten = nullptr;
    QLabel *PeriodeAfgesloten = nullptr;
    QProgressBar *Voortgang = nullptr;
    QCheckBox *Informatie = nullptr;
    QCheckBox *TijdsverantwoordingSynchroniseren = nullptr;
    QWidget *InfoPaneel = nullptr;
    QLabel *InfoRitstaat = nullptr;
    QLabel *InfoRit = nullptr;
    QWidget *PanelAfdrachten = nullptr;
    QLineEdit *KmAanvang = nullptr, *KmEinde = nullptr, *Afgedragen = nullptr, *Kosten = nullptr, *Afstort = nullptr;
    QToolButton *PauzeStartenBtn = nullptr, *PauzeStoppenBtn = nullptr;
    QPushButton *RitVrijmeldenBtn = nullptr;
    QAction *actVpnAfboeken = nullptr, *actVpnZones = nullptr;
    QPushButton *PauzeAanmakenBtn = nullptr, *TrajectTonenBtn = nullptr;
    QAction *actRealiteit = nullptr;
    QAction *actWijzigen = nullptr, *actKopie = nullptr, *actRetour = nullptr, *actVerwijderenRit = nullptr,
            *actMeterbedrag = nullptr;
    QAction *actMatNaar = nullptr, *actMatVanuit = nullptr;
    QAction *actAlleAfstanden = nullptr, *actTijdsvensters = nullptr;
    QToolButton *BtnAfsluiten = nullptr, *BtnHeropenen = nullptr, *BtnStempelen = nullptr, *BtnNieuweRit = nullptr;
    QMenu *MenuDistributie = nullptr;
    QAction *actDistributieReistijd = nullptr, *actDistributieWachttijd = nullptr, *actDistributieBeide = nullptr,
            *actDistributieVerwijderen = nullptr;
    QMenu *MenuAfsluiten = nullptr, *MenuStempelen = nullptr, *MenuActies = nullptr, *MenuRitten = nullptr,
          *MenuZoeken = nullptr;
    QAction *actMaakdefinitief = nullptr, *actSelectiedefinitief = nullptr, *actZorg = nullptr, *actValys = nullptr,
            *actKosten = nullptr, *actContant = nullptr, *actMeterHuidige = nullptr, *actWagen = nullptr,
            *actChauffeur = nullptr, *actRitVerplaatsen = nullptr, *actRouteVerplaatsen = nullptr,
            *actAlleRitten = nullptr, *actRitAfsluiten = nullptr, *actRitHeropenen = nullptr,
            *actExtraKosten = nullptr, *actDistributie = nullptr, *actVektis = nullptr, *actEindeDienst = nullptr,
            *actGeforceerd = nullptr;

private:
    void enableSheetActions();
    void enableRideActions();
    void showCurrentSheet();
    void showCurrentRide();
    SheetActor actor();
    QList<int> listedSheets() const;
    // Runs a step per item with the progress bar (shown or not); a step that returns false ends the run.
    void withProgress(const QList<int> &items, bool shown, const std::function<bool(int)> &step);
    // Runs an action; a refusal is shown in Dutch, any other failure goes to the exception handler.
    template <typename F>
    void act(F f);
    // The refresh every action ends with: the list again, on the same sheet and ride.
    void refresh(int lsnId, int plaId = 0);
    void periodChanged();
    void syncTimeRegistration(int lsnId);
    MoveTarget chooseTarget(const QString &caption);

    platform::Db &m_db;
    int m_company;
    QList<int> m_years;
    bool m_forceSearch = true;
    platform::DockButtons *m_dock = nullptr;
    bool m_distributingAll = false;
    QString m_rideOrder;   // the ride list's sort column; empty: the ride's moment

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern QPointer<TFRitstaten> FRitstaten;

} // namespace tripsheets
