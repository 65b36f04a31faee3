#include "frmWagens.h"

#include "frmBoete.h"
#include "frmOnderbrekingenWagens.h"

#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/screenfit.h>

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<fleet::TFWagens> FWagens;

namespace fleet {

namespace {

using platform::FieldSpec;

// Said by the vehicle kind's empty list: the kinds are kept in their own table.
const QString kNoVehicleKinds = QStringLiteral("Geen wagensoorten: maak ze in Tabellen > Wagensoorten");

// Flags show as "Nee" / "Ja".
FieldSpec flag(const char *column, const char *caption)
{
    return platform::yesNo(QLatin1String(column), QString::fromUtf8(caption));
}

// The active terminal kinds by number, as the vehicle chooses them.
QList<platform::LookupItem> activeTerminalKinds(platform::Db &db)
{
    return platform::readLookup(db, QStringLiteral("select dat_type, dat_omschrijving from datacom where dat_actief = 1"
                                                   " order by dat_omschrijving"));
}

} // namespace

TFWagens::TFWagens(platform::Db &db, VehicleFormContext context, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("wagens"), QStringLiteral("wag_id"), QStringLiteral("wag_bdr_id"),
                       QStringLiteral("wag_kavri, wag_id")},
                      context.company, QStringLiteral("Wagens"), {}, parent),
      m_context(std::move(context))
{
    setObjectName(QStringLiteral("FWagens"));
    shell::helpPageWhileActive(this, 248);
    pages = new QTabWidget(this);
    // Each page scrolls up and down, so the form fits the docking station whatever the screen;
    // the pages are as wide as their fields, so none hides beside them.
    const auto page = [this](const QString &caption) {
        auto *scroll = new QScrollArea(pages);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *w = new QWidget(scroll);
        auto *form = new QFormLayout(w);
        scroll->setWidget(w);
        platform::scrollDownwardsOnly(scroll);
        pages->addTab(scroll, caption);
        return form;
    };
    const auto button = [this](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    const auto withButton = [&](QFormLayout *into, const FieldSpec &spec, QPushButton *b) {
        addFieldRow(spec, {b}, into);
    };
    const auto clear = [&](const QString &column) {
        return button(QStringLiteral("X"), QStringLiteral("Wissen"), [this, column] { Wissen(column); });
    };

    QFormLayout *info = page(QStringLiteral("Kenmerken"));
    addField(platform::field(FieldSpec::Integer, "wag_kavri", "Intern wagennumer"), info);
    addField(platform::field(FieldSpec::Text, "wag_omschrijving", "Omschrijving", 40), info);
    addField(platform::field(FieldSpec::Text, "wag_kenteken", "Kenteken", 10), info);
    addField(platform::field(FieldSpec::Text, "wag_pseudoniem", "Pseudoniem", 50), info);
    addField(flag("wag_actief", "Wagen beschikbaar voor gebruik"), info);
    addField(platform::lookupField(QStringLiteral("wag_type"), QStringLiteral("Wagensoort"),
                                   shell::sessionLookup(&shell::OwnerServices::vehicleKinds, "wagensoorten"),
                                   kNoVehicleKinds),
             info);
    addField(platform::lookupField(QStringLiteral("wag_groep"), QStringLiteral("Wagengroep"),
                                   shell::sessionLookup(&shell::OwnerServices::vehicleGroups, "wagengroepen")),
             info);
    withButton(info,
               platform::lookupField(QStringLiteral("wag_kostenplaats"), QStringLiteral("Kostenplaats"),
                                     shell::sessionLookup(&shell::OwnerServices::costCentres, "kostenplaatsen")),
               clear(QStringLiteral("wag_kostenplaats")));
    withButton(info,
               platform::lookupField(QStringLiteral("wag_art_id"), QStringLiteral("Standaard artikel"),
                                     shell::sessionLookup(&shell::OwnerServices::articles, "artikelen")),
               clear(QStringLiteral("wag_art_id")));
    addField(platform::field(FieldSpec::DateTime, "wag_vergunning", "Vergunningsdatum"), info);
    addField(platform::field(FieldSpec::Text, "wag_vergunningsnummer", "Vergunningsnummer", 20), info);
    addField(platform::field(FieldSpec::DateTime, "wag_vervangdatum", "Vervangdatum"), info);
    addField(platform::field(FieldSpec::Integer, "wag_kmstand", "Kilometerstand"), info);

    QFormLayout *options = page(QStringLiteral("Opties"));
    addField(platform::field(FieldSpec::Integer, "wag_lopers", "Zitplaatsen"), options);
    addField(platform::field(FieldSpec::Integer, "wag_rollers", "Rolstoelen"), options);
    addField(platform::field(FieldSpec::Integer, "wag_staanplaatsen", "Staan- of ligplaatsen"), options);
    addField(platform::field(FieldSpec::Integer, "wag_rol_lopers", "Lopers minder bij rolstoelgebruik"), options);
    addField(platform::field(FieldSpec::Integer, "wag_koffers", "Koffers"), options);
    addField(platform::field(FieldSpec::Integer, "wag_handbagage", "Handbagage"), options);
    addField(platform::field(FieldSpec::Integer, "wag_vloer_breedte", "Vloerbreedte (cm)"), options);
    addField(platform::field(FieldSpec::Integer, "wag_vloer_hoogte", "Vloerhoogte (cm)"), options);
    addField(platform::field(FieldSpec::Integer, "wag_vloer_lengte", "Vloerlengte (cm)"), options);
    addField(flag("wag_lageinstap", "Lage instap"), options);
    addField(flag("wag_rolstoel_lift", "Rolstoellift aanwezig"), options);
    addField(flag("wag_daklicht", "Daklicht beschikbaar"), options);
    addField(flag("wag_usb", "USB aansluiting"), options);
    addField(flag("wag_wifi", "WIFI"), options);
    addField(flag("wag_water", "Waterflesje beschikbaar"), options);
    addField(flag("wag_krant", "Krant"), options);
    addField(platform::choice(QStringLiteral("wag_nooitplannen"), QStringLiteral("Automatische planning"),
                              {{0, QStringLiteral("Indien mogelijk plannen")},
                               {1, QStringLiteral("Nooit automatische planning toestaan")}}),
             options);
    addField(flag("wag_wagenplanner", "Beschikbaar voor de wagenplanner"), options);
    addField(flag("wag_voorplanning", "Beschikbaar voor de voorplanning"), options);
    addField(flag("wag_rud_plus", "Beschikbaar stellen op RUD+"), options);

    QFormLayout *courier = page(QStringLiteral("Koerierdienst"));
    addField(platform::field(FieldSpec::Integer, "wag_europallet", "Europallets"), courier);
    addField(platform::field(FieldSpec::Integer, "wag_blokpallet", "Blokpallets"), courier);
    addField(platform::field(FieldSpec::Integer, "wag_pallet", "Overige pallets"), courier);
    addField(platform::field(FieldSpec::Integer, "wag_max_hoogte", "Maximale hoogte (cm)"), courier);
    addField(platform::field(FieldSpec::Integer, "wag_max_lengte", "Maximale lengte (cm)"), courier);
    addField(platform::field(FieldSpec::Integer, "wag_max_breedte", "Maximale breedte (cm)"), courier);
    addField(flag("wag_laadklep", "Laadklep"), courier);

    QFormLayout *rdw = page(QStringLiteral("RDW"));
    addField(platform::field(FieldSpec::Text, "wag_merk", "Merk", 40), rdw);
    addField(platform::field(FieldSpec::Text, "wag_model", "Model", 40), rdw);
    addField(platform::field(FieldSpec::Text, "wag_kleuren", "Kleuren", 40), rdw);
    addField(platform::field(FieldSpec::Text, "wag_brandstof", "Brandstof", 40), rdw);
    auto *fuelPick = new QComboBox(this);
    fuelPick->addItems({QString(), QStringLiteral("aardgas"), QStringLiteral("benzine"), QStringLiteral("cng"),
                        QStringLiteral("bi-fuel"), QStringLiteral("diesel"), QStringLiteral("electriciteit"),
                        QStringLiteral("waterstof")});
    connect(fuelPick, &QComboBox::textActivated, this, [this](const QString &t) {
        if (!t.isEmpty() && (currentIndex() >= 0 || isInserting()))
            setValue(QStringLiteral("wag_brandstof"), t);
    });
    rdw->addRow(QString(), fuelPick);
    addField(platform::field(FieldSpec::Integer, "wag_cylinders", "Cilinders"), rdw);
    addField(platform::field(FieldSpec::Integer, "wag_cylinder_capaciteit", "Cilinderinhoud (cc)"), rdw);
    addField(platform::field(FieldSpec::Integer, "wag_gewicht_massa", "Maximale massa (kg)"), rdw);
    addField(platform::field(FieldSpec::DateTime, "wag_apk", "APK vervaldatum"), rdw);
    addField(platform::field(FieldSpec::DateTime, "wag_datum_eerste_gebruik", "Datum eerste toelating"), rdw);
    addField(platform::field(FieldSpec::DateTime, "wag_datum_laatste_registratie", "Datum laatste tenaamstelling"), rdw);
    addField(platform::field(FieldSpec::Text, "wag_chassisnummer", "Chassisnummer", 40), rdw);
    addField(platform::field(FieldSpec::Integer, "wag_bpm", "BPM"), rdw);
    addField(platform::field(FieldSpec::Integer, "wag_vermogen", "Vermogen (kW)"), rdw);
    addField(platform::field(FieldSpec::Text, "wag_tenaamstellingscode", "Tenaamstellingscode", 40), rdw);
    addField(platform::field(FieldSpec::Text, "wag_tenaamstellingscode_2", "Tenaamstellingscode (2)", 40), rdw);

    QFormLayout *checks = page(QStringLiteral("Controles"));
    addField(platform::field(FieldSpec::DateTime, "wag_taxameter_keuring", "Taxameter keuring"), checks);
    addField(platform::field(FieldSpec::DateTime, "wag_rud_activering", "Activering boordcomputer"), checks);
    addField(platform::field(FieldSpec::DateTime, "wag_rud_keuring", "Keuring boordcomputer"), checks);
    addField(platform::field(FieldSpec::Text, "wag_rud_identificatie", "Identificatie boordcomputer", 50), checks);
    addField(platform::field(FieldSpec::Text, "wag_rud_versie", "RUD software versie", 20), checks);
    addField(platform::field(FieldSpec::Integer, "wag_kmstand_dashboard", "Kilometers dashboard"), checks);
    addField(platform::field(FieldSpec::Integer, "wag_com_label", "Communicatiel label"), checks);
    addField(platform::field(FieldSpec::DateTime, "wag_brandblusser", "Brandblusser"), checks);
    addField(platform::field(FieldSpec::DateTime, "wag_liftkeuring", "Liftkeuring"), checks);
    addField(platform::field(FieldSpec::DateTime, "wag_verbandtrommel", "Verbandtrommel"), checks);

    QFormLayout *tx = page(QStringLiteral("TX"));
    addField(platform::field(FieldSpec::DateTime, "wag_tx_laatste", "Laatste TX controle"), tx);
    addField(platform::field(FieldSpec::DateTime, "wag_tx_controle1", "Volgende TX controle"), tx);
    const char *const txCaptions[11] = {"Verlichting",     "Oliepeil",      "Remvloeistof",   "Stuurbekrachtiging",
                                        "Koelwater",       "Ruitenwisservloeistof", "Brandstofpeil", "Profiel banden",
                                        "Bandenspanning",  "Schadevrij",    "Boorddocumenten"};
    for (int i = 0; i < 11; ++i)
        addField(flag(kTxChecks[i], txCaptions[i]), tx);
    addField(platform::field(FieldSpec::Text, "wag_tx_sticker", "Nummer TX sticker", 50), tx);
    tx->addRow(new QLabel(QStringLiteral("Wagens met schade moeten uiterlijk binnen de 4 weken na vaststelling hersteld worden"), this));
    tx->addRow(button(QStringLiteral("TX OK"), QStringLiteral("Deze wagen goedkeuren conform de TX eisen"),
                      [this] { TxOkClick(); }));

    QFormLayout *insurance = page(QStringLiteral("Verzekering / Lease"));
    addField(platform::field(FieldSpec::Text, "wag_verzekering", "Verzekeraar", 50), insurance);
    addField(platform::field(FieldSpec::Text, "wag_polisnummer", "Polisnummer", 50), insurance);
    auto *licence = new QComboBox(this);
    licence->addItem(QString());
    licence->addItems(licenceCategories());
    connect(licence, &QComboBox::textActivated, this, [this](const QString &t) {
        if (!t.isEmpty())
            RijbewijsKiezen(t);
    });
    addFieldRow(platform::field(FieldSpec::Text, "wag_rijbewijs", "Rijbewijs", 10), {licence}, insurance);
    addField(platform::field(FieldSpec::Text, "wag_lease_maatschappij", "Leasemaatschappij", 50), insurance);
    addField(platform::field(FieldSpec::Text, "wag_lease_contact", "Contactpersoon", 50), insurance);
    addField(platform::field(FieldSpec::Text, "wag_lease_telefoon", "Telefoon", 50), insurance);
    addField(platform::field(FieldSpec::Text, "wag_lease_contract", "Contractnummer", 50), insurance);
    addField(platform::field(FieldSpec::DateTime, "wag_verkoopsdatum", "Verkoopdatum"), insurance);
    addField(platform::field(FieldSpec::DateTime, "wag_aanvang_lease", "Aanvang lease"), insurance);
    addField(platform::field(FieldSpec::DateTime, "wag_einde_lease", "Einde lease"), insurance);

    QFormLayout *other = page(QStringLiteral("Overig"));
    addField(flag("wag_transponder", "Transponder aanwezig"), other);
    addField(platform::field(FieldSpec::Text, "wag_tunnelpasje", "Tunnelpasje", 20), other);
    addField(platform::field(FieldSpec::Decimal, "wag_uurkosten", "Uurkosten"), other);
    addField(platform::field(FieldSpec::Decimal, "wag_kost_per_km", "Kostprijs per kilometer"), other);
    addField(platform::field(FieldSpec::Decimal, "wag_kost_per_minuut", "Kostprijs per minuut"), other);
    addField(platform::field(FieldSpec::Text, "wag_anywhere", "Afbeelding", 100), other);
    addField(flag("wag_anywhere_actief", "Zichtbaar in de apps"), other);

    QFormLayout *comm = page(QStringLiteral("Datacommunicatie"));
    addField(platform::lookupField(QStringLiteral("wag_dat_id"), QStringLiteral("Soort datacommunicatie"),
                                   [&db] { return activeTerminalKinds(db); }),
             comm);
    addField(platform::field(FieldSpec::Text, "wag_imei", "IMEI nummer", 100), comm);
    addField(platform::field(FieldSpec::Text, "wag_sms", "SMS", 20), comm);
    addField(flag("wag_gps", "GPS ontvanger aanwezig in voertuig"), comm);
    addField(platform::field(FieldSpec::Text, "wag_radiocode", "Radiocode", 20), comm);
    addField(flag("wag_vlag", "Vlag inschakelen"), comm);
    readAlso({QStringLiteral("wag_statuscode"), QStringLiteral("wag_gps_datum"), QStringLiteral("wag_locatie1"),
              QStringLiteral("wag_zoeker")});

    QFormLayout *departure = page(QStringLiteral("Vertrekplaats"));
    addField(platform::field(FieldSpec::Text, "wag_vertrekstraat", "Straat", 50), departure);
    addField(platform::field(FieldSpec::Text, "wag_vertrekhuisnummer", "Huisnummer", 10), departure);
    addField(platform::field(FieldSpec::Text, "wag_vertrekpostcode", "Postcode", 10), departure);
    addField(platform::field(FieldSpec::Text, "wag_vertrekstad", "Stad", 50), departure);
    addField(platform::lookupField(QStringLiteral("wag_vertrekland"), QStringLiteral("Land"),
                                   shell::sessionLookup(&shell::OwnerServices::countries, "landen")),
             departure);

    QFormLayout *rental = page(QStringLiteral("Verhuur"));
    addField(flag("wag_verhuur", "Beschikbaar verhuur"), rental);
    addField(flag("wag_online_verhuur", "Beschikbaar online verhuur"), rental);
    // Kept by the rental (UpdateVerhuurKm); shown only, and never written back by a save.
    for (const auto &[column, caption] : {std::pair{"wag_verhuur_km_grens", "Verhuur KM grens"},
                                          std::pair{"wag_km_huidig_jaar", "Kilometers huidig jaar"},
                                          std::pair{"wag_verhuur_km", "KM verhuur"}}) {
        auto *shown = new QLineEdit(this);
        shown->setObjectName(QLatin1String(column));
        shown->setReadOnly(true);
        shown->setAlignment(Qt::AlignRight);
        rental->addRow(QString::fromUtf8(caption), shown);
        rentalKilometres << shown;
        readAlso({QLatin1String(column)});
    }

    QFormLayout *co2 = page(QStringLiteral("CO2"));
    QWidget *co2Editor = addField(platform::field(FieldSpec::Integer, "wag_co2", "CO2"), co2);
    co2Caption = new QLabel(this);
    co2->addRow(co2Caption);
    platform::whenEdited(co2Editor, this, [this, co2Editor] {
        co2Caption->setText(platform::editorValue(co2Editor).toString()
                            + QStringLiteral(" CO2 uitstoot gram per kilometer"));
    });

    QFormLayout *picture = page(QStringLiteral("Foto"));
    addFieldRow(platform::field(FieldSpec::Text, "wag_foto", "URL", 150),
                {button(QStringLiteral("..."), QString(), [this] { FotoKiezen(); })}, picture);
    FotoImage = new QLabel(this);
    FotoImage->setObjectName(QStringLiteral("FotoImage"));
    FotoImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FotoImage->hide();
    picture->addRow(FotoImage);

    QFormLayout *notes = page(QStringLiteral("Toelichting"));
    addField({QStringLiteral("wag_toelichting"), QString(), FieldSpec::Memo}, notes);

    const personnel::FreeFieldsPanel freeFields = personnel::createFreeFields(db, personnel::kFreeFieldsVehicle, [this] { return isInserting(); }, pages);
    if (freeFields.widget)
        pages->addTab(freeFields.widget, QStringLiteral("Vrije velden"));
    m_showFreeFields = freeFields.show;
    addFleetPages();

    sideLayout()->insertWidget(0, pages, 1);

    auto *filters = new QHBoxLayout;
    const auto filterButton = [&](const QString &caption, const QString &hint, VehicleFilter f) {
        filters->addWidget(button(caption, hint, [this, f] { setFilter(f); }));
    };
    filterButton(QStringLiteral("Actief"), QStringLiteral("Alle actieve wagens tonen"), VehicleFilter::Actief);
    filterButton(QStringLiteral("Niet actief"), QStringLiteral("Afgevoerde wagens tonen"), VehicleFilter::NietActief);
    filterButton(QStringLiteral("Alles"), QStringLiteral("Alle wagens tonen"), VehicleFilter::Alles);
    filterButton(QStringLiteral("< 10 jaar"), QStringLiteral("Toon alle actieve wagens jonger dan 10 jaar"),
                 VehicleFilter::JongerDan10);
    filterButton(QStringLiteral("> 10 jaar"), QStringLiteral("Toon alle actieve wagens ouder dan 10 jaar"),
                 VehicleFilter::OuderDan10);
    filters->addStretch();
    filters->addWidget(button(QStringLiteral("Afwijkingen"), QStringLiteral("Afwijkingen en onderbrekingen wagens"),
                              [this] { AfwijkingenClick(); }));
    filters->addWidget(button(QStringLiteral("Beschikking"), QString(), [this] { BeschikkingClick(); }));
    sideLayout()->addLayout(filters);
    auto *searches = new QHBoxLayout;
    searches->addWidget(new QLabel(QStringLiteral("Zoeken:"), this));
    searches->addWidget(button(QStringLiteral("Nummer"), QString(), [this] { ZoekNummer(); }));
    searches->addWidget(button(QStringLiteral("Kenteken"), QString(), [this] { ZoekKenteken(); }));
    searches->addWidget(button(QStringLiteral("IMEI"), QString(), [this] { ZoekImei(); }));
    searches->addStretch();
    sideLayout()->addLayout(searches);
    if (BtnZoeken)
        BtnZoeken->hide();

    setColumns({{QStringLiteral("wag_kavri"), QStringLiteral("Nummer"), {}},
                {QStringLiteral("wag_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("wag_kenteken"), QStringLiteral("Kenteken"), {}}});
    connect(this, &MaintenanceForm::currentChanged, this, &TFWagens::rowChanged);
    setFilter(VehicleFilter::Actief);
}

TFWagens::~TFWagens() = default;

QVariant TFWagens::value(const QString &column) const
{
    const QWidget *e = editor(column);
    return e ? platform::editorValue(e) : QVariant();
}

void TFWagens::setValue(const QString &column, const QVariant &value)
{
    if (QWidget *e = editor(column))
        platform::setEditorValue(e, value);
}

void TFWagens::setFilter(VehicleFilter filter)
{
    m_filter = filter;
    store().setFilter(vehicleFilterCondition(filter, m_db.dialect()));
    Sluiten();
    Openen();
}

void TFWagens::rowChanged()
{
    showVehicleDetails();
    if (m_showFreeFields)
        m_showFreeFields(currentKey().toInt());
    co2Caption->setText(value(QStringLiteral("wag_co2")).toString() + QStringLiteral(" CO2 uitstoot gram per kilometer"));
    // The picture shows only when the vehicle names one.
    const QString photo = currentRow().value(QStringLiteral("wag_foto")).toString();
    FotoImage->clear();
    FotoImage->hide();
    if (photo.trimmed().isEmpty())
        return;
    const QImage picture = personnel::thumbnailPicture(m_context.thumbnailBase, photo);
    if (!picture.isNull())
        FotoImage->setPixmap(QPixmap::fromImage(picture));
    FotoImage->show();
}

QVariantMap TFWagens::newRow() const
{
    return newVehicleRow(QDate::currentDate(), m_context.conStad, m_context.conLand);
}

void TFWagens::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    for (QLineEdit *shown : std::as_const(rentalKilometres)) {
        const QVariant v = row.value(shown->objectName());
        shown->setText(v.isNull() ? QString() : platform::dutchLocale().toString(v.toLongLong()));
    }
}

std::optional<platform::StoreRefusal> TFWagens::checkRow(QVariantMap &row)
{
    // Columns without an editor here keep their stored values in the search text.
    QVariantMap whole = isInserting() ? QVariantMap() : currentRow();
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        whole.insert(it.key(), it.value());
    if (const std::optional<QString> refusal = completeVehicle(whole))
        return platform::StoreRefusal{*refusal};
    for (const char *completed : {"wag_apk_datum", "wag_pseudoniem", "wag_zoeker"})
        row.insert(QLatin1String(completed), whole.value(QLatin1String(completed)));
    return std::nullopt;
}

void TFWagens::TxOkClick()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de wagen conform TX keurmerk goed te keuren?"),
                            QStringLiteral("TX keurmerk controle")))
        return;
    QVariantMap approved;
    approveTx(approved, QDate::currentDate());
    // Put in the editors only: the user saves the approval.
    for (auto it = approved.cbegin(); it != approved.cend(); ++it)
        setValue(it.key(), it.value());
}

void TFWagens::RijbewijsKiezen(const QString &category)
{
    if (currentIndex() >= 0 || isInserting())
        setValue(QStringLiteral("wag_rijbewijs"), category);
}

void TFWagens::Wissen(const QString &column)
{
    if (currentIndex() >= 0 || isInserting())
        setValue(column, 0);
}

void TFWagens::FotoKiezen()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    const QString file = platform::askOpenFile(this, QStringLiteral("Selecteer document"), QString(),
                                               QStringLiteral("Afbeeldingen (*.jpg *.jpeg *.png *.bmp);;Alle bestanden (*)"));
    if (!file.isEmpty())
        setValue(QStringLiteral("wag_foto"), QFileInfo(file).fileName());
}

