#include "debtorlists.h"

#include "debtorstore.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/utils/textfilters.h>

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace invoicing {

namespace {

using literals::s;
using platform::FieldSpec;
using Choices = QList<QPair<QVariant, QString>>;

const Choices kYesNo = {{0, s("Nee")}, {1, s("Ja")}};

QVariant yesNoText(const platform::RecordView &r, const char *column)
{
    return r.value(QLatin1String(column)).toInt() == 1 ? s("Ja") : s("Nee");
}

platform::ListColumn flagColumn(const char *column, const char *title)
{
    return {QLatin1String(column), QString::fromUtf8(title), [column](const platform::RecordView &r) { return yesNoText(r, column); }};
}

// The editors of an address: the postcode, number, street, city and country columns.
struct AddressColumns {
    const char *postcode, *number, *street, *city, *country;
};

QString editorText(platform::MaintenanceForm &form, const char *column)
{
    const QWidget *e = form.editor(QLatin1String(column));
    return e ? platform::editorValue(e).toString() : QString();
}

void setEditor(platform::MaintenanceForm &form, const char *column, const QVariant &value)
{
    if (QWidget *e = form.editor(QLatin1String(column)))
        platform::setEditorValue(e, value);
}

// The postcode look-up: a bare postcode gives its city from the city register; a postcode with
// a house number its street from the street register, or from the postcode register service
// while the program is online.
void lookupPostcode(platform::MaintenanceForm &form, platform::Db &db, const AddressColumns &c)
{
    const PostcodeLookup l = postcodeLookup(editorText(form, c.postcode), editorText(form, c.number));
    const shell::OwnerServices &o = shell::owners();
    try {
        if (l.cityOnly) {
            if (!o.cityByPostcode)
                return void(platform::serviceNotAvailable(&form, s("Plaats bij postcode")));
            if (const std::optional<shell::CityFound> city = o.cityByPostcode(db, l.postcode)) {
                setEditor(form, c.postcode, city->postcode);
                setEditor(form, c.city, city->stad);
                const QVariant country = db.scalar(s("select ste_land from steden where ste_actief = 1 and ste_postcode = :p"),
                                                   {{s(":p"), l.postcode}});
                if (country.isValid())
                    setEditor(form, c.country, country);
            }
            return;
        }
        if (!l.valid)
            return platform::warning(&form, kInvalidPostcode);
        const QString postcode = l.digits + QLatin1Char(' ') + l.letters;
        if (o.streetByPostcode) {
            if (const std::optional<shell::StreetFound> street = o.streetByPostcode(db, l.digits, l.letters, l.number)) {
                setEditor(form, c.postcode, postcode);
                setEditor(form, c.city, street->plaatsnaam);
                setEditor(form, c.street, street->straatnaam);
                return;
            }
        }
        if (!shell::session().Zorvan.Online)
            return;
        if (!o.postcodeService)
            return void(platform::serviceNotAvailable(&form, s("postcode check")));
        const shell::PostcodeAnswer answer =
            o.postcodeService(&form, l.digits + l.letters + QString::number(l.number), l.number % 2 == 1);
        if (answer.found) {
            setEditor(form, c.postcode, postcode);
            setEditor(form, c.city, answer.plaatsnaam.isEmpty() ? answer.gemeentenaam : answer.plaatsnaam);
            setEditor(form, c.street, answer.straatnaam);
        }
    } catch (...) {
        platform::handleException(&form);
    }
}

// The street register search from the street and city typed; the chosen street fills street,
// city and postcode (with its letters only in the Netherlands).
void searchStreet(platform::MaintenanceForm &form, platform::Db &db, const AddressColumns &c, const QString &country)
{
    const QString city = editorText(form, c.city);
    if (city.isEmpty())
        return platform::information(&form, s("Voer eerst een geldige stad in en probeer opnieuw"),
                                     s("Opzoeken in stratenbestand"));
    const shell::OwnerServices &o = shell::owners();
    if (!o.streetsInCity)
        return void(platform::serviceNotAvailable(&form, s("Zoeken straat")));
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const shell::StreetSegment &seg : o.streetsInCity(db, city))
            rows.append({s("%1  %2 %3  %4").arg(seg.straatnaam, seg.wijkcode, seg.lettercombinatie, seg.plaatsnaam),
                         {{s("straat"), seg.straatnaam},
                          {s("stad"), seg.plaatsnaam},
                          {s("postcode"), streetPostcode(country, seg.wijkcode, seg.lettercombinatie)}}});
        const QVariantMap chosen = platform::pickFromList(&form, s("Zoeken straat"), rows, editorText(form, c.street));
        if (chosen.isEmpty())
            return;
        setEditor(form, c.street, chosen.value(s("straat")));
        setEditor(form, c.city, chosen.value(s("stad")));
        setEditor(form, c.postcode, chosen.value(s("postcode")));
    } catch (...) {
        platform::handleException(&form);
    }
}

