#pragma once

#include "rosterrules.h"

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QPushButton;

namespace personnel {

// "Basisuurroosters": the company's base rosters (weekly patterns per staff group), with a
// filter on one staff group and a copy of a base roster.
class TFInvoerenRoosterPerGroep final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFInvoerenRoosterPerGroep(platform::Db &db, int company, QWidget *parent = nullptr);

    // "Basisgroep": the list narrowed to a chosen staff group, or all groups when cancelled.
    void Basisgroep();
    // "Kopieer rooster": a copy of the current base roster; the source stays current.
    void KopieerRooster();
    int myGroep = 0;

    QPushButton *BtnBasisgroep = nullptr;
    QPushButton *BtnKopieer = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    void applyGroup();
    int m_company;
    RosterDefaults m_defaults;
};

} // namespace personnel

extern QPointer<personnel::TFInvoerenRoosterPerGroep> FInvoerenRoosterPerGroep;
