#include "frmConstanten.h"

#include "companylists.h"
#include "constants.h"

#include <shell/diagnostics/errorhandler.h>
#include <shell/host/host.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>
#include <shell/lists/frmAnywhere.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/textlimits.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/utils/colorutils.h>

#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

using platform::FieldSpec;
using platform::pickFromList;
using platform::ValueCombo;
using platform::yesNo;

QPointer<TFConstanten> FConstanten;

namespace {

using F = FieldSpec;

FieldSpec choice(const QString &column, const QString &caption, QList<QPair<QVariant, QString>> choices)
{
    return platform::choice(column, caption, std::move(choices));
}

// A look-up field over a list of the part that owns the table.
FieldSpec lookup(const QString &column, const QString &caption, Lookup OwnerServices::*entry, const char *table,
                 const QString &whenEmpty = {})
{
    return platform::lookupField(column, caption, sessionLookup(entry, table), whenEmpty);
}

// Where the revenue articles and the ledger accounts are made, shown while there are none.
const QString kNoArticles = QStringLiteral("Geen artikelen: maak ze in Tabellen > Administratie orders / facturen > Artikelen");
const QString kNoLedgers = QStringLiteral("Geen grootboeken: maak ze in Tabellen > Administratie orders / facturen >"
                                          " Grootboeken (knop Standaard)");

QString programSubfolder(const char *name) { return QDir(session().programFolder()).filePath(QLatin1String(name)); }

} // namespace

TFConstanten::TFConstanten(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Constanten"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_scanStart = programSubfolder("Scanner");

    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    layout->addWidget(m_tabs);
    auto *bar = new QHBoxLayout;
    auto *btnEdit = new QPushButton(QStringLiteral("Wijzigen"));
    auto *btnPost = new QPushButton(QStringLiteral("Opslaan"));
    auto *btnCancel = new QPushButton(QStringLiteral("Annuleren"));
    m_docking = new platform::DockButtons(this, [](QWidget *form) { host().dockForm(form); });
    auto *btnClose = new QPushButton(QStringLiteral("Sluiten"));
    for (QPushButton *b : {btnEdit, btnPost, btnCancel})
        bar->addWidget(b);
    bar->addStretch();
    for (QPushButton *b : {m_docking->BtnDock, m_docking->BtnUnDock, btnClose})
        bar->addWidget(b);
    layout->addLayout(bar);
    connect(btnEdit, &QPushButton::clicked, this, &TFConstanten::edit);
    connect(btnPost, &QPushButton::clicked, this, &TFConstanten::post);
    connect(btnCancel, &QPushButton::clicked, this, &TFConstanten::cancel);
    connect(btnClose, &QPushButton::clicked, this, &TFConstanten::BtnSluitClick);
}

TFConstanten::~TFConstanten()
{
    if (FConstanten == this)
        FConstanten = nullptr;
}

void TFConstanten::openConstants()
{
    m_model->setFilter(QStringLiteral("con_bdr_id = %1").arg(m_company));
    m_model->select();
}

void TFConstanten::FormShow()
{
    if (!m_model) {
        platform::Db &db = session().db();
        m_company = session().company();
        // The row is created with the table's defaults when the company has none yet.
        ensureConstantsRow(db, m_company);
        m_model = new QSqlTableModel(this, db.handle());
        m_model->setTable(QStringLiteral("constanten"));
        m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        openConstants();
        m_mapper = new QDataWidgetMapper(this);
        m_mapper->setModel(m_model);
        m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
        buildPages();
        m_loading = true;
        m_mapper->toFirst();
        m_loading = false;
        refreshRosterControls();
        const QString scan = value(QStringLiteral("con_scan_map")).toString();
        if (!scan.isEmpty())
            m_scanStart = scan;
    }
}

QVariant TFConstanten::value(const QString &column) const
{
    if (!m_model || m_model->rowCount() == 0)
        return {};
    return m_model->data(m_model->index(0, m_model->fieldIndex(column)));
}

void TFConstanten::setValue(const QString &column, const QVariant &v)
{
    edit();
    m_mapper->submit();   // keeps what was typed
    m_model->setData(m_model->index(0, m_model->fieldIndex(column)), v);
    m_loading = true;
    m_mapper->revert();
    m_loading = false;
    refreshRosterControls();
}

void TFConstanten::edit() { m_editing = true; }

