#include "frmConstanten.h"
#include <platform/utils/colorutils.h>
#include "constants.h"
#include <shell/diagnostics/errorhandler.h>
#include <platform/ui/formkit.h>

#include <shell/host/ownerservices.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QCloseEvent>
#include <QColorDialog>
#include <QDataWidgetMapper>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

using platform::addFields;
using platform::DateTimeField;
using platform::DecimalField;
using platform::FieldSpec;
using platform::IntField;
using platform::pickFromList;
using platform::ValueCombo;
using platform::yesNo;

QPointer<TFConstanten> FConstanten;

namespace {

using F = FieldSpec;

FieldSpec choice(const QString &column, const QString &caption, QList<QPair<QVariant, QString>> choices)
{
    return {column, caption, F::Choice, std::move(choices), {}};
}

FieldSpec lookup(const QString &column, const QString &caption, const QString &sql)
{
    return {column, caption, F::Lookup, {}, sql};
}

const QString kTariffs = QStringLiteral(
    "select bta_id, bta_omschrijving from bedrijfstarieven where bta_bdr_id = :bedrijf order by bta_omschrijving");

} // namespace

TFConstanten::TFConstanten(ConstantenContext context, QWidget *parent) : QWidget(parent), m_ctx(std::move(context))
{
    setWindowTitle(QStringLiteral("Constanten"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_scanStart = QDir(m_ctx.programFolder).filePath(QStringLiteral("Scanner"));
    askText = [this](const QString &caption, const QString &prompt) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, {}, &ok);
        return ok ? std::optional(text) : std::nullopt;
    };
    askColour = [this](const QColor &start) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(start, this);
        return c.isValid() ? std::optional(c) : std::nullopt;
    };
    askLayoutFile = [this](const QString &folder) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Rapport openen"), folder,
                                            QStringLiteral("Kavri Zorvan rapporten (*.qr3);;Alle bestanden (*)"));
    };
    askFolder = [this](const QString &start) { return QFileDialog::getExistingDirectory(this, {}, start); };

    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    layout->addWidget(m_tabs);
    auto *bar = new QHBoxLayout;
    auto *btnEdit = new QPushButton(QStringLiteral("Wijzigen"));
    auto *btnPost = new QPushButton(QStringLiteral("Opslaan"));
    auto *btnCancel = new QPushButton(QStringLiteral("Annuleren"));
    m_btnDock = new QPushButton(QStringLiteral("Koppelen"));
    m_btnUnDock = new QPushButton(QStringLiteral("Ontkoppelen"));
    m_btnUnDock->setEnabled(false);
    auto *btnClose = new QPushButton(QStringLiteral("Sluiten"));
    for (QPushButton *b : {btnEdit, btnPost, btnCancel})
        bar->addWidget(b);
    bar->addStretch();
    for (QPushButton *b : {m_btnDock, m_btnUnDock, btnClose})
        bar->addWidget(b);
    layout->addLayout(bar);
    connect(btnEdit, &QPushButton::clicked, this, &TFConstanten::edit);
    connect(btnPost, &QPushButton::clicked, this, &TFConstanten::post);
    connect(btnCancel, &QPushButton::clicked, this, &TFConstanten::cancel);
    connect(m_btnDock, &QPushButton::clicked, this, &TFConstanten::BtnDockClick);
    connect(m_btnUnDock, &QPushButton::clicked, this, &TFConstanten::BtnUnDockClick);
    connect(btnClose, &QPushButton::clicked, this, &TFConstanten::BtnSluitClick);
}

TFConstanten::~TFConstanten()
{
    if (FConstanten == this)
        FConstanten = nullptr;
}

void TFConstanten::openConstants()
{
    m_model->setFilter(QStringLiteral("con_bdr_id = %1").arg(m_ctx.StandaardBedrijf));
    m_model->select();
}

