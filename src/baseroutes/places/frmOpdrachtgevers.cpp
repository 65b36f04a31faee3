#include "frmOpdrachtgevers.h"

#include "placerules.h"

#include <shell/host/ownerservices.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/formkit.h>

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<baseroutes::TFOpdrachtgevers> FOpdrachtgevers;

namespace baseroutes {

namespace {
using platform::FieldSpec;
using placetext::s;
const AddressColumns kClientAddress{"opd_straat", "opd_huisnummer", "opd_postcode", "opd_stad"};
} // namespace

TFOpdrachtgevers::TFOpdrachtgevers(platform::Db &db, int company, QWidget *parent)
    : PlaceForm(db, {s("opdrachtgevers"), s("opd_id"), s("opd_bdr_id"), s("opd_naam, opd_id")}, company,
                s("Opdrachtgevers"), kClientAddress, parent)
{
    setObjectName(s("FOpdrachtgevers"));
    Pages = new QTabWidget(this);
    Pages->setObjectName(s("Pages"));
    auto *settingsPage = new QWidget(Pages);
    Pages->addTab(settingsPage, s("Instellingen"));
    auto *settings = new QFormLayout(settingsPage);
    addField(platform::field(FieldSpec::Text, "opd_naam", "Naam", 50), settings);
    addField(platform::field(FieldSpec::Text, "opd_contactpersoon", "Contactpersoon", 50), settings);
    addField(platform::field(FieldSpec::Text, "opd_emailadres", "E-mailadres", 150), settings);
    addField(platform::field(FieldSpec::Text, "opd_straat", "Straat", 50), settings)
        ->setToolTip(s("Voer de straatnaam in  (dubbelklik voor zoekvenster)"));
    addNumberAndPostcode(settings, "opd_huisnummer_toe");
    addField(platform::field(FieldSpec::Text, "opd_stad", "Stad", 50), settings)->installEventFilter(this);
    addField(platform::field(FieldSpec::Text, "opd_telefoon", "Telefoon", 40), settings);
    addField({s("opd_id"), s("Referentie"), FieldSpec::ReadOnly}, settings);
    searchStreetOn("opd_straat");
    lookupPostcodeOn("opd_postcode");

    auto *payingPage = new QWidget(Pages);
    Pages->addTab(payingPage, s("Betalende instantie"));
    auto *paying = new QFormLayout(payingPage);
    // The paying agency's key is kept with the row; the page shows whom it names.
    QWidget *key = addEditor(s("opd_rei_id"), QString(), new platform::IntField(this), paying);
    key->hide();
    BetalendeZoeknaam = new QLabel(this);
    BetalendeZoeknaam->setObjectName(s("BetalendeZoeknaam"));
    BetalendeBedrijfsnaam = new QLabel(this);
    BetalendeBedrijfsnaam->setObjectName(s("BetalendeBedrijfsnaam"));
    paying->addRow(s("Naam"), BetalendeZoeknaam);
    paying->addRow(s("Bedrijfsnaam"), BetalendeBedrijfsnaam);
    auto *select = new QPushButton(s("SELECTEER BETALENDE INSTANTIE"), this);
    select->setObjectName(s("BtnBetalende"));
    select->setToolTip(s("Selecteer een betalende instantie voor deze opdrachtgever"));
    connect(select, &QPushButton::clicked, this, &TFOpdrachtgevers::SelecteerBetalende);
    paying->addRow(QString(), select);

    sideLayout()->insertWidget(0, Pages);
    connect(this, &MaintenanceForm::currentChanged, this, &TFOpdrachtgevers::showPayingAgency);
    setColumns({{s("opd_naam"), s("Naam"), {}}, {s("opd_stad"), s("Stad"), {}}});
    setSearch(s("opd_naam"), s("Voer de naam in"));
    Openen();
}

QVariantMap TFOpdrachtgevers::newRow() const { return {{s("opd_bdr_id"), m_company}, {s("opd_rei_id"), 0}}; }

void TFOpdrachtgevers::afterInsert()
{
    Pages->setCurrentIndex(0);
    if (QWidget *name = editor(s("opd_naam")))
        name->setFocus();
}

std::optional<platform::StoreRefusal> TFOpdrachtgevers::checkRow(QVariantMap &row) { return clientRefusal(row); }

bool TFOpdrachtgevers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == editor(s("opd_stad")))
        StadZoeken();
    return PlaceForm::eventFilter(watched, event);
}

void TFOpdrachtgevers::showPayingAgency()
{
    BetalendeZoeknaam->clear();
    BetalendeBedrijfsnaam->clear();
    const int debtor = platform::editorValue(editor(s("opd_rei_id"))).toInt();
    if (debtor == 0)
        return;
    try {
        QSqlQuery q = m_db.exec(s("select rei_zoeknaam, rei_bedrijfsnaam from reizigers where rei_id = :r and rei_bdr_id = :c"),
                                {{s(":r"), debtor}, {s(":c"), m_company}});
        if (q.next()) {
            BetalendeZoeknaam->setText(q.value(0).toString());
            BetalendeBedrijfsnaam->setText(q.value(1).toString());
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOpdrachtgevers::SelecteerBetalende()
{
    try {
        const QList<platform::LookupItem> debtors =
            shell::lookupList(shell::owners().debtors, m_db, m_company, "reizigers");
        const std::optional<platform::LookupItem> chosen = platform::pickLookup(this, s("Voer de naam in"), debtors);
        if (!chosen)
            return;
        setValue("opd_rei_id", chosen->key);
        showPayingAgency();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOpdrachtgevers::StadZoeken()
{
    const QList<platform::LookupItem> cities = shell::lookupList(shell::owners().cities, m_db, m_company, "steden");
    if (const std::optional<platform::LookupItem> chosen = platform::pickLookup(this, s("Voer de stad in"), cities))
        setValue("opd_stad", chosen->text);
}

} // namespace baseroutes
