#include "frmIndienstnemen.h"

#include "services.h"
#include "sheetgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>

#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFIndienstnemen> FIndienstnemen;

namespace {

const QString kMoment = QStringLiteral("dd-MM-yyyy hh:mm");

QDateTimeEdit *momentEdit(QWidget *parent)
{
    auto *e = new QDateTimeEdit(parent);
    e->setDisplayFormat(kMoment);
    e->setCalendarPopup(true);
    return e;
}

int keyOf(const QListWidget *list)
{
    const QListWidgetItem *i = list->currentItem();
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

void selectKey(QListWidget *list, int key)
{
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->data(Qt::UserRole).toInt() == key) {
            list->setCurrentRow(r);
            return;
        }
}

RosterAnswer showRosterDialog(QWidget *parent, const QList<RosterEntry> &entries)
{
    TFBasisRoosterGevonden dialog(entries, parent);
    RosterAnswer answer;
    answer.overnemen = dialog.exec() == QDialog::Accepted;
    answer.index = dialog.selectedIndex();
    return answer;
}

} // namespace

std::function<RosterAnswer(QWidget *, const QList<RosterEntry> &)> askRoster = showRosterDialog;

TFBasisRoosterGevonden::TFBasisRoosterGevonden(const QList<RosterEntry> &entries, QWidget *parent)
    : QDialog(parent), m_entries(entries)
{
    setWindowTitle(QStringLiteral("Basisrooster gevonden"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new SheetGrid({QStringLiteral("Aanvang"), QStringLiteral("Einde"), QStringLiteral("Onderwerp")}, this);
    m_grid->setRowCount(int(entries.size()));
    for (int r = 0; r < entries.size(); ++r) {
        m_grid->setCell(r, 0, entries[r].uur_aanvang.toString(kMoment), r);
        m_grid->setCell(r, 1, entries[r].uur_einde.toString(kMoment));
        m_grid->setCell(r, 2, entries[r].uur_onderwerp);
    }
    m_grid->selectRow(0);
    layout->addWidget(m_grid);
    m_vehicle = new QLabel(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Wagen (voorkeurwagen)"), m_vehicle);
    layout->addLayout(form);
    auto showVehicle = [this] {
        const int i = selectedIndex();
        m_vehicle->setText(i < m_entries.size() ? m_entries[i].wag_zoeker : QString());
    };
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, showVehicle);
    showVehicle();
    auto *buttons = new QHBoxLayout;
    BtnOvernemen = new QPushButton(QStringLiteral("ROOSTER OVERNEMEN"), this);
    BtnNiets = new QPushButton(QStringLiteral("Niets overnemen"), this);
    buttons->addWidget(BtnOvernemen);
    buttons->addWidget(BtnNiets);
    layout->addLayout(buttons);
    connect(BtnOvernemen, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnNiets, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 260);
}

int TFBasisRoosterGevonden::selectedIndex() const
{
    return m_grid->currentRow() < 0 ? 0 : m_grid->currentRow();
}

TFIndienstnemen::TFIndienstnemen(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("In dienst nemen van een chauffeur"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);

    auto *tools = new QHBoxLayout;
    auto tool = [&](const QString &text, void (TFIndienstnemen::*slot)()) {
        auto *b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, slot);
        tools->addWidget(b);
    };
    tool(QStringLiteral("Zoek wagen"), &TFIndienstnemen::ZoekWagenClick);
    tool(QStringLiteral("Zoek op naam"), &TFIndienstnemen::ZoekOpNaamClick);
    tool(QStringLiteral("Zoek op nummer"), &TFIndienstnemen::ZoekOpNummerClick);
    tools->addStretch();
    auto *close = new QToolButton(this);
    close->setText(QStringLiteral("Sluiten"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    tools->addWidget(close);
    layout->addLayout(tools);

    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Wagen"), this));
    Wagens = new QListWidget(this);
    left->addWidget(Wagens);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Chauffeur"), this));
    Chauffeurs = new QListWidget(this);
    right->addWidget(Chauffeurs);
    lists->addLayout(left);
    lists->addLayout(right);
    layout->addLayout(lists, 1);
    // An empty list is otherwise a riddle for a new office.
    auto *why = new QLabel(QStringLiteral("Niet in de lijst: wagens waarvan de APK-datum verstreken of niet ingevuld is,"
                                          " chauffeurs waarvan de vervaldatum van de chauffeurspas verstreken of niet"
                                          " ingevuld is, zieke chauffeurs, en wie al in dienst is."),
                           this);
    why->setObjectName(QStringLiteral("NietInDeLijst"));
    why->setWordWrap(true);
    layout->addWidget(why);

    auto *form = new QFormLayout;
    Aanvang = momentEdit(this);
    Einde = momentEdit(this);
    KilometerstandAanvang = new QDoubleSpinBox(this);
    KilometerstandAanvang->setDecimals(0);
    KilometerstandAanvang->setRange(0, 99999999);
    form->addRow(QStringLiteral("Aanvang dienst"), Aanvang);
    form->addRow(QStringLiteral("Einde dienst"), Einde);
    form->addRow(QStringLiteral("Kilometerstand aanvang"), KilometerstandAanvang);
    layout->addLayout(form);

    PanelILT = new QLabel(QStringLiteral("LET OP OVERTREDING ILT RIJ- EN RUSTTIJDEN WETGEVING"), this);
    PanelILT->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold; padding: 6px;"));
    PanelILT->setAlignment(Qt::AlignCenter);
    PanelILT->hide();
    layout->addWidget(PanelILT);

    BtnDienstStarten = new QPushButton(QStringLiteral("DIENST STARTEN"), this);
    BtnDienstStarten->setMinimumHeight(36);
    layout->addWidget(BtnDienstStarten);
    connect(BtnDienstStarten, &QPushButton::clicked, this, [this] {
        try {
            if (DienstStartenClick() > 0)
                accept();
        } catch (...) {
            platform::handleException();
        }
    });
    connect(Wagens, &QListWidget::currentRowChanged, this, [this] {
        if (const VehicleChoice *v = vehicle(selectedVehicle()))
            KilometerstandAanvang->setValue(v->wag_kmstand);
    });
    connect(Chauffeurs, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        try {
            chooseDriverInList(item->data(Qt::UserRole).toInt());
        } catch (...) {
            platform::handleException();
        }
    });
    fill();
    resize(620, 560);
}

TFIndienstnemen::~TFIndienstnemen() = default;

void TFIndienstnemen::fill()
{
    shell::HandOver &h = shell::session().handOver;
    const SubcentralFilter sub = h.isSubCentrale ? SubcentralFilter(h.isSubCentraleNummer) : std::nullopt;
    m_vehicles = eligibleVehicles(m_db, m_company, sub);
    m_drivers = eligibleDrivers(m_db, m_company, sub);
    for (const VehicleChoice &v : m_vehicles) {
        auto *item = new QListWidgetItem(v.xWagen, Wagens);
        item->setData(Qt::UserRole, v.wag_id);
    }
    for (const DriverChoice &d : m_drivers) {
        auto *item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(d.zoeknaam).arg(d.chf_kavri), Chauffeurs);
        item->setData(Qt::UserRole, d.chf_id);
    }
    const QDateTime now = QDateTime::currentDateTime();
    Aanvang->setDateTime(now);
    // Ending at the start would make every assignment warn that the service time is exceeded.
    Einde->setDateTime(now.addSecs(
        qint64(usualServiceHours(shell::session().constants().integer(QStringLiteral("con_standaard_uren")))) * 3600));
    if (h.OvergenomenIndienstnemen > 0)
        chooseVehicle(h.OvergenomenIndienstnemen);
    if (h.OvergenomenIndienstnemenChauffeur > 0)
        selectKey(Chauffeurs, h.OvergenomenIndienstnemenChauffeur);
    h.OvergenomenIndienstnemen = 0;
    h.OvergenomenIndienstnemenChauffeur = 0;
}

int TFIndienstnemen::selectedVehicle() const { return keyOf(Wagens); }
int TFIndienstnemen::selectedDriver() const { return keyOf(Chauffeurs); }

const DriverChoice *TFIndienstnemen::driver(int chfId) const
{
    for (const DriverChoice &d : m_drivers)
        if (d.chf_id == chfId)
            return &d;
    return nullptr;
}

const VehicleChoice *TFIndienstnemen::vehicle(int wagId) const
{
    for (const VehicleChoice &v : m_vehicles)
        if (v.wag_id == wagId)
            return &v;
    return nullptr;
}

void TFIndienstnemen::chooseVehicle(int wagId) { selectKey(Wagens, wagId); }

void TFIndienstnemen::chooseDriverInList(int chfId)
{
    selectKey(Chauffeurs, chfId);
    driverChosen(true);
}

void TFIndienstnemen::driverChosen(bool fromList)
{
    const int chfId = selectedDriver();
    if (chfId <= 0)
        return;
    const QList<RosterEntry> roster = rosterOfToday(m_db, m_company, chfId);
    if (!roster.isEmpty()) {
        shell::HandOver &h = shell::session().handOver;
        h.RoosterOvernemen = false;
        shell::host().KavriPlay(QStringLiteral("BUDDYON"));
        const RosterAnswer answer = askRoster(this, roster);
        h.RoosterOvernemen = answer.overnemen;
        const RosterEntry &entry = roster.value(answer.index, roster.first());
        if (answer.overnemen) {
            Aanvang->setDateTime(entry.uur_aanvang);
            Einde->setDateTime(entry.uur_einde);
        }
        const VehicleChoice *chosen = vehicle(selectedVehicle());
        if (fromList && entry.uur_wagen > 0 && entry.wag_kavri > 0 && (!chosen || chosen->wag_id != entry.uur_wagen))
            platform::checkFailed(this, QStringLiteral("Wagen wijkt af van de aanbevolen wagen uit rooster"));
    }
    if (!fromList)
        return;
    if (const std::optional<QDateTime> end = restViolationOf(m_db, m_company, chfId, Aanvang->dateTime())) {
        PanelILT->setText(restWarning(*end));
        PanelILT->show();
    } else {
        PanelILT->hide();
    }
}

void TFIndienstnemen::ZoekWagenClick()
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoek wagen"), QStringLiteral("Voer het wagennummer in"));
    if (!text || text->trimmed().isEmpty())
        return;
    for (const VehicleChoice &v : m_vehicles)
        if (v.xWagen.contains(text->trimmed(), Qt::CaseInsensitive)) {
            chooseVehicle(v.wag_id);
            return;
        }
}

