#include "frmPersoneel.h"

#include "workbooks.h"

#include "freefields.h"
#include "services.h"

#include "cashbook/frmKasbladregel.h"
#include "rosters/rosterpage.h"
#include "trainings/frmOpleidingen.h"
#include "workhistory/workpages.h"

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/utils/iban.h>
#include <platform/utils/idchecks.h>
#include <platform/utils/textfilters.h>
#include <platform/ui/dbgridobj.h>
#include <platform/ui/frmDocumentsPanel.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/logo.h>
#include <platform/ui/wraprow.h>

#include <QAbstractSpinBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QMenu>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

QPointer<personnel::TFpersoneel> Fpersoneel;

namespace personnel {

namespace {

using platform::FieldSpec;
using Choices = QList<QPair<QVariant, QString>>;

const Choices kContractTypes = {{0, QStringLiteral("Overeenkomst voor onbepaalde tijd")},
                                {1, QStringLiteral("Overeenkomst voor bepaalde tijd")},
                                {2, QStringLiteral("MUP kracht")},
                                {3, QStringLiteral("Overeenkomst bepaalde tijd > drie jaar ")},
                                {4, QStringLiteral("Overig contractvorm")},
                                {5, QStringLiteral("Uitzendovereenkomst")},
                                {6, QStringLiteral("Een vervangingsovereenkomst")}};
const Choices kFunctions = {{0, QStringLiteral("Chauffeur")},      {1, QStringLiteral("Centralist")},
                            {2, QStringLiteral("Telefonist")},     {3, QStringLiteral("Onderhoud")},
                            {4, QStringLiteral("Administratie")},  {5, QStringLiteral("Drager")},
                            {6, QStringLiteral("Begeleider")},     {7, QStringLiteral("Overig")}};
const Choices kGenders = {{0, QStringLiteral("Onbekend")}, {1, QStringLiteral("Man")}, {2, QStringLiteral("Vrouw")}};
const Choices kCivilStates = {{0, QStringLiteral("Gehuwd")},
                              {1, QStringLiteral("Ongehuwd")},
                              {2, QStringLiteral("Samenwonend")},
                              {3, QStringLiteral("Duurzaam gescheiden leven")},
                              {4, QStringLiteral("Overig")}};
const Choices kLanguages = {{QStringLiteral("N"), QStringLiteral("Nederlands")},
                            {QStringLiteral("F"), QStringLiteral("Frans")},
                            {QStringLiteral("E"), QStringLiteral("Engels")},
                            {QStringLiteral("G"), QStringLiteral("Duits")}};
const Choices kSettlement = {{0, QStringLiteral("Geen omzetpercentage berekenen in de ritstaat")},
                             {1, QStringLiteral("Omzetpercentage berekenen via creditfactuur")}};
const Choices kSickStates = {{0, QStringLiteral("Ziek")},
                             {1, QStringLiteral("Werken therapeutische basis")},
                             {2, QStringLiteral("Revalidatie")},
                             {3, QStringLiteral("Overig")}};

// Shown, not typed: the value changes only through the form's own actions.
QWidget *readOnly(QWidget *editor)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        spin->setReadOnly(true);
    return editor;
}

// The staff groups, all companies' alike.
QList<platform::LookupItem> staffGroups(platform::Db &db)
{
    return platform::readLookup(db, QStringLiteral("select bug_id, bug_omschrijving from basisuurroostergroepen"
                                                   " order by bug_omschrijving"));
}

} // namespace

// ---- SickReportList ---------------------------------------------------------------------------

