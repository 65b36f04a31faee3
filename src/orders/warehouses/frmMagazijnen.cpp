#include "frmMagazijnen.h"

#include <orders/sharedwindows.h>

#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

QPointer<orders::TFMagazijnen> FMagazijnen;

namespace orders {

namespace {
using platform::FieldSpec;
} // namespace

TFMagazijnen::TFMagazijnen(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("magazijnen"), QStringLiteral("mag_id"), QString(),
                           QStringLiteral("mag_omschrijving, mag_id")},
                      0, QStringLiteral("Magazijnen"), {.search = false}, parent)
{
    setObjectName(QStringLiteral("FMagazijnen"));
    addField(platform::field(FieldSpec::Text, "mag_omschrijving", "Naam", 50));
    addField(platform::field(FieldSpec::Text, "mag_code", "Code / nummer", 10));
    addField(platform::field(FieldSpec::Text, "mag_straat", "Straat", 40));
    auto *find = new QPushButton(QStringLiteral("?"), this);
    find->setObjectName(QStringLiteral("BtnAdresZoeken"));
    find->setToolTip(QStringLiteral("Zoeken naar adres"));
    connect(find, &QPushButton::clicked, this, &TFMagazijnen::AdresZoeken);
    detailLayout()->addRow(QString(), find);
    addField(platform::field(FieldSpec::Text, "mag_huisnummer", "Huisnummer", 10));
    addField(platform::field(FieldSpec::Text, "mag_toevoeging", "Toevoeging", 10));
    addField(platform::field(FieldSpec::Text, "mag_postcode", "Postcode", 10));
    addField(platform::field(FieldSpec::Text, "mag_stad", "Stad", 40));
    addField(platform::lookupField(QStringLiteral("mag_land"), QStringLiteral("Land"),
                                   shell::sessionLookup(&shell::OwnerServices::countries, "landen")));
    addField(platform::field(FieldSpec::Text, "mag_telefoon", "Telefoon", 40));
    addField(platform::choice(QStringLiteral("mag_actief"), QStringLiteral("Magazijn actief voor gebruik"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}));
    addField(platform::choice(QStringLiteral("mag_type"), QStringLiteral("Soort magazijn"),
                              {{0, QStringLiteral("Eigen voorraad")}, {1, QStringLiteral("Consignatie")}}));
    setColumns({{QStringLiteral("mag_omschrijving"), QStringLiteral("Naam"), {}},
                {QStringLiteral("mag_code"), QStringLiteral("Code"), {}},
                {QStringLiteral("mag_stad"), QStringLiteral("Stad"), {}}});
    const auto tool = [this](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        toolLayout()->insertWidget(toolLayout()->count() - 1, b);
    };
    tool(QStringLiteral("Naam"), "BtnNaam", [this] { searchList(*this, QStringLiteral("mag_omschrijving"), QStringLiteral("Voer de naam in")); });
    tool(QStringLiteral("Code"), "BtnCode", [this] { searchList(*this, QStringLiteral("mag_code"), QStringLiteral("Voer de code of nummer in")); });
    tool(QStringLiteral("DYMO etiket"), "BtnDymo", [this] { DymoEtiket(); });
    addActiveFilter(*this, toolLayout(), QStringLiteral("mag_actief"), QStringLiteral("Alles"));
}

QVariantMap TFMagazijnen::newRow() const { return {{QStringLiteral("mag_land"), QStringLiteral("NL")}, {QStringLiteral("mag_type"), 0}}; }

std::optional<platform::StoreRefusal> TFMagazijnen::checkRow(QVariantMap &row)
{
    if (row.value(QStringLiteral("mag_omschrijving")).toString().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer geldige naam in voor dit magazijn"),
                                      platform::MessageKind::Warning, QStringLiteral("Waarschuwing")};
    return std::nullopt;
}

QString TFMagazijnen::deleteQuestion() const { return QStringLiteral("Wenst u dit magazijn te verwijderen?"); }

bool TFMagazijnen::confirmDelete()
{
    return platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Verwijderen gegevens"), deleteQuestion(),
                                        platform::Button::Yes | platform::Button::No, platform::Button::No})
           == platform::Button::Yes;
}

namespace {
const AddressColumns kWarehouseAddress{"mag_omschrijving", "mag_straat", "mag_huisnummer", "mag_postcode", "mag_stad"};
} // namespace

void TFMagazijnen::AdresZoeken() { takeFoundAddress(*this, kWarehouseAddress); }

void TFMagazijnen::DymoEtiket() { printAddressLabel(*this, kWarehouseAddress); }

} // namespace orders
