#include "frmWoonhuizen.h"

#include "frmWoonhuizentijden.h"
#include "placerules.h"

#include <shell/host/commands.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>
#include <shell/host/windowids.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<baseroutes::TFWoonhuizen> FWoonhuizen;

namespace baseroutes {

namespace {
using platform::FieldSpec;
using placetext::s;
const AddressColumns kPlaceAddress{"loc_straat", "loc_huisnummer", "loc_postcode", "loc_stad"};
} // namespace

TFWoonhuizen::TFWoonhuizen(platform::Db &db, int company, QWidget *parent)
    : PlaceForm(db, {s("woonhuizen"), s("loc_id"), s("loc_bdr_id"), s("loc_locatieid, loc_id")}, company,
                s("Accomodaties"), kPlaceAddress, parent)
{
    setObjectName(s("FWoonhuizen"));
    Pages = new QTabWidget(this);
    Pages->setObjectName(s("Pages"));
    auto *settingsPage = new QWidget(Pages);
    Pages->addTab(settingsPage, s("Instellingen"));
    auto *settings = new QFormLayout(settingsPage);
    addField(platform::field(FieldSpec::Integer, "loc_locatieid", "Locatie sleutel"), settings);
    addField(platform::field(FieldSpec::Text, "loc_straat", "Straatnaam", 50), settings);
    addNumberAndPostcode(settings, "loc_huisnummertoe");
    addField(platform::field(FieldSpec::Text, "loc_stad", "Stad", 50), settings);
    addField(platform::lookupField(s("loc_land"), s("Land"), shell::sessionLookup(&shell::OwnerServices::countries, "landen")),
             settings);
    addField(platform::field(FieldSpec::Text, "loc_telefoon", "Telefoonnummer", 40), settings);
    addField({s("loc_id"), s("Identificatie"), FieldSpec::ReadOnly}, settings);
    const int c = company;
    addField(platform::lookupField(s("loc_locatiesoortid"), s("Locatiesoort"),
                                   [this, c] {
                                       return platform::readLookup(m_db, s("select los_id, los_omschrijving from locatiesoorten"
                                                                           " where los_bdr_id = :c order by los_omschrijving"),
                                                                   {{s(":c"), c}});
                                   }),
             settings)
        ->setToolTip(s("Selecteer de locatie / woning of dagverzorging"));
    addField(platform::field(FieldSpec::Text, "loc_omschrijving", "Omschrijving accomodatie", 50), settings);
    auto *cost = new QHBoxLayout;
    addEditor(s("loc_kostenplaats"), QString(),
              platform::createEditor(platform::lookupField(s("loc_kostenplaats"), QString(),
                                                           shell::sessionLookup(&shell::OwnerServices::costCentres,
                                                                                "kostenplaatsen"))),
              cost);
    cost->addWidget(clearButton("loc_kostenplaats"));
    settings->addRow(s("Kostenplaats"), cost);
    BtnKaart = new QPushButton(s("Kaart"), this);
    BtnKaart->setObjectName(s("BtnKaart"));
    connect(BtnKaart, &QPushButton::clicked, this, &TFWoonhuizen::Kaart);
    settings->addRow(QString(), BtnKaart);
    searchStreetOn("loc_straat");
    searchStreetOn("loc_stad");
    searchStreetOn("loc_omschrijving");

    auto *positionPage = new QWidget(Pages);
    Pages->addTab(positionPage, s("Locatie"));
    auto *position = new QFormLayout(positionPage);
    addField(platform::field(FieldSpec::Text, "loc_latitude", "Latitude", 20), position);
    addField(platform::field(FieldSpec::Text, "loc_longitude", "Longitude", 20), position);
    sideLayout()->insertWidget(0, Pages);

    BtnTijden = new QPushButton(s("Tijden"), this);
    BtnTijden->setObjectName(s("BtnTijden"));
    BtnTijden->setToolTip(s("Aanpassen afwijkende tijden"));
    connect(BtnTijden, &QPushButton::clicked, this, &TFWoonhuizen::Tijden);
    toolLayout()->insertWidget(0, BtnTijden);
    if (BtnZoeken)
        BtnZoeken->setToolTip(s("Zoeken naar informatie"));
    connect(this, &MaintenanceForm::currentChanged, this,
            [this] { BtnTijden->setEnabled(!isInserting() && currentKey().toInt() != 0); });
    setColumns({{s("loc_omschrijving"), s("Omschrijving"), {}}, {s("loc_stad"), s("Stad"), {}},
                {s("loc_locatieid"), s("Locatie"), {}}});
    setSearch(s("loc_locatieid"), s("Voer de locatie identificatie in"));
    Openen();
    BtnTijden->setEnabled(currentKey().toInt() != 0);
}

QVariantMap TFWoonhuizen::newRow() const { return newPlaceRow(m_company); }

std::optional<platform::StoreRefusal> TFWoonhuizen::checkRow(QVariantMap &row)
{
    if (std::optional<platform::StoreRefusal> refused = placeRefusal(row))
        return refused;
    if (row.value(s("loc_land")).toString().isEmpty())
        row.insert(s("loc_land"), s("NL"));
    return std::nullopt;
}

QString TFWoonhuizen::deleteQuestion() const { return kDeletePlaceQuestion; }

void TFWoonhuizen::Tijden()
{
    const int place = currentKey().toInt();
    if (place == 0 || isInserting())
        return;
    QDialog dialog(this);
    dialog.setObjectName(s("DlgWoonhuizentijden"));
    dialog.setWindowTitle(s("Afwijkende tijden locaties"));
    auto *layout = new QVBoxLayout(&dialog);
    FWoonhuizentijden = new TFWoonhuizentijden(m_db, place, &dialog);
    layout->addWidget(FWoonhuizentijden);
    auto *close = new QPushButton(s("Sluiten"), &dialog);
    close->setObjectName(s("BtnSluit"));
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close);
    dialog.exec();
    delete FWoonhuizentijden.data();
}

void TFWoonhuizen::Kaart()
{
    const QString street = text("loc_straat");
    if (street.isEmpty()) {
        platform::warning(this, s("Voer een geldig adres in"));
        return;
    }
    shell::Session &session = shell::session();
    if (!session.Zorvan.Online)
        return;
    shell::openWindow(shell::WindowIds::LocatieKaart, s("Locatie van een adres"), this,
                      QStringList{s("Locatie ") + street.toLower() + QLatin1Char(' ') + text("loc_huisnummer")
                                      + QLatin1Char(' ') + text("loc_stad"),
                                  session.constants().text(s("con_map_center")), street + QLatin1Char(' ') + text("loc_stad")});
}

} // namespace baseroutes
