#pragma once

// The selection "Afdrukken ritten per debiteur": a range of debtors, a period and the kind of rides.
#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QSpinBox;

namespace rideadmin {

class TFSelectieRittenPerDebiteur final : public QDialog {
    Q_OBJECT
public:
    // Starts on the last 30 days, the debtors given and the status letter chosen.
    TFSelectieRittenPerDebiteur(int fromDebtor, int toDebtor, const QString &status, QWidget *parent = nullptr);

    // The status letter of the chosen kind of rides: W, V, L or D.
    QString status() const;

    QSpinBox *DebiteurVanaf = nullptr;
    QSpinBox *DebiteurTm = nullptr;
    QDateEdit *Startdatum = nullptr;
    QDateEdit *Einddatum = nullptr;
    QButtonGroup *SoortRit = nullptr;
};

} // namespace rideadmin
