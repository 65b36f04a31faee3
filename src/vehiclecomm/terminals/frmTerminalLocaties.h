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

    QTabWidget *Tabs = nullptr;
    QLabel *Imei = nullptr;
    QLineEdit *Testbericht = nullptr;
    QComboBox *StandaardEmail = nullptr;
    QPushButton *BtnZoekenDebiteur = nullptr, *BtnPincode = nullptr, *BtnVerzenden = nullptr, *BtnPush = nullptr,
                *BtnMirelta = nullptr, *BtnVernieuwen = nullptr, *BtnAlleMirelta = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    void showRow(const QVariantMap &row) override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    struct Template {
        QString text, subject;
    };
    std::optional<Template> chosenTemplate() const;
    bool sendMirelta(const QVariantMap &account, const Template &t, bool silent);
    QString driverEmail(int chfId) const;

    int m_company;
};

extern QPointer<TFTerminalLocaties> FTerminalLocaties;

} // namespace vehiclecomm
