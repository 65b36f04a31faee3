#pragma once

// The maintenance of the partner centrals: sub-centrals of the company, accounts of the
// national booking network and the taxi companies reached over SOAP.
#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QPlainTextEdit;

namespace vehiclecomm {

class TFSubcentrales final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFSubcentrales(platform::Db &db, int company, QWidget *parent = nullptr);

    void InvoegenStandaardSQL();          // "Invoegen van een standaard SQL regel"
    void KleurWissen();                   // "x"
    void AchtergrondkleurClick();
    void LayoutClick(const QString &column);
    void KoppelenDebiteurClick();
    void DebiteurWissen();                // "X"
    void VerzendenClick();

    QPushButton *BtnVerzenden = nullptr, *BtnKleur = nullptr, *BtnKleurWissen = nullptr, *BtnKoppelen = nullptr,
                *BtnDebiteurWissen = nullptr;
    QLineEdit *Voorbeeld = nullptr;

protected:
    QVariantMap newRow() const override;
    void showRow(const QVariantMap &row) override;

private:
    void set(const QString &column, const QVariant &value);
    QVariant editorValue(const QString &column) const;
    void showColour(const QString &colour);
    int m_company;
};

class TFKavrinet final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFKavrinet(platform::Db &db, QWidget *parent = nullptr);

    void WachtwoordenClick();            // "Wachtwoorden "
    void VerzendenClick();               // "Verzenden accountgegevens Kavrinet centrale"

    QPushButton *BtnWachtwoorden = nullptr, *BtnVerzenden = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

class TFTaxibedrijven final : public QDialog {
    Q_OBJECT
public:
    TFTaxibedrijven(platform::Db &db, QWidget *parent = nullptr);
    platform::MaintenanceForm *Lijst = nullptr;
};

} // namespace vehiclecomm

extern QPointer<vehiclecomm::TFSubcentrales> FSubcentrales;
extern QPointer<vehiclecomm::TFKavrinet> FKavrinet;
extern QPointer<vehiclecomm::TFTaxibedrijven> FTaxibedrijven;
