#pragma once

#include "sheetactions.h"
#include "sheetlist.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace platform {
class Db;
class DockButtons;
}

namespace timeregistration {

// "Verloning": the office checks, corrects and approves the working time of every trip sheet
// of a month before payroll, and starts the payroll file, the analyses and the hour reports.
class TFTijdsverantwoording final : public QWidget {
    Q_OBJECT
public:
    TFTijdsverantwoording(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFTijdsverantwoording() override;

    bool Openen();
    bool Sluiten();
    void formateerOrdersSQL();

    // The current sheet, 0 when the list is empty.
    int currentSheet() const;
    bool selectSheet(int lsnId);
    const ListState &listState() const { return m_state; }
    QList<int> listedSheets() const;
    // Chooses a year tab (0: "Alles") and a month tab (0: "Alles").
    void choosePeriod(int year, int month);

    // The filter menu and the searches.
    void filterOpen();
    void filterApproved();
    void filterDay();
    void filterDriverRemarks();
    void filterSubcentral();
    void filtersOff();
    void searchSheetNumber();
    void searchVehicle();
    void searchDriverName();
    void searchDriverNumber();
    void sortOnColumn(int column);

    // The service actions and the editing of the current registration.
    void EindeDienstClick();
    void PauzeStartenClick();
    void PauzeStoppenClick();
    void saveSheet();
    void addBreakClick();
    void saveBreakClick();
    void deleteBreakClick();
    void deleteSheetClick();
    void TijdsvenstersClick();

    // Approval, publication, norm and roster times, recalculation.
    void MaakDefinitiefClick();
    void HeropenenClick();
    void PeriodeAfstempelenClick();
    void OnlineStatusClick();
    void NormtijdenClick();
    void AanvangCorrectieClick();
    void EindeCorrectieClick();
    void RoosterTijdenClick();
    void HerberekenenRitstaatClick();
    void HerberekenenClick();
    void HerberekenenAllesClick();

    // Analyses and outputs.
    void DagAnalyseClick();
    void PeriodeAnalyse(int kind);
    void AnalyseRapportClick();
    void ExporterenClick();
    void UrenverantwoordingClick(bool allDrivers);
    void GewerkteTijdenClick(bool allDrivers);
    void VerzendenGewerkteTijdenClick();

    QPushButton *BtnEindeDienst = nullptr;
    QPushButton *BtnPauzeStarten = nullptr;
    QPushButton *BtnPauzeStoppen = nullptr;
    QPushButton *BtnMaakDefinitief = nullptr;
    QPushButton *BtnHeropenen = nullptr;
    QPushButton *BtnTijdsvensters = nullptr;
    QPushButton *BtnAanvangCorrectie = nullptr;
    QPushButton *BtnEindeCorrectie = nullptr;
    QPushButton *BtnRoute = nullptr;
    QPushButton *PeriodeAfgeloten = nullptr;
    QCheckBox *RitstatenSynchroniseren = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QTableWidget *DBGrid2 = nullptr;
    QWidget *PanelTijden = nullptr;
    QDateTimeEdit *EdtAanvang = nullptr;
    QDateTimeEdit *EdtEinde = nullptr;
    QComboBox *CmbActiviteit = nullptr;
    QDateTimeEdit *EdtPauzeStart = nullptr;
    QDateTimeEdit *EdtPauzeEinde = nullptr;
    QTabBar *Jaartal = nullptr;
    QTabBar *Maand = nullptr;
    QTabWidget *Info = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QMenu *PopupZoekmenu = nullptr;
    QMenu *PopupAnalyse = nullptr;
    QMenu *PopupOverzicht = nullptr;
    QMenu *PopupActies = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void showCurrent();
    void showBreaks();
    void enableActions();
    void refresh(int lsnId);
    void afterChange(int lsnId);
    void warnMup(const QDateTime &start, const QDateTime &end);
    void loadYearTabs();
    QVariant value(const char *column) const;
    int year() const;
    int month() const;
    void recalculateListed(const QString &title, bool withLog);
    bool runWalk(const QString &title, const QList<int> &ids, const std::function<bool(const Progress &)> &walk);

    platform::Db &m_db;
    int m_company;
    ListState m_state;
    QDate m_datum = QDate::currentDate();
    QList<QVariantList> m_rows;
    QList<QList<QVariant>> m_breaks;
    ListQuery m_query;
    platform::DockButtons *m_dock = nullptr;
    QLabel *m_dienst = nullptr;
    QLabel *m_verloning = nullptr;
    QLabel *m_richttijden = nullptr;
    QLabel *m_rud = nullptr;
    QLabel *m_opmerking = nullptr;
    QLabel *m_chauffeur = nullptr;
    bool m_loading = false;
};

extern QPointer<TFTijdsverantwoording> FTijdsverantwoording;

} // namespace timeregistration
