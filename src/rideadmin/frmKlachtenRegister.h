#pragma once

// Registering a complaint on the ride chosen on the dispatch screen.
#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class Db;
class ValueCombo;
} // namespace platform

namespace rideadmin {

class TFKlachtenRegister final : public QDialog {
    Q_OBJECT
public:
    TFKlachtenRegister(platform::Db &db, int company, QWidget *parent = nullptr);

    // Starts the new complaint on a ride, its debtor and the handler (the opener's values).
    void append(int rideId, int debtor, int handler);
    // "REGISTREREN KLACHT": stores the complaint and closes; false when it was refused.
    bool registreren();
    // "Zoeken" beside "Debiteur".
    void zoekenDebiteur();
    // The key of the stored complaint, 0 while none was stored.
    int stored() const { return m_stored; }

    QLineEdit *Omschrijving = nullptr;
    QLineEdit *Debiteur = nullptr;
    QLineEdit *Ritnummer = nullptr;
    QPlainTextEdit *Toelichting = nullptr;
    platform::ValueCombo *Verantwoordelijke = nullptr;
    QPushButton *BtnRegistreren = nullptr;
    QPushButton *BtnZoeken = nullptr;
    QPushButton *BtnSluiten = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
    QVariantMap m_row;
    int m_stored = 0;
};

extern QPointer<TFKlachtenRegister> FKlachtenRegister;

// The opener of the dispatch screen: a new complaint on the ride, shown modally; the dialog
// frees itself.
void openComplaintDialog(QWidget *parent, platform::Db &db, int company, int user, int rideId, int debtor);

} // namespace rideadmin
