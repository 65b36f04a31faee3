#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QTableWidget;
namespace platform { class Db; }

namespace fleet {

// "Opzoeken informatie boete - beschikking": which drivers had a vehicle on the day of a
// traffic offence, from the trip sheets.
class TFBoete final : public QDialog {
    Q_OBJECT
public:
    TFBoete(platform::Db &db, int company, QWidget *parent = nullptr);

    void ZoekKentekenClick();   // "ZOEK KENTEKEN": the plate search
    void ZoekChauffeursClick(); // "ZOEKEN NAAR MOGELIJKE CHAUFFEURS"

    QLineEdit *Kenteken = nullptr;
    QDateEdit *DatumOvertreding = nullptr;
    QTableWidget *Chauffeurs = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
    bool m_shown = false;
    // Only a vehicle chosen in the plate search is searched for: the edit's text may be
    // typed over and does not name a vehicle.
    int m_wagId = 0;
};

} // namespace fleet
