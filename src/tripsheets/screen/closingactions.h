#pragma once

// Closing, reopening, stamping and taking over meter amounts of the screen's sheets.
#include "screencontext.h"

class QLabel;

namespace tripsheets {

class ClosingActions final : public ActionGroup {
    Q_OBJECT
public:
    ClosingActions(ScreenContext &screen, QWidget *parent);

    void Maakdefinitief();
    void Selectiedefinitiefmaken();
    void Heropenen();
    void Afstempelen(Stamp stamp);
    void Meterbedragenovernemen(bool selection);

    void enableForSheet(const SheetEnabling &e) override;

    QAction *actMaakdefinitief, *actSelectiedefinitief, *actHeropenen;
    QAction *actZorg, *actValys, *actKosten, *actContant;
    QAction *actMeterHuidige, *actMeterSelectie;
    // The banner shown while sheets are being closed; the screen places it.
    QLabel *AanHetSluiten;

private:
    // Shows the banner while it lives.
    struct Banner;
};

} // namespace tripsheets
