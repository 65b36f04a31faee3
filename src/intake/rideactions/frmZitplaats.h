#pragma once

#include "seats.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QTableWidget;
namespace platform { class Db; }

namespace intake {

// "Zitplaatsvervoer": the travellers booked on the ride being taken, by its temporary key.
class TFZitplaats final : public QDialog {
    Q_OBJECT
public:
    TFZitplaats(platform::Db &db, int company, QWidget *parent = nullptr);

    QString zitplaatssleutel;
    QTableWidget *Lijst = nullptr;
    QLineEdit *Opmerking = nullptr;
    QPushButton *BtnToevoegen = nullptr, *BtnVerwijderen = nullptr, *BtnOpslaanRegel = nullptr,
                *BtnAnnuleren = nullptr, *BtnSluiten = nullptr;

    // Rereads the list, keeping the current row where it can.
    void refresh();
    const QList<Seat> &seats() const { return m_seats; }
    // One search command: the lookup of a debtor, then his row.
    void search(const SeatSearch &search);
    void VerwijderenReiziger();
    // Stores a remark that is still being edited.
    void storeRemark();

protected:
    void done(int result) override;

private:
    void showCurrent();

    platform::Db &m_db;
    int m_company;
    QList<Seat> m_seats;
};

// Opens the seats of the ride in `ride` and derives its walkers, wheelchairs and text.
void openSeats(QWidget *parent, platform::Db &db, int company, RideValues &ride);

} // namespace intake

extern QPointer<intake::TFZitplaats> FZitplaats;
