#pragma once

#include "listform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;

namespace intake {

// "Steden": the city table.
class TFSteden final : public ListForm {
    Q_OBJECT
public:
    explicit TFSteden(platform::Db &db, QWidget *parent = nullptr);
    ~TFSteden() override;

    QLineEdit *ste_stad = nullptr;
    QLineEdit *ste_straat = nullptr;
    QLineEdit *ste_postcode = nullptr;
    QLineEdit *ste_area = nullptr;
    QComboBox *ste_land = nullptr;
    QCheckBox *ste_actief = nullptr;

    // "Export Excel": after a Yes the grid goes to the workbook chosen in the save dialog.
    void ExportExcel();
    QPushButton *BtnExportExcel = nullptr;
    QProgressBar *ProgressBar = nullptr;
    // The save dialog's folder; empty: Export under the program folder.
    QString exportFolder;
    // Asks the workbook's name, starting in the given folder; tests replace it.
    std::function<QString(const QString &folder)> askSaveFile;

protected:
    void showEvent(QShowEvent *event) override;
    QString selectSql() const override;
    QList<Column> columns() const override;
    QString keyField() const override { return QStringLiteral("ste_id"); }
    QString searchField() const override { return QStringLiteral("ste_stad"); }
    QString searchPrompt() const override { return QStringLiteral("Voer de omschrijving in"); }
    void showRow(const QVariantMap &row) override;
    QVariantMap editedRow() const override;
    QVariantMap newRow() const override;
    void afterInsert() override;
    QVariant store(const QVariantMap &row, bool inserting) override;
    void removeRow(const QVariant &key) override;
};

// "Landen": the country table.
class TFLanden final : public ListForm {
    Q_OBJECT
public:
    explicit TFLanden(platform::Db &db, QWidget *parent = nullptr);
    ~TFLanden() override;

    QLineEdit *lan_alpha2 = nullptr;
    QLineEdit *lan_alpha3 = nullptr;
    QLineEdit *lan_omschrijving = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    QString selectSql() const override;
    QList<Column> columns() const override;
    QString keyField() const override { return QStringLiteral("lan_alpha2"); }
    QString searchField() const override { return QStringLiteral("lan_omschrijving"); }
    QString searchPrompt() const override { return QStringLiteral("Voer de omschrijving in"); }
    void showRow(const QVariantMap &row) override;
    QVariantMap editedRow() const override;
    QVariantMap newRow() const override { return {}; }
    QVariant store(const QVariantMap &row, bool inserting) override;
    void removeRow(const QVariant &key) override;

private:
    bool m_opened = false;
};

// The country list "SELECT * FROM LANDEN ORDER BY LAN_OMSCHRIJVING" for a choice box:
// the name shown, the two-letter code as item data.
void fillCountries(platform::Db &db, QComboBox *box);

} // namespace intake

extern intake::TFSteden *FSteden;
extern intake::TFLanden *FLanden;
