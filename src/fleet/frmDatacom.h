#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

namespace fleet {

// "Datacom": the kinds of data communication a vehicle can have, shared by all companies.
class TFDatacom final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFDatacom(platform::Db &db, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
};

} // namespace fleet

extern QPointer<fleet::TFDatacom> FDatacom;