bool TFConstanten::post()
{
    if (!m_model)
        return false;
    m_mapper->submit();
    // Checked against the schema before anything is sent: a refused statement reaches the
    // server's log with every value, the service passwords among them.
    QVariantMap values;
    const QSqlRecord row = m_model->record(0);
    for (int i = 0; i < row.count(); ++i)
        values.insert(row.fieldName(i), row.value(i));
    const QString refusal = platform::checkTextValues(values, platform::textColumnLimits(m_model->database(), m_model->tableName()));
    if (!refusal.isEmpty()) {
        platform::warning(this, refusal, QStringLiteral("Controle gegevens"));
        return false;
    }
    if (!m_model->submitAll()) {
        try {
            session().db().fail(m_model->lastError(), QStringLiteral("update constanten"));
        } catch (...) {
            handleException(this);
        }
        return false;
    }
    m_editing = false;
    openConstants();
    m_loading = true;
    m_mapper->toFirst();
    m_loading = false;
    refreshRosterControls();
    // The rest of the program reads the constants from the session.
    if (m_company == session().company())
        session().reloadConstants();
    return true;
}

void TFConstanten::cancel()
{
    if (!m_model)
        return;
    m_model->revertAll();
    m_loading = true;
    m_mapper->revert();
    m_loading = false;
    m_editing = false;
    refreshRosterControls();
}

QWidget *TFConstanten::fieldPage(const QList<FieldSpec> &fields)
{
    auto *inner = new QWidget;
    auto *form = new QFormLayout(inner);
    const QMap<QString, QWidget *> editors = platform::addFields(form, m_mapper, m_model, fields);
    for (auto it = editors.begin(); it != editors.end(); ++it) {
        m_editors.insert(it.key(), it.value());
        // Typing in an editor puts the row in edit mode, as a data-aware control does.
        if (auto *line = qobject_cast<QLineEdit *>(it.value()))
            connect(line, &QLineEdit::textEdited, this, [this] { if (!m_loading) edit(); });
        else if (auto *combo = qobject_cast<ValueCombo *>(it.value()))
            connect(combo, &ValueCombo::activated, this, [this] { if (!m_loading) edit(); });
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(it.value()))
            connect(spin, &QAbstractSpinBox::editingFinished, this, [this] { if (!m_loading) edit(); });
    }
    auto *scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    return scroll;
}

