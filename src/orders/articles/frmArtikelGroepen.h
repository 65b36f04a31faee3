#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

namespace orders {

// "Artikelgroepen": the main groups and sub-groups of the company's articles.
class TFArtikelGroepen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFArtikelGroepen(platform::Db &db, int company, QWidget *parent = nullptr);

    void search() override;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    int m_company;
};

} // namespace orders

extern QPointer<orders::TFArtikelGroepen> FArtikelGroepen;
