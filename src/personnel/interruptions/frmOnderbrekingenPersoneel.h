#pragma once

#include "interruptions.h"

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimeEdit;

namespace personnel {

// The interruptions of one staff member, newest first. The signal list is rebuilt after every
// stored or deleted interruption.
class InterruptionList final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    InterruptionList(platform::Db &db, int company, int chauffeur, int user, QWidget *parent = nullptr);
    // "|": the current row becomes a whole day.
    void HeleDag();

protected:
    QVariantMap newRow() const override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    void removeRow(const QVariant &key) override;

private:
    int m_chauffeur, m_user;
};

// "Onderbrekingen inzetbaarheid personeel": the staff member's interruptions one by one
// ("Kenmerken") or as a series of days ("Aanvulling").
class TFonderbrekingenPersoneel final : public QDialog {
    Q_OBJECT
public:
    TFonderbrekingenPersoneel(platform::Db &db, int company, int chauffeur, int user,
                              QWidget *parent = nullptr);
    ~TFonderbrekingenPersoneel() override;

    const int chauffeur;
    InterruptionList *list = nullptr;

    // "Aanvulling"
    void HeleDagReeks();
    void Wisselen();
    void GegevensVerwerken();
    QDateEdit *DatumAanvang = nullptr;
    QTimeEdit *TijdAanvang = nullptr;
    QDateEdit *DatumEinde = nullptr;
    QTimeEdit *TijdEinde = nullptr;
    QComboBox *Reden = nullptr;
    QLineEdit *Opmerking = nullptr;
    QLineEdit *Referentie = nullptr;
    QCheckBox *Dagen[7] = {}; // MA .. ZO
    QProgressBar *Voortgang = nullptr;

private:
    platform::Db &m_db;
    int m_company, m_user;
    QList<platform::LookupItem> m_reasons;
};

// "Onderbrekingen": the company's reasons of vehicle and staff interruptions.
class TFRedenenOnderbrekingen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFRedenenOnderbrekingen(platform::Db &db, int company, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
};

} // namespace personnel

extern QPointer<personnel::TFonderbrekingenPersoneel> FonderbrekingenPersoneel;
extern QPointer<personnel::TFRedenenOnderbrekingen> FRedenenOnderbrekingen;