void filterQuotes(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        QObject::connect(line, &QLineEdit::editingFinished, line,
                         [line] { line->setText(platform::ZorvanFilter_string(line->text())); });
}

void checkPhone(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        QObject::connect(line, &QLineEdit::editingFinished, line, [line] {
            if (!line->text().isEmpty())
                line->setText(platform::ZorvanTelefoonNummercheck(line->text(), shell::session().ISOland));
        });
}

bool askDelete(QWidget *parent, const char *text)
{
    return platform::askYesNo(parent, QString::fromUtf8(text), s("Verwijderen gegevens"));
}

QList<platform::LookupItem> lookup(platform::Db &db, const char *sql, const QVariantMap &binds = {})
{
    return platform::readLookup(db, QString::fromUtf8(sql), binds);
}

} // namespace

// ---- DebtorChildList ------------------------------------------------------------------------------

DebtorChildList::DebtorChildList(platform::Db &db, platform::TableSpec table, const QString &debtorColumn,
                                 const QString &caption, DebtorLink link, platform::MaintenanceOptions options,
                                 QWidget *parent)
    : MaintenanceForm(db, std::move(table), 0, caption, options, parent), m_link(std::move(link)),
      m_debtorColumn(debtorColumn)
{
    showDebtor(0);
}

void DebtorChildList::showDebtor(int reiId)
{
    m_reiId = reiId;
    store().setFilter(m_debtorColumn + s(" = :rei"), {{s(":rei"), reiId}});
    Openen();
}

bool DebtorChildList::debtorStored()
{
    if (m_reiId != 0 && !(m_link.debtorEditing && m_link.debtorEditing()))
        return true;
    const UnsavedMasterWarning w = unsavedMasterWarning();
    platform::showTaskDialog(m_link.screen ? m_link.screen : this,
                             {platform::TaskIcon::Warning, QString(), w.mainText, w.content, w.expandedText,
                              w.expandButtonText});
    return false;
}

QVariant DebtorChildList::storeRow(const QVariantMap &row, const QVariant &key)
{
    const QVariant stored = MaintenanceForm::storeRow(row, key);
    emit changed();
    return stored;
}

void DebtorChildList::removeRow(const QVariant &key)
{
    MaintenanceForm::removeRow(key);
    emit changed();
}

// ---- AddressList ------------------------------------------------------------------------------------

