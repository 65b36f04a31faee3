#pragma once

#include "kvk.h"

#include <platform/db.h>

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace webservices {

// "Bedrijfsgegevens opzoeken Kamer van Koophandel": companies by postcode and house number,
// the register data of one dossier number, and (as the company's "R" account allows) the
// debtor made or updated from it.
class TFWebservicesKVK final : public QDialog {
    Q_OBJECT
public:
    TFWebservicesKVK(platform::Db &db, int company, QWidget *parent = nullptr);

    void ZoekenClick();      // "Zoeken" of the dossier number
    void Button1Click();     // "Zoeken" by postcode
    void SpeedButton1Click(); // "DETAILS OPVRAGEN"

    QTabWidget *Pages = nullptr;
    QLineEdit *KVKNummer = nullptr;
    QLineEdit *Handelsbenaming = nullptr, *Straat = nullptr, *Stad = nullptr, *Subdossiernummer = nullptr,
              *Dossiernummer = nullptr, *Telefoon = nullptr, *Postcode = nullptr, *Huisnummer = nullptr,
              *HuisnummerToevoeging = nullptr, *Domeinnaam = nullptr, *Personeelsleden = nullptr,
              *Registratiecode = nullptr, *Maatschap = nullptr;
    QLineEdit *PostcodeCijfers = nullptr, *PostcodeLetters = nullptr, *ZoekHuisnummer = nullptr;
    QLabel *Aantal = nullptr;
    QTableWidget *Resultaten = nullptr;
    QPushButton *Zoeken = nullptr, *Button1 = nullptr, *SpeedButton1 = nullptr, *BtnSluit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    KvkDetails shownDetails() const;
    void show(const KvkDetails &d);

    platform::Db &m_db;
    int m_company;
};

} // namespace webservices

extern QPointer<webservices::TFWebservicesKVK> FWebservicesKVK;
