#include "moveactions.h"

#include <tripsheets/services.h>

#include <shell/services.h>

#include <platform/prompts.h>

#include <QAction>

namespace tripsheets {

MoveActions::MoveActions(ScreenContext &screen, QObject *parent) : ActionGroup(screen, parent)
{
    actRitVerplaatsen = action(QStringLiteral("Rit verplaatsen op andere ritstaat"), [this] { RitVerplaatsen(What::Ride); });
    actRouteVerplaatsen =
        action(QStringLiteral("Route verplaatsen naar andere ritstaat"), [this] { RitVerplaatsen(What::Route); });
    actAlleRitten = action(QStringLiteral("Alle ritten verplaatsen op andere ritstaat"), [this] { RitVerplaatsen(What::AllRides); });
    actWagen = action(QStringLiteral("Ritstaat omzetten naar andere wagen"), [this] { OmzettenWagen(); },
                      QStringLiteral("De ritstaat omzetten naar een andere wagen"));
    actChauffeur = action(QStringLiteral("Ritstaat omzetten naar andere chauffeur"), [this] { OmzettenChauffeur(); },
                          QStringLiteral("De ritstaat omzetten naar een andere chauffeur"));
}

void MoveActions::enableForSheet(const SheetEnabling &e)
{
    actWagen->setEnabled(e.closeSheet);
    actChauffeur->setEnabled(e.closeSheet);
    actAlleRitten->setEnabled(e.sheetChosen);
}

void MoveActions::enableForRide(const RideEnabling &e)
{
    actRitVerplaatsen->setEnabled(e.moveRide);
    actRouteVerplaatsen->setEnabled(e.moveRoute);
}

MoveTarget MoveActions::chooseTarget(const QString &caption)
{
    shell::HandOver &h = shell::session().handOver;
    h.OpenstaandeRitstaat = h.OpenstaandeRitstaatWagen = h.OpenstaandeRitstaatChauffeur = 0;
    chooseOpenSheet(widget(), caption);
    return {h.OpenstaandeRitstaat, h.OpenstaandeRitstaatWagen, h.OpenstaandeRitstaatChauffeur};
}

void MoveActions::RitVerplaatsen(What what)
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || (what != What::AllRides && !r))
        return;
    const int lsnId = s->lsn_id, plaId = r ? r->pla_id : 0;
    const MoveTarget target =
        chooseTarget(what == What::AllRides ? QStringLiteral("Alle ritten verplaatsen naar andere ritstaat") : QString());
    if (target.lsn_id <= 0)
        return;
    if (what == What::Ride)
        moveRide(m_screen.actor(), lsnId, plaId, target);
    else if (what == What::Route)
        moveRoute(m_screen.actor(), lsnId, plaId, target);
    else
        moveAllRides(m_screen.actor(), lsnId, target);
    shell::session().sheetChanged(target.lsn_id);
    m_screen.refresh(lsnId);
}

void MoveActions::OmzettenWagen()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    const auto chosen = pickRow(widget(), m_screen.db(), m_screen.company(),
                             QStringLiteral("select wag_id, cast(wag_kavri as varchar(10)) || ' ' || coalesce(wag_omschrijving, '')"
                                            " || ' ' || coalesce(wag_kenteken, '') from wagens where wag_bdr_id = :c"
                                            " and wag_actief = 1 order by wag_kavri"),
                             QStringLiteral("Zoeken wagen"), QStringLiteral("Voer het wagennummer in"));
    if (!chosen)
        return;
    const QString number = chosen->second.section(QLatin1Char(' '), 0, 0);
    if (!platform::askYesNo(widget(), QStringLiteral("Wenst u de ritstaat om te zetten naar wagen %1 ?").arg(number),
                            QStringLiteral("Omzetten van een ritstaat")))
        return;
    changeSheetVehicle(m_screen.actor(), lsnId, chosen->first);
    m_screen.refresh(lsnId);
}

void MoveActions::OmzettenChauffeur()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    const auto chosen = pickRow(widget(), m_screen.db(), m_screen.company(),
                             QStringLiteral("select chf_id, upper(coalesce(chf_zoeknaam, '')) from chauffeurs"
                                            " where chf_bdr_id = :c and chf_actief = 1 order by chf_zoeknaam"),
                             QStringLiteral("Zoeken chauffeur"), QStringLiteral("Voer de naam van de chauffeur in"));
    if (!chosen)
        return;
    if (!platform::askYesNo(widget(), QStringLiteral("Wenst u de ritstaat om te zetten naar %1 ?").arg(chosen->second),
                            QStringLiteral("Omzetten van een ritstaat")))
        return;
    changeSheetDriver(m_screen.actor(), lsnId, chosen->first);
    m_screen.refresh(lsnId);
}

void MoveActions::dropRide(int plaId, int sourceLsn, int targetRow)
{
    if (plaId <= 0 || targetRow < 0 || targetRow >= m_screen.sheets().size())
        return;
    const ScreenSheet target = m_screen.sheets()[targetRow];
    if (target.lsn_status != kServiceEnded || target.lsn_id == sourceLsn)
        return;
    if (!platform::askYesNo(widget(), QStringLiteral("Ritnummer %1 verplaatsen naar ritstaat %2").arg(plaId).arg(target.lsn_id),
                            QStringLiteral("Verplaatsen ritopdracht"), true))
        return;
    moveRide(m_screen.actor(), sourceLsn, plaId, {target.lsn_id, target.lsn_wag_id, target.lsn_chf_id});
    shell::session().sheetChanged(target.lsn_id);
    m_screen.refresh(sourceLsn);
}

} // namespace tripsheets
