#pragma once

// The debtor screen's page "Taxibonnen": vouchers handed from the company's pool to the debtor,
// printed on a label or as a PDF, mailed to him, and given back while unused.
#include "frmDebtorHistoryPages.h"

namespace invoicing {

class VouchersPage final : public DebtorPage {
    Q_OBJECT
public:
    VouchersPage(platform::Db &db, int company, QWidget *parent = nullptr);
    QVariantMap currentVoucher() const;

    void Toevoegen();
    void Verwijderen();
    void Dymo();
    void Afdrukken();
    void Email();

    QTableWidget *grid = nullptr;
    QPushButton *BtnToevoegen = nullptr, *BtnDymo = nullptr, *BtnVerwijderen = nullptr, *BtnEmail = nullptr,
                *BtnAfdrukken = nullptr;

protected:
    void fill() override;

private:
    void enableActions();
    // The voucher layout in the program folder; empty (and the user told) when it is missing.
    QString layout();
    // The voucher's PDF, made by the main window's report call; empty when none was made.
    QString makePdf(const QVariantMap &voucher, const QString &layout);
    QList<QVariantMap> m_rows;
};

} // namespace invoicing
