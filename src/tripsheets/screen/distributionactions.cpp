#include "distributionactions.h"

#include <tripsheets/distribution.h>

#include <platform/prompts.h>

#include <QAction>

namespace tripsheets {

DistributionActions::DistributionActions(ScreenContext &screen, QObject *parent) : ActionGroup(screen, parent)
{
    actReistijd = action(QStringLiteral("Distributie ritten aanmaken en tijdblokken vullen met reistijd"),
                         [this] { DistributieAanmaken(Travel); });
    actWachttijd = action(QStringLiteral("Distributie ritten aanmaken en wachttijden vullen"),
                          [this] { DistributieAanmaken(Waiting); });
    actBeide = action(QStringLiteral("Distributie ritten aanmaken met reistijd en wachttijden"),
                      [this] { DistributieAanmaken(Both); });
    actVerwijderen = action(QStringLiteral("Verwijderen alle aangemaakte distributieritten"), [this] { DistributieVerwijderen(); });
    actSelectie = action(QStringLiteral("Distributie ritten aanmaken voor huidige selectie"), [this] { DistributieSelectie(); });
}

void DistributionActions::enableForSheet(const SheetEnabling &e)
{
    for (QAction *a : {actReistijd, actWachttijd, actBeide, actVerwijderen})
        a->setEnabled(e.closeSheet);
}

void DistributionActions::DistributieAanmaken(int kinds)
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || s->lsn_status != kServiceEnded)
        return;
    const int lsnId = s->lsn_id;
    const int plaId = m_screen.currentRide() ? m_screen.currentRide()->pla_id : 0;
    if (kinds & Travel) {
        if (platform::askYesNo(widget(), QStringLiteral("Wenst u afstand distributie ritten aan te maken voor deze ritstaat?"),
                                  QStringLiteral("Distributie ritten"), true))
            makeDistributionRides(m_screen.actor(), lsnId, GapKind::Travel, programGapDistance);
    }
    if (kinds & Waiting) {
        if (platform::askYesNo(widget(), QStringLiteral("Wenst u distributie ritten aan te maken voor deze ritstaat?"),
                                  QStringLiteral("Distributie ritten"), true))
            makeDistributionRides(m_screen.actor(), lsnId, GapKind::Waiting);
    }
    m_screen.refresh(lsnId, plaId);
}

void DistributionActions::DistributieSelectie()
{
    if (!platform::askYesNo(widget(), QStringLiteral("Wenst u alle distributie ritten aan te maken voor deze ritstaten?"),
                            QStringLiteral("Distributie ritten"), true))
        return;
    QList<int> ended;
    for (const ScreenSheet &x : m_screen.sheets())
        if (x.lsn_status == kServiceEnded)
            ended.append(x.lsn_id);
    m_screen.withProgress(ended, true, [&](int id) {
        makeDistributionRides(m_screen.actor(), id, GapKind::Travel, programGapDistance);
        makeDistributionRides(m_screen.actor(), id, GapKind::Waiting);
        return true;
    });
    m_screen.Sluiten();
    m_screen.Openen();
}

void DistributionActions::DistributieVerwijderen()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || !platform::askYesNo(widget(), QStringLiteral("Alle distributieritten verwijderen op deze ritstaat?"),
                                  QStringLiteral("Distributie ritten"), true))
        return;
    const int lsnId = s->lsn_id, plaId = m_screen.currentRide() ? m_screen.currentRide()->pla_id : 0;
    removeDistributionRides(m_screen.actor(), lsnId);
    m_screen.refresh(lsnId, plaId);
}

} // namespace tripsheets
