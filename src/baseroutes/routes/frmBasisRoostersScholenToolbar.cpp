// The tool bar of the routes screen and the small buttons of the route's detail tabs: finding
// and copying a route, the SMS and e-mail to its driver, the transactions of the route, the
// weekday buttons and the values pushed to the route's travellers.
#include "frmBasisRoostersScholen.h"

#include "lookups.h"

#include "../formhelpers.h"
#include "../reports/routereports.h"
#include "../sheet/routesheetreport.h"
#include "../toolbar/routeactions.h"
#include "../weekdays.h"

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/recordmodel.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTabWidget>

namespace baseroutes {

namespace {

QVBoxLayout *tabLayout(QTabWidget *tabs, const QString &caption)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            if (auto *scroll = qobject_cast<QScrollArea *>(tabs->widget(i)))
                return qobject_cast<QVBoxLayout *>(scroll->widget()->layout());
    return nullptr;
}

} // namespace

void TFBasisRoostersScholen::buildToolbar()
{
    const auto tool = [this](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, platform::guardedSlot(this, slot));
        toolLayout()->insertWidget(toolLayout()->count() - 1, b);
        return b;
    };
    RzToolButton2 = tool(QStringLiteral("Zoek route"), QStringLiteral("Zoeken naar routes"), [this] { RzToolButton2Click(); });
    SMSVerzenden = tool(QStringLiteral("SMS verzenden"), QString(), [this] { SMSVerzendenClick(); });
    RzToolButton1 = tool(QStringLiteral("Kopie maken"), QStringLiteral("Kopie maken van de basisroute en de reizigers"),
                         [this] { RzToolButton1Click(); });
    EmailVerzenden = tool(QStringLiteral("Email verzenden"),
                          QStringLiteral("Periode planning per email verzenden via taakplanner naar de chauffeur"),
                          [this] { EmailVerzendenClick(); });
    RapportenMenu->addAction(QStringLiteral("Signaallijst reizigers per route"), this, platform::guardedSlot(this, [this] {
                                 if (currentRoute() > 0)
                                     showSignalList(this, m_db, m_company, currentRoute());
                             }));
    RapportenMenu->addAction(QStringLiteral("Overzicht richttijden chauffeurs per route"), this,
                             platform::guardedSlot(this, [this] { showDriverTimes(this, m_db, m_company); }));
    RapportenMenu->addAction(QStringLiteral("Transacties van de route bekijken"), this,
                             platform::guardedSlot(this, [this] { transactionsClick(); }));
    RapportenMenu->addAction(QStringLiteral("Afdrukken routes per week"), this, platform::guardedSlot(this, [this] {
                                 if (askQuestion(this, QStringLiteral("Wenst u de routes per week af te drukken?"),
                                                 QStringLiteral("Afdrukken gegevens")))
                                     BtnPrint1Click();
                             }));
    QMenu *perDay = RapportenMenu->addMenu(QStringLiteral("Overzicht per dag"));
    for (int d = 0; d < kWeekdays; ++d)
        perDay->addAction(QStringLiteral("Overzicht route ") + dayName(d).toLower(), this,
                          platform::guardedSlot(this, [this, d] { dayOverviewClick(d); }));
    if (QVBoxLayout *travellers = tabLayout(RzPageControl1, QStringLiteral("Reizigers"))) {
        auto *row = new QHBoxLayout;
        BtnPrint = new QPushButton(QStringLiteral("Afdrukken route per dag"), this);
        connect(BtnPrint, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnPrintClick(); }));
        BtnPrint1 = new QPushButton(QStringLiteral("Afdrukken routes per week"), this);
        connect(BtnPrint1, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnPrint1Click(); }));
        row->addWidget(BtnPrint);
        row->addWidget(BtnPrint1);
        row->addStretch();
        travellers->addLayout(row);
    }

    // "X" on the panel of each weekday.
    for (int d = 0; d < kWeekdays; ++d) {
        auto *off = new QPushButton(QStringLiteral("X"), dayPanels[d]);
        off->setObjectName(QStringLiteral("SpeedButton%1").arg(d + 2));
        off->setToolTip(QStringLiteral("Dag uitschakelen"));
        connect(off, &QPushButton::clicked, this, platform::guardedSlot(this, [this, d] { dayOffClick(d); }));
        auto *overview = new QPushButton(QStringLiteral("Overzicht route"), dayPanels[d]);
        overview->setObjectName(QStringLiteral("SpeedButton%1").arg(d + 9));
        overview->setToolTip(QStringLiteral("Overzicht route"));
        connect(overview, &QPushButton::clicked, this, platform::guardedSlot(this, [this, d] { dayOverviewClick(d); }));
        if (auto *form = qobject_cast<QFormLayout *>(dayPanels[d]->layout()))
            form->addRow(off, overview);
    }
    if (QVBoxLayout *billing = tabLayout(RzPageControl1, QStringLiteral("Facturatie"))) {
        SpeedButton19 = new QPushButton(QStringLiteral("AANPASSEN ONDERDELEN"), this);
        connect(SpeedButton19, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { SpeedButton19Click(); }));
        billing->addWidget(SpeedButton19);
    }
    if (QVBoxLayout *days = tabLayout(RzPageControl1, QStringLiteral("Dagen"))) {
        auto *row = new QHBoxLayout;
        SpeedButton20 = new QPushButton(QStringLiteral(".."), this);
        SpeedButton20->setToolTip(QStringLiteral("Tijdstip overnemen in de andere dagen"));
        connect(SpeedButton20, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { SpeedButton20Click(); }));
        SpeedButton1 = new QPushButton(QStringLiteral("TIJDSTIPPEN AANPASSEN BIJ DE REIZIGERS"), this);
        SpeedButton1->setToolTip(QStringLiteral("Aanpassing tijden doorzetten bij de reizigers"));
        connect(SpeedButton1, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { SpeedButton1Click(); }));
        row->addWidget(SpeedButton20);
        row->addWidget(SpeedButton1);
        row->addStretch();
        days->addLayout(row);
    }
}

