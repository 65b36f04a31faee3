#pragma once

#include "ridetimes.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class QTimeEdit;

namespace platform { class Db; }

namespace timeregistration {

// "Aanpassen ritgegevens en tijdsverantwoording": the office corrects the times, readings,
// tariff and amount of a sheet's rides, the service start and end, the activity and the
// breaks, and may approve the registration. Rides are changed here, never added or deleted.
class TFRitstatenSheet final : public QDialog {
    Q_OBJECT
public:
    // `statuses`: the ride statuses the opener lists ("V", "L", and "M" from the trip-sheet screen).
    TFRitstatenSheet(platform::Db &db, int company, int ritstaat, const QStringList &statuses, QWidget *parent = nullptr);
    ~TFRitstatenSheet() override;

    int ritstaat = 0;
    int bijgewerkt = 0;

    void selectRide(int row);
    void RitToevoegenClick();
    void RitVerwijderenClick();
    void RitOpslaanClick();
    void DetailsClick();
    void UpdateTarief();
    void chooseTransportForm(int index);
    void DienstOpslaanClick();
    void PauzeToevoegenClick();
    void PauzeOpslaanClick();
    void PauzeVerwijderenClick();
    void MaakDefinitiefClick();

    QTableWidget *Ritten = nullptr;
    QTableWidget *Pauzes = nullptr;
    QDateEdit *EdtDatum = nullptr;
    QTimeEdit *EdtTijdstip = nullptr;
    QDateTimeEdit *EdtToewijzen = nullptr, *EdtBestemmen = nullptr, *EdtVrijmelden = nullptr, *EdtLocatie = nullptr;
    QDoubleSpinBox *EdtOdoStart = nullptr, *EdtOdoStop = nullptr, *EdtBedrag = nullptr, *EdtAfstand = nullptr;
    QSpinBox *EdtWachttijd = nullptr;
    QLabel *LblWachtbedrag = nullptr;
    QComboBox *CmbTarief = nullptr, *CmbSoortVervoer = nullptr, *CmbSoortWagen = nullptr, *CmbActiviteit = nullptr;
    QDateTimeEdit *EdtAanvang = nullptr, *EdtEinde = nullptr, *EdtPauzeStart = nullptr, *EdtPauzeEinde = nullptr;

private:
    void loadRides();
    void loadSheet();
    void loadBreaks();
    void showRide();
    void loadTransportForms();
    RideTimes *current();
    void readEditors(RideTimes &r) const;

    platform::Db &m_db;
    int m_company;
    QStringList m_statuses;
    QList<RideTimes> m_rides;
    QList<int> m_breakIds;
    QList<TransportForm> m_forms;
    int m_row = -1;
    int m_chf = 0, m_wag = 0;
    bool m_loading = false;
};

extern QPointer<TFRitstatenSheet> FRitstatenSheet;

} // namespace timeregistration