void TFConstanten::buildPages()
{
    const QList<QPair<QVariant, QString>> offOn{{0, QStringLiteral("Uitgeschakeld")}, {1, QStringLiteral("Ingeschakeld")}};

    m_tabs->addTab(fieldPage({
        lookup("con_stad", "Standaard stad ritaanvraag", &OwnerServices::cities, "steden"),
        lookup("con_land", "Land", &OwnerServices::countries, "landen"),
        lookup("con_tarief", "Standaard tarief", &OwnerServices::companyTariffs, "bedrijfstarieven"),
        {"con_contant", "Standaard reiziger (contant)", F::Integer, {}, {}},
        {"con_opteltijd", "Standaard opteltijd", F::Integer, {}, {}},
        {"con_aanrijtijd_p", "Aanrijtijd particulier vervoer", F::Integer, {}, {}},
        {"con_aanrijtijd_z", "Aanrijtijd zorgvervoer", F::Integer, {}, {}},
        {"con_aanrijtijd_s", "Aanrijtijd schoolvervoer", F::Integer, {}, {}},
        {"con_aanrijtijd_c", "Aanrijtijd collectief vervoer", F::Integer, {}, {}},
        {"con_aanrijtijd_t", "Aanrijtijd treintaxi", F::Integer, {}, {}},
        {"con_aanrijtijd_b", "Aanrijtijd zakelijk vervoer", F::Integer, {}, {}},
        {"con_aanrijtijd_l", "Aanrijtijd luchthavenvervoer", F::Integer, {}, {}},
        yesNo("con_auto_afstand", "Automatische afstandsberekening inschakelen (ritaanvraag)"),
        {"con_cor_perc_km", "Correctiefactor afstand %", F::Decimal, {}, {}},
        {"con_cor_perc_minuten", "Correctiefactor reistijd %", F::Decimal, {}, {}},
    }), QStringLiteral("Ritaanvraag"));

    m_tabs->addTab(fieldPage({
        choice("con_automaat", "Huidige status van de automatische centralist", offOn),
        choice("con_planning_koppelen", "Bij in dienst nemen planning koppelen",
               {{0, "Geen koppeling uitvoeren"}, {1, "Wagen koppelen aan chauffeur"}, {2, "Chauffeur koppelen aan wagen"}}),
        choice("con_toewijzen", "Huidige status van de automatische toewijzing", offOn),
        choice("con_wagenplanner", "Huidige status van de automatische wagenplanner", offOn),
        {"con_wagenplanner_minuten", "Maximaal aantal minuten vooruit in de tijd plannen", F::Integer, {}, {}},
        choice("con_planner_methode", "Methode van automatisch inplannen wagen",
               {{1, "Statische planning"}, {2, "Dynamische planning"}, {3, "Geografische planning"}}),
    }), QStringLiteral("Automaten"));

    const auto templates = &OwnerServices::emailTemplates;
    auto *communication = new QTabWidget;
    communication->addTab(fieldPage({
        lookup("con_email_rit", "E-mailbericht bevestiging ritopdracht", templates, "email"),
        lookup("con_email_account", "E-mailbericht accountgegevens portaal", templates, "email"),
        lookup("con_email_coupon", "E-mailbericht Taxibon verzenden aan klant", templates, "email"),
        lookup("con_email_ritopdracht", "E-mailbericht verzenden ritopdracht naar wagen", templates, "email"),
        lookup("con_email_betaling", "E-mailbericht ontvangstbevestiging betaling factuur", templates, "email"),
        {"con_com_klant_minuten", "Aantal uren vooraf opdracht bevestigen klant per email", F::Integer, {}, {}},
        {"con_com_chauffeur_minuten", "Aantal uren vooraf opdracht bevestigen chauffeur per email", F::Integer, {}, {}},
    }), QStringLiteral("E-mail"));
    communication->addTab(fieldPage({
        yesNo("con_iphone_chf", "Automatisch chauffeur koppelen aan iPhone / iPad bij in dienst nemen"),
        yesNo("con_iphone_zone", "Automatisch zone informatie terugzenden aan iPhone / iPad bij zoneverplaatsing"),
        yesNo("con_mobile_actief", "Toestaan om te boeken via Kavri Zorvan Mobile Apps"),
        {"con_mobile_start", "Van", F::Time, {}, {}},
        {"con_mobile_eindtijd", "Tot", F::Time, {}, {}},
    }), QStringLiteral("iPhone / iPad"));
    communication->addTab(fieldPage({{"con_messenger_ip", "IP adres Kavri Zorvan Messenger", F::Text, {}, {}}}),
                          QStringLiteral("Messenger"));
    communication->addTab(fieldPage({
        yesNo("con_soap_transfer", "Automatische koppeling inschakelen (ritaanvraag)"),
        {"con_soap_transfer_start", "Tijdstip start (uur)", F::Integer, {}, {}},
        {"con_soap_transfer_einde", "Tijdstip stoppen (uur)", F::Integer, {}, {}},
        yesNo("con_soap_transfer_sv_p", "Particulier vervoer"),
        yesNo("con_soap_transfer_sv_z", "Zorgvervoer"),
        yesNo("con_soap_transfer_sv_c", "Collectief vervoer / WMO"),
        yesNo("con_soap_transfer_sv_l", "Luchthavenvervoer"),
        lookup("con_soap_transfer_dienst", "Voer de betreffende dienst in", &OwnerServices::soapTransferAccounts,
               "webservices"),
    }), QStringLiteral("SOAP"));
    communication->addTab(fieldPage({
        choice("con_sms_gateway", "Soort SMS gateway", {{0, "Formulier (POST)"}, {1, "REST interface"}}),
        {"con_sms_server", "Hosting server", F::Text, {}, {}},
        {"con_sms_actie", "Hosting actie", F::Text, {}, {}},
        {"con_sms_inlognaam", "Hosting inlognaam", F::Text, {}, {}},
        {"con_sms_wachtwoord", "Hosting wachtwoord", F::Secret, {}, {}},
        choice("con_sms_160_tekens", "Aantal tekens per SMS bericht", {{0, "Onbeperkt"}, {1, "Maximaal 160 tekens"}}),
        {"con_alarm_sms", "Alarmnummer voor SMS berichten", F::Text, {}, {}},
        {"con_sms_afzender", "Naam afzender SMS", F::Text, {}, {}},
    }), QStringLiteral("SMS Gateway"));
    communication->addTab(fieldPage({
        yesNo("con_ziek_email", "E-mail bij ziekmelding"),
        {"con_ziek_email_adressen", "E-mail adressen gescheiden door een ; teken", F::Text, {}, {}},
        yesNo("con_beter_email", "E-mail bij betermelding"),
        {"con_beter_email_adressen", "E-mail adressen gescheiden door een ; teken", F::Text, {}, {}},
        yesNo("con_onderbreking_email", "E-mail bij onderbreking"),
        {"con_onderbreking_email_adressen", "E-mail adressen gescheiden door een ; teken", F::Text, {}, {}},
    }), QStringLiteral("Meldingen"));
    communication->addTab(fieldPage({
        {"con_uzovi_achmea", "Standaard UZOVI nummer Achmea koppeling", F::Integer, {}, {}},
        {"con_achmea_inlognaam", "Inlognaam", F::Text, {}, {}},
        {"con_achmea_wachtwoord", "Wachtwoord", F::Secret, {}, {}},
        {"con_achmea_soap", "Achmea SOAP URL", F::Text, {}, {}},
        {"con_achmea_bookingcontractorid", "Achmea boeking contract identificatie", F::Text, {}, {}},
        {"con_achmea_executingcontractorid", "Achmea boeking uitvoerder identificatie", F::Text, {}, {}},
        lookup("con_achmea_standaard_tarief", "Standaard tariefcode", &OwnerServices::companyTariffs, "bedrijfstarieven"),
    }), QStringLiteral("Achmea"));
    communication->addTab(fieldPage({
        {"con_regio_inlognaam", "Inlognaam A", F::Text, {}, {}},
        {"con_regio_wachtwoord", "Wachtwoord A", F::Secret, {}, {}},
        {"con_regio_server", "Server A", F::Text, {}, {}},
        {"con_regio_debiteur", "Debiteur A", F::Integer, {}, {}},
        lookup("con_regio_tarief", "Tarief A", &OwnerServices::companyTariffs, "bedrijfstarieven"),
        {"con_regio_inlognaamb", "Inlognaam B", F::Text, {}, {}},
        {"con_regio_wachtwoordb", "Wachtwoord B", F::Secret, {}, {}},
        {"con_regio_serverb", "Server B", F::Text, {}, {}},
        {"con_regio_debiteurb", "Debiteur B", F::Integer, {}, {}},
        lookup("con_regio_tariefb", "Tarief B", &OwnerServices::companyTariffs, "bedrijfstarieven"),
    }), QStringLiteral("Regio XML"));
    communication->addTab(fieldPage({
        choice("con_aanvraag_verzenden", "Inschakelen van de nachtstand ritaanvragen",
               {{0, "Geen acties ondernemen"}, {1, "Ritaanvraag inplannen op een wagen"}, {2, "Ritaanvraag toewijzen aan een wagen"}}),
        lookup("con_aanvraag_wagen", "Wagen", &OwnerServices::activeVehicles, "wagens"),
        {"con_aanvraag_start", "Start", F::DateTime, {}, {}},
        {"con_aanvraag_einde", "Einde", F::DateTime, {}, {}},
    }), QStringLiteral("Nachtstand"));
    m_tabs->addTab(communication, QStringLiteral("Communicatie"));

    // Colours of the dispatch screen and the colour rules.
    auto *colours = new QTabWidget;
    {
        auto *page = new QWidget;
        auto *grid = new QFormLayout(page);
        const std::pair<const char *, const char *> rows[] = {
            {"Te laat", "con_telaat"}, {"Buiten stadsgebied", "con_stad"}, {"Opmerking", "con_opmerking"}};
        for (const auto &[caption, prefix] : rows) {
            auto *line = new QHBoxLayout;
            for (const char *suffix : {"_tekst", "_achtergrond"}) {
                const QString column = QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
                auto *button = new QPushButton(QString::fromLatin1(suffix) == QLatin1String("_tekst")
                                                   ? QStringLiteral("Tekstkleur") : QStringLiteral("Achtergrondkleur"));
                button->setObjectName(column);
                connect(button, &QPushButton::clicked, this, [this, column] { pickRowColour(column); });
                line->addWidget(button);
            }
            grid->addRow(QString::fromLatin1(caption), line);
        }
        auto *area = new QLineEdit;
        area->setObjectName(QStringLiteral("con_stadsgebied"));
        grid->addRow(QStringLiteral("Stadsgebied"), area);
        m_mapper->addMapping(area, m_model->fieldIndex(QStringLiteral("con_stadsgebied")));
        m_editors.insert(QStringLiteral("con_stadsgebied"), area);
        colours->addTab(page, QStringLiteral("Rittenscherm"));
    }
    const std::pair<ColourRules::Kind, const char *> rules[] = {
        {ColourRules::Kind::TransportForms, "Vervoersvormen"},
        {ColourRules::Kind::Filters, "Filters"},
        {ColourRules::Kind::VehicleKinds, "Wagensoorten"}};
    for (const auto &[kind, title] : rules) {
        auto *list = new ColourRules(kind);
        list->Openen();
        m_colourRules.append(list);
        colours->addTab(list, QString::fromLatin1(title));
    }
    m_tabs->addTab(colours, QStringLiteral("Kleuren"));

    {
        QWidget *page = fieldPage({
            lookup("con_standaard_activiteit", "Standaard activiteit", &OwnerServices::activities, "activiteiten"),
            {"con_standaard_uren", "Standaard werkuren per dag", F::Integer, {}, {}},
            {"con_rooster_vakantie", "Activiteit vakantie (uurroosters)", F::Integer, {}, {}},
            {"con_standaard_pauze", "Activiteit pauze", F::Integer, {}, {}},
            {"con_standaard_woonwerk", "Activiteit woon-werk", F::Integer, {}, {}},
            {"con_standaard_ziek", "Activiteit ziek", F::Integer, {}, {}},
            {"con_standaard_vakantie", "Activiteit vakantie", F::Integer, {}, {}},
            lookup("con_basisrooster_voorplanning", "Basisrooster voorplanning", &OwnerServices::baseRosters,
                   "basisuurroosters"),
        });
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->addWidget(page);
        auto *line = new QHBoxLayout;
        m_kleurButton = new QPushButton(QStringLiteral("Kleur"));
        m_kleurZiekButton = new QPushButton(QStringLiteral("Kleur ziek"));
        m_icons = new QListWidget;
        for (int i = 0; i < 16; ++i)
            m_icons->addItem(QStringLiteral("Afbeelding %1").arg(i));
        connect(m_kleurButton, &QPushButton::clicked, this, [this] { pickRosterColour(QStringLiteral("con_standaard_kleur")); });
        connect(m_kleurZiekButton, &QPushButton::clicked, this,
                [this] { pickRosterColour(QStringLiteral("con_standaard_kleurziek")); });
        connect(m_icons, &QListWidget::currentRowChanged, this, [this](int row) { if (!m_loading) setRosterIcon(row); });
        line->addWidget(m_kleurButton);
        line->addWidget(m_kleurZiekButton);
        line->addWidget(m_icons);
        v->addLayout(line);
        m_tabs->addTab(box, QStringLiteral("Roosters"));
    }

    {
        QWidget *page = fieldPage({
            yesNo("con_webdiensten", "Automatisch gebruik maken van webdiensten waar mogelijk"),
            {"con_map_center", "Centreerpunt", F::Text, {}, {}},
            {"con_map_api", "Map API sleutel", F::Secret, {}, {}},
            {"con_vindola_sleutel", "Sleutel zoekdienst", F::Secret, {}, {}},
            {"con_vindola_paswoord", "Wachtwoord zoekdienst", F::Secret, {}, {}},
            choice("con_google_bing", "Welke mapdiensten gebruiken", {{0, "Google"}, {1, "Bing"}, {2, "ZeruRurere"}}),
            {"con_bing_key", "Bing sleutel", F::Secret, {}, {}},
            {"con_google_key", "Google sleutel", F::Secret, {}, {}},
        });
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->addWidget(page);
        auto *zoeken = new QPushButton(QStringLiteral("Zoeken"));
        auto *aanvragen = new QPushButton(QStringLiteral("Aanvragen"));
        connect(zoeken, &QPushButton::clicked, this, &TFConstanten::BtnZoekenCentreClick);
        connect(aanvragen, &QPushButton::clicked, this, [this] { edit(); ZorvanSoapVelmoranAccount(); });
        v->addWidget(zoeken);
        v->addWidget(aanvragen);
        m_tabs->addTab(box, QStringLiteral("Webdiensten"));
    }

    {
        QWidget *page = fieldPage({
            {"con_vertrekstraat", "Straat", F::Text, {}, {}},
            {"con_vertreknummer", "Huisnummer", F::Text, {}, {}},
            {"con_vertreknummer_toe", "Toevoeging", F::Text, {}, {}},
            {"con_vertrekpostcode", "Postcode", F::Text, {}, {}},
            {"con_vertrekstad", "Stad", F::Text, {}, {}},
        });
        for (const char *column : {"con_vertrekstraat", "con_vertrekstad", "con_vertrekpostcode"})
            m_editors.value(QString::fromLatin1(column))->installEventFilter(this);
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->addWidget(page);
        auto *zoek = new QPushButton(QStringLiteral("Opzoeken via postcode / huisnummer combinatie"));
        connect(zoek, &QPushButton::clicked, this, &TFConstanten::OphaalpostcodeDblClick);
        v->addWidget(zoek);
        m_tabs->addTab(box, QStringLiteral("Garage"));
    }

    {
        QWidget *page = fieldPage({
            {"con_taakplanner_rittijd", "Aantal minuten vooruit plannen", F::Integer, {}, {}},
            {"con_taakplanner_printer", "Taakplanner standaard printer", F::Text, {}, {}},
            {"con_taakplanner_rapport", "Taakplanner rapport", F::ReadOnly, {}, {}},
            {"con_backup", "Volgende back-up", F::DateTime, {}, {}},
            yesNo("con_punten", "Punten toewijzing actief"),
            {"con_punten_km", "Punten per kilometer", F::Integer, {}, {}},
            {"con_punten_bedrag", "Punten per euro", F::Integer, {}, {}},
            yesNo("con_oph_straat", "Automatisch functies uitvoeren bij verlaten ophaaladres"),
            yesNo("con_best_straat", "Automatisch functies uitvoeren bij verlaten bestemmingsadres"),
            {"con_controle_apk", "Controle APK (dagen)", F::Integer, {}, {}},
            {"con_controle_taxameters", "Controle taxameters (dagen)", F::Integer, {}, {}},
            {"con_controle_opleidingen", "Controle opleidingen (dagen)", F::Integer, {}, {}},
            {"con_controle_chauffeurspas", "Controle chauffeurspas (dagen)", F::Integer, {}, {}},
            {"con_controle_contract", "Controle contract (dagen)", F::Integer, {}, {}},
            {"con_controle_werkboekje", "Controle werkboekje (dagen)", F::Integer, {}, {}},
            {"con_controle_onderhoud", "Controle onderhoud (km)", F::Integer, {}, {}},
            lookup("con_groepsvervoer", "Standaard vervoersvorm groepsvervoer", &OwnerServices::transportForms,
                   "vervoersvormen"),
            {"con_link_p_tijd", "Koppeling particulier: minuten vooruit", F::Integer, {}, {}},
            {"con_link_z_tijd", "Koppeling zorg: minuten vooruit", F::Integer, {}, {}},
            {"con_link_c_tijd", "Koppeling collectief / WMO: minuten vooruit", F::Integer, {}, {}},
            {"con_link_l_tijd", "Koppeling luchthaven: minuten vooruit", F::Integer, {}, {}},
            {"con_link_p_filter", "Filter particulier", F::Text, {}, {}},
            {"con_link_z_filter", "Filter zorg", F::Text, {}, {}},
            {"con_link_c_filter", "Filter collectief / WMO", F::Text, {}, {}},
            {"con_link_l_filter", "Filter luchthaven", F::Text, {}, {}},
            {"con_scan_map", "Centrale scanmap", F::ReadOnly, {}, {}},
            lookup("con_tarief_koerier", "Standaard tarief koerierdienst", &OwnerServices::companyTariffs,
                   "bedrijfstarieven"),
        });
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->addWidget(page);
        auto *layoutButton = new QPushButton(QStringLiteral("Zoek layout"));
        auto *mapButton = new QPushButton(QStringLiteral("Zoek standaard map"));
        auto *parameters = new QPushButton(QStringLiteral("INSTELLEN PARAMETERS"));
        connect(layoutButton, &QPushButton::clicked, this, &TFConstanten::BtnZoekLayoutClick);
        connect(mapButton, &QPushButton::clicked, this, &TFConstanten::BtnZoekMapClick);
        connect(parameters, &QPushButton::clicked, this, [this] {
            FAnywhere = new TFAnywhere(session().db(), m_company, this);
            FAnywhere->exec();
            delete FAnywhere.data();
        });
        for (QPushButton *b : {layoutButton, mapButton, parameters})
            v->addWidget(b);
        m_tabs->addTab(box, QStringLiteral("Instellingen"));
    }

    m_tabs->addTab(fieldPage({lookup("con_nss_code", "Standaard station", &OwnerServices::stations, "stations")}),
                   QStringLiteral("NS"));

    const auto articles = &OwnerServices::articles;
    const auto ledgers = &OwnerServices::ledgers;
    m_tabs->addTab(fieldPage({
        {"con_ordernummer", "Laatste ordernummer", F::Integer, {}, {}},
        {"con_factuurnummer", "Laatste factuurnummer", F::Integer, {}, {}},
        {"con_offertenummer", "Laatste offertenummer", F::Integer, {}, {}},
        {"con_rouworder", "Laatste rouworder", F::Integer, {}, {}},
        lookup("con_art_code_p", "Artikel particulier", articles, "artikelen", kNoArticles),
        lookup("con_art_code_z", "Artikel zorg", articles, "artikelen", kNoArticles),
        lookup("con_art_code_c", "Artikel collectief", articles, "artikelen", kNoArticles),
        lookup("con_art_code_l", "Artikel luchthaven", articles, "artikelen", kNoArticles),
        lookup("con_art_code_s", "Artikel school", articles, "artikelen", kNoArticles),
        lookup("con_art_code_t", "Artikel treintaxi", articles, "artikelen", kNoArticles),
        lookup("con_art_code_x", "Artikel overig", articles, "artikelen", kNoArticles),
        lookup("con_grootboek_deb", "Grootboek debiteuren", ledgers, "grootboeken", kNoLedgers),
        lookup("con_grootboek_afronding", "Grootboek afrondingsverschillen", ledgers, "grootboeken", kNoLedgers),
        choice("con_faktuurtekst", "Standaard faktuurtekst bij afsluiten ritstaat",
               {{0, "Ophaaladres"}, {1, "Ophaaladres -> naar bestemming"},
                {2, "Naam reiziger -> ophaaladres -> naar bestemming"}, {3, "Naam reiziger -> referentie klant"},
                {4, "Ritnummer -> tijdstip van de rit -> stad ophaaladres"},
                {5, "Naam reiziger -> ophaaladres -> naar bestemming -> opmerking"},
                {6, "Vervoer -> ophaaladres -> naar bestemming"}}),
        lookup("con_rouw_handeling", "Standaard handeling rouwvervoer", &OwnerServices::funeralActions,
               "rouwdienstenacties"),
        yesNo("con_exact", "Onderdrukken BTW regels in journaalposten (Exact Online)"),
        yesNo("con_btw_vrijstelling", "BTW vrijstelling toepassen indien mogelijk"),
        lookup("con_btw_vrijstelling_code", "BTW vrijstelling code", &OwnerServices::vatCodes, "btw"),
    }), QStringLiteral("Administratie"));

    m_complaints = new ComplaintCategories;
    m_complaints->Openen();
    m_tabs->addTab(m_complaints, QStringLiteral("Klachten"));
}