void TFBasisRoostersScholen::toolbarStates()
{
    const DriverContact driver = driverContact(m_db, m_company, currentRow().value(QStringLiteral("roo_chauffeur")).toInt());
    SMSVerzenden->setEnabled(!driver.number.isEmpty());
    EmailVerzenden->setEnabled(!driver.email.isEmpty());
    const bool route = currentRoute() > 0;
    RzToolButton1->setEnabled(route && !isInserting());
}

void TFBasisRoostersScholen::RzToolButton2Click()
{
    QList<QPair<QString, int>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select roo_id, roo_omschrijving from roosters where roo_xmltag = :c"
                                           " order by roo_omschrijving, roo_id"),
                            {{QStringLiteral(":c"), m_company}});
    while (q.next())
        rows.append({q.value(1).toString(), q.value(0).toInt()});
    const std::optional<int> chosen = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de omschrijving in"), rows);
    if (chosen && locateKey(*chosen))
        DataChange();
}

void TFBasisRoostersScholen::RzToolButton1Click()
{
    const int rooId = currentRoute();
    if (rooId <= 0)
        return;
    if (!platform::askYesNo(this, kCopyRouteQuestion, QStringLiteral("Kopie maken route"), true))
        return;
    const std::optional<QString> name =
        platform::askText(this, QStringLiteral("Omschrijving route"), QStringLiteral("Naam"),
                          copyName(currentRow().value(QStringLiteral("roo_omschrijving")).toString()));
    if (!name)
        return;
    copyRoute(m_db, m_company, rooId, *name);
    platform::information(this, kRememberNorming, QStringLiteral("Controle normering"));
    refreshKeeping(rooId);
}

void TFBasisRoostersScholen::SMSVerzendenClick()
{
    const DriverContact driver = driverContact(m_db, m_company, currentRow().value(QStringLiteral("roo_chauffeur")).toInt());
    messaging::composeSms(this, QString(), driver.number);
}

