#include "closingactions.h"

#include <shell/services.h>

#include <platform/prompts.h>

#include <QAction>
#include <QLabel>
#include <QLocale>

namespace tripsheets {

namespace {

const QString kPreparing = QStringLiteral("VOORBEREIDING RITSTATEN AFSLUITEN");

// The panel tells each step of a close as it starts, painted at once.
CloseProgress showOn(QLabel *panel)
{
    return [panel](CloseStep step) {
        panel->setText(step == CloseStep::Totals    ? QStringLiteral("RITSTATEN SALDI CONTROLEREN")
                       : step == CloseStep::Closing ? QStringLiteral("RITSTATEN AAN HET AFSLUITEN")
                                                    : QStringLiteral("BERICHTREGELS CONTROLEREN"));
        panel->repaint();
    };
}

} // namespace

struct ClosingActions::Banner {
    QLabel *label;
    explicit Banner(QLabel *l) : label(l) { label->setVisible(true); }
    ~Banner()
    {
        label->setVisible(false);
        label->setText(kPreparing);
    }
};

ClosingActions::ClosingActions(ScreenContext &screen, QWidget *parent) : ActionGroup(screen, parent)
{
    actMaakdefinitief = action(QStringLiteral("Ritstaat definitief maken"), [this] { Maakdefinitief(); });
    actSelectiedefinitief = action(QStringLiteral("Selectie definitief maken"), [this] { Selectiedefinitiefmaken(); });
    actHeropenen = action(QStringLiteral("Heropenen"), [this] { Heropenen(); },
                          QStringLiteral("Heropenen van een afgesloten ritstaat"));
    actZorg = action(QStringLiteral("Zorg afstempelen"), [this] { Afstempelen(Stamp::Care); });
    actValys = action(QStringLiteral("Valys afstempelen"), [this] { Afstempelen(Stamp::Valys); });
    actKosten = action(QStringLiteral("Kosten afstempelen"), [this] { Afstempelen(Stamp::Costs); });
    actContant = action(QStringLiteral("Contant afstempelen"), [this] { Afstempelen(Stamp::Cash); });
    actMeterHuidige = action(QStringLiteral("Meterbedragen overnemen (taxameter) voor huidige ritstaat"),
                             [this] { Meterbedragenovernemen(false); });
    actMeterSelectie = action(QStringLiteral("Meterbedragen overnemen (taxameter) voor de huidige selectie"),
                              [this] { Meterbedragenovernemen(true); });
    AanHetSluiten = new QLabel(kPreparing, parent);
    AanHetSluiten->setStyleSheet(QStringLiteral("background: green; color: yellow; font-weight: bold; padding: 4px"));
    AanHetSluiten->setVisible(false);
}

void ClosingActions::enableForSheet(const SheetEnabling &e)
{
    for (QAction *a : {actMaakdefinitief, actSelectiedefinitief, actMeterHuidige, actContant})
        a->setEnabled(e.closeSheet);
    actZorg->setEnabled(e.care);
    actKosten->setEnabled(e.costs);
    actValys->setEnabled(e.valys);
    actHeropenen->setEnabled(e.reopen);
}

void ClosingActions::Maakdefinitief()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || !platform::askYesNo(widget(), QStringLiteral("Wenst u de ritstaat af te sluiten?"), QStringLiteral("Bevestiging"), true))
        return;
    const int lsnId = s->lsn_id;
    Banner banner(AanHetSluiten);
    const SheetToClose sheet = sheetToClose(m_screen.db(), m_screen.company(), lsnId);
    if (!sheet.lsn_bedrag_verschil_kosten.isZero()
        && !platform::askYesNo(widget(),
                               QStringLiteral("Kasverschil waargenomen in de afdracht van de chauffeur, doorgaan met "
                                              "definitief afsluiten?"),
                               QStringLiteral("Controle kasgegevens")))
        return;
    bool odometer = false;
    if (shell::session().settings().isOn(QStringLiteral("KilometersBijwerken")))
        odometer = platform::askYesNo(widget(), QStringLiteral("Wenst u de kilometerstand bij te werken bij de wagen?"),
                                      QStringLiteral("Bijwerken kilometerstand"), true);
    closeTripSheet(m_screen.actor(), lsnId, odometer, showOn(AanHetSluiten));
    m_screen.refresh(lsnId);
    // The credit note of a driver paid a percentage of his sheets.
    const SheetToClose closed = sheetToClose(m_screen.db(), m_screen.company(), lsnId);
    if (closed.chf_ritstaat_perc == 1
        && platform::askYesNo(widget(),
                              QStringLiteral("Wenst u een %1 % creditnota aan te maken?")
                                  .arg(closed.chf_percentage.toString(2, QLocale().decimalPoint().at(0))),
                              QStringLiteral("Bevestiging"), true))
        shell::openWindow(shell::WindowIds::CreditnotaRitstaat, QStringLiteral("Orders en facturatie (creditnota's)"), widget(),
                          QVariantList{closed.lsn_id, closed.chf_crediteur, closed.lsn_omschrijving,
                                       closed.creditLinePrice().toVariant(), closed.opd_naam, closed.chf_straat,
                                       closed.chf_huisnummer, closed.chf_postcode, closed.chf_stad});
}

