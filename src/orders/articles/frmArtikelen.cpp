#include "frmArtikelen.h"

#include "detaillist.h"

#include <orders/queryrows.h>
#include <orders/sharedwindows.h>
#include <orders/pricing/pricing.h>

#include <fleet/services.h>
#include <invoicing/services.h>
#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/layout.h>
#include <platform/rowwriter.h>
#include <platform/ui/formkit.h>
#include <platform/ui/screenfit.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<orders::TFArtikelen> FArtikelen;

namespace orders {

namespace {

using platform::FieldSpec;
using Choices = QList<QPair<QVariant, QString>>;

const Choices kAllowed = {{0, QStringLiteral("Niet toegestaan")}, {1, QStringLiteral("Toegestaan")}};
const Choices kLevels = {{0, QStringLiteral("Nee")},        {1, QStringLiteral("Niveau 1")}, {2, QStringLiteral("Niveau 2")},
                         {3, QStringLiteral("Niveau 3")},   {4, QStringLiteral("Niveau 4")}, {5, QStringLiteral("Niveau 5")}};
const Choices kUnits = {{0, QStringLiteral("Kilometers")},        {1, QStringLiteral("Stuks")},
                        {2, QStringLiteral("Liters")},            {3, QStringLiteral("Uur")},
                        {4, QStringLiteral("Anders")},            {5, QStringLiteral("Basis tijd")},
                        {6, QStringLiteral("Basis tijd en KM")},  {7, QStringLiteral("Maand periode")},
                        {8, QStringLiteral("Kwartaal periode")},  {9, QStringLiteral("Halfjaar periode")},
                        {10, QStringLiteral("Jaar periode")},     {11, QStringLiteral("Kilogram")}};
const Choices kColours = {{0, QStringLiteral("Anders")}, {1, QStringLiteral("Blauw")},    {2, QStringLiteral("Blauwgrijs")},
                          {3, QStringLiteral("Bruin")},  {4, QStringLiteral("Groen")},    {5, QStringLiteral("Rood")},
                          {6, QStringLiteral("Turqoise")}, {7, QStringLiteral("Wit")},    {8, QStringLiteral("Zilver")},
                          {9, QStringLiteral("Zwart")}};

QString moneyOf(const QVariantMap &row, const char *column)
{
    return amountText(Decimal::fromVariant(row.value(QLatin1String(column))));
}

QString dayOf(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
}

// The columns the catalogue shows but never writes: they follow the purchases, the components
// and the order lines.
const char *const kDerived[] = {"art_gem_inkoop",  "art_besteld_aantal", "art_voorraad",     "art_voorraad_waarde",
                                "art_voorraad_actueel", "art_pakket",     "art_pakket_bruto", "art_pakket_inkoop"};

} // namespace

TFArtikelen::TFArtikelen(platform::Db &db, int company, const QString &thumbnailBase, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("artikelen"), QStringLiteral("art_id"), QStringLiteral("art_bdr_id"),
                           QStringLiteral("art_omschrijving, art_id")},
                      company, QStringLiteral("Artikelen"), {}, parent),
      m_company(company), m_thumbnailBase(thumbnailBase)
{
    setObjectName(QStringLiteral("FArtikelen"));
    Pages = new QTabWidget(this);
    const auto page = [this](const QString &caption) {
        auto *scroll = new QScrollArea(Pages);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *w = new QWidget(scroll);
        scroll->setWidget(w);
        platform::scrollDownwardsOnly(scroll);
        Pages->addTab(scroll, caption);
        return new QFormLayout(w);
    };
    const auto source = [this](auto read) { return [this, read] { return read(m_db, m_company); }; };
    const auto articlesOf = [this](bool ordinary) {
        return [this, ordinary] { return companyArticles(m_db, m_company, ordinary); };
    };
    // A look-up with a "-" beside it that sets the reference back to none.
    const auto reference = [this](QFormLayout *form, const QString &column, const QString &caption,
                                  platform::LookupSource lookup) {
        QWidget *e = addField(platform::lookupField(column, caption, std::move(lookup)), form);
        auto *clear = new QPushButton(QStringLiteral("-"), this);
        clear->setObjectName(QStringLiteral("Wis_") + column);
        connect(clear, &QPushButton::clicked, this, [this, column] { clearReference(column); });
        form->addRow(QString(), clear);
        return e;
    };

    QFormLayout *product = page(QStringLiteral("Productgegevens"));
    addField({QStringLiteral("art_id"), QStringLiteral("Referentiesleutel"), FieldSpec::ReadOnly}, product);
    addField(platform::field(FieldSpec::Text, "art_nummer", "Artikelnummer", 10), product);
    addField(platform::field(FieldSpec::Text, "art_omschrijving", "Omschrijving", 50), product);
    addField({QStringLiteral("art_tekst"), QStringLiteral("Standaardtekst"), FieldSpec::Memo}, product);
    addField(platform::field(FieldSpec::Decimal, "art_prijs", "Verkoopprijs"), product);
    addField(platform::lookupField(QStringLiteral("art_btw_id"), QStringLiteral("Standaard BTW code"),
                                   shell::sessionLookup(&shell::OwnerServices::vatCodes, "btw")),
             product);
    addField(platform::lookupField(QStringLiteral("art_gro_id"), QStringLiteral("Grootboek omzet"),
                                   source(invoicing::ledgers),
                                   QStringLiteral("Geen grootboeken: maak ze in Tabellen > Administratie orders /"
                                                  " facturen > Grootboeken (knop Standaard)")),
             product);
    addField(platform::lookupField(QStringLiteral("art_grootboek_inkoop"), QStringLiteral("Grootboek inkoop"),
                                   source(invoicing::ledgerAccountsByNumber)),
             product);
    addField(platform::lookupField(QStringLiteral("art_grootboek_voorraad"), QStringLiteral("Grootboek voorraad"),
                                   source(invoicing::ledgerAccountsByNumber)),
             product);
    addField(platform::choice(QStringLiteral("art_actief"), QStringLiteral("Status is actief"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
             product);
    reference(product, QStringLiteral("art_groep"), QStringLiteral("Artikelgroep"),
              [this] { return groupsOfKind(m_db, m_company, 0); });
    reference(product, QStringLiteral("art_groep_sub"), QStringLiteral("Artikel subgroep"),
              [this] { return groupsOfKind(m_db, m_company, 1); });
    addField(platform::choice(QStringLiteral("art_type"), QStringLiteral("Product type"),
                              {{0, QStringLiteral("Vervoer")}, {1, QStringLiteral("Dienst")}, {2, QStringLiteral("Product")}}),
             product);
    addField(platform::choice(QStringLiteral("art_eenheid"), QStringLiteral("Eenheid"), kUnits), product);
    addField(platform::choice(QStringLiteral("art_soort"), QStringLiteral("Soort artikel"),
                              {{0, QStringLiteral("Standaard artikel")}, {1, QStringLiteral("Samengesteld pakket")}}),
             product);
    addField(platform::choice(QStringLiteral("art_korting"), QStringLiteral("Factuurkorting indien van toepassing"), kAllowed),
             product);
    addField(platform::field(FieldSpec::Text, "art_url", "URL afbeelding", 254), product);
    auto *picture = new QPushButton(QStringLiteral("..."), this);
    picture->setObjectName(QStringLiteral("BtnAfbeelding"));
    connect(picture, &QPushButton::clicked, this, &TFArtikelen::kiesAfbeelding);
    product->addRow(QString(), picture);
    Afbeelding = new QLabel(this);
    Afbeelding->hide();
    product->addRow(QString(), Afbeelding);

    QFormLayout *settings = page(QStringLiteral("Instellingen"));
    // The settings page offers the unit too, only its first seven and the hour as "Uurprijs";
    // it writes through the product page's box, which holds the column.
    auto *units = qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("art_eenheid")));
    EenheidInstellingen = new platform::ValueCombo(this);
    EenheidInstellingen->setObjectName(QStringLiteral("EenheidInstellingen"));
    for (int unit = 0; unit <= 6; ++unit)
        EenheidInstellingen->addChoice(unit, unit == 3 ? QStringLiteral("Uurprijs") : kUnits.at(unit).second);
    settings->addRow(QStringLiteral("Eenheid"), EenheidInstellingen);
    connect(units, &platform::ValueCombo::valueChanged, EenheidInstellingen, [this, units] {
        const QVariant unit = units->value();
        if (!unit.isNull() && unit.toInt() >= 0 && unit.toInt() <= 6)
            EenheidInstellingen->setValue(unit.toInt());
        else
            EenheidInstellingen->setCurrentIndex(-1);
    });
    connect(EenheidInstellingen, &QComboBox::activated, units,
            [this, units] { units->setValue(EenheidInstellingen->value()); });
    addField(platform::choice(QStringLiteral("art_tijdsgebonden"), QStringLiteral("Tijdsgebonden"), kAllowed), settings);
    addField(platform::choice(QStringLiteral("art_kasboek"), QStringLiteral("Kasboek"), kAllowed), settings);
    addField(platform::choice(QStringLiteral("art_tonen_factuur"), QStringLiteral("Tonen op factuur"), kLevels), settings);
    addField(platform::choice(QStringLiteral("art_tonen_werkbriefjes"), QStringLiteral("Tonen op werkbriefjes"), kLevels),
             settings);
    addField(platform::choice(QStringLiteral("art_kleur"), QStringLiteral("Kleur"), kColours), settings);
    addField(platform::field(FieldSpec::Integer, "art_volgorde", "Standaard volgorde"), settings);
    addField(platform::field(FieldSpec::Integer, "art_com_label", "Communicatiel label"), settings);
    addField(platform::field(FieldSpec::Integer, "art_std_minuten", "Standaard minuten"), settings);
    addField(platform::field(FieldSpec::Integer, "art_std_km", "Standaard KM"), settings);
    for (int i = 1; i <= 5; ++i)
        reference(settings, QStringLiteral("art_id_v%1").arg(i), QStringLiteral("Koppelartikel %1").arg(i), articlesOf(false));
    reference(settings, QStringLiteral("art_id_std_km_over"), QStringLiteral("Toeslag indien overschrijding km"),
              articlesOf(false));
    reference(settings, QStringLiteral("art_id_std_min_over"), QStringLiteral("Toeslag indien overschrijding minuten"),
              articlesOf(false));
    reference(settings, QStringLiteral("art_id_weekend_toeslag"), QStringLiteral("Weekendtoeslag"), articlesOf(false));
    reference(settings, QStringLiteral("art_id_nacht_toeslag"), QStringLiteral("Nachttoeslag"), articlesOf(false));

    QFormLayout *stock = page(QStringLiteral("Inkoop en voorraad"));
    addField(platform::lookupField(QStringLiteral("art_leverancier"), QStringLiteral("Leverancier"),
                                   [this] { return suppliers(m_db, m_company); }),
             stock);
    addField(platform::field(FieldSpec::Text, "art_bestelnummer", "Bestelnummer", 10), stock);
    addField(platform::field(FieldSpec::Integer, "art_bestel_aantal", "Standaard bestelhoeveelheid"), stock);
    addField(platform::field(FieldSpec::Integer, "art_levertijd", "Standaard levertijd"), stock);
    addField(platform::field(FieldSpec::Decimal, "art_inkoopprijs", "Laatste inkoopprijs"), stock);
    addField({QStringLiteral("art_gem_inkoop"), QStringLiteral("Gemiddelde inkoopprijs"), FieldSpec::ReadOnly}, stock);
    addField({QStringLiteral("art_besteld_aantal"), QStringLiteral("Geleverd aantal"), FieldSpec::ReadOnly}, stock);
    addField(platform::choice(QStringLiteral("art_voorraad_beheer"), QStringLiteral("Voorraadbeheer actief"),
                              {{0, QStringLiteral("Niet toepassen")}, {1, QStringLiteral("Toepassen")}}),
             stock);
    addField({QStringLiteral("art_voorraad"), QStringLiteral("Verkocht / afgeboekt"), FieldSpec::ReadOnly}, stock);
    addField({QStringLiteral("art_voorraad_waarde"), QStringLiteral("Boekwaarde voorraad"), FieldSpec::ReadOnly}, stock);
    addField({QStringLiteral("art_voorraad_actueel"), QStringLiteral("Actuele voorraad"), FieldSpec::ReadOnly}, stock);
    addField(platform::field(FieldSpec::Decimal, "art_voorraad_minimum", "Minimum voorraad"), stock);
    addField(platform::lookupField(QStringLiteral("art_std_magazijn"), QStringLiteral("Standaard magazijn"),
                                   [this] { return activeWarehouses(m_db); }),
             stock);

    QFormLayout *rental = page(QStringLiteral("Verhuur"));
    TabVerhuur = Pages->widget(Pages->count() - 1);
    reference(rental, QStringLiteral("art_wgn_id"), QStringLiteral("Wagennummer"), source(fleet::activeVehicles));
    addField(platform::choice(QStringLiteral("art_verhuur"), QStringLiteral("Actief in verhuurmodule"),
                              {{0, QStringLiteral("Niet beschikbaar")}, {1, QStringLiteral("Vrij te gebruiken")}}),
             rental);
    addField(platform::field(FieldSpec::Decimal, "art_borg", "Te betalen borg"), rental);
    addField(platform::field(FieldSpec::Decimal, "art_boete", "Gratis kilometers"), rental);

    // The package's components; shown only for a composite package.
    QFormLayout *packageForm = page(QStringLiteral("Pakketonderdelen"));
    TabPakket = Pages->widget(Pages->count() - 1);
    addField({QStringLiteral("art_pakket"), QStringLiteral("Pakketprijs"), FieldSpec::ReadOnly}, packageForm);
    addField({QStringLiteral("art_pakket_bruto"), QStringLiteral("Pakket bruto"), FieldSpec::ReadOnly}, packageForm);
    addField({QStringLiteral("art_pakket_inkoop"), QStringLiteral("Pakket inkoopprijs"), FieldSpec::ReadOnly}, packageForm);
    Onderdelen = new DetailList(
        QStringLiteral("aon_id"),
        {{QStringLiteral("art_nummer"), QStringLiteral("Artikelnummer"), {}},
         {QStringLiteral("art_omschrijving"), QStringLiteral("Omschrijving"), {}},
         {QStringLiteral("aon_aantal"), QStringLiteral("Aantal"), [](const QVariantMap &r) { return moneyOf(r, "aon_aantal"); }},
         {QStringLiteral("aon_prijs"), QStringLiteral("Prijs"), [](const QVariantMap &r) { return moneyOf(r, "aon_prijs"); }}},
        {.load = [this](int art) { return components(m_db, art); },
         .newRow = [](int art) {
             return QVariantMap{{QStringLiteral("aon_art_id"), art}, {QStringLiteral("aon_aantal"), 1},
                                {QStringLiteral("aon_prijs"), 0}, {QStringLiteral("aon_actief"), 1},
                                {QStringLiteral("aon_sub_art"), 0}};
         },
         .check = [this](QVariantMap &row) {
             if (const std::optional<ArticleRefusal> r = checkComponent(row)) {
                 platform::checkFailed(this, r->text);
                 return false;
             }
             return true;
         },
         .store = [this](const QVariantMap &row, const QVariant &key) {
             platform::RowWriter w(m_db, QStringLiteral("artikelenonderdelen"), QStringLiteral("aon_id"));
             QVariant stored = key;
             if (key.isValid())
                 w.update(key, row);
             else
                 stored = w.insert(row);
             refreshPackagePrices(m_db, m_company, currentArticle());
             return stored;
         },
         .remove = [this](const QVariant &key) {
             m_db.exec(QStringLiteral("delete from artikelenonderdelen where aon_id = :id"), {{QStringLiteral(":id"), key}});
             refreshPackagePriceAfterDelete(m_db, m_company, currentArticle());
         },
         .confirmRemove = [this](const QVariantMap &row) {
             return platform::askYesNo(this,
                                       QStringLiteral("Wenst u het pakketonderdeel %1 te verwijderen?")
                                           .arg(row.value(QStringLiteral("art_omschrijving")).toString()),
                                       QStringLiteral("Verwijderen gegevens"));
         },
         .afterChange = [this] { Openen(); }},
        QStringLiteral("Verwijder pakketonderdeel"), this);
    Onderdelen->addField(platform::lookupField(QStringLiteral("aon_sub_art"), QStringLiteral("Pakketonderdeel"), articlesOf(true)));
    Onderdelen->addField(platform::field(FieldSpec::Decimal, "aon_aantal", "Aantal"));
    Onderdelen->addField(platform::field(FieldSpec::Decimal, "aon_prijs", "Prijs"));
    Onderdelen->addField(platform::choice(QStringLiteral("aon_actief"), QStringLiteral("Actief"),
                                          {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}));
    // Choosing the component takes its sales price.
    connect(qobject_cast<QComboBox *>(Onderdelen->editor(QStringLiteral("aon_sub_art"))), &QComboBox::activated, this,
            [this] {
                const int part = platform::editorValue(Onderdelen->editor(QStringLiteral("aon_sub_art"))).toInt();
                if (!Onderdelen->editing() || part <= 0)
                    return;
                const QVariant price = m_db.scalar(QStringLiteral("select art_prijs from artikelen where art_id = :a"),
                                                   {{QStringLiteral(":a"), part}});
                Onderdelen->setValue(QStringLiteral("aon_prijs"), Decimal::fromVariant(price).toDouble());
            });
    auto *print = new QPushButton(QStringLiteral("Afdrukken artikelpakket"), Onderdelen);
    connect(print, &QPushButton::clicked, this, &TFArtikelen::AfdrukkenPakket);
    Onderdelen->buttons()->addWidget(print);
    packageForm->addRow(Onderdelen);

    // The customer prices ("Afwijking per debiteur").
    QFormLayout *own = page(QStringLiteral("Afwijking per debiteur"));
    const auto debtorName = [this](const QVariantMap &r) {
        const int rei = r.value(QStringLiteral("ard_rei_id")).toInt();
        for (const platform::LookupItem &d : shell::lookupList(shell::owners().debtors, m_db, m_company, "reizigers"))
            if (d.key.toInt() == rei)
                return d.text;
        return QString();
    };
    Afwijkingen = new DetailList(
        QStringLiteral("ard_id"),
        {{QStringLiteral("ard_rei_id"), QStringLiteral("Debiteur"), debtorName},
         {QStringLiteral("ard_netto"), QStringLiteral("Netto"), [](const QVariantMap &r) { return moneyOf(r, "ard_netto"); }},
         {QStringLiteral("ard_startdatum"), QStringLiteral("Start"), [](const QVariantMap &r) { return dayOf(r, "ard_startdatum"); }},
         {QStringLiteral("ard_einddatum"), QStringLiteral("Einde"), [](const QVariantMap &r) { return dayOf(r, "ard_einddatum"); }},
         {QStringLiteral("ard_actief"), QStringLiteral("Actief"),
          [](const QVariantMap &r) { return r.value(QStringLiteral("ard_actief")).toInt() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee"); }}},
        {.load = [this](int art) { return customerPrices(m_db, art); },
         .newRow = [this](int) { return newCustomerPriceValues(currentRow(), QDate::currentDate()); },
         .check = {},
         .store = [this](const QVariantMap &row, const QVariant &key) {
             platform::RowWriter w(m_db, QStringLiteral("artikelenperklant"), QStringLiteral("ard_id"));
             if (key.isValid()) {
                 w.update(key, row);
                 return key;
             }
             return w.insert(row);
         },
         .remove = [this](const QVariant &key) {
             m_db.exec(QStringLiteral("delete from artikelenperklant where ard_id = :id"), {{QStringLiteral(":id"), key}});
         },
         .confirmRemove = {},
         .afterChange = {}},
        QStringLiteral("Verwijder afwijking"), this);
    Afwijkingen->addField(platform::field(FieldSpec::Decimal, "ard_netto", "Netto"));
    Afwijkingen->addField(platform::field(FieldSpec::DateTime, "ard_startdatum", "Startdatum"));
    Afwijkingen->addField(platform::field(FieldSpec::DateTime, "ard_einddatum", "Einddatum"));
    Afwijkingen->addField(platform::choice(QStringLiteral("ard_actief"), QStringLiteral("Actief"),
                                           {{1, QStringLiteral("Ja")}, {0, QStringLiteral("Nee")}}));
    Afwijkingen->addField(platform::field(FieldSpec::Integer, "ard_std_minuten", "Standaard minuten"));
    Afwijkingen->addField(platform::field(FieldSpec::Integer, "ard_std_km", "Standaard KM"));
    auto *chooseDebtor = new QPushButton(QStringLiteral("Selecteer debiteur"), Afwijkingen);
    chooseDebtor->setObjectName(QStringLiteral("BtnSelecteerDebiteur"));
    connect(chooseDebtor, &QPushButton::clicked, this, &TFArtikelen::SelecteerDebiteur);
    Afwijkingen->buttons()->insertWidget(0, chooseDebtor);
    own->addRow(Afwijkingen);

    // The purchases, from which the purchase prices and the stock value follow.
    QFormLayout *bought = page(QStringLiteral("Inkopen"));
    Inkopen = new DetailList(
        QStringLiteral("ari_id"),
        {{QStringLiteral("ari_inkoopdatum"), QStringLiteral("Inkoopdatum"), [](const QVariantMap &r) { return dayOf(r, "ari_inkoopdatum"); }},
         {QStringLiteral("ari_omschrijving"), QStringLiteral("Omschrijving"), {}},
         {QStringLiteral("ari_aantal"), QStringLiteral("Aantal"), [](const QVariantMap &r) { return moneyOf(r, "ari_aantal"); }},
         {QStringLiteral("ari_inkoopprijs"), QStringLiteral("Inkoopprijs"), [](const QVariantMap &r) { return moneyOf(r, "ari_inkoopprijs"); }}},
        {.load = [this](int art) { return purchases(m_db, art); },
         .newRow = [this](int) { return newPurchaseValues(currentRow(), QDateTime::currentDateTime()); },
         .check = [this](QVariantMap &row) {
             if (const std::optional<QString> r = checkPurchase(row)) {
                 platform::information(this, *r);
                 return false;
             }
             return true;
         },
         .store = [this](const QVariantMap &row, const QVariant &key) {
             platform::RowWriter w(m_db, QStringLiteral("artikelinkopen"), QStringLiteral("ari_id"));
             if (key.isValid()) {
                 w.update(key, row);
                 return key;
             }
             return w.insert(row);
         },
         .remove = [this](const QVariant &key) {
             m_db.exec(QStringLiteral("delete from artikelinkopen where ari_id = :id"), {{QStringLiteral(":id"), key}});
         },
         .confirmRemove = [this](const QVariantMap &) {
             return platform::askYesNo(this, QStringLiteral("Record verwijderen?"), QStringLiteral("Controle gegevens"));
         },
         .afterChange = [this] { afterPurchase(); }},
        QStringLiteral("Verwijderen"), this);
    Inkopen->addField(platform::lookupField(QStringLiteral("ari_lev_id"), QStringLiteral("Leverancier"),
                                            [this] { return suppliers(m_db, m_company); }));
    Inkopen->addField(platform::field(FieldSpec::DateTime, "ari_inkoopdatum", "Inkoopdatum"));
    Inkopen->addField(platform::field(FieldSpec::Decimal, "ari_inkoopprijs", "Inkoopprijs"));
    Inkopen->addField(platform::field(FieldSpec::Decimal, "ari_aantal", "Aantal"));
    Inkopen->addField(platform::field(FieldSpec::Text, "ari_omschrijving", "Omschrijving", 50));
    Inkopen->addField(platform::lookupField(QStringLiteral("ari_mag_id"), QStringLiteral("Magazijn"),
                                            [this] { return activeWarehouses(m_db); }));
    bought->addRow(Inkopen);

    // The stock settings per warehouse ("Afwijking per magazijn").
    QFormLayout *perWarehouse = page(QStringLiteral("Afwijking per magazijn"));
    PerMagazijn = new DetailList(
        QStringLiteral("apm_id"),
        {{QStringLiteral("mag_omschrijving"), QStringLiteral("Magazijn"), {}},
         {QStringLiteral("mag_code"), QStringLiteral("Code"), {}},
         {QStringLiteral("apm_voorraad_minimum"), QStringLiteral("Minimum voorraad"),
          [](const QVariantMap &r) { return moneyOf(r, "apm_voorraad_minimum"); }}},
        {.load = [this](int art) { return warehouseSettings(m_db, art); },
         .newRow = [this](int) { return newWarehouseSettingValues(currentRow()); },
         .check = {},
         .store = [this](const QVariantMap &row, const QVariant &key) {
             platform::RowWriter w(m_db, QStringLiteral("artikelbeheerpermagazijn"), QStringLiteral("apm_id"));
             if (key.isValid()) {
                 w.update(key, row);
                 return key;
             }
             return w.insert(row);
         },
         .remove = [this](const QVariant &key) {
             m_db.exec(QStringLiteral("delete from artikelbeheerpermagazijn where apm_id = :id"), {{QStringLiteral(":id"), key}});
         },
         .confirmRemove = {},
         .afterChange = {}},
        QStringLiteral("Verwijder afwijking"), this);
    PerMagazijn->addField(platform::lookupField(QStringLiteral("apm_mag_id"), QStringLiteral("Magazijn"),
                                                [this] { return activeWarehouses(m_db); }));
    PerMagazijn->addField(platform::field(FieldSpec::Decimal, "apm_voorraad_minimum", "Minimum voorraad"));
    PerMagazijn->addField(platform::field(FieldSpec::Integer, "apm_bestel_aantal", "Standaard bestelhoeveelheid"));
    PerMagazijn->addField(platform::field(FieldSpec::Decimal, "apm_besteld_aantal", "Geleverd aantal"));
    PerMagazijn->addField(platform::lookupField(QStringLiteral("apm_grootboek_inkoop"), QStringLiteral("Grootboek inkoop"),
                                                source(invoicing::ledgerAccountsByNumber)));
    PerMagazijn->addField(platform::lookupField(QStringLiteral("apm_grootboek_voorraad"), QStringLiteral("Grootboek voorraad"),
                                                source(invoicing::ledgerAccountsByNumber)));
    perWarehouse->addRow(PerMagazijn);
    sideLayout()->insertWidget(0, Pages);

    // The toolbar: the group filter, the catalogue's own actions.
    GroepFilter = new QCheckBox(QStringLiteral("Filteren op groep:"), this);
    GroepFilter->setObjectName(QStringLiteral("GroepFilter"));
    Groep = new platform::ValueCombo(this);
    Groep->setObjectName(QStringLiteral("Groep"));
    for (const auto &[id, text] : articleGroups(m_db, m_company))
        Groep->addChoice(id, text);
    connect(GroepFilter, &QCheckBox::toggled, this, &TFArtikelen::filterOnGroup);
    connect(Groep, &QComboBox::activated, this, [this] { filterOnGroup(GroepFilter->isChecked()); });
    const auto tool = [this](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        toolLayout()->insertWidget(toolLayout()->count() - 1, b);
        return b;
    };
    toolLayout()->insertWidget(toolLayout()->count() - 1, GroepFilter);
    toolLayout()->insertWidget(toolLayout()->count() - 1, Groep);
    tool(QStringLiteral("VERWIJDEREN ARTIKEL"), "BtnVerwijderArtikel", [this] { deleteRow(); });
    tool(QStringLiteral("Wagenverhuur"), "BtnWagenverhuur", [this] { Wagenverhuur(); });

    readAlso({QStringLiteral("art_soort"), QStringLiteral("art_url"), QStringLiteral("art_bdr_id")});
    setColumns({{QStringLiteral("art_nummer"), QStringLiteral("Artikelnummer"), {}},
                {QStringLiteral("art_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("art_prijs"), QStringLiteral("Verkoopprijs"),
                 [](const platform::RecordView &r) { return QVariant(amountText(Decimal::fromVariant(r.value(QStringLiteral("art_prijs"))))); }}});
    connect(this, &MaintenanceForm::currentChanged, this, &TFArtikelen::showArticle);
    Openen();
}

int TFArtikelen::currentArticle() const { return isInserting() ? 0 : currentKey().toInt(); }

QVariantMap TFArtikelen::newRow() const { return newArticleValues(m_company, QDateTime::currentDateTime()); }

void TFArtikelen::afterInsert() { Pages->setCurrentIndex(0); }

std::optional<platform::StoreRefusal> TFArtikelen::checkRow(QVariantMap &row)
{
    if (const std::optional<ArticleRefusal> r = checkArticle(row))
        return platform::StoreRefusal{r->text, r->error ? platform::MessageKind::Error : platform::MessageKind::Warning,
                                      r->caption};
    return std::nullopt;
}

void TFArtikelen::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    for (const char *column : kDerived)
        if (QWidget *e = editor(QLatin1String(column)))
            platform::setEditorValue(e, amountText(Decimal::fromVariant(row.value(QLatin1String(column)))));
}

QVariantMap TFArtikelen::editedRow() const
{
    QVariantMap row = MaintenanceForm::editedRow();
    for (const char *column : kDerived)
        row.remove(QLatin1String(column));
    row.remove(QStringLiteral("art_id"));
    return row;
}

bool TFArtikelen::confirmDelete()
{
    return platform::askYesNo(this, QStringLiteral("Bent u zeker dat u dit artikel wenst te verwijderen?"),
                              QStringLiteral("Verwijderen"));
}

void TFArtikelen::removeRow(const QVariant &key)
{
    try {
        if (const std::optional<QString> refusal = deleteArticle(m_db, m_company, key.toInt()))
            platform::information(this, *refusal, QStringLiteral("Controle"));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFArtikelen::applyFilter()
{
    QStringList conditions;
    QVariantMap binds;
    if (!myFilter.isEmpty()) {
        conditions << QStringLiteral("(%1 or %2)")
                          .arg(m_db.dialect().ciLike(QStringLiteral("art_nummer"), QStringLiteral(":filter")),
                               m_db.dialect().ciLike(QStringLiteral("art_omschrijving"), QStringLiteral(":filter")));
        binds.insert(QStringLiteral(":filter"), platform::likeContains(myFilter));
    }
    if (GroepFilter->isChecked() && Groep->count() > 0) {
        conditions << QStringLiteral("art_groep = :groep");
        binds.insert(QStringLiteral(":groep"), Groep->value().toInt());
    }
    store().setFilter(conditions.join(QStringLiteral(" and ")), binds);
    Sluiten();
    Openen();
}

void TFArtikelen::search()
{
    const std::optional<QString> typed = platform::askText(this, QStringLiteral("Zoeken artikel"), QStringLiteral("Artikelnaam: "));
    if (!typed)
        return;
    myFilter = *typed;
    applyFilter();
}

void TFArtikelen::filterOnGroup(bool) { applyFilter(); }

void TFArtikelen::showArticle()
{
    const QVariantMap row = currentRow();
    const int article = currentArticle();
    Pages->setTabVisible(Pages->indexOf(TabPakket), row.value(QStringLiteral("art_soort")).toInt() == 1);
    Onderdelen->setOwner(row.value(QStringLiteral("art_soort")).toInt() == 1 ? article : 0);
    Afwijkingen->setOwner(article);
    Inkopen->setOwner(article);
    PerMagazijn->setOwner(article);
    Afbeelding->hide();
    const QString url = row.value(QStringLiteral("art_url")).toString();
    if (!url.trimmed().isEmpty()) {
        const QImage image = personnel::thumbnailPicture(m_thumbnailBase, QStringLiteral("th_") + url);
        if (!image.isNull()) {
            Afbeelding->setPixmap(QPixmap::fromImage(image));
            Afbeelding->show();
        }
    }
}

void TFArtikelen::afterPurchase()
{
    const int article = currentArticle();
    try {
        refreshPurchaseTotals(m_db, m_company, article);
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    locateKey(article);
}

void TFArtikelen::clearReference(const QString &column)
{
    if (QWidget *e = editor(column); e && (currentIndex() >= 0 || isInserting()))
        platform::setEditorValue(e, 0);
}

void TFArtikelen::kiesAfbeelding()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    const QString file = platform::askOpenFile(this, QStringLiteral("URL afbeelding"), QString(),
                                               QStringLiteral("JPG bestanden (*.jpg);;BMP bestanden (*.bmp)"));
    if (!file.isEmpty())
        platform::setEditorValue(editor(QStringLiteral("art_url")), QFileInfo(file).fileName());
}

void TFArtikelen::SelecteerDebiteur()
{
    if (currentArticle() <= 0)
        return;
    const int chosen = invoicing::Zoeknaardebiteur(Afwijkingen->currentRow().value(QStringLiteral("ard_rei_id")).toInt());
    if (chosen <= 0)
        return;
    if (!Afwijkingen->editing())
        Afwijkingen->insertRow();
    Afwijkingen->setValue(QStringLiteral("ard_rei_id"), chosen);
    Afwijkingen->post();
}

void TFArtikelen::Wagenverhuur()
{
    QList<QPair<QString, QVariantMap>> rows;
    try {
        for (const platform::LookupItem &v : fleet::activeVehicles(m_db, m_company))
            rows.append({v.text, {{QStringLiteral("wag_id"), v.key}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Wagen opnemen in de wagenverhuur"), rows);
    if (chosen.isEmpty())
        return;
    const std::optional<fleet::Vehicle> v = fleet::vehicle(m_db, m_company, chosen.value(QStringLiteral("wag_id")).toInt());
    if (!v)
        return;
    Pages->setCurrentIndex(0);
    insertRow();
    const QVariantMap values =
        rentalArticleValues(m_company, QDateTime::currentDateTime(), v->wag_id, m_company, v->wag_zoeker, v->wag_kenteken);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (QWidget *e = editor(it.key()))
            platform::setEditorValue(e, it.value());
}

void TFArtikelen::AfdrukkenPakket()
{
    const QVariantMap row = currentRow();
    if (row.value(QStringLiteral("art_soort")).toInt() != 1)
        return;
    using namespace platform::report;
    const int package = currentArticle();
    platform::report::previewOrTell(this, m_db, [&] {
        Layout l;
        l.title = QStringLiteral("Overzicht artikelpakket");
        l.datasets.append({QStringLiteral("Pakket"),
                           QStringLiteral("select art_nummer, art_omschrijving, art_pakket from artikelen where art_id = :Pakket"),
                           {}, {{QStringLiteral("Pakket"), QStringLiteral("integer"), package}}});
        l.datasets.append({QStringLiteral("Onderdelen"),
                           QStringLiteral("select art_nummer, art_omschrijving, aon_aantal, aon_prijs, art_inkoopprijs"
                                          " from artikelenonderdelen inner join artikelen on art_id = aon_sub_art"
                                          " where aon_art_id = :Pakket order by aon_id"),
                           {}, {{QStringLiteral("Pakket"), QStringLiteral("integer"), package}}});
        Band header{BandKind::PageHeader, 24, {}, false, {}};
        header.elements << textElement(0, 0, 120, QStringLiteral("Overzicht samengesteld pakket"), true)
                        << fieldElement(0, 7, 30, QStringLiteral("art_nummer"), {}, QStringLiteral("Pakket"))
                        << fieldElement(32, 7, 100, QStringLiteral("art_omschrijving"), {}, QStringLiteral("Pakket"))
                        << fieldElement(140, 7, 40, QStringLiteral("art_pakket"), QStringLiteral("##0.00"), QStringLiteral("Pakket"),
                                        Align::Right)
                        << textElement(0, 15, 30, QStringLiteral("Artikelnummer"), true)
                        << textElement(32, 15, 80, QStringLiteral("Omschrijving"), true)
                        << textElement(112, 15, 20, QStringLiteral("Aantal"), true, Align::Right)
                        << textElement(134, 15, 22, QStringLiteral("Prijs"), true, Align::Right)
                        << textElement(158, 15, 22, QStringLiteral("Inkoopprijs"), true, Align::Right) << lineElement(21, 180);
        Band detail{BandKind::Detail, 6, QStringLiteral("Onderdelen"), false, {}};
        detail.elements << fieldElement(0, 0, 30, QStringLiteral("art_nummer"))
                        << fieldElement(32, 0, 80, QStringLiteral("art_omschrijving"))
                        << fieldElement(112, 0, 20, QStringLiteral("aon_aantal"), QStringLiteral("##0.00"), {}, Align::Right)
                        << fieldElement(134, 0, 22, QStringLiteral("aon_prijs"), QStringLiteral("##0.00"), {}, Align::Right)
                        << fieldElement(158, 0, 22, QStringLiteral("art_inkoopprijs"), QStringLiteral("##0.00"), {}, Align::Right);
        Band footer{BandKind::PageFooter, 8, {}, false, {}};
        Element when;
        when.kind = ElementKind::SysData;
        when.sys = SysDataKind::DateTime;
        when.left = 60;
        when.width = 70;
        when.height = 5;
        when.text = QStringLiteral("Afgedrukt op: ");
        Element page = when;
        page.sys = SysDataKind::PageNumber;
        page.left = 150;
        page.width = 30;
        page.text = QString();
        page.align = Align::Right;
        footer.elements << lineElement(0, 180) << textElement(0, 2, 60, QApplication::applicationName()) << when << page;
        l.bands << header << detail << footer;
        return l;
    });
}

} // namespace orders
