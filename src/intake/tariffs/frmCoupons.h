#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QProgressBar;

namespace intake::tariffs {

// "Taxibonnen": the company's taxi vouchers, series made from one voucher, the voucher as a
// PDF or on a label, and the standard voucher layout installed from the program.
class TFCoupons final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFCoupons(platform::Db &db, int company, QWidget *parent = nullptr);

    // The layout the vouchers print with.
    static QString layoutFile();
    // The standard layout as the program ships it.
    static QString shippedLayout();

    void SerieAanmaken();                 // "Serie aanmaken"
    // "Taxibon" (print false: the PDF only) and "Afdrukken" (the PDF opened); the PDF's path.
    QString TaxibonPdf(bool print);
    void Dymo();                          // "DYMO": the voucher on a label
    void InstallerenTemplate();           // page "Standaard template"
    void ZoekDebiteur();                  // debtor "Zoeken"
    void clearRide();                     // "-" beside "Ritnummer"
    void clearDebtor();                   // "-" beside "Debiteur"
    // The three lines of the label.
    QStringList labelLines() const;

    QPushButton *BtnSerie = nullptr, *BtnTaxibon = nullptr, *BtnAfdrukken = nullptr, *BtnDymo = nullptr,
                *BtnTemplate = nullptr, *BtnZoekDebiteur = nullptr, *BtnRitWeg = nullptr, *BtnDebiteurWeg = nullptr;
    QProgressBar *ProgressBar = nullptr;

protected:
    QVariantMap newRow() const override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;

private:
    void updateButtons();
    bool layoutPresent();
    void setField(const QString &column, const QVariant &value);
    int m_company;
};

} // namespace intake::tariffs

extern QPointer<intake::tariffs::TFCoupons> FCoupons;
