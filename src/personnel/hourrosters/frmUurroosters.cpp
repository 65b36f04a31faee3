#include "frmUurroosters.h"

#include "rosterplanner.h"

#include "../listpage.h"
#include "../rosters/rosterlinks.h"
#include "../rosters/rosterstore.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>
#include <platform/ui/wraprow.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

QPointer<personnel::TFUurroosters> FUurroosters;

namespace personnel {

namespace {

const QString kDateTime = QStringLiteral("dd-MM-yyyy HH:mm");

// The item of the staff-member look-up: name, search name and number.
QString staffText(const QVariantMap &s)
{
    return QStringLiteral("%1 - %2 (%3)")
        .arg(s.value(QStringLiteral("chf_naam")).toString(), s.value(QStringLiteral("chf_zoeknaam")).toString(),
             s.value(QStringLiteral("chf_kavri")).toString());
}

// A choice from a look-up list; the chosen key, 0 when cancelled.
int chooseKey(QWidget *parent, const QString &prompt, const QList<platform::LookupItem> &items)
{
    const std::optional<platform::LookupItem> chosen = chooseItem(parent, QStringLiteral("Zoeken"), prompt, items);
    return chosen ? chosen->key.toInt() : 0;
}

} // namespace

TFUurroosters::TFUurroosters(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FUurroosters"));
    setWindowTitle(QStringLiteral("Uurroosters"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);

    // The tools go on on a next line where the page beside the side panels is narrow.
    auto *toolRow = new QWidget(this);
    auto *tools = new platform::WrapRow(toolRow);
    tools->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, toolRow);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    button(QStringLiteral("Invoeren"), QStringLiteral("Invoeren nieuw rooster"), &TFUurroosters::Invoeren);
    button(QStringLiteral("Wijzigen"), QStringLiteral("Wijzigen rooster"), &TFUurroosters::Wijzigen);
    button(QStringLiteral("Verwijder"), QStringLiteral("Verwijder roosteronderdeel"), &TFUurroosters::Verwijder);
    button(QStringLiteral("Kopieer 1+"), QStringLiteral("Kopieer onderdeel naar de volgende dag"), [this] { Kopieer(1); });
    button(QStringLiteral("Kopieer 5+"), QStringLiteral("Kopieer onderdeel naar de volgende 5 dagen"), [this] { Kopieer(5); });
    button(QStringLiteral("Afdrukken"), QStringLiteral("Afdrukken rooster"), &TFUurroosters::Afdrukken);
    const auto filter = [&](const QString &caption, auto choose, int TFUurroosters::*field) {
        button(caption, caption, choose);
        button(QStringLiteral("X"), QStringLiteral("Filter uitschakelen"), [this, field] {
            this->*field = 0;
            Openen();
        });
    };
    filter(QStringLiteral("Selecteer personeelslid"), &TFUurroosters::SelecteerPersoneelslid, &TFUurroosters::myChauffeur);
    filter(QStringLiteral("Selecteer afdeling"), &TFUurroosters::SelecteerAfdeling, &TFUurroosters::myGroep);
    filter(QStringLiteral("Selecteer subcentrale"), &TFUurroosters::SelecteerSubcentrale, &TFUurroosters::mySubcentrale);
    Zieken = new QCheckBox(QStringLiteral("Zieken"), toolRow);
    tools->addWidget(Zieken);
    tools->addWidget(new QLabel(QStringLiteral("Aantal dagen"), toolRow));
    AantalDagen = new QSpinBox(toolRow);
    AantalDagen->setRange(1, 14);
    AantalDagen->setValue(1);
    tools->addWidget(AantalDagen);
    tools->addWidget(new QLabel(QStringLiteral("Tijdsblokken"), toolRow));
    Tijdsblokken = new QComboBox(toolRow);
    for (int minutes : {5, 10, 15, 20, 30, 60})
        Tijdsblokken->addItem(QString::number(minutes), minutes);
    Tijdsblokken->setCurrentIndex(4);
    tools->addWidget(Tijdsblokken);
    button(QStringLiteral("<"), QStringLiteral("Vorige"), &TFUurroosters::previousDays);
    button(QStringLiteral(">"), QStringLiteral("Volgende"), &TFUurroosters::nextDays);
    tools->addStretch();
    m_docking = new platform::DockButtons(this, {});
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    button(QStringLiteral("Sluiten"), QString(), [this] { close(); });
    outer->addWidget(toolRow);

    auto *body = new QHBoxLayout;
    auto *side = new QVBoxLayout;
    Kalender = new platform::PlannerCalendar(this);
    side->addWidget(Kalender);
    auto *detail = new QFormLayout;
    const auto label = [&](const QString &caption) {
        auto *l = new QLabel(this);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        detail->addRow(caption, l);
        return l;
    };
    Aanvang = label(QStringLiteral("Aanvang"));
    Einde = label(QStringLiteral("Einde"));
    Opmerking = label(QStringLiteral("Opmerking"));
    Werknemer = label(QStringLiteral("Werknemer"));
    Telefoon = label(QStringLiteral("Telefoon"));
    Wagen = label(QStringLiteral("Wagen"));
    Informatie = label(QStringLiteral("Rooster informatie"));
    side->addLayout(detail);
    side->addStretch();
    body->addLayout(side);
    auto *plannerSide = new QVBoxLayout;
    Planner = new platform::PlannerView(this);
    Planner->setShowFooter(false);
    Planner->setScaleToFit(true);
    Planner->model().setDayCaptionFormat(QStringLiteral("dd/MM/yyyy"));
    Planner->model().setDayCaptionOnOneDay(true);
    Planner->model().setDayNames({QStringLiteral("Zon"), QStringLiteral("Maa"), QStringLiteral("Din"),
                                  QStringLiteral("Woe"), QStringLiteral("Don"), QStringLiteral("Vrij"),
                                  QStringLiteral("Zat")});
    plannerSide->addWidget(Planner, 1);
    body->addLayout(plannerSide, 1);
    outer->addLayout(body, 1);
    editing = new RosterPlannerEditing(
        Planner, db, company, [this](qint64 id) { return entry(id); }, [this] { Openen(); });

    connect(Kalender, &platform::PlannerCalendar::daySelected, this, [this] {
        if (!Kalender->selectedDates().isEmpty())
            showFrom(Kalender->selectedDates().first());
    });
    connect(AantalDagen, &QSpinBox::valueChanged, this, [this](int days) {
        Planner->model().setDays(days);
        fillPlanner();
        UpdateHeaders();
    });
    connect(Tijdsblokken, &QComboBox::currentIndexChanged, this, [this] { fillPlanner(); });
    connect(Planner, &platform::PlannerView::itemEnter, this, &TFUurroosters::showEntry);
    connect(Planner, &platform::PlannerView::itemDoubleClicked, this, [this] { Wijzigen(); });

    // FormShow: today, without a staff filter.
    const QDate today = QDate::currentDate();
    Kalender->setDate(today);
    Planner->model().setDays(AantalDagen->value());
    Planner->model().setFirstDay(today);
    Openen();
    UpdateHeaders();
}

TFUurroosters::~TFUurroosters() = default;

void TFUurroosters::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFUurroosters::Dock() { m_docking->dock(); }

void TFUurroosters::Openen()
{
    PlannerFilter f;
    f.myChauffeur = myChauffeur;
    f.myGroep = myGroep;
    f.mySubcentrale = mySubcentrale;
    f.Zieken = Zieken->isChecked();
    f.from = Kalender->selectedDates().value(0, Planner->model().firstDay());
    m_entries = {};
    try {
        m_sickColour = rosterDefaults(m_db, m_company).con_standaard_kleurziek;
        m_entries = plannerEntries(m_db, m_company, f);
    } catch (...) {
        platform::handleException(this);
    }
    fillPlanner();
}

void TFUurroosters::fillPlanner()
{
    platform::planner::PlannerModel &model = Planner->model();
    const int block = Tijdsblokken->currentData().toInt();
    platform::planner::SlotSettings time;
    time.blockMinutes = block;
    time.visibleFrom = 0;
    time.visibleTo = 1440 / block;
    time.activeFrom = 7 * 60 / block;
    time.activeTo = 18 * 60 / block;
    model.setSlots(time);
    model.clearBars();
    // One row per staff member with an entry in the shown days, by name.
    const QDateTime first(model.firstDay(), QTime(0, 0)), after(model.firstDay().addDays(model.days()), QTime(0, 0));
    std::map<QString, int> names;   // search name + key -> chf_id
    QList<int> shown;
    for (int r = 0; r < m_entries.rows.size(); ++r) {
        const platform::RecordView e(m_entries, r);
        if (e.value(QStringLiteral("uur_aanvang")).toDateTime() >= after
            || e.value(QStringLiteral("uur_einde")).toDateTime() < first)
            continue;
        shown << r;
        const int chf = e.value(QStringLiteral("uur_chf_id")).toInt();
        names.emplace(e.value(QStringLiteral("chf_zoeknaam")).toString() + QChar(0) + QString::number(chf), chf);
    }
    QList<platform::planner::Resource> resources;
    QHash<int, int> rowOf;
    for (const auto &[name, chf] : names) {
        rowOf.insert(chf, int(resources.size()));
        resources.append({chf, name.section(QChar(0), 0, 0)});
    }
    if (resources.isEmpty())
        model.setBlankRows(1);
    else
        model.setResources(resources);
    for (const int r : shown) {
        const QVariantMap e = m_entries.map(r);
        platform::planner::Bar bar;
        bar.id = e.value(QStringLiteral("uur_id")).toLongLong();
        bar.resource = rowOf.value(e.value(QStringLiteral("uur_chf_id")).toInt());
        bar.start = e.value(QStringLiteral("uur_aanvang")).toDateTime();
        bar.end = e.value(QStringLiteral("uur_einde")).toDateTime();
        bar.caption = e.value(QStringLiteral("uur_onderwerp")).toString();
        bar.text = e.value(QStringLiteral("uur_informatie")).toString();
        bar.color = rosterColour(entryColour(e.value(QStringLiteral("uur_kleur")).toInt(),
                                             e.value(QStringLiteral("uur_isziek")).toInt(), m_sickColour));
        bar.showTimes = e.value(QStringLiteral("uur_actief")).toInt() == 1;
        if (const int picture = e.value(QStringLiteral("uur_afbeelding")).toInt(); picture > 0)
            bar.icons = {picture};
        bar.hint = entryBalloonTitle(bar.start, bar.end) + QLatin1Char('\n') + bar.text;
        model.addBarAcrossDays(bar);
    }
    Planner->modelChanged();
    showEntry(Planner->focusedBar());
}

void TFUurroosters::UpdateHeaders()
{
    headers = rosterHeaders(Planner->model().firstDay(), Planner->model().days());
}

void TFUurroosters::nextDays()
{
    Planner->model().setFirstDay(Planner->model().firstDay().addDays(Planner->model().days()));
    fillPlanner();
    UpdateHeaders();
    Kalender->setDate(Planner->model().firstDay());
}

void TFUurroosters::previousDays()
{
    Planner->model().setFirstDay(Planner->model().firstDay().addDays(-Planner->model().days()));
    fillPlanner();
    UpdateHeaders();
    Kalender->setDate(Planner->model().firstDay());
}

void TFUurroosters::showFrom(const QDate &day)
{
    Kalender->setDate(day);
    Planner->model().setFirstDay(day);
    Openen();
    UpdateHeaders();
}

QVariantMap TFUurroosters::entry(qint64 uurId) const
{
    const int at = int(std::find_if(m_entries.rows.cbegin(), m_entries.rows.cend(),
                                    [&](const QVariantList &row) {
                                        return row.value(m_entries.indexOf(QStringLiteral("uur_id"))).toLongLong() == uurId;
                                    })
                       - m_entries.rows.cbegin());
    return at < m_entries.rows.size() ? m_entries.map(at) : QVariantMap();
}

void TFUurroosters::showEntry(qint64 uurId)
{
    const QVariantMap e = entry(uurId);
    const auto text = [&](const char *column) { return e.value(QLatin1String(column)).toString(); };
    const auto joined = [](const QString &a, const QString &b) {
        return a.isEmpty() || b.isEmpty() ? a + b : a + QStringLiteral(" / ") + b;
    };
    Aanvang->setText(e.value(QStringLiteral("uur_aanvang")).toDateTime().toString(kDateTime));
    Einde->setText(e.value(QStringLiteral("uur_einde")).toDateTime().toString(kDateTime));
    Opmerking->setText(text("uur_onderwerp"));
    Werknemer->setText(text("chf_zoeknaam"));
    Telefoon->setText(joined(text("chf_werktelefoon"), text("chf_mobiel")));
    Wagen->setText(joined(text("wag_zoeker"), text("wag_kenteken")));
    Informatie->setText(text("uur_informatie"));
}

void TFUurroosters::SelecteerPersoneelslid()
{
    QList<platform::LookupItem> staff;
    try {
        const platform::RecordSet rows = activeStaff(m_db, m_company);
        for (int r = 0; r < rows.rows.size(); ++r)
            staff.append({rows.value(r, QStringLiteral("chf_id")), staffText(rows.map(r))});
    } catch (...) {
        return platform::handleException(this);
    }
    myChauffeur = chooseKey(this, QStringLiteral("Selecteer chauffeur"), staff);
    Openen();
}

void TFUurroosters::SelecteerAfdeling()
{
    QList<platform::LookupItem> groups;
    try {
        groups = staffGroups(m_db);
    } catch (...) {
        return platform::handleException(this);
    }
    myGroep = chooseKey(this, QStringLiteral("Selecteer afdeling"), groups);
    Openen();
}

void TFUurroosters::SelecteerSubcentrale()
{
    const QList<platform::LookupItem> subcentrals =
        shell::lookupList(shell::owners().activeSubcentrals, m_db, m_company, "subcentrales");
    mySubcentrale = chooseKey(this, QStringLiteral("Selecteer subcentrale"), subcentrals);
    Openen();
}

QVariantMap TFUurroosters::chosenEntry()
{
    const QVariantMap e = entry(Planner->focusedBar());
    if (e.isEmpty() || !shell::host().passModuleGuards({}))
        return {};
    if (e.value(QStringLiteral("uur_methode")).toInt() == 1)
        platform::warning(this, automaticEntryWarning());
    return e;
}

void TFUurroosters::Invoeren()
{
    if (!shell::host().passModuleGuards({}))
        return;
    shell::openWindow(shell::WindowIds::InvoerenRooster, QStringLiteral("Uurroosters"), this, 0);
    Openen();
}

void TFUurroosters::Wijzigen()
{
    const QVariantMap e = chosenEntry();
    if (e.isEmpty())
        return;
    shell::openWindow(shell::WindowIds::InvoerenRooster, QStringLiteral("Uurroosters"), this,
                      e.value(QStringLiteral("uur_id")).toInt());
    Openen();
}

void TFUurroosters::Verwijder()
{
    const QVariantMap e = chosenEntry();
    if (e.isEmpty() || !platform::askYesNo(this, QStringLiteral("Roosteronderdeel verwijderen?")))
        return;
    try {
        deleteEntry(m_db, m_company, e.value(QStringLiteral("uur_id")).toInt());
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
}

void TFUurroosters::Kopieer(int days)
{
    const QVariantMap e = entry(Planner->focusedBar());
    if (e.isEmpty())
        return;
    const QString question = days == 1 ? QStringLiteral("Wenst u het onderdeel over te nemen op volgende dag?")
                                       : QStringLiteral("Onderdeel overnemen op volgende 5 dagen?");
    if (!platform::askYesNo(this, question, QStringLiteral("Kopie maken")))
        return;
    // One copy after the other: a failure stops the series there, the copies made stay.
    try {
        for (int day = 1; day <= days; ++day)
            copyEntry(m_db, m_company, e.value(QStringLiteral("uur_id")).toInt(), day);
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
}

void TFUurroosters::Afdrukken()
{
    const QVariantMap e = entry(Planner->focusedBar());
    const QDate today = QDate::currentDate();
    QVariantList value{today, today.addDays(7), 1, 9999999};
    if (!e.isEmpty())
        value = {e.value(QStringLiteral("uur_aanvang")).toDateTime().date(),
                 e.value(QStringLiteral("uur_einde")).toDateTime().date().addDays(7),
                 e.value(QStringLiteral("chf_kavri")).toInt(),
                 e.value(QStringLiteral("chf_kavri")).toInt()};
    shell::openWindow(shell::WindowIds::SelectieRoostersAfdrukken, QStringLiteral("Afdrukken roosters"), this, value);
}

} // namespace personnel
