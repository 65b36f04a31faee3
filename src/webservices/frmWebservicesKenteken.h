#pragma once

#include <platform/db.h>

#include <QDialog>
#include <QMap>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace webservices {

// "Kenteken gegevens opzoeken bij Rijksdienst voor Wegverkeer": the register's data of a
// plate, and the vehicle of that plate made or updated from it.
class TFWebservicesKenteken final : public QDialog {
    Q_OBJECT
public:
    TFWebservicesKenteken(platform::Db &db, int company, QWidget *parent = nullptr);

    bool UpdateZorvanKenteken(const QString &plate);
    void ZoekenClick();
    void AllesZoekenClick();

    QLineEdit *Kenteken = nullptr;
    QMap<QString, QLineEdit *> fields; // by the register's key
    QLabel *Status = nullptr, *Melding = nullptr;
    QCheckBox *Overschrijven = nullptr;
    QPushButton *Zoeken = nullptr, *AllesZoeken = nullptr, *BtnSluit = nullptr;
    QProgressBar *Voortgang = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
};

} // namespace webservices

extern QPointer<webservices::TFWebservicesKenteken> FWebservicesKenteken;
