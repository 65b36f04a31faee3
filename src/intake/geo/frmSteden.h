#pragma once

#include <platform/ui/maintenanceform.h>

class QCheckBox;
class QLineEdit;
class QProgressBar;

namespace platform { class ValueCombo; }

namespace intake {

// "Steden": the city table.
class TFSteden final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFSteden(platform::Db &db, QWidget *parent = nullptr);
    ~TFSteden() override;

    QLineEdit *ste_stad = nullptr;
    QLineEdit *ste_straat = nullptr;
    QLineEdit *ste_postcode = nullptr;
    QLineEdit *ste_area = nullptr;
    platform::ValueCombo *ste_land = nullptr;
    QCheckBox *ste_actief = nullptr;

    // "Export Excel": after a Yes the grid goes to the workbook chosen in the save dialog.
    void ExportExcel();
    QPushButton *BtnExportExcel = nullptr;
    QProgressBar *ProgressBar = nullptr;
    // The save dialog's folder; empty: Export under the program folder.
    QString exportFolder;

protected:
    void showEvent(QShowEvent *event) override;
    QVariantMap newRow() const override;
    void afterInsert() override;
};

// "Landen": the country table.
class TFLanden final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFLanden(platform::Db &db, QWidget *parent = nullptr);
    ~TFLanden() override;

    QLineEdit *lan_alpha2 = nullptr;
    QLineEdit *lan_alpha3 = nullptr;
    QLineEdit *lan_omschrijving = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_opened = false;
};

} // namespace intake

extern intake::TFSteden *FSteden;
extern intake::TFLanden *FLanden;
