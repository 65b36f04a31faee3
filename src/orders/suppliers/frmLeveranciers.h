#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QTabWidget;
class QTableWidget;

namespace platform { class DocumentsPanel; }

namespace orders {

// "Leveranciers": the suppliers of the company's articles with their address, numbers,
// contact, remarks, social links, documents and the articles they supply.
class TFLeveranciers final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFLeveranciers(platform::Db &db, int company, QWidget *parent = nullptr);

    // The postcode look-up beside "Postcode / Stad"; the street search (double click on the
    // street, `fromStreet`, or the city); the address search "?".
    void PostcodeZoeken();
    void StraatZoeken(bool fromStreet);
    void AdresZoeken();
    // Leaving the fax field normalises the number; leaving the IBAN or telephone field checks
    // the IBAN.
    void faxVerlaten();
    void ibanVerlaten();
    void DymoEtiket();
    // The documents page: a scan of the current document, and mailing it to the supplier.
    void Scannen();
    void Emailen();

    QTabWidget *Pages = nullptr;
    platform::DocumentsPanel *Documenten = nullptr;
    QTableWidget *Artikelen = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString text(const char *column) const;
    void setValue(const char *column, const QVariant &value);
    bool editing();
    void showSupplier();

    int m_company;
};

} // namespace orders

extern QPointer<orders::TFLeveranciers> FLeveranciers;
