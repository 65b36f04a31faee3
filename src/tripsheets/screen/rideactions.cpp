#include "rideactions.h"

#include <shell/services.h>

#include <platform/prompts.h>

#include <QAction>

namespace tripsheets {

RideActions::RideActions(ScreenContext &screen, QObject *parent) : ActionGroup(screen, parent)
{
    actNieuweRit = action(QStringLiteral("Nieuwe rit"), [this] { NieuweRit(); }, QStringLiteral("Invoeren nieuwe rit"));
    actWijzigen = action(QStringLiteral("Wijzigen rit"), [this] { WijzigenRit(); }, QStringLiteral("Wijzigen ritopdracht"));
    actKopie = action(QStringLiteral("Kopieer"), [this] { KopieRetour(false); }, QStringLiteral("Kopie maken van de opdracht"));
    actRetour = action(QStringLiteral("Retour"), [this] { KopieRetour(true); }, QStringLiteral("Retouropdracht aanmaken van deze rit"));
    actVerwijderenRit = action(QStringLiteral("Verwijderen rit"), [this] { VerwijderenRit(); },
                               QStringLiteral("Verwijderen van deze ritopdracht"));
    actVerwijderenRit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actVerwijderenRit->setShortcutContext(Qt::WidgetShortcut);
    actMeterbedrag = action(QStringLiteral("Meterbedrag"), [this] { Meterbedrag(); }, QStringLiteral("Meterbedrag overnemen als ritbedrag"));
    actExtraKosten = action(QStringLiteral("Extra kosten"), [this] { ExtraKosten(); },
                            QStringLiteral("Extra kosten invoeren voor de ritopdracht"));
    actDistributie = action(QStringLiteral("Distributie facturatie - splitsen van facturatie"), [this] { DistributieFacturatie(); });
    actRitHeropenen = action(QStringLiteral("Rit heropenen voor mutatie"), [this] { RitHeropenenVoorMutatie(); });
    actVektis = action(QStringLiteral("Ontkoppelen Vektis declaratie"), [this] { OntkoppelenVektis(); });
    actRitAfsluiten = action(QStringLiteral("Rit afsluiten voor mutaties"), [this] { RitAfsluitenVoorMutaties(); });
    actHeraanbieden = action(QStringLiteral("Heraanbieden slottijden bij opdrachtgever"), [this] { Heraanbieden(); });
    actTransactiesRit = action(QStringLiteral("Transacties ritopdracht"), [this] { TransactiesRit(); });
    const struct { const char *caption; const char *question; int task; } achmeaItems[] = {
        {"Aanmaken van de ritopdracht", "Wenst u de ritopdracht aan te maken bij Achmea?", 2},
        {"Wijzigen van de ritopdracht", "Wenst u de ritopdracht te wijzigen bij Achmea?", 3},
        {"Verwijderen van de ritopdracht", "Wenst u de ritopdracht te verwijderen bij Achmea?", 4}};
    for (const auto &a : achmeaItems) {
        const QString question = QString::fromUtf8(a.question);
        const int task = a.task;
        achmea << action(QString::fromUtf8(a.caption), [this, task, question] { Achmea(task, question); });
    }
    actAfdrukkenRit = action(QStringLiteral("Afdrukken ritopdracht"), [this] { AfdrukkenRitopdracht(); },
                             QStringLiteral("Afdrukken van de ritbon"));
    actVpnAfboeken = action(QStringLiteral("Ritbedrag afboeken op VPN pas"), [this] { VpnAfboeken(); });
    actVpnZones = action(QStringLiteral("Aantal zones afboeken op VPN pas"), [this] { VpnZones(); });
    actVpnSaldo = action(QStringLiteral("VPN pas saldo opvragen"), [this] { VpnSaldo(); });
    portal << action(QStringLiteral("Uit de route halen verwijderen"), [this] { Portaalmarkering(true, false); })
           << action(QStringLiteral("Uit de route halen plaatsen"), [this] { Portaalmarkering(true, true); })
           << action(QStringLiteral("Vandaag niet meereizen verwijderen"), [this] { Portaalmarkering(false, false); })
           << action(QStringLiteral("Vandaag niet meereizen plaatsen"), [this] { Portaalmarkering(false, true); });
}

void RideActions::enableForSheet(const SheetEnabling &e) { actNieuweRit->setEnabled(e.sheetChosen && e.newRide); }

void RideActions::enableForRide(const RideEnabling &e)
{
    actWijzigen->setEnabled(e.change);
    actKopie->setEnabled(e.copy);
    actRetour->setEnabled(e.copy);
    actMeterbedrag->setEnabled(e.meterAmount);
    actVerwijderenRit->setEnabled(e.deleteRide);
    actExtraKosten->setEnabled(e.extraCosts);
    actRitHeropenen->setEnabled(e.reopenForChanges);
    actRitAfsluiten->setEnabled(e.closeForChanges);
    actVektis->setEnabled(e.vektis);
    actDistributie->setEnabled(e.distribution);
    actAfdrukkenRit->setEnabled(e.rideChosen);
    actVpnAfboeken->setEnabled(e.passAmount);
    actVpnZones->setEnabled(e.zones);
    for (QAction *a : achmea)
        a->setEnabled(e.achmea);
}

void RideActions::NieuweRit()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime start = s->check.lsn_aanvang;
    shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("Ritaanvraag"), widget(),
                      QVariantList{QStringLiteral("Nieuwe rit op ritstaat %1").arg(lsnId),
                                   QVariantMap{{QStringLiteral("pla_lsn"), lsnId},
                                               {QStringLiteral("pla_wagen"), s->lsn_wag_id},
                                               {QStringLiteral("pla_chauffeur"), s->lsn_chf_id},
                                               {QStringLiteral("pla_status"), QStringLiteral("V")},
                                               {QStringLiteral("pla_tijdstip_toewijzen"), now},
                                               {QStringLiteral("pla_tijdstip_bestemmen"), now},
                                               {QStringLiteral("pla_tijdstip_vrijmelden"), now},
                                               {QStringLiteral("pla_datum"), QDateTime(start.date(), QTime(0, 0))},
                                               {QStringLiteral("pla_tijdstip"), start}}});
    recomputeSheet(m_screen.db(), lsnId, m_screen.company());
    m_screen.refresh(lsnId);
}

