#include "companylists.h"

#include "companyrules.h"
#include "constants.h"

#include <shell/host/ownerservices.h>
#include <shell/host/session.h>
#include <shell/users/users.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/dbgridobj.h>
#include <platform/utils/colorutils.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

using platform::FieldSpec;
using platform::ListColumn;
using platform::MaintenanceOptions;
using platform::RecordView;
using platform::StoreRefusal;

namespace {

// The lists are pages of a window: no window buttons of their own.
MaintenanceOptions page(bool askBeforeDelete = true)
{
    MaintenanceOptions o;
    o.window = false;
    o.search = false;
    o.askBeforeDelete = askBeforeDelete;
    return o;
}

QString folderOf(const char *name) { return QDir(session().programFolder()).filePath(QLatin1String(name)); }

const QList<QPair<QVariant, QString>> kNoYes{{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}};

} // namespace

// ---- Transparency reports ----------------------------------------------------------------------

TransparencyParameters::TransparencyParameters(std::function<bool()> reportStored, QWidget *parent)
    : MaintenanceForm(session().db(), {QStringLiteral("transparantieparams"), QStringLiteral("trp_id"), {}, QStringLiteral("trp_id")},
                      session().company(), QStringLiteral("Parameters"), page(false), parent),
      m_reportStored(std::move(reportStored))
{
    addField(platform::textField(QStringLiteral("trp_param"), QStringLiteral("Parameter"), 40));
    addField(platform::textField(QStringLiteral("trp_waarde"), QStringLiteral("Waarde"), 40));
    setColumns({{QStringLiteral("trp_param"), QStringLiteral("Parameter"), {}},
                {QStringLiteral("trp_waarde"), QStringLiteral("Waarde"), {}}});
    readAlso({QStringLiteral("trp_tra_id")});
    setReport(0);
}

void TransparencyParameters::setReport(qint64 tra_id)
{
    m_report = tra_id;
    store().setFilter(QStringLiteral("trp_tra_id = :tra"), {{QStringLiteral(":tra"), tra_id}});
    Openen();
}

QVariantMap TransparencyParameters::newRow() const
{
    return {{QStringLiteral("trp_tra_id"), m_report}, {QStringLiteral("trp_param"), QStringLiteral("")},
            {QStringLiteral("trp_waarde"), QStringLiteral("")}};
}

void TransparencyParameters::removeRow(const QVariant &key) { deleteTransparencyParameter(m_db, key.toLongLong()); }

