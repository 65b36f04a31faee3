#pragma once

#include "frmPlaceForm.h"

#include <QPointer>

class QLabel;
class QTabWidget;

namespace baseroutes {

// "Opdrachtgevers": the company's clients of group transport with their address, contact and
// the debtor who pays for their transport.
class TFOpdrachtgevers final : public PlaceForm {
    Q_OBJECT
public:
    TFOpdrachtgevers(platform::Db &db, int company, QWidget *parent = nullptr);

    // "SELECTEER BETALENDE INSTANTIE": a debtor of the company becomes the paying agency.
    void SelecteerBetalende();
    // The city list (double click on "Stad").
    void StadZoeken();

    QTabWidget *Pages = nullptr;
    QLabel *BetalendeZoeknaam = nullptr;
    QLabel *BetalendeBedrijfsnaam = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPayingAgency();
};

} // namespace baseroutes

extern QPointer<baseroutes::TFOpdrachtgevers> FOpdrachtgevers;
