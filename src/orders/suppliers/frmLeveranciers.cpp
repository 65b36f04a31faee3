#include "frmLeveranciers.h"

#include <orders/sharedwindows.h>
#include <orders/documents/documents.h>
#include <orders/documents/storeddocuments.h>
#include <orders/pricing/pricing.h>

#include <messaging/services.h>
#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/frmDocumentsPanel.h>
#include <platform/utils/iban.h>
#include <platform/utils/textfilters.h>

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<orders::TFLeveranciers> FLeveranciers;

namespace orders {

namespace {
using platform::FieldSpec;
// Suppliers' documents in the shared document list.
constexpr int kSupplierDocuments = 6;
} // namespace

TFLeveranciers::TFLeveranciers(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("leveranciers"), QStringLiteral("lev_id"), QStringLiteral("lev_bdr_id"),
                           QStringLiteral("lev_omschrijving, lev_id")},
                      company, QStringLiteral("Leveranciers"), {.search = false}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FLeveranciers"));
    Pages = new QTabWidget(this);
    const auto page = [this](const QString &caption) {
        auto *w = new QWidget(Pages);
        Pages->addTab(w, caption);
        return new QFormLayout(w);
    };
    QFormLayout *naw = page(QStringLiteral("NAW"));
    addField({QStringLiteral("lev_id"), QStringLiteral("Referentiesleutel"), FieldSpec::ReadOnly}, naw);
    addField(platform::field(FieldSpec::Text, "lev_omschrijving", "Naam", 50), naw);
    auto *find = new QPushButton(QStringLiteral("?"), this);
    find->setObjectName(QStringLiteral("BtnAdresZoeken"));
    find->setToolTip(QStringLiteral("Zoeken naar adres"));
    connect(find, &QPushButton::clicked, this, &TFLeveranciers::AdresZoeken);
    naw->addRow(QString(), find);
    addField(platform::field(FieldSpec::Integer, "lev_kavri", "Leveranciersnummer"), naw);
    addField(platform::choice(QStringLiteral("lev_actief"), QStringLiteral("Leverancier actief voor gebruik"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
             naw);
    addField(platform::field(FieldSpec::Text, "lev_straat", "Straat", 40), naw)->installEventFilter(this);
    addField(platform::field(FieldSpec::Text, "lev_huisnummer", "Huisnummer", 10), naw);
    addField(platform::field(FieldSpec::Text, "lev_huisnummertoe", "Toevoeging", 10), naw);
    addField(platform::field(FieldSpec::Text, "lev_postcode", "Postcode / Stad", 10), naw);
    auto *postcode = new QPushButton(QStringLiteral("Opzoeken via postcode / huisnummer combinatie"), this);
    postcode->setObjectName(QStringLiteral("BtnPostcode"));
    connect(postcode, &QPushButton::clicked, this, &TFLeveranciers::PostcodeZoeken);
    naw->addRow(QString(), postcode);
    addField(platform::field(FieldSpec::Text, "lev_stad", "Stad", 40), naw)->installEventFilter(this);
    addField(platform::lookupField(QStringLiteral("lev_land"), QStringLiteral("Land"),
                                   shell::sessionLookup(&shell::OwnerServices::countries, "landen")),
             naw);
    addField(platform::field(FieldSpec::Text, "lev_telefoon", "Telefoon", 15), naw)->installEventFilter(this);
    addField(platform::field(FieldSpec::Text, "lev_fax", "Faxnummer", 15), naw)->installEventFilter(this);
    addField(platform::field(FieldSpec::Text, "lev_mobiel", "GSM nummer", 15), naw);
    addField(platform::field(FieldSpec::Text, "lev_email", "Email adres", 150), naw);
    addField(platform::field(FieldSpec::Text, "lev_bank", "IBAN nummer", 34), naw)->installEventFilter(this);
    addField(platform::field(FieldSpec::Text, "lev_bank_naam", "Naam bank", 35), naw);
    addField(platform::field(FieldSpec::Text, "lev_sepa", "SEPA nummer", 35), naw);
    addField(platform::field(FieldSpec::Text, "lev_sepa_incassant", "Incassant ID", 35), naw);
    addField(platform::field(FieldSpec::Text, "lev_boekhouding", "Nummer boekhouding", 20), naw);
    addField(platform::field(FieldSpec::Text, "lev_btwnummer", "BTW nummer", 40), naw);
    addField(platform::field(FieldSpec::Text, "lev_kvk", "KVK nummer", 20), naw);
    addField(platform::field(FieldSpec::Integer, "lev_extern", "Extern nummer"), naw);
    QFormLayout *contact = page(QStringLiteral("Contact"));
    addField(platform::field(FieldSpec::Text, "lev_contactpersoon", "Contactpersoon", 50), contact);
    addField(platform::field(FieldSpec::Text, "lev_contact_telefoon", "Telefoon", 15), contact);
    addField(platform::field(FieldSpec::Text, "lev_contact_mobiel", "GSM nummer", 15), contact);
    addField(platform::field(FieldSpec::Text, "lev_contact_email", "Email adres", 150), contact);
    QFormLayout *remarks = page(QStringLiteral("Toelichting"));
    addField({QStringLiteral("lev_toelichting"), QStringLiteral("Toelichting"), FieldSpec::Memo}, remarks);
    QFormLayout *social = page(QStringLiteral("Sociaal"));
    addField(platform::field(FieldSpec::Text, "lev_facebook", "Facebook", 150), social);
    addField(platform::field(FieldSpec::Text, "lev_linkedin", "LinkedIn", 150), social);
    addField(platform::field(FieldSpec::Text, "lev_twitter", "Twitter", 150), social);

    auto *documents = new QWidget(Pages);
    auto *docLayout = new QVBoxLayout(documents);
    Documenten = new platform::DocumentsPanel(personnel::documentStore(db, company, kSupplierDocuments), documents);
    // A row needs only its description: its file may come from the scanner afterwards.
    Documenten->setLocationRequired(false);
    docLayout->addWidget(Documenten, 1);
    auto *docButtons = new QHBoxLayout;
    for (const auto &[caption, slot] : {std::pair{QStringLiteral("SCAN"), &TFLeveranciers::Scannen},
                                        std::pair{QStringLiteral("EMAIL"), &TFLeveranciers::Emailen}}) {
        auto *b = new QPushButton(caption, documents);
        b->setObjectName(QStringLiteral("Btn") + caption);
        connect(b, &QPushButton::clicked, this, slot);
        docButtons->addWidget(b);
    }
    docButtons->addStretch();
    docLayout->addLayout(docButtons);
    Pages->addTab(documents, QStringLiteral("Documenten"));
    Artikelen = new QTableWidget(0, 3, Pages);
    Artikelen->setObjectName(QStringLiteral("Artikelen"));
    Artikelen->setHorizontalHeaderLabels({QStringLiteral("Artikelnummer"), QStringLiteral("Omschrijving"), QStringLiteral("Verkoopprijs")});
    Artikelen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Artikelen->verticalHeader()->hide();
    Artikelen->horizontalHeader()->setStretchLastSection(true);
    Pages->addTab(Artikelen, QStringLiteral("Artikelen"));
    sideLayout()->insertWidget(0, Pages);

    readAlso({QStringLiteral("lev_zoeker")});
    setColumns({{QStringLiteral("lev_zoeker"), QStringLiteral("Leverancier"), {}},
                {QStringLiteral("lev_kavri"), QStringLiteral("Nummer"), {}}});
    const auto tool = [this](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        toolLayout()->insertWidget(toolLayout()->count() - 1, b);
    };
    tool(QStringLiteral("Naam"), "BtnNaam", [this] { searchList(*this, QStringLiteral("lev_omschrijving"), QStringLiteral("Voer de naam in")); });
    tool(QStringLiteral("Nummer"), "BtnNummer", [this] { searchList(*this, QStringLiteral("lev_kavri"), QStringLiteral("Voer het nummer in")); });
    tool(QStringLiteral("DYMO etiket"), "BtnDymo", [this] { DymoEtiket(); });
    connect(this, &MaintenanceForm::currentChanged, this, &TFLeveranciers::showSupplier);
    addActiveFilter(*this, toolLayout(), QStringLiteral("lev_actief"), QStringLiteral("Iedereen"));
}

QVariantMap TFLeveranciers::newRow() const
{
    return {{QStringLiteral("lev_bdr_id"), m_company}, {QStringLiteral("lev_facebook"), QString()},
            {QStringLiteral("lev_twitter"), QString()},  {QStringLiteral("lev_linkedin"), QString()},
            {QStringLiteral("lev_land"), QStringLiteral("NL")}, {QStringLiteral("lev_toelichting"), QString()}};
}

std::optional<platform::StoreRefusal> TFLeveranciers::checkRow(QVariantMap &row)
{
    const auto refusal = [](const char *text) {
        return platform::StoreRefusal{QString::fromUtf8(text), platform::MessageKind::Warning, QStringLiteral("Waarschuwing")};
    };
    if (row.value(QStringLiteral("lev_omschrijving")).toString().isEmpty())
        return refusal("Voer geldige naam in voor deze leverancier");
    if (row.value(QStringLiteral("lev_kavri")).toInt() == 0)
        return refusal("Voer een leveranciernummer in");
    return std::nullopt;
}

bool TFLeveranciers::confirmDelete()
{
    return platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Verwijderen gegevens"),
                                        QStringLiteral("Wenst u deze leverancier te verwijderen uit de database?"),
                                        platform::Button::Yes | platform::Button::No, platform::Button::No})
           == platform::Button::Yes;
}