void RideActions::WijzigenRit()
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("Ritaanvraag"), widget(), plaId);
    m_screen.refresh(lsnId, plaId);
}

void RideActions::KopieRetour(bool returnRide)
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r)
        return;
    if (!platform::askYesNo(widget(),
                            returnRide ? QStringLiteral("Wenst u retour aan te maken van rit?")
                                       : QStringLiteral("Wenst u een kopie aan te maken van de rit?"),
                            returnRide ? QStringLiteral("Retourrit aanmaken") : QStringLiteral("Kopie maken van de rit"), true))
        return;
    const int lsnId = s->lsn_id;
    const int copy = copyRideOnSheet(m_screen.actor(), lsnId, r->pla_id, returnRide);
    m_screen.refresh(lsnId, copy);
    // The new ride is the one opened to be changed: a return ride waits for a vehicle and is on
    // no sheet, so the list's current ride would be the ride it was made from.
    shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("Ritaanvraag"), widget(), copy);
    m_screen.refresh(lsnId, copy);
}

void RideActions::VerwijderenRit()
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    const int route = r->pla_route;
    QList<QPair<int, int>> routeRides;
    for (const ScreenRide &x : m_screen.rides())
        if (route > 0 && x.pla_route == route)
            routeRides.append({lsnId, x.pla_id});
    if (r->pla_distributie == 1) {
        deleteDistributionRide(m_screen.actor(), lsnId, plaId);
    } else {
        shell::openWindow(shell::WindowIds::VerwijderenRitopdracht, QStringLiteral("Verwijderen ritopdracht"), widget(), plaId);
        if (route > 0
            && platform::askYesNo(widget(), QStringLiteral("Wenst u de volledige route te verwijderen?"),
                                  QStringLiteral("Route verwijderen")))
            deleteRoute(m_screen.actor(), route, routeRides);
    }
    recomputeSheet(m_screen.db(), lsnId, m_screen.company());
    m_screen.refresh(lsnId);
}

void RideActions::Meterbedrag()
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r
        || !platform::askYesNo(widget(), QStringLiteral("Wenst u het meterbedrag over te nemen?"),
                               QStringLiteral("Overname ritbedrag")))
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    takeOverMeterAmount(m_screen.actor(), lsnId, plaId);
    m_screen.refresh(lsnId, plaId);
}

void RideActions::ExtraKosten()
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    shell::openWindow(shell::WindowIds::ExtraKosten, QStringLiteral("Extra kosten per ritopdracht"), widget(), plaId);
    m_screen.refresh(lsnId, plaId);
}

void RideActions::DistributieFacturatie()
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    shell::openWindow(shell::WindowIds::DistributieRitten, QStringLiteral("Overzicht facturatie distributie rit"), widget(),
                      QVariantList{plaId, r->pla_route, r->pla_reiziger, r->check.pla_minuten, r->check.pla_tarief_bedrijf,
                                   r->check.pla_km_sqr.toVariant(), r->check.pla_bedrag.toVariant()});
    m_screen.refresh(lsnId, plaId);
}

void RideActions::RitAfsluitenVoorMutaties()
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r
        || !platform::askYesNo(widget(),
                               QStringLiteral("Wenst u deze rit om te zetten naar afgehandeld? \r\n\r\nLet op:\r\n\r\n"
                                              "- kan gevolgen hebben voor eerdere definitieve facturen of declaraties"),
                               QStringLiteral("Omzetten ritopdracht"), true))
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    closeRideForChanges(m_screen.actor(), lsnId, plaId);
    m_screen.refresh(lsnId, plaId);
}

