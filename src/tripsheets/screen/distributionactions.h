#pragma once

// The distribution rides of the screen's sheets: made for the current sheet or the whole
// selection (travel time, waiting time or both), and removed.
#include "screencontext.h"

namespace tripsheets {

class DistributionActions final : public ActionGroup {
    Q_OBJECT
public:
    DistributionActions(ScreenContext &screen, QObject *parent);

    enum Kinds { Travel = 1, Waiting = 2, Both = 3 };
    void DistributieAanmaken(int kinds);
    void DistributieSelectie();
    void DistributieVerwijderen();

    void enableForSheet(const SheetEnabling &e) override;

    QAction *actReistijd, *actWachttijd, *actBeide, *actVerwijderen, *actSelectie;
};

} // namespace tripsheets
