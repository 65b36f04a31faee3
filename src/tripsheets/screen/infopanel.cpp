#include "infopanel.h"

#include "sheetdetail.h"

#include <tripsheets/tripsheet.h>

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tripsheets {

namespace {

using Rows = QList<QPair<QString, QString>>;
using platform::Decimal;

QString moment(const QDateTime &m) { return m.isValid() ? m.toString(QStringLiteral("dd-MM-yyyy hh:mm")) : QString(); }
// A time on the zero date: hours and minutes worked.
QString clock(const QDateTime &m) { return m.isValid() ? m.toString(QStringLiteral("hh:mm")) : QString(); }
QString number(int v) { return QString::number(v); }

Rows coverageRows(const Coverage &c, bool withRud)
{
    Rows rows{{QStringLiteral("Omzet"), moneyText(c.omzet)}};
    if (withRud)
        rows << QPair{QStringLiteral("Chauffeur (RUD)"), moneyText(c.chf)} << QPair{QStringLiteral("Wagen (RUD)"), moneyText(c.wgn)}
             << QPair{QStringLiteral("Dekking (RUD)"), moneyText(c.dekking)}
             << QPair{QStringLiteral("Dekking % (RUD)"), moneyText(c.dekkingPerc)};
    rows << QPair{QStringLiteral("Chauffeur"), moneyText(withRud ? c.chfT : c.chf)}
         << QPair{QStringLiteral("Wagen"), moneyText(withRud ? c.wgnT : c.wgn)}
         << QPair{QStringLiteral("Dekking"), moneyText(withRud ? c.dekkingT : c.dekking)}
         << QPair{QStringLiteral("Dekking %"), moneyText(withRud ? c.dekkingPercT : c.dekkingPerc)};
    return rows;
}

QString coordinates(Decimal latitude, Decimal longitude)
{
    return decimalText(latitude) + QStringLiteral(" / ") + decimalText(longitude);
}

} // namespace

SheetInfoPanel::SheetInfoPanel(ScreenContext &screen, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PeriodeAfgesloten = new QLabel(QStringLiteral("PERIODE AFGESLOTEN"), this);
    PeriodeAfgesloten->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    PeriodeAfgesloten->setVisible(false);
    layout->addWidget(PeriodeAfgesloten);
    SheetTabs = new QTabWidget(this);
    RideTabs = new QTabWidget(this);
    for (QTabWidget *t : {SheetTabs, RideTabs}) {
        t->setUsesScrollButtons(true);
        t->setDocumentMode(true);
        layout->addWidget(t, 1);
    }
    m_sheetPages = {makePage(SheetTabs, QStringLiteral("Info")),
                    makePage(SheetTabs, QStringLiteral("€")),
                    makePage(SheetTabs, QStringLiteral("Richttijd")),
                    makePage(SheetTabs, QStringLiteral("RUD")),
                    makePage(SheetTabs, QStringLiteral("%")),
                    makePage(SheetTabs, QStringLiteral("Opmerkingen"), true),
                    makePage(SheetTabs, QStringLiteral("Extra")),
                    makePage(SheetTabs, QStringLiteral("Loontijden")),
                    makePage(SheetTabs, QStringLiteral("Toelichting administratie"), true),
                    makePage(SheetTabs, QStringLiteral("Chauffeur"), true),
                    makePage(SheetTabs, QStringLiteral("GPS")),
                    makePage(SheetTabs, QStringLiteral("Status"))};
    m_ridePages = {makePage(RideTabs, QStringLiteral("Dienst")),
                   makePage(RideTabs, QStringLiteral("Info")),
                   makePage(RideTabs, QStringLiteral("€")),
                   makePage(RideTabs, QStringLiteral("Rit")),
                   makePage(RideTabs, QStringLiteral("RUD")),
                   makePage(RideTabs, QStringLiteral("ETA/ETD")),
                   makePage(RideTabs, QStringLiteral("Chauffeur"), true)};
    // The norm times are read only while their tab is shown.
    connect(SheetTabs, &QTabWidget::currentChanged, this, [this] { m_screen.run([this] { showNorm(); }); });
}

SheetInfoPanel::Page SheetInfoPanel::makePage(QTabWidget *tabs, const QString &title, bool memo)
{
    Page p;
    // Each tab scrolls, so a long tab never makes the screen taller than a small display.
    auto *scroll = new QScrollArea(tabs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    p.widget = new QWidget(scroll);
    auto *v = new QVBoxLayout(p.widget);
    v->setContentsMargins(4, 4, 4, 4);
    if (memo) {
        p.memo = new QPlainTextEdit(p.widget);
        p.memo->setReadOnly(true);
        v->addWidget(p.memo, 1);
    } else {
        p.form = new QFormLayout;
        p.form->setVerticalSpacing(1);
        v->addLayout(p.form);
    }
    p.buttons = new QVBoxLayout;
    v->addLayout(p.buttons);
    if (!memo)
        v->addStretch();
    scroll->setWidget(p.widget);
    tabs->addTab(scroll, title);
    return p;
}

void SheetInfoPanel::addButton(SheetPage page, QAction *action)
{
    auto *b = new QToolButton(m_sheetPages[page].widget);
    b->setDefaultAction(action);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_sheetPages[page].buttons->addWidget(b);
}

void SheetInfoPanel::addButton(RidePage page, QAction *action)
{
    auto *b = new QToolButton(m_ridePages[page].widget);
    b->setDefaultAction(action);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_ridePages[page].buttons->addWidget(b);
}

void SheetInfoPanel::setRouteAction(QAction *action)
{
    m_route = action;
    addButton(Norm, action);
}

void SheetInfoPanel::fill(Page &page, const QList<QPair<QString, QString>> &rows)
{
    for (const auto &[caption, text] : rows) {
        QLabel *value = page.values.value(caption);
        if (!value) {
            value = new QLabel(page.widget);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            page.form->addRow(caption, value);
            page.values.insert(caption, value);
        }
        value->setText(text);
    }
}

void SheetInfoPanel::clear(Page &page)
{
    for (QLabel *l : std::as_const(page.values))
        l->clear();
    if (page.memo)
        page.memo->clear();
}

QString SheetInfoPanel::figure(SheetPage page, const QString &caption) const
{
    const Page &p = m_sheetPages[page];
    if (p.memo)
        return p.memo->toPlainText();
    const QLabel *l = p.values.value(caption);
    return l ? l->text() : QString();
}

QString SheetInfoPanel::figure(RidePage page, const QString &caption) const
{
    const Page &p = m_ridePages[page];
    if (p.memo)
        return p.memo->toPlainText();
    const QLabel *l = p.values.value(caption);
    return l ? l->text() : QString();
}

void SheetInfoPanel::showSheet(const ScreenSheet *sheet, const SheetDetail *d, bool periodClosed)
{
    PeriodeAfgesloten->setVisible(sheet && periodClosed);
    m_lsnId = d ? d->lsn_id : 0;
    if (!sheet || !d) {
        for (Page &p : m_sheetPages)
            clear(p);
        for (Page &p : m_ridePages)
            clear(p);
        showNorm();
        return;
    }
    fill(m_sheetPages[SheetInfo],
         {{QStringLiteral("Ritstaat"), number(d->lsn_id)}, {QStringLiteral("Contant"), moneyText(d->lsn_bedrag_contant)},
          {QStringLiteral("Rekening"), moneyText(d->lsn_bedrag_rc)}, {QStringLiteral("Totaal"), moneyText(d->lsn_bedrag_totaal)},
          {QStringLiteral("Afgedragen"), moneyText(d->cash.lsn_bedrag_afgedragen)},
          {QStringLiteral("Verschil"), moneyText(d->lsn_bedrag_verschil)}, {QStringLiteral("Kosten"), moneyText(d->cash.lsn_kosten)},
          {QStringLiteral("Af te dragen"), moneyText(d->lsn_bedrag_verschil_kosten)},
          {QStringLiteral("Afgestort"), moneyText(d->cash.lsn_afstortbedrag)},
          {QStringLiteral("Omschrijving"), d->lsn_omschrijving}, {QStringLiteral("Analyse"), analysisText(d->lsn_ana)},
          {QStringLiteral("Onderaannemer"), moneyText(d->lsn_bedrag_onder)},
          {QStringLiteral("Opdrachtgever"), moneyText(d->lsn_bedrag_opd)}});
    fill(m_sheetPages[SheetMoney],
         {{QStringLiteral("Contant"), moneyText(d->lsn_bedrag_contant)}, {QStringLiteral("Rekening"), moneyText(d->lsn_bedrag_rc)},
          {QStringLiteral("Bedrag 1"), moneyText(d->lsn_bedrag_1)}, {QStringLiteral("Bedrag 2"), moneyText(d->lsn_bedrag_2)},
          {QStringLiteral("Bedrag 3"), moneyText(d->lsn_bedrag_3)}, {QStringLiteral("Bedrag 4"), moneyText(d->lsn_bedrag_4)},
          {QStringLiteral("Bedrag 5"), moneyText(d->lsn_bedrag_5)}, {QStringLiteral("Totaal"), moneyText(d->amountsTotal())}});
    fill(m_sheetPages[SheetRud],
         {{QStringLiteral("Aanvang"), moment(d->lsn_aanvang_rud)}, {QStringLiteral("Einde"), moment(d->lsn_einde_rud)},
          {QStringLiteral("Gewerkt"), clock(d->lsn_gewerkt_rud)}});
    fill(m_sheetPages[Coverage], coverageRows(sheetCoverage(sheet->check), true));
    m_sheetPages[Remarks].memo->setPlainText(d->lsn_opmerking);
    fill(m_sheetPages[Extra],
         {{QStringLiteral("Kilometers 1"), decimalText(d->lsn_xml_km1)},
          {QStringLiteral("Kilometers 2"), decimalText(d->lsn_xml_km2)},
          {QStringLiteral("Kilometers 3"), decimalText(d->lsn_xml_km3)}, {QStringLiteral("Tol 1"), number(d->lsn_xml_tol1)},
          {QStringLiteral("Tol 2"), number(d->lsn_xml_tol2)}});
    fill(m_sheetPages[Payroll],
         {{QStringLiteral("Aanvang"), moment(d->lsn_aanvang_verloning)}, {QStringLiteral("Einde"), moment(d->lsn_einde_verloning)},
          {QStringLiteral("Pauze"), number(d->lsn_pauze_verloning)}, {QStringLiteral("Gewerkt"), clock(d->lsn_gewerkt_verloning)}});
    m_sheetPages[Explanation].memo->setPlainText(d->lsn_toelichting);
    m_sheetPages[DriverRemarks].memo->setPlainText(d->lsn_toelichting_online);
    fill(m_ridePages[Service],
         {{QStringLiteral("Status"), QStringLiteral("%1 %2").arg(d->lsn_status).arg(d->lsn_actie)},
          {QStringLiteral("Aanvang"), moment(d->lsn_aanvang)}, {QStringLiteral("Einde"), moment(d->lsn_einde)},
          {QStringLiteral("Gewerkt"), clock(d->lsn_gewerkt)}, {QStringLiteral("Pauze"), number(d->lsn_pauze)},
          {QStringLiteral("Ritten"), number(d->lsn_ritten)}, {QStringLiteral("Loos"), number(d->lsn_loos)},
          {QStringLiteral("Kilometers"), decimalText(d->lsn_kilometers)}, {QStringLiteral("Km loos"), decimalText(d->lsn_km_loos)},
          {QStringLiteral("Chauffeur"), QStringLiteral("%1 %2").arg(d->chf_kavri).arg(d->chf_zoeknaam)},
          {QStringLiteral("Wagen"), QStringLiteral("%1 %2").arg(d->wag_kavri).arg(d->wag_zoeker)}});
    showNorm();
}

void SheetInfoPanel::showNorm()
{
    Page &p = m_sheetPages[Norm];
    // Only while the tab is shown; the button follows what it found.
    const bool shown = SheetTabs->currentIndex() == Norm && m_lsnId > 0;
    const std::optional<NormRow> n = shown ? normRow(m_screen.db(), m_screen.company(), m_lsnId) : std::nullopt;
    if (m_route)
        m_route->setEnabled(n.has_value());
    if (!n) {
        clear(p);
        return;
    }
    fill(p, {{QStringLiteral("Basisrooster aanvang"), clock(n->rosterStart)},
             {QStringLiteral("Basisrooster einde"), clock(n->rosterEnd)},
             {QStringLiteral("Basisrooster"), number(n->routeId)},
             {QStringLiteral("Norm aanvang"), moment(n->lsnStart)},
             {QStringLiteral("Norm einde"), moment(n->lsnEnd)}});
}

void SheetInfoPanel::showRide(const ScreenRide *ride, const RideDetail *r, const SheetCheck &costs)
{
    if (!ride || !r) {
        for (int p = RideInfo; p < RidePageCount; ++p)
            clear(m_ridePages[p]);
        return;
    }
    fill(m_ridePages[RideInfo],
         {{QStringLiteral("Opdracht"), r->onOrder ? number(r->opd_opdracht) : QString()},
          {QStringLiteral("Opdrachtdatum"), moment(r->opd_datum)},
          {QStringLiteral("Factuur"), r->onOrder ? number(r->opd_factuur) : QString()},
          {QStringLiteral("Factuurdatum"), moment(r->opd_factuurdatum)}, {QStringLiteral("Vektis"), number(r->pla_vektis)},
          {QStringLiteral("Ritnummer"), number(r->pla_id)}, {QStringLiteral("Extern"), number(r->pla_extern)},
          {QStringLiteral("Extern ritnummer"), number(r->pla_extern_ritnummer)},
          {QStringLiteral("Projectnummer"), r->pla_extern_projectnummer},
          {QStringLiteral("Kostenplaats"), r->pla_extern_kostenplaats}});
    Rows amounts = {{QStringLiteral("Bedrag"), moneyText(r->pla_bedrag)}, {QStringLiteral("Meterbedrag"), moneyText(r->pla_bedrag_1)},
                   {QStringLiteral("Bedrag 2"), moneyText(r->pla_bedrag_2)}, {QStringLiteral("Bedrag 3"), moneyText(r->pla_bedrag_3)},
                   {QStringLiteral("Bedrag 4"), moneyText(r->pla_bedrag_4)}, {QStringLiteral("Bedrag 5"), moneyText(r->pla_bedrag_5)},
                   {QStringLiteral("Opdrachtgever"), moneyText(r->pla_bedrag_opd)},
                   {QStringLiteral("Onderaannemer"), moneyText(r->pla_bedrag_onder)},
                   {QStringLiteral("BTW %"), decimalText(r->pla_btw_perc)}, {QStringLiteral("BTW"), moneyText(r->pla_btw)},
                   {QStringLiteral("Netto"), moneyText(r->pla_netto)}, {QStringLiteral("Totaal"), moneyText(r->pla_totaal)}};
    amounts += coverageRows(rideCoverage(ride->check, costs), false);
    fill(m_ridePages[RideMoney], amounts);
    const auto address = [](const QString &street, const QString &number, const QString &extra) {
        return QStringList{street, number + extra}.join(QLatin1Char(' ')).trimmed();
    };
    fill(m_ridePages[Ride],
         {{QStringLiteral("Reiziger"), r->pla_naam_reiziger}, {QStringLiteral("Debiteur"), number(r->rei_kavri)},
          {QStringLiteral("Pasnummer"), r->pla_pasnummer}, {QStringLiteral("Telefoon"), r->pla_telefoon},
          {QStringLiteral("Ophaaladres"), address(r->pla_ophstraat, r->pla_ophnummer, r->pla_ophnummertoe)},
          {QStringLiteral("Ophaalplaats"), QStringList{r->pla_ophpostcode, r->pla_ophstad, r->pla_oph_land}.join(QLatin1Char(' '))
                                               .trimmed()},
          {QStringLiteral("Bestemming"), address(r->pla_besstraat, r->pla_bestnummer, r->pla_bestnummertoe)},
          {QStringLiteral("Bestemmingsplaats"),
           QStringList{r->pla_bestpostcode, r->pla_beststad, r->pla_best_land}.join(QLatin1Char(' ')).trimmed()}});
    fill(m_ridePages[RideRud],
         {{QStringLiteral("Betaald"), moneyText(r->pla_tx_paid_amount)}, {QStringLiteral("Extra betaald"), moneyText(r->pla_tx_paid_extra)},
          {QStringLiteral("Betaalwijze"), number(r->pla_tx_payment_type)},
          {QStringLiteral("Aankomst stop"), number(r->pla_tx_arrival_stop)},
          {QStringLiteral("Maximum snelheid"), number(r->pla_tx_max_speed)},
          {QStringLiteral("Beladen"), number(r->pla_tx_beladen)}, {QStringLiteral("Soort stop"), number(r->pla_tx_stop_type)},
          {QStringLiteral("Ophalen"), coordinates(r->pla_tx_oph_latitude, r->pla_tx_oph_longitude)},
          {QStringLiteral("Bestemming"), coordinates(r->pla_tx_best_latitude, r->pla_tx_best_longitude)}});
    fill(m_ridePages[EtaEtd],
         {{QStringLiteral("ETA"), moment(r->pla_eta)},
          {QStringLiteral("ETA positie"), coordinates(r->pla_eta_latitude, r->pla_eta_longitude)},
          {QStringLiteral("ETD"), moment(r->pla_etd)},
          {QStringLiteral("ETD positie"), coordinates(r->pla_etd_latitude, r->pla_etd_longitude)},
          {QStringLiteral("Minuten extra"), number(r->pla_minuten_extra)},
          {QStringLiteral("Minuten afwijking"), number(r->pla_minuten_afwijking)}});
    m_ridePages[RideDriver].memo->setPlainText(r->pla_tx_opmerking);
}

} // namespace tripsheets
