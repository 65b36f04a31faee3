// The actions of the routes screen: the small handlers of its tabs, the filters and searches of
// the list, norming, the travellers, switching routes on and off and the batch dialogs.
#include "frmBasisRoostersScholen.h"

#include "lookups.h"
#include "routestore.h"
#include "travellers.h"

#include "../formhelpers.h"
#include "../lifecycle/activation.h"
#include "../lifecycle/frmRouteSelection.h"
#include "../lifecycle/frmUitschakelenData.h"
#include "../norming/coveragereport.h"
#include "../norming/daynorming.h"
#include "../replace/frmRouteVervangen.h"
#include "../settings/frmDagInstellingen.h"
#include "../weekdays.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/dbgridobj.h>
#include <platform/ui/formkit.h>
#include <platform/ui/recordmodel.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace baseroutes {

namespace {

void showTab(QTabWidget *tabs, const QString &caption)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            tabs->setCurrentIndex(i);
}

template <typename T>
QList<QPair<QString, T>> candidateRows(const QList<Candidate> &candidates, T (*value)(const Candidate &))
{
    QList<QPair<QString, T>> rows;
    for (const Candidate &c : candidates)
        rows.append({c.zoeknaam, value(c)});
    return rows;
}

int keyOf(const Candidate &c) { return c.sleutel; }
Candidate itself(const Candidate &c) { return c; }

} // namespace

QVariant TFBasisRoostersScholen::openWindowOfPart(shell::WindowId id, const QString &service, const QVariant &value)
{
    return shell::openWindow(id, service, this, value);
}

void TFBasisRoostersScholen::Instellingenperreiziger1Click()
{
    const QVariantMap t = currentTraveller();
    if (t.isEmpty())
        return;
    const QVariant rei = t.value(QStringLiteral("ver_rei_id"));
    if (!openWindowOfPart(shell::WindowIds::InstellingenPerReiziger, QStringLiteral("instellingen per reiziger"),
                          QVariantList{currentRoute(), rei})
             .toBool())
        return;
    openTravellers();
    const int row = ADOMede->find(QStringLiteral("ver_rei_id"), rei);
    if (row >= 0)
        DBGrid3->setCurrentIndex(ADOMede->index(row, 0));
    if (verplichtenNormeren && platform::askYesNo(this, kNormNowQuestion))
        BtnOptmaliserenClick();
}

// ---- small handlers -----------------------------------------------------------------------------------

void TFBasisRoostersScholen::BtnDagvoorkeurenClick()
{
    if (currentRoute() <= 0)
        return;
    TFDagInstellingen dialog(m_db, m_company, this);
    FDagInstellingen = &dialog;
    dialog.rooster = currentRoute();
    dialog.geforceerdedag = geforceerdedag;
    dialog.exec();
    FDagInstellingen = nullptr;
    openDeviations();
}

void TFBasisRoostersScholen::DBGrid4DblClick(int row)
{
    if (row < 0 || row >= ADOAfwijkingen->rowCount() || ADOAfwijkingen->value(row, QStringLiteral("rop_id")).toInt() <= 0)
        return;
    TFDagInstellingen dialog(m_db, m_company, this);
    FDagInstellingen = &dialog;
    dialog.rooster = currentRoute();
    dialog.geforceerdedag = ADOAfwijkingen->value(row, QStringLiteral("rop_dag")).toInt();
    dialog.exec();
    FDagInstellingen = nullptr;
    openDeviations();
}

void TFBasisRoostersScholen::ImpactClick()
{
    QList<QPair<QString, int>> rows;
    for (const auto &[id, name] : linkedRoutes(m_db, m_company, currentRoute()))
        rows.append({name, id});
    const std::optional<int> chosen = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de omschrijving in"), rows);
    if (!chosen)
        return;
    myroosterFilter = {};
    refreshKeeping(*chosen);
}

