#pragma once

#include <platform/db.h>

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace webservices {

// "Achmea koppeling VAIS2 server": one task per opening at the insurer's server: 2 offer a
// ride, 3 change it, 4 cancel it, 5 cancel a trip by the insurer's number (and 1, fetching a
// client, where the debtor file asks for it).
class TFAchemaDebiteur final : public QDialog {
    Q_OBJECT
public:
    TFAchemaDebiteur(platform::Db &db, int company, QWidget *parent = nullptr);

    int taak = 0;
    int ritnummer = 0;
    QString dereden;
    int debiteur = 0;     // task 1: the last client processed
    bool isnieuw = false; // task 1: that client was made new
    bool gelukt = false;  // the task was carried out and the insurer raised no error

    // Fetches the products and sets the dialog up for its task. When the insurer cannot be
    // reached (no address, no answer) it says so, closes the dialog and returns false.
    bool prepare();
    void RzToolButton2Click();
    int selectedProduct() const;

    QDateEdit *RzDateTimePicker1 = nullptr;
    QLineEdit *ReferentieDatum = nullptr;
    QLineEdit *Klantnummer = nullptr, *BSN = nullptr, *Geboortedatum = nullptr;
    QWidget *ProductSOORT = nullptr;
    QButtonGroup *products = nullptr;
    QWidget *Controle = nullptr; // "CONTROLEER VOORAF HET PRODUCT"
    QPushButton *RzToolButton2 = nullptr;
    QPushButton *BtnSluit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
    QVBoxLayout *m_productLayout = nullptr;
    QFormLayout *m_form = nullptr;
};

} // namespace webservices

extern QPointer<webservices::TFAchemaDebiteur> FAchemaDebiteur;
