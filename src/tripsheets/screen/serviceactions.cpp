#include "serviceactions.h"

#include <tripsheets/frmRitstaatExtras.h>
#include <tripsheets/services.h>
#include <tripsheets/sheetextras.h>

#include <shell/services.h>

#include <platform/prompts.h>

#include <QAction>

namespace tripsheets {

ServiceActions::ServiceActions(ScreenContext &screen, QObject *parent) : ActionGroup(screen, parent)
{
    actNieuweRitstaat = action(QStringLiteral("Nieuwe ritstaat"), [this] { NieuweRitstaat(); },
                               QStringLiteral("Invoeren nieuwe ritstaat"));
    actEindeDienst = action(QStringLiteral("Einde dienst"), [this] { EindeDienst(false); },
                            QStringLiteral("Dienst van de chauffeur afsluiten"));
    actGeforceerd = action(QStringLiteral("Dienst geforceerd afsluiten"), [this] { EindeDienst(true); },
                           QStringLiteral("Dienst geforceerd afsluiten"));
    actOnline = action(QStringLiteral("Online status wijzigen"), [this] { OnlineStatus(); },
                        QStringLiteral("Omzetten van de online status van de ritstaat"));
    actVerwijderenRitstaat = action(QStringLiteral("Verwijderen van deze ritstaat"), [this] { VerwijderenRitstaat(); },
                                    QStringLiteral("Definitief verwijderen van de ritstaat en alle ritopdrachten"));
    // The sheet grid's delete key deletes the sheet whole, never the row alone.
    actVerwijderenRitstaat->setShortcut(QKeySequence::Delete);
    actVerwijderenRitstaat->setShortcutContext(Qt::WidgetShortcut);
    actPauzeStarten = action(QStringLiteral("Pauze starten"), [this] { PauzeStarten(); },
                             QStringLiteral("Chauffeur in pauze plaatsen"));
    actPauzeStoppen = action(QStringLiteral("Pauze stoppen"), [this] { PauzeStoppen(); },
                             QStringLiteral("Pauze stoppen van deze chauffeur"));
    actPauzeAanmaken = action(QStringLiteral("PAUZE AANMAKEN VAN DEZE RIT"), [this] { PauzeAanmaken(); },
                              QStringLiteral("Pauze aanmaken voor deze ritopdracht"));
    actRitVrijmelden = action(QStringLiteral("Ritopdracht vrij melden"), [this] { RitVrijmelden(); });
    actExtraActiviteiten = action(QStringLiteral("Extra activiteiten"), [this] { ExtraActiviteiten(); },
                                  QStringLiteral("Invoeren extra activiteiten"));
    actToelichtingen = action(QStringLiteral("Toelichtingen ritstaat"), [this] { Toelichtingen(); },
                              QStringLiteral("Toelichtingen ritstaat bewerken"));
    actTransactiesRitstaat = action(QStringLiteral("Transacties van de ritstaat"), [this] { TransactiesRitstaat(); },
                                    QStringLiteral("Overzicht transacties van deze ritstaat"));
}

void ServiceActions::enableForSheet(const SheetEnabling &e)
{
    actEindeDienst->setEnabled(e.endOrBreak);
    actPauzeStarten->setEnabled(e.endOrBreak);
    actPauzeStoppen->setEnabled(e.stopBreak);
    actGeforceerd->setEnabled(e.forceEnd);
    actRitVrijmelden->setEnabled(e.release);
    actVerwijderenRitstaat->setEnabled(e.closeSheet);
    for (QAction *a : {actOnline, actExtraActiviteiten, actToelichtingen, actTransactiesRitstaat})
        a->setEnabled(e.sheetChosen);
}

void ServiceActions::enableForRide(const RideEnabling &e) { actPauzeAanmaken->setEnabled(e.change); }

void ServiceActions::NieuweRitstaat()
{
    shell::HandOver &h = shell::session().handOver;
    h.VektisRitstaat = false;
    h.VektisRitstaatNummer = 0;
    // The screen may outlive a log-out: asks the log-in and a company first.
    if (!shell::host().passModuleGuards({.logIn = true, .company = true}))
        return;
    openNewOfficeSheet(widget());
    m_screen.Sluiten();
    m_screen.Openen();
}

void ServiceActions::EindeDienst(bool forced)
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    if (forced) {
        // The office hears of a ride that had just been given to the vehicle.
        if (const QString back = ridesBackToWaiting(forceEndService(m_screen.actor(), lsnId)); !back.isEmpty())
            platform::information(widget(), back, QStringLiteral("Dienst geforceerd afsluiten"));
    } else {
        if (!platform::askYesNo(widget(), QStringLiteral("Wenst u de dienst te stoppen?"), QStringLiteral("Controle diensttijden")))
            return;
        if (!endService(m_screen.db(), m_screen.company(), lsnId))
            throw SheetRefused(QStringLiteral("De dienst van ritstaat %1 kan niet gestopt worden: de wagen heeft een rit "
                                              "of pauze, of de dienst is al beëindigd.").arg(lsnId));
    }
    m_screen.refresh(lsnId);
}