AddressList::AddressList(platform::Db &db, int company, DebtorLink link, QWidget *parent)
    : DebtorChildList(db, {s("adressen"), s("adr_id"), {}, s("adr_id")}, s("adr_rei_id"), s("Adressen"), std::move(link),
                      {.window = false, .search = false}, parent),
      m_company(company)
{
    const auto countries = shell::sessionLookup(&shell::OwnerServices::countries, "landen");
    QWidget *description = addField(platform::textField(s("adr_omschrijving"), s("Omschrijving"), 50));
    QWidget *street = addField(platform::textField(s("adr_straat"), s("Straat"), 40));
    addField(platform::textField(s("adr_huisnummer"), s("Huisnummer"), 10));
    addField(platform::textField(s("adr_toevoeging"), s("Toevoeging"), 10));
    addField(platform::textField(s("adr_postcode"), s("Postcode"), 10));
    QWidget *city = addField(platform::textField(s("adr_stad"), s("Stad"), 40));
    addField(platform::lookupField(s("adr_land"), s("Land"), countries));
    for (const char *phone : {"adr_telefoon", "adr_gsm", "adr_fax"})
        checkPhone(addField(platform::textField(QLatin1String(phone),
                                                phone == std::string_view("adr_telefoon") ? s("Telefoon")
                                                : phone == std::string_view("adr_gsm")    ? s("GSM nummer")
                                                                                          : s("Telefax"),
                                                20)));
    addField(platform::choice(s("adr_actief"), s("Adres actief"), kYesNo));
    addField(platform::choice(s("adr_online"), s("Online actief"), kYesNo));
    readAlso({s("adr_zoeker"), s("adr_latitude"), s("adr_longitude"), s("adr_kavri")});
    filterQuotes(street);
    filterQuotes(city);
    // Leaving the description filters the city's text, as the street search fields do.
    if (auto *line = qobject_cast<QLineEdit *>(description))
        connect(line, &QLineEdit::editingFinished, this, [this] {
            setValue(s("adr_stad"), platform::ZorvanFilter_string(text(s("adr_stad"))));
        });
    for (QWidget *w : {description, street, city})
        w->installEventFilter(this);
    auto *postcode = new QPushButton(s("Opzoeken via postcode / huisnummer combinatie"), this);
    postcode->setObjectName(s("Button5"));
    connect(postcode, &QPushButton::clicked, this, &AddressList::Postcode);
    auto *search = new QPushButton(s("?"), this);
    search->setToolTip(s("Zoeken naar adres"));
    connect(search, &QPushButton::clicked, this, &AddressList::AdresZoeken);
    detailLayout()->addRow(postcode);
    detailLayout()->addRow(search);
    setColumns({{s("adr_omschrijving"), s("Omschrijving"), {}},
                {s("adr_zoeker"), s("Adres"), {}},
                {s("adr_postcode"), s("Postcode"), {}},
                {s("adr_telefoon"), s("Telefoon"), {}},
                flagColumn("adr_actief", "Actief")});
}

QString AddressList::text(const QString &column) const
{
    const QWidget *e = editor(column);
    return e ? platform::editorValue(e).toString() : QString();
}

void AddressList::setValue(const QString &column, const QVariant &value)
{
    if (QWidget *e = editor(column))
        platform::setEditorValue(e, value);
}

QVariantMap AddressList::newRow() const
{
    return newAddressRow(m_reiId, shell::session().constants().text(s("con_land")));
}

std::optional<platform::StoreRefusal> AddressList::checkRow(QVariantMap &row)
{
    row.insert(s("adr_rei_id"), m_reiId);
    if (const std::optional<QString> refusal = addressRefusal(text(s("adr_straat")), text(s("adr_omschrijving"))))
        return platform::StoreRefusal{*refusal};
    return std::nullopt;
}

bool AddressList::confirmDelete() { return askDelete(this, "Wenst u het adres te verwijderen in de database?"); }

void AddressList::removeRow(const QVariant &key)
{
    deleteAddress(store().db(), m_company, m_reiId, key.toInt());
    emit changed();
}

bool AddressList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        StraatZoeken();
        return true;
    }
    return DebtorChildList::eventFilter(watched, event);
}

void AddressList::Postcode()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    lookupPostcode(*this, m_db, {"adr_postcode", "adr_huisnummer", "adr_straat", "adr_stad", "adr_land"});
}

void AddressList::StraatZoeken()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    searchStreet(*this, m_db, {"adr_postcode", "adr_huisnummer", "adr_straat", "adr_stad", "adr_land"},
                 text(s("adr_land")));
}