void RideActions::RitHeropenenVoorMutatie()
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r
        || !platform::askYesNo(widget(),
                               QStringLiteral("Wenst u deze rit om te zetten naar niet afgehandeld? \r\n\r\nLet op:\r\n\r\n"
                                              "- kan gevolgen hebben voor orderegels, definitieve faktuur of declaratie"),
                               QStringLiteral("Omzetten ritopdracht"), true))
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    reopenRideForChanges(m_screen.actor(), lsnId, plaId);
    m_screen.refresh(lsnId, plaId);
    if (const ScreenRide *now = m_screen.currentRide(); now && now->pla_id == plaId && now->check.pla_vektis > 0)
        OntkoppelenVektis();
}

void RideActions::OntkoppelenVektis()
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r || !platform::askYesNo(widget(), QStringLiteral("Wenst u de Vektis declaratie te ontkoppelen?")))
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    if (unlinkVektis(m_screen.actor(), lsnId, plaId))
        m_screen.refresh(lsnId, plaId);
}

void RideActions::Heraanbieden()
{
    const ScreenRide *r = m_screen.currentRide();
    if (!r)
        return;
    reofferSlotTimes(m_screen.actor(), r->pla_id);
    platform::information(widget(), QStringLiteral("Slottijden werden aangeboden bij opdrachtgever"), QStringLiteral("Communicatie"));
}

void RideActions::Achmea(int task, const QString &question)
{
    const ScreenRide *r = m_screen.currentRide();
    if (!r || r->check.pla_eigenaar != QLatin1String("018")
        || !platform::askYesNo(widget(), question, QStringLiteral("Achmea debiteur"), true))
        return;
    shell::openWindow(shell::WindowIds::AchmeaKoppeling, QStringLiteral("Achmea koppeling VAIS2 server"), widget(),
                      QVariantMap{{QStringLiteral("taak"), task}, {QStringLiteral("ritnummer"), r->pla_id}});
}

void RideActions::AfdrukkenRitopdracht()
{
    if (const ScreenRide *r = m_screen.currentRide())
        shell::openWindow(shell::WindowIds::AfdrukRitHistorie, QStringLiteral("Afdrukken ritopdracht"), widget(), r->pla_id);
}

void RideActions::VpnAfboeken()
{
    const ScreenRide *r = m_screen.currentRide();
    if (!r || !platform::askYesNo(widget(), QStringLiteral("Wenst u het ritbedrag via VPN pas af te boeken?"),
                                  QStringLiteral("VPN pas controle")))
        return;
    if (!bookRideOffPass(m_screen.actor(), r->pla_id))
        platform::information(widget(), QStringLiteral("Het ritbedrag werd niet afgeboekt: de reiziger heeft geen actieve VPN pas "
                                                       "of de rit werd al afgeboekt."),
                              QStringLiteral("VPN pas controle"));
}

void RideActions::VpnZones()
{
    const ScreenRide *r = m_screen.currentRide();
    if (!r || !platform::askYesNo(widget(), QStringLiteral("Wenst u de rit zones via VPN pas af te boeken?"),
                                  QStringLiteral("VPN pas controle")))
        return;
    if (!bookZonesOffPass(m_screen.actor(), r->pla_id))
        platform::information(widget(), QStringLiteral("De zones werden niet afgeboekt: de reiziger heeft geen actieve VPN pas, "
                                                       "de rit heeft geen zones of de zones werden al afgeboekt."),
                              QStringLiteral("VPN pas controle"));
}

void RideActions::VpnSaldo()
{
    const ScreenRide *r = m_screen.currentRide();
    if (!r || r->pla_reiziger <= 0)
        return;
    shell::openWindow(shell::WindowIds::VPNPasInfo, QStringLiteral("Overzicht VPN pasinformatie"), widget(),
                      QVariantList{r->pla_reiziger, r->pla_naam_reiziger});
}

void RideActions::Portaalmarkering(bool outOfRoute, bool mark)
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    if (outOfRoute)
        markOutOfRoute(m_screen.actor(), lsnId, plaId, mark);
    else
        markNotTravellingToday(m_screen.actor(), lsnId, plaId, mark);
    m_screen.refresh(lsnId, plaId);
}

void RideActions::TransactiesRit()
{
    const ScreenRide *r = m_screen.currentRide();
    if (!r)
        return;
    shell::session().handOver.TransactiesRit = r->pla_id;
    shell::openWindow(shell::WindowIds::TransactiesPerRit, QStringLiteral("Transacties per rit"), widget(), r->pla_id);
}

} // namespace tripsheets
