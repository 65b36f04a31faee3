#include "freefields.h"

#include "freefieldswindow.h"
#include "services.h"

#include <shell/services.h>

#include <platform/prompts.h>

namespace personnel {

FreeFields::FreeFields(platform::Db &db, int bron, std::function<bool()> ownerInserting, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("vrijevelden"), QStringLiteral("vri_id"), QString(),
                       QStringLiteral("vr_omschrijving, vri_id")},
                      0, QStringLiteral("Vrije velden"), {.window = false, .search = false}, parent),
      m_bron(bron), m_ownerInserting(std::move(ownerInserting))
{
    addField(platform::textField(QStringLiteral("vr_omschrijving"), QStringLiteral("Omschrijving"), 40));
    addField(platform::textField(QStringLiteral("vr_waarde"), QStringLiteral("Waarde"), 40));
    setColumns({{QStringLiteral("vr_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("vr_waarde"), QStringLiteral("Waarde"), {}}});
    showOwner(0);
}

void FreeFields::showOwner(int key)
{
    m_owner = key;
    store().setFilter(QStringLiteral("vri_bron = :bron and vri_sleutel = :sleutel"),
                      {{QStringLiteral(":bron"), m_bron}, {QStringLiteral(":sleutel"), key}});
    Openen();
}

void FreeFields::refresh()
{
    if (m_refreshOwner)
        m_refreshOwner();
    else
        MaintenanceForm::refresh();
}

QVariantMap FreeFields::newRow() const
{
    return {{QStringLiteral("vri_bron"), m_bron},
            {QStringLiteral("vri_sleutel"), m_owner},
            {QStringLiteral("vr_omschrijving"), QString()},
            {QStringLiteral("vr_waarde"), QString()}};
}

bool FreeFields::mayInsert()
{
    if ((m_ownerInserting && m_ownerInserting()) || m_owner == 0) {
        platform::information(this, QStringLiteral("Sla eerst de basisgegevens op en voer dan vrij veld in"),
                              QStringLiteral("Controle gegevens"));
        return false;
    }
    return true;
}

std::optional<platform::StoreRefusal> FreeFields::checkRow(QVariantMap &row)
{
    if (row.value(QStringLiteral("vr_omschrijving")).toString().trimmed().isEmpty()
        || row.value(QStringLiteral("vr_waarde")).toString().trimmed().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer geldige waarde in voor beide velden")};
    return std::nullopt;
}

bool FreeFields::confirmDelete()
{
    return platform::askYesNo(this, QStringLiteral("Wenst u het vrij veld te verwijderen in de database?"),
                              QStringLiteral("Verwijderen gegevens"));
}

void registerFreeFieldsWindow(shell::CommandRegistry &r)
{
    r.addWindow({.id = shell::WindowIds::VrijeVelden, .open = [](QWidget *parent, const QVariant &value) {
        const auto request = value.value<FreeFieldsRequest>();
        if (!request.db)
            return QVariant();
        auto *fields = new FreeFields(*request.db, request.bron, request.ownerInserting, parent);
        return QVariant::fromValue(FreeFieldsPanel{fields, [fields](int key) { fields->showOwner(key); }});
    }, .owner = QStringLiteral("personnel"), .noRight = shell::NoRight::Detail});
}

} // namespace personnel