void TFConstanten::refreshRosterControls()
{
    if (!m_kleurButton)
        return;
    m_loading = true;
    const auto paint = [](QPushButton *b, const QVariant &v) {
        b->setStyleSheet(v.isNull() ? QString()
                                    : QStringLiteral("background-color: %1").arg(platform::colourFromWindowsValue(v.toInt()).name()));
    };
    paint(m_kleurButton, value(QStringLiteral("con_standaard_kleur")));
    paint(m_kleurZiekButton, value(QStringLiteral("con_standaard_kleurziek")));
    const QVariant icon = value(QStringLiteral("con_standaard_icoon"));
    m_icons->setCurrentRow(icon.isNull() ? -1 : icon.toInt());
    m_loading = false;
}

void TFConstanten::pickRowColour(const QString &column)
{
    if (const std::optional<QColor> c = platform::askColour(this, colourOf(value(column).toString())))
        setValue(column, platform::ZorvanTColorToHex(*c));
}

void TFConstanten::pickRosterColour(const QString &column)
{
    const std::optional<QColor> c = platform::askColour(this, platform::colourFromWindowsValue(value(column).toInt()));
    // Stored only while the row is being edited; browsing leaves the row as it is. The planners
    // read the value as the roster tables keep colours, red in the lowest byte.
    if (c && m_editing)
        setValue(column, platform::windowsColourValue(*c));
    refreshRosterControls();
}