void TFIndienstnemen::ZoekOpNaamClick()
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoek op naam"), QStringLiteral("Voer de naam van de chauffeur in"));
    if (!text || text->trimmed().isEmpty())
        return;
    for (const DriverChoice &d : m_drivers)
        if (d.zoeknaam.startsWith(text->trimmed(), Qt::CaseInsensitive)) {
            selectKey(Chauffeurs, d.chf_id);
            driverChosen(false);
            return;
        }
}

void TFIndienstnemen::ZoekOpNummerClick()
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoek op nummer"), QStringLiteral("Voer het nummer van de chauffeur in"));
    if (!text)
        return;
    bool ok = false;
    const int number = text->trimmed().toInt(&ok);
    if (!ok)
        return;
    for (const DriverChoice &d : m_drivers)
        if (d.chf_kavri == number) {
            selectKey(Chauffeurs, d.chf_id);
            driverChosen(false);
            return;
        }
}

int TFIndienstnemen::DienstStartenClick()
{
    if (!PanelILT->isHidden()
        && !platform::askYesNo(this, QStringLiteral("Overtreding ILT rij- en rusttijden wetgeving, doorgaan?"),
                               QStringLiteral("ILT controle")))
        return 0;
    ServiceStart s;
    s.company = m_company;
    s.wag_id = selectedVehicle();
    s.chf_id = selectedDriver();
    s.aanvang = Aanvang->dateTime();
    s.einde = Einde->dateTime();
    s.kilometerstandAanvang = KilometerstandAanvang->value();
    if (const QString refused = startRefusal(s); !refused.isEmpty()) {
        platform::information(this, refused);
        return 0;
    }
    if (const DriverChoice *d = driver(s.chf_id);
        d && exceedsContractHours(d->chf_aantal_uren, s.aanvang, s.einde, monthHoursOf(m_db, m_company, s.chf_id, s.aanvang.date()))) {
        platform::MessageRequest question;
        question.kind = platform::MessageKind::Question;
        question.caption = QStringLiteral("Tijdsverantwoording");
        question.text = QStringLiteral("Opgelet: dienst laat maximale contracturen overschrijden, doorgaan?");
        question.buttons = platform::Button::Ok | platform::Button::Cancel;
        question.defaultButton = platform::Button::Cancel;
        if (platform::showMessage(this, question) != platform::Button::Ok)
            return 0;
    }
    StartOptions options;
    options.smsToWorkPhone = shell::session().settings().isOn(QStringLiteral("SMSWerktelefoon"));
    options.couplingMode = shell::session().constants().integer(QStringLiteral("con_planning_koppelen"));
    const StartResult result = startService(m_db, s, options);
    if (!result.refused.isEmpty()) {
        platform::information(this, result.refused);
        return 0;
    }
    return result.lsnId;
}

void actIndienstnemenExecute(QWidget *parent)
{
    shell::Session &s = shell::session();
    FIndienstnemen = new TFIndienstnemen(s.db(), s.company(), parent);
    FIndienstnemen->exec();
    delete FIndienstnemen.data();
    emit s.sheetChanged(0);
}

} // namespace tripsheets