void AddressList::AdresZoeken()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    const shell::OwnerServices &o = shell::owners();
    if (!o.searchCompanyAddress)
        return void(platform::serviceNotAvailable(this, s("Zoeken adresgegevens")));
    const std::optional<shell::CompanyAddress> found = o.searchCompanyAddress(this, shell::session().Zorvan.Online, QString());
    if (!found)
        return;
    setValue(s("adr_omschrijving"), found->naam.left(50));
    setValue(s("adr_straat"), found->straat);
    setValue(s("adr_huisnummer"), found->huisnummer);
    setValue(s("adr_postcode"), found->postcode);
    setValue(s("adr_stad"), found->stad);
}

// ---- ContactList ------------------------------------------------------------------------------------

ContactList::ContactList(platform::Db &db, DebtorLink link, std::function<void()> nameLeft, QWidget *parent)
    : DebtorChildList(db, {s("contactenperreiziger"), s("cpr_id"), {}, s("cpr_naam, cpr_id")}, s("cpr_rei_id"),
                      s("Contactpersonen"), std::move(link), {.window = false, .askBeforeDelete = false, .search = false},
                      parent)
{
    QWidget *name = addField(platform::textField(s("cpr_naam"), s("Naam"), 50));
    addField(platform::textField(s("cpr_tussenvoegsel"), s("Tussenvoegsel"), 15));
    addField(platform::textField(s("cpr_voornaam"), s("Voornaam"), 50));
    addField(platform::choice(s("cpr_geslacht"), s("Geslacht"), debtorGenders()));
    addField(platform::textField(s("cpr_functie"), s("Functie"), 50));
    addField(platform::textField(s("cpr_vestiging"), s("Vestiging"), 50));
    addField(platform::lookupField(s("cpr_afdeling"), s("Afdeling"), {}));
    addField(platform::textField(s("cpr_telefoon"), s("Telefoon"), 20));
    addField(platform::textField(s("cpr_mobiel"), s("GSM nummer"), 20));
    addField(platform::textField(s("cpr_email"), s("Email adres"), 150));
    QWidget *street = addField(platform::textField(s("cpr_straat"), s("Straat"), 40));
    addField(platform::textField(s("cpr_huisnummer"), s("Huisnummer"), 10));
    addField(platform::textField(s("cpr_toevoeging"), s("Toevoeging"), 10));
    addField(platform::textField(s("cpr_postcode"), s("Postcode"), 10));
    QWidget *city = addField(platform::textField(s("cpr_stad"), s("Stad"), 40));
    addField(platform::textField(s("cpr_land"), s("Land"), 2));
    addField(platform::field(FieldSpec::DateTime, "cpr_geboortedatum", "Geboortedatum"));
    addField({s("cpr_toelichting"), s("Toelichting"), FieldSpec::Memo});
    filterQuotes(street);
    filterQuotes(city);
    street->installEventFilter(this);
    city->installEventFilter(this);
    if (auto *line = qobject_cast<QLineEdit *>(name))
        connect(line, &QLineEdit::editingFinished, this, [nameLeft] {
            if (nameLeft)
                nameLeft();
        });
    auto *postcode = new QPushButton(s("Opzoeken via postcode / huisnummer combinatie"), this);
    postcode->setObjectName(s("Button9"));
    connect(postcode, &QPushButton::clicked, this, &ContactList::Postcode);
    detailLayout()->addRow(postcode);
    setColumns({{s("cpr_naam"), s("Naam"), [](const platform::RecordView &r) -> QVariant {
                     return r.value(s("cpr_voornaam")).toString() + QLatin1Char(' ') + r.value(s("cpr_tussenvoegsel")).toString()
                            + QLatin1Char(' ') + r.value(s("cpr_naam")).toString();
                 }},
                {s("cpr_telefoon"), s("Telefoon"), {}},
                {s("cpr_email"), s("Email"), {}}});
}

