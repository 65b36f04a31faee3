#include "frmRouteTijden.h"

#include "routetimes.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace routegenerator {

QPointer<TFRouteTijden> FRouteTijden;

using namespace platform::report;

Layout sheetAnalysisLayout(const platform::Dialect &d)
{
    Layout l;
    l.title = QStringLiteral("Analyse ritstaat");
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset data;
    data.name = QStringLiteral("ADOAnalyse");
    // The sums of a route and of the sheet travel on every row, so the footers show them as times.
    const auto clockOfSum = [&d](const QString &column, const QString &partition) {
        return d.minutesClock(QStringLiteral("coalesce(sum(%1) over (%2), 0)").arg(column, partition));
    };
    const QString route = QStringLiteral("partition by pan_lsn, pan_pla_route");
    const QString sheet = QStringLiteral("partition by pan_lsn");
    data.sql = QStringLiteral(
        "select pan_lsn, pan_pla_route, pan_is_kop, pan_is_mat, pan_pla_id, pan_w_bestemmen, pan_w_vrijmelden,"
        " pan_p_tijdstip, pan_p_tijdstip_locatie, pan_w_reistijd, pan_w_bezet, pan_w_t_mat, pan_w_onbezet,"
        " case when pan_is_kop = 1 then 'Koprit' when pan_is_mat = 1 then 'Subrit' else 'Rit' end as soort,"
        " case when pan_pla_id = 0 and pan_is_mat = 1 then '<NIET TOEGWEZEN MATERIAALRIT VOLGENDE LOCATIE> '"
        "   else cast(pan_pla_id as varchar(12)) end as rit,"
        " case when pan_pla_route = 0 then 'Losse ritten' else 'Route: ' || cast(pan_pla_route as varchar(12)) end as routetekst,"
        " coalesce(pla_ophstraat, '') || ' ' || coalesce(pla_ophnummer, '') || ' ' || coalesce(pla_ophnummertoe, '') as ophaal,"
        " coalesce(pla_ophpostcode, '') || ' ' || coalesce(pla_ophstad, '') as ophaalstad,"
        " coalesce(pla_besstraat, '') || ' ' || coalesce(pla_bestnummer, '') || ' ' || coalesce(pla_bestnummertoe, '') as bestemming,"
        " coalesce(pla_bestpostcode, '') || ' ' || coalesce(pla_beststad, '') as bestemmingstad,"
        " wag_zoeker, chf_zoeknaam, lsn_aanvang, lsn_einde, ")
        + clockOfSum(QStringLiteral("pan_onbezet"), route) + QStringLiteral(" as route_onbezet, ")
        + clockOfSum(QStringLiteral("pan_bezetting"), route) + QStringLiteral(" as route_bezet, ")
        + clockOfSum(QStringLiteral("pan_w_mat"), route) + QStringLiteral(" as route_mat, ")
        + clockOfSum(QStringLiteral("pan_onbezet"), sheet) + QStringLiteral(" as totaal_onbezet, ")
        + clockOfSum(QStringLiteral("pan_bezetting"), sheet) + QStringLiteral(" as totaal_bezet, ")
        + clockOfSum(QStringLiteral("pan_w_mat"), sheet) + QStringLiteral(" as totaal_mat,"
        " sum(case when pan_pla_id > 0 then 1 else 0 end) over (partition by pan_lsn) as aantal_ritten,"
        " sum(case when pan_is_kop = 1 and pan_pla_route > 0 then 1 else 0 end) over (partition by pan_lsn) as aantal_routes,"
        " sum(pan_is_mat) over (partition by pan_lsn) as aantal_mat"
        " from planninganalyser left join planning on pla_id = pan_pla_id left join ritstaten on lsn_id = pan_lsn"
        " left join wagens on wag_id = lsn_wag_id left join chauffeurs on chf_id = lsn_chf_id"
        " where pan_lsn = :Ritstaatnummer order by pan_lsn, pan_pla_route, pan_is_kop desc, pan_w_bestemmen, pan_id");
    data.parameters.append({QStringLiteral("Ritstaatnummer"), QStringLiteral("integer"), 0});
    l.datasets.append(data);

    const double kind = 0, ride = 16, from = 32, to = 92, pk = 152, pl = 166, wi = 180, wu = 194, rt = 208, onb = 222,
                 bez = 236, mat = 250, cell = 14;
    Group sheetGroup;
    sheetGroup.name = QStringLiteral("Ritstaat");
    sheetGroup.column = QStringLiteral("pan_lsn");
    sheetGroup.hasHeader = true;
    sheetGroup.header = band(BandKind::GroupHeader, 22,
                             {textElement(0, 1, 20, QStringLiteral("Ritstaat"), true), fieldElement(20, 1, 25, QStringLiteral("pan_lsn")),
                              textElement(50, 1, 20, QStringLiteral("Aanvang:"), true),
                              fieldElement(70, 1, 35, QStringLiteral("lsn_aanvang"), QStringLiteral("dd-MM-yyyy HH:mm")),
                              textElement(110, 1, 15, QStringLiteral("Wagen"), true), fieldElement(125, 1, 40, QStringLiteral("wag_zoeker")),
                              textElement(170, 1, 20, QStringLiteral("Chauffeur"), true),
                              fieldElement(190, 1, 45, QStringLiteral("chf_zoeknaam")),
                              textElement(240, 1, 12, QStringLiteral("Einde:"), true),
                              fieldElement(252, 1, 25, QStringLiteral("lsn_einde"), QStringLiteral("dd-MM-yyyy HH:mm")),
                              textElement(pk, 9, 2 * cell, QStringLiteral("Prognose"), true),
                              textElement(wi, 9, 2 * cell, QStringLiteral("Werkelijkheid"), true),
                              textElement(kind, 15, cell, QStringLiteral("Soort"), true),
                              textElement(ride, 15, cell, QStringLiteral("Rit"), true),
                              textElement(from, 15, 60, QStringLiteral("Ophaaladres"), true),
                              textElement(to, 15, 60, QStringLiteral("Bestemming"), true),
                              textElement(pk, 15, cell, QStringLiteral("Klant"), true),
                              textElement(pl, 15, cell, QStringLiteral("Locatie"), true),
                              textElement(wi, 15, cell, QStringLiteral("Instap"), true),
                              textElement(wu, 15, cell, QStringLiteral("Uitstap"), true),
                              textElement(rt, 15, cell, QStringLiteral("Reistijd"), true),
                              textElement(onb, 15, cell, QStringLiteral("Onbezet"), true),
                              textElement(bez, 15, cell, QStringLiteral("Bezet"), true),
                              textElement(mat, 15, cell, QStringLiteral("MatTijd"), true), lineElement(21, w)});
    sheetGroup.hasFooter = true;
    sheetGroup.footer = band(BandKind::GroupFooter, 20,
                             {lineElement(0, w), textElement(0, 2, 60, QStringLiteral("Samenvatting ritstaat"), true),
                              textElement(onb - 20, 2, 20, QStringLiteral("Onbezet"), true),
                              fieldElement(onb, 2, cell, QStringLiteral("totaal_onbezet")),
                              textElement(bez - 14, 2, 14, QStringLiteral("Bezet"), true),
                              fieldElement(bez, 2, cell, QStringLiteral("totaal_bezet")),
                              textElement(mat - 14, 2, 14, QStringLiteral("MatTijd"), true),
                              fieldElement(mat, 2, cell, QStringLiteral("totaal_mat")),
                              textElement(0, 8, 35, QStringLiteral("Aantal ritten:"), true),
                              fieldElement(35, 8, 20, QStringLiteral("aantal_ritten")),
                              textElement(60, 8, 35, QStringLiteral("Aantal routes:"), true),
                              fieldElement(95, 8, 20, QStringLiteral("aantal_routes")),
                              textElement(120, 8, 35, QStringLiteral("Materiaalritten:"), true),
                              fieldElement(155, 8, 20, QStringLiteral("aantal_mat"))});
    Group routeGroup;
    routeGroup.name = QStringLiteral("Route");
    routeGroup.column = QStringLiteral("pan_pla_route");
    routeGroup.hasHeader = true;
    routeGroup.header = band(BandKind::GroupHeader, 7, {fieldElement(0, 1, 80, QStringLiteral("routetekst"))});
    routeGroup.header.elements[0].font.bold = true;
    routeGroup.hasFooter = true;
    routeGroup.footer = band(BandKind::GroupFooter, 8,
                             {textElement(from, 1, 60, QStringLiteral("Samenvatting onderdelen"), true),
                              fieldElement(onb, 1, cell, QStringLiteral("route_onbezet")),
                              fieldElement(bez, 1, cell, QStringLiteral("route_bezet")),
                              fieldElement(mat, 1, cell, QStringLiteral("route_mat"))});
    l.groups = {sheetGroup, routeGroup};

    const QString hhnn = QStringLiteral("HH:mm");
    Band detail = band(BandKind::Detail, 11,
                       {fieldElement(kind, 0, cell, QStringLiteral("soort")), fieldElement(ride, 0, cell, QStringLiteral("rit")),
                        fieldElement(from, 0, 60, QStringLiteral("ophaal")), fieldElement(from, 5, 60, QStringLiteral("ophaalstad")),
                        fieldElement(to, 0, 60, QStringLiteral("bestemming")),
                        fieldElement(to, 5, 60, QStringLiteral("bestemmingstad")),
                        fieldElement(pk, 0, cell, QStringLiteral("pan_p_tijdstip"), hhnn),
                        fieldElement(pl, 0, cell, QStringLiteral("pan_p_tijdstip_locatie"), hhnn),
                        fieldElement(wi, 0, cell, QStringLiteral("pan_w_bestemmen"), hhnn),
                        fieldElement(wu, 0, cell, QStringLiteral("pan_w_vrijmelden"), hhnn),
                        fieldElement(rt, 0, cell, QStringLiteral("pan_w_reistijd"), hhnn),
                        fieldElement(onb, 0, cell, QStringLiteral("pan_w_onbezet"), hhnn),
                        fieldElement(bez, 0, cell, QStringLiteral("pan_w_bezet"), hhnn),
                        fieldElement(mat, 0, cell, QStringLiteral("pan_w_t_mat"), hhnn)},
                       data.name);
    Band header = band(BandKind::PageHeader, 10, {textElement(0, 0, w, QStringLiteral("Analyse ritstaat"), true), lineElement(8, w)});
    Band footer = band(BandKind::PageFooter, 8,
                       {lineElement(0, w), sysDataElement(w - 80, 2, 80, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: "))});
    l.bands = {header, detail, footer};
    return l;
}

TFRouteTijden::TFRouteTijden(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRouteTijden"));
    setWindowTitle(QStringLiteral("Analyse ritopdrachten"));
    auto *root = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    root->addWidget(Pages);
    auto *work = new QWidget(Pages);
    auto *workLayout = new QVBoxLayout(work);
    ProgressRitten = new QProgressBar(work);
    ProgressRoute = new QProgressBar(work);
    workLayout->addWidget(new QLabel(QStringLiteral("Status ritopdrachten"), work));
    workLayout->addWidget(ProgressRitten);
    workLayout->addWidget(new QLabel(QStringLiteral("Status ritstaat"), work));
    workLayout->addWidget(ProgressRoute);
    workLayout->addStretch();
    Pages->addTab(work, QStringLiteral("Verwerking"));
    Pages->addTab(new QWidget(Pages), QStringLiteral("Overzicht"));
    Logboek = new QPlainTextEdit(Pages);
    Logboek->setObjectName(QStringLiteral("Logboek"));
    Logboek->setReadOnly(true);
    Pages->addTab(Logboek, QStringLiteral("Logboek"));
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setObjectName(QStringLiteral("BtnSluiten"));
    connect(BtnSluiten, &QPushButton::clicked, this, [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSluiten);
    root->addLayout(buttons);
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        if (myritstaat > 0)
            Button4Click();
    });
    resize(520, 220);
}

TFRouteTijden::~TFRouteTijden() = default;

void TFRouteTijden::showEvent(QShowEvent *event)
{
    Pages->setTabVisible(1, false);
    Pages->setTabVisible(2, false);
    Timer1->start();
    QDialog::showEvent(event);
}

void TFRouteTijden::Button4Click()
{
    QStringList log;
    try {
        analyseSheet(m_db, m_company, myritstaat, log,
                     {.rides = [this](int done, int total) {
                          ProgressRitten->setMaximum(total);
                          ProgressRitten->setValue(done);
                          QApplication::processEvents();
                      },
                      .route = [this](int done, int total) {
                          ProgressRoute->setMaximum(total);
                          ProgressRoute->setValue(done);
                      }});
        Logboek->setPlainText(log.join(u'\n'));
        RitstaatAnalyseAfdrukken(myritstaat);
    } catch (...) {
        platform::handleException(this);
    }
    ProgressRitten->reset();
    ProgressRoute->reset();
    accept();
}

void TFRouteTijden::RitstaatAnalyseAfdrukken(int Ritstaat)
{
    previewOrTell(this, m_db, [this] { return sheetAnalysisLayout(m_db.dialect()); },
                  [Ritstaat](DatasetParameters &p) { p.setParameter(QStringLiteral("Ritstaatnummer"), Ritstaat); });
}

} // namespace routegenerator
