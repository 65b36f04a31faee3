#include "frmRouwSubregels.h"

#include "funeralrules.h"
#include "funeralwindows.h"
#include "workorder.h"

#include <orders/lines/frmOnderhoudOrderRegels.h>
#include <orders/lines/linestore.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<orders::funeral::TFRouwSubregels> FRouwSubregels;

namespace orders::funeral {

namespace {

using platform::FieldSpec;


QString moment(const QVariant &value) { return value.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm")); }

} // namespace

TFRouwSubregels::TFRouwSubregels(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRouwSubregels"));
    setWindowTitle(QStringLiteral("Invoeren en onderhoud taken rouwvervoer"));
    build();
    FRouwSubregels = this;
}

void TFRouwSubregels::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &caption, const char *name, auto slot, const QString &hint = {}) {
        QPushButton *b = formButton(this, caption, name, hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnToevoegen = tool(QStringLiteral("Toevoegen"), "BtnToevoegen", &TFRouwSubregels::Toevoegen);
    BtnBevestigen = tool(QStringLiteral("Bevestigen"), "BtnBevestigen", &TFRouwSubregels::Bevestigen);
    BtnAfbreken = tool(QStringLiteral("Afbreken"), "BtnAfbreken", &TFRouwSubregels::Afbreken);
    BtnFormulieren = tool(QStringLiteral("Formulieren"), "BtnFormulieren",
                          [this] {
                              if (QMenu *m = Formulieren())
                                  m->popup(QCursor::pos());
                          },
                          QStringLiteral("Beschikbare formulieren"));
    BtnRitopdracht = tool(QStringLiteral("Ritopdracht"), "BtnRitopdracht", &TFRouwSubregels::Ritopdracht,
                          QStringLiteral("Ritopdracht aanmaken"));
    BtnVerhuur = tool(QStringLiteral("Verhuur"), "BtnVerhuur", &TFRouwSubregels::Verhuur, QStringLiteral("Invoeren verhuuropdracht"));
    BtnOrderregel = tool(QStringLiteral("Orderregel"), "BtnOrderregel", &TFRouwSubregels::Orderregel);
    BtnWerkbon = tool(QStringLiteral("Werkbon"), "BtnWerkbon", &TFRouwSubregels::Werkbon, QStringLiteral("Afdrukken werkbon"));
    BtnVerwijderen = tool(QStringLiteral("Verwijderen"), "BtnVerwijderen", &TFRouwSubregels::Verwijderen);
    Gefactureerd = new QLabel(QStringLiteral("GEFACTUREERD"), this);
    Gefactureerd->setObjectName(QStringLiteral("Gefactureerd"));
    Gefactureerd->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    Gefactureerd->hide();
    tools->addWidget(Gefactureerd);
    tools->addStretch();
    outer->addLayout(tools);

    auto *kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel(QStringLiteral("Selecteer de handelingen"), this));
    Soorten = new QButtonGroup(this);
    const QStringList kindTexts{QStringLiteral("Administratief"), QStringLiteral("Wagenhandeling"),
                                QStringLiteral("Medewerkerhandeling"), QStringLiteral("Verhuurhandeling"),
                                QStringLiteral("Artikelhandeling"), QStringLiteral("Alle handelingen")};
    for (int i = 0; i < kindTexts.size(); ++i) {
        auto *radio = new QRadioButton(kindTexts[i], this);
        Soorten->addButton(radio, i);
        kinds->addWidget(radio);
    }
    Soorten->button(5)->setChecked(true);
    connect(Soorten, &QButtonGroup::idClicked, this, &TFRouwSubregels::filterKind);
    kinds->addStretch();
    outer->addLayout(kinds);

    Pages = new QTabWidget(this);
    Taken = new QTableWidget(0, 7, this);
    Taken->setObjectName(QStringLiteral("Taken"));
    Taken->setContextMenuPolicy(Qt::CustomContextMenu);
    setupGrid(Taken, {QStringLiteral("Aanvang"), QStringLiteral("Handeling"), QStringLiteral("Soort"), QStringLiteral("Status"),
                      QStringLiteral("Intern ordernummer:"), QStringLiteral("Ingevoerd door"), QStringLiteral("Rit")});
    auto *taskMenu = new QMenu(this);
    actAfsluiten = taskMenu->addAction(QStringLiteral("Handeling afsluiten"), this, &TFRouwSubregels::HandelingAfsluiten);
    actHeropenen = taskMenu->addAction(QStringLiteral("Handeling heropenen"), this, &TFRouwSubregels::HandelingHeropenen);
    actVerwijderen = taskMenu->addAction(QStringLiteral("Handeling verwijderen"), this, &TFRouwSubregels::Verwijderen);
    connect(Taken, &QTableWidget::customContextMenuRequested, this,
            [this, taskMenu](const QPoint &at) { taskMenu->popup(Taken->viewport()->mapToGlobal(at)); });
    connect(Taken, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            showTask();
    });
    connect(Taken, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_state == EditState::Browse && taskOpen() && rouwstatus) {
            Pages->setTabEnabled(Pages->indexOf(TabDetails), true);
            Pages->setCurrentWidget(TabDetails);
        }
    });
    TabTaken = Taken;
    Pages->addTab(Taken, QStringLiteral("Handelingen"));
    TabDetails = buildDetails();
    Pages->addTab(TabDetails, QStringLiteral("Details"));
    Financieel = new QPlainTextEdit(this);
    Financieel->setReadOnly(true);
    TabUitzonderingen = Financieel;
    Pages->addTab(Financieel, QStringLiteral("Uitzonderingen opdrachtgever"));
    connect(Pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (Pages->widget(index) == TabUitzonderingen) {
            try {
                Financieel->setPlainText(financialNotes(m_db, m_company, Debiteurnummer));
            } catch (...) {
                platform::handleException(this);
            }
        }
    });
    outer->addWidget(Pages, 2);

    Regels = new QTableWidget(0, 7, this);
    Regels->setObjectName(QStringLiteral("Regels"));
    Regels->setContextMenuPolicy(Qt::CustomContextMenu);
    setupGrid(Regels, {QStringLiteral("Datum"), QStringLiteral("Referentie"), QStringLiteral("Artikel"),
                       QStringLiteral("Omschrijving"), QStringLiteral("Aantal"), QStringLiteral("Debiteur"), QStringLiteral("Rit")});
    auto *lineMenu = new QMenu(this);
    actExtraArtikel = lineMenu->addAction(QStringLiteral("Extra artikel toevoegen"), this, &TFRouwSubregels::ExtraArtikel);
    actExtraArtikel->setToolTip(QStringLiteral("Extra artikel toevoegen op de order"));
    actArtikelVerwijderen = lineMenu->addAction(QStringLiteral("Artikel verwijderen"), this, &TFRouwSubregels::ArtikelVerwijderen);
    connect(Regels, &QTableWidget::customContextMenuRequested, this,
            [this, lineMenu](const QPoint &at) { lineMenu->popup(Regels->viewport()->mapToGlobal(at)); });
    connect(Regels, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            enableActions();
    });
    connect(Regels, &QTableWidget::cellDoubleClicked, this, &TFRouwSubregels::Orderregel);
    outer->addWidget(Regels, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    BtnSluit = formButton(this, QStringLiteral("Sluiten"), "BtnSluit");
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(BtnSluit);
    outer->addLayout(bottom);
}

