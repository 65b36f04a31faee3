#pragma once

// Deleting many waiting rides of a day at once, and collecting the final orders per debtor.
#include "ridewalks.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
namespace platform { class Db; }

namespace rideadmin {

class WalkProgress;

class TFRittenVerwijderen final : public QDialog {
    Q_OBJECT
public:
    TFRittenVerwijderen(platform::Db &db, int company, int user, QWidget *parent = nullptr);

    void ToonClick();          // "Toon beschikbare ritten"
    void SelecteerClick();     // "Selecteer": toggles the current row
    void AllesClick(bool on);  // "Alles selecteren", "Selectie uitschakelen"
    void VerwijderenClick();   // "Geselecteerde ritten verwijderen uit de planning"
    const QList<BulkCandidate> &rows() const { return m_rows; }

    QDateEdit *Selectiedatum = nullptr;
    QLineEdit *Zoeksleutel = nullptr;
    QComboBox *Reden = nullptr;
    QTableWidget *Lijst = nullptr;
    QPushButton *Toon = nullptr, *Alles = nullptr, *Uit = nullptr, *Selecteer = nullptr, *Verwijderen = nullptr,
                *Sluiten = nullptr;
    WalkProgress *voortgang = nullptr;

private:
    void fill();
    void buttons();

    platform::Db &m_db;
    int m_company, m_user;
    QList<BulkCandidate> m_rows;
};

extern QPointer<TFRittenVerwijderen> FRittenVerwijderen;

class TFVerzamelen final : public QDialog {
    Q_OBJECT
public:
    TFVerzamelen(platform::Db &db, int company, QWidget *parent = nullptr);
    void DoorgaanClick();   // "DOORGAAN"
    QSpinBox *ReeksStart = nullptr, *ReeksEinde = nullptr;
    QPushButton *Doorgaan = nullptr, *Sluiten = nullptr;
    WalkProgress *voortgang = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

extern QPointer<TFVerzamelen> FVerzamelen;

} // namespace rideadmin
