#pragma once

#include <platform/db.h>

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace webservices {

// "Adres opzoeken in internationaal register": completes an address in any country through
// the data service; only shows the answer.
class TFWebservicesInternationaal final : public QDialog {
    Q_OBJECT
public:
    TFWebservicesInternationaal(platform::Db &db, int company, QWidget *parent = nullptr);

    void ZoekenClick();

    QLineEdit *Organisatie = nullptr, *Gebouw = nullptr, *Straatnaam = nullptr, *Huisnummer = nullptr,
              *Postbus = nullptr, *Stad = nullptr, *Postcode = nullptr, *Provincie = nullptr;
    QComboBox *Country = nullptr;
    QLabel *Status = nullptr;
    QPushButton *Zoeken = nullptr, *BtnSluit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
};

} // namespace webservices

extern QPointer<webservices::TFWebservicesInternationaal> FWebservicesInternationaal;
