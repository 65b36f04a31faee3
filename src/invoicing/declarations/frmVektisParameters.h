#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QProgressBar;

namespace invoicing::declarations {

// "Vektis parameters": the company's parameter sets from which declarations are made.
class TFVektisParameters final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFVektisParameters(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);

    void ExportExcel();
    QPushButton *BtnExcel = nullptr;
    QProgressBar *Voortgang = nullptr;

protected:
    QVariantMap newRow() const override;

private:
    int m_company;
    QString m_programFolder;
};

// The values a new parameter set starts with.
QVariantMap newParameterSetRow(int company, const QDate &today);

// "Vektis retourcodes": the return codes and their explanations, shared by all companies.
class TFVektisRetourCodes final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFVektisRetourCodes(platform::Db &db, QWidget *parent = nullptr);
};

// "Zorgverzekeraars": the health insurers, shared by all companies.
class TFZorgverzekeraars final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFZorgverzekeraars(platform::Db &db, QWidget *parent = nullptr);

protected:
    void afterInsert() override;
};

} // namespace invoicing::declarations

extern QPointer<invoicing::declarations::TFVektisParameters> FVektisParameters;
extern QPointer<invoicing::declarations::TFVektisRetourCodes> FVektisRetourCodes;
extern QPointer<invoicing::declarations::TFZorgverzekeraars> FZorgverzekeraars;