void ContactList::refreshDepartments()
{
    auto *combo = qobject_cast<platform::ValueCombo *>(editor(s("cpr_afdeling")));
    if (!combo)
        return;
    const int rei = m_reiId;
    platform::Db &db = m_db;
    platform::fillLookup(combo, [&db, rei] {
        return lookup(db,
                      "select apd_id, apd_osmchrijving from afdelingenperdebiteur where apd_rei_id = :rei"
                      " and apd_actief = 1 order by apd_osmchrijving, apd_id",
                      {{s(":rei"), rei}});
    });
}

QVariantMap ContactList::newRow() const
{
    return newContactRow(m_reiId, m_link.debtor ? m_link.debtor().value(s("re_geslacht")).toInt() : 0);
}

bool ContactList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        StraatZoeken(addressCountry ? addressCountry() : QString());
        return true;
    }
    return DebtorChildList::eventFilter(watched, event);
}

void ContactList::Postcode()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    lookupPostcode(*this, m_db, {"cpr_postcode", "cpr_huisnummer", "cpr_straat", "cpr_stad", "cpr_land"});
}

void ContactList::StraatZoeken(const QString &country)
{
    if (currentIndex() < 0 && !isInserting())
        return;
    searchStreet(*this, m_db, {"cpr_postcode", "cpr_huisnummer", "cpr_straat", "cpr_stad", "cpr_land"}, country);
}

// ---- DepartmentList ---------------------------------------------------------------------------------

DepartmentList::DepartmentList(platform::Db &db, DebtorLink link, QWidget *parent)
    : DebtorChildList(db, {s("afdelingenperdebiteur"), s("apd_id"), {}, s("apd_osmchrijving, apd_id")}, s("apd_rei_id"),
                      s("Afdelingen"), std::move(link), {.window = false, .askBeforeDelete = false, .search = false},
                      parent)
{
    addField(platform::textField(s("apd_code"), s("Interne code"), 10));
    addField(platform::textField(s("apd_osmchrijving"), s("Omschrijving"), 50));
    addField(platform::choice(s("apd_actief"), s("Afdeling actief"), kYesNo));
    setColumns({{s("apd_code"), s("Code"), {}},
                {s("apd_osmchrijving"), s("Omschrijving"), {}},
                {s("apd_actief"), s("Actief"), [](const platform::RecordView &r) -> QVariant {
                     return r.value(s("apd_actief")).toInt() != 0 ? s("Ja") : s("Nee");
                 }}});
}

QVariantMap DepartmentList::newRow() const { return newDepartmentRow(m_reiId); }

// ---- TransportModeList -------------------------------------------------------------------------------

