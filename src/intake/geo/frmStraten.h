#pragma once

#include <platform/ui/maintenanceform.h>

#include <QMap>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace intake {

// "Straten": the street register that every postcode search reads.
class TFStraten final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    // `cityFilter` starts as the company's own city (con_stad).
    TFStraten(platform::Db &db, const QString &cityFilter, QWidget *parent = nullptr);
    ~TFStraten() override;

    QString cityFilter() const { return m_filter; }
    // "Zoek stad": an active city becomes the filter.
    void ZoekStad();
    // CSV of the listed rows ("Export naar CSV" with ",", "Export Delimited" with ";").
    QString exportText(QChar separator) const;
    // "Export naar Excel": the listed rows to the workbook chosen in the save dialog.
    void ExportExcel();

    QMap<QString, QLineEdit *> texts;
    QMap<QString, QSpinBox *> numbers;
    QMap<QString, QComboBox *> flags;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    void streetLeft();
    void placeLeft();
    void applyFilter();
    QString m_filter;
};

} // namespace intake

extern intake::TFStraten *FStraten;
