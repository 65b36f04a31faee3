#include "frmDossiers.h"

#include "debtorrules.h"
#include "dossierstore.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/procedures.h>

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

QPointer<invoicing::TFDossiers> FDossiers;

namespace invoicing {

namespace {

using literals::s;
using platform::FieldSpec;

} // namespace

TFDossiers::TFDossiers(platform::Db &db, int company, int debiteur, int betalende, QWidget *parent)
    : MaintenanceForm(db, {s("dossiers"), s("dos_id"), s("dos_bdr_id"), s("dos_omschrijving, dos_id")}, company,
                      s("Overzicht dossiers"), {.window = false, .remove = false, .search = false}, parent),
      Debiteur(debiteur), Betalende(betalende), m_company(company)
{
    setObjectName(s("FDossiers"));
    store().setFilter(s("dos_debiteur = :debiteur"), {{s(":debiteur"), debiteur}});
    pages = new QTabWidget(this);
    const auto page = [this](const QString &caption) {
        auto *w = new QWidget(pages);
        auto *form = new QFormLayout(w);
        pages->addTab(w, caption);
        return form;
    };
    const auto field = [this](QFormLayout *into, FieldSpec::Kind kind, const char *column, const char *caption, int width = 0) {
        return addField(platform::field(kind, column, caption, width), into);
    };
    const QList<QPair<QVariant, QString>> open = {{0, s("Openstaand")}, {1, s("Afgesloten")}};
    QFormLayout *settings = page(s("Instellingen"));
    field(settings, FieldSpec::Text, "dos_omschrijving", "Dossiernummer", 50);
    field(settings, FieldSpec::Text, "dos_sub_omschrijving", "Omschrijving", 50);
    field(settings, FieldSpec::DateTime, "dos_aanmaakdatum", "Startdatum");
    field(settings, FieldSpec::DateTime, "dos_sluitverwacht", "Verwachtte einddatum");
    field(settings, FieldSpec::DateTime, "dos_sluitdatum", "Sluitingsdatum");
    addField(platform::choice(s("dos_status_adm"), s("Status administratie"), open), settings);
    addField(platform::choice(s("dos_status_planning"), s("Status planning"), {{0, s("Beschikbaar")}, {1, s("Afgesloten")}}),
             settings);
    addField(platform::choice(s("dos_status"), s("Status dossier"), open), settings);
    field(settings, FieldSpec::Decimal, "dos_budget", "Budget");
    field(settings, FieldSpec::Decimal, "dos_realisatie", "Realisatie");
    BetalendeNaam = new QLabel(this);
    BetalendeNaam->setObjectName(s("BetalendeNaam"));
    settings->addRow(s("Betalende instantie"), BetalendeNaam);
    field(settings, FieldSpec::Text, "dos_betalende_ref", "Referentie betalende instantie", 50);

    QFormLayout *payer = page(s("Betalende instantie"));
    BetalendePagina = pages->widget(pages->count() - 1);
    field(payer, FieldSpec::Text, "dos_betalende_aanhefnaam", "Aanhefnaam", 50);
    field(payer, FieldSpec::Text, "dos_betalende_naam", "Naam", 50);
    field(payer, FieldSpec::Text, "dos_betalende_tussen", "Tussenvoegsel", 15);
    field(payer, FieldSpec::Text, "dos_betalende_voornaam", "Voornaam", 50);
    field(payer, FieldSpec::Text, "dos_betalende_adres", "Straat", 40);
    field(payer, FieldSpec::Text, "dos_betalende_huisnummer", "Huisnummer", 10);
    field(payer, FieldSpec::Text, "dos_betalende_toevoeging", "Toevoeging", 10);
    field(payer, FieldSpec::Text, "dos_betalende_postcode", "Postcode", 10);
    field(payer, FieldSpec::Text, "dos_betalende_stad", "Stad", 40);
    field(payer, FieldSpec::Text, "dos_betalende_land", "Landencode ISO", 2);
    field(payer, FieldSpec::Text, "dos_betalende_btw", "BTW nummer", 50);
    field(payer, FieldSpec::Text, "dos_betalende_bedijf", "Bedrijfsnaam", 50);
    auto *make = new QPushButton(s("MAAK BETALENDE INSTANTIE AAN"), BetalendePagina);
    connect(make, &QPushButton::clicked, this, &TFDossiers::MaakBetalende);
    payer->addRow(make);

    QFormLayout *poi = page(s("POI"));
    addField(platform::choice(s("dos_vaste_adressen"), s("Soort Point Of Interest"),
                              {{0, s("Algemeen / niet specifiek")}, {1, s("Cafe / Bistro")}, {2, s("Camping")},
                               {3, s("Hotel")}, {4, s("Museum")}, {5, s("Theater / Bioskoop")}, {6, s("Restaurant")},
                               {7, s("Station / Bushalte")}, {8, s("Windmolen")},
                               {9, s("Ziekenhuis / Medische instelling")}, {10, s("Haven / Terminal")}}),
             poi);
    QFormLayout *id = page(s("Identificatie"));
    addField({s("dos_id"), s("Identificatie"), FieldSpec::ReadOnly}, id);
    detailLayout()->addRow(pages);
    readAlso({s("dos_betalende"), s("dos_debiteur")});
    setColumns({{s("dos_omschrijving"), s("Dossiernummer"), {}}, {s("dos_sub_omschrijving"), s("Omschrijving"), {}}});
    auto *close = new QPushButton(s("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, [this] { window()->close(); });
    toolLayout()->addWidget(close);
    connect(this, &MaintenanceForm::currentChanged, this, &TFDossiers::showPayer);
    try {
        Openen();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDossiers::showPayer()
{
    const int payer = currentRow().value(s("dos_betalende")).toInt();
    QString name;
    if (payer > 0)
        name = m_db.scalar(s("select rei_zoeknaam from reizigers where rei_id = :id and rei_bdr_id = :b"),
                           {{s(":id"), payer}, {s(":b"), m_company}})
                   .toString();
    BetalendeNaam->setText(name);
    // The paying party's data are typed in only while the dossier has none.
    pages->setTabVisible(pages->indexOf(BetalendePagina), payer <= 0);
}

QVariantMap TFDossiers::newRow() const { return newDossierRow(m_company, Debiteur, Betalende, QDateTime::currentDateTime()); }

std::optional<platform::StoreRefusal> TFDossiers::checkRow(QVariantMap &row)
{
    row.remove(s("dos_id"));
    if (const std::optional<QString> refusal = dossierRefusal(row))
        return platform::StoreRefusal{*refusal};
    // A new dossier whose number is taken gets a suffix when stored; a changed one is refused.
    if (!isInserting()
        && dossierNumberTaken(m_db, m_company, row.value(s("dos_omschrijving")).toString(), currentKey().toInt()))
        return platform::StoreRefusal{kDossierNumberTaken};
    return std::nullopt;
}

QVariant TFDossiers::storeRow(const QVariantMap &row, const QVariant &key)
{
    if (key.isValid())
        return MaintenanceForm::storeRow(row, key);
    return insertDossier(m_db, m_company, row);
}

void TFDossiers::MaakBetalende()
{
    const QVariant dossier = currentKey();
    if (!dossier.isValid())
        return;
    try {
        if (state() != State::Browse && !post())
            return;
        platform::callProcedure(m_db, s("PROC_DOSSIER_BETALENDE"), {{s("dos_id"), dossier}});
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    locateKey(dossier);
}

} // namespace invoicing
