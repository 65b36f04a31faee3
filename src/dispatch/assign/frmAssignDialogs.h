#pragma once

#include <QDateTime>
#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
namespace platform { class Db; }

namespace dispatch {

// "Nazenden van een ritopdracht": the busy vehicles; "RITOPDRACHT NAZENDEN" sends the ride again.
class TFNazendenRit final : public QDialog {
public:
    TFNazendenRit(platform::Db &db, int company, int ride, QWidget *parent = nullptr);
    int routenummer = 0;
    bool send();
    QTableWidget *Wagens = nullptr;
    QPushButton *Nazenden = nullptr;

private:
    platform::Db &m_db;
    int m_company, m_ride;
    QList<QList<QVariant>> m_rows;
};

// "Overzicht toegewezen ritten" of the undo: the assigned rides; "ONGEDAAN MAKEN TOEWIJZING".
class TFongedaanMakenToewijzing final : public QDialog {
public:
    TFongedaanMakenToewijzing(platform::Db &db, int company, QWidget *parent = nullptr);
    void Openen();
    // Takes the selected row: the picked ride in the hand-over fields, or the ride alone out of
    // its route after the question. True when the dialog closed.
    bool choose();
    QTableWidget *Lijst = nullptr;
    QCheckBox *Onderdelen = nullptr;
    QPushButton *OngedaanMaken = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    QList<QList<QVariant>> m_rows;
};

// "Overzicht toegewezen ritten" of the no-show: the assigned rides (of one vehicle).
class TFLoosmelding final : public QDialog {
public:
    TFLoosmelding(platform::Db &db, int company, QWidget *parent = nullptr);
    void Openen();
    bool choose();
    QTableWidget *Lijst = nullptr;
    QPushButton *Loosmelden = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    QList<QList<QVariant>> m_rows;
};

// "Loosmelden van een rit": the reason of the no-show.
class TFLoosmeldenReden final : public QDialog {
public:
    TFLoosmeldenReden(platform::Db &db, int ride, QWidget *parent = nullptr);
    bool confirm();
    QComboBox *Redenen = nullptr;
    QLineEdit *Reden = nullptr;
    QCheckBox *Opdrachtgever = nullptr;
    QPushButton *Bevestigen = nullptr, *Afbreken = nullptr;

private:
    platform::Db &m_db;
    int m_ride;
};

// "Overzicht chauffeurs / planning": the drivers and the rides planned on the current one.
class TFPlanningChauffeurs final : public QDialog {
public:
    TFPlanningChauffeurs(platform::Db &db, int company, QWidget *parent = nullptr);
    int Chauffeur = 0;
    void Openen();
    void showPlanningOf(int row);
    void search(bool byNumber);
    QTableWidget *Chauffeurs = nullptr, *Planning = nullptr;
    QPushButton *Selecteren = nullptr, *GeenChauffeur = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    QList<QList<QVariant>> m_rows;
};

// "Selectie gegevens": a range of driver numbers and a period.
class TFSelectieChauffeursLeeg final : public QDialog {
public:
    TFSelectieChauffeursLeeg(platform::Db &db, int company, QWidget *parent = nullptr);
    QSpinBox *ReeksStart = nullptr, *ReeksEinde = nullptr;
    QDateTimeEdit *DatumVanaf = nullptr, *DatumTot = nullptr;
    int rk1 = 0, rk2 = 0;
    void searchDriver(bool start);
    bool Doorgaan();

private:
    platform::Db &m_db;
    int m_company;
};

// "Verzenden pauze naar RUD": a pause for a board computer.
class TFBCTPauze final : public QDialog {
public:
    TFBCTPauze(platform::Db &db, int company, QWidget *parent = nullptr);
    bool activate();
    QTableWidget *Wagens = nullptr;
    QDateTimeEdit *Start = nullptr, *Einde = nullptr;
    QButtonGroup *Locatie = nullptr;   // "Locatie aanvang pauze": the ids are bbo_secorcode 1..4
    QSpinBox *Minuten = nullptr;
    QLineEdit *Opmerking = nullptr;

private:
    platform::Db &m_db;
    QList<QList<QVariant>> m_rows;
};

// "Verzenden activiteit naar RUD voertuig".
class TFVerzendenActiviteit final : public QDialog {
public:
    TFVerzendenActiviteit(platform::Db &db, int company, QWidget *parent = nullptr);
    bool sendActivity();
    QTableWidget *Wagens = nullptr;
    QDateTimeEdit *Vanaf = nullptr, *Tot = nullptr;
    QButtonGroup *Activiteit = nullptr;   // the ids are the places in the list of activities

private:
    platform::Db &m_db;
    QList<QList<QVariant>> m_rows;
};

// "Automatische toewijzing ritopdracht".
class TFAutomatischeToewijzing final : public QDialog {
public:
    TFAutomatischeToewijzing(platform::Db &db, int company, int ride, QWidget *parent = nullptr);
    void store();
    void activateNow();
    QDateTimeEdit *Toewijzer = nullptr, *Aanrijden = nullptr;
    QComboBox *AutoToewijzen = nullptr, *SoortAlarm = nullptr, *AlarmMinuten = nullptr, *AlarmTrigger = nullptr;

protected:
    void done(int r) override;

private:
    platform::Db &m_db;
    int m_company, m_ride;
    bool m_stored = false;
};

// "Registratie van een pauze": a pause that already happened, on an open service.
class TFPauzeRegistreren final : public QDialog {
public:
    TFPauzeRegistreren(platform::Db &db, int company, QWidget *parent = nullptr);
    void Zoek();
    bool registreren();
    QTableWidget *Diensten = nullptr;
    QDateTimeEdit *Aanvang = nullptr, *Einde = nullptr;
    QLineEdit *Zoeknaam = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    QList<QList<QVariant>> m_rows;
};

} // namespace dispatch
