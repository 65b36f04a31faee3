#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;
class QCheckBox;
class QComboBox;

namespace dispatch {

// The proposal windows: a read-only list of candidates above the ride they are for, a
// select button that hands the current row back and "Sluiten". Selecting a row writes nothing.
class TFProposalList : public QDialog {
public:
    TFProposalList(const QString &caption, const QStringList &columns, const QString &selectCaption,
                   QWidget *parent = nullptr);
    void setRideText(const QString &text);
    void setRows(const QList<QStringList> &rows, int current = 0);
    // The row handed back by the select button, -1 for none.
    int chosen() const { return m_chosen; }

    QLabel *RitInfo = nullptr;
    QTableWidget *WagenTabel = nullptr;
    QPushButton *Selecteer = nullptr, *Sluiten = nullptr;

protected:
    int m_chosen = -1;
    bool m_selectNeedsRow = true;
    void updateSelect();
};

// What a vehicle proposal hands back: the fleet number (0 for none) and the company's vehicle
// with that number and a current inspection (0 when there is none).
struct ChosenVehicle {
    int kavri = 0;
    int id = 0;
};
// "Wagenpositie / ritopdracht" and "Voorstel toewijzing op puntensaldo" for the ride.
ChosenVehicle TFDichtWagen(QWidget *parent, int ride, int walkers = 0, bool wheelchair = false);
ChosenVehicle TFPuntenChauffeurs(QWidget *parent, int ride);
// "Wagenstalling  /ophaaladres": soort 1 to the pickup, 2 to the destination.
ChosenVehicle TFDichtWagenStalling(QWidget *parent, int ride, int walkers, bool wheelchair, int soort);

// "Vertrekplaatsen wagens (stalling)": the company's active vehicles with their departure
// places; "Zoeken" finds one by its description.
void TFVertrekplaatsen(QWidget *parent);

// "Locatie en afstand chauffeur": the drivers by road distance from `from`; the chosen one
// is planned on the ride (or its route). True when a driver was planned.
class TFDichtChauffeur final : public TFProposalList {
public:
    TFDichtChauffeur(int ride, int route, const QString &fromText, const QString &fromPostcode, const QDateTime &tijdstip,
                     QWidget *parent = nullptr);
    void Zoeken();
    bool planned() const { return m_planned; }

    QPushButton *BtnZoeken = nullptr;
    QCheckBox *FilterSubcentrale = nullptr;
    QComboBox *Subcentrales = nullptr;
    QTableWidget *DagLijst = nullptr;   // the current driver's rides of the day
    QLabel *ExtraStatus = nullptr;      // the current driver, coloured by an absence that day

private:
    void driverChanged();
    void overnemen();
    int m_ride, m_route;
    QString m_from, m_fromPostcode;
    QDateTime m_tijdstip;
    QList<int> m_drivers, m_driverIds;
    QStringList m_names;
    QList<int> m_subcentrales;
    bool m_planned = false;
};

} // namespace dispatch
