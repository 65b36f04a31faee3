#pragma once

#include "replacement.h"

#include "../lifecycle/frmRouteSelection.h"

class QCheckBox;
namespace platform { class ValueCombo; }

namespace baseroutes {

// "Routes vervangen": the running routes of the vehicle, driver or escort replaced; the marked
// ones get the replacement chosen under "Vervangen door:".
class TFRouteVervangen final : public TRouteSelection {
    Q_OBJECT
public:
    // `xsoort` 1 vehicle, 2 driver, 3 escort; the one replaced by its key and its number.
    TFRouteVervangen(platform::Db &db, int company, int xsoort, int replacedId, int vanuitkavri, QWidget *parent = nullptr);

    int xsoort = 1;
    int xwagen = 0, xchauffeur = 0, vanuitkavri = 0;
    platform::ValueCombo *DBLookupComboBox1Vervangen = nullptr;   // "Vervangen door:"
    QCheckBox *chkGroen = nullptr;

protected:
    RouteList currentList() const override;
    RouteSearch search() const override;
    void finish() override;

private:
    QHash<int, int> m_numbers;   // the candidates' numbers by key
};

} // namespace baseroutes

extern QPointer<baseroutes::TFRouteVervangen> FRouteVervangen;