QWidget *TFRouwSubregels::buildDetails()
{
    auto *page = new QWidget(this);
    auto *columns = new QHBoxLayout(page);
    auto *left = new QFormLayout;
    m_details = left;
    columns->addLayout(left, 1);
    QWidget *action = m_editors.add(platform::lookupField(QStringLiteral("uiw_code"), QStringLiteral("Handeling"),
                                                          [this] {
                                                              QList<platform::LookupItem> items;
                                                              for (const FuneralAction &a : activeActions(m_db))
                                                                  items.append({a.rac_id, a.rac_omschrijving});
                                                              return items;
                                                          }),
                                    left, page);
    connect(qobject_cast<QComboBox *>(action), &QComboBox::activated, this,
            [this, action](int) { chooseAction(platform::editorValue(action).toInt()); });
    m_editors.add(indexChoice("uiw_status", "Soort handeling",
                         {QStringLiteral("Administratieve handeling"), QStringLiteral("Wagenhandeling"),
                          QStringLiteral("Medewerkerhandeling"), QStringLiteral("Verhuurhandeling"),
                          QStringLiteral("Artikelhandeling")}),
                  left, page);
    m_editors.add({QStringLiteral("uiw_beschrijving"), QStringLiteral("Voer de bijzonderheden in"), FieldSpec::Memo}, left, page);
    m_editors.add(platform::field(FieldSpec::Decimal, "uiw_aantal", "Aantal"), left, page);
    m_editors.add(platform::field(FieldSpec::DateTime, "uiw_begintijd_uitvoering", "Aanvang"), left, page)->installEventFilter(this);
    m_editors.add(platform::field(FieldSpec::DateTime, "uiw_eindtijd_uitvoering", "Einde"), left, page);
    m_editors.add(indexChoice("uiw_toewijzing_status", "Status toewijzing opdracht",
                         {QStringLiteral("Openstaand"), QStringLiteral("Afgesloten"), QStringLiteral("Verwijderd")}),
                  left, page);
    auto *sub = new QHBoxLayout;
    QWidget *subEditor = m_editors.add(platform::lookupField(QStringLiteral("uiw_toewijzing_sub"), QStringLiteral("Subcentrale"),
                                                             [this] { return subcentrals(m_db, m_company); }),
                                       nullptr, page);
    QPushButton *clearSub = formButton(page, QStringLiteral("Wissen"), "BtnWissenSub");
    connect(clearSub, &QPushButton::clicked, this, &TFRouwSubregels::WissenSubcentrale);
    sub->addWidget(subEditor, 1);
    sub->addWidget(clearSub);
    left->addRow(QStringLiteral("Subcentrale"), sub);
    QWidget *trigger = m_editors.add(indexChoice("uiw_trigger", "Alarm status berichtgeving",
                                            {QStringLiteral("Openstaand"), QStringLiteral("Uitgevoerd"),
                                             QStringLiteral("Niet van toepassing")}),
                                     left, page);
    QWidget *minutes = m_editors.add(platform::field(FieldSpec::Integer, "uiw_trigger_minuten", "Minuten"), left, page);
    // Only users with the funeral alarm right change the alarm of a task.
    trigger->setEnabled(shell::session().por_con_rouwvervoer_alarm);
    minutes->setEnabled(shell::session().por_con_rouwvervoer_alarm);

    auto *right = new QVBoxLayout;
    columns->addLayout(right, 1);
    auto *vehicle = new QWidget(page);
    auto *vehicleForm = new QFormLayout(vehicle);
    auto *wagen = new QHBoxLayout;
    QWidget *wagenEditor = m_editors.add(platform::lookupField(QStringLiteral("uiw_toewijzing_wagen"), QStringLiteral("Voorkeur wagen"),
                                                               [this] { return taskVehicles(m_db, m_company); }),
                                         nullptr, vehicle);
    QPushButton *clearVehicle = formButton(vehicle, QStringLiteral("Wissen"), "BtnWissenWagen");
    connect(clearVehicle, &QPushButton::clicked, this, &TFRouwSubregels::WissenWagen);
    wagen->addWidget(wagenEditor, 1);
    wagen->addWidget(clearVehicle);
    vehicleForm->addRow(QStringLiteral("Voorkeur wagen"), wagen);
    m_editors.add(platform::field(FieldSpec::DateTime, "uiw_toewijzing_tijdstip", "Datum vertrek / Tijd vertrek"), vehicleForm,
                  vehicle);
    m_editors.add(indexChoice("uiw_toewijzing_agenda", "Agendaplanning", {QStringLiteral("Nee"), QStringLiteral("Ja")}), vehicleForm,
                  vehicle);
    auto *ride = new QHBoxLayout;
    Ritnummer = new QLabel(vehicle);
    Ritnummer->setObjectName(QStringLiteral("Ritnummer"));
    BtnRitbon = formButton(vehicle, QStringLiteral("?"), "BtnRitbon", QStringLiteral("Toon ritbon"));
    connect(BtnRitbon, &QPushButton::clicked, this, &TFRouwSubregels::ToonRitbon);
    ride->addWidget(Ritnummer, 1);
    ride->addWidget(BtnRitbon);
    vehicleForm->addRow(QStringLiteral("Ritnummer"), ride);
    right->addWidget(vehicle);
    m_vehicleControls << vehicle;

    auto *staff = new QWidget(page);
    auto *staffForm = new QFormLayout(staff);
    for (const char *column : {"uiw_toewijzing_chf", "uiw_toewijzing_chf_2", "uiw_toewijzing_chf_3"})
        m_editors.add(platform::lookupField(QLatin1String(column), QStringLiteral("Personeelslid"),
                                            [this] { return taskStaff(m_db, m_company); }),
                      staffForm, staff);
    QPushButton *clearStaff = formButton(staff, QStringLiteral("Wis"), "BtnWisPersoneel");
    connect(clearStaff, &QPushButton::clicked, this, &TFRouwSubregels::WisPersoneel);
    staffForm->addRow(QString(), clearStaff);
    right->addWidget(staff);
    right->addStretch();
    m_staffControls << staff;
    m_editors.whenEdited(this, [this] {
        if (m_state == EditState::Browse)
            beginEdit(EditState::Edit);
    });
    return page;
}

