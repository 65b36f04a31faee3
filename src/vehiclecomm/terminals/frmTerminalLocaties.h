#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vehiclecomm {

// "Terminal locaties": the accounts through which devices log on to the outside services.
class TFTerminalLocaties final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFTerminalLocaties(platform::Db &db, int company, QWidget *parent = nullptr);

    void ZoekenDebiteur();
    void GenereerPincode();
    void PushTest();
    void Vernieuwen();
    void VerzendenChauffeur();
    void VerzendenMirelta();
    void VerzendenAlleMirelta();
    // The street search for the typed street and city (a double click on either).
    void ZoekenStraat();

    QTabWidget *Tabs = nullptr;
    QLabel *Imei = nullptr;
    QLineEdit *Testbericht = nullptr;
    QLineEdit *MireltaInlognaam = nullptr, *MireltaWachtwoord = nullptr, *MireltaTerminal = nullptr;
    QComboBox *StandaardEmail = nullptr;
    QPushButton *BtnZoekenDebiteur = nullptr, *BtnPincode = nullptr, *BtnVerzenden = nullptr, *BtnPush = nullptr,
                *BtnMirelta = nullptr, *BtnVernieuwen = nullptr, *BtnAlleMirelta = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    void showRow(const QVariantMap &row) override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Template {
        QString text, subject;
    };
    std::optional<Template> chosenTemplate() const;
    bool sendMirelta(const QVariantMap &account, const Template &t, bool silent);
    QString driverEmail(int chfId) const;
    void showMirelta();
    // A vehicle or driver chosen for the account; a blocked one is refused for a new account.
    void linkChosen(const QString &column);
    void showBlocked();

    int m_company;
    QVariantMap m_acceptedLinks;   // the vehicle and driver last accepted, to go back to
};

extern QPointer<TFTerminalLocaties> FTerminalLocaties;

} // namespace vehiclecomm
