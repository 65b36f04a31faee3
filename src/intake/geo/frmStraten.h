#pragma once

#include "listform.h"

#include <QMap>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace intake {

// "Straten": the street register that every postcode search reads.
class TFStraten final : public ListForm {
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
    // Asks the workbook's name; tests replace it.
    std::function<QString()> askExcelFile;

    QMap<QString, QLineEdit *> texts;
    QMap<QString, QSpinBox *> numbers;
    QMap<QString, QComboBox *> flags;

protected:
    QString selectSql() const override;
    QVariantMap selectBinds() const override;
    QList<Column> columns() const override;
    QString keyField() const override { return QStringLiteral("str_id"); }
    QString searchField() const override { return QStringLiteral("str_straatnaam"); }
    QString searchPrompt() const override { return QStringLiteral("Voer de straatnaam in"); }
    void showRow(const QVariantMap &row) override;
    QVariantMap editedRow() const override;
    QVariantMap newRow() const override;
    void afterInsert() override;
    bool beforePost(QVariantMap &row) override;
    QVariant store(const QVariantMap &row, bool inserting) override;
    void removeRow(const QVariant &key) override;

private:
    void streetLeft();
    void placeLeft();
    QString m_filter;
};

} // namespace intake

extern intake::TFStraten *FStraten;
