#pragma once

// "Begrafenisondernemers per debiteur / opdrachtgever": which funeral directors work for which
// client.
#include <platform/ui/maintenanceform.h>

#include <QPointer>

namespace orders::funeral {

class TFBegrafenisondernemers final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFBegrafenisondernemers(platform::Db &db, int company, QWidget *parent = nullptr);
    // "Zoeken": the first link whose client's search name begins with the typed name.
    void search() override;

protected:
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    QHash<int, QString> m_names;
};

} // namespace orders::funeral

extern QPointer<orders::funeral::TFBegrafenisondernemers> FBegrafenisondernemers;