void TFConstanten::setRosterIcon(int index)
{
    if (m_editing)
        setValue(QStringLiteral("con_standaard_icoon"), index);
    else
        refreshRosterControls();
}

void TFConstanten::BtnZoekenCentreClick()
{
    const std::optional<QString> address =
        platform::askText(this, QStringLiteral("Opzoeken centreerpunt"), QStringLiteral("Adres:"));
    if (!address)
        return;
    if (!owners().geocode) {
        platform::serviceNotAvailable(this, QStringLiteral("Geocodering"));
        return;
    }
    QString text = *address;
    text.replace(QLatin1Char(' '), QLatin1Char('+'));
    // Nothing found is the position (0, 0), as the map service answers it.
    const std::pair<double, double> pos = owners().geocode(text).value_or(std::pair<double, double>(0, 0));
    setValue(QStringLiteral("con_map_center"), mapCentreText(pos.first, pos.second));
    post();
}

bool TFConstanten::ZorvanSoapVelmoranAccount()
{
    if (!session().Zorvan.Online)
        return true;
    try {
        QSqlQuery q = session().db().exec(QStringLiteral("select bdr_bedrijfsnaam, bdr_email, bdr_telefoon, bdr_yosid"
                                                    " from bedrijven where bdr_id = :id"),
                                     {{QStringLiteral(":id"), m_company}});
        if (!q.next())
            return true;
        if (!owners().requestSubcentralAccount) {
            platform::serviceNotAvailable(this, QStringLiteral("centrale server"));
            return true;
        }
        const SubcentralAccount answer = owners().requestSubcentralAccount(
            this, {session().Zorvan.YOSID, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                   q.value(3).toString()});
        if (answer.issued) {
            setValue(QStringLiteral("con_vindola_sleutel"), answer.login);
            setValue(QStringLiteral("con_vindola_paswoord"), answer.password);
        }
    } catch (...) {
        handleException();
    }
    return true;
}