void TFRouwSubregels::setOrder(const TaskScreenOrder &o)
{
    rouworder = o.rouworder;
    overledene = o.overledene;
    rouwstatus = o.rouwstatus;
    interneorder = o.interneorder;
    subcentraleID = o.subcentraleID;
    Debiteurnummer = o.Debiteurnummer;
}

TaskScreenOrder TFRouwSubregels::screenOrder() const
{
    return {rouworder, interneorder, subcentraleID, Debiteurnummer, overledene, rouwstatus};
}

bool TFRouwSubregels::Openen()
{
    try {
        m_tasks = tasksOf(m_db, rouworder, m_kind);
        isRouwGefactureerd = isInvoiced(m_db, interneorder);
    } catch (...) {
        m_tasks.clear();
        platform::handleException(this);
    }
    Gefactureerd->setVisible(isRouwGefactureerd);
    fillTasks();
    return false;
}

void TFRouwSubregels::Sluiten()
{
    m_tasks.clear();
    fillTasks();
}

void TFRouwSubregels::fillTasks()
{
    m_filling = true;
    Taken->setRowCount(0);
    Taken->setRowCount(int(m_tasks.size()));
    for (int r = 0; r < m_tasks.size(); ++r) {
        const QVariantMap &t = m_tasks[r];
        const QStringList cells{moment(t.value(QStringLiteral("uiw_begintijd_uitvoering"))),
                                rowText(t, "rac_omschrijving"),
                                taskKindText(rowInt(t, "uiw_status")),
                                taskStateText(rowInt(t, "uiw_toewijzing_status")),
                                QStringLiteral("%1/%2-%3").arg(rowInt(t, "uiw_uit_id")).arg(rowInt(t, "uiw_id")).arg(
                                    rowInt(t, "uiw_interne_order")),
                                rowText(t, "por_naam"),
                                rowInt(t, "uiw_ritnummer") > 0 ? QString::number(rowInt(t, "uiw_ritnummer")) : QString()};
        for (int c = 0; c < cells.size(); ++c)
            Taken->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!m_tasks.isEmpty())
        Taken->setCurrentCell(0, 0);
    m_filling = false;
    showTask();
}

