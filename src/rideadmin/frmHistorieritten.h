#pragma once

// The ride history: the company's rides that no longer wait, for a period or a search, with
// the ride's details, change, return to the agenda, return ride, transactions and print.
#include "ridehistory.h"
#include "rowgrid.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace platform {
class Db;
class DockButtons;
} // namespace platform

namespace rideadmin {

class TFHistorieRitten final : public QWidget {
    Q_OBJECT
public:
    TFHistorieRitten(platform::Db &db, int company, int user, int subCentral, std::function<void(QWidget *)> dock,
                     QWidget *parent = nullptr);

    void Openen();
    void SpeedButton13Click();     // "ZOEK"
    void SpeedButton2Click();      // "MAANDOVERZICHT"
    void TerugPlaatsenClick();     // "VERPLAATSEN NAAR AGENDA"
    void SpeedButton1Click();      // "RETOURRIT AANMAKEN"
    void RzToolButton2Click();     // "Zoek intern ritnummer"
    void RzToolButton4Click();     // "Zoek extern ritnummer"
    void RzToolButton1Click();     // "Zoek wagen"
    void RzToolButton3Click();     // "Transacties"
    void RealiteitClick();         // "Realiteit"
    void BtnInformationClick();    // "Ritinformatie"
    void RitWijzigenClick();       // "Wijzigen ritopdracht"
    void BtnPrintClick();          // "Afdrukken"
    int currentRide() const;
    const QList<QVariantList> &rows() const { return m_rows; }
    const HistoryFilter &filter() const { return QFilter; }

    QLineEdit *Zoeksleutel = nullptr;
    QButtonGroup *ZoekGroep = nullptr;
    QDateEdit *Start = nullptr, *Einde = nullptr;
    QTableWidget *dbAgenda = nullptr;
    // The information panel: "Info", "Opmerkingen", "Bedragen" and "Status".
    InfoPages *Info = nullptr;
    QPushButton *Zoek = nullptr, *Maandoverzicht = nullptr, *TerugPlaatsen = nullptr, *Retourrit = nullptr,
                *ZoekIntern = nullptr, *ZoekExtern = nullptr, *ZoekWagen = nullptr, *Transacties = nullptr,
                *Realiteit = nullptr, *TransactiesSubcentrale = nullptr, *Ritinformatie = nullptr,
                *RitWijzigen = nullptr, *Afdrukken = nullptr, *BtnSluiten = nullptr;
    platform::DockButtons *docking = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void DADORittenDataChange();
    void colour(int row);
    QVariant value(int row, const char *field) const;

    platform::Db &m_db;
    int m_company, m_user, m_subCentral;
    HistoryFilter QFilter;
    QList<QVariantList> m_rows;
    QVariantMap m_constants;
    bool m_shown = false;
};

extern QPointer<TFHistorieRitten> FHistorieRitten;

// The lines of the printed history of a ride: its transactions, oldest first, with the code's
// text and the user; empty when the ride is not the company's or has none.
struct HistoryLine {
    QDateTime tra_datum;
    QString tro_omschrijving, por_naam;
};
QList<HistoryLine> rideTransactionLines(platform::Db &db, int company, int rideId);

} // namespace rideadmin
