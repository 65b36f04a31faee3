#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace webservices {

// "Postcode opzoeken in postcode register": a postcode with house number looked up at the
// postcode data service; the dialog only shows the answer.
class TFWebservicesPostcode final : public QDialog {
    Q_OBJECT
public:
    explicit TFWebservicesPostcode(QWidget *parent = nullptr);

    void ZoekenClick();

    QLineEdit *rPostcode = nullptr;
    QLineEdit *rProvincienaam = nullptr, *rPlaatsnaam = nullptr, *rGemeentenaam = nullptr, *rStraatnaam = nullptr;
    QLineEdit *rHuisnr_van = nullptr, *rHuisnr_tm = nullptr, *rLatitude = nullptr, *rLongitude = nullptr;
    QLineEdit *rX = nullptr, *rY = nullptr, *rWijkcode = nullptr, *rLetters = nullptr;
    QLabel *myComStatus = nullptr;
    QPushButton *Zoeken = nullptr;
    QPushButton *BtnSluit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace webservices

extern QPointer<webservices::TFWebservicesPostcode> FWebservicesPostcode;
