#pragma once

// "Overzicht dossiers": the dossiers of one debtor, and the paying party made from a dossier.
#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QLabel;
class QTabWidget;

namespace invoicing {

class TFDossiers final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    // `Debiteur` is the debtor whose dossiers are listed; `Betalende` the paying party of a new one.
    TFDossiers(platform::Db &db, int company, int Debiteur, int Betalende, QWidget *parent = nullptr);

    // "MAAK BETALENDE INSTANTIE AAN".
    void MaakBetalende();

    const int Debiteur;
    const int Betalende;
    QTabWidget *pages = nullptr;
    QWidget *BetalendePagina = nullptr;
    QLabel *BetalendeNaam = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;

private:
    void showPayer();
    int m_company;
};

} // namespace invoicing

extern QPointer<invoicing::TFDossiers> FDossiers;
