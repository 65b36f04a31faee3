#pragma once

// "Ongeplande ritten": the waiting rides of a day without a planned vehicle, as a board of
// cards; a card's fleet number plans its ride on a vehicle.
#include <intake/services.h>

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QTimer>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace platform { class Db; }

namespace planningviews {

class TFSuperPlanning final : public QDialog {
    Q_OBJECT
public:
    TFSuperPlanning(platform::Db &db, int company, QWidget *parent = nullptr);

    QDateTime MinDatum, MaxDatum;

    bool Openen();
    void Sluiten();
    void refresh();
    // The rides on the board, in card order, and the current card (-1 none).
    const QList<intake::PlannerRide> &rides() const { return m_rides; }
    int current() const { return m_current; }
    void setCurrent(int card);
    // The fleet-number edit of a card, and its posting.
    QLineEdit *fleetEdit(int card) const { return m_edits.value(card); }
    void postFleetNumber(int card);
    // "Wijzigen", "Wagens", "Omzetten naar noteerrit", "Reiziger onderbreken".
    void BtnWijzigenClick();
    void BtnWagensZoekenClick();
    void Omzettennaarnoteerrit();
    void Reizigeronderbreken();
    int rowsShown() const { return m_rows; }
    int columnsShown() const { return m_columns; }
    void setRows(int rows);
    void setColumns(int columns);

    QDateEdit *Datum = nullptr;
    QCheckBox *AutomatischeUpdate = nullptr;
    QPushButton *BtnWijzigen = nullptr, *BtnWagensZoeken = nullptr;
    QLabel *Leeg = nullptr;
    QTimer Automaat;
    bool canMakeStandingRide() const;
    bool canInterruptTraveller() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void updateEnabling();
    // Plans the card's ride on the plannable vehicle of that fleet number; false when there is none.
    bool planFleetNumber(int card, int number);
    platform::Db &m_db;
    int m_company;
    QList<intake::PlannerRide> m_rides;
    bool m_open = false;
    int m_current = -1;
    int m_rows = 3, m_columns = 5;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_board = nullptr;
    QList<QWidget *> m_cards;
    QList<QLineEdit *> m_edits;
};

extern QPointer<TFSuperPlanning> FSuperPlanning;

} // namespace planningviews