SickReportList::SickReportList(platform::Db &db, Reporter user, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("ziekmeldingen"), QStringLiteral("zie_id"), QString(),
                       QStringLiteral("zie_startdatum desc, zie_id desc")},
                      0, QStringLiteral("Ziekmeldingen"), {.window = false, .search = false}, parent),
      m_user(std::move(user))
{
    addField(platform::field(FieldSpec::DateTime, "zie_startdatum", "Aanvang"));
    addField(platform::field(FieldSpec::DateTime, "zie_einddatum", "Einde"));
    addField(platform::choice(QStringLiteral("zie_status"), QStringLiteral("Status ziekmelding"), kSickStates));
    addField(platform::field(FieldSpec::Text, "zie_opmerking", "Omschrijving", 50));
    addField({QStringLiteral("zie_toelichting"), QStringLiteral("Toelichting"), FieldSpec::Memo});
    readOnly(addField(platform::field(FieldSpec::DateTime, "zie_registratie", "Geregistreerd")));
    readAlso({QStringLiteral("zie_aanmelder"), QStringLiteral("zie_afmelding"), QStringLiteral("zie_chf_id")});
    setColumns({{QStringLiteral("zie_startdatum"), QStringLiteral("Aanvang"), [](const platform::RecordView &r) {
                     return r.value(QStringLiteral("zie_startdatum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
                 }},
                {QStringLiteral("zie_opmerking"), QStringLiteral("Opmerking"), {}}});
    auto *open = new QPushButton(QStringLiteral("????"), this);
    open->setToolTip(QStringLiteral("Einddatum open laten"));
    connect(open, &QPushButton::clicked, this, &SickReportList::OpenEinde);
    toolLayout()->addWidget(open);
    showStaff(0);
}

void SickReportList::showStaff(int chfId)
{
    m_chfId = chfId;
    store().setFilter(QStringLiteral("zie_chf_id = :chf"), {{QStringLiteral(":chf"), chfId}});
    Openen();
}

void SickReportList::OpenEinde()
{
    if (QWidget *end = editor(QStringLiteral("zie_einddatum")); end && currentIndex() >= 0)
        platform::setEditorValue(end, openSickEnd());
}

QVariantMap SickReportList::newRow() const
{
    Reporter now = m_user;
    now.now = QDateTime::currentDateTime();
    return newSickReportRow(m_chfId, now);
}

// ---- TFpersoneel ------------------------------------------------------------------------------

TFpersoneel::TFpersoneel(platform::Db &db, StaffScreenContext context, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("chauffeurs"), QStringLiteral("chf_id"), QStringLiteral("chf_bdr_id"),
                       QStringLiteral("chf_naam, chf_id")},
                      context.company, QStringLiteral("Personeel"), {}, parent),
      m_context(std::move(context))
{
    setObjectName(QStringLiteral("Fpersoneel"));
    shell::helpPageWhileActive(this, 61);
    const auto countries = shell::sessionLookup(&shell::OwnerServices::countries, "landen");

    pages = new QTabWidget(this);
    // Each page scrolls, so the form fits the docking station whatever the screen.
    const auto page = [this](const QString &caption) {
        auto *scroll = new QScrollArea(pages);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *w = new QWidget(scroll);
        auto *form = new QFormLayout(w);
        scroll->setWidget(w);
        pages->addTab(scroll, caption);
        return form;
    };

    // "NAW"
    QFormLayout *naw = page(QStringLiteral("NAW"));
    ZiekPanel = new QLabel(QStringLiteral("DEZE PERSOON IS ZIEK"), this);
    ZiekPanel->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold; padding: 4px"));
    ZiekPanel->setAlignment(Qt::AlignCenter);
    naw->addRow(ZiekPanel);
    addField({QStringLiteral("chf_id"), QStringLiteral("Referentiesleutel"), FieldSpec::ReadOnly}, naw);
    addField(platform::field(FieldSpec::Integer, "chf_kavri", "Personeelsnummer"), naw);
    addField(platform::field(FieldSpec::Text, "chf_naam", "Naam", 40), naw);
    addField(platform::field(FieldSpec::Text, "chf_tussenvoegsel", "Tussenvoegsel", 10), naw);
    addField(platform::field(FieldSpec::Text, "chf_voornaam", "Voornaam", 40), naw);
    addField(platform::field(FieldSpec::Text, "chf_voorletters", "Voorletters", 10), naw);
    QWidget *straat = addField(platform::field(FieldSpec::Text, "chf_straat", "Straat", 40), naw);
    straat->setToolTip(QStringLiteral("Voer de straatnaam in  (dubbelklik voor zoekvenster)"));
    addField(platform::field(FieldSpec::Text, "chf_huisnummer", "Huisnummer", 10), naw);
    addField(platform::field(FieldSpec::Text, "chf_postcode", "Postcode", 10), naw);
    QWidget *stad = addField(platform::field(FieldSpec::Text, "chf_stad", "Stad", 40), naw);
    straat->installEventFilter(this);
    stad->installEventFilter(this);
    auto *addressButtons = new QHBoxLayout;
    const auto button = [this](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    addressButtons->addWidget(button(QStringLiteral("Opzoeken via postcode / huisnummer combinatie"), QString(),
                                     [this] { PostcodeClick(); }));
    addressButtons->addWidget(button(QStringLiteral("?"), QStringLiteral("Zoeken naar adres"), [this] { AdresZoeken(); }));
    naw->addRow(addressButtons);
    addField(platform::lookupField(QStringLiteral("chf_land"), QStringLiteral("Land"), countries), naw);
    addField(platform::field(FieldSpec::Text, "chf_telefoon", "Telefoon", 15), naw);
    addField(platform::field(FieldSpec::Text, "chf_mobiel", "GSM nummer", 15), naw);
    addField(platform::field(FieldSpec::Text, "chf_werktelefoon", "Werktelefoon", 15), naw);
    addField(platform::field(FieldSpec::Text, "chf_email", "Email", 150), naw);
    addField(platform::choice(QStringLiteral("chf_functie"), QStringLiteral("Functie"), kFunctions), naw);
    addField(platform::choice(QStringLiteral("chf_geslacht"), QStringLiteral("Geslacht"), kGenders), naw);
    addField(platform::field(FieldSpec::DateTime, "chf_gebdat", "Geboortedatum"), naw);
    addField(platform::field(FieldSpec::Text, "chf_gebplaats", "Geboorteplaats", 40), naw);
    addField(platform::choice(QStringLiteral("chf_burg_staat"), QStringLiteral("Burgerlijke staat"), kCivilStates), naw);
    addField(platform::lookupField(QStringLiteral("chf_nationaliteit"), QStringLiteral("Nationaliteit"), countries), naw);
    addField(platform::choice(QStringLiteral("chf_taal"), QStringLiteral("Taal"), kLanguages), naw);
    addField(platform::field(FieldSpec::Check, "chf_actief", "Personeelslid actief voor gebruik"), naw);

    // "Personeelsdossier": the personnel file and the personal numbers, for those with the right.
    if (m_context.personnelFileRight) {
        QFormLayout *file = page(QStringLiteral("Personeelsdossier"));
        dossierPage = pages->widget(pages->count() - 1);
        addField(platform::field(FieldSpec::DateTime, "chf_indienst", "In dienst"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_uitdienst", "Uit dienst"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_einde_contract", "Einde contract"), file);
        addField(platform::choice(QStringLiteral("chf_type_contract"), QStringLiteral("Type arbeidscontract"),
                                  kContractTypes),
                 file);
        addField(platform::field(FieldSpec::DateTime, "chf_tx_arrbeid_verval", "Vervaldatum contract"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_vergunning", "Vervaldatum chauffeurspas"), file);
        addField(platform::field(FieldSpec::Check, "chf_tx_chauffeurspas", "Kopie geldige chauffeurspas aanwezig"), file);
        addField(platform::field(FieldSpec::Check, "chf_tx_rijbewijs", "Kopie geldig rijbewijs aanwezig"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_tx_rijbewijs_verval", "Vervaldatum rijbewijs"), file);
        addField(platform::field(FieldSpec::Check, "chf_tx_legitimatie", "Kopie geldig legitimatiebewijs aanwezig"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_tx_legitimatie_verval", "Vervaldatum legitimatie"), file);
        addField(platform::field(FieldSpec::Check, "chf_tx_documenten", "Ontvangstbewijs documenten"), file);
        addField(platform::field(FieldSpec::Check, "chf_tx_inwerkprogramma", "Inwerkprogramma nieuw personeel"), file);
        addField(platform::field(FieldSpec::Check, "chf_tx_werkboekje", "Controleren van het werkboekje"), file);
        QWidget *workbookStart = addField(platform::field(FieldSpec::DateTime, "chf_tx_werkboekje_start", "Controle werkboekje"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_tx_werkboekje_verval", "Vervaldatum werkboekje"), file);
        platform::whenEdited(workbookStart, this, [this, workbookStart] {
            if (loading() || !editing())
                return;
            const QVariant start = platform::editorValue(workbookStart);
            if (start.isValid())
                setValue(QStringLiteral("chf_tx_werkboekje_verval"), workbookExpiry(start.toDateTime()));
        });
        addField(platform::field(FieldSpec::Check, "chf_tx_diploma", "Certificaten en diploma's (algemeen)"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_tx_verval_txalg", "Vervaldatum"), file);
        addField(platform::field(FieldSpec::Check, "chf_tx_diploma_specifiek", "Certificaten (specifiek)"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_tx_verval_txspec", "Vervaldatum"), file);
        addField(platform::field(FieldSpec::Check, "chf_ccv_soc_doelgroepen", "Diploma doelgroepenvervoer"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_tx_verval_doelgroep", "Vervaldatum"), file);
        addField(platform::field(FieldSpec::Check, "chf_ccv_soc_vaardig", "Diploma sociale vaardigheden"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_tx_verval_vaardig", "Vervaldatum"), file);
        addField(platform::field(FieldSpec::Check, "chf_levensreddend", "Certificaten levensreddend handelen"), file);
        addField(platform::field(FieldSpec::Check, "chf_tx_arbeidsovereenkomst", "Arbeidsovereenkomst aanwezig"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_raamsticker", "Vervaldatum raamsticker"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_medisch", "Medische verklaring"), file);
        addField(platform::field(FieldSpec::DateTime, "chf_vog_datum", "Verklaring omtrent gedrag"), file);
        addField(platform::field(FieldSpec::Decimal, "chf_aantal_uren", "Contracturen per maand"), file);
        addField(platform::field(FieldSpec::Decimal, "chf_aantal_uren_dag", "Contracturen per dag"), file);
        readOnly(addFieldRow(platform::field(FieldSpec::Decimal, "chf_aantal_uren_week", "Contracturen per week"),
                             {button(QStringLiteral("?"), QStringLiteral("Aanpassen contracturen per week"),
                                     [this] { Contracturen(); })},
                             file));
        addField(platform::field(FieldSpec::Check, "chf_jaarurenregeling", "Jaarurenregeling"), file);
        addField(platform::field(FieldSpec::Decimal, "chf_loonkost", "Loonkost per uur"), file);
        addField(platform::field(FieldSpec::Check, "chf_begeleider", "Begeleider"), file);
        addField(platform::field(FieldSpec::Check, "chf_wia", "WIA"), file);
        addField(platform::field(FieldSpec::Check, "chf_uwv", "UWV"), file);
        addField(platform::field(FieldSpec::Text, "chf_bsn", "BSN nummer", 9), file);
        addField(platform::field(FieldSpec::Text, "chf_bankrekening", "Bankrekening (IBAN)", 20), file);
        file->addRow(button(QStringLiteral("IBAN BEREKENEN"),
                            QStringLiteral("Berekenen IBAN nummer uit banknummer en BIC code"),
                            [this] { IbanBerekenen(); }));
        addField(platform::field(FieldSpec::Text, "chf_salarisnummer", "Salarisnummer", 20), file);
        addField(platform::field(FieldSpec::Text, "chf_pasnummer", "Pasnummer", 40), file);
        addField(platform::field(FieldSpec::Text, "chf_pasnummer_tx_nr", "Nummer chauffeurspas", 40), file);
        addField(platform::field(FieldSpec::Text, "chf_rijbewijs", "Rijbewijsnummer", 40), file);
        addField(platform::field(FieldSpec::Text, "chf_legitimatie", "Nummer legitimatie", 40), file);
        addField(platform::field(FieldSpec::Text, "chf_legitimatie_soort", "Soort legitimatie", 40), file);

        // The weekday hours are edited in their own dialog and stored with the row.
        contractHours = new QDialog(this);
        contractHours->setWindowTitle(QStringLiteral("Contracturen per week"));
        auto *hoursAndLogo = new QHBoxLayout(contractHours);
        auto *hours = new QFormLayout;
        hoursAndLogo->addLayout(hours, 1);
        hoursAndLogo->addWidget(platform::copyBasislogo(contractHours), 0, Qt::AlignTop);
        const char *const days[][2] = {{"chf_aantal_uren_ma", "Maandag"},  {"chf_aantal_uren_di", "Dinsdag"},
                                       {"chf_aantal_uren_wo", "Woensdag"}, {"chf_aantal_uren_do", "Donderdag"},
                                       {"chf_aantal_uren_vr", "Vrijdag"},  {"chf_aantal_uren_za", "Zaterdag"},
                                       {"chf_aantal_uren_zo", "Zondag"}};
        for (const auto &day : days)
            addField(platform::field(FieldSpec::Decimal, day[0], day[1]), hours)->setToolTip(QStringLiteral("Aantal contracturen per dag"));
        auto *close = new QPushButton(QStringLiteral("SLUITEN"), contractHours);
        connect(close, &QPushButton::clicked, contractHours, &QDialog::accept);
        hours->addRow(close);
    }

    // "Afrekening": settlement and references.
    QFormLayout *other = page(QStringLiteral("Afrekening"));
    const auto withButtons = [&](const FieldSpec &spec, const QList<QWidget *> &buttons, bool locked = false) {
        QWidget *e = addFieldRow(spec, buttons, other);
        if (locked)
            readOnly(e);
    };
    const auto clear = [&](const QString &column) {
        return button(QStringLiteral("X"), QStringLiteral("Wissen"), [this, column] { Wissen(column); });
    };
    withButtons(platform::field(FieldSpec::Integer, "chf_crediteur", "Klant"),
                {button(QStringLiteral("Zoeken"), QStringLiteral("Rechtse muisklik voor meer zoekopties"),
                        [this] { CrediteurZoeken(); })},
                true);
    addField(platform::field(FieldSpec::Decimal, "chf_percentage", "Omzetpercentage"), other);
    addField(platform::choice(QStringLiteral("chf_ritstaat_perc"), QStringLiteral("Ritstaatverwerking (afrekening)"),
                              kSettlement),
             other);
    withButtons(platform::field(FieldSpec::Integer, "chf_punten", "Puntentotaal"),
                {button(QStringLiteral("?"), QStringLiteral("Historie puntenoverzicht"), [this] { PuntenHistorie(); })},
                true);
    withButtons(platform::lookupField(QStringLiteral("chf_subcentrale"), QStringLiteral("Subcentrale"),
                                      shell::sessionLookup(&shell::OwnerServices::subcentrals, "subcentrales")),
                {clear(QStringLiteral("chf_subcentrale"))});
    withButtons(platform::lookupField(QStringLiteral("chf_wagen"), QStringLiteral("Voorkeurwagen"),
                                      shell::sessionLookup(&shell::OwnerServices::activeVehicles, "wagens")),
                {clear(QStringLiteral("chf_wagen"))});
    withButtons(platform::lookupField(QStringLiteral("chf_afdeling"), QStringLiteral("Afdeling"),
                                      [&db] { return staffGroups(db); }),
                {clear(QStringLiteral("chf_afdeling"))});
    withButtons(platform::lookupField(QStringLiteral("chf_kostenplaats"), QStringLiteral("Kostenplaats"),
                                      shell::sessionLookup(&shell::OwnerServices::costCentres, "kostenplaatsen")),
                {clear(QStringLiteral("chf_kostenplaats"))});
    // The employer's "X" clears the employer (not the cost centre beside it).
    withButtons(platform::lookupField(QStringLiteral("chf_wer_id"), QStringLiteral("Werkgever"),
                                      shell::sessionLookup(&shell::OwnerServices::employers, "werkgevers")),
                {clear(QStringLiteral("chf_wer_id"))});
    addField(platform::field(FieldSpec::Check, "chf_woonwerk", "Woon-werkregeling actief"), other);
    addField(platform::field(FieldSpec::Check, "chf_vlag", "Vlag inschakelen"), other);
    addField({QStringLiteral("chf_toelichting"), QStringLiteral("Toelichting"), FieldSpec::Memo}, other);

    // "Kleding"
    QFormLayout *clothes = page(QStringLiteral("Kleding"));
    for (const auto &size : {std::pair{"chf_conf_maat_1", "Maat 1"}, std::pair{"chf_conf_maat_2", "Maat 2"},
                             std::pair{"chf_conf_maat_3", "Maat 3"}, std::pair{"chf_conf_maat_4", "Maat 4"},
                             std::pair{"chf_conf_shirt", "Shirt"}, std::pair{"chf_conf_schoen", "Schoen"},
                             std::pair{"chf_conf_lengte", "Lengte"}, std::pair{"chf_conf_boord", "Boord"}})
        addField(platform::field(FieldSpec::Text, size.first, size.second, 10), clothes);

    // "Sociaal"
    QFormLayout *social = page(QStringLiteral("Sociaal"));
    addField(platform::field(FieldSpec::Text, "chf_facebook", "Facebook", 150), social);
    addField(platform::field(FieldSpec::Text, "chf_twitter", "Twitter", 150), social);
    addField(platform::field(FieldSpec::Text, "chf_linkedin", "LinkedIn", 150), social);
    addFieldRow(platform::field(FieldSpec::Text, "chf_foto", "URL foto", 150),
                {button(QStringLiteral("..."), QString(), [this] { FotoKiezen(); })}, social);

    // "KZL": the link code of the app and the last position the app reported.
    QFormLayout *kzl = page(QStringLiteral("KZL"));
    QWidget *link = addFieldRow(
        platform::field(FieldSpec::Text, "chf_zorvanlink", "Kavri Zorvan Link", 100),
        {button(QStringLiteral("?"), QStringLiteral("Zoeken naar Kavri Zorvan Link account"), [this] { ZorvanLinkZoeken(); }),
         button(QStringLiteral("Update sleutel"), QString(), [this] { ZorvanBerichtClick(); }),
         button(QStringLiteral("X"), QStringLiteral("Verwijderen"), [this] { ZorvanLinkVerwijderen(); })},
        kzl);
    link->setToolTip(QStringLiteral("Voer de Kavri Zorvan Link code in"));
    for (const auto &[column, caption] : {std::pair{"chf_locatie1", "Locatie"}, std::pair{"chf_locatie2", ""},
                                          std::pair{"chf_locatie3", ""}, std::pair{"chf_latitude", "Latitude"},
                                          std::pair{"chf_longitude", "Longitude"}})
        addField(platform::field(FieldSpec::ReadOnly, column, caption), kzl);
    auto *moment = qobject_cast<QDateTimeEdit *>(readOnly(addField(platform::field(FieldSpec::DateTime, "chf_gps_datum", "Tijdstip"), kzl)));
    if (moment)
        moment->setDisplayFormat(QStringLiteral("dd-MM-yyyy HH:mm"));
    kzl->addRow(button(QStringLiteral("Toon locatie"), QString(), [this] { ToonLocatie(); }));

    // "Documenten"
    Documenten = new platform::DocumentsPanel(documentStore(db, m_context.company, kStaffDocumentType), pages);
    Documenten->setObjectName(QStringLiteral("Documenten"));
    Documenten->setMailing(true);
    Documenten->setLocationRequired(false);
    Documenten->setDeleteQuestion(QStringLiteral("Wenst u het document te verwijderen uit de database?"));
    // The scanner answers whether it saved and the file it saved, with its extension.
    Documenten->setScanner({scanFolder(), QStringLiteral("chf"), [this](const QString &base, const QString &extension) {
                                const QVariantMap saved =
                                    shell::openWindow(shell::WindowIds::ZorvanScanner, QStringLiteral("Scannen"), this,
                                                      QVariantMap{{QStringLiteral("bestandsnaam"), base},
                                                                  {QStringLiteral("extension"), extension}})
                                        .toMap();
                                return saved.value(QStringLiteral("isbewaard")).toBool()
                                           ? saved.value(QStringLiteral("bestandsnaam")).toString()
                                           : QString();
                            }});
    connect(Documenten, &platform::DocumentsPanel::emailRequested, this, &TFpersoneel::EmailDocument);
    pages->addTab(Documenten, QStringLiteral("Documenten"));

    // "Opleidingen", "Kasboek", "Uurrooster", "Ritstaten" and, with the right, "Verloning"
    Opleidingen = new TrainingsPage(db, m_context.company, pages);
    pages->addTab(Opleidingen, QStringLiteral("Opleidingen"));
    Kasboek = new CashBookPage(db, m_context.company, m_context.user.userId, pages);
    pages->addTab(Kasboek, QStringLiteral("Kasboek"));
    Uurrooster = new RosterPage(db, m_context.company, pages);
    connect(Uurrooster, &RosterPage::changed, this, [this] { refreshAt(currentKey()); });
    pages->addTab(Uurrooster, QStringLiteral("Uurrooster"));
    Ritstaten = new TripSheetPage(db, m_context.company, m_context.programFolder, pages);
    pages->addTab(Ritstaten, QStringLiteral("Ritstaten"));
    if (m_context.personnelFileRight) {
        Verloning = new WagePage(db, m_context.company, pages);
        pages->addTab(Verloning, QStringLiteral("Verloning"));
    }

    // "Foto"
    auto *photoPage = new QWidget(pages);
    auto *photoLayout = new QVBoxLayout(photoPage);
    auto *photoButtons = new QHBoxLayout;
    photoButtons->addWidget(button(QStringLiteral("..."), QStringLiteral("Selecteer foto"), [this] { FotoKiezen(); }));
    photoButtons->addStretch(1);
    photoLayout->addLayout(photoButtons);
    FotoImage = new QLabel(photoPage);
    FotoImage->setObjectName(QStringLiteral("FotoImage"));
    FotoImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FotoImage->hide();
    photoLayout->addWidget(FotoImage, 1);
    pages->addTab(photoPage, QStringLiteral("Foto"));

    // "Werkboekjes": kept in the shell's work-booklet window, shown here only.
    Werkmappen = new QTableView(pages);
    Werkmappen->setObjectName(QStringLiteral("Werkmappen"));
    werkmappenModel = new QStandardItemModel(0, 5, Werkmappen);
    werkmappenModel->setHorizontalHeaderLabels({QStringLiteral("Werkboekje"), QStringLiteral("Uitgifte"),
                                                QStringLiteral("Inname"), QStringLiteral("Vorig werkboekje"),
                                                QStringLiteral("Omschrijving")});
    Werkmappen->setModel(werkmappenModel);
    platform::keepColumnTitlesWhole(Werkmappen->horizontalHeader());
    Werkmappen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Werkmappen->setSelectionBehavior(QAbstractItemView::SelectRows);
    pages->addTab(Werkmappen, QStringLiteral("Werkboekjes"));

    // "Ziekmeldingen"
    auto *sick = new QWidget(pages);
    auto *sickLayout = new QVBoxLayout(sick);
    auto *reportButtons = new QHBoxLayout;
    BtnZiekMelden = button(QStringLiteral("ZIEK MELDEN"), QString(), [this] { ZiekmeldenClick(); });
    BtnBeterMelden = button(QStringLiteral("BETER MELDEN"), QString(), [this] { BeterMeldenClick(); });
    reportButtons->addWidget(BtnZiekMelden);
    reportButtons->addWidget(BtnBeterMelden);
    reportButtons->addStretch();
    sickLayout->addLayout(reportButtons);
    sickReports = new SickReportList(db, m_context.user, sick);
    sickLayout->addWidget(sickReports);
    pages->addTab(sick, QStringLiteral("Ziekmeldingen"));

    // "Vrije velden"
    freeFields = new FreeFields(db, kFreeFieldsStaff, [this] { return isInserting(); }, pages);
    freeFields->setOwnerRefresh([this] { refreshAt(currentKey()); });
    pages->addTab(freeFields, QStringLiteral("Vrije velden"));

    // "Lijst"
    lijst = new QTableView(pages);
    lijstModel = new platform::RecordModel(lijst);
    QList<platform::ListColumn> columns;
    for (const auto &[column, title] :
         {std::pair{"chf_kavri", "Nummer"}, std::pair{"chf_voornaam", "Voornaam"},
          std::pair{"chf_tussenvoegsel", "Tussenvoegsel"}, std::pair{"chf_naam", "Naam"}, std::pair{"chf_straat", "Straat"},
          std::pair{"chf_huisnummer", "Huisnummer"}, std::pair{"chf_postcode", "Postcode"}, std::pair{"chf_stad", "Stad"},
          std::pair{"chf_telefoon", "Telefoon"}, std::pair{"chf_mobiel", "Mobiel"},
          std::pair{"chf_werktelefoon", "Werktelefoon"}, std::pair{"chf_email", "Email"}})
        columns.append({QLatin1String(column), QLatin1String(title), {}});
    lijstModel->setColumns(columns);
    lijst->setModel(lijstModel);
    lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lijst->verticalHeader()->hide();
    connect(lijst, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        locateKey(lijstModel->value(index.row(), QStringLiteral("chf_id")));
        pages->setCurrentIndex(0);
    });
    pages->addTab(lijst, QStringLiteral("Lijst"));
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        if (pages->currentWidget() == lijst)
            fillLijst();
    });

    sideLayout()->insertWidget(0, pages, 1);

    // The top tool bar: the searches, then the side functions.
    auto *top = new platform::WrapRow;
    top->addWidget(new QLabel(QStringLiteral("Zoeken:"), this));
    top->addWidget(button(QStringLiteral("Naam"), QString(), [this] { ZoekNaam(); }));
    top->addWidget(button(QStringLiteral("Nummer"), QString(), [this] { ZoekNummer(); }));
    if (m_context.personnelFileRight) {
        BtnZoekBSN = button(QStringLiteral("BSN"), QString(), [this] { ZoekBSN(); });
        top->addWidget(BtnZoekBSN);
    }
    top->addWidget(button(QStringLiteral("Humannet"), QStringLiteral("Exporteren van de gegevens naar Humannet"),
                          [this] { BtnHumannetClick(); }));
    top->addWidget(button(QStringLiteral("Chauffeursaccount"), QStringLiteral("Chauffeursaccount aanmaken"),
                          [this] { BtnSecurityClick(); }));
    top->addWidget(button(QStringLiteral("Afwijkingen"), QStringLiteral("Afwijkingen en onderbrekingen inzetbaarheid"),
                          [this] { AfwijkingenClick(); }));
    top->addWidget(button(QStringLiteral("TX rapport"), QStringLiteral("Afdrukken TX rapport personeel"),
                          [this] { TXRapportClick(); }));
    top->addWidget(button(QStringLiteral("DYMO etiket"), QStringLiteral("Afdrukken DYMO etiket"), [this] { DymoClick(); }));
    auto *reports = button(QStringLiteral("Rapporten"), QStringLiteral("Rapporten groepsvervoer"), [] {});
    Rapporten = new QMenu(reports);
    Rapporten->addAction(QStringLiteral("Richttijden planning routes huidige chauffeur"), this, [this] { Richttijden(0); });
    Rapporten->addAction(QStringLiteral("Richttijden planning  routes alle chauffeurs"), this, [this] { Richttijden(1); });
    Rapporten->addAction(QStringLiteral("Richttijden planning  routes alle chauffeurs per subcentrale"), this,
                         [this] { Richttijden(2); });
    reports->setMenu(Rapporten);
    top->addWidget(reports);
    top->addWidget(button(QStringLiteral("Ritstaten"), QStringLiteral("Overzicht ritstaten per maand"),
                          [this] { RitstatenRapport(); }));
    top->addWidget(button(QStringLiteral("Daganalyse"), QStringLiteral("Analyse tijdsverantwoording"), [this] { Daganalyse(); }));
    top->addWidget(button(QStringLiteral("Weekstaten"), QStringLiteral("Overzicht weekstaten"), [this] { Weekstaten(); }));
    top->addStretch();
    // The bar goes on on a next line rather than widening the pages beyond the docking station.
    sideLayout()->insertLayout(0, top);

    for (const char *phone : {"chf_telefoon", "chf_mobiel", "chf_werktelefoon"})
        connect(lineEdit(QLatin1String(phone)), &QLineEdit::editingFinished, this, [this, phone] {
            if (editing())
                setValue(QLatin1String(phone),
                         platform::ZorvanTelefoonNummercheck(text(QLatin1String(phone)), m_context.isoLand));
        });
    if (QLineEdit *bsn = lineEdit(QStringLiteral("chf_bsn")))
        connect(bsn, &QLineEdit::editingFinished, this, [this, bsn] {
            bool number = false;
            const int value = bsn->text().trimmed().toInt(&number);
            if (!bsn->text().trimmed().isEmpty() && !(number && platform::CheckBSN(value)))
                platform::warning(this, QStringLiteral("BSN nummer is waarschijnlijk foutief"));
        });
    if (QLineEdit *iban = lineEdit(QStringLiteral("chf_bankrekening")))
        connect(iban, &QLineEdit::editingFinished, this, [this, iban] {
            if (iban->text() != iban->text().toUpper())
                setValue(QStringLiteral("chf_bankrekening"), iban->text().toUpper());
            QString message;
            if (!platform::ValidateIBAN(iban->text(), message))
                platform::warning(this, message);
        });

    // The bottom tool bar's filters, the copy and the searches.
    auto *filters = new QHBoxLayout;
    const auto filterButton = [&](const QString &caption, StaffFilter f) {
        filters->addWidget(button(caption, QString(), [this, f] { setFilter(f); }));
    };
    filterButton(QStringLiteral("Actief"), StaffFilter::Actief);
    filterButton(QStringLiteral("Niet actief"), StaffFilter::NietActief);
    filterButton(QStringLiteral("Iedereen"), StaffFilter::Iedereen);
    filterButton(QStringLiteral("Vervallen contracten"), StaffFilter::VervallenContracten);
    filterButton(QStringLiteral("Vervallen chauffeurspassen"), StaffFilter::VervallenPassen);
    filterButton(QStringLiteral("Zieken"), StaffFilter::Zieken);
    filters->addStretch();
    BtnKopieer = button(QStringLiteral("Kopieer"), QString(), [this] { Kopieer(); });
    filters->addWidget(BtnKopieer);
    sideLayout()->addLayout(filters);
    if (BtnZoeken)
        BtnZoeken->hide();   // the searches above take its place

    setColumns({{QStringLiteral("chf_zoeknaam"), QStringLiteral("Naam"), {}}});
    setSearch(QStringLiteral("chf_naam"), QStringLiteral("Voer de naam in"));
    // Above the list: the surname search, as the user types.
    NaamZoeker = new QLineEdit(this);
    NaamZoeker->setObjectName(QStringLiteral("NaamZoeker"));
    NaamZoeker->setPlaceholderText(QStringLiteral("Zoeken op naam"));
    connect(NaamZoeker, &QLineEdit::textChanged, this, [this](const QString &typed) {
        if (const int row = typed.isEmpty() ? -1 : findRow(typed); row >= 0)
            moveTo(row);
    });
    if (auto *splitter = qobject_cast<QSplitter *>(grid()->parentWidget())) {
        const int at = splitter->indexOf(grid());
        auto *holder = new QWidget;
        auto *holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(NaamZoeker);
        holderLayout->addWidget(grid(), 1);
        splitter->insertWidget(at, holder);
    }
    readAlso({QStringLiteral("chf_isziek"), QStringLiteral("chf_zoeknaam"), QStringLiteral("chf_kavri"),
              QStringLiteral("chf_werktelefoon"), QStringLiteral("chf_email"), QStringLiteral("chf_naam"),
              QStringLiteral("chf_voornaam"), QStringLiteral("chf_voorletters"), QStringLiteral("chf_tussenvoegsel"),
              QStringLiteral("chf_straat"), QStringLiteral("chf_huisnummer"), QStringLiteral("chf_postcode"),
              QStringLiteral("chf_stad"), QStringLiteral("chf_subcentrale")});
    connect(this, &MaintenanceForm::currentChanged, this, &TFpersoneel::rowChanged);
    setFilter(StaffFilter::Actief);
}

TFpersoneel::~TFpersoneel() = default;

QLineEdit *TFpersoneel::lineEdit(const QString &column) const { return qobject_cast<QLineEdit *>(editor(column)); }

QString TFpersoneel::text(const QString &column) const
{
    const QWidget *e = editor(column);
    return e ? platform::editorValue(e).toString() : QString();
}

void TFpersoneel::setValue(const QString &column, const QVariant &value)
{
    if (QWidget *e = editor(column))
        platform::setEditorValue(e, value);
}

void TFpersoneel::setFilter(StaffFilter filter)
{
    m_filter = filter;
    store().setFilter(staffFilterCondition(filter, m_db.dialect()));
    Sluiten();
    Openen();
}

void TFpersoneel::fillLijst()
{
    QStringList fields{QStringLiteral("chf_id")};
    for (const platform::ListColumn &c : lijstModel->columns())
        fields << c.field;
    try {
        lijstModel->setRecords(store().read(fields));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFpersoneel::rowChanged()
{
    const QVariantMap row = currentRow();
    const int chfId = row.value(QStringLiteral("chf_id")).toInt();
    const bool sick = row.value(QStringLiteral("chf_isziek")).toInt() == 1;
    pages->setTabText(0, row.isEmpty() ? QStringLiteral("NAW") : row.value(QStringLiteral("chf_zoeknaam")).toString());
    ZiekPanel->setVisible(sick);
    BtnZiekMelden->setEnabled(chfId != 0 && !sick);
    BtnBeterMelden->setEnabled(chfId != 0 && sick);
    sickReports->showStaff(chfId);
    freeFields->showOwner(chfId);
    showPhoto(row.value(QStringLiteral("chf_foto")).toString());
    showWorkbooks(chfId);
    Documenten->setRecord(chfId);
    Opleidingen->showStaff(chfId);
    const QString zoeknaam = row.value(QStringLiteral("chf_zoeknaam")).toString();
    Kasboek->showStaff(chfId, zoeknaam);
    Uurrooster->showStaff(chfId, row.value(QStringLiteral("chf_kavri")).toInt(), sick, m_context.sickColour);
    Ritstaten->showStaff(chfId);
    if (Verloning)
        Verloning->showStaff(chfId, zoeknaam, row.value(QStringLiteral("chf_werktelefoon")).toString());
}

void TFpersoneel::showPhoto(const QString &name)
{
    FotoImage->clear();
    FotoImage->setVisible(!name.trimmed().isEmpty());
    if (name.trimmed().isEmpty())
        return;
    const QImage picture = thumbnailPicture(m_context.thumbnailBase, name);
    if (!picture.isNull())
        FotoImage->setPixmap(QPixmap::fromImage(picture));
}

void TFpersoneel::showWorkbooks(int chfId)
{
    werkmappenModel->removeRows(0, werkmappenModel->rowCount());
    if (chfId == 0)
        return;
    try {
        const QString date = QStringLiteral("dd-MM-yyyy");
        for (const WorkbookRow &w : workbooksOf(m_db, m_context.company, chfId, QDate::currentDate()))
            werkmappenModel->appendRow({new QStandardItem(w.wer_mapnummer),
                                        new QStandardItem(w.wer_uitgiftedatum.toString(date)),
                                        new QStandardItem(w.calcInnameDatum), new QStandardItem(w.wer_mapnummer_vorig),
                                        new QStandardItem(w.wer_map_omschrijving)});
    } catch (...) {
        platform::handleException(this);
    }
}

QVariantMap TFpersoneel::newRow() const { return newStaffRow(QDateTime::currentDateTime()); }

std::optional<platform::StoreRefusal> TFpersoneel::checkRow(QVariantMap &row)
{
    if (const std::optional<QString> refusal = staffRefusal(row))
        return platform::StoreRefusal{*refusal};
    if (row.contains(QStringLiteral("chf_bankrekening")))
        row.insert(QStringLiteral("chf_bankrekening"), row.value(QStringLiteral("chf_bankrekening")).toString().toUpper());
    // Read-only for the program; the app's last position is written outside it, the search name
    // and the week's hours follow from the row once it is stored (storeRow).
    row.remove(QStringLiteral("chf_id"));
    for (const char *shown : {"chf_locatie1", "chf_locatie2", "chf_locatie3", "chf_latitude", "chf_longitude"})
        row.remove(QLatin1String(shown));
    row.remove(QStringLiteral("chf_zoeknaam"));
    row.remove(QStringLiteral("chf_aantal_uren_week"));
    row.remove(QStringLiteral("chf_punten"));
    return std::nullopt;
}

QVariant TFpersoneel::storeRow(const QVariantMap &row, const QVariant &key)
{
    // The derived values are taken from the stored row, so a column without an editor on this
    // screen (the personnel file without its right) counts with its stored value.
    platform::Transaction tx(m_db);
    const QVariant stored = MaintenanceForm::storeRow(row, key);
    if (stored.isValid())
        refreshStaffValues(m_db, m_context.company, stored.toInt());
    tx.commit();
    return stored;
}

bool TFpersoneel::confirmDelete()
{
    return platform::askYesNo(this, QStringLiteral("Wenst u dit personeelslid te verwijderen in de database?"),
                              QStringLiteral("Verwijderen gegevens"));
}

bool TFpersoneel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        StraatZoeken(watched == editor(QStringLiteral("chf_straat")));
        return true;
    }
    return MaintenanceForm::eventFilter(watched, event);
}

bool TFpersoneel::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        NaamZoeker->setFocus();
    return MaintenanceForm::event(event);
}

void TFpersoneel::Kopieer()
{
    const QVariant source = currentKey();
    if (!source.isValid())
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u een kopie te maken van deze stamkaart?"),
                            QStringLiteral("Kopieer gegevens")))
        return;
    try {
        copyStaff(m_db, m_context.company, source.toInt());
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    locateKey(source);
}

void TFpersoneel::afterReport(int chfId, const std::optional<ReportMail> &mail)
{
    if (mail) {
        messaging::MailService service = messaging::mailService(this);
        sendReportMail(service, *mail);
    }
    Sluiten();
    Openen();
    locateKey(chfId);
}

void TFpersoneel::ZiekmeldenClick()
{
    const int chfId = currentKey().toInt();
    if (chfId == 0 || !platform::askYesNo(this, QStringLiteral("Deze persoon ziek melden in de administratie?")))
        return;
    Reporter by = m_context.user;
    by.now = QDateTime::currentDateTime();
    try {
        afterReport(chfId, reportSick(m_db, m_context.company, chfId, by, m_context.mail));
    } catch (...) {
        platform::handleException(this);
        Sluiten();
        Openen();
        locateKey(chfId);
    }
}

void TFpersoneel::BeterMeldenClick()
{
    const int chfId = currentKey().toInt();
    if (chfId == 0 || !platform::askYesNo(this, QStringLiteral("Deze persoon beter melden in de administratie?")))
        return;
    Reporter by = m_context.user;
    by.now = QDateTime::currentDateTime();
    try {
        afterReport(chfId, reportWell(m_db, m_context.company, chfId, by, m_context.mail));
    } catch (...) {
        platform::handleException(this);
        Sluiten();
        Openen();
        locateKey(chfId);
    }
}

void TFpersoneel::pickStaff(const QString &field, const QString &prompt)
{
    try {
        const platform::RecordSet set = store().read({QStringLiteral("chf_id"), field, QStringLiteral("chf_zoeknaam")});
        QList<QPair<QString, QVariantMap>> rows;
        for (int r = 0; r < set.rows.size(); ++r) {
            const QString value = set.value(r, field).toString();
            rows.append({value + QStringLiteral("  -  ") + set.value(r, QStringLiteral("chf_zoeknaam")).toString(),
                         {{QStringLiteral("chf_id"), set.value(r, QStringLiteral("chf_id"))}}});
        }
        const QVariantMap chosen = platform::pickFromList(this, prompt, rows);
        if (!chosen.isEmpty())
            locateKey(chosen.value(QStringLiteral("chf_id")));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFpersoneel::ZoekNaam() { pickStaff(QStringLiteral("chf_naam"), QStringLiteral("Voer de naam in")); }
void TFpersoneel::ZoekNummer() { pickStaff(QStringLiteral("chf_kavri"), QStringLiteral("Voer het nummer in")); }
void TFpersoneel::ZoekBSN()
{
    if (m_context.personnelFileRight)
        pickStaff(QStringLiteral("chf_bsn"), QStringLiteral("Voer BSN nummer in"));
}

void TFpersoneel::PostcodeClick()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    const QString typed = text(QStringLiteral("chf_postcode")).toUpper();
    if (typed.size() == 4) {
        // A bare postcode gives the city only.
        const auto &cityOf = shell::owners().cityByPostcode;
        if (!cityOf)
            return void(platform::serviceNotAvailable(this, QStringLiteral("Plaats bij postcode")));
        try {
            if (const std::optional<shell::CityFound> city = cityOf(m_db, typed)) {
                setValue(QStringLiteral("chf_postcode"), city->postcode);
                setValue(QStringLiteral("chf_stad"), city->stad);
            }
        } catch (...) {
            platform::handleException(this);
        }
        return;
    }
    const QString postcode = QString(typed).remove(QLatin1Char(' '));
    const QString digits = postcode.left(4);
    const QString letters = postcode.mid(4, 2);
    const int number = text(QStringLiteral("chf_huisnummer")).trimmed().toInt();
    if (number == 0 || digits.isEmpty() || letters.isEmpty()) {
        platform::warning(this, QStringLiteral("Ongeldige combinatie postcode / huisnummer"));
        return;
    }
    const shell::OwnerServices &o = shell::owners();
    try {
        const std::optional<shell::StreetFound> street =
            o.streetByPostcode ? o.streetByPostcode(m_db, digits, letters, number) : std::nullopt;
        if (street) {
            setValue(QStringLiteral("chf_postcode"), digits + QLatin1Char(' ') + letters);
            setValue(QStringLiteral("chf_stad"), street->plaatsnaam);
            setValue(QStringLiteral("chf_straat"), street->straatnaam);
            return;
        }
        if (!m_context.online)
            return;
        if (!o.postcodeService)
            return void(platform::serviceNotAvailable(this, QStringLiteral("postcode check")));
        const shell::PostcodeAnswer answer =
            o.postcodeService(this, digits + letters + QString::number(number), number % 2 == 1);
        if (answer.found) {
            setValue(QStringLiteral("chf_postcode"), digits + QLatin1Char(' ') + letters);
            setValue(QStringLiteral("chf_stad"), answer.gemeentenaam);
            setValue(QStringLiteral("chf_straat"), answer.straatnaam);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFpersoneel::StraatZoeken(bool fromStreet)
{
    const QString city = text(QStringLiteral("chf_stad"));
    if (fromStreet && city.trimmed().isEmpty()) {
        platform::information(this, QStringLiteral("Voer eerst een geldige stad in en probeer opnieuw"),
                              QStringLiteral("Opzoeken in stratenbestand"));
        return;
    }
    const shell::OwnerServices &o = shell::owners();
    if (!o.streetsInCity)
        return void(platform::serviceNotAvailable(this, QStringLiteral("Zoeken straat")));
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const shell::StreetSegment &s : o.streetsInCity(m_db, city))
            rows.append({QStringLiteral("%1  %2 %3  %4-%5  %6")
                             .arg(s.straatnaam, s.wijkcode, s.lettercombinatie)
                             .arg(s.huisnr_van)
                             .arg(s.huisnr_tm)
                             .arg(s.plaatsnaam),
                         {{QStringLiteral("straat"), s.straatnaam},
                          {QStringLiteral("stad"), s.plaatsnaam},
                          {QStringLiteral("postcode"), s.wijkcode + QLatin1Char(' ') + s.lettercombinatie}}});
        const QVariantMap chosen =
            platform::pickFromList(this, QStringLiteral("Zoeken straat"), rows, text(QStringLiteral("chf_straat")));
        if (chosen.isEmpty())
            return;
        setValue(QStringLiteral("chf_straat"), chosen.value(QStringLiteral("straat")));
        setValue(QStringLiteral("chf_stad"), chosen.value(QStringLiteral("stad")));
        setValue(QStringLiteral("chf_postcode"), chosen.value(QStringLiteral("postcode")));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFpersoneel::AdresZoeken()
{
    const shell::OwnerServices &o = shell::owners();
    if (!o.searchCompanyAddress)
        return void(platform::serviceNotAvailable(this, QStringLiteral("Zoeken naar adres")));
    const std::optional<shell::CompanyAddress> found = o.searchCompanyAddress(this, m_context.online, QString());
    if (!found)
        return;
    setValue(QStringLiteral("chf_straat"), found->straat);
    setValue(QStringLiteral("chf_huisnummer"), found->huisnummer);
    setValue(QStringLiteral("chf_postcode"), found->postcode);
    setValue(QStringLiteral("chf_stad"), found->stad);
}

void TFpersoneel::IbanBerekenen()
{
    if (!editor(QStringLiteral("chf_bankrekening")) || (currentIndex() < 0 && !isInserting()))
        return;
    const std::optional<QString> bic = platform::askText(this, QStringLiteral("Voer BIC code in"), QStringLiteral("BIC CODE:"));
    if (!bic)
        return;
    QString message;
    if (!platform::ValidateBIC(*bic, message)) {
        platform::warning(this, message);
        return;
    }
    const std::optional<QString> account =
        platform::askText(this, QStringLiteral("Voer rekeningnummer in"), QStringLiteral("Rekeningnummer:"));
    if (!account)
        return;
    QString iban;
    if (platform::CalculateIBAN(*account, *bic, iban))
        setValue(QStringLiteral("chf_bankrekening"), iban.toUpper());
    else
        platform::warning(this, QStringLiteral("Ongeldige BIC of rekeningnummer"));
}

void TFpersoneel::CrediteurZoeken()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    QList<QPair<QString, QVariantMap>> rows;
    for (const platform::LookupItem &d : shell::lookupList(shell::owners().debtorsByName, m_db, m_context.company, "reizigers"))
        rows.append({d.text, {{QStringLiteral("rei_id"), d.key}}});
    if (rows.isEmpty() && !shell::owners().debtorsByName)
        return void(platform::serviceNotAvailable(this, QStringLiteral("Debiteuren")));
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Voer de naam in"), rows);
    if (!chosen.isEmpty())
        setValue(QStringLiteral("chf_crediteur"), chosen.value(QStringLiteral("rei_id")));
}

void TFpersoneel::Wissen(const QString &column)
{
    if (editing())
        setValue(column, 0);
}

void TFpersoneel::FotoKiezen()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    const QString file = platform::askOpenFile(this, QStringLiteral("Selecteer document"), QString(),
                                               QStringLiteral("Alle bestanden (*)"));
    if (!file.isEmpty())
        setValue(QStringLiteral("chf_foto"), QFileInfo(file).fileName());
}

void TFpersoneel::Contracturen()
{
    if (contractHours)
        contractHours->exec();
}

} // namespace personnel
