#pragma once

// "Overzicht openstaande betalingen": the company's final invoices that are not fully paid.
// The office books a payment (in full or in part), writes an invoice off, keeps dated notes,
// searches, previews an invoice, prints a reminder letter and mails a payment confirmation.
#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QLabel;
class QMenu;

namespace invoicing {

class TFBetalingen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFBetalingen(platform::Db &db, int company, QWidget *parent = nullptr);

    void Deelbetaling();
    void Afboeken();
    void ZoekOrder();
    void ZoekFactuur();
    void ZoekReferentie();
    void ZoekDebiteur(bool byNumber);   // "Zoek debiteur" (by number) and "Zoek naam"
    void Aanmaning(bool letterhead);
    void BevestigingBetaling();
    void Afdrukken();

    QPushButton *BtnZoekOrder = nullptr, *BtnZoekDebiteur = nullptr, *BtnZoekNaam = nullptr, *BtnZoekFactuur = nullptr,
                *BtnZoekReferentie = nullptr, *BtnAanmaning = nullptr, *BtnBevestiging = nullptr, *BtnAfdrukken = nullptr,
                *BtnDeelbetaling = nullptr, *BtnAfboeken = nullptr;
    QMenu *MenuAanmaning = nullptr;
    QLabel *Netto = nullptr, *Btw = nullptr, *Totaal = nullptr, *Restant = nullptr;

protected:
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    void showRow(const QVariantMap &row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void payInFull();
    void findByColumn(const QString &column, const QString &prompt);

    int m_company;
};

} // namespace invoicing

extern QPointer<invoicing::TFBetalingen> FBetalingen;