void TFConstanten::OphaaladresDblClick()
{
    if (!owners().streetsInCity) {
        platform::serviceNotAvailable(this, QStringLiteral("Straten"));
        return;
    }
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const StreetSegment &s : owners().streetsInCity(session().db(), value(QStringLiteral("con_vertrekstad")).toString()))
            rows.append({QStringLiteral("%1  %2 %3  %4-%5").arg(s.straatnaam, s.wijkcode, s.lettercombinatie)
                             .arg(s.huisnr_van).arg(s.huisnr_tm),
                         {{QStringLiteral("plaats"), s.plaatsnaam},
                          {QStringLiteral("postcode"), s.wijkcode + QLatin1Char(' ') + s.lettercombinatie}}});
        const QVariantMap chosen = pickFromList(this, QStringLiteral("Straten"), rows,
                                                value(QStringLiteral("con_vertrekstraat")).toString());
        if (chosen.isEmpty())
            return;
        setValue(QStringLiteral("con_vertrekstad"), chosen.value(QStringLiteral("plaats")));
        setValue(QStringLiteral("con_vertrekpostcode"), chosen.value(QStringLiteral("postcode")));
        if (QWidget *number = editor(QStringLiteral("con_vertreknummer")))
            number->setFocus();
    } catch (...) {
        handleException();
    }
}

