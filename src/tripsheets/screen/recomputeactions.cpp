#include "recomputeactions.h"

#include <tripsheets/distribution.h>
#include <tripsheets/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QAction>

namespace tripsheets {

RecomputeActions::RecomputeActions(ScreenContext &screen, QObject *parent) : ActionGroup(screen, parent)
{
    actHerberekenen = action(QStringLiteral("Herberekenen"), [this] { Herberekenen(); }, QStringLiteral("Herberekenen ritstaat"));
    actHerberekenRitstaten = action(QStringLiteral("Herberekenen van de ritstaten"), [this] { HerberekenRitstaten(); },
                                    QStringLiteral("Herberekenen ritstaten voor de betreffende selectie"));
    actAlleAfstanden = action(QStringLiteral("Herberekenen van alle afstanden"), [this] { HerberekenAfstand(true); },
                              QStringLiteral("Herberekenen alle afstanden"));
    actAfstand = action(QStringLiteral("Herbereken de afstand"), [this] { HerberekenAfstand(false); });
    actMateriaalritten = action(QStringLiteral("Materiaalritten aanmaken voor huidige ritstaat"), [this] { Materiaalritten(false); });
    actMateriaalrittenSelectie =
        action(QStringLiteral("Materiaalritten aanmaken voor de huidige selectie"), [this] { Materiaalritten(true); });
    actMatNaar = action(QStringLiteral("Materiaalrit naar ophaaladres"), [this] { MateriaalritHandmatig(true); });
    actMatVanuit = action(QStringLiteral("Materiaalrit vanuit bestemming"), [this] { MateriaalritHandmatig(false); });
    actTijdsvensters = action(QStringLiteral("Tijdsvensters ritstaat bijwerken"), [this] { Tijdsvensters(); },
                              QStringLiteral("Ritstaat samenvatting tijdsvensters"));
    actRealiteit = action(QStringLiteral("Realiteitsvelden koppeling aanpassen"), [this] { Realiteitsvelden(); },
                          QStringLiteral("Onderhoud realiteitsvelden van de ritstaat"));
    actTrajectTonen = action(QStringLiteral("TRAJECT TONEN VOOR DEZE RIT"), [this] { TrajectTonen(); },
                             QStringLiteral("Traject tonen voor deze opdracht"));
}

void RecomputeActions::enableForSheet(const SheetEnabling &e)
{
    for (QAction *a : {actAlleAfstanden, actTijdsvensters, actRealiteit})
        a->setEnabled(e.closeSheet);
    for (QAction *a : {actHerberekenen, actMateriaalritten})
        a->setEnabled(e.sheetChosen);
}

void RecomputeActions::enableForRide(const RideEnabling &e)
{
    actMatNaar->setEnabled(e.material);
    actMatVanuit->setEnabled(e.material);
    actTrajectTonen->setEnabled(e.rideChosen);
    // A ride's distance is recomputed while the ride is still open for changes.
    actAfstand->setEnabled(e.change);
}

void RecomputeActions::Herberekenen()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    recomputeSheet(m_screen.db(), lsnId, m_screen.company());
    m_screen.refresh(lsnId);
}

void RecomputeActions::HerberekenRitstaten()
{
    if (!platform::askYesNo(widget(), QStringLiteral("Alle ritstaten herberekenen?"), QStringLiteral("Ritstaatverwerking")))
        return;
    const int keep = m_screen.currentSheet() ? m_screen.currentSheet()->lsn_id : 0;
    const QList<int> ids = m_screen.listedSheets();
    m_screen.withProgress(ids, true, [&](int id) {
        recomputeSheet(m_screen.db(), id, m_screen.company());
        return true;
    });
    m_screen.refresh(keep);
}

void RecomputeActions::HerberekenAfstand(bool all)
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id, current = m_screen.currentRide() ? m_screen.currentRide()->pla_id : 0;
    QList<int> rides;
    if (all) {
        for (const ScreenRide &r : m_screen.rides())
            rides.append(r.pla_id);
    } else if (current) {
        rides.append(current);
    }
    m_screen.withProgress(rides, all, [&](int ride) {
        recalcRideDistance(m_screen.actor(), lsnId, ride, programGapDistance);
        return true;
    });
    m_screen.refresh(lsnId, current);
}

void RecomputeActions::Materiaalritten(bool all)
{
    const ScreenSheet *s = m_screen.currentSheet();
    if ((!all && !s)
        || !platform::askYesNo(widget(),
                               all ? QStringLiteral("Wenst u alle materiaalritten aan te maken?")
                                   : QStringLiteral("Wenst u de materiaalrit aan te maken?"),
                               QStringLiteral("Aanvullen gegevens")))
        return;
    const QList<int> ids = all ? m_screen.listedSheets() : QList<int>{s->lsn_id};
    const int keep = s ? s->lsn_id : 0;
    m_screen.withProgress(ids, all, [&](int id) {
        makeMaterialRides(m_screen.actor(), id, programGapDistance);
        return true;
    });
    m_screen.refresh(keep);
}

