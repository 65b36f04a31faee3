#pragma once

// The base travellers of a standing ride, and the pick of them into the route of a ride.
#include "basetravellers.h"

#include <QDialog>
#include <QPointer>

class QPushButton;
class QTableWidget;
class QTimer;
namespace platform { class Db; }

namespace rideadmin {

class WalkProgress;

class TFBasisReizigers final : public QDialog {
    Q_OBJECT
public:
    TFBasisReizigers(platform::Db &db, int company, int ritnummer, const QString &sv, int betalende,
                     QWidget *parent = nullptr);
    void openen();
    void ToevoegenClick();     // "Toevoegen reiziger"
    void VerwijderenClick();   // "Verwijderen reiziger"
    void OvernemenClick();     // "Overnemen uit andere noteerrit"
    QTableWidget *Lijst = nullptr;
    QPushButton *Toevoegen = nullptr, *Verwijderen = nullptr, *Overnemen = nullptr, *Sluiten = nullptr;
    const QList<BaseTraveller> &rows() const { return m_rows; }

private:
    platform::Db &m_db;
    int m_company, m_ritnummer;
    QString m_sv;
    int m_betalende;
    QList<BaseTraveller> m_rows;
};

class TFSelecteerBasisReizigers final : public QDialog {
    Q_OBJECT
public:
    TFSelecteerBasisReizigers(platform::Db &db, int company, int user, int xrit, int ntr, const QString &sv,
                              QWidget *parent = nullptr);
    void ToonClick();           // "Toon beschikbare reizigers"
    void Toggle(int row);       // double click
    void AllesClick(bool on);   // "Alles selecteren", "Selectie uitschakelen"
    void SelecterenClick();     // "Selecteren in route en afsluiten"
    QTableWidget *Lijst = nullptr;
    QPushButton *Toon = nullptr, *Alles = nullptr, *Uit = nullptr, *Selecteren = nullptr, *Sluiten = nullptr;
    WalkProgress *voortgang = nullptr;

private:
    void fill();
    void buttons();

    struct Pick {
        int roo_id = 0;
        QString roo_omschrijving;
        bool roo_actief = false;
    };
    platform::Db &m_db;
    int m_company, m_user, m_xrit, m_ntr;
    QString m_sv;
    bool m_filled = false;
    QList<Pick> m_rows;
};

extern QPointer<TFBasisReizigers> FBasisReizigers;
extern QPointer<TFSelecteerBasisReizigers> FSelecteerBasisReizigers;

} // namespace rideadmin
