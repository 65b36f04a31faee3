#include "frmArtikelGroepen.h"

#include <orders/sharedwindows.h>

#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QFormLayout>
#include <QTabWidget>

QPointer<orders::TFArtikelGroepen> FArtikelGroepen;

namespace orders {

TFArtikelGroepen::TFArtikelGroepen(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("artikelgroepen"), QStringLiteral("arg_id"), QStringLiteral("arg_bdr_id"),
                           QStringLiteral("arg_omschrijving, arg_id")},
                      company, QStringLiteral("Artikelgroepen"), {}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FArtikelGroepen"));
    auto *pages = new QTabWidget(this);
    auto *settings = new QWidget(pages);
    auto *form = new QFormLayout(settings);
    pages->addTab(settings, QStringLiteral("Instellingen"));
    sideLayout()->insertWidget(0, pages);
    addField(platform::textField(QStringLiteral("arg_omschrijving"), QStringLiteral("Omschrijving"), 50), form);
    addField(platform::choice(QStringLiteral("arg_soort"), QStringLiteral("Soort groep"),
                              {{0, QStringLiteral("Hoofdgroep")}, {1, QStringLiteral("Subgroep")}}),
             form);
    setColumns({{QStringLiteral("arg_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("arg_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

QVariantMap TFArtikelGroepen::newRow() const
{
    return {{QStringLiteral("arg_bdr_id"), m_company}, {QStringLiteral("arg_soort"), 0}};
}

void TFArtikelGroepen::afterInsert()
{
    if (QWidget *e = editor(QStringLiteral("arg_omschrijving")))
        e->setFocus();
}

std::optional<platform::StoreRefusal> TFArtikelGroepen::checkRow(QVariantMap &row)
{
    if (row.value(QStringLiteral("arg_omschrijving")).toString().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer een geldige omschrijving in voor deze groep")};
    return std::nullopt;
}

void TFArtikelGroepen::search() { searchList(*this, QStringLiteral("arg_omschrijving"), QStringLiteral("Voer de omschrijving in")); }

} // namespace orders