TransparencyReports::TransparencyReports(std::function<QString()> companyEmail, QWidget *parent)
    : MaintenanceForm(session().db(),
                      {QStringLiteral("transparantie"), QStringLiteral("tra_id"), QStringLiteral("tra_bdr_id"),
                       QStringLiteral("tra_omschrijving")},
                      session().company(), QStringLiteral("Transparantie"), page(), parent),
      m_companyEmail(std::move(companyEmail))
{
    const auto listText = [](const RecordView &r) {
        return transparencyListTexts(r.value(QStringLiteral("tra_actief")).toInt(), r.value(QStringLiteral("tra_eenmalig")).toInt(),
                                     r.value(QStringLiteral("tra_startwaarde_2")).toInt(),
                                     QFileInfo::exists(r.value(QStringLiteral("tra_locatie")).toString()),
                                     r.value(QStringLiteral("tra_startwaarde_6")).toInt());
    };
    setColumns({{{}, QStringLiteral("Actief"), [listText](const RecordView &r) -> QVariant { return listText(r).actief; }},
                {{}, QStringLiteral("Soort"), [listText](const RecordView &r) -> QVariant { return listText(r).soort; }},
                {{}, QStringLiteral("Rapport"), [listText](const RecordView &r) -> QVariant { return listText(r).rapport; }},
                {{}, QStringLiteral("Type"), [listText](const RecordView &r) -> QVariant { return listText(r).type; }},
                {QStringLiteral("tra_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("tra_taal"), QStringLiteral("Taal"), {}}});

    m_pages = new QTabWidget(this);
    sideLayout()->insertWidget(0, m_pages);

    const QList<QPair<QVariant, QString>> status{{0, QStringLiteral("Niet actief")}, {1, QStringLiteral("Actief")}};
    auto *settings = new QWidget(m_pages);
    auto *settingsLayout = new QVBoxLayout(settings);
    auto *settingsForm = new QFormLayout;
    settingsLayout->addLayout(settingsForm);
    const QList<FieldSpec> settingsFields = {
        platform::textField(QStringLiteral("tra_omschrijving"), QStringLiteral("Omschrijving"), 80),
        platform::choice(QStringLiteral("tra_actief"), QStringLiteral("Status rapporteren"), status),
        {QStringLiteral("tra_email_1"), QStringLiteral("Email 1"), FieldSpec::Text},
        {QStringLiteral("tra_naam_1"), QStringLiteral("Naam 1"), FieldSpec::Text},
        {QStringLiteral("tra_email_2"), QStringLiteral("Email 2"), FieldSpec::Text},
        {QStringLiteral("tra_naam_2"), QStringLiteral("Naam 2"), FieldSpec::Text},
        {QStringLiteral("tra_laatste_rapport"), QStringLiteral("Laatste rapport"), FieldSpec::DateTime},
        {QStringLiteral("tra_volgende_rapport"), QStringLiteral("Volgende rapport"), FieldSpec::DateTime},
        {QStringLiteral("tra_dagen"), QStringLiteral("Dagen"), FieldSpec::Integer},
        platform::choice(QStringLiteral("tra_eenmalig"), QStringLiteral("Actie eenmalig uitvoeren"), status),
        platform::choice(QStringLiteral("tra_verwijderen"), QStringLiteral("Na verzenden record verwijderen"), status),
        {QStringLiteral("tra_locatie"), QStringLiteral("Rapport"), FieldSpec::ReadOnly},
        {QStringLiteral("tra_locatie_pdf"), QStringLiteral("PDF"), FieldSpec::ReadOnly},
        {QStringLiteral("tra_locatie_xls"), QStringLiteral("XLS"), FieldSpec::ReadOnly},
        platform::choice(QStringLiteral("tra_taal"), QStringLiteral("Taal"),
                         {{QStringLiteral("nl"), QStringLiteral("Nederlands")}, {QStringLiteral("fr"), QStringLiteral("Frans")},
                          {QStringLiteral("uk"), QStringLiteral("Engels")}, {QStringLiteral("ge"), QStringLiteral("Duits")}}),
        {QStringLiteral("tra_startdatum"), QStringLiteral("Startdatum"), FieldSpec::DateTime},
        {QStringLiteral("tra_einddatum"), QStringLiteral("Einddatum"), FieldSpec::DateTime},
        platform::yesNo(QStringLiteral("tra_wagens"), QStringLiteral("Wagens")),
        platform::yesNo(QStringLiteral("tra_personeel"), QStringLiteral("Personeel")),
        platform::yesNo(QStringLiteral("tra_opleidingen"), QStringLiteral("Opleidingen")),
        platform::yesNo(QStringLiteral("tra_werkplaats"), QStringLiteral("Werkplaats")),
        platform::yesNo(QStringLiteral("tra_werkboekjes"), QStringLiteral("Werkboekjes")),
        platform::yesNo(QStringLiteral("tra_omzetrapport"), QStringLiteral("Omzetrapport")),
        platform::yesNo(QStringLiteral("tra_rendement_wagens"), QStringLiteral("Rendement wagens")),
        platform::yesNo(QStringLiteral("tra_rendement_chauffeurs"), QStringLiteral("Rendement chauffeurs")),
        platform::yesNo(QStringLiteral("tra_klachten"), QStringLiteral("Klachten")),
        platform::choice(QStringLiteral("tra_startwaarde_6"), QStringLiteral("Soort transparantie verwerking"),
                         {{1, QStringLiteral("Verzenden als email")}, {2, QStringLiteral("Verwerken als PDF bestand")}}),
    };
    for (const FieldSpec &f : settingsFields)
        addField(f, settingsForm);
    auto *files = new QHBoxLayout;
    const auto fileButton = [&](const QString &caption, auto pick) {
        auto *b = new QPushButton(caption, settings);
        connect(b, &QPushButton::clicked, this, pick);
        files->addWidget(b);
    };
    fileButton(QStringLiteral("Rapport..."), [this] {
        pickFile(QStringLiteral("tra_locatie"), false, folderOf("Rapporten"), QStringLiteral("Kavri Zorvan rapporten (*.qr3)"));
    });
    fileButton(QStringLiteral("PDF..."), [this] {
        pickFile(QStringLiteral("tra_locatie_pdf"), true, folderOf("Export"), QStringLiteral("Adobe PDF bestanden (*.pdf)"));
    });
    fileButton(QStringLiteral("XLS..."), [this] {
        pickFile(QStringLiteral("tra_locatie_xls"), true, folderOf("Export"), QStringLiteral("Excel XLS bestanden (*.xls)"));
    });
    settingsLayout->addLayout(files);
    m_pages->addTab(settings, QStringLiteral("Instellingen"));

    auto *tpl = new QWidget(m_pages);
    auto *tplLayout = new QVBoxLayout(tpl);
    auto *tplForm = new QFormLayout;
    tplLayout->addLayout(tplForm);
    const QList<FieldSpec> templateFields = {
        platform::lookupField(QStringLiteral("tra_startwaarde_1"), QStringLiteral("Standaard email template"),
                              sessionLookup(&OwnerServices::reportEmailTemplates, "email")),
        platform::choice(QStringLiteral("tra_startwaarde_2"), QStringLiteral("Template"),
                         {{0, QStringLiteral("Standaard record")}, {1, QStringLiteral("Gebruik als template")}}),
        platform::choice(QStringLiteral("tra_startwaarde_3"), QStringLiteral("Soort template"),
                         {{0, QStringLiteral("Niet van toepassing")}, {50, QStringLiteral("Versturen account gegevens")},
                          {100, QStringLiteral("Registratie van een nieuwe order")},
                          {101, QStringLiteral("Bevestiging van een nieuwe order")},
                          {102, QStringLiteral("Verwerking van een order")}}),
        platform::choice(QStringLiteral("tra_startwaarde_4"), QStringLiteral("Rubriek online rapporten - parameter"),
                         {{0, QStringLiteral("Standaard rapport")}, {1, QStringLiteral("Enkele ritopdracht algemeen (pla_id)")},
                          {2, QStringLiteral("Rouwvervoer opdracht klant (opd_id)")},
                          {3, QStringLiteral("Rouwvervoer opdracht medewerker (opd_id)")},
                          {4, QStringLiteral("Order / opdrachtbon (opd_id)")}, {5, QStringLiteral("Factuur (opd_id)")},
                          {6, QStringLiteral("Wagen informatie (wag_id)")},
                          {7, QStringLiteral("Ritopdrachten agenda van een subcentrale (pla_subcentrale)")},
                          {8, QStringLiteral("Ritopdrachten historie van een subcentrale (pla_subcentrale)")},
                          {9, QStringLiteral("Ritopdrachten agenda van een klant (pla_reiziger)")},
                          {10, QStringLiteral("Ritopdrachten historie van een klant (pla_reiziger)")},
                          {11, QStringLiteral("Ritstaten van een chauffeur (chf_id)")},
                          {12, QStringLiteral("Ritstaten van een wagen (wag_id)")},
                          {13, QStringLiteral("Account gegevens verzenden (por_id)")}}),
        {QStringLiteral("tra_stringwaarde_1"), QStringLiteral("Waarde 1"), FieldSpec::Text},
        {QStringLiteral("tra_stringwaarde_2"), QStringLiteral("Waarde 2"), FieldSpec::Text},
    };
    for (const FieldSpec &f : templateFields)
        addField(f, tplForm);
    auto *clearTemplate = new QPushButton(QStringLiteral("x"), tpl);
    connect(clearTemplate, &QPushButton::clicked, this, [this] {
        if (currentIndex() >= 0 || isInserting())
            platform::setEditorValue(editor(QStringLiteral("tra_startwaarde_1")), 0);
    });
    tplLayout->addWidget(clearTemplate);
    // A parameter is added to a stored report only, never while the report is being edited.
    m_parameters = new TransparencyParameters([this] { return state() == State::Browse && currentKey().isValid(); }, tpl);
    tplLayout->addWidget(m_parameters);
    m_pages->addTab(tpl, QStringLiteral("Template"));

    connect(this, &MaintenanceForm::currentChanged, this, [this] { m_parameters->setReport(currentKey().toLongLong()); });
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { m_pages->setCurrentIndex(0); });
}

void TransparencyReports::pickFile(const QString &column, bool save, const QString &folder, const QString &filter)
{
    const QString file = save ? platform::askSaveFile(this, {}, folder, filter)
                              : platform::askOpenFile(this, QStringLiteral("PDF bestand opzoeken"), folder, filter);
    if (!file.isEmpty() && (currentIndex() >= 0 || isInserting()))
        platform::setEditorValue(editor(column), file);
}

QVariantMap TransparencyReports::newRow() const
{
    const TransparencyReport r =
        newTransparencyReport(store().company(), m_companyEmail ? m_companyEmail() : QString(), QDateTime::currentDateTime());
    return {{QStringLiteral("tra_bdr_id"), r.tra_bdr_id}, {QStringLiteral("tra_email_1"), r.tra_email_1},
            {QStringLiteral("tra_laatste_rapport"), r.tra_laatste_rapport},
            {QStringLiteral("tra_volgende_rapport"), r.tra_volgende_rapport}, {QStringLiteral("tra_dagen"), r.tra_dagen},
            {QStringLiteral("tra_actief"), r.tra_actief}, {QStringLiteral("tra_omschrijving"), r.tra_omschrijving},
            {QStringLiteral("tra_taal"), r.tra_taal}, {QStringLiteral("tra_startdatum"), r.tra_startdatum},
            {QStringLiteral("tra_einddatum"), r.tra_einddatum}, {QStringLiteral("tra_startwaarde_6"), r.tra_startwaarde_6}};
}

void TransparencyReports::afterInsert() { m_parameters->setReport(0); }

std::optional<StoreRefusal> TransparencyReports::checkRow(QVariantMap &row)
{
    TransparencyReport r;
    r.tra_omschrijving = row.value(QStringLiteral("tra_omschrijving")).toString();
    r.tra_email_1 = row.value(QStringLiteral("tra_email_1")).toString();
    const QString refusal = checkTransparencyReport(r);
    return refusal.isEmpty() ? std::nullopt : std::optional(StoreRefusal{refusal});
}

bool TransparencyReports::confirmDelete()
{
    return platform::askYesNo(this, kDeleteReportQuestion, QStringLiteral("Verwijderen gegevens"));
}

void TransparencyReports::removeRow(const QVariant &key) { deleteTransparencyReport(m_db, key.toLongLong()); }

// ---- Ordering parties, booking clients, block list -------------------------------------------

OrderingParties::OrderingParties(QWidget *parent)
    : MaintenanceForm(session().db(), {QStringLiteral("externebronnen"), QStringLiteral("ebr_id"), {}, QStringLiteral("ebr_code")},
                      session().company(), QStringLiteral("Opdrachtgevers"),
                      [] {
                          MaintenanceOptions o = page();
                          o.insert = false;
                          o.remove = false;
                          return o;
                      }(),
                      parent)
{
    setColumns({{QStringLiteral("ebr_code"), QStringLiteral("Code"), {}},
                {QStringLiteral("ebr_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    addField(platform::choice(QStringLiteral("ebr_eta"), QStringLiteral("ETA communicatie via koppeling"), kNoYes));
    addField(platform::choice(QStringLiteral("ebr_etd"), QStringLiteral("ETD communicatie via koppeling"), kNoYes));
}

BookingClients::BookingClients(QWidget *parent)
    : MaintenanceForm(session().db(), {QStringLiteral("kavrinetclient"), QStringLiteral("tcl_id"), {}, QStringLiteral("tcl_id")},
                      session().company(), QStringLiteral("Kavrinet"), page(false), parent)
{
    const QList<QPair<QVariant, QString>> booking{{0, QStringLiteral("Boeken niet toegestaan")},
                                                  {1, QStringLiteral("Boeken toegestaan")}};
    addField(platform::textField(QStringLiteral("tcl_sleutel"), QStringLiteral("Sleutel"), 254));
    addField(platform::choice(QStringLiteral("tcl_filter"), QStringLiteral("Filter"), bookingFilterChoices()));
    addField(platform::choice(QStringLiteral("tcl_actief"), QStringLiteral("Boeken"), booking));
    addField(platform::lookupField(QStringLiteral("tcl_debiteur"), QStringLiteral("Debiteur"),
                                   sessionLookup(&OwnerServices::debtors, "reizigers")));
    addField(platform::lookupField(QStringLiteral("tcl_tariefcode"), QStringLiteral("Tariefcode"),
                                   sessionLookup(&OwnerServices::companyTariffs, "bedrijfstarieven")));
    addField(platform::textField(QStringLiteral("tcl_tekst"), QStringLiteral("Meldtekst"), 100));
    addField(platform::choice(QStringLiteral("tcl_tekst_type"), QStringLiteral("Soort meldtekst"),
                              {{0, QStringLiteral("Meldtekst verzenden aan de klant")},
                               {1, QStringLiteral("Meldtekst verzenden aan de klant aangevuld met ritnummer")},
                               {2, QStringLiteral("Meldtekst verzenden aan de klant en SMS bericht")}}));
    setColumns({{QStringLiteral("tcl_sleutel"), QStringLiteral("Sleutel"), {}},
                {QStringLiteral("tcl_filter"), QStringLiteral("Filter"), {}},
                {QStringLiteral("tcl_actief"), QStringLiteral("Boeken"), [booking](const RecordView &r) -> QVariant {
                     return booking.value(r.value(QStringLiteral("tcl_actief")).toInt() == 1 ? 1 : 0).second;
                 }},
                {QStringLiteral("tcl_debiteur"), QStringLiteral("Debiteur"), lookupText(QStringLiteral("tcl_debiteur"))},
                {QStringLiteral("tcl_tariefcode"), QStringLiteral("Tarief"), lookupText(QStringLiteral("tcl_tariefcode"))}});
}

// A look-up column of the grid shows the name its editor's list gives the stored code.
std::function<QVariant(const RecordView &)> BookingClients::lookupText(const QString &column) const
{
    return [this, column](const RecordView &r) -> QVariant {
        const QVariant code = r.value(column);
        if (const auto *combo = qobject_cast<const platform::ValueCombo *>(editor(column))) {
            const int i = combo->findData(code);
            if (i >= 0 && code.toInt() != 0)
                return combo->itemText(i);
        }
        return code.toInt() == 0 ? QVariant() : code;
    };
}

QVariantMap BookingClients::newRow() const
{
    const BookingClient c = newBookingClient();
    return {{QStringLiteral("tcl_tekst_type"), c.tcl_tekst_type}, {QStringLiteral("tcl_filter"), QStringLiteral("")},
            {QStringLiteral("tcl_actief"), c.tcl_actief}, {QStringLiteral("tcl_tekst"), c.tcl_tekst}};
}

std::optional<StoreRefusal> BookingClients::checkRow(QVariantMap &row)
{
    BookingClient c;
    c.tcl_sleutel = row.value(QStringLiteral("tcl_sleutel")).toString();
    c.tcl_tariefcode = row.value(QStringLiteral("tcl_tariefcode")).toInt();
    c.tcl_debiteur = row.value(QStringLiteral("tcl_debiteur")).toInt();
    const QString refusal = checkBookingClient(c);
    return refusal.isEmpty() ? std::nullopt : std::optional(StoreRefusal{refusal});
}

BlockList::BlockList(QWidget *parent)
    : MaintenanceForm(session().db(), {QStringLiteral("zwartelijst"), QStringLiteral("zwa_id"), {}, QStringLiteral("zwa_datum desc")},
                      session().company(), QStringLiteral("Bloklijst"), page(), parent)
{
    addField(platform::textField(QStringLiteral("zwa_sleutel"), QStringLiteral("Sleutel"), 80));
    addField(platform::textField(QStringLiteral("zwa_reden"), QStringLiteral("Reden"), 80));
    setColumns({{QStringLiteral("zwa_datum"), QStringLiteral("Datum"), {}},
                {QStringLiteral("zwa_sleutel"), QStringLiteral("Sleutel"), {}},
                {QStringLiteral("zwa_reden"), QStringLiteral("Reden"), {}}});
}

QVariantMap BlockList::newRow() const
{
    return {{QStringLiteral("zwa_datum"), QDateTime::currentDateTime()}, {QStringLiteral("zwa_sleutel"), QStringLiteral("")},
            {QStringLiteral("zwa_reden"), QStringLiteral("")}};
}

std::optional<StoreRefusal> BlockList::checkRow(QVariantMap &row)
{
    const QString refusal = checkBlock(row.value(QStringLiteral("zwa_sleutel")).toString());
    return refusal.isEmpty() ? std::nullopt : std::optional(StoreRefusal{refusal});
}

bool BlockList::confirmDelete()
{
    return platform::askYesNo(this, kDeleteBlockQuestion, QStringLiteral("Blokkeerlijst controle"));
}

void BlockList::removeRow(const QVariant &key) { deleteBlock(m_db, key.toLongLong()); }

// ---- Complaint categories ----------------------------------------------------------------------

ComplaintCategories::ComplaintCategories(QWidget *parent)
    : MaintenanceForm(session().db(),
                      {QStringLiteral("klachtenportaal"), QStringLiteral("klp_id"), QStringLiteral("klp_bdr_id"),
                       QStringLiteral("klp_id"), false},
                      session().company(), QStringLiteral("Klachten"), page(false), parent)
{
    const QList<platform::LookupItem> receivers = complaintReceivers(m_db, store().company());
    for (const platform::LookupItem &r : receivers)
        m_receivers.insert(r.key.toString(), r.text);
    addField({QStringLiteral("klp_id"), QStringLiteral("ID code"), FieldSpec::Integer});
    addField({QStringLiteral("klp_omschrijving"), QStringLiteral("Omschrijving"), FieldSpec::Text});
    addField(platform::choice(QStringLiteral("klp_actief"), QStringLiteral("Zichtbaar op klachtenportaal"), kNoYes));
    addField(platform::lookupField(QStringLiteral("klp_ontvanger"), QStringLiteral("Verantwoordelijke"),
                                   [receivers] { return receivers; }));
    readAlso({QStringLiteral("klp_link")});
    setColumns({{QStringLiteral("klp_id"), QStringLiteral("ID code"), {}},
                {QStringLiteral("klp_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("klp_actief"), QStringLiteral("Zichtbaar"),
                 [](const RecordView &r) -> QVariant {
                     return r.value(QStringLiteral("klp_actief")).toInt() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee");
                 }},
                {QStringLiteral("klp_ontvanger"), QStringLiteral("Verantwoordelijke"),
                 [this](const RecordView &r) -> QVariant {
                     return m_receivers.value(r.value(QStringLiteral("klp_ontvanger")).toString());
                 }}});
}

QVariantMap ComplaintCategories::newRow() const
{
    const ComplaintCategory c = newComplaintCategory(store().company());
    return {{QStringLiteral("klp_id"), c.klp_id}, {QStringLiteral("klp_omschrijving"), c.klp_omschrijving},
            {QStringLiteral("klp_actief"), c.klp_actief}, {QStringLiteral("klp_ontvanger"), c.klp_ontvanger},
            {QStringLiteral("klp_link"), c.klp_link}};
}

namespace {
ComplaintCategory categoryOf(const QVariantMap &row, int company)
{
    ComplaintCategory c = newComplaintCategory(company);
    c.klp_id = row.value(QStringLiteral("klp_id")).toInt();
    c.klp_omschrijving = row.value(QStringLiteral("klp_omschrijving")).toString();
    c.klp_actief = row.value(QStringLiteral("klp_actief")).toInt() != 0 ? 1 : 0;
    c.klp_ontvanger = row.value(QStringLiteral("klp_ontvanger")).toInt();
    c.klp_link = row.value(QStringLiteral("klp_link")).toString();
    return c;
}
} // namespace

std::optional<StoreRefusal> ComplaintCategories::checkRow(QVariantMap &row)
{
    const QString refusal = checkComplaintCategory(categoryOf(row, store().company()));
    if (refusal.isEmpty())
        return std::nullopt;
    return StoreRefusal{refusal, platform::MessageKind::Information};
}

QVariant ComplaintCategories::storeRow(const QVariantMap &row, const QVariant &key)
{
    // A category is stored by its code: a changed code stores the category under the new one.
    QVariantMap values = row;
    if (key.isValid() && !values.contains(QStringLiteral("klp_link")))
        values.insert(QStringLiteral("klp_link"), currentRow().value(QStringLiteral("klp_link")));
    const ComplaintCategory c = categoryOf(values, store().company());
    storeComplaintCategory(m_db, c);
    return c.klp_id;
}

// ---- Colour rules ----------------------------------------------------------------------------------

namespace {
platform::TableSpec colourTable(ColourRules::Kind kind)
{
    switch (kind) {
    case ColourRules::Kind::TransportForms:
        return {QStringLiteral("kleurenpervervoersvorm"), QStringLiteral("kpv_id"), {}, QStringLiteral("kpv_id")};
    case ColourRules::Kind::Filters:
        return {QStringLiteral("kleurenperfilter"), QStringLiteral("kpf_id"), {}, QStringLiteral("kpf_code")};
    case ColourRules::Kind::VehicleKinds:
        break;
    }
    return {QStringLiteral("kleurenperwagensoort"), QStringLiteral("kpw_id"), {}, QStringLiteral("kpw_id")};
}
} // namespace

ColourRules::ColourRules(Kind kind, QWidget *parent)
    : MaintenanceForm(session().db(), colourTable(kind), session().company(), QStringLiteral("Kleuren"), page(false), parent),
      m_kind(kind)
{
    QList<FieldSpec> fields;
    switch (kind) {
    case Kind::TransportForms:
        m_textColumn = QStringLiteral("kpv_tekst");
        m_backColumn = QStringLiteral("kpv_code");
        fields = {{QStringLiteral("kpv_vor_id"), QStringLiteral("Vervoersvorm"), FieldSpec::Text}};
        break;
    case Kind::Filters:
        m_textColumn = QStringLiteral("kpf_tekst");
        m_backColumn = QStringLiteral("kpf_code");
        fields = {{QStringLiteral("kpf_vor_id"), QStringLiteral("Filter"), FieldSpec::Text},
                  {QStringLiteral("kpf_regel"), QStringLiteral("Regel"), FieldSpec::Integer}};
        break;
    case Kind::VehicleKinds:
        m_textColumn = QStringLiteral("kpw_tekst");
        m_backColumn = QStringLiteral("kpw_code");
        fields = {{QStringLiteral("kpw_wso_id"), QStringLiteral("Wagensoort"), FieldSpec::Integer}};
        break;
    }
    fields << FieldSpec{m_textColumn, QStringLiteral("Tekstkleur"), FieldSpec::ReadOnly}
           << FieldSpec{m_backColumn, QStringLiteral("Achtergrondkleur"), FieldSpec::ReadOnly};
    QList<ListColumn> columns;
    for (const FieldSpec &f : fields) {
        addField(f);
        columns.append({f.column, f.caption, {}});
    }
    setColumns(columns);
    auto *buttons = new QHBoxLayout;
    auto *text = new QPushButton(QStringLiteral("Tekstkleur"), this);
    auto *back = new QPushButton(QStringLiteral("Achtergrondkleur"), this);
    connect(text, &QPushButton::clicked, this, [this] { pickColour(true); });
    connect(back, &QPushButton::clicked, this, [this] { pickColour(false); });
    buttons->addWidget(text);
    buttons->addWidget(back);
    sideLayout()->insertLayout(1, buttons);
}

void ColourRules::pickColour(bool text)
{
    if (currentIndex() < 0 && !isInserting())
        return;
    QWidget *edit = editor(text ? m_textColumn : m_backColumn);
    if (const std::optional<QColor> c = platform::askColour(this, colourOf(platform::editorValue(edit).toString())))
        platform::setEditorValue(edit, platform::ZorvanTColorToHex(*c));
}

QVariantMap ColourRules::newRow() const
{
    if (m_kind == Kind::Filters)
        return {{QStringLiteral("kpf_regel"), 0}};
    return {};
}

} // namespace shell