void TFBasisRoostersScholen::BtnContextHelpClick()
{
    const QVariantMap t = currentTraveller();
    if (!shell::session().Zorvan.Online || t.isEmpty())
        return;
    const QString address = QStringList{t.value(QStringLiteral("adr_straat")).toString(),
                                        t.value(QStringLiteral("adr_huisnummer")).toString(),
                                        t.value(QStringLiteral("adr_stad")).toString()}
                                .join(QLatin1Char(' '));
    openWindowOfPart(shell::WindowIds::LocatieKaart, QStringLiteral("locatie van een adres"),
                     QStringList{QStringLiteral("Locatie ") + address.toLower(),
                                 shell::session().constants().text(QStringLiteral("con_map_center")),
                                 QLatin1Char('\'') + address + QLatin1Char('\'')});
}

void TFBasisRoostersScholen::Button7Click() { setBlocked(true); }

void TFBasisRoostersScholen::clearPreference(const QString &what)
{
    const auto set = [this](const char *column, const QVariant &value) {
        if (QWidget *e = editor(QLatin1String(column)))
            platform::setEditorValue(e, value);
        markEdited();
    };
    if (what == QLatin1String("wagen"))
        set("roo_wagen", 0);
    else if (what == QLatin1String("chauffeur"))
        set("roo_chauffeur", 0);
    else if (what == QLatin1String("begeleiding"))
        set("roo_begeleiding", 0);
    else if (what == QLatin1String("route"))
        set("roo_vorige_route", 0), set("roo_stalling", 3);
    else if (what == QLatin1String("woning"))
        set("roo_vorige_adres", 0), set("roo_stalling", 3);
    else if (what == QLatin1String("vaststart")) {
        set("roo_vast_adres_start", 0), set("roo_stalling", 3);
        SpeedButton16->setText(kChooseFixedAddress);
    } else if (what == QLatin1String("vasteinde")) {
        set("roo_vast_adres_einde", 0), set("roo_ntr_einde", 3);
        SpeedButton17->setText(kChooseFixedAddress);
    }
}

void TFBasisRoostersScholen::chooseFixedAddress(bool start)
{
    const int vas = shell::openWindow(shell::WindowIds::ZoekVastAdres, QStringLiteral("opzoeken vast adres"), this).toInt();
    if (vas <= 0)
        return;
    platform::setEditorValue(editor(start ? QStringLiteral("roo_vast_adres_start") : QStringLiteral("roo_vast_adres_einde")), vas);
    platform::setEditorValue(editor(start ? QStringLiteral("roo_stalling") : QStringLiteral("roo_ntr_einde")), start ? 7 : 4);
    markEdited();
    (start ? SpeedButton16 : SpeedButton17)->setText(fixedAddressName(m_db, m_company, vas));
}

void TFBasisRoostersScholen::VerwijderenClick()
{
    const int rooId = currentRoute();
    if (rooId <= 0 || !askQuestion(this, QStringLiteral("Wenst u de route te verwijderen?"), QStringLiteral("Controle gegevens")))
        return;
    const std::optional<QString> refusal = deleteRoute(m_db, m_company, rooId);
    refreshKeeping();
    if (refusal)
        controlMessage(this, *refusal, platform::MessageKind::Warning);
}

// ---- the locations of the route -----------------------------------------------------------------

void TFBasisRoostersScholen::locationInsert()
{
    if (state() != State::Browse || currentRoute() <= 0) {
        controlMessage(this, kSaveRouteFirst);
        return;
    }
    m_locationState = LocationState::Insert;
    LocatieKeuze->setValue(0);
}

void TFBasisRoostersScholen::locationEdit()
{
    if (state() != State::Browse) {
        controlMessage(this, kSaveRouteFirst);
        return;
    }
    if (LPRGrid->currentIndex().isValid())
        m_locationState = LocationState::Edit;
}

void TFBasisRoostersScholen::locationPost()
{
    if (m_locationState == LocationState::Browse)
        return;
    const int lprId = m_locationState == LocationState::Insert || !LPRGrid->currentIndex().isValid()
                          ? 0
                          : ADOLPR->value(LPRGrid->currentIndex().row(), QStringLiteral("lpr_id")).toInt();
    if (const std::optional<QString> refusal = saveRouteLocation(m_db, m_company, currentRoute(), lprId, LocatieKeuze->value().toInt())) {
        controlMessage(this, *refusal);
        return;
    }
    openLocations();
}