void TFConstanten::FormShow()
{
    platform::Db &db = *m_ctx.db;
    if (!m_model) {
        // The row is created with the table's defaults when the company has none yet.
        ensureConstantsRow(db, m_ctx.StandaardBedrijf);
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
    if (!m_model->submitAll()) {
        platform::error(this, m_model->lastError().text());
        return false;
    }
    m_editing = false;
    openConstants();
    m_loading = true;
    m_mapper->toFirst();
    m_loading = false;
    refreshRosterControls();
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
    const QMap<QString, QWidget *> editors = addFields(form, m_mapper, m_model, *m_ctx.db, m_ctx.StandaardBedrijf, fields);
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
        lookup("con_stad", "Standaard stad ritaanvraag",
               "select ste_stad, ste_stad from steden where ste_actief = 1 order by ste_stad"),
        lookup("con_land", "Land", "select lan_alpha2, lan_omschrijving from landen order by lan_omschrijving"),
        lookup("con_tarief", "Standaard tarief", kTariffs),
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

    const QString templates = QStringLiteral(
        "select ema_id, ema_omschrijving from email where ema_bdr_id = :bedrijf order by ema_omschrijving");
    auto *communication = new QTabWidget;
    communication->addTab(fieldPage({
        lookup("con_email_rit", "Bevestiging rit", templates),
        lookup("con_email_account", "Account", templates),
        lookup("con_email_coupon", "Coupon", templates),
        lookup("con_email_ritopdracht", "Ritopdracht", templates),
        lookup("con_email_betaling", "Betaling", templates),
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
        lookup("con_soap_transfer_dienst", "Voer de betreffende dienst in",
               "select web_id, web_omschrijving from webservices where web_bdr_id = :bedrijf and web_actief = 1"
               " and web_code = 'S' order by web_omschrijving"),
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
        lookup("con_achmea_standaard_tarief", "Standaard tariefcode", kTariffs),
    }), QStringLiteral("Achmea"));
    communication->addTab(fieldPage({
        {"con_regio_inlognaam", "Inlognaam A", F::Text, {}, {}},
        {"con_regio_wachtwoord", "Wachtwoord A", F::Secret, {}, {}},
        {"con_regio_server", "Server A", F::Text, {}, {}},
        {"con_regio_debiteur", "Debiteur A", F::Integer, {}, {}},
        lookup("con_regio_tarief", "Tarief A", kTariffs),
        {"con_regio_inlognaamb", "Inlognaam B", F::Text, {}, {}},
        {"con_regio_wachtwoordb", "Wachtwoord B", F::Secret, {}, {}},
        {"con_regio_serverb", "Server B", F::Text, {}, {}},
        {"con_regio_debiteurb", "Debiteur B", F::Integer, {}, {}},
        lookup("con_regio_tariefb", "Tarief B", kTariffs),
    }), QStringLiteral("Regio XML"));
    communication->addTab(fieldPage({
        choice("con_aanvraag_verzenden", "Inschakelen van de nachtstand ritaanvragen",
               {{0, "Geen acties ondernemen"}, {1, "Ritaanvraag inplannen op een wagen"}, {2, "Ritaanvraag toewijzen aan een wagen"}}),
        lookup("con_aanvraag_wagen", "Wagen",
               "select wag_id, wag_zoeker from wagens where wag_actief = 1 and wag_bdr_id = :bedrijf order by wag_zoeker"),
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
    colours->addTab(colourRulesPage(QStringLiteral("kleurenpervervoersvorm"), QStringLiteral("kpv_tekst"),
                                    QStringLiteral("kpv_code"), QStringLiteral("kpv_id")), QStringLiteral("Vervoersvormen"));
    colours->addTab(colourRulesPage(QStringLiteral("kleurenperfilter"), QStringLiteral("kpf_tekst"),
                                    QStringLiteral("kpf_code"), QStringLiteral("kpf_code")), QStringLiteral("Filters"));
    colours->addTab(colourRulesPage(QStringLiteral("kleurenperwagensoort"), QStringLiteral("kpw_tekst"),
                                    QStringLiteral("kpw_code"), QStringLiteral("kpw_id")), QStringLiteral("Wagensoorten"));
    m_tabs->addTab(colours, QStringLiteral("Kleuren"));

    {
        QWidget *page = fieldPage({
            lookup("con_standaard_activiteit", "Standaard activiteit",
                   "select act_id, act_omschrijving from activiteiten order by act_omschrijving"),
            {"con_standaard_uren", "Standaard werkuren per dag", F::Integer, {}, {}},
            {"con_rooster_vakantie", "Activiteit vakantie (uurroosters)", F::Integer, {}, {}},
            {"con_standaard_pauze", "Activiteit pauze", F::Integer, {}, {}},
            {"con_standaard_woonwerk", "Activiteit woon-werk", F::Integer, {}, {}},
            {"con_standaard_ziek", "Activiteit ziek", F::Integer, {}, {}},
            {"con_standaard_vakantie", "Activiteit vakantie", F::Integer, {}, {}},
            lookup("con_basisrooster_voorplanning", "Basisrooster voorplanning",
                   "select bas_id, bas_onderwerp from basisuurroosters where bas_bdr_id = :bedrijf order by bas_onderwerp"),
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
            {"con_vindola_sleutel", "Sleutel zoekdienst", F::Text, {}, {}},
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
            lookup("con_groepsvervoer", "Standaard vervoersvorm groepsvervoer",
                   "select vor_id, vor_omschrijving from vervoersvormen order by vor_omschrijving"),
            {"con_link_p_tijd", "Koppeling particulier: minuten vooruit", F::Integer, {}, {}},
            {"con_link_z_tijd", "Koppeling zorg: minuten vooruit", F::Integer, {}, {}},
            {"con_link_c_tijd", "Koppeling collectief / WMO: minuten vooruit", F::Integer, {}, {}},
            {"con_link_l_tijd", "Koppeling luchthaven: minuten vooruit", F::Integer, {}, {}},
            {"con_link_p_filter", "Filter particulier", F::Text, {}, {}},
            {"con_link_z_filter", "Filter zorg", F::Text, {}, {}},
            {"con_link_c_filter", "Filter collectief / WMO", F::Text, {}, {}},
            {"con_link_l_filter", "Filter luchthaven", F::Text, {}, {}},
            {"con_scan_map", "Centrale scanmap", F::ReadOnly, {}, {}},
            lookup("con_tarief_koerier", "Standaard tarief koerierdienst", kTariffs),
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
            if (m_ctx.openAnywhere)
                m_ctx.openAnywhere();
            else
                platform::serviceNotAvailable(this, QStringLiteral("Parameters mobiele apps"));
        });
        for (QPushButton *b : {layoutButton, mapButton, parameters})
            v->addWidget(b);
        m_tabs->addTab(box, QStringLiteral("Instellingen"));
    }

    m_tabs->addTab(fieldPage({lookup("con_nss_code", "Standaard station",
                                     "select nss_code, nss_omschrijving from stations where nss_actief = 1"
                                     " and nss_bdr_id = :bedrijf order by nss_omschrijving")}),
                   QStringLiteral("NS"));

    const QString articles = QStringLiteral(
        "select art_id, art_omschrijving from artikelen where art_bdr_id = :bedrijf and art_soort = 0 order by art_omschrijving");
    const QString ledgers = QStringLiteral(
        "select gro_id, gro_omschrijving from grootboeken where gro_bdr_id = :bedrijf order by gro_omschrijving");
    m_tabs->addTab(fieldPage({
        {"con_ordernummer", "Laatste ordernummer", F::Integer, {}, {}},
        {"con_factuurnummer", "Laatste factuurnummer", F::Integer, {}, {}},
        {"con_offertenummer", "Laatste offertenummer", F::Integer, {}, {}},
        {"con_rouworder", "Laatste rouworder", F::Integer, {}, {}},
        lookup("con_art_code_p", "Artikel particulier", articles),
        lookup("con_art_code_z", "Artikel zorg", articles),
        lookup("con_art_code_c", "Artikel collectief", articles),
        lookup("con_art_code_l", "Artikel luchthaven", articles),
        lookup("con_art_code_s", "Artikel school", articles),
        lookup("con_art_code_t", "Artikel treintaxi", articles),
        lookup("con_art_code_x", "Artikel overig", articles),
        lookup("con_grootboek_deb", "Grootboek debiteuren", ledgers),
        lookup("con_grootboek_afronding", "Grootboek afrondingsverschillen", ledgers),
        choice("con_faktuurtekst", "Standaard faktuurtekst bij afsluiten ritstaat",
               {{0, "Ophaaladres"}, {1, "Ophaaladres -> naar bestemming"},
                {2, "Naam reiziger -> ophaaladres -> naar bestemming"}, {3, "Naam reiziger -> referentie klant"},
                {4, "Ritnummer -> tijdstip van de rit -> stad ophaaladres"},
                {5, "Naam reiziger -> ophaaladres -> naar bestemming -> opmerking"},
                {6, "Vervoer -> ophaaladres -> naar bestemming"}}),
        lookup("con_rouw_handeling", "Standaard handeling rouwvervoer",
               "select rac_id, rac_omschrijving from rouwdienstenacties order by rac_omschrijving"),
        yesNo("con_exact", "Onderdrukken BTW regels in journaalposten (Exact Online)"),
        yesNo("con_btw_vrijstelling", "BTW vrijstelling toepassen indien mogelijk"),
        lookup("con_btw_vrijstelling_code", "BTW vrijstelling code",
               "select btw_id, btw_omschrijving from btw where btw_actief = 1 order by btw_omschrijving"),
    }), QStringLiteral("Administratie"));

    m_tabs->addTab(complaintPage(), QStringLiteral("Klachten"));
}

QWidget *TFConstanten::colourRulesPage(const QString &table, const QString &textColumn, const QString &backColumn,
                                       const QString &order)
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *model = new QSqlTableModel(page, m_ctx.db->handle());
    model->setTable(table);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    model->setSort(model->fieldIndex(order), Qt::AscendingOrder);
    try {
        if (!model->select())
            m_ctx.db->fail(model->lastError(), table);
    } catch (...) {
        handleException();
    }
    m_colourModels.append(model);
    auto *view = new QTableView;
    view->setObjectName(table);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(view);
    auto *bar = new QHBoxLayout;
    auto *text = new QPushButton(QStringLiteral("Tekstkleur"));
    auto *back = new QPushButton(QStringLiteral("Achtergrondkleur"));
    auto *add = new QPushButton(QStringLiteral("Nieuw"));
    auto *save = new QPushButton(QStringLiteral("Opslaan"));
    auto *remove = new QPushButton(QStringLiteral("Verwijderen"));
    for (QPushButton *b : {text, back, add, save, remove})
        bar->addWidget(b);
    v->addLayout(bar);
    auto pick = [this, model, view](const QString &column) {
        const int row = view->currentIndex().row();
        if (row < 0)
            return;
        const QModelIndex index = model->index(row, model->fieldIndex(column));
        if (const std::optional<QColor> c = askColour(platform::ZorvanHexToTColor(model->data(index).toString())))
            model->setData(index, platform::ZorvanTColorToHex(*c));
    };
    connect(text, &QPushButton::clicked, this, [pick, textColumn] { pick(textColumn); });
    connect(back, &QPushButton::clicked, this, [pick, backColumn] { pick(backColumn); });
    connect(add, &QPushButton::clicked, this, [model, view] {
        const int row = model->rowCount();
        model->insertRow(row);
        view->setCurrentIndex(model->index(row, 1));
    });
    connect(save, &QPushButton::clicked, this, [this, model] {
        if (!model->submitAll())
            platform::error(this, model->lastError().text());
    });
    connect(remove, &QPushButton::clicked, this, [this, model, view] {
        const int row = view->currentIndex().row();
        if (row >= 0 && !(model->removeRow(row) && model->submitAll()))
            platform::error(this, model->lastError().text());
    });
    return page;
}

QWidget *TFConstanten::complaintPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    m_complaints = new QTableWidget(0, 4);
    m_complaints->setHorizontalHeaderLabels({QStringLiteral("ID code"), QStringLiteral("Omschrijving"),
                                             QStringLiteral("Zichtbaar"), QStringLiteral("Verantwoordelijke")});
    m_complaints->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_complaints->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(m_complaints);
    auto *form = new QFormLayout;
    m_complaintId = new QLineEdit;
    m_complaintText = new QLineEdit;
    m_complaintActive = new ValueCombo;
    m_complaintActive->addChoice(0, QStringLiteral("Nee"));
    m_complaintActive->addChoice(1, QStringLiteral("Ja"));
    m_complaintReceiver = new ValueCombo;
    m_complaintReceiver->addChoice(0, QString());
    try {
        QSqlQuery q = m_ctx.db->exec(QStringLiteral(
            "select por_id, por_naam from portaal where por_groep in (500, 501) order by por_naam"));
        while (q.next())
            m_complaintReceiver->addChoice(q.value(0), q.value(1).toString());
    } catch (...) {
        handleException();
    }
    form->addRow(QStringLiteral("ID code"), m_complaintId);
    form->addRow(QStringLiteral("Omschrijving"), m_complaintText);
    form->addRow(QStringLiteral("Zichtbaar op klachtenportaal"), m_complaintActive);
    form->addRow(QStringLiteral("Verantwoordelijke"), m_complaintReceiver);
    v->addLayout(form);
    auto *bar = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Nieuw"));
    auto *save = new QPushButton(QStringLiteral("Opslaan"));
    auto *remove = new QPushButton(QStringLiteral("Verwijderen"));
    for (QPushButton *b : {add, save, remove})
        bar->addWidget(b);
    v->addLayout(bar);
    connect(add, &QPushButton::clicked, this, &TFConstanten::newComplaintCategory);
    connect(save, &QPushButton::clicked, this, [this] {
        saveComplaintCategory(m_complaintId->text().toInt(), m_complaintText->text(),
                              m_complaintActive->value().toInt() != 0, m_complaintReceiver->value().toInt());
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = m_complaints->currentRow();
        if (row < 0)
            return;
        try {
            m_ctx.db->exec(QStringLiteral("delete from klachtenportaal where klp_bdr_id = :b and klp_id = :id"),
                           {{QStringLiteral(":b"), m_ctx.StandaardBedrijf},
                            {QStringLiteral(":id"), m_complaints->item(row, 0)->text().toInt()}});
        } catch (...) {
            handleException();
        }
        loadComplaintCategories();
    });
    connect(m_complaints, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0 || !m_complaints->item(row, 0))
            return;
        m_complaintId->setText(m_complaints->item(row, 0)->text());
        m_complaintText->setText(m_complaints->item(row, 1)->text());
        m_complaintActive->setValue(m_complaints->item(row, 2)->data(Qt::UserRole));
        m_complaintReceiver->setValue(m_complaints->item(row, 3)->data(Qt::UserRole));
    });
    loadComplaintCategories();
    return page;
}