void ClosingActions::Selectiedefinitiefmaken()
{
    if (!platform::askYesNo(widget(), QStringLiteral("Wenst u de selectie ritstaten af te sluiten?"), QStringLiteral("Bevestiging"),
                            true))
        return;
    const QList<int> ids = m_screen.listedSheets();
    Banner banner(AanHetSluiten);
    const bool odometer = shell::session().settings().isOn(QStringLiteral("KilometersBijwerken"));
    // Each sheet is closed on its own; one closed or reopened elsewhere meanwhile is passed over.
    m_screen.withProgress(ids, true, [&](int id) {
        closeTripSheets(m_screen.actor(), {id}, odometer, {}, showOn(AanHetSluiten));
        return true;
    });
    m_screen.Sluiten();
    m_screen.Openen();
}

void ClosingActions::Heropenen()
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || !platform::askYesNo(widget(), QStringLiteral("Wenst u deze ritstaat te heropenen?"),
                                  QStringLiteral("Heropenen van een ritstaat")))
        return;
    const int lsnId = s->lsn_id;
    reopenTripSheet(m_screen.actor(), lsnId);
    m_screen.refresh(lsnId);
}

void ClosingActions::Afstempelen(Stamp stamp)
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s || s->lsn_id <= 0)
        return;
    const QString question = stamp == Stamp::Care    ? QStringLiteral("Wenst u de zorgritten goed te keuren op de ritstaat?")
                             : stamp == Stamp::Valys ? QStringLiteral("Wenst u Valys goed te keuren op de ritstaat?")
                             : stamp == Stamp::Costs ? QStringLiteral("Wenst u de kosten goed te keuren op de ritstaat?")
                                                     : QStringLiteral("Wenst u het contantwerk af te sluiten?");
    if (!platform::askYesNo(widget(), question, QStringLiteral("Bevestiging"), true))
        return;
    const int lsnId = s->lsn_id;
    stampSheet(m_screen.actor(), lsnId, stamp);
    m_screen.refresh(lsnId);
}

void ClosingActions::Meterbedragenovernemen(bool all)
{
    const ScreenSheet *s = m_screen.currentSheet();
    if (!s && !all)
        return;
    const QString question = all ? QStringLiteral("Meterbedragen overnemen als bedrag voor huidige selectie ritstaten?")
                                 : QStringLiteral("Wenst u de meterbedragen over te nemen als ritbedrag op deze ritstaat?");
    if (!platform::askYesNo(widget(), question, QStringLiteral("Overname meterbedragen")))
        return;
    const QList<int> ids = all ? m_screen.listedSheets() : QList<int>{s->lsn_id};
    m_screen.withProgress(ids, true, [&](int id) {
        takeOverMeterAmounts(m_screen.actor(), id);
        return true;
    });
    if (!ids.isEmpty())
        m_screen.refresh(ids.last());
}

} // namespace tripsheets
