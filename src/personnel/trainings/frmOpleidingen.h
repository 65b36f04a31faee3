#pragma once

#include "../listpage.h"

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QMap>
#include <QPointer>

class QPushButton;

namespace personnel {

// "Opleidingen": the company's training and certificate types.
class TFOpleidingen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFOpleidingen(platform::Db &db, int company, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

// "Onderhoud opleiding": one training of a staff member. A new one starts with the defaults of
// a new training; "Opslaan " stores it, "Sluiten" leaves it as it was.
class TFOpleidingOnderhoud final : public RecordDialog {
    Q_OBJECT
public:
    // `ID` 0 makes a new training of the staff member; else changes that training.
    TFOpleidingOnderhoud(platform::Db &db, int company, int ID, int chfId, QWidget *parent = nullptr);
    ~TFOpleidingOnderhoud() override;

    void OpslaanClick();
    int opcId() const { return record().value(QStringLiteral("opc_id")).toInt(); }

    QPushButton *BtnOpslaan = nullptr;
    QPushButton *BtnSluiten = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

// The page "Opleidingen" of the staff screen: the staff member's trainings by expiry date.
class TrainingsPage final : public ListPage {
    Q_OBJECT
public:
    TrainingsPage(platform::Db &db, int company, QWidget *parent = nullptr);
    void showStaff(int chfId);
    void Toevoegen();
    void Wijzigen();
    void Verwijderen();

    QPushButton *BtnWijzigen = nullptr;
    QPushButton *BtnVerwijderen = nullptr;

private:
    void reload(const QVariant &keep = {});
    platform::Db &m_db;
    int m_company;
    int m_chfId = 0;
};

} // namespace personnel

extern QPointer<personnel::TFOpleidingen> FOpleidingen;
extern QPointer<personnel::TFOpleidingOnderhoud> FOpleidingOnderhoud;