void TFBasisRoostersScholen::locationCancel()
{
    m_locationState = LocationState::Browse;
    const QModelIndex i = LPRGrid->currentIndex();
    LocatieKeuze->setValue(i.isValid() ? ADOLPR->value(i.row(), QStringLiteral("lpr_sch_id")).toInt() : 0);
}

void TFBasisRoostersScholen::locationDelete()
{
    const QModelIndex i = LPRGrid->currentIndex();
    if (!i.isValid() || !askQuestion(this, kDeleteLocationQuestion, QStringLiteral("Verwijderen locatie")))
        return;
    deleteRouteLocation(m_db, m_company, currentRoute(), ADOLPR->value(i.row(), QStringLiteral("lpr_id")).toInt());
    openLocations();
}

// ---- filters and searches --------------------------------------------------------------------------

void TFBasisRoostersScholen::pickFilter(const RouteFilter &filter)
{
    myroosterFilter = filter;
    refreshKeeping();
}

void TFBasisRoostersScholen::Filterenopwagen1Click()
{
    if (const std::optional<int> w = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Selecteer wagen"),
                                             candidateRows(vehicleCandidates(m_db, m_company), keyOf)))
        pickFilter(vehicleFilter(*w));
}

void TFBasisRoostersScholen::Filterenopchauffeur1Click()
{
    if (const std::optional<int> c = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Selecteer chauffeur"),
                                             candidateRows(staffCandidates(m_db, m_company, false), keyOf)))
        pickFilter(driverFilter(*c));
}

void TFBasisRoostersScholen::Filterenopbegeleider1Click()
{
    if (const std::optional<int> c = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Selecteer begeleider"),
                                             candidateRows(staffCandidates(m_db, m_company, false), keyOf)))
        pickFilter(escortFilter(*c));
}

void TFBasisRoostersScholen::Zoekenopwildcard1Click()
{
    if (const std::optional<QString> text = platform::askText(this, QStringLiteral("Zoeken route"), QStringLiteral("Zoeksleutel")))
        pickFilter(nameFilter(*text));
}

