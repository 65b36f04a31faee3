#pragma once

// The interruptions of one traveller, and the two actions on his waiting rides of a period.
#include "ridewalks.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace platform { class Db; }

namespace rideadmin {

class WalkProgress;

class TFOnderbrekingen final : public QDialog {
    Q_OBJECT
public:
    TFOnderbrekingen(platform::Db &db, int company, int user, int reiziger, QWidget *parent = nullptr);

    void Openen();
    void NieuwClick();         // navigator insert
    bool OpslaanClick();       // navigator post
    void WisClick();           // navigator delete
    void ZoekenClick();        // "Zoeken"
    void BijwerkenClick();     // "Bijwerken"
    void VerwijderenClick();   // "Verwijderen"

    QListWidget *Lijst = nullptr;
    QDateEdit *Startdatum = nullptr, *Einddatum = nullptr;
    QLineEdit *Reden = nullptr, *Referentie = nullptr;
    QPushButton *Nieuw = nullptr, *Opslaan = nullptr, *Wis = nullptr, *Zoeken = nullptr, *Bijwerken = nullptr,
                *Verwijderen = nullptr, *Sluiten = nullptr;
    WalkProgress *voortgang = nullptr;

private:
    Interruption shown() const;
    void show(const Interruption &i);

    platform::Db &m_db;
    int m_company, m_user, m_reiziger;
    QList<Interruption> m_rows;
    Interruption m_current;
};

extern QPointer<TFOnderbrekingen> FOnderbrekingen;

// Taking a traveller out of all transport.
class TFOverleden final : public QDialog {
    Q_OBJECT
public:
    TFOverleden(platform::Db &db, int company, int user, int reiziger, QWidget *parent = nullptr);
    void ActiesUitvoerenClick();   // "ACTIES UITVOEREN"
    QCheckBox *Vlag[6] = {};
    QPushButton *ActiesUitvoeren = nullptr, *Sluiten = nullptr;

private:
    platform::Db &m_db;
    int m_company, m_user, m_reiziger;
};

extern QPointer<TFOverleden> FOverleden;

} // namespace rideadmin
