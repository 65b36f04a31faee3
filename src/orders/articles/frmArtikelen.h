#pragma once

#include "articlestore.h"

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QCheckBox;
class QLabel;
class QTabWidget;

namespace platform { class ValueCombo; }

namespace orders {

class DetailList;

// "Artikelen": the company's products, services and transport items with their prices,
// accounts, packages, customer prices, purchases, stock settings per warehouse and rental data.
class TFArtikelen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFArtikelen(platform::Db &db, int company, const QString &thumbnailBase, QWidget *parent = nullptr);

    // "Zoeken": a text looked for in the code and the description ("" shows every article).
    void search() override;
    // "Filteren op groep:" and its group box.
    void filterOnGroup(bool on);
    // "Wagenverhuur": a new article for renting out a vehicle of the company.
    void Wagenverhuur();
    // "Selecteer debiteur" on the customer prices.
    void SelecteerDebiteur();
    // A "-" button: the reference column back to none.
    void clearReference(const QString &column);
    // "..." beside "URL afbeelding".
    void kiesAfbeelding();
    // "Afdrukken artikelpakket".
    void AfdrukkenPakket();

    QTabWidget *Pages = nullptr;
    QWidget *TabPakket = nullptr, *TabVerhuur = nullptr;
    QCheckBox *GroepFilter = nullptr;
    platform::ValueCombo *Groep = nullptr;
    platform::ValueCombo *EenheidInstellingen = nullptr;   // the unit on the settings page
    QLabel *Afbeelding = nullptr;
    DetailList *Afwijkingen = nullptr, *Inkopen = nullptr, *PerMagazijn = nullptr, *Onderdelen = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    void showRow(const QVariantMap &row) override;
    QVariantMap editedRow() const override;
    bool confirmDelete() override;
    void removeRow(const QVariant &key) override;

private:
    void applyFilter();
    void showArticle();
    void afterPurchase();
    int currentArticle() const;

    int m_company;
    QString m_thumbnailBase;
    QString myFilter;
};

} // namespace orders

extern QPointer<orders::TFArtikelen> FArtikelen;
