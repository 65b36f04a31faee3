#include "rosterpage.h"

#include "../hourrosters/rosterplanner.h"

#include <personnel/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace personnel {

namespace {
constexpr int kDays = 7;
const QString kVehicleTaken = QStringLiteral("Deze wagen werd eerder toegewezen aan een andere chauffeur");
} // namespace

// ---- RosterLinkList ----------------------------------------------------------------------------

RosterLinkList::RosterLinkList(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("basisuurroostersperpersoon"), QStringLiteral("bup_id"), QString(),
                       QStringLiteral("bup_omschrijving, bup_id")},
                      0, QStringLiteral("Basisroosters"), {.window = false, .search = false}, parent)
{
    using platform::FieldSpec;
    const QList<platform::LookupItem> rosters = baseRosters(db, company);
    QWidget *roster = addField(platform::lookupField(
        QStringLiteral("bup_bas_id"), QStringLiteral("Basisrooster"), [rosters] { return rosters; }));
    addField(platform::field(FieldSpec::Text, "bup_omschrijving", "Omschrijving", 40));
    QWidget *method =
        addField(platform::choice(QStringLiteral("bup_methode"), QStringLiteral("Roostermethode"),
                                  {{MethodAltijd, QStringLiteral("Altijd")},
                                   {MethodEvenWeken, QStringLiteral("Even weken")},
                                   {MethodOnevenWeken, QStringLiteral("Oneven weken")},
                                   {MethodWeeknummers, QStringLiteral("Weeknummers")}}));
    addField(platform::choice(QStringLiteral("bup_actief"), QStringLiteral("Status"),
                              {{0, QStringLiteral("Niet actief")}, {1, QStringLiteral("Actief")}}));
    auto *clear = new QPushButton(QStringLiteral("Wissen"), this);
    QWidget *vehicle = addFieldRow(platform::lookupField(QStringLiteral("bup_wagen"), QStringLiteral("Voorkeurwagen"),
                                                         shell::sessionLookup(&shell::OwnerServices::activeVehicles, "wagens")),
                                   {clear});
    Weeknummers = new QListWidget(this);
    Weeknummers->setObjectName(QStringLiteral("Weeknummers"));
    for (int week = 1; week <= 52; ++week) {
        auto *item = new QListWidgetItem(QString::number(week), Weeknummers);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    detailLayout()->addRow(QStringLiteral("Weeknummers"), Weeknummers);
    BtnWeeknummers = new QPushButton(QStringLiteral("BIJWERKEN WEEKNUMMERS"), this);
    BtnWeeknummers->setEnabled(false);
    detailLayout()->addRow(BtnWeeknummers);
    setColumns({{QStringLiteral("bup_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    readAlso({QStringLiteral("bup_chf_id")});

    connect(clear, &QPushButton::clicked, this, &RosterLinkList::WagenWissen);
    connect(BtnWeeknummers, &QPushButton::clicked, this, &RosterLinkList::BijwerkenWeeknummers);
    connect(Weeknummers, &QListWidget::itemChanged, this, [this] {
        if (!loading())
            BtnWeeknummers->setEnabled(currentIndex() >= 0);
    });
    // Choosing a base roster names the link after it.
    platform::whenEdited(roster, this, [this, roster, rosters] {
        if (loading() || state() == State::Browse)
            return;
        for (const platform::LookupItem &r : rosters)
            if (r.key == platform::editorValue(roster))
                platform::setEditorValue(editor(QStringLiteral("bup_omschrijving")), r.text);
        warnVehicle();
    });
    for (QWidget *w : {vehicle, method})
        platform::whenEdited(w, this, [this] {
            if (!loading() && state() != State::Browse)
                warnVehicle();
        });
    connect(this, &MaintenanceForm::currentChanged, this, &RosterLinkList::showWeeks);
    showStaff(0);
}

void RosterLinkList::showStaff(int chfId)
{
    m_chfId = chfId;
    store().setFilter(QStringLiteral("bup_chf_id = :chf"), {{QStringLiteral(":chf"), chfId}});
    Openen();
    showWeeks();
}

QVariantMap RosterLinkList::newRow() const
{
    return newRosterLink(m_chfId);
}

void RosterLinkList::warnVehicle()
{
    const auto value = [this](const char *column) {
        return platform::editorValue(editor(QLatin1String(column))).toInt();
    };
    try {
        if (vehicleLinkedToOther(m_db, m_chfId, value("bup_wagen"), value("bup_methode"),
                                 value("bup_bas_id")))
            platform::information(this, kVehicleTaken, QStringLiteral("Controle wagens"));
    } catch (...) {
        platform::handleException(this);
    }
}

std::optional<platform::StoreRefusal> RosterLinkList::checkRow(QVariantMap &row)
{
    row.insert(QStringLiteral("bup_chf_id"), m_chfId);
    if (vehicleLinkedToOther(m_db, m_chfId, row.value(QStringLiteral("bup_wagen")).toInt(),
                             row.value(QStringLiteral("bup_methode")).toInt(),
                             row.value(QStringLiteral("bup_bas_id")).toInt()))
        platform::information(this, kVehicleTaken, QStringLiteral("Controle wagens"));
    return std::nullopt;
}

void RosterLinkList::WagenWissen()
{
    if (QWidget *vehicle = editor(QStringLiteral("bup_wagen"));
        vehicle && (currentIndex() >= 0 || isInserting()))
        platform::setEditorValue(vehicle, 0);
}

void RosterLinkList::showWeeks()
{
    const QSignalBlocker block(Weeknummers);
    QList<int> weeks;
    const int basId = currentRow().value(QStringLiteral("bup_bas_id")).toInt();
    if (currentIndex() >= 0) {
        try {
            weeks = rosterWeeks(m_db, m_chfId, basId);
        } catch (...) {
            platform::handleException(this);
        }
    }
    for (int i = 0; i < Weeknummers->count(); ++i)
        Weeknummers->item(i)->setCheckState(weeks.contains(i + 1) ? Qt::Checked : Qt::Unchecked);
    BtnWeeknummers->setEnabled(false);
}

void RosterLinkList::BijwerkenWeeknummers()
{
    if (currentIndex() < 0)
        return;
    QList<int> weeks;
    for (int i = 0; i < Weeknummers->count(); ++i)
        if (Weeknummers->item(i)->checkState() == Qt::Checked)
            weeks.append(i + 1);
    try {
        storeRosterWeeks(m_db, m_chfId, currentRow().value(QStringLiteral("bup_bas_id")).toInt(), weeks);
    } catch (...) {
        platform::handleException(this);
    }
    BtnWeeknummers->setEnabled(false);
}

// ---- RosterPage --------------------------------------------------------------------------------

RosterPage::RosterPage(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("Uurrooster"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    layout->addWidget(pages);

    auto *overview = new QWidget(pages);
    auto *overviewLayout = new QHBoxLayout(overview);
    auto *side = new QVBoxLayout;
    Kalender = new platform::PlannerCalendar(overview);
    side->addWidget(Kalender);
    const auto button = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, overview);
        connect(b, &QPushButton::clicked, this, slot);
        side->addWidget(b);
        return b;
    };
    button(QStringLiteral("VAKANTIES"), &RosterPage::Vakanties);
    button(QStringLiteral("AFDRUKKEN"), &RosterPage::Afdrukken);
    button(QStringLiteral("WIJZIGEN"), &RosterPage::Wijzigen);
    auto *paging = new QHBoxLayout;
    auto *previous = new QPushButton(QStringLiteral("<"), overview);
    auto *next = new QPushButton(QStringLiteral(">"), overview);
    paging->addWidget(previous);
    paging->addWidget(next);
    side->addLayout(paging);
    side->addStretch();
    overviewLayout->addLayout(side);
    auto *plannerSide = new QVBoxLayout;
    Planner = new platform::PlannerView(overview);
    Planner->setTitle(QStringLiteral(" Uurrooster"));
    Planner->model().setDayCaptionFormat(QStringLiteral("dd/MM/yyyy"));
    Planner->model().setDays(kDays);
    plannerSide->addWidget(Planner, 1);
    overviewLayout->addLayout(plannerSide, 1);
    pages->addTab(overview, QStringLiteral("Overzicht"));

    links = new RosterLinkList(db, company, pages);
    pages->addTab(links, QStringLiteral("Basisroosters"));

    connect(Kalender, &platform::PlannerCalendar::daySelected, this, [this] {
        if (!Kalender->selectedDates().isEmpty())
            setFirstDay(Kalender->selectedDates().first());
    });
    connect(previous, &QPushButton::clicked, this, [this] {
        setFirstDay(Planner->model().firstDay().addDays(-kDays));
        Kalender->setDate(Planner->model().firstDay());
    });
    connect(next, &QPushButton::clicked, this, [this] {
        setFirstDay(Planner->model().firstDay().addDays(kDays));
        Kalender->setDate(Planner->model().firstDay());
    });
    connect(Planner, &platform::PlannerView::itemDoubleClicked, this, [this] { Wijzigen(); });
    // Entries are moved, resized and recoloured in the planner as on the hour-roster screen.
    new RosterPlannerEditing(
        Planner, db, company, [this](qint64 id) { return entry(id); }, [this] { loadEntries(); });
    Kalender->setDate(QDate::currentDate());
    Planner->model().setFirstDay(QDate::currentDate());
    UpdateHeaders();
}

void RosterPage::showStaff(int chfId, int kavri, bool sick, int sickColour)
{
    m_chfId = chfId;
    m_kavri = kavri;
    m_sick = sick;
    m_sickColour = sickColour;
    links->showStaff(chfId);
    loadEntries();
    UpdateHeaders();
}

void RosterPage::setFirstDay(const QDate &day)
{
    Planner->model().setFirstDay(day);
    loadEntries();
    UpdateHeaders();
}

void RosterPage::UpdateHeaders()
{
    headers = rosterHeaders(Planner->model().firstDay(), Planner->model().days());
}

void RosterPage::loadEntries()
{
    platform::planner::PlannerModel &model = Planner->model();
    model.clearBars();
    model.setResources({{m_chfId, QString()}});
    m_entries = {};
    if (m_chfId != 0) {
        try {
            m_entries = rosterEntries(m_db, m_company, m_chfId, model.firstDay(),
                                      model.firstDay().addDays(model.days() - 1));
        } catch (...) {
            platform::handleException(this);
        }
    }
    for (int r = 0; r < m_entries.rows.size(); ++r) {
        const QVariantMap e = m_entries.map(r);
        platform::planner::Bar bar;
        bar.id = e.value(QStringLiteral("uur_id")).toLongLong();
        bar.start = e.value(QStringLiteral("uur_aanvang")).toDateTime();
        bar.end = e.value(QStringLiteral("uur_einde")).toDateTime();
        bar.caption = e.value(QStringLiteral("uur_onderwerp")).toString();
        bar.text = e.value(QStringLiteral("uur_informatie")).toString();
        // Every entry of a sick staff member, past ones too, is drawn in the sick colour.
        bar.color = rosterColour(m_sick ? m_sickColour : e.value(QStringLiteral("uur_kleur")).toInt());
        bar.showTimes = e.value(QStringLiteral("uur_actief")).toInt() == 1;
        if (const int picture = e.value(QStringLiteral("uur_afbeelding")).toInt(); picture > 0)
            bar.icons = {picture};
        model.addBarAcrossDays(bar);
    }
    Planner->modelChanged();
}

QVariantMap RosterPage::entry(qint64 uurId) const
{
    for (int r = 0; r < m_entries.rows.size(); ++r)
        if (m_entries.value(r, QStringLiteral("uur_id")).toLongLong() == uurId)
            return m_entries.map(r);
    return {};
}

void RosterPage::Vakanties()
{
    if (m_chfId == 0 || !shell::host().passModuleGuards({}))
        return;
    shell::openWindow(shell::WindowIds::Vakanties, QStringLiteral("Vakanties"), this, m_chfId);
}

void RosterPage::Afdrukken()
{
    if (m_chfId == 0)
        return;
    const QDate today = QDate::currentDate();
    shell::openWindow(shell::WindowIds::SelectieRoostersAfdrukken, QStringLiteral("Afdrukken roosters"), this,
                      QVariantList{today, today.addDays(7), m_kavri, m_kavri});
}

void RosterPage::Wijzigen()
{
    const qint64 entry = Planner->focusedBar();
    if (m_chfId == 0 || entry == 0 || !shell::host().passModuleGuards({}))
        return;
    for (int r = 0; r < m_entries.rows.size(); ++r)
        if (m_entries.value(r, QStringLiteral("uur_id")).toLongLong() == entry &&
            m_entries.value(r, QStringLiteral("uur_methode")).toInt() == 1)
            platform::warning(this, QStringLiteral("Let op: dit rooster werd automatisch aangemaakt"));
    shell::openWindow(shell::WindowIds::InvoerenRooster, QStringLiteral("Uurroosters"), this, entry);
    emit changed();
}

} // namespace personnel
