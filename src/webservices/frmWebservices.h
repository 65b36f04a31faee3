#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QPushButton;

namespace webservices {

// "Webdiensten": the company's accounts at outside services, and two tests of an account at
// the central SOAP server.
class TFWebservices final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFWebservices(platform::Db &db, int company, QWidget *parent = nullptr);

    // "VERSIE CHECK" and "GEBRUIKER CONTROLE", with the values on screen.
    void SpeedButton1Click();
    void SpeedButton2Click();

    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    void testAccount(int action);
    QWidget *m_settingsPage = nullptr;
};

} // namespace webservices

extern QPointer<webservices::TFWebservices> FWebservices;
