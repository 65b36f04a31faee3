#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

namespace vehiclecomm {

// The settings one kind of board device applies to a ride, per company and transport form:
// goBOX stores each choice as one digit, QIM (behind xGATE) as two.
struct DeviceSettingsKind {
    QString table, prefix, caption, objectName;
    int digits = 1;
};
const DeviceSettingsKind &goboxSettings();
const DeviceSettingsKind &qimSettings();

// The stored text of a choice ("1" for goBOX, "01" for QIM).
QString deviceChoice(const DeviceSettingsKind &kind, int value);
// The values of a new row: the company, and every choice at its first value.
QVariantMap newDeviceSettingsRow(const DeviceSettingsKind &kind, int company);

// "Gobox" and "QIM": the maintenance of one settings table.
class TFDeviceSettings final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFDeviceSettings(platform::Db &db, int company, const DeviceSettingsKind &kind, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override { return newDeviceSettingsRow(m_kind, m_company); }
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    DeviceSettingsKind m_kind;
    int m_company;
};

using TFGobox = TFDeviceSettings;
using TFQIM = TFDeviceSettings;
extern QPointer<TFDeviceSettings> FGobox;
extern QPointer<TFDeviceSettings> FQIM;

} // namespace vehiclecomm