void TFConstanten::loadComplaintCategories()
{
    m_complaints->setRowCount(0);
    try {
        QSqlQuery q = m_ctx.db->exec(
            QStringLiteral("select klp_id, klp_omschrijving, klp_actief, klp_ontvanger, por_naam from klachtenportaal"
                           " left join portaal on por_id = klp_ontvanger where klp_bdr_id = :b order by klp_id"),
            {{QStringLiteral(":b"), m_ctx.StandaardBedrijf}});
        while (q.next()) {
            const int row = m_complaints->rowCount();
            m_complaints->insertRow(row);
            m_complaints->setItem(row, 0, new QTableWidgetItem(q.value(0).toString()));
            m_complaints->setItem(row, 1, new QTableWidgetItem(q.value(1).toString()));
            // fakeActief
            auto *active = new QTableWidgetItem(q.value(2).toInt() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee"));
            active->setData(Qt::UserRole, q.value(2).toInt());
            m_complaints->setItem(row, 2, active);
            auto *receiver = new QTableWidgetItem(q.value(4).toString());
            receiver->setData(Qt::UserRole, q.value(3).toInt());
            m_complaints->setItem(row, 3, receiver);
        }
    } catch (...) {
        handleException();
    }
}

void TFConstanten::newComplaintCategory()
{
    const ComplaintCategory c = shell::newComplaintCategory(m_ctx.StandaardBedrijf);
    m_complaintId->setText(QString::number(c.klp_id));
    m_complaintText->setText(c.klp_omschrijving);
    m_complaintActive->setValue(c.klp_actief);
    m_complaintReceiver->setValue(c.klp_ontvanger);
}

bool TFConstanten::saveComplaintCategory(int klp_id, const QString &omschrijving, bool actief, int ontvanger)
{
    ComplaintCategory c = shell::newComplaintCategory(m_ctx.StandaardBedrijf);
    c.klp_id = klp_id;
    c.klp_omschrijving = omschrijving;
    c.klp_actief = actief ? 1 : 0;
    c.klp_ontvanger = ontvanger;
    const QString refusal = checkComplaintCategory(c);
    if (!refusal.isEmpty()) {
        platform::information(this, refusal, QStringLiteral("Controle gegevens"));
        return false;
    }
    try {
        storeComplaintCategory(*m_ctx.db, c);
    } catch (...) {
        handleException();
        return false;
    }
    loadComplaintCategories();
    return true;
}

int TFConstanten::complaintCategoryCount() const { return m_complaints ? m_complaints->rowCount() : 0; }

void TFConstanten::refreshRosterControls()
{
    if (!m_kleurButton)
        return;
    m_loading = true;
    const auto paint = [](QPushButton *b, const QVariant &v) {
        b->setStyleSheet(v.isNull() ? QString()
                                    : QStringLiteral("background-color: %1").arg(QColor::fromRgb(QRgb(v.toUInt())).name()));
    };
    paint(m_kleurButton, value(QStringLiteral("con_standaard_kleur")));
    paint(m_kleurZiekButton, value(QStringLiteral("con_standaard_kleurziek")));
    const QVariant icon = value(QStringLiteral("con_standaard_icoon"));
    m_icons->setCurrentRow(icon.isNull() ? -1 : icon.toInt());
    m_loading = false;
}

void TFConstanten::pickRowColour(const QString &column)
{
    if (const std::optional<QColor> c = askColour(platform::ZorvanHexToTColor(value(column).toString())))
        setValue(column, platform::ZorvanTColorToHex(*c));
}

void TFConstanten::pickRosterColour(const QString &column)
{
    const std::optional<QColor> c = askColour(QColor::fromRgb(QRgb(value(column).toUInt())));
    // Stored only while the row is being edited; browsing leaves the row as it is.
    if (c && m_editing)
        setValue(column, int(c->rgb() & 0xFFFFFF));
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
    const std::optional<QString> address = askText(QStringLiteral("Opzoeken centreerpunt"), QStringLiteral("Adres:"));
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
    if (!m_ctx.Online)
        return true;
    try {
        QSqlQuery q = m_ctx.db->exec(QStringLiteral("select bdr_bedrijfsnaam, bdr_email, bdr_telefoon, bdr_yosid"
                                                    " from bedrijven where bdr_id = :id"),
                                     {{QStringLiteral(":id"), m_ctx.StandaardBedrijf}});
        if (!q.next())
            return true;
        if (!owners().requestSubcentralAccount) {
            platform::serviceNotAvailable(this, QStringLiteral("centrale server"));
            return true;
        }
        const SubcentralAccount answer = owners().requestSubcentralAccount(
            this, {m_ctx.installationCode, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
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
    try {
        QSqlQuery q = m_ctx.db->exec(
            QStringLiteral("select str_straatnaam, str_wijkcode, str_lettercombinatie, str_plaatsnaam, str_huisnr_van,"
                           " str_huisnr_tm, str_id, str_zone from straten where ")
                + m_ctx.db->dialect().ciEquals(QStringLiteral("str_plaatsnaam"), QStringLiteral(":stad"))
                + QStringLiteral(" order by str_straatnaam"),
            {{QStringLiteral(":stad"), value(QStringLiteral("con_vertrekstad"))}});
        QList<QPair<QString, QVariantMap>> rows;
        while (q.next())
            rows.append({QStringLiteral("%1  %2 %3  %4-%5").arg(q.value(0).toString(), q.value(1).toString(),
                                                              q.value(2).toString(), q.value(4).toString(),
                                                              q.value(5).toString()),
                         {{QStringLiteral("plaats"), q.value(3)},
                          {QStringLiteral("postcode"), q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()}}});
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
        QSqlQuery q = m_ctx.db->exec(QStringLiteral("select ste_stad from steden where ste_actief = 1 order by ste_stad"));
        QList<QPair<QString, QVariantMap>> rows;
        while (q.next())
            rows.append({q.value(0).toString(), {{QStringLiteral("stad"), q.value(0)}}});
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
            owners().streetByPostcode ? owners().streetByPostcode(*m_ctx.db, p.digits, p.letters, p.number)
                                      : std::nullopt;
        if (street) {
            setValue(QStringLiteral("con_vertrekpostcode"), p.postcode());
            setValue(QStringLiteral("con_vertrekstad"), street->plaatsnaam);
            setValue(QStringLiteral("con_vertrekstraat"), street->straatnaam);
            return;
        }
        if (!m_ctx.Online)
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
    const QString file = askLayoutFile(QDir(m_ctx.programFolder).filePath(QStringLiteral("Rapporten")));
    if (!file.isEmpty())
        setValue(QStringLiteral("con_taakplanner_rapport"), file);
}

void TFConstanten::BtnZoekMapClick()
{
    edit();
    const QString folder = askFolder(m_scanStart);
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
    for (QSqlTableModel *model : std::as_const(m_colourModels))
        model->revertAll();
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

void TFConstanten::BtnDockClick()
{
    if (m_ctx.dock)
        m_ctx.dock(this);
    m_btnDock->setEnabled(false);
    m_btnUnDock->setEnabled(true);
}

void TFConstanten::BtnUnDockClick()
{
    setParent(nullptr, Qt::Window);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    showMaximized();
    m_btnDock->setEnabled(true);
    m_btnUnDock->setEnabled(false);
}

void TFConstanten::BtnSluitClick() { close(); }

TFConstanten *showConstanten(const ConstantenContext &context, QWidget *parent)
{
    if (FConstanten)
        FConstanten->close();
    FConstanten = new TFConstanten(context, parent);
    FConstanten->FormShow();
    FConstanten->show();
    return FConstanten;
}

} // namespace shell