void TFWagens::pickVehicle(const QString &field, const QString &prompt)
{
    try {
        const platform::RecordSet set = store().read({QStringLiteral("wag_id"), field, QStringLiteral("wag_kavri")});
        QList<QPair<QString, QVariantMap>> rows;
        for (int r = 0; r < set.rows.size(); ++r)
            rows.append({set.value(r, field).toString() + QStringLiteral("  -  ")
                             + set.value(r, QStringLiteral("wag_kavri")).toString(),
                         {{QStringLiteral("wag_id"), set.value(r, QStringLiteral("wag_id"))}}});
        const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), prompt, rows);
        if (!chosen.isEmpty())
            locateKey(chosen.value(QStringLiteral("wag_id")));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFWagens::ZoekNummer() { pickVehicle(QStringLiteral("wag_zoeker"), QStringLiteral("Voer de omschrijving in")); }
void TFWagens::ZoekKenteken() { pickVehicle(QStringLiteral("wag_kenteken"), QStringLiteral("Voer het kenteken in")); }
void TFWagens::ZoekImei() { pickVehicle(QStringLiteral("wag_imei"), QStringLiteral("Voer het IMEI nummer in")); }

void TFWagens::AfwijkingenClick()
{
    const int wagId = currentKey().toInt();
    if (wagId == 0)
        return;
    TFonderbrekingenWagens dialog(m_db, m_context.company, m_context.userId, this);
    dialog.setWagen(wagId);
    dialog.exec();
}

void TFWagens::BeschikkingClick()
{
    TFBoete dialog(m_db, m_context.company, this);
    dialog.exec();
}

} // namespace fleet