void TFConstanten::OphaalstadDblClick()
{
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const LookupItem &city : sessionLookup(&OwnerServices::cities, "steden")())
            rows.append({city.text, {{QStringLiteral("stad"), city.key}}});
        const QVariantMap chosen = pickFromList(this, QStringLiteral("Steden"), rows,
                                                value(QStringLiteral("con_vertrekstad")).toString());
        if (!chosen.isEmpty())
            setValue(QStringLiteral("con_vertrekstad"), chosen.value(QStringLiteral("stad")));
    } catch (...) {
        handleException();
    }
}

void TFConstanten::OphaalpostcodeDblClick()
{
    m_mapper->submit();
    const GaragePostcode p = parseGaragePostcode(value(QStringLiteral("con_vertrekpostcode")).toString(),
                                                 value(QStringLiteral("con_vertreknummer")).toString());
    if (!p.valid()) {
        platform::information(this, kInvalidPostcodeCombination);
        return;
    }
    try {
        const std::optional<StreetFound> street =
            owners().streetByPostcode ? owners().streetByPostcode(session().db(), p.digits, p.letters, p.number)
                                      : std::nullopt;
        if (street) {
            setValue(QStringLiteral("con_vertrekpostcode"), p.postcode());
            setValue(QStringLiteral("con_vertrekstad"), street->plaatsnaam);
            setValue(QStringLiteral("con_vertrekstraat"), street->straatnaam);
            return;
        }
        if (!session().Zorvan.Online)
            return;
        if (!owners().postcodeService) {
            platform::serviceNotAvailable(this, QStringLiteral("postcode check"));
            return;
        }
        const PostcodeAnswer answer =
            owners().postcodeService(this, p.digits + p.letters + QString::number(p.number), !p.even());
        if (answer.found) {
            setValue(QStringLiteral("con_vertrekpostcode"), p.postcode());
            setValue(QStringLiteral("con_vertrekstad"), answer.gemeentenaam);
            setValue(QStringLiteral("con_vertrekstraat"), answer.straatnaam);
        }
    } catch (...) {
        handleException();
    }
}

