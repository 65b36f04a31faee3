#include "frmDagInstellingen.h"

#include "dayprefs.h"

#include "../routes/lookups.h"
#include "../routes/routerules.h"
#include "../routes/routestore.h"
#include "../weekdays.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<baseroutes::TFDagInstellingen> FDagInstellingen;

namespace baseroutes {

namespace {

QButtonGroup *radioGroup(QWidget *parent, QVBoxLayout *into, const QString &caption, const QStringList &items,
                         const QList<int> &values = {})
{
    auto *box = new QGroupBox(caption, parent);
    auto *layout = new QVBoxLayout(box);
    auto *group = new QButtonGroup(parent);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), box);
        group->addButton(b, values.isEmpty() ? i : values.at(i));
        layout->addWidget(b);
    }
    into->addWidget(box);
    return group;
}

void check(QButtonGroup *group, int id)
{
    if (QAbstractButton *b = group->button(id))
        b->setChecked(true);
    else if (QAbstractButton *checked = group->checkedButton()) {
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

platform::ValueCombo *combo(QWidget *parent, const QList<platform::LookupItem> &items)
{
    auto *c = new platform::ValueCombo(parent);
    c->addChoice(0, QString());
    for (const platform::LookupItem &i : items)
        c->addChoice(i.key, i.text);
    return c;
}

// Vehicles by number shown by their search text; staff by name shown by their search name.
platform::ValueCombo *combo(QWidget *parent, const QList<Candidate> &candidates)
{
    auto *c = new platform::ValueCombo(parent);
    c->addChoice(0, QString());
    for (const Candidate &i : candidates)
        c->addChoice(i.sleutel, i.zoeknaam);
    return c;
}

} // namespace

TFDagInstellingen::TFDagInstellingen(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FDagInstellingen"));
    setWindowTitle(QStringLiteral("Dagvoorkeuren en instellingen van de route indien afwijkend van de standaard"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto button = [&](QLayout *into, const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, platform::guardedSlot(this, slot));
        into->addWidget(b);
        return b;
    };
    button(tools, QStringLiteral("Wijzigen"), QStringLiteral("Wijzig record"), [this] {
        if (m_state == State::Browse)
            m_state = State::Edit;
    });
    button(tools, QStringLiteral("Opslaan"), QStringLiteral("Opslaan"), [this] { post(); });
    button(tools, QStringLiteral("Afbreken"), QStringLiteral("Afbreken"), [this] { cancel(); });
    tools->addStretch();
    button(tools, QStringLiteral("Sluiten"), QStringLiteral("Sluit venster"), [this] { close(); });
    layout->addLayout(tools);

    auto *day = new QHBoxLayout;
    day->addWidget(new QLabel(QStringLiteral("Dag:"), this));
    logdag = new QPushButton(this);
    logdag->setEnabled(false);
    day->addWidget(logdag);
    day->addStretch();
    layout->addLayout(day);

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout, *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);

    auto *people = new QFormLayout;
    const auto withClear = [&](const QString &caption, platform::ValueCombo *c, const QString &hint, const QString &what) {
        auto *row = new QHBoxLayout;
        row->addWidget(c, 1);
        button(row, QStringLiteral("Verwijderen"), hint, [this, what] { clear(what); });
        people->addRow(caption, row);
        whenEdited(c, this, [this] { edited(); });
    };
    Wagen = combo(this, vehicleCandidates(db, company));
    Chauffeur = combo(this, staffCandidates(db, company, true));
    Begeleiding = combo(this, staffCandidates(db, company, true));
    AndereRoute = combo(this, otherRouteChoices(db, company));
    Woning = combo(this, residenceChoices(db, company));
    withClear(QStringLiteral("Wagen"), Wagen, QStringLiteral("Verwijderen"), QStringLiteral("wagen"));
    withClear(QStringLiteral("Chauffeur"), Chauffeur, QStringLiteral("Verwijderen"), QStringLiteral("chauffeur"));
    withClear(QStringLiteral("Begeleiding"), Begeleiding, QStringLiteral("Verwijderen"), QStringLiteral("begeleiding"));
    left->addLayout(people);

    auto *driverBox = new QGroupBox(QStringLiteral("Instelling chauffeur"), this);
    auto *driverLayout = new QVBoxLayout(driverBox);
    Vertrek = radioGroup(this, driverLayout, QStringLiteral("Vertrek van de chauffeur voor aanvang van de route"), [] {
        QStringList items = startPlaceItems();
        items.last() += QLatin1Char(' ');
        return items;
    }());
    Einde = radioGroup(this, driverLayout, QStringLiteral("Verplaatsing van de chauffeur na uitvoeren van de route"), endPlaceItems());
    auto *places = new QFormLayout;
    people = places;
    withClear(QStringLiteral("Andere route"), AndereRoute, QStringLiteral("Verwijderen van de route"), QStringLiteral("route"));
    withClear(QStringLiteral("Woning "), Woning, QStringLiteral("Verwijderen van de woning"), QStringLiteral("woning"));
    const auto fixed = [&](bool start) {
        auto *row = new QHBoxLayout;
        QPushButton *b = button(row, kChooseFixedAddress,
                                start ? QStringLiteral("Selecteer vast adres vertrek van de chauffeur")
                                      : QStringLiteral("Selecteer vast adres als einde na de route"),
                                [this, start] { chooseFixedAddress(start); });
        button(row, QStringLiteral("X"), QStringLiteral("Verwijderen vast adres"),
               [this, start] { clear(start ? QStringLiteral("vaststart") : QStringLiteral("vasteinde")); });
        places->addRow(QStringLiteral("Vast adres"), row);
        return b;
    };
    VastStart = fixed(true);
    VastEinde = fixed(false);
    driverLayout->addLayout(places);
    right->addWidget(driverBox);

    auto *alarmBox = new QGroupBox(QStringLiteral("Instelling voor de automatische centralist"), this);
    auto *alarmLayout = new QVBoxLayout(alarmBox);
    Verwerking = radioGroup(this, alarmLayout, QStringLiteral("Soort centrale verwerking"), alarmKindItems());
    QStringList minutes;
    for (const int m : alarmMinuteItems())
        minutes << QString::number(m);
    AlarmMinuten = radioGroup(this, alarmLayout, QStringLiteral("Alarm tijd in minuten"), minutes, alarmMinuteItems());
    AlarmTijdstip = radioGroup(this, alarmLayout, QStringLiteral("Alarm tijdstip"), {QStringLiteral("Voor"), QStringLiteral("Na")});
    left->addWidget(alarmBox);
    for (QButtonGroup *g : {Vertrek, Einde, Verwerking, AlarmMinuten, AlarmTijdstip})
        connect(g, &QButtonGroup::idClicked, this, [this] { edited(); });
    button(layout, QStringLiteral("VERWIJDER DAGVOORKEUREN"), QString(), [this] { VerwijderDagvoorkeuren(); });
}

void TFDagInstellingen::showEvent(QShowEvent *event)
{
    if (!m_opened) {
        m_opened = true;
        platform::guarded(this, [this] { open(); });
    }
    QDialog::showEvent(event);
}

void TFDagInstellingen::open()
{
    logdag->setText(dayName(geforceerdedag));
    if (const std::optional<QVariantMap> existing = dayPreferences(m_db, m_company, rooster, geforceerdedag)) {
        show(*existing);
        m_state = State::Edit;
        return;
    }
    const std::optional<QVariantMap> route = readRoute(m_db, m_company, rooster);
    if (!route)
        return;
    show(newDayPreferences(*route, geforceerdedag));
    m_state = State::Insert;
}

void TFDagInstellingen::show(const QVariantMap &row)
{
    m_loading = true;
    m_row = row;
    const auto v = [&](const char *c) { return row.value(QLatin1String(c)).toInt(); };
    Wagen->setValue(v("rop_roo_wagen"));
    Chauffeur->setValue(v("rop_roo_chauffeur"));
    Begeleiding->setValue(v("rop_roo_begeleiding"));
    AndereRoute->setValue(v("rop_roo_vorige_route"));
    Woning->setValue(v("rop_roo_vorige_adres"));
    check(Vertrek, v("rop_roo_stalling"));
    check(Einde, v("rop_roo_ntr_einde"));
    check(Verwerking, v("rop_roo_pla_alarm_soort"));
    check(AlarmMinuten, v("rop_roo_pla_alarm_minuten"));
    check(AlarmTijdstip, v("rop_roo_pla_alarm_trigger"));
    VastStart->setText(fixedAddressName(m_db, m_company, v("rop_roo_vast_adres_start")));
    VastEinde->setText(fixedAddressName(m_db, m_company, v("rop_roo_vast_adres_einde")));
    m_loading = false;
}

void TFDagInstellingen::gather()
{
    // A cleared choice is stored as 0, never as empty.
    m_row.insert(QStringLiteral("rop_roo_wagen"), Wagen->value().toInt());
    m_row.insert(QStringLiteral("rop_roo_chauffeur"), Chauffeur->value().toInt());
    m_row.insert(QStringLiteral("rop_roo_begeleiding"), Begeleiding->value().toInt());
    m_row.insert(QStringLiteral("rop_roo_vorige_route"), AndereRoute->value().toInt());
    m_row.insert(QStringLiteral("rop_roo_vorige_adres"), Woning->value().toInt());
    m_row.insert(QStringLiteral("rop_roo_stalling"), Vertrek->checkedId());
    m_row.insert(QStringLiteral("rop_roo_ntr_einde"), Einde->checkedId());
    m_row.insert(QStringLiteral("rop_roo_pla_alarm_soort"), Verwerking->checkedId());
    m_row.insert(QStringLiteral("rop_roo_pla_alarm_minuten"), qMax(0, AlarmMinuten->checkedId()));
    m_row.insert(QStringLiteral("rop_roo_pla_alarm_trigger"), qMax(0, AlarmTijdstip->checkedId()));
}

void TFDagInstellingen::edited()
{
    if (!m_loading && m_state == State::Browse)
        m_state = State::Edit;
}

void TFDagInstellingen::post()
{
    if (m_state == State::Browse)
        return;
    gather();
    saveDayPreferences(m_db, m_company, m_row);
    m_state = State::Browse;
}

void TFDagInstellingen::cancel()
{
    if (m_state == State::Insert) {
        m_state = State::Browse;
        open();
        m_state = State::Browse;
        return;
    }
    if (const std::optional<QVariantMap> existing = dayPreferences(m_db, m_company, rooster, geforceerdedag))
        show(*existing);
    m_state = State::Browse;
}

void TFDagInstellingen::chooseFixedAddress(bool start)
{
    const int vas = shell::openWindow(shell::WindowIds::ZoekVastAdres, QStringLiteral("opzoeken vast adres"), this).toInt();
    if (vas <= 0)
        return;
    edited();
    gather();
    if (start) {
        m_row.insert(QStringLiteral("rop_roo_stalling"), 7);
        m_row.insert(QStringLiteral("rop_roo_vast_adres_start"), vas);
    } else {
        m_row.insert(QStringLiteral("rop_roo_ntr_einde"), 4);
        m_row.insert(QStringLiteral("rop_roo_vast_adres_einde"), vas);
    }
    const State kept = m_state;
    show(m_row);
    m_state = kept;
}

void TFDagInstellingen::clear(const QString &what)
{
    edited();
    gather();
    const auto set = [&](const char *column, int value) { m_row.insert(QLatin1String(column), value); };
    if (what == QLatin1String("wagen"))
        set("rop_roo_wagen", 0);
    else if (what == QLatin1String("chauffeur"))
        set("rop_roo_chauffeur", 0);
    else if (what == QLatin1String("begeleiding"))
        set("rop_roo_begeleiding", 0);
    else if (what == QLatin1String("route"))
        set("rop_roo_vorige_route", 0), set("rop_roo_stalling", 3);
    else if (what == QLatin1String("woning"))
        set("rop_roo_vorige_adres", 0), set("rop_roo_stalling", 3);
    else if (what == QLatin1String("vaststart"))
        set("rop_roo_vast_adres_start", 0), set("rop_roo_stalling", 3);
    else if (what == QLatin1String("vasteinde"))
        set("rop_roo_vast_adres_einde", 0), set("rop_roo_ntr_einde", 3);
    const State kept = m_state;
    show(m_row);
    m_state = kept;
}

void TFDagInstellingen::VerwijderDagvoorkeuren()
{
    deleteDayPreferences(m_db, m_company, rooster, geforceerdedag);
    m_state = State::Browse;
    close();
}

void TFDagInstellingen::closeEvent(QCloseEvent *event)
{
    if (m_state != State::Browse) {
        const platform::Button answer = platform::showMessage(
            this, {platform::MessageKind::Question, QStringLiteral("Controle gegevens"), kSaveQuestion,
                   platform::Button::Yes | platform::Button::No, platform::Button::No});
        platform::guarded(this, [&] {
            if (answer == platform::Button::Yes)
                post();
        });
        m_state = State::Browse;
    }
    QDialog::closeEvent(event);
}

} // namespace baseroutes
