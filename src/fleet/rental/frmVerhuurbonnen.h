#pragma once

#include "../fleetui.h"
#include "rentalstore.h"

#include <QPointer>

class QAction;
class QTableWidget;

namespace platform { class Db; }

namespace fleet {

struct RentalFormContext;

// "Verhuurbonnen": the company's rental contracts with their orders, by month and year of
// the rental start.
class TFVerhuurbonnen final : public ModuleWindow {
    Q_OBJECT
public:
    TFVerhuurbonnen(platform::Db &db, int company, QWidget *parent = nullptr);

    void Openen();
    void Sluiten();
    int rowCount() const { return int(m_rows.size()); }
    const QVariantMap &row(int i) const { return m_rows[i]; }
    QVariantMap current() const;
    bool locate(int resId);
    void moveTo(int row);

    void Toevoegen();
    void Wijzigen();
    void ZoekOrder();
    void ZoekReferentie();
    void ZoekDebiteur();
    void FiltersUitschakelen();
    void WijzigenWagennummer();
    void InplannenCentraalRittenscherm();
    void AfdrukkenVerhuurbon();
    void AfdrukkenContract();
    void AfdrukkenOrder();
    void DigitaleOrder();

    YearMonthTabs *tabs = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *BtnWijzigen = nullptr, *BtnInplannen = nullptr;
    QAction *WijzigenWagennummerAction = nullptr;

private:
    void rowChanged();
    void printOrder(const QString &layout, const QString &missing, bool information);
    QString companyText(const char *column) const;
    // A layout of the company as a path: a bare file name lies in the program folder's Rapporten.
    QString companyLayout(const char *column) const;
    void searchIn(const QString &column, const QString &prompt);

    platform::Db &m_db;
    int m_company;
    RentalSlipFilter m_filter;
    QList<QVariantMap> m_rows;
};

} // namespace fleet

extern QPointer<fleet::TFVerhuurbonnen> FVerhuurbonnen;
