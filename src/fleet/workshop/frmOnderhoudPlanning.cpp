#include "frmOnderhoudPlanning.h"

#include "../orderlink.h"
#include "workshop.h"
#include "workshopreports.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<fleet::TFOnderhoudPlanning> FOnderhoudPlanning;

namespace fleet {

namespace {

using platform::FieldSpec;

QList<platform::LookupItem> planningVehicles(platform::Db &db, int company)
{
    QList<platform::LookupItem> items;
    QSqlQuery q = db.exec(QStringLiteral("select wag_id, wag_kavri, wag_omschrijving, wag_kenteken from wagens"
                                         " where wag_bdr_id = :c order by wag_kavri"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        items.append({q.value(0), q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString().toUpper()
                                      + QStringLiteral(" - ") + q.value(3).toString().toUpper()});
    return items;
}

QList<platform::LookupItem> planningStaff(platform::Db &db, int company)
{
    QList<platform::LookupItem> items;
    QSqlQuery q = db.exec(QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs where chf_bdr_id = :c order by chf_kavri"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        items.append({q.value(0), q.value(1).toString().toUpper()});
    return items;
}

QList<platform::LookupItem> planningKinds(platform::Db &db, int company)
{
    return platform::readLookup(db, QStringLiteral("select ond_id, ond_omschrijving from onderhoudsoorten where ond_bdr_id = :c"
                                                   " order by ond_omschrijving"),
                                {{QStringLiteral(":c"), company}});
}

const QString kPlanningCaption = QStringLiteral("Onderhoud wagenpark");

} // namespace

TFOnderhoudPlanning::TFOnderhoudPlanning(platform::Db &db, WorkshopContext context, QWidget *parent)
    : ModuleWindow(QStringLiteral("Planning"), parent), m_db(db), m_context(std::move(context)), m_orderBy(kJobsDefaultOrder)
{
    setObjectName(QStringLiteral("FOnderhoudPlanning"));
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnInplannen = tool(QStringLiteral("Inplannen"), QStringLiteral("Inplannen onderhoud"), [this] { Inplannen(); });
    BtnWijzigen = tool(QStringLiteral("Wijzigen"), QStringLiteral("Wijzigen onderhoud"), [this] { Wijzigen(); });
    BtnAfmelden = tool(QStringLiteral("Afmelden"), QString(), [this] { Afmelden(); });
    BtnVerwijderen = tool(QStringLiteral("Verwijderen"), QStringLiteral("Verwijderen onderhoudsbeurt"), [this] { Verwijderen(); });
    auto *search = tool(QStringLiteral("Zoeken"), QString(), [] {});
    auto *menu = new QMenu(search);
    const char *const searches[4] = {"Zoeken op aanmaakdatum", "Zoeken op afmelddatum", "Zoeken op wagen", "Zoeken op kenteken"};
    for (int i = 0; i < 4; ++i)
        menu->addAction(QString::fromLatin1(searches[i]), this, [this, i] { Zoeken(i); });
    search->setMenu(menu);
    BtnDetails = tool(QStringLiteral("Details"), QStringLiteral("Details van het onderhoud"), [this] { Details(); });
    BtnWerkbon = tool(QStringLiteral("Werkbon"), QStringLiteral("Afdrukken van de werkbon"), [this] { Werkbon(); });
    BtnOnderdelen = tool(QStringLiteral("Onderdelen"), QStringLiteral("Afdrukken van de onderdelenlijst voor de werkbon"),
                         [this] { Onderdelen(); });
    BtnFactuur = tool(QStringLiteral("Factuur"), QStringLiteral("Werkbon factureren"), [this] { Factuur(); });
    tools->addStretch();
    body()->addLayout(tools);
    tabs = new YearMonthTabs(2008, this);
    body()->addWidget(tabs);
    connect(tabs, &YearMonthTabs::changed, this, [this] {
        Sluiten();
        Openen();
    });

    pages = new QTabWidget(this);
    grid = new QTableWidget(0, 7, this);
    grid->setObjectName(QStringLiteral("Planning"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Datum"), QStringLiteral("Wagen"),
                                     QStringLiteral("Kilometers"), QStringLiteral("Omschrijving"), QStringLiteral("Uitvoerder"),
                                     QStringLiteral("Afmelding")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    connect(grid, &QTableWidget::currentCellChanged, this, &TFOnderhoudPlanning::rowChanged);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (BtnDetails->isEnabled())
            Details();
    });
    pages->addTab(grid, QStringLiteral("Planning"));

    PageOnderhoud = new QWidget(this);
    PageOnderhoud->setObjectName(QStringLiteral("Onderhoud"));
    auto *edit = new QFormLayout(PageOnderhoud);
    m_fields = new RecordEditors(this);
    m_fields->add(platform::field(FieldSpec::DateTime, "opw_datum_taak", "Datum onderhoud"), edit);
    m_fields->add(platform::field(FieldSpec::DateTime, "opw_datum_afgemeld", "Datum afmelden"), edit);
    platform::Db *dbp = &m_db;
    const int company = m_context.company;
    m_fields->add(platform::lookupField(QStringLiteral("opw_wag_id"), QStringLiteral("Wagen"),
                                        [dbp, company] { return planningVehicles(*dbp, company); }),
                  edit);
    m_fields->add(platform::lookupField(QStringLiteral("opw_uitvoerder"), QStringLiteral("Uitvoerder"),
                                        [dbp, company] { return planningStaff(*dbp, company); }),
                  edit);
    m_fields->add(platform::lookupField(QStringLiteral("opw_ond_id"), QStringLiteral("Onderhoudsplan"),
                                        [dbp, company] { return planningKinds(*dbp, company); }),
                  edit);
    m_fields->add(platform::lookupField(QStringLiteral("opw_ond_id_volgend"), QStringLiteral("Onderhoudsplan (volgend)"),
                                        [dbp, company] { return planningKinds(*dbp, company); }),
                  edit);
    m_fields->add({QStringLiteral("opw_toelichting"), QStringLiteral("Toelichting"), FieldSpec::Memo}, edit);
    // Odometer readings are taken exactly as typed.
    m_fields->add(QStringLiteral("opw_kilometers"), QStringLiteral("Kilometerstand"), odometerEditor(PageOnderhoud), edit);
    m_fields->add(QStringLiteral("opw_kilometers_volgend"), QStringLiteral("Kilometerstand (volgend)"),
                  odometerEditor(PageOnderhoud), edit);
    auto *save = new QHBoxLayout;
    BtnOpslaan = new QPushButton(QStringLiteral("Opslaan"), PageOnderhoud);
    connect(BtnOpslaan, &QPushButton::clicked, this, [this] { Opslaan(); });
    auto *cancel = new QPushButton(QStringLiteral("Annuleren"), PageOnderhoud);
    connect(cancel, &QPushButton::clicked, this, &TFOnderhoudPlanning::Annuleren);
    save->addWidget(BtnOpslaan);
    save->addWidget(cancel);
    save->addStretch();
    edit->addRow(save);
    connect(m_fields, &RecordEditors::edited, this, [this](const QString &column) {
        m_editing = true;
        if (column == QLatin1String("opw_ond_id"))
            kindChosen(false);
        else if (column == QLatin1String("opw_ond_id_volgend"))
            kindChosen(true);
    });
    pages->addTab(PageOnderhoud, QStringLiteral("Onderhoud"));

    auto *debtorPage = new QWidget(this);
    auto *debtorLayout = new QVBoxLayout(debtorPage);
    auto *paying = new QPushButton(QStringLiteral("BETALENDE INSTANTIE"), debtorPage);
    connect(paying, &QPushButton::clicked, this, &TFOnderhoudPlanning::BetalendeInstantie);
    debtorLayout->addWidget(paying);
    Debiteur = new QLabel(debtorPage);
    Debiteur->setObjectName(QStringLiteral("Debiteur"));
    debtorLayout->addWidget(Debiteur);
    debtorLayout->addStretch();
    pages->addTab(debtorPage, QStringLiteral("Debiteur"));
    body()->addWidget(pages, 1);
    shell::helpPageWhileActive(this, 0);
    Openen();
}

void TFOnderhoudPlanning::Openen()
{
    try {
        m_rows = maintenanceJobs(m_db, m_context.company, tabs->year(), tabs->month(), m_orderBy);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    showList();
}

void TFOnderhoudPlanning::Sluiten()
{
    m_rows.clear();
    m_editing = false;
    m_inserting = false;
    m_signingOff = false;
}

void TFOnderhoudPlanning::showList()
{
    const QSignalBlocker block(grid);
    grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &j = m_rows[r];
        const QStringList texts{
            maintenanceJobStatus(j.value(QStringLiteral("opw_afgemeld")).toInt(), j.value(QStringLiteral("opw_factuur")).toInt()),
            j.value(QStringLiteral("opw_datum_taak")).toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")),
            j.value(QStringLiteral("wag_zoeker")).toString(),
            platform::Decimal::fromVariant(j.value(QStringLiteral("opw_kilometers"))).toString(0),
            j.value(QStringLiteral("ond_omschrijving")).toString(), j.value(QStringLiteral("chf_zoeknaam")).toString(),
            j.value(QStringLiteral("opw_datum_afgemeld")).toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"))};
        for (int c = 0; c < texts.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    if (!m_rows.isEmpty())
        grid->setCurrentCell(std::clamp(grid->currentRow(), 0, int(m_rows.size()) - 1), 0);
    rowChanged();
    pages->setCurrentIndex(0);
}

bool TFOnderhoudPlanning::locate(int jobId)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].value(QStringLiteral("opw_id")).toInt() == jobId) {
            grid->setCurrentCell(r, 0);
            rowChanged();
            return true;
        }
    return false;
}

void TFOnderhoudPlanning::rowChanged()
{
    const int r = grid->currentRow();
    loadJob(r >= 0 && r < m_rows.size() ? m_rows[r].value(QStringLiteral("opw_id")).toInt() : 0);
}

void TFOnderhoudPlanning::loadJob(int jobId)
{
    m_jobId = jobId;
    m_inserting = false;
    m_editing = false;
    m_signingOff = false;
    m_job.clear();
    try {
        if (jobId > 0)
            m_job = readMaintenanceJob(m_db, m_context.company, jobId);
        Debiteur->clear();
        const int debtor = m_job.value(QStringLiteral("opw_debiteur")).toInt();
        if (debtor > 0) {
            const QVariantMap d = debtorWithAddress(m_db, m_context.company, debtor, DebtorAddress::Secondary);
            const QString name = m_db.scalar(QStringLiteral("select rei_zoeknaam from reizigers where rei_id = :r"),
                                             {{QStringLiteral(":r"), debtor}})
                                     .toString();
            Debiteur->setText(QStringList{name, d.value(QStringLiteral("rei_bedrijfsnaam")).toString(),
                                          d.value(QStringLiteral("adr_straat")).toString(), d.value(QStringLiteral("adr_stad")).toString(),
                                          d.value(QStringLiteral("adr_telefoon")).toString()}
                                  .join(QLatin1Char('\n')));
        }
    } catch (...) {
        platform::handleException(this);
    }
    m_fields->load(m_job);
    // The page "Onderhoud" is there only while a job is loaded.
    pages->setTabVisible(1, !m_job.isEmpty());
    updateButtons();
}

void TFOnderhoudPlanning::updateButtons()
{
    const JobActions a = maintenanceJobActions(m_job);
    BtnAfmelden->setEnabled(a.afmelden);
    BtnWijzigen->setEnabled(a.wijzigen);
    BtnVerwijderen->setEnabled(a.verwijderen);
    BtnFactuur->setEnabled(a.factuur);
    BtnWerkbon->setEnabled(a.werkbon);
    BtnOnderdelen->setEnabled(a.werkbon);
    BtnDetails->setEnabled(m_jobId > 0);
    PageOnderhoud->setEnabled(m_inserting || a.editable);
}

void TFOnderhoudPlanning::kindChosen(bool next)
{
    const int kind = m_fields->value(next ? QStringLiteral("opw_ond_id_volgend") : QStringLiteral("opw_ond_id")).toInt();
    const QVariant km = m_db.scalar(QStringLiteral("select ond_kilometers from onderhoudsoorten where ond_id = :k and ond_bdr_id = :c"),
                                    {{QStringLiteral(":k"), kind}, {QStringLiteral(":c"), m_context.company}});
    if (!km.isValid())
        return;
    if (next)
        m_fields->setValue(QStringLiteral("opw_kilometers_volgend"),
                           nextServiceKilometers(m_fields->value(QStringLiteral("opw_kilometers")), km));
    else
        m_fields->setValue(QStringLiteral("opw_kilometers"), platform::Decimal::fromVariant(km).toVariant());
}

void TFOnderhoudPlanning::Inplannen()
{
    m_job.clear();
    m_jobId = 0;
    m_fields->load(newMaintenanceJob(QDate::currentDate()));
    m_inserting = true;
    m_editing = true;
    pages->setTabVisible(1, true);
    updateButtons();
    pages->setCurrentWidget(PageOnderhoud);
}

void TFOnderhoudPlanning::Wijzigen()
{
    if (!m_job.isEmpty())
        pages->setCurrentWidget(PageOnderhoud);
}

bool TFOnderhoudPlanning::Afmelden()
{
    if (!maintenanceJobActions(m_job).afmelden)
        return false;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u dit onderhoud af te melden?"), kPlanningCaption))
        return false;
    pages->setCurrentWidget(PageOnderhoud);
    m_signingOff = true;
    m_fields->setValue(QStringLiteral("opw_datum_afgemeld"), QDateTime::currentDateTime());
    m_editing = true;
    return true;
}

bool TFOnderhoudPlanning::Opslaan()
{
    if (!m_editing)
        return false;
    QVariantMap job = m_inserting ? newMaintenanceJob(QDate::currentDate()) : m_job;
    job.insert(m_fields->values());
    if (m_signingOff)
        job.insert(QStringLiteral("opw_afgemeld"), 1);
    const bool storedSignedOff = !m_inserting && m_job.value(QStringLiteral("opw_afgemeld")).toInt() == 1;
    const NextServiceCheck check = nextServiceRule(job, storedSignedOff, [this] {
        return platform::askYesNo(this, kNextServiceQuestion, QStringLiteral("Inplannen onderhoud"));
    });
    if (!check.refusal.isEmpty()) {
        platform::checkFailed(this, check.refusal);
        return false;
    }
    std::optional<QVariantMap> next;
    if (check.outcome == NextService::Plan)
        next = nextMaintenanceJob(job, m_context.company, QDateTime::currentDateTime());
    int id = 0;
    try {
        id = saveMaintenanceJob(m_db, m_context.company, m_inserting ? 0 : m_jobId, job, next);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    Sluiten();
    Openen();
    locate(id);
    pages->setCurrentIndex(0);
    return id > 0;
}

void TFOnderhoudPlanning::Annuleren()
{
    const int id = m_jobId;
    loadJob(id);
}

bool TFOnderhoudPlanning::Verwijderen()
{
    if (!maintenanceJobActions(m_job).verwijderen)
        return false;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze onderhoudsbeurt te verwijderen?"), QString()))
        return false;
    bool removed = false;
    try {
        removed = deleteMaintenanceJob(m_db, m_context.company, m_jobId);
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    return removed;
}

void TFOnderhoudPlanning::Zoeken(int variant)
{
    static const QString orders[4] = {QStringLiteral("opw_datum_taak, wag_kavri"), QStringLiteral("opw_afgemeld, opw_datum_taak"),
                                      QStringLiteral("wag_kavri, opw_datum_afgemeld"),
                                      QStringLiteral("wag_kenteken, opw_datum_afgemeld")};
    static const char *const columns[4] = {"opw_datum_taak", "opw_datum_afgemeld", "wag_kavri", "wag_kenteken"};
    static const char *const prompts[4] = {"Voer de datum in", "Voer de datum in", "Voer het wagennummer in",
                                           "Voer het kenteken in"};
    if (variant < 0 || variant > 3)
        return;
    m_orderBy = orders[variant];
    Sluiten();
    Openen();
    QList<QPair<QString, QVariantMap>> rows;
    for (const QVariantMap &j : m_rows) {
        const QVariant v = j.value(QLatin1String(columns[variant]));
        rows.append({v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")) : v.toString(),
                     {{QStringLiteral("opw_id"), j.value(QStringLiteral("opw_id"))}}});
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QString::fromLatin1(prompts[variant]), rows);
    if (!chosen.isEmpty())
        locate(chosen.value(QStringLiteral("opw_id")).toInt());
}

void TFOnderhoudPlanning::Details()
{
    if (m_job.isEmpty())
        return;
    TFDetailsOnderhoud dialog(m_db, m_job.value(QStringLiteral("opw_bdr_id")).toInt(), m_job.value(QStringLiteral("opw_ond_id")).toInt(), this);
    dialog.exec();
}

void TFOnderhoudPlanning::Werkbon()
{
    if (m_jobId > 0)
        printWorkOrder(this, m_db, m_context.programFolder, m_context.company, m_jobId);
}

void TFOnderhoudPlanning::Onderdelen()
{
    if (m_jobId > 0)
        printPartsList(this, m_db, m_context.programFolder, m_context.company, m_jobId);
}

bool TFOnderhoudPlanning::Factuur()
{
    if (!maintenanceJobActions(m_job).factuur)
        return false;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u een proforma factuur aan te maken?"), QStringLiteral("Aanmaken factuur")))
        return false;
    const int id = m_jobId;
    std::optional<int> order;
    try {
        order = makeProformaInvoice(m_db, m_context.company, m_context.user, id, m_context.payTermDays, QDate::currentDate());
    } catch (const OrderRefused &e) {
        platform::checkFailed(this, e.text());
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    locate(id);
    return order.has_value();
}

void TFOnderhoudPlanning::BetalendeInstantie()
{
    if (m_jobId <= 0)
        return;
    QList<QPair<QString, QVariantMap>> rows;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select r.rei_id, r.rei_zoeknaam, r.rei_naam, r.rei_voornaam, a.adr_zoeker"
                                               " from reizigers r inner join adressen a on a.adr_id = r.rei_primair"
                                               " where r.rei_bdr_id = :c order by r.rei_naam"),
                                {{QStringLiteral(":c"), m_context.company}});
        // Searched by the search name; the name, first name and address line tell namesakes apart.
        while (q.next())
            rows.append({choiceText({q.value(1).toString(), q.value(2).toString().left(35) + QLatin1Char(' ')
                                                                  + q.value(3).toString().left(15),
                                     q.value(4).toString().left(50)}),
                         {{QStringLiteral("rei_id"), q.value(0)}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken debiteur"), QStringLiteral("Voer de naam in"), rows);
    if (chosen.isEmpty())
        return;
    const int id = m_jobId;
    try {
        setMaintenanceJobDebtor(m_db, m_context.company, id, chosen.value(QStringLiteral("rei_id")).toInt());
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    locate(id);
}

TFDetailsOnderhoud::TFDetailsOnderhoud(platform::Db &db, int company, int kindId, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDetailsOnderhoud"));
    setWindowTitle(QStringLiteral("Details onderhoud"));
    auto *layout = new QVBoxLayout(this);
    grid = new QTableWidget(0, 3, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Taak"), QStringLiteral("Omschrijving"), QStringLiteral("Actief")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);
    try {
        const QList<QVariantMap> tasks = kindTasks(db, company, kindId, false);
        grid->setRowCount(int(tasks.size()));
        for (int r = 0; r < tasks.size(); ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(tasks[r].value(QStringLiteral("owe_volgorde")).toString()));
            grid->setItem(r, 1, new QTableWidgetItem(tasks[r].value(QStringLiteral("oel_omschrijving")).toString()));
            grid->setItem(r, 2, new QTableWidgetItem(tasks[r].value(QStringLiteral("oel_actief")).toInt() == 1
                                                         ? QStringLiteral("Ja") : QStringLiteral("Nee")));
        }
    } catch (...) {
        platform::handleException(this);
    }
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
    resize(600, 400);
}

} // namespace fleet