QString TFLeveranciers::text(const char *column) const
{
    return platform::editorValue(editor(QLatin1String(column))).toString();
}

void TFLeveranciers::setValue(const char *column, const QVariant &value)
{
    if (QWidget *e = editor(QLatin1String(column)))
        platform::setEditorValue(e, value);
}

bool TFLeveranciers::editing() { return state() != State::Browse || currentIndex() >= 0; }

void TFLeveranciers::showSupplier()
{
    const QVariantMap row = currentRow();
    const int supplier = row.value(QStringLiteral("lev_id")).toInt();
    Pages->setTabText(0, row.isEmpty() ? QStringLiteral("NAW") : row.value(QStringLiteral("lev_zoeker")).toString());
    Documenten->setRecord(supplier);
    Artikelen->setRowCount(0);
    if (supplier <= 0)
        return;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select art_nummer, art_omschrijving, art_prijs from artikelen"
                                               " where art_leverancier = :lev and art_bdr_id = :company"
                                               " order by art_omschrijving, art_id"),
                                {{QStringLiteral(":lev"), supplier}, {QStringLiteral(":company"), m_company}});
        while (q.next()) {
            const int r = Artikelen->rowCount();
            Artikelen->insertRow(r);
            Artikelen->setItem(r, 0, new QTableWidgetItem(q.value(0).toString()));
            Artikelen->setItem(r, 1, new QTableWidgetItem(q.value(1).toString()));
            Artikelen->setItem(r, 2, new QTableWidgetItem(amountText(Decimal::fromVariant(q.value(2)))));
        }
    } catch (...) {
        platform::handleException(this);
    }
}