void TFBasisRoostersScholen::Zoekroutesoplocatie1Click()
{
    // The company's locations only: another company's location never holds its routes.
    QList<QPair<QString, int>> rows;
    for (const platform::LookupItem &l : locationChoices(m_db, m_company))
        rows.append({l.text, l.key.toInt()});
    if (const std::optional<int> s = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Selecteer de locatie"), rows))
        pickFilter(locationFilter(*s));
}

void TFBasisRoostersScholen::Filtersuitschekelen1Click() { pickFilter({}); }
void TFBasisRoostersScholen::FilterRoutesClick() { pickFilter({}); }

void TFBasisRoostersScholen::FilterenClick()
{
    pickFilter(DagVandeWeek->isChecked() ? weekdayFilter(DagW->checkedId()) : RouteFilter{});
}

void TFBasisRoostersScholen::nearestDriver(int source)
{
    const QVariantMap r = currentRow();
    QString address;
    if (source == 0) {
        const QVariantMap t = currentTraveller();
        if (t.value(QStringLiteral("adr_id")).toInt() <= 0)
            return;
        address = QStringList{t.value(QStringLiteral("adr_straat")).toString(), t.value(QStringLiteral("adr_huisnummer")).toString(),
                              t.value(QStringLiteral("adr_stad")).toString()}
                      .join(QLatin1Char(' '));
    } else if (source == 1) {
        address = locationAddress(m_db, m_company, r.value(QStringLiteral("roo_sch_id")).toInt());
    } else {
        address = vehicleDepot(m_db, m_company, r.value(QStringLiteral("roo_wagen")).toInt());
    }
    if (address.trimmed().isEmpty())
        return;
    openWindowOfPart(shell::WindowIds::DichtChauffeur, QStringLiteral("locatie en afstand chauffeur"), address);
}

// ---- replacing ---------------------------------------------------------------------------------------

void TFBasisRoostersScholen::replaceClick(int soort)
{
    static const char *const prompts[] = {"", "Selecteer te vervangen wagen", "Selecteer te vervangen chauffeur",
                                          "Selecteer te vervangen begeleider"};
    const QList<Candidate> candidates = soort == 1 ? vehicleCandidates(m_db, m_company) : staffCandidates(m_db, m_company, false);
    const std::optional<Candidate> chosen =
        pickRow(this, QStringLiteral("Zoeken"), QString::fromUtf8(prompts[soort]), candidateRows(candidates, itself));
    if (!chosen)
        return;
    const int keep = currentRoute();
    {
        TFRouteVervangen dialog(m_db, m_company, soort, chosen->sleutel, chosen->nummer, this);
        FRouteVervangen = &dialog;
        dialog.setWindowTitle(replaceCaption(chosen->zoeknaam));
        dialog.exec();
        FRouteVervangen = nullptr;
    }
    refreshKeeping(keep);
}

// ---- norming -------------------------------------------------------------------------------------------

void TFBasisRoostersScholen::showDayNormOutcome(const DayNormOutcome &o, bool popups)
{
    switch (o.kind) {
    case DayNormOutcome::Blocked: shell::host().ZorvanPOPUP(QStringLiteral("Route normering"), o.message); return;
    case DayNormOutcome::Refused: controlMessage(this, o.message); return;
    default: break;
    }
    if (!o.engineProblem.isEmpty())
        shell::host().ZorvanPOPUP(QStringLiteral("Probleem opgetreden"), o.engineProblem);
    if (o.unknownLegs > 0)
        platform::warning(this, QStringLiteral("Van %1 traject(en) van de route gaf de afstandsdienst geen afstand; die tellen"
                                               " als 0 km en 0 minuten in de normering.")
                                    .arg(o.unknownLegs));
    if (o.kind == DayNormOutcome::Normed && popups) {
        refreshKeeping(currentRoute());
        shell::host().ZorvanPOPUP(QStringLiteral("Route normering"), normedText(geforceerdedag));
    }
}

namespace {

// The engine's requests and answers hold travellers' addresses: they are kept, in the logbooks
// folder, only on a workstation whose settings ask for it.
NormOptions keptEngineTexts()
{
    NormOptions options;
    shell::Session &s = shell::session();
    if (s.settings().isOn(QStringLiteral("RouteberekeningBewaren")))
        options.keepFolder = QDir(s.programFolder()).filePath(QStringLiteral("Logboeken"));
    return options;
}

} // namespace

bool TFBasisRoostersScholen::runDayNorming(bool popups)
{
    const int rooId = currentRoute();
    if (rooId <= 0)
        return false;
    showTab(RzPageControl1, QStringLiteral("Reizigers"));
    const DayNormOutcome o = normRouteDay(m_db, m_company, rooId, geforceerdedag, normGeo(), keptEngineTexts());
    showDayNormOutcome(o, popups);
    return o.kind == DayNormOutcome::Normed;
}

bool TFBasisRoostersScholen::BtnOptmaliserenClick() { return runDayNorming(!isWeekoptimalisatie); }

void TFBasisRoostersScholen::RzToolButton3Click()
{
    const int rooId = currentRoute();
    if (rooId <= 0)
        return;
    showTab(RzPageControl1, QStringLiteral("Reizigers"));
    RadioGroup1Click(0);
    if (!weeknorm && !askQuestion(this, QStringLiteral("Wenst u de volledige week te optimaliseren?"), QStringLiteral("Optimalisatie routes")))
        return;
    const QString description = currentRow().value(QStringLiteral("roo_omschrijving")).toString();
    isWeekoptimalisatie = true;
    ProgressBar1->setMaximum(fakeNorm(currentRow()).toInt());
    ProgressBar1->setValue(0);
    const auto finish = [&] {
        isWeekoptimalisatie = false;
        ProgressBar1->setValue(0);
        refreshKeeping(rooId);
        shell::host().ZorvanPOPUP(QStringLiteral("Groepsvervoer"), QStringLiteral("Week normering afgewerkt voor route ") + description);
    };
    try {
        const WeekNormOutcome week = normRouteWeek(m_db, m_company, rooId, normGeo(), keptEngineTexts(), [this](int d) {
            geforceerdedag = d;
            if (currentRow().value(routeFlag(d)).toInt() == 1)
                ProgressBar1->setValue(qMin(ProgressBar1->value() + 1, ProgressBar1->maximum()));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        geforceerdedag = 0;
        for (const DayNormOutcome &o : week.days)
            showDayNormOutcome(o, false);
    } catch (...) {
        geforceerdedag = 0;
        finish();
        throw;
    }
    finish();
}

void TFBasisRoostersScholen::Routesnormeren1Click()
{
    showTab(RzPageControl1, QStringLiteral("Reizigers"));
    const int keep = currentRoute();
    QList<int> chosen;
    bool go = false;
    {
        TFRoutesNormeren dialog(m_db, m_company, this);
        FRoutesNormeren = &dialog;
        dialog.exec();
        go = dialog.wegaannormeren;
        chosen = dialog.markedRoutes();
        FRoutesNormeren = nullptr;
    }
    const auto restore = [&] {
        weeknorm = false;
        ProgressBar1->setValue(0);
        refreshKeeping(keep);
    };
    if (go && askQuestion(this,
                          QStringLiteral("Wenst u alle geselecteerde routes te normeren, uw computer is tijdelijk niet beschikbaar"
                                         " tijdens het normeringsproces?"),
                          QStringLiteral("Normeren van routes"))) {
        try {
            for (const int rooId : chosen) {
                // A marked route that the list does not hold (a filter leaves it out) is passed by.
                if (!locateKey(rooId))
                    continue;
                weeknorm = true;
                geforceerdedag = 0;
                RzToolButton3Click();
            }
            shell::host().ZorvanPOPUP(QStringLiteral("Groepsvervoer"), QStringLiteral("Route(s) werden genormeerd"));
        } catch (...) {
            restore();
            throw;
        }
    }
    restore();
}

void TFBasisRoostersScholen::DekkingsbijdrageClick()
{
    std::optional<int> sub;
    if (FilterOpSub->isChecked() && Subcentrale->count() > 0)
        sub = (Subcentrale->currentIndex() >= 0 ? Subcentrale->value() : Subcentrale->itemData(0)).toInt();
    const RouteFilter f = listCondition(myroosterFilter, FilterRoutes->checkedId(), sub);
    showCoverageReport(this, m_db, m_company, f.condition, f.binds);
}

// ---- travellers ----------------------------------------------------------------------------------------

void TFBasisRoostersScholen::addTravellerClick(bool selectedDay)
{
    const int rooId = currentRoute();
    if (rooId <= 0)
        return;
    const int rei = chooseTraveller();
    if (rei <= 0)
        return;
    verplichtenNormeren = false;
    const AddTraveller added = addTraveller(m_db, m_company, rooId, rei, selectedDay ? std::optional(geforceerdedag) : std::nullopt);
    if (added.refusal) {
        controlMessage(this, *added.refusal);
        return;
    }
    verplichtenNormeren = true;
    refreshKeeping(rooId);
    if (platform::askYesNo(this, kNormNowQuestion))
        BtnOptmaliserenClick();
}

void TFBasisRoostersScholen::removeTravellerClick(bool selectedDay)
{
    const QVariantMap t = currentTraveller();
    const int rooId = currentRoute();
    if (t.isEmpty() || rooId <= 0)
        return;
    verplichtenNormeren = false;
    if (!platform::askYesNo(this, removeTravellerQuestion(t.value(QStringLiteral("rei_zoeknaam")).toString())))
        return;
    removeTraveller(m_db, m_company, rooId, t.value(QStringLiteral("ver_id")).toInt(),
                    selectedDay ? std::optional(geforceerdedag) : std::nullopt);
    verplichtenNormeren = true;
    refreshKeeping(rooId);
    if (platform::askYesNo(this, kNormNowQuestion))
        BtnOptmaliserenClick();
}

void TFBasisRoostersScholen::Routeleegmaken1Click()
{
    const int rooId = currentRoute();
    if (rooId <= 0 || !platform::askYesNo(this, kEmptyRouteQuestion))
        return;
    const bool emptied = emptyRoute(m_db, m_company, rooId);
    refreshKeeping(rooId);
    if (!emptied)
        platform::warning(this, kRouteChangedElsewhere, QStringLiteral("Controle gegevens"));
}

void TFBasisRoostersScholen::setBlocked(bool blocked)
{
    const int rooId = currentRoute();
    if (rooId <= 0)
        return;
    setRouteBlocked(m_db, m_company, rooId, blocked);
    refreshKeeping(rooId);
}

// ---- switching on and off ---------------------------------------------------------------------------

void TFBasisRoostersScholen::InschakelenClick()
{
    const QVariantMap r = currentRow();
    const int rooId = currentRoute();
    if (rooId <= 0)
        return;
    if (const std::optional<QString> refusal = switchOnRefusal(r, QDate::currentDate())) {
        platform::showMessage(this, {platform::MessageKind::Warning, kCheckRouteCaption, *refusal, platform::Button::Ok,
                                     platform::Button::Ok});
        return;
    }
    if (!askQuestion(this, kSwitchOnQuestion, kUseRouteCaption))
        return;
    // What was typed on the route is stored with it first.
    if (state() != State::Browse && !post())
        return;
    if (const std::optional<QString> refusal = switchRouteOn(m_db, m_company, rooId)) {
        refreshKeeping(rooId);
        platform::warning(this, *refusal, QStringLiteral("Controle gegevens"));
        return;
    }
    refreshKeeping(rooId);
    shell::host().ZorvanPOPUP(kRouteStatusCaption, r.value(QStringLiteral("roo_omschrijving")).toString() + QStringLiteral(" werd ingeschakeld"));
}

void TFBasisRoostersScholen::UitschakelenClick()
{
    const QVariantMap r = currentRow();
    const int rooId = currentRoute();
    if (rooId <= 0)
        return;
    SwitchOff how;
    {
        TFUitschakelenData dialog(this);
        FUitschakelenData = &dialog;
        dialog.Datum = r.value(QStringLiteral("roo_verwerkingsdatum")).toDateTime();
        dialog.Afbreken = false;
        dialog.exec();
        how = {dialog.method(), dialog.RzDateTimeEdit1->date(), dialog.Bewaren->isChecked()};
        Bewaren = how.keepPlanning;
        FUitschakelenData = nullptr;
        if (dialog.Afbreken)
            return;
    }
    if (!askQuestion(this, switchOffQuestion(how), kUseRouteCaption))
        return;
    switchRouteOff(m_db, m_company, rooId, how);
    refreshKeeping(rooId);
    shell::host().ZorvanPOPUP(kRouteStatusCaption, r.value(QStringLiteral("roo_omschrijving")).toString() + QStringLiteral(" werd uitgeschakeld"));
}

void TFBasisRoostersScholen::batchDialog(QDialog *dialog)
{
    const int keep = currentRoute();
    dialog->exec();
    delete dialog;
    refreshKeeping(keep);
}

void TFBasisRoostersScholen::Routesinschakelen1Click()
{
    FRoutesActiveren = new TFRoutesActiveren(m_db, m_company, this);
    batchDialog(FRoutesActiveren);
}

void TFBasisRoostersScholen::Routesuitschakelen1Click()
{
    FRoutesDeActiveren = new TFRoutesDeActiveren(m_db, m_company, this);
    batchDialog(FRoutesDeActiveren);
}

void TFBasisRoostersScholen::Routesdoorzetten1Click()
{
    FRoutesDoorzetten = new TFRoutesDoorzetten(m_db, m_company, this);
    batchDialog(FRoutesDoorzetten);
}

} // namespace baseroutes
