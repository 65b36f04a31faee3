#include "frmKostenplaatsen.h"

#include "accounts.h"

#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<invoicing::TFKostenplaatsen> FKostenplaatsen;

namespace invoicing {

TFKostenplaatsen::TFKostenplaatsen(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("kostenplaatsen"), QStringLiteral("kos_id"), QString(),
                       QStringLiteral("kos_omschrijving, kos_id")},
                      0, QStringLiteral("Kostenplaatsen"), {}, parent)
{
    setObjectName(QStringLiteral("FKostenplaatsen"));
    auto *pages = new QTabWidget(this);
    auto *settings = new QWidget(pages);
    auto *form = new QFormLayout(settings);
    pages->addTab(settings, QStringLiteral("Instellingen"));
    auto *identity = new QWidget(pages);
    auto *identityForm = new QFormLayout(identity);
    pages->addTab(identity, QStringLiteral("Identificatie"));
    sideLayout()->insertWidget(0, pages);
    addField(platform::textField(QStringLiteral("kos_omschrijving"), QStringLiteral("Omschrijving"), 50), form);
    addField(platform::textField(QStringLiteral("kos_intern"), QStringLiteral("Interne code"), 20), form);
    addField(platform::choice(QStringLiteral("kos_actief"), QStringLiteral("Kostenplaats actief"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
             form);
    addField({QStringLiteral("kos_id"), QStringLiteral("Referentiesleutel"), platform::FieldSpec::ReadOnly}, identityForm);
    setColumns({{QStringLiteral("kos_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("kos_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar informatie"));
    Openen();
}

QVariantMap TFKostenplaatsen::newRow() const { return newCostCentreRow(); }

} // namespace invoicing