bool TFLeveranciers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == editor(QStringLiteral("lev_straat")))
            StraatZoeken(true);
        else if (watched == editor(QStringLiteral("lev_stad")))
            StraatZoeken(false);
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == editor(QStringLiteral("lev_fax")))
            faxVerlaten();
        else if (watched == editor(QStringLiteral("lev_bank")) || watched == editor(QStringLiteral("lev_telefoon")))
            ibanVerlaten();
    }
    return MaintenanceForm::eventFilter(watched, event);
}

void TFLeveranciers::faxVerlaten()
{
    if (state() == State::Browse)
        return;
    setValue("lev_fax", platform::ZorvanTelefoonNummercheck(text("lev_fax"), shell::session().ISOland));
}

void TFLeveranciers::ibanVerlaten()
{
    if (state() == State::Browse)
        return;
    const QString iban = text("lev_bank").toUpper();
    if (iban.isEmpty())
        return;
    setValue("lev_bank", iban);
    QString message;
    if (!platform::ValidateIBAN(iban, message))
        platform::warning(this, message);
}

void TFLeveranciers::PostcodeZoeken()
{
    if (!editing())
        return;
    const QString typed = text("lev_postcode").toUpper();
    const shell::OwnerServices &o = shell::owners();
    try {
        if (typed.size() == 4) {
            if (!o.cityByPostcode)
                return void(platform::serviceNotAvailable(this, QStringLiteral("Plaats bij postcode")));
            if (const std::optional<shell::CityFound> city = o.cityByPostcode(m_db, typed)) {
                setValue("lev_postcode", city->postcode);
                setValue("lev_stad", city->stad);
            }
            return;
        }
        const shell::GaragePostcode p = shell::parseGaragePostcode(typed, text("lev_huisnummer"));
        if (!p.valid())
            return void(platform::warning(this, shell::kInvalidPostcodeCombination));
        if (const std::optional<shell::StreetFound> street =
                o.streetByPostcode ? o.streetByPostcode(m_db, p.digits, p.letters, p.number) : std::nullopt) {
            setValue("lev_postcode", p.postcode());
            setValue("lev_stad", street->plaatsnaam);
            setValue("lev_straat", street->straatnaam);
            return;
        }
        if (!shell::session().Zorvan.Online)
            return;
        if (!o.postcodeService)
            return void(platform::serviceNotAvailable(this, QStringLiteral("postcode check")));
        const shell::PostcodeAnswer answer =
            o.postcodeService(this, p.digits + p.letters + QString::number(p.number), !p.even());
        if (answer.found) {
            setValue("lev_postcode", p.postcode());
            setValue("lev_stad", answer.gemeentenaam);
            setValue("lev_straat", answer.straatnaam);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFLeveranciers::StraatZoeken(bool fromStreet)
{
    const QString city = text("lev_stad");
    if (fromStreet && city.trimmed().isEmpty()) {
        platform::information(this, QStringLiteral("Voer eerst een geldige stad in en probeer opnieuw"),
                              QStringLiteral("Opzoeken in stratenbestand"));
        return;
    }
    const std::optional<shell::StreetSegment> street = searchStreet(this, text("lev_straat"), city);
    if (!street || !editing())
        return;
    setValue("lev_straat", street->straatnaam);
    setValue("lev_stad", street->plaatsnaam);
    setValue("lev_postcode", street->wijkcode + QLatin1Char(' ') + street->lettercombinatie);
}

namespace {
const AddressColumns kSupplierAddress{"lev_omschrijving", "lev_straat", "lev_huisnummer", "lev_postcode", "lev_stad"};
} // namespace

void TFLeveranciers::AdresZoeken() { takeFoundAddress(*this, kSupplierAddress); }

void TFLeveranciers::DymoEtiket() { printAddressLabel(*this, kSupplierAddress); }

namespace {
const DocumentOwner kSupplierOwner{kSupplierDocuments, QStringLiteral("lev"), 7};
} // namespace

void TFLeveranciers::Scannen()
{
    const QList<platform::DocumentRecord> &rows = Documenten->records();
    const int at = Documenten->grid->currentRow();
    if (at < 0 || at >= rows.size())
        return;
    if (scanIntoDocument(this, m_db, m_company, kSupplierOwner, Documenten->record(), rows[at]))
        Documenten->setRecord(Documenten->record());
}

void TFLeveranciers::Emailen()
{
    const QList<platform::DocumentRecord> &rows = Documenten->records();
    const int at = Documenten->grid->currentRow();
    if (at < 0 || at >= rows.size())
        return;
    mailDocument(this, m_db, m_company, kSupplierOwner, Documenten->record(), rows[at],
                 currentRow().value(QStringLiteral("lev_email")).toString(), QStringLiteral("Beste collega,"));
}

} // namespace orders