TransportModeList::TransportModeList(platform::Db &db, int company, DebtorLink link, bool budgets, QWidget *parent)
    : DebtorChildList(db, {s("vervoersvormenperdebiteur"), s("vpd_id"), {}, s("vpd_vor_id, vpd_id")}, s("vpd_rei_id"),
                      s("Vervoersvormen"), std::move(link), {.window = false, .search = false}, parent)
{
    addField(platform::lookupField(s("vpd_vor_id"), s("Vervoersvorm"),
                                   shell::sessionLookup(&shell::OwnerServices::transportForms, "vervoersvormen"),
                                   kNoTransportForms));
    addField(platform::textField(s("vpd_pasnummer"), s("Pasnummer"), 40));
    addField(platform::choice(s("vpd_actief"), s("Vervoersvorm actief"), kYesNo));
    addField(platform::choice(s("vpd_combineren"), s("Combineren"), kYesNo));
    addField(platform::choice(s("vpd_oprekening"), s("Op rekening rijden"), kYesNo));
    addField(platform::choice(s("vpd_begeleiding"), s("Begeleiding"), kYesNo));
    addField(platform::lookupField(s("vpd_tarief"), s("Standaardtarief"),
                                   [&db, company] { return shell::lookupList(shell::owners().companyTariffs, db, company, "bedrijfstarieven"); }));
    addField(platform::lookupField(s("vpd_wso_id"), s("Standaard wagen"),
                                   shell::sessionLookup(&shell::OwnerServices::vehicleKinds, "wagensoorten")));
    auto *clear = new QPushButton(s("-"), this);
    clear->setToolTip(s("Wis omzetrekening"));
    connect(clear, &QPushButton::clicked, this, &TransportModeList::WisOmzetrekening);
    addFieldRow(platform::lookupField(s("vpd_grootboek"), s("Artikel / dienst"),
                                      [&db, company] {
                                          return db.tableExists(s("artikelen"))
                                                     ? lookup(db,
                                                              "select art_id, art_omschrijving from artikelen"
                                                              " where art_actief = 1 and art_bdr_id = :b"
                                                              " order by art_omschrijving",
                                                              {{s(":b"), company}})
                                                     : QList<platform::LookupItem>();
                                      }),
                {clear});
    auto *pages = new QTabWidget(this);
    auto *web = new QFormLayout;
    auto *webPage = new QWidget(pages);
    webPage->setLayout(web);
    addField(platform::field(FieldSpec::Integer, "vpd_web_minuten", "Aantal minuten"), web);
    addField(platform::choice(s("vpd_web_aanpassen"), s("Aanpassen toestaan"), kYesNo), web);
    addField(platform::choice(s("vpd_web_verwijderen"), s("Verwijderen toestaan"), kYesNo), web);
    addField(platform::choice(s("vpd_web_noteer"), s("Noteerrit maken toestaan"), kYesNo), web);
    addField(platform::choice(s("vpd_web_kopie"), s("Kopie maken toestaan"), kYesNo), web);
    addField(platform::choice(s("vpd_web_retour"), s("Retour maken toestaan"), kYesNo), web);
    auto *budget = new QFormLayout;
    auto *budgetPage = new QWidget(pages);
    budgetPage->setLayout(budget);
    addField(platform::field(FieldSpec::Decimal, "vpd_budget_vorig", "Vorig jaar"), budget);
    addField(platform::field(FieldSpec::Decimal, "vpd_budget_huidig", "Huidig jaar"), budget);
    addField(platform::field(FieldSpec::Decimal, "vpd_budget_volgend", "Volgend jaar"), budget);
    addField(platform::field(FieldSpec::Decimal, "vpd_budget_realisatie", "Realisatie"), budget);
    // The budget page shows, and comes first, only where the company keeps budgets.
    if (budgets)
        pages->addTab(budgetPage, s("Budget"));
    pages->addTab(webPage, s("Webportaal"));
    if (!budgets)
        budgetPage->hide();
    detailLayout()->addRow(pages);
    setColumns({{s("vpd_vor_id"), s("Vervoersvorm"), {}},
                {s("vpd_pasnummer"), s("Pasnummer"), {}},
                flagColumn("vpd_actief", "Actief"),
                flagColumn("vpd_combineren", "Combineren"),
                flagColumn("vpd_oprekening", "Op rekening"),
                flagColumn("vpd_begeleiding", "Begeleiding")});
}

QVariantMap TransportModeList::newRow() const { return newTransportModeRow(m_reiId); }

void TransportModeList::afterInsert()
{
    // While a new mode is made its tariff, vehicle kind and article wait.
    for (const char *c : {"vpd_tarief", "vpd_wso_id", "vpd_grootboek"})
        editor(QLatin1String(c))->setEnabled(false);
}

void TransportModeList::showRow(const QVariantMap &row)
{
    DebtorChildList::showRow(row);
    if (!isInserting())
        for (const char *c : {"vpd_tarief", "vpd_wso_id", "vpd_grootboek"})
            editor(QLatin1String(c))->setEnabled(true);
}

void TransportModeList::WisOmzetrekening()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    platform::setEditorValue(editor(s("vpd_grootboek")), 0);
}

