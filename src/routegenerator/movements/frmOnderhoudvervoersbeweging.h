#pragma once

// "Onderhoud vervoersbeweging": edits the addresses, traveller, keys and moment of one
// movement of the list.

#include "movements.h"

#include <QDialog>
#include <QPointer>

class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace routegenerator {

class TFOnderhoudvervoersbeweging : public QDialog {
    Q_OBJECT
public:
    // A movement of the list (veb_id > 0) is changed, a new one (veb_id 0) added on "OPSLAAN".
    TFOnderhoudvervoersbeweging(platform::Db &db, const ListOwner &owner, const TransportMovement &m, QWidget *parent = nullptr);

    void Opslaan(); // "OPSLAAN"
    int storedId() const { return m_movement.veb_id; }

    QLineEdit *Ophaaladres = nullptr, *OphNummer = nullptr, *OphToevoeging = nullptr, *OphPostcode = nullptr, *OphStad = nullptr;
    QLineEdit *BesStraat = nullptr, *BesNummer = nullptr, *BesToevoeging = nullptr, *BesPostcode = nullptr, *BesStad = nullptr;
    QLineEdit *Reiziger = nullptr;
    QSpinBox *SleutelReiziger = nullptr, *SleutelRitopdracht = nullptr, *SleutelRitstaat = nullptr;
    QDateEdit *DatumVervoer = nullptr;
    QTimeEdit *Tijdstip = nullptr;

private:
    platform::Db &m_db;
    ListOwner m_owner;
    TransportMovement m_movement;
};

inline QPointer<TFOnderhoudvervoersbeweging> FOnderhoudvervoersbeweging;

} // namespace routegenerator