void ServiceActions::OnlineStatus()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || !platform::askYesNo(widget(), QStringLiteral("Wenst u de online status te wijzigen van deze ritstaat?"),
                                  QStringLiteral("Online beschikbaarheid")))
        return;
    const int lsnId = s->lsn_id;
    toggleOnline(m_screen.actor(), lsnId);
    m_screen.refresh(lsnId);
}

void ServiceActions::VerwijderenRitstaat()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    platform::MessageRequest q{platform::MessageKind::Warning, QStringLiteral("Verwijderen ritstaat"),
                               QStringLiteral("Definitief deze ritstaat, tijdsverantwoording en alle ritten verwijderen?"),
                               platform::Button::Yes | platform::Button::No, platform::Button::No, {}};
    if (platform::showMessage(widget(), q) != platform::Button::Yes)
        return;
    const int lsnId = s->lsn_id;
    // The delete itself refuses any sheet that is not ended (any more).
    deleteTripSheet(m_screen.actor(), lsnId);
    shell::session().sheetChanged(lsnId);
    m_screen.Sluiten();
    m_screen.Openen();
}

void ServiceActions::PauzeStarten()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || !platform::askYesNo(widget(), QStringLiteral("Wenst u de pauze te starten?"), QStringLiteral("Controle diensttijden")))
        return;
    const int lsnId = s->lsn_id;
    if (!startBreak(m_screen.db(), m_screen.company(), lsnId))
        throw SheetRefused(QStringLiteral("De pauze kan niet gestart worden: de wagen van ritstaat %1 is niet vrij of de "
                                          "dienst loopt niet meer.").arg(lsnId));
    m_screen.refresh(lsnId);
}

void ServiceActions::PauzeStoppen()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || !platform::askYesNo(widget(), QStringLiteral("Wenst u de pauze te stoppen?"), QStringLiteral("Controle diensttijden")))
        return;
    const int lsnId = s->lsn_id;
    if (!stopBreak(m_screen.db(), m_screen.company(), lsnId))
        throw SheetRefused(QStringLiteral("Ritstaat %1 heeft geen lopende pauze meer.").arg(lsnId));
    m_screen.refresh(lsnId);
}

void ServiceActions::PauzeAanmaken()
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    makeRideBreak(m_screen.actor(), lsnId, plaId);
    m_screen.refresh(lsnId, plaId);
}

void ServiceActions::RitVrijmelden()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || !platform::askYesNo(widget(), QStringLiteral("Wenst u de rit vrij te melden?"), QStringLiteral("Controle ritstatus")))
        return;
    const int lsnId = s->lsn_id;
    releaseVehicleRide(m_screen.actor(), lsnId);
    shell::session().ridesChanged(0);
    m_screen.refresh(lsnId);
}

void ServiceActions::ExtraActiviteiten()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    FExtraActiviteiten = new TFExtraActiviteiten(m_screen.db(), m_screen.company(), lsnId, s->lsn_tijd_stempel,
                                                 s->check.lsn_aanvang, widget());
    FExtraActiviteiten->exec();
    delete FExtraActiviteiten.data();
    m_screen.refresh(lsnId);
}

void ServiceActions::Toelichtingen()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || s->lsn_id <= 0)
        return;
    const int lsnId = s->lsn_id;
    {
        TFRitstaatToelichtingen form(m_screen.db(), m_screen.company(), lsnId, widget());
        form.exec();
    }
    m_screen.refresh(lsnId);
}

void ServiceActions::TransactiesRitstaat()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    shell::session().handOver.TransactiesRitstaat = s->lsn_id;
    TFTransactiesPerRitstaat form(m_screen.db(), m_screen.company(), s->lsn_id, widget());
    form.exec();
}

} // namespace tripsheets