void TFConstanten::BtnZoekLayoutClick()
{
    edit();
    const QString file = platform::askOpenFile(this, QStringLiteral("Rapport openen"), programSubfolder("Rapporten"),
                                               QStringLiteral("Kavri Zorvan rapporten (*.qr3);;Alle bestanden (*)"));
    if (!file.isEmpty())
        setValue(QStringLiteral("con_taakplanner_rapport"), file);
}

void TFConstanten::BtnZoekMapClick()
{
    edit();
    const QString folder = platform::askFolder(this, {}, m_scanStart);
    if (!folder.isEmpty())
        setValue(QStringLiteral("con_scan_map"), folder);
}

bool TFConstanten::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QString name = watched->objectName();
        if (name == QLatin1String("con_vertrekstraat"))
            OphaaladresDblClick();
        else if (name == QLatin1String("con_vertrekstad"))
            OphaalstadDblClick();
        else if (name == QLatin1String("con_vertrekpostcode"))
            OphaalpostcodeDblClick();
        else
            return QWidget::eventFilter(watched, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TFConstanten::FormCloseQuery()
{
    // Changes that were not posted are discarded.
    if (m_model)
        m_model->revertAll();
    for (ColourRules *list : std::as_const(m_colourRules))
        list->cancel();
    if (m_complaints)
        m_complaints->cancel();
    m_editing = false;
    return true;
}

void TFConstanten::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    if (FConstanten == this)
        FConstanten = nullptr;
    event->accept();
}

void TFConstanten::BtnDockClick() { m_docking->dock(); }

void TFConstanten::BtnUnDockClick() { m_docking->undock(); }

void TFConstanten::BtnSluitClick() { close(); }

TFConstanten *showConstanten(QWidget *parent)
{
    if (FConstanten)
        FConstanten->close();
    FConstanten = new TFConstanten(parent);
    FConstanten->FormShow();
    FConstanten->show();
    FConstanten->BtnDockClick();
    return FConstanten;
}

} // namespace shell