void RecomputeActions::MateriaalritHandmatig(bool toPickup)
{
    const ScreenSheet *s = m_screen.currentSheet();
    const ScreenRide *r = m_screen.currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id;
    QSqlQuery q = m_screen.db().exec(QStringLiteral(
        "select pla_datumtijd, pla_reiziger, pla_naam_reiziger, pla_tarief_bedrijf, pla_soortrit, pla_soortwagen,"
        " pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land,"
        " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land"
        " from planning where pla_id = :p and pla_bdr_id = :c"),
        {{QStringLiteral(":p"), r->pla_id}, {QStringLiteral(":c"), m_screen.company()}});
    if (!q.next())
        return;
    const QDateTime at = q.value(0).toDateTime();
    QVariantMap v{{QStringLiteral("pla_lsn"), lsnId}, {QStringLiteral("pla_wagen"), s->lsn_wag_id},
                  {QStringLiteral("pla_chauffeur"), s->lsn_chf_id}, {QStringLiteral("pla_status"), QStringLiteral("M")},
                  {QStringLiteral("pla_filter"), toPickup ? QStringLiteral(">") : QStringLiteral("<")},
                  {QStringLiteral("pla_tijdstip_toewijzen"), at}, {QStringLiteral("pla_tijdstip_bestemmen"), at},
                  {QStringLiteral("pla_tijdstip_vrijmelden"), at}, {QStringLiteral("pla_datum"), QDateTime(at.date(), QTime(0, 0))},
                  {QStringLiteral("pla_tijdstip"), at}, {QStringLiteral("pla_tijdstip_locatie"), at},
                  {QStringLiteral("pla_reiziger"), q.value(1)}, {QStringLiteral("pla_naam_reiziger"), q.value(2)},
                  {QStringLiteral("pla_tarief_bedrijf"), q.value(3)}, {QStringLiteral("pla_soortrit"), q.value(4)},
                  {QStringLiteral("pla_soortwagen"), q.value(5)}, {QStringLiteral("pla_opmerking"), QStringLiteral("Materiaalrit")},
                  {QStringLiteral("pla_lopers"), 0}, {QStringLiteral("pla_rollers"), 0}, {QStringLiteral("pla_rolstoel"), 0},
                  {QStringLiteral("pla_rc"), 1}};
    static const char *const oph[] = {"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophpostcode", "pla_ophstad",
                                      "pla_oph_land"};
    static const char *const best[] = {"pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_bestpostcode",
                                       "pla_beststad", "pla_best_land"};
    for (int i = 0; i < 6; ++i) {
        if (toPickup)
            v.insert(QLatin1String(best[i]), q.value(6 + i));   // to the current ride's pickup
        else
            v.insert(QLatin1String(oph[i]), q.value(12 + i));   // from the current ride's destination
    }
    shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("Ritaanvraag"), widget(),
                      QVariantList{QStringLiteral("Ritaanvraag"), v});
    recomputeSheet(m_screen.db(), lsnId, m_screen.company());
    m_screen.refresh(lsnId);
}

void RecomputeActions::Tijdsvensters()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id, plaId = m_screen.currentRide() ? m_screen.currentRide()->pla_id : 0;
    const int wag = s->lsn_wag_id, chf = s->lsn_chf_id;
    // The ride-times editor lists the sheet's driven and no-show rides and answers 1 when the
    // user saved changes.
    if (shell::openWindow(shell::WindowIds::RitstatenSheet, QStringLiteral("Aanpassen ritgegevens en tijdsverantwoording"),
                          widget(), QVariantList{lsnId, QStringLiteral("VL")})
            .toInt()
        != 1)
        return;
    shell::LogTransactie(m_screen.db(), shell::session().userId(), lsnId, plaId, wag, chf, 24, QStringLiteral("Tijdstippen"));
    recomputeSheet(m_screen.db(), lsnId, m_screen.company());
    m_screen.refresh(lsnId, plaId);
}

void RecomputeActions::Realiteitsvelden()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id, plaId = m_screen.currentRide() ? m_screen.currentRide()->pla_id : 0;
    const int wag = s->lsn_wag_id, chf = s->lsn_chf_id;
    // The reality-fields form answers true when it was shown.
    if (!shell::openWindow(shell::WindowIds::Realiteit, QStringLiteral("Aanpassen realiteitsvelden"), widget(), lsnId).toBool())
        return;
    shell::LogTransactie(m_screen.db(), shell::session().userId(), lsnId, plaId, wag, chf, 24, QStringLiteral("Externe realiteit"));
    recomputeSheet(m_screen.db(), lsnId, m_screen.company());
    m_screen.refresh(lsnId, plaId);
}

void RecomputeActions::TrajectTonen()
{
    const ScreenRide *r = m_screen.currentRide();
    if (!r || !shell::session().Zorvan.Online)
        return;
    QSqlQuery q = m_screen.db().exec(QStringLiteral("select pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad, pla_oph_land,"
                                                    " pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad, pla_best_land"
                                                    " from planning where pla_id = :p and pla_bdr_id = :c"),
                                     {{QStringLiteral(":p"), r->pla_id}, {QStringLiteral(":c"), m_screen.company()}});
    if (!q.next())
        return;
    auto v = [&](int i) { return q.value(i).toString(); };
    shell::openWindow(shell::WindowIds::RouteOverzicht, QStringLiteral("Overzicht route"), widget(),
                      QVariantList{v(0) + QLatin1Char(' ') + v(1), v(2), v(3), v(4), v(5) + QLatin1Char(' ') + v(6), v(7),
                                   v(8), v(9), false, QString()});
}

} // namespace tripsheets
