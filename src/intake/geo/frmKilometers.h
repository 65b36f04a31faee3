#pragma once

#include "listform.h"

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace intake {

// "Kilometers": the company's distance cache, kept by hand.
class TFKilometers final : public ListForm {
    Q_OBJECT
public:
    TFKilometers(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFKilometers() override;

    QLineEdit *PostcodeVan = nullptr;
    QLineEdit *PostcodeNaar = nullptr;
    QDoubleSpinBox *Kilometers = nullptr;
    QSpinBox *Minuten = nullptr;

protected:
    QString selectSql() const override;
    QVariantMap selectBinds() const override;
    QList<Column> columns() const override;
    QString keyField() const override { return QStringLiteral("vki_id"); }
    QString searchField() const override { return QStringLiteral("vki_zoeksleutel"); }
    QString searchPrompt() const override { return QStringLiteral("Voer de postcode combinatie in"); }
    QString gridText(const QString &field, const QVariant &value) const override;
    void showRow(const QVariantMap &row) override;
    QVariantMap editedRow() const override;
    QVariantMap newRow() const override;
    bool beforePost(QVariantMap &row) override;
    QVariant store(const QVariantMap &row, bool inserting) override;
    void removeRow(const QVariant &key) override;

private:
    int m_company;
};

} // namespace intake

extern intake::TFKilometers *FKilometers;