std::optional<platform::StoreRefusal> TransportModeList::checkRow(QVariantMap &row)
{
    row.insert(s("vpd_rei_id"), m_reiId);
    const int uzovi = m_link.debtor ? m_link.debtor().value(s("rei_uzovi")).toInt() : 0;
    if (const std::optional<QString> refusal = transportModeRefusal(row.value(s("vpd_vor_id")).toString(), uzovi)) {
        platform::StoreRefusal r{*refusal};
        // The health-care mode without an insurer is cancelled; a mode not chosen yet waits.
        r.discard = *refusal == kWrongTransportMode;
        return r;
    }
    return std::nullopt;
}

bool TransportModeList::confirmDelete() { return askDelete(this, "Wenst u de vervoersvorm te verwijderen in de database?"); }

// ---- AuthorisationList ---------------------------------------------------------------------------------

AuthorisationList::AuthorisationList(platform::Db &db, DebtorLink link, QWidget *parent)
    : DebtorChildList(db, {s("machtigingen"), s("mac_id"), {}, s("mac_start desc, mac_id")}, s("mac_rei_id"),
                      s("Machtigingen"), std::move(link), {.window = false, .search = false}, parent)
{
    addField(platform::textField(s("mac_omschrijving"), s("Omschrijving"), 60));
    addField(platform::textField(s("mac_nummer"), s("Machtigingsnummer"), 15));
    addField(platform::field(FieldSpec::DateTime, "mac_start", "Datum vanaf"));
    addField(platform::field(FieldSpec::DateTime, "mac_einde", "Datum t/m"));
    addField(platform::choice(s("mac_soort"), s("Machtigingssoort"), {{0, s("Periode")}, {1, s("Aantal")}}));
    addField(platform::field(FieldSpec::Integer, "mac_aantal_keren", "Aantal keren"));
    addField(platform::field(FieldSpec::Integer, "mac_verbruikt", "Verbruikt"));
    addField(platform::field(FieldSpec::Integer, "mac_resterend", "Resterend aantal"));
    addField(platform::lookupField(s("mac_red_id"), s("Prestatiecode"),
                                   [&db] { return lookup(db, "select red_id, red_zoeker from redenen order by red_zoeker"); },
                                   s("Geen prestatiecodes: Tabellen > Declaraties zorgverzekeringen > Prestatiecodes")));
    addField(platform::lookupField(s("mac_ver_id"), s("Code bestemming"),
                                   [&db] { return lookup(db, "select ver_id, ver_zoeker from verwijzers order by ver_zoeker"); },
                                   s("Geen bestemmingscodes: Tabellen > Declaraties zorgverzekeringen > Bestemmingscodes")));
    addField(platform::field(FieldSpec::Integer, "mac_achmea", "Achmea nummer"));
    setColumns({{s("mac_omschrijving"), s("Omschrijving"), {}},
                {s("mac_nummer"), s("Machtigingsnummer"), {}},
                {s("mac_start"), s("Datum vanaf"), [](const platform::RecordView &r) -> QVariant {
                     return r.value(s("mac_start")).toDateTime().toString(s("dd-MM-yyyy"));
                 }},
                {s("mac_einde"), s("Datum t/m"), [](const platform::RecordView &r) -> QVariant {
                     return r.value(s("mac_einde")).toDateTime().toString(s("dd-MM-yyyy"));
                 }}});
}

QVariantMap AuthorisationList::newRow() const { return newAuthorisationRow(m_reiId, QDate::currentDate()); }

std::optional<platform::StoreRefusal> AuthorisationList::checkRow(QVariantMap &row)
{
    row.insert(s("mac_rei_id"), m_reiId);
    if (const std::optional<QString> refusal = authorisationRefusal(row))
        return platform::StoreRefusal{*refusal};
    return std::nullopt;
}

bool AuthorisationList::confirmDelete() { return askDelete(this, "Wenst u de machtiging te verwijderen in de database?"); }

} // namespace invoicing