QVariantMap TFRouwSubregels::currentTask() const
{
    const int r = Taken->currentRow();
    return r >= 0 && r < m_tasks.size() ? m_tasks[r] : QVariantMap{};
}

int TFRouwSubregels::currentTaskId() const { return rowInt(currentTask(), "uiw_id"); }

bool TFRouwSubregels::locateTask(int uiwId)
{
    for (int r = 0; r < m_tasks.size(); ++r)
        if (rowInt(m_tasks[r], "uiw_id") == uiwId) {
            Taken->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFRouwSubregels::filterKind(int index)
{
    m_kind = index >= 0 && index < 5 ? std::optional<int>(index) : std::nullopt;
    if (QAbstractButton *b = Soorten->button(index))
        b->setChecked(true);
    Sluiten();
    Openen();
}

bool TFRouwSubregels::taskOpen() const
{
    const QVariantMap t = currentTask();
    return !t.isEmpty() && rowInt(t, "uiw_toewijzing_status") == kTaskOpen;
}

void TFRouwSubregels::showTask()
{
    if (m_state != EditState::Browse)
        return;
    m_task = currentTask();
    m_editors.show(m_task);
    const int ride = rowInt(m_task, "uiw_ritnummer");
    Ritnummer->setText(ride > 0 ? QString::number(ride) : QString());
    readLines();
}

void TFRouwSubregels::readLines()
{
    m_lines.clear();
    const int task = rowInt(m_task, "uiw_id");
    if (task > 0) {
        try {
            m_lines = taskLines(m_db, interneorder, task);
        } catch (...) {
            platform::handleException(this);
        }
    }
    m_filling = true;
    Regels->setRowCount(0);
    Regels->setRowCount(int(m_lines.size()));
    for (int r = 0; r < m_lines.size(); ++r) {
        const QVariantMap &l = m_lines[r];
        const QStringList cells{moment(l.value(QStringLiteral("reg_datum"))), rowText(l, "reg_ref_klant"),
                                rowText(l, "art_nummer"), rowText(l, "reg_tekst"),
                                platform::Decimal::fromVariant(l.value(QStringLiteral("reg_aantal"))).toString(2, QLatin1Char(',')),
                                QString::number(rowInt(l, "reg_reiziger")),
                                rowInt(l, "reg_rit") > 0 ? QString::number(rowInt(l, "reg_rit")) : QString()};
        for (int c = 0; c < cells.size(); ++c)
            Regels->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!m_lines.isEmpty())
        Regels->setCurrentCell(0, 0);
    m_filling = false;
    enableActions();
}

int TFRouwSubregels::currentLineId() const
{
    const int r = Regels->currentRow();
    return r >= 0 && r < m_lines.size() ? rowInt(m_lines[r], "reg_id") : 0;
}

bool TFRouwSubregels::locateLine(int regId)
{
    for (int r = 0; r < m_lines.size(); ++r)
        if (rowInt(m_lines[r], "reg_id") == regId) {
            Regels->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFRouwSubregels::enableActions()
{
    const bool browsing = m_state == EditState::Browse;
    const QVariantMap t = browsing ? currentTask() : m_task;
    const bool exists = rowInt(t, "uiw_id") > 0;
    const int kind = rowInt(t, "uiw_status");
    const bool agenda = kind == kVehicleTask && rowInt(t, "uiw_toewijzing_agenda") == 1;
    const bool open = exists && rowInt(t, "uiw_toewijzing_status") == kTaskOpen && rouwstatus;
    const bool line = currentLineId() > 0;
    BtnToevoegen->setEnabled(browsing);
    BtnBevestigen->setEnabled(!browsing);
    BtnAfbreken->setEnabled(!browsing);
    BtnRitopdracht->setEnabled(browsing && exists && agenda);
    BtnVerhuur->setEnabled(browsing && exists && kind == kRentalTask && rouwstatus);
    BtnVerwijderen->setEnabled(browsing && open);
    actVerwijderen->setEnabled(browsing && open);
    BtnWerkbon->setEnabled(exists);
    BtnFormulieren->setEnabled(exists);
    BtnRitbon->setEnabled(agenda && rowInt(t, "uiw_ritnummer") > 0 && rouwstatus);
    actAfsluiten->setEnabled(browsing && open);
    actHeropenen->setEnabled(browsing && exists && rowInt(t, "uiw_toewijzing_status") == kTaskClosed && rouwstatus);
    BtnOrderregel->setEnabled(browsing && open && line);
    actExtraArtikel->setEnabled(browsing && open);
    actArtikelVerwijderen->setEnabled(browsing && open && line);
    if (browsing)
        Pages->setTabEnabled(Pages->indexOf(TabDetails), open);
}

void TFRouwSubregels::showKindControls(int kind)
{
    for (QWidget *w : std::as_const(m_vehicleControls))
        w->setVisible(kind == kVehicleTask);
    for (QWidget *w : std::as_const(m_staffControls))
        w->setVisible(kind == kVehicleTask || kind == kStaffTask);
}

void TFRouwSubregels::beginEdit(EditState state)
{
    m_state = state;
    if (state == EditState::Edit)
        wasnieuw = false;
    Pages->setTabEnabled(Pages->indexOf(TabDetails), true);
    enableActions();
}

QVariantMap TFRouwSubregels::editedTask() const
{
    QVariantMap t = m_task;
    m_editors.read(t);
    return t;
}

void TFRouwSubregels::setTaskValue(const QString &column, const QVariant &value)
{
    if (m_state == EditState::Browse)
        beginEdit(EditState::Edit);
    m_task = editedTask();
    m_task.insert(column, value);
    m_editors.show(m_task);
}

void TFRouwSubregels::Toevoegen()
{
    if (!rouwstatus) {
        platform::warning(this, QStringLiteral("Dit dossier werd reeds afgesloten"), QStringLiteral("Controle"));
        return;
    }
    m_task = newTaskValues(screenOrder(), shell::session().userId(), QDateTime::currentDateTime());
    m_editors.show(m_task);
    wasnieuw = true;
    beginEdit(EditState::Insert);
    // The vehicle controls wait for a vehicle action.
    showKindControls(kAdministrative);
    Pages->setCurrentWidget(TabDetails);
}

void TFRouwSubregels::chooseAction(int racId)
{
    try {
        const std::optional<FuneralAction> a = readAction(m_db, racId);
        if (!a)
            return;
        if (m_state == EditState::Browse)
            beginEdit(EditState::Edit);
        m_task = editedTask();
        m_task.insert(QStringLiteral("uiw_code"), racId);
        funeral::chooseAction(m_task, a->rac_omschrijving, a->rac_type);
        m_editors.show(m_task);
        showKindControls(a->rac_type);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRouwSubregels::startLeft()
{
    if (m_state == EditState::Browse)
        return;
    m_task = editedTask();
    int minutes = 0;
    try {
        if (const std::optional<FuneralAction> a = readAction(m_db, rowInt(m_task, "uiw_code")))
            minutes = a->rac_minuten;
    } catch (...) {
        platform::handleException(this);
    }
    startChanged(m_task, minutes);
    m_editors.show(m_task);
}

bool TFRouwSubregels::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && isVisible()
        && watched->objectName() == QLatin1String("uiw_begintijd_uitvoering"))
        startLeft();
    return QDialog::eventFilter(watched, event);
}

void TFRouwSubregels::WissenWagen() { setTaskValue(QStringLiteral("uiw_toewijzing_wagen"), 0); }

void TFRouwSubregels::WissenSubcentrale() { setTaskValue(QStringLiteral("uiw_toewijzing_sub"), 0); }

void TFRouwSubregels::WisPersoneel()
{
    for (const char *column : {"uiw_toewijzing_chf", "uiw_toewijzing_chf_2", "uiw_toewijzing_chf_3"})
        setTaskValue(QLatin1String(column), 0);
}

bool TFRouwSubregels::Bevestigen()
{
    if (m_state == EditState::Browse)
        return true;
    m_task = editedTask();
    wasnieuw = m_state == EditState::Insert;
    if (const std::optional<QString> refusal = taskRefusal(m_task)) {
        m_task.insert(QStringLiteral("uiw_toewijzing_status"), kTaskOpen);
        m_editors.show(m_task);
        platform::showMessage(this, {platform::MessageKind::Information, kCheckCaption, *refusal, platform::Button::Ok,
                                     platform::Button::Ok});
        return false;
    }
    int id = rowInt(m_task, "uiw_id");
    try {
        if (wasnieuw)
            id = insertTask(m_db, m_task);
        else if (!updateTask(m_db, id, m_task))
            id = 0;
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    m_state = EditState::Browse;
    Pages->setCurrentWidget(TabTaken);
    afterPost(id, wasnieuw);
    return true;
}

void TFRouwSubregels::Afbreken()
{
    m_state = EditState::Browse;
    Pages->setCurrentWidget(TabTaken);
    showTask();
}

void TFRouwSubregels::afterPost(int uiwId, bool wasNew)
{
    Sluiten();
    Openen();
    locateTask(uiwId);
    if (!wasNew || uiwId <= 0)
        return;
    const QVariantMap task = readTask(m_db, uiwId);
    const shell::Session &s = shell::session();
    const bool autoTariff = shell::session().settings().isOn(QStringLiteral("AutoAfwijkendTarief"));
    try {
        const std::optional<FuneralAction> action = readAction(m_db, rowInt(task, "uiw_code"));
        if (!action)
            return;
        if (platform::askYesNo(this, QStringLiteral("Wenst u de extra handelingen aan te maken?"),
                               QStringLiteral("Controle handelingen")))
            addFollowUps(m_db, s.userId(), rouworder, *action);
        const int kind = rowInt(task, "uiw_status");
        if (kind == kArticleTask || kind == kVehicleTask) {
            if (const std::optional<LineWrite> main = addMainLine(m_db, m_company, autoTariff, screenOrder(), task, *action);
                main && main->id == 0)
                platform::warning(this, main->refusal, kCheckCaption);
            if (platform::askYesNo(this, QStringLiteral("Wenst u de extra artikelen over te nemen?"),
                                   QStringLiteral("Controle artikelen")))
                for (const LineWrite &w : addExtraLines(m_db, m_company, autoTariff, screenOrder(), task, *action))
                    if (w.id == 0) {
                        platform::warning(this, w.refusal, kCheckCaption);
                        break;
                    }
        }
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    locateTask(uiwId);
    if (rowInt(task, "uiw_status") == kVehicleTask && rowInt(task, "uiw_toewijzing_agenda") == 1)
        Ritopdracht();
}

void TFRouwSubregels::HandelingAfsluiten() { changeState(kTaskOpen, kTaskClosed); }

void TFRouwSubregels::HandelingHeropenen() { changeState(kTaskClosed, kTaskOpen); }

void TFRouwSubregels::changeState(int from, int to)
{
    const int id = currentTaskId();
    if (id <= 0 || rowInt(currentTask(), "uiw_toewijzing_status") != from || !rouwstatus)
        return;
    try {
        setTaskState(m_db, id, to);
    } catch (...) {
        platform::handleException(this);
    }
    afterPost(id, false);
}

void TFRouwSubregels::Verwijderen()
{
    const int id = currentTaskId();
    if (id <= 0 || !taskOpen() || !rouwstatus)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze handeling te verwijderen?")))
        return;
    if (!m_lines.isEmpty()) {
        platform::warning(this, QStringLiteral("Verwijder eerst de orderregels onder aan het scherm"),
                          QStringLiteral("Verwijderen handeling"));
        return;
    }
    changeState(kTaskOpen, kTaskDeleted);
}

void TFRouwSubregels::Orderregel()
{
    const int line = currentLineId();
    if (line <= 0 || !taskOpen() || !rouwstatus)
        return;
    LineEditorRequest r;
    r.header = interneorder;
    r.line = line;
    r.rouworder = true;
    r.allVatCodes = true;
    openLineEditor(this, m_db, orderKind(), m_company, r);
    readLines();
    locateLine(line);
}

void TFRouwSubregels::ExtraArtikel()
{
    if (!taskOpen() || !rouwstatus)
        return;
    const QVariantMap task = currentTask();
    LineEditorRequest r;
    r.header = interneorder;
    r.debtor = Debiteurnummer;
    r.rouworder = true;
    r.rouSub = rowInt(task, "uiw_id");
    r.datum = task.value(QStringLiteral("uiw_begintijd_uitvoering")).toDateTime();
    const int stored = openLineEditor(this, m_db, orderKind(), m_company, r);
    readLines();
    locateLine(stored);
}

void TFRouwSubregels::ArtikelVerwijderen()
{
    const int line = currentLineId();
    if (line <= 0 || !taskOpen() || !rouwstatus)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze orderregel te verwijderen?")))
        return;
    try {
        deleteLine(m_db, orderKind(), m_company, line);
    } catch (...) {
        platform::handleException(this);
    }
    readLines();
}

QMenu *TFRouwSubregels::Formulieren()
{
    const QVariantMap task = currentTask();
    QList<FuneralForm> forms;
    try {
        forms = formsOfAction(m_db, rowInt(task, "uiw_code"));
    } catch (...) {
        platform::handleException(this);
        return nullptr;
    }
    if (forms.isEmpty()) {
        platform::warning(this, QStringLiteral("Geen rapporten aanwezig voor deze handeling"), QStringLiteral("Rapporten"));
        return nullptr;
    }
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("FormulierenMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const FuneralForm &f : forms) {
        QAction *a = menu->addAction(f.rof_omschrijving);
        a->setToolTip(QStringLiteral("Selecteer dit rapport"));
        a->setData(f.rof_id);
        connect(a, &QAction::triggered, this, [this, id = f.rof_id] { openForm(id); });
    }
    return menu;
}

void TFRouwSubregels::openForm(int rofId)
{
    try {
        shell::ReportFields &fields = shell::host().reportFields();
        fields.rap_rouworder = rouworder;
        fields.rap_type = shell::TZorvanRapport::Uitvaartorders;
        const QString path = formPath(m_db, rofId);
        if (path.contains(QLatin1String(".PDF"), Qt::CaseInsensitive)) {
            // A PDF form that is not there opens nothing.
            if (QFileInfo(path).isFile())
                shell::openWindow(shell::WindowIds::ToonAdobe, QStringLiteral("PDF viewer"), this, path);
            return;
        }
        shell::host().DoShowRouwRapport(path);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRouwSubregels::Ritopdracht()
{
    const QVariantMap task = currentTask();
    const int uiwId = rowInt(task, "uiw_id");
    if (uiwId <= 0)
        return;
    if (const int ride = rowInt(task, "uiw_ritnummer"); ride != 0) {
        changeFuneralRide(this, ride);
        return;
    }
    if (!mayTakeRides(this))
        return;
    try {
        const QVariantMap values = taskRideValues(m_db, m_company, task, rideMarker(QDateTime::currentDateTime()));
        const int ride = takeFuneralRide(this, m_db, values);
        if (ride > 0) {
            linkRide(m_db, uiwId, ride);
            emit shell::session().ridesChanged(ride);
        }
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    locateTask(uiwId);
}

void TFRouwSubregels::Verhuur()
{
    shell::HandOver &h = shell::session().handOver;
    h.isRouwRit = true;
    // The rental order is the main window's "Verhuurbon", in object-rental mode for funeral transport.
    QWidget *main = shell::host().mainWidget();
    QAction *rental = main ? main->findChild<QAction *>(QStringLiteral("actReserveringWagen")) : nullptr;
    if (!rental)   // the task screen shown without the main window
        platform::serviceNotAvailable(this, QStringLiteral("Verhuurbon"));
    else if (!rental->isEnabled())   // the user may not make rental orders
        platform::error(this, QStringLiteral("U heeft onvoldoende toegangsrechten voor deze functie"),
                        QStringLiteral("Controle gebruikersrechten"));
    else
        rental->trigger();
    h.isRouwRit = false;
}

void TFRouwSubregels::Werkbon()
{
    const QVariantMap task = currentTask();
    if (task.isEmpty())
        return;
    const int line = Regels->currentRow();
    const QString day = line >= 0 && line < m_lines.size()
                            ? m_lines[line].value(QStringLiteral("reg_datum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy"))
                            : QString();
    const int id = rowInt(task, "uiw_id");
    previewWorkOrder(this, m_db, m_company, {rowInt(task, "uiw_uit_id"), id, id, day});
}

void TFRouwSubregels::ToonRitbon()
{
    const int ride = rowInt(currentTask(), "uiw_ritnummer");
    if (ride > 0)
        shell::openWindow(shell::WindowIds::AfdrukRitHistorie, QStringLiteral("Afdrukken rit historie"), this, ride);
}

} // namespace orders::funeral