void TFBasisRoostersScholen::EmailVerzendenClick()
{
    openWindowOfPart(shell::WindowIds::VerzendenPlanningChauffeurs, QStringLiteral("verzenden planning chauffeurs"));
}

void TFBasisRoostersScholen::transactionsClick()
{
    const int rooId = currentRoute();
    if (rooId > 0)
        openWindowOfPart(shell::WindowIds::TransactiesPerRit, QStringLiteral("transacties van de route"), rooId);
}

void TFBasisRoostersScholen::dayOffClick(int day)
{
    if (currentRoute() <= 0)
        return;
    platform::setEditorValue(editor(routeFlag(day)), 0);
    markEdited();
    post();
}

void TFBasisRoostersScholen::SpeedButton19Click()
{
    const int rooId = currentRoute();
    if (rooId <= 0 || !askQuestion(this, kTariffToTravellersQuestion, QStringLiteral("Aanpassen tarief")))
        return;
    pushTariffToTravellers(m_db, m_company, rooId);
}

void TFBasisRoostersScholen::SpeedButton1Click()
{
    const int rooId = currentRoute();
    if (rooId <= 0 || !askQuestion(this, kTimesToTravellersQuestion, QStringLiteral("Aanpassen tijden")))
        return;
    pushTimesToTravellers(m_db, m_company, rooId);
    refreshKeeping(rooId);
    platform::information(this, kRememberNorming, QStringLiteral("Controle normering"));
}

void TFBasisRoostersScholen::SpeedButton20Click()
{
    if (currentRoute() <= 0 && !isInserting())
        return;
    const QVariant monday = platform::editorValue(editor(routeTime(0)));
    for (int d = 1; d <= 4; ++d)
        platform::setEditorValue(editor(routeTime(d)), monday);
    markEdited();
}

void TFBasisRoostersScholen::BtnPropertiesClick()
{
    const int rooId = currentRoute();
    if (rooId <= 0 || ADOMede->rowCount() == 0)
        return;
    const int day = geforceerdedag;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{isWeekoptimalisatie};
    openWindowOfPart(shell::WindowIds::RichttijdenWijzigen, QStringLiteral("wijzigen richttijden"), QVariantList{rooId, day});
    refreshKeeping(rooId);
    if (!platform::askYesNo(this, QStringLiteral("Richttijden aanpassen op basis van de optimalisatie?"), QStringLiteral("Richttijden"),
                            true))
        return;
    RadioGroup1->button(day)->setChecked(true);
    RadioGroup1Click(day);
    if (ADOMede->rowCount() == 0)
        return;
    geforceerdedag = day;
    isWeekoptimalisatie = false;
    runDayNorming(true);
}

void TFBasisRoostersScholen::BtnPrintClick()
{
    const int rooId = currentRoute();
    if (rooId > 0)
        printRouteSheet(this, m_db, m_company, rooId, geforceerdedag, weekafdruk);
}

void TFBasisRoostersScholen::BtnPrint1Click()
{
    const QVariantMap route = currentRow();
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{weekafdruk};
    for (int d = 0; d < kWeekdays; ++d) {
        if (route.value(routeFlag(d)).toInt() != 1)
            continue;
        RadioGroup1->button(d)->setChecked(true);
        RadioGroup1Click(d);
        weekafdruk = true;
        BtnPrintClick();
    }
}

void TFBasisRoostersScholen::dayOverviewClick(int day)
{
    for (int i = 0; i < RzPageControl1->count(); ++i)
        if (RzPageControl1->tabText(i) == QLatin1String("Reizigers"))
            RzPageControl1->setCurrentIndex(i);
    if (RzPageControl1->tabText(RzPageControl1->currentIndex()) != QLatin1String("Reizigers"))
        return;
    RadioGroup1->button(day)->setChecked(true);
    RadioGroup1Click(day);
    geforceerdedag = day;
    BtnPrintClick();
}

} // namespace baseroutes
